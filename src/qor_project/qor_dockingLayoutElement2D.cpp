/*
 * Keeps the separators of a docking element and carries them through its lifecycle, files and
 * variable paths. One key visitor serves both reading and writing. A path is resolved to a root
 * and an index: reading through it hands out a reference to the stored item, while setting first
 * grows the addressed array and then leaves the assignment to the base class. The solved positions
 * and segments belong to a layout pass, so copying, reading and releasing all empty them. The
 * companion owns no data of its own here and reaches those results in the element.
 */
#include "qor_dockingLayoutElement2D.h"

#include "qor_elementFields.h"
#include "qor_fieldLookup.h"

namespace qor {

namespace {

namespace keys {
// These strings are the names handed to the reader and the writer, so changing one changes the
// file format.
QOR_SERIALIZED_KEY(hSeparators, "hSeparators")
QOR_SERIALIZED_KEY(vSeparators, "vSeparators")
QOR_SERIALIZED_KEY(thickness, "thickness")
} // namespace keys

// The level's keys in file order, after the 2D element's.
template <typename T, class Visit>
bool_t visitDockingKeys(DockingLayoutElement2D<T>& e, Visit& visit)
{
    // Reader and writer both run through this chain, which keeps their key order identical. The
    // first visit that fails ends it, and the keys after it are not visited.
    return visit(keys::hSeparators(), e.m_hSeparators) && visit(keys::vSeparators(), e.m_vSeparators) &&
           visit(keys::thickness(), element_fields::scalar(e.m_thickness));
}

// The path roots of the level, from the path's first segment, with the index of a root "name[n]";
// the literal "name[i]" leaves the index at NO_PATH_INDEX, out of range of every array.
enum DockingRoot : unsigned int { H_SEPARATORS, V_SEPARATORS, THICKNESS, DOCKING_ROOT_COUNT };
// The largest uint32_t value serves as "no index given"; growSeparators tests for it before any
// size comparison.
const uint32_t NO_PATH_INDEX = 0xFFFFFFFF;

struct DockingRootName {
    const char* name;
};
// The order must follow DockingRoot, because the position of the matching name is used as the enum
// value in the switches below.
const DockingRootName g_dockingRoots[DOCKING_ROOT_COUNT] = {{"hSeparators[i]"}, {"vSeparators[i]"}, {"thickness"}};

// Splits the path and matches its first segment against the root names. For "vSeparators[2]" the
// result is V_SEPARATORS with index 2. A segment that matches none of the names lands in the
// default branch of the callers, which pass the whole path on to the base.
unsigned int dockingRootOf(const String& path, String& rest, uint32_t& index)
{
    String root;
    String::getStringPathRoot(path, root, rest);
    // Set before matching, since "thickness" and the literal "[i]" forms supply no number.
    index = NO_PATH_INDEX;
    return String::getCaseFromString(root, index, field_lookup::caseMapOf(g_dockingRoots));
}

// Item index of a separator array as a new reference, or the out-of-range WARNING under function
// and null.
template <class Item>
VariableReferenceAbstract* separatorReference(Array<Item>& separators, uint32_t index, const char* name,
                                              const char* function)
{
    // The reference is built on the address of the item inside the array, so it must not be kept
    // across a resize or clear of that array.
    if (index < separators.getSize()) return new VariableReference<Item>(&separators[index]);
    // The index is logged as a signed number, so a path with the literal "[i]" is reported as
    // position -1.
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                 "Unable to get reference. The size of %s is %d and required position: %d is out of range", name,
                 static_cast<int>(separators.getSize()), static_cast<int>(index));
    return nullptr;
}

// Grows a separator array so that item index exists, with default items (value 0, the first
// anchor); never shrinks it. An index at or above the limit is refused under function.
template <class Item>
bool_t growSeparators(Array<Item>& separators, uint32_t index, const char* name, const char* function)
{
    // Without a number there is nothing to grow, and an existing item needs no growth. Both count
    // as success, so the caller goes on to the base setter.
    if (index == NO_PATH_INDEX || index < separators.getSize()) return 1;
    // The limit of 256 lets index 255 through, which makes an array of 256 items, and refuses 256.
    // It keeps a single path with a huge index from allocating a huge array.
    if (index >= DOCKING_SEPARATORS_BY_PATH_LIMIT) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                     "Unable to grow %s to position %u: a path reaches positions below %u only", name, index,
                     DOCKING_SEPARATORS_BY_PATH_LIMIT);
        return 0;
    }
    // Taken before the resize, to tell the new items from those that must keep their values. With
    // 2 items and index 5, the array grows to 6 and only items 2 to 5 are set to defaults.
    const unsigned long oldSize = separators.getSize();
    if (!separators.resize(index + 1, 0, 0)) return 0;
    for (unsigned long i = oldSize; i <= index; ++i) separators[i] = Item();
    return 1;
}

} // namespace

