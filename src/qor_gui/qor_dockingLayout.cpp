/*
 * Keeps the separator positions and the thickness of a docking layout and publishes them as aspect
 * variables. The setters store a value first and then, unless the aspect variables are locked, run
 * the matching write helper, which reads the stored field and calls the top-level widget. A full
 * aspect update runs the base widget's update and then the same helpers. The names come from one
 * table built on first use, which the helpers and the stored-variable lookup share. Clearing,
 * copying and serialization handle this level's three fields alongside those of the base widget.
 */
#include "qor_dockingLayout.h"

#include <string>

namespace qor {

namespace {

namespace keys {
// The first three are serialized keys; the last, with its capital letter, names the aspect
// variable that the thickness is published under.
QOR_SERIALIZED_KEY(hSeparators, "hSeparators")
QOR_SERIALIZED_KEY(vSeparators, "vSeparators")
QOR_SERIALIZED_KEY(thickness, "thickness")
QOR_SERIALIZED_KEY(thicknessVariable, "Thickness")
} // namespace keys

const unsigned int SHOWN = DockingLayoutWidget2D<float>::SHOWN_SEPARATORS;

// "HSeparator1".."HSeparator16" or the vertical ones, built once.
const String* separatorNames(bool_t horizontal)
{
    // One array holds both sets, horizontal names first: with 16 shown, built[0] is "HSeparator1"
    // and built[16] is "VSeparator1". It is never freed, so pointers into it stay valid until the
    // program ends.
    static const String* const names = [] {
        String* built = new String[2 * SHOWN];
        for (unsigned int index = 0; index < SHOWN; ++index) {
            built[index] = ("HSeparator" + std::to_string(index + 1)).c_str();
            built[SHOWN + index] = ("VSeparator" + std::to_string(index + 1)).c_str();
        }
        return built;
    }();
    return horizontal ? names : names + SHOWN;
}

const AspectNameSet& dockingLayoutAspectVariables()
{
    static const AspectNameSet& names = []() -> const AspectNameSet& {
        AspectNameSet* built = new AspectNameSet({});
        // The walk covers both halves in one run, which works only from the horizontal start of
        // the table.
        for (const String* name = separatorNames(1); name != separatorNames(1) + 2 * SHOWN; ++name) built->add(*name);
        // Must stay the same text as keys::thicknessVariable, the name writeThickness publishes
        // under.
        built->add("Thickness");
        return *built;
    }();
    return names;
}

// Unchanged while no stored pair among the first 16 differs and the count is the same; the given
// array is never read beyond its own count.
template <class Position>
bool_t sameSeparators(const Array<Position>& stored, const Array<Position>& given)
{
    if (stored.getSize() != given.getSize()) return 0;
    // With 3 positions on each side 3 pairs are compared, with 20 on each side only the first 16.
    // Two empty arrays count as the same.
    const unsigned long compared = stored.getSize() < SHOWN ? stored.getSize() : SHOWN;
    for (unsigned long index = 0; index < compared; ++index)
        if (stored.getData()[index] != given.getData()[index]) return 0;
    return 1;
}

// The separator as the aspect takes it: a float value with its anchor.
template <typename T>
ExtPositionY<float> shown(const ExtPositionY<T>& position)
{
    // For the double instance this narrows the value; the anchor is passed on as it is.
    return ExtPositionY<float>(static_cast<float>(position.y), position.yAnchor);
}
template <typename T>
ExtPositionX<float> shown(const ExtPositionX<T>& position)
{
    return ExtPositionX<float>(static_cast<float>(position.x), position.xAnchor);
}

} // namespace

template <typename T>
DockingLayoutWidget2D<T>::DockingLayoutWidget2D() : m_thickness(0), m_dockingLayoutWidget2DReserved(nullptr)
{
    m_dockingLayoutWidget2DReserved = new DockingLayoutWidget2DCompanion<T>(this);
    DockingLayoutWidget2D<T>::init_This();
}

template <typename T>
DockingLayoutWidget2D<T>::~DockingLayoutWidget2D()
{
    DockingLayoutWidget2D<T>::release_This();
    m_dockingLayoutWidget2DReserved->release();
}

template <typename T>
void DockingLayoutWidget2D<T>::init_This()
{
    // Only the thickness needs a default here; the arrays start empty and release_This empties
    // them again.
    m_thickness = 0;
}

template <typename T>
void DockingLayoutWidget2D<T>::release_This()
{
    m_hSeparators.clear();
    m_vSeparators.clear();
}

template <typename T>
void DockingLayoutWidget2D<T>::clear()
{
    // release_This has to run as well, because init_This leaves the arrays alone.
    DockingLayoutWidget2D<T>::release_This();
    DockingLayoutWidget2D<T>::init_This();
    Widget2D<T>::clear();
}

template <typename T>
void DockingLayoutWidget2D<T>::copy_Backwards(const DockingLayoutWidget2D<T>* p_src)
{
    // Checked before the base level is handed the pointer.
    if (p_src == nullptr) qor_assertFailed(copySignature(), "p_src != NULL");
    Widget2D<T>::copy_Backwards(p_src);
    // The fields are assigned directly and not through the setters, so this level publishes no
    // aspect variables while copying.
    m_hSeparators = p_src->m_hSeparators;
    m_vSeparators = p_src->m_vSeparators;
    m_thickness = p_src->m_thickness;
}

template <typename T>
template <class Visit>
bool_t DockingLayoutWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // The keys are visited in this order, and the first visit that fails ends the chain, leaving
    // the later fields unvisited.
    return visit(keys::hSeparators(), m_hSeparators) && visit(keys::vSeparators(), m_vSeparators) &&
           visit(keys::thickness(), scalar(m_thickness));
}