// ---- qor::DockingLayoutElement2DCompanion

template <typename T>
DockingLayoutElement2DCompanion<T>::DockingLayoutElement2DCompanion(DockingLayoutElement2D<T>* owner)
    : PaintingElementCompanion<DockingLayoutElement2D<T>, IDockingLayoutElement2D<T>,
                               DockingLayoutElement2DReserved<T> >(owner)
{
}

// The results are stored in the element, so these accessors go through the owner; nothing has to
// be kept in step between the two objects.
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(DockingLayoutElement2DCompanion, Array<T>, SolvedHSeparators,
                                   this->m_object->m_solvedHSeparators)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(DockingLayoutElement2DCompanion, Array<T>, SolvedVSeparators,
                                   this->m_object->m_solvedVSeparators)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(DockingLayoutElement2DCompanion, Array<DockingSeparatorSegment<T> >,
                                   HSeparatorSegments, this->m_object->m_hSeparatorSegments)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(DockingLayoutElement2DCompanion, Array<DockingSeparatorSegment<T> >,
                                   VSeparatorSegments, this->m_object->m_vSeparatorSegments)

// ---- qor::DockingLayoutElement2D

template <typename T>
DockingLayoutElement2D<T>::DockingLayoutElement2D() : m_thickness(0), m_dockingLayoutElement2DReserved(nullptr)
{
    // The companion is created before the level is initialised, and the destructor undoes the two
    // steps in reverse order.
    m_dockingLayoutElement2DReserved = new DockingLayoutElement2DCompanion<T>(this);
    DockingLayoutElement2D<T>::init_This();
}

template <typename T>
DockingLayoutElement2D<T>::~DockingLayoutElement2D()
{
    DockingLayoutElement2D<T>::release_This();
    m_dockingLayoutElement2DReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, DockingLayoutElement2D<T>, Element2D<T>,
                                    IDockingLayoutElement2D<T>, QOR_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, DockingLayoutElement2D<T>)

template <typename T>
unsigned int DockingLayoutElement2D<T>::getClassVersion() const
{
    return 100;
}

template <typename T>
void DockingLayoutElement2D<T>::init_This()
{
    // Only the thickness needs a value: the arrays are already empty after construction or
    // release_This.
    m_thickness = 0;
}

// The four arrays describe the same layout pass and are emptied together, so that positions of one
// pass cannot stand beside segments of another.
template <typename T>
void DockingLayoutElement2D<T>::clearLayoutResults()
{
    m_solvedHSeparators.clear();
    m_solvedVSeparators.clear();
    m_hSeparatorSegments.clear();
    m_vSeparatorSegments.clear();
}

template <typename T>
void DockingLayoutElement2D<T>::release_This()
{
    m_hSeparators.clear();
    m_vSeparators.clear();
    clearLayoutResults();
}

// The layout results stay behind: the next layout pass rebuilds them for the copy.
template <typename T>
void DockingLayoutElement2D<T>::copy_Backwards(const DockingLayoutElement2D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    m_hSeparators = p_src->m_hSeparators;
    m_vSeparators = p_src->m_vSeparators;
    m_thickness = p_src->m_thickness;
    // The target may still hold results solved for the separators it had before the copy.
    clearLayoutResults();
}

template <typename T>
bool_t DockingLayoutElement2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    // Done before anything is read, so a read that fails half-way leaves no results of the former
    // separators behind.
    clearLayoutResults();
    if (!Element2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitDockingKeys(*this, reader);
}

template <typename T>
bool_t DockingLayoutElement2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                            bool_t headerPass, bool_t& headerFlag)
{
    // The base part comes first, as in the read. The closing 0 fills the withoutChildren argument,
    // so the children are written too.
    if (!Element2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitDockingKeys(*this, writer);
}

template <typename T>
VariableReferenceAbstract* DockingLayoutElement2D<T>::getVariableReferenceByPath(const String& path)
{
    String rest;
    uint32_t index = NO_PATH_INDEX;
    switch (dockingRootOf(path, rest, index)) {
    case H_SEPARATORS: return separatorReference(m_hSeparators, index, "hSeparators", __PRETTY_FUNCTION__);
    case V_SEPARATORS: return separatorReference(m_vSeparators, index, "vSeparators", __PRETTY_FUNCTION__);
    // The thickness is a plain value with nothing below it, so a longer path such as "thickness.x"
    // gives null and is not offered to the base.
    case THICKNESS: return rest.getLength() == 0 ? new VariableReference<T>(&m_thickness) : nullptr;
    default: return Element2D<T>::getVariableReferenceByPath(path);
    }
}

// Grows the addressed separator array so that the generic setter's reference finds the item; the
// value itself is not set here.
template <typename T>
bool_t DockingLayoutElement2D<T>::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    String rest;
    uint32_t index = NO_PATH_INDEX;
    switch (dockingRootOf(path, rest, index)) {
    case H_SEPARATORS:
        // A refused growth ends the call here, before the base setter looks for an item that does
        // not exist.
        if (!growSeparators(m_hSeparators, index, "hSeparators", __PRETTY_FUNCTION__)) return 0;
        break;
    case V_SEPARATORS:
        if (!growSeparators(m_vSeparators, index, "vSeparators", __PRETTY_FUNCTION__)) return 0;
        break;
    default: break;
    }
    // The complete path goes on, not the rest, because the base resolves it again from its root.
    // The thickness and the inherited values need no preparation and arrive here directly.
    return Element2D<T>::setVariableValueByPath(path, value);
}

template <typename T>
IPhysicsAttribute* DockingLayoutElement2D<T>::getPhysicsAttribute(uint32_t index) const
{
    return AttributeRouting<FillStrokeAttributes>::physicsAttribute(*this, index);
}

template <typename T>
void DockingLayoutElement2D<T>::setPhysicsAttribute(uint32_t index, IPhysicsAttribute* attribute)
{
    AttributeRouting<FillStrokeAttributes>::setPhysicsAttribute(*this, index, attribute);
}

// A horizontal separator is placed by its height and a vertical one by its distance across, hence
// the Y positions in the first array and the X positions in the second.
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(DockingLayoutElement2D, Array<ExtPositionY<T> >, HSeparators, m_hSeparators)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(DockingLayoutElement2D, Array<ExtPositionX<T> >, VSeparators, m_vSeparators)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(DockingLayoutElement2D, T, Thickness, m_thickness)

template <typename T>
DockingLayoutElement2DReserved<T>* DockingLayoutElement2D<T>::getDockingLayoutElement2DReserved() const
{
    return m_dockingLayoutElement2DReserved;
}

// The header declares these instantiations extern, so this is where their code is generated.
// Another value type would need its own pair of lines here and in the header.
template class DockingLayoutElement2DCompanion<float>;
template class DockingLayoutElement2DCompanion<double>;
template class DockingLayoutElement2D<float>;
template class DockingLayoutElement2D<double>;

} // namespace qor