QOR_DEFINE_WIDGET_LEVEL_OVER_T(DockingLayoutWidget2D, Widget2D<T>, QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID)

template <typename T>
void DockingLayoutWidget2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                             HashMultiSet<String, guid_t>& references) const
{
    // Separators and thickness hold no GUIDs, so the base walk is all there is to do.
    Widget2D<T>::collectResourceGUIDReferences(recursive, references);
}

template <typename T>
void DockingLayoutWidget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Widget2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
}

template <typename T>
bool_t DockingLayoutWidget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    // All the separator names count as stored, however many separators the layout has at the
    // moment.
    return Widget2D<T>::isAspectVariableAlreadyStored(name) || dockingLayoutAspectVariables().contains(name);
}

template <typename T>
void DockingLayoutWidget2D<T>::updateUnfoldedAspect()
{
    Widget2D<T>::updateUnfoldedAspect();
    updateDockingLayoutAspect();
}

template <typename T>
void DockingLayoutWidget2D<T>::writeHSeparators()
{
    IWidget2D<T>* target = topLevelWidget<T>(this);
    const String* names = separatorNames(1);
    // Bounded by the array and by the name table: positions past the last name stay in the array
    // but are not published.
    for (unsigned long index = 0; index < m_hSeparators.getSize() && index < SHOWN; ++index)
        target->setAspectVariableValueExtPositionYFloat(names[index], shown(m_hSeparators.getData()[index]));
}

template <typename T>
void DockingLayoutWidget2D<T>::writeVSeparators()
{
    IWidget2D<T>* target = topLevelWidget<T>(this);
    const String* names = separatorNames(0);
    // The vertical names are the second half of the table, so an index of SHOWN or more would read
    // past its end.
    for (unsigned long index = 0; index < m_vSeparators.getSize() && index < SHOWN; ++index)
        target->setAspectVariableValueExtPositionXFloat(names[index], shown(m_vSeparators.getData()[index]));
}

template <typename T>
void DockingLayoutWidget2D<T>::writeThickness()
{
    topLevelWidget<T>(this)->setAspectVariableValueFloat(keys::thicknessVariable(), static_cast<float>(m_thickness));
}

template <typename T>
void DockingLayoutWidget2D<T>::updateDockingLayoutAspect()
{
    // The write helpers do not test the lock themselves, so whoever calls them must do it first,
    // as here and in the setters.
    if (topLevelWidget<T>(this)->areAspectVariablesLocked()) return;
    writeHSeparators();
    writeVSeparators();
    writeThickness();
}

// ---- properties. The arrays are stored by array assignment, which copies nothing when given the
// widget's own array: no setter frees before it copies.

template <typename T>
const Array<ExtPositionY<T> >& DockingLayoutWidget2D<T>::getHSeparators() const
{
    return m_hSeparators;
}

template <typename T>
Array<ExtPositionY<T> >& DockingLayoutWidget2D<T>::getMutableHSeparators()
{
    // A change made through this reference publishes nothing; it shows after the next aspect
    // update or setter call that writes the separators.
    return m_hSeparators;
}

template <typename T>
void DockingLayoutWidget2D<T>::setHSeparators(const Array<ExtPositionY<T> >& value)
{
    IWidget2D<T>* target = topLevelWidget<T>(this);
    // Equality matters only while the difference lock is held; without it an equal array is stored
    // and published again.
    if (target->isAspectDifferenceLocked() && sameSeparators(m_hSeparators, value)) return;
    m_hSeparators = value;
    // The array is stored even when the variables are locked, so a later updateDockingLayoutAspect
    // can publish it.
    if (!target->areAspectVariablesLocked()) writeHSeparators();
}

template <typename T>
const Array<ExtPositionX<T> >& DockingLayoutWidget2D<T>::getVSeparators() const
{
    return m_vSeparators;
}

template <typename T>
Array<ExtPositionX<T> >& DockingLayoutWidget2D<T>::getMutableVSeparators()
{
    return m_vSeparators;
}

template <typename T>
void DockingLayoutWidget2D<T>::setVSeparators(const Array<ExtPositionX<T> >& value)
{
    IWidget2D<T>* target = topLevelWidget<T>(this);
    if (target->isAspectDifferenceLocked() && sameSeparators(m_vSeparators, value)) return;
    m_vSeparators = value;
    // Has to follow the assignment, since writeVSeparators reads the member and not the argument.
    if (!target->areAspectVariablesLocked()) writeVSeparators();
}

template <typename T>
const T& DockingLayoutWidget2D<T>::getThickness() const
{
    return m_thickness;
}

template <typename T>
T& DockingLayoutWidget2D<T>::getMutableThickness()
{
    return m_thickness;
}

// A NaN never equals the stored thickness, so it is always stored and written.
template <typename T>
void DockingLayoutWidget2D<T>::setThickness(const T& value)
{
    applyAspectProperty(topLevelWidget<T>(this), m_thickness, value, [this] { writeThickness(); });
}

template <typename T>
DockingLayoutWidget2DReserved<T>* DockingLayoutWidget2D<T>::getDockingLayoutWidget2DReserved() const
{
    return m_dockingLayoutWidget2DReserved;
}

// The member templates are defined in this source file, so these instantiations supply the code
// for float and double.
template class DockingLayoutWidget2D<float>;
template class DockingLayoutWidget2D<double>;

} // namespace qor
