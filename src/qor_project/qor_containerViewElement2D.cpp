/*
 * Implements a 2D element that shows a container's items and columns, with most of its code
 * generated from one property table. Each macro family below walks that table and picks a variant
 * by the property's kind, which yields initialisation, release, copy, accessors and path access
 * from the same entries. A list is either owned or shared, recorded in a ByRef flag beside it, and
 * that flag decides how copies and GUID walks treat the list. Writes by path go through a second
 * table that raises change flags before the base class assigns the value. A companion object gives
 * access to the checked items and the resize flag.
 */
#include "qor_containerViewElement2D.h"

#include "qor_containerOfObjects.h"
#include "qor_containerOfObjectsHashMap.h"
#include "qor_fieldLookup.h"
#include "qor_projectMembers.h"
#include "qor_shapeElement2D.h"
#include "qor_variableReference.h"

namespace qor {

namespace {

// The reference that "containerView" hands out: it shows the element's own top-level object and
// refuses every change, so that a write through it can neither release nor replace the element
// (the field holds no owner).
class ContainerViewSelfReference final : public VariableReferenceAbstract {
public:
    // Keeps the address of the element's field and not the object in it, so the reference must not
    // outlive the element.
    explicit ContainerViewSelfReference(IObject* const* variable) : m_variable(variable) {}

// Generates one override for each change operation in the list. The value arguments are never
// looked at: the call logs a warning and returns 0, so the caller sees a failed write.
#define QOR_CONTAINER_VIEW_REFUSE_CHANGE(op, sourceCode, parameters, arguments, parameterText, typedefNote) \
    bool_t changeValue##op parameters override \
    { \
        QOR_LOG_WARNING("The container view reference cannot be changed."); \
        return 0; \
    }
    QOR_VARIABLE_CHANGE_OPERATIONS(QOR_CONTAINER_VIEW_REFUSE_CHANGE)
#undef QOR_CONTAINER_VIEW_REFUSE_CHANGE

    VariableTypeEnum getClassVariableTypeEnum() const override { return VARIABLE_TYPE_OBJECT_REFERENCE; }
    unsigned long getClassVariableTypeSize() const override { return sizeof(IObject*); }
    // Deletes itself, so an instance must come from new, as in resolveContainerView, and must not
    // be used after this call.
    void release() override { delete this; }

    // The element's field; read only.
    IObject* const* m_variable;
};

} // namespace

// ---- the companion

template <typename T>
ContainerViewElement2DCompanion<T>::ContainerViewElement2DCompanion(ContainerViewElement2D<T>* owner)
    : BackwardsReserved<ContainerViewElement2D<T>, IContainerViewElement2D<T>, ContainerViewElement2DReserved<T> >(
          owner)
{
}

template <typename T>
void ContainerViewElement2DCompanion<T>::copy_Backwards(const IContainerViewElement2D<T>* source)
{
    this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
}

template <typename T>
IViewItem2D<T>* ContainerViewElement2DCompanion<T>::getLastCheckedItem(bool_t addRef) const
{
    IViewItem2D<T>* item = this->m_object->m_lastCheckedItem;
    // With addRef the caller receives a reference of its own and has to release it; without it the
    // pointer is borrowed from the element. A null item is returned as it is, with nothing
    // counted.
    if (item != nullptr && addRef) item->addRef();
    return item;
}

template <typename T>
void ContainerViewElement2DCompanion<T>::setLastCheckedItem(IViewItem2D<T>* item)
{
    setMember(this->m_object->m_lastCheckedItem, item);
}

template <typename T>
IListOfObjects* ContainerViewElement2DCompanion<T>::getCheckedItems() const
{
    // Borrowed pointer with no reference added; it is null as long as no checked list has been
    // made.
    return this->m_object->m_checkedItems;
}

template <typename T>
IListOfObjects* ContainerViewElement2DCompanion<T>::getMutableCheckedItems(bool_t addRef)
{
    return getMutableMember(this->m_object->m_checkedItems, addRef);
}

template <typename T>
void ContainerViewElement2DCompanion<T>::clearCheckedItems()
{
    clearMember(this->m_object->m_checkedItems);
}

template <typename T>
bool_t ContainerViewElement2DCompanion<T>::isDirtyContainerResize() const
{
    return this->m_object->changeFlag(ContainerViewChange::ContainerResize);
}

template <typename T>
void ContainerViewElement2DCompanion<T>::setDirtyContainerResize(bool_t value)
{
    // changeFlag returns a reference, which is why the call can stand on the left of an
    // assignment. setListByPath raises this same flag after a list write.
    this->m_object->changeFlag(ContainerViewChange::ContainerResize) = value;
}

// ---- construction and the lifecycle levels

template <typename T>
ContainerViewElement2D<T>::ContainerViewElement2D()
    : m_columns(nullptr), m_columnsByRef(0), m_viewItems(nullptr), m_viewItemsByRef(0), m_unfoldedViewItems(nullptr),
      m_unfoldedElements(nullptr), m_lastCheckedItem(nullptr), m_checkedItems(nullptr), m_tempMaxItemWidth(UNMEASURED),
      m_containerView(nullptr), m_containerViewElement2DReserved(nullptr)
{
// Sets the GUID properties alone. init_This leaves them out, so without this pass a new element
// would not get its zero GUIDs from this class's own code.
#define QOR_CONTAINER_VIEW_ZERO_GUID(KIND, Name, name, GROUP, INITIAL) QOR_CONTAINER_VIEW_ZERO_GUID_##KIND(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_GUID(name) m_##name = guid_t{};
// The empty variants must exist: the kind is pasted into the macro name, and a kind without a
// variant would leave an unknown identifier in the constructor. A new kind therefore needs a
// variant in every family of this source.
#define QOR_CONTAINER_VIEW_ZERO_GUID_LIST(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_SCALAR(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_VECTOR(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_FLAG(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_COUNT(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_COLOR(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_FONT(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_PATTERN(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_VIEW_MODE(name)
#define QOR_CONTAINER_VIEW_ZERO_GUID_TREE_VIEW_MODE(name)
    QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_ZERO_GUID)
    m_containerViewElement2DReserved = new ContainerViewElement2DCompanion<T>(this);
    // The qualified name runs this class's level and nothing else; the base class has already set
    // itself up in its own constructor.
    ContainerViewElement2D<T>::init_This();
}

template <typename T>
ContainerViewElement2D<T>::~ContainerViewElement2D()
{
    // Held objects are dropped while the companion still exists, and the companion follows through
    // its own release().
    ContainerViewElement2D<T>::release_This();
    m_containerViewElement2DReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(template <typename T>, ContainerViewElement2D<T>, Element2D<T>,
                                   IContainerViewElement2D<T>, QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, ContainerViewElement2D<T>)
QOR_DEFINE_OBJECT_WRITE_FRAME_IN(template <typename T>, ContainerViewElement2D<T>)

template <typename T>
unsigned int ContainerViewElement2D<T>::getClassVersion() const
{
    return 100;
}

// init_This gives every property its initial value but the image GUIDs, which stay as they are.
#define QOR_CONTAINER_VIEW_INIT(KIND, Name, name, GROUP, INITIAL) QOR_CONTAINER_VIEW_INIT_##KIND(KIND, name, INITIAL)
// INITIAL is placed straight after the type name, so a table entry has to bring its own brackets,
// giving an expression of the form type(arguments).
#define QOR_CONTAINER_VIEW_INIT_VALUE(KIND, name, INITIAL) m_##name = QOR_CONTAINER_VIEW_TYPE_##KIND INITIAL;
// The flag is reset together with the pointer, so a null list is never marked as shared.
#define QOR_CONTAINER_VIEW_INIT_LIST(KIND, name, INITIAL) \
    m_##name = nullptr; \
    m_##name##ByRef = 0;
#define QOR_CONTAINER_VIEW_INIT_GUID(KIND, name, INITIAL)
// An alias without parameters: the preprocessor replaces the name and then applies the arguments
// that follow. A SCALAR entry x thus goes from INIT_SCALAR(SCALAR, x, i) to INIT_VALUE(SCALAR, x,
// i), and KIND is passed along because the alias would otherwise lose which type to use.
#define QOR_CONTAINER_VIEW_INIT_SCALAR QOR_CONTAINER_VIEW_INIT_VALUE
#define QOR_CONTAINER_VIEW_INIT_VECTOR QOR_CONTAINER_VIEW_INIT_VALUE
#define QOR_CONTAINER_VIEW_INIT_FLAG QOR_CONTAINER_VIEW_INIT_VALUE
#define QOR_CONTAINER_VIEW_INIT_COUNT QOR_CONTAINER_VIEW_INIT_VALUE
#define QOR_CONTAINER_VIEW_INIT_COLOR QOR_CONTAINER_VIEW_INIT_VALUE
#define QOR_CONTAINER_VIEW_INIT_FONT QOR_CONTAINER_VIEW_INIT_VALUE
#define QOR_CONTAINER_VIEW_INIT_PATTERN QOR_CONTAINER_VIEW_INIT_VALUE
#define QOR_CONTAINER_VIEW_INIT_VIEW_MODE QOR_CONTAINER_VIEW_INIT_VALUE
#define QOR_CONTAINER_VIEW_INIT_TREE_VIEW_MODE QOR_CONTAINER_VIEW_INIT_VALUE

// Overwrites the object pointers with null and releases nothing, so it must run only on a new
// element or after release_This. Called on an element that still holds lists, it would lose their
// references.
template <typename T>
void ContainerViewElement2D<T>::init_This()
{
    QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_INIT)
    for (bool_t& flag : m_dirty) flag = 1;
    m_unfoldedViewItems = nullptr;
    m_unfoldedElements = nullptr;
    m_lastCheckedItem = nullptr;
    m_checkedItems = nullptr;
    m_tempMaxItemWidth = UNMEASURED;
    m_containerView = nullptr;
}

// release_This drops every held object and zeroes the values (the colours, the offset, the GUIDs);
// init_This or the destructor follows.
#define QOR_CONTAINER_VIEW_RELEASE(KIND, Name, name, GROUP, INITIAL) QOR_CONTAINER_VIEW_RELEASE_##KIND(KIND, name)
// Uses the type's default value and not the table's INITIAL, so an element that is to be used
// again needs init_This afterwards.
#define QOR_CONTAINER_VIEW_RELEASE_VALUE(KIND, name) m_##name = QOR_CONTAINER_VIEW_TYPE_##KIND();
// The ByRef flag is left alone here; INIT_LIST sets it back to 0 when init_This runs.
#define QOR_CONTAINER_VIEW_RELEASE_LIST(KIND, name) releaseMember(m_##name);
#define QOR_CONTAINER_VIEW_RELEASE_GUID(KIND, name) m_##name = guid_t{};
#define QOR_CONTAINER_VIEW_RELEASE_FONT(KIND, name) m_##name.clear();
#define QOR_CONTAINER_VIEW_RELEASE_SCALAR QOR_CONTAINER_VIEW_RELEASE_VALUE
#define QOR_CONTAINER_VIEW_RELEASE_VECTOR QOR_CONTAINER_VIEW_RELEASE_VALUE
#define QOR_CONTAINER_VIEW_RELEASE_FLAG QOR_CONTAINER_VIEW_RELEASE_VALUE
#define QOR_CONTAINER_VIEW_RELEASE_COUNT QOR_CONTAINER_VIEW_RELEASE_VALUE
#define QOR_CONTAINER_VIEW_RELEASE_COLOR QOR_CONTAINER_VIEW_RELEASE_VALUE
#define QOR_CONTAINER_VIEW_RELEASE_PATTERN QOR_CONTAINER_VIEW_RELEASE_VALUE
#define QOR_CONTAINER_VIEW_RELEASE_VIEW_MODE QOR_CONTAINER_VIEW_RELEASE_VALUE
#define QOR_CONTAINER_VIEW_RELEASE_TREE_VIEW_MODE QOR_CONTAINER_VIEW_RELEASE_VALUE

template <typename T>
void ContainerViewElement2D<T>::release_This()
{
    QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_RELEASE)
    releaseMember(m_unfoldedViewItems);
    releaseMember(m_unfoldedElements);
    releaseMember(m_lastCheckedItem);
    // m_containerView is not among the releases because the element holds no reference for it;
    // init_This sets it to null and also returns m_tempMaxItemWidth to UNMEASURED.
    releaseMember(m_checkedItems);
// The temporary sizes come from a table of their own and init_This does not touch them, so this is
// the place where a reset returns them to their default.
#define QOR_CONTAINER_VIEW_RELEASE_TEMP_SIZE(name) m_##name = RectSize<T>();
    QOR_CONTAINER_VIEW_TEMP_SIZES(QOR_CONTAINER_VIEW_RELEASE_TEMP_SIZE)
#undef QOR_CONTAINER_VIEW_RELEASE_TEMP_SIZE
}

namespace {

// A list of the source for the copy: the source's list itself (one more owner) when it shares it,
// else a clone.
inline IListOfObjects* copiedList(IListOfObjects* list, bool_t byRef)
{
    // An absent list stays absent, whatever byRef says.
    if (list == nullptr) return nullptr;
    // Both ways the caller ends up owning one reference. Sharing a list that has 2 owners makes it
    // 3, and later changes to it are seen by all of them; a clone is changed by its new holder
    // alone.
    if (byRef) {
        list->addRef();
        return list;
    }
    return cloneMember(list);
}

} // namespace

// The stored properties travel; the change flags, layout results, checked items and the
// containerView field keep the values of the reset before the copy.
#define QOR_CONTAINER_VIEW_COPY(KIND, Name, name, GROUP, INITIAL) QOR_CONTAINER_VIEW_COPY_##KIND(name)
#define QOR_CONTAINER_VIEW_COPY_VALUE(name) m_##name = p_src->m_##name;
// The new list is taken before the old one is released, and the flag is copied with it. An owned
// list of the source is thus cloned and stays owned here, while a shared one is shared by both
// elements.
#define QOR_CONTAINER_VIEW_COPY_LIST(name) \
    { \
        IListOfObjects* copied = copiedList(p_src->m_##name, p_src->m_##name##ByRef); \
        releaseMember(m_##name); \
        m_##name = copied; \
        m_##name##ByRef = p_src->m_##name##ByRef; \
    }
#define QOR_CONTAINER_VIEW_COPY_SCALAR QOR_CONTAINER_VIEW_COPY_VALUE
#define QOR_CONTAINER_VIEW_COPY_VECTOR QOR_CONTAINER_VIEW_COPY_VALUE
#define QOR_CONTAINER_VIEW_COPY_FLAG QOR_CONTAINER_VIEW_COPY_VALUE
#define QOR_CONTAINER_VIEW_COPY_COUNT QOR_CONTAINER_VIEW_COPY_VALUE
#define QOR_CONTAINER_VIEW_COPY_COLOR QOR_CONTAINER_VIEW_COPY_VALUE
#define QOR_CONTAINER_VIEW_COPY_FONT QOR_CONTAINER_VIEW_COPY_VALUE
#define QOR_CONTAINER_VIEW_COPY_GUID QOR_CONTAINER_VIEW_COPY_VALUE
#define QOR_CONTAINER_VIEW_COPY_PATTERN QOR_CONTAINER_VIEW_COPY_VALUE
#define QOR_CONTAINER_VIEW_COPY_VIEW_MODE QOR_CONTAINER_VIEW_COPY_VALUE
#define QOR_CONTAINER_VIEW_COPY_TREE_VIEW_MODE QOR_CONTAINER_VIEW_COPY_VALUE

template <typename T>
void ContainerViewElement2D<T>::copy_Backwards(const ContainerViewElement2D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    // The base level has run by now, but the property pass must not: on a copy onto itself it
    // would replace an owned list by its own clone and release the list that callers may still
    // point to.
    if (p_src == this) return;
    QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_COPY)
}

// ---- accessors

#define QOR_CONTAINER_VIEW_ACCESSORS(KIND, Name, name, GROUP, INITIAL) QOR_CONTAINER_VIEW_ACCESSORS_##KIND(KIND, Name, name)
#define QOR_CONTAINER_VIEW_ACCESSORS_VALUE(KIND, Name, name) \
    QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(ContainerViewElement2D, QOR_CONTAINER_VIEW_TYPE_##KIND, Name, m_##name)
// The setter stores the value and raises no change flag. Flags go up for writes by path, in
// setVariableValueByPath, so code that calls the setter directly has to mark the change itself
// where it matters.
#define QOR_CONTAINER_VIEW_ACCESSORS_FLAG(KIND, Name, name) \
    template <typename T> \
    bool_t ContainerViewElement2D<T>::has##Name() const \
    { \
        return m_##name; \
    } \
    template <typename T> \
    void ContainerViewElement2D<T>::set##Name(bool_t value) \
    { \
        m_##name = value; \
    }
#define QOR_CONTAINER_VIEW_ACCESSORS_COUNT(KIND, Name, name) \
    template <typename T> \
    uint32_t ContainerViewElement2D<T>::get##Name() const \
    { \
        return m_##name; \
    } \
    template <typename T> \
    void ContainerViewElement2D<T>::set##Name(uint32_t value) \
    { \
        m_##name = value; \
    }
// The getter returns a reference to the field, so a later set or release_This shows through it.
#define QOR_CONTAINER_VIEW_ACCESSORS_GUID(KIND, Name, name) \
    template <typename T> \
    const guid_t& ContainerViewElement2D<T>::get##Name() const \
    { \
        return m_##name; \
    } \
    template <typename T> \
    void ContainerViewElement2D<T>::set##Name(const guid_t& value) \
    { \
        m_##name = value; \
    }
// An enumeration is a 32-bit field whose low byte is the value.
#define QOR_CONTAINER_VIEW_ACCESSORS_ENUM(Enum, Name, name) \
    template <typename T> \
    Enum ContainerViewElement2D<T>::get##Name() const \
    { \
        return static_cast<Enum>(static_cast<uint8_t>(m_##name)); \
    } \
    template <typename T> \
    void ContainerViewElement2D<T>::set##Name(Enum value) \
    { \
        m_##name = static_cast<int32_t>(value); \
    }
// Adapters that swap the kind for the concrete enumeration type. In the shared body a field
// holding 258 (0x102) is read as 2, since the cast to uint8_t keeps the low byte, while a set
// writes all 32 bits and so clears whatever the upper ones held.
#define QOR_CONTAINER_VIEW_ACCESSORS_PATTERN(KIND, Name, name) \
    QOR_CONTAINER_VIEW_ACCESSORS_ENUM(DrawingPatternTypeEnum, Name, name)
#define QOR_CONTAINER_VIEW_ACCESSORS_VIEW_MODE(KIND, Name, name) \
    QOR_CONTAINER_VIEW_ACCESSORS_ENUM(ContainerViewModeEnum, Name, name)
#define QOR_CONTAINER_VIEW_ACCESSORS_TREE_VIEW_MODE(KIND, Name, name) \
    QOR_CONTAINER_VIEW_ACCESSORS_ENUM(ContainerTreeViewModeEnum, Name, name)
#define QOR_CONTAINER_VIEW_ACCESSORS_SCALAR QOR_CONTAINER_VIEW_ACCESSORS_VALUE
#define QOR_CONTAINER_VIEW_ACCESSORS_VECTOR QOR_CONTAINER_VIEW_ACCESSORS_VALUE
#define QOR_CONTAINER_VIEW_ACCESSORS_COLOR QOR_CONTAINER_VIEW_ACCESSORS_VALUE
#define QOR_CONTAINER_VIEW_ACCESSORS_FONT QOR_CONTAINER_VIEW_ACCESSORS_VALUE
// The lists: null until made; made as the element's own list; replaced by the given list, taken
// (one more owner when shared, else a clone) before the held one is dropped; dropped.
#define QOR_CONTAINER_VIEW_ACCESSORS_LIST(KIND, Name, name) \
    template <typename T> \
    IListOfObjects* ContainerViewElement2D<T>::get##Name() const \
    { \
        return m_##name; \
    } \
    template <typename T> \
    IListOfObjects* ContainerViewElement2D<T>::getMutable##Name(bool_t addRef) \
    { \
        if (m_##name == nullptr) m_##name##ByRef = 0; \
        return getMutableMember(m_##name, addRef); \
    } \
    template <typename T> \
    void ContainerViewElement2D<T>::set##Name(IListOfObjects* list, bool_t byRef) \
    { \
        IListOfObjects* taken = copiedList(list, byRef); \
        releaseMember(m_##name); \
        m_##name = taken; \
        m_##name##ByRef = byRef; \
    } \
    template <typename T> \
    void ContainerViewElement2D<T>::clear##Name() \
    { \
        clearMember(m_##name); \
        m_##name##ByRef = 0; \
    }

// Produces all property accessors, one set per table entry. For lists, the mutable getter clears
// ByRef only when there is no list yet, because the one it makes belongs to the element. An
// existing shared list is handed out as it is, so changes made through it reach its other owners
// too.
QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_ACCESSORS)

template <typename T>
ContainerViewElement2DReserved<T>* ContainerViewElement2D<T>::getContainerViewElement2DReserved() const
{
    return m_containerViewElement2DReserved;
}

template <typename T>
IArrayOfObjects* ContainerViewElement2D<T>::getUnfoldedViewItems(bool_t addRef) const
{
    // The same rule as for the other object getters: a reference is added only on request and only
    // when there is an object, and the caller then has to release it.
    if (m_unfoldedViewItems != nullptr && addRef) m_unfoldedViewItems->addRef();
    return m_unfoldedViewItems;
}

template <typename T>
IHashMapOfObjects<guid_t>* ContainerViewElement2D<T>::getUnfoldedElements(bool_t addRef) const
{
    // The method is const but the map it returns is not, so a caller can change the entries
    // without going through the element.
    if (m_unfoldedElements != nullptr && addRef) m_unfoldedElements->addRef();
    return m_unfoldedElements;
}

// ---- variable paths

namespace {

template <typename T>
VariableReferenceAbstract* resolveContainerView(ContainerViewElement2D<T>& element, const String& rest, unsigned int)
{
    // The view is handed out only as a whole. If the path goes on after the root, the answer is
    // null.
    if (!field_lookup::isEmptyRest(rest)) return nullptr;
    // Allocated for the caller, who ends it with release(). It points at the field that
    // getVariableReferenceByPath refreshes just before the lookup.
    return new ContainerViewSelfReference(&element.m_containerView);
}

// How each kind answers a path: plain values only without a rest, the enumerations whatever the
// rest, records through their own lookup, the font only for a rest.
#define QOR_CONTAINER_VIEW_PATH_CASE(KIND, Name, name, GROUP, INITIAL) QOR_CONTAINER_VIEW_PATH_CASE_##KIND(name)
// Expands to nothing, so the lists get no entry in the table of readable roots; their path writes
// are handled by setListByPath.
#define QOR_CONTAINER_VIEW_PATH_CASE_LIST(name)
// Each variant ends in a comma because it becomes one element of the cases array. C is the typedef
// inside getVariableReferenceByPath, so the macro works only where that name exists.
#define QOR_CONTAINER_VIEW_PATH_CASE_SCALAR(name) field_lookup::exact<&C::m_##name>(#name),
#define QOR_CONTAINER_VIEW_PATH_CASE_FLAG(name) field_lookup::exact<&C::m_##name>(#name),
#define QOR_CONTAINER_VIEW_PATH_CASE_COUNT(name) field_lookup::exact<&C::m_##name>(#name),
#define QOR_CONTAINER_VIEW_PATH_CASE_GUID(name) field_lookup::exact<&C::m_##name>(#name),
#define QOR_CONTAINER_VIEW_PATH_CASE_VECTOR(name) field_lookup::nested<&C::m_##name>(#name),
#define QOR_CONTAINER_VIEW_PATH_CASE_COLOR(name) field_lookup::nested<&C::m_##name>(#name),
#define QOR_CONTAINER_VIEW_PATH_CASE_FONT(name) field_lookup::nestedContents<&C::m_##name>(#name),
#define QOR_CONTAINER_VIEW_PATH_CASE_PATTERN(name) field_lookup::component<&C::m_##name>(#name),
#define QOR_CONTAINER_VIEW_PATH_CASE_VIEW_MODE(name) field_lookup::component<&C::m_##name>(#name),
#define QOR_CONTAINER_VIEW_PATH_CASE_TREE_VIEW_MODE(name) field_lookup::component<&C::m_##name>(#name),
// Temporary sizes appear among the readable roots but not in the setter table, so a path write to
// one goes straight to the base class and raises no flag.
#define QOR_CONTAINER_VIEW_PATH_CASE_TEMP_SIZE(name) field_lookup::nested<&C::m_##name>(#name),

// What a path write of a root does besides the base's assignment.
enum class PathWrite { RAISE_FLAG, SET_LIST, REFUSE };

// One row of the write table. It holds no element, only names and pointers to members, so a single
// static table serves all elements of the same T.
template <typename T>
struct SetterCase {
    const char* name;
    PathWrite write;
    ContainerViewChange flag;
    // Both member pointers are set for SET_LIST rows and null for the others, so they may be used
    // only after write has been checked.
    IListOfObjects* ContainerViewElement2D<T>::*list;
    bool_t ContainerViewElement2D<T>::*byRef;
};

#define QOR_CONTAINER_VIEW_SETTER_CASE(KIND, Name, name, GROUP, INITIAL) QOR_CONTAINER_VIEW_SETTER_CASE_##KIND(name, GROUP)
// The row carries the entry's group like any other, but setListByPath does not read it and raises
// ContainerResize itself.
#define QOR_CONTAINER_VIEW_SETTER_CASE_LIST(name, GROUP) \
    {#name, PathWrite::SET_LIST, ContainerViewChange::GROUP, &C::m_##name, &C::m_##name##ByRef},
#define QOR_CONTAINER_VIEW_SETTER_CASE_VALUE(name, GROUP) \
    {#name, PathWrite::RAISE_FLAG, ContainerViewChange::GROUP, nullptr, nullptr},
#define QOR_CONTAINER_VIEW_SETTER_CASE_SCALAR QOR_CONTAINER_VIEW_SETTER_CASE_VALUE
#define QOR_CONTAINER_VIEW_SETTER_CASE_VECTOR QOR_CONTAINER_VIEW_SETTER_CASE_VALUE
#define QOR_CONTAINER_VIEW_SETTER_CASE_FLAG QOR_CONTAINER_VIEW_SETTER_CASE_VALUE
#define QOR_CONTAINER_VIEW_SETTER_CASE_COUNT QOR_CONTAINER_VIEW_SETTER_CASE_VALUE
#define QOR_CONTAINER_VIEW_SETTER_CASE_COLOR QOR_CONTAINER_VIEW_SETTER_CASE_VALUE
#define QOR_CONTAINER_VIEW_SETTER_CASE_FONT QOR_CONTAINER_VIEW_SETTER_CASE_VALUE
#define QOR_CONTAINER_VIEW_SETTER_CASE_GUID QOR_CONTAINER_VIEW_SETTER_CASE_VALUE
#define QOR_CONTAINER_VIEW_SETTER_CASE_PATTERN QOR_CONTAINER_VIEW_SETTER_CASE_VALUE
#define QOR_CONTAINER_VIEW_SETTER_CASE_VIEW_MODE QOR_CONTAINER_VIEW_SETTER_CASE_VALUE
#define QOR_CONTAINER_VIEW_SETTER_CASE_TREE_VIEW_MODE QOR_CONTAINER_VIEW_SETTER_CASE_VALUE

// A path write of "columns" or "viewItems": the value must hold an object reference; null drops
// the list, a list is held (cloned when the value asks for a clone, else shared), any other object
// changes nothing.
template <typename T>
bool_t setListByPath(ContainerViewElement2D<T>& element, const SetterCase<T>& setter, IVariableValueAbstract* value)
{
    // The type tag is tested first and the cast then confirms it. If either fails, the write
    // returns 0 with the list and the flag unchanged.
    if (value->getClassVariableTypeEnum() != VARIABLE_TYPE_OBJECT_REFERENCE) return 0;
    IVariableValue<IObject*>* objectValue = dynamic_cast<IVariableValue<IObject*>*>(value);
    if (objectValue == nullptr) return 0;
    IObject* object = objectValue->getValue();
    IListOfObjects*& list = element.*setter.list;
    bool_t& byRef = element.*setter.byRef;
    // ByRef goes back to 0 along with the dropped list, which keeps the rule that a missing list
    // is not marked as shared.
    if (object == nullptr) {
        clearMember(list);
        byRef = 0;
    } else if (object->findClassGUID(QOR_LIST_OF_OBJECTS_CLASS_GUID)) {
        IListOfObjects* given = dynamic_cast<IListOfObjects*>(object);
        if (given != nullptr) {
            // The choice is stored in ByRef below and has effects later on: a shared list is
            // shared again by copies of the element and skipped by the GUID walks, a clone is
            // cloned again and walked.
            const bool_t share = objectValue->isCloneObject() ? 0 : 1;
            // Taken before the old list is released, since both can be the same object. With one
            // owner and sharing, the count goes 1, 2, 1; released first, it would reach 0 and the
            // list would be gone before it could be held.
            IListOfObjects* taken = copiedList(given, share);
            releaseMember(list);
            list = taken;
            byRef = share;
        }
    }
    // All three branches arrive here, so an object that is no list also raises the flag and
    // returns 1.
    element.changeFlag(ContainerViewChange::ContainerResize) = 1;
    return 1;
}

} // namespace

template <typename T>
VariableReferenceAbstract* ContainerViewElement2D<T>::getVariableReferenceByPath(const String& path)
{
    typedef ContainerViewElement2D<T> C;
    // Refreshed on every lookup, before the table is used, because the reference for
    // "containerView" points at this field. Until the first lookup the field is null.
    m_containerView = this->getTLIObject();
    // Built once for each T on the first call. The entries hold no element; the current one is
    // passed to the lookup below.
    static const field_lookup::FieldCase<C> cases[] = {
        QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_PATH_CASE)
        QOR_CONTAINER_VIEW_TEMP_SIZES(QOR_CONTAINER_VIEW_PATH_CASE_TEMP_SIZE)
        {"containerView", &resolveContainerView<T>},
    };
    // The sum is all properties except the lists, plus the temporary sizes, plus 1 for
    // "containerView", so 45 entries come from the two tables. A new plain property or temporary
    // size changes the number, a new list does not.
    static_assert(sizeof(cases) / sizeof(cases[0]) == 46, "46 path roots");
    return field_lookup::lookup<Element2D<T> >(*this, path, cases);
}

template <typename T>
bool_t ContainerViewElement2D<T>::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    typedef ContainerViewElement2D<T> C;
    static const SetterCase<T> cases[] = {
        QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_SETTER_CASE)
        {"containerView", PathWrite::REFUSE, ContainerViewChange::NO_FLAG, nullptr, nullptr},
    };
    // The map is made from the same array that the case number later indexes, so rows can change
    // their order without any other edit.
    const HashMap<String, unsigned int>& caseMap = field_lookup::caseMapOf(cases);
    String root;
    String rest;
    // Only the root selects the row. The rest is not used here, as the base class receives the
    // full path again.
    String::getStringPathRoot(path, root, rest);
    unsigned int index = 0;
    const unsigned int caseNumber = String::getCaseFromString(root, index, caseMap);
    // The range check keeps unknown roots away from the array. They go on to the base class with
    // no flag raised, and so does any root that comes with a null value.
    if (caseNumber < sizeof(cases) / sizeof(cases[0]) && value != nullptr) {
        const SetterCase<T>& setter = cases[caseNumber];
        switch (setter.write) {
        case PathWrite::SET_LIST:
            return setListByPath(*this, setter, value);
        case PathWrite::REFUSE:
            // Returns without asking the base class, so no assignment is tried on the element's
            // own object.
            return 0;
        case PathWrite::RAISE_FLAG:
            // The scroll offset is no layout change: it is set by path without a flag.
            if (setter.flag != ContainerViewChange::NO_FLAG) changeFlag(setter.flag) = 1;
            break;
        }
    }
    // Does the actual assignment for flagged properties and handles the roots that this class does
    // not list.
    return Element2D<T>::setVariableValueByPath(path, value);
}

// ---- GUID walks

namespace {

// Runs walk on every entry of an owned list, which must hold objects of classGUID.
template <class Walk>
void walkOwnedList(const IListOfObjects* list, bool_t byRef, const guid_t& classGUID, const char* function,
                   const char* classAssertion, Walk walk)
{
    // A shared list is passed over as a whole, so GUIDs are collected from and replaced in owned
    // entries alone.
    if (list == nullptr || byRef) return;
    forEachItemOf(list, [&](IObject* item) {
        // Tested before the class check, which calls through the pointer. The function text comes
        // from the public method, so a failed assertion names the walk that was asked for and not
        // this helper.
        if (item == nullptr) qor_assertFailed(function, "*it != NULL");
        if (!item->findClassGUID(classGUID)) qor_assertFailed(function, classAssertion);
        walk(item);
    });
}

// Runs walk on the owned items and then the owned columns.
template <typename T, class Walk>
void walkOwnedItemsAndColumns(const ContainerViewElement2D<T>& element, const char* function, Walk walk)
{
    // Items come before columns for all three walks, which also fixes the order in which collected
    // GUIDs are appended to a list.
    walkOwnedList(element.m_viewItems, element.m_viewItemsByRef, QOR_VIEW_ITEM_2D_CLASS_GUID, function,
                  "(*it)->findClassGUID(IViewItem2D<T>::getClassGUIDStatic())", walk);
    walkOwnedList(element.m_columns, element.m_columnsByRef, QOR_VIEW_COLUMN_2D_CLASS_GUID, function,
                  "(*it)->findClassGUID(IViewColumn2D<T>::getClassGUIDStatic())", walk);
}

} // namespace

// The base's walk, then (when recursive) the owned items and columns; the image GUIDs take no part.
template <typename T>
void ContainerViewElement2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                              HashMultiSet<String, guid_t>& references) const
{
    Element2D<T>::collectResourceGUIDReferences(recursive, references);
    // Without recursion the element contributes just what its base class reports, and neither list
    // is opened.
    if (!recursive) return;
    walkOwnedItemsAndColumns(*this, __PRETTY_FUNCTION__,
                             [&](IObject* item) { item->collectResourceGUIDReferences(recursive, references); });
}

template <typename T>
void ContainerViewElement2D<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Element2D<T>::collectGUIDsWhereAvailable(recursive, guids);
    if (!recursive) return;
    walkOwnedItemsAndColumns(*this, __PRETTY_FUNCTION__,
                             [&](IObject* item) { item->collectGUIDsWhereAvailable(recursive, guids); });
}

template <typename T>
void ContainerViewElement2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Element2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
    if (!recursive) return;
    // The lists stay in place and keep their entries; each entry replaces the GUIDs inside itself.
    // The walk can therefore take the element as const although its contents change.
    walkOwnedItemsAndColumns(*this, __PRETTY_FUNCTION__,
                             [&](IObject* item) { item->replaceGUIDsWhereAvailable(recursive, oldToNew); });
}

// The bodies are in a .cpp, so float and double are the types that other sources can link against.
// Each T gets its own static path tables.
template class ContainerViewElement2DCompanion<float>;
template class ContainerViewElement2DCompanion<double>;
template class ContainerViewElement2D<float>;
template class ContainerViewElement2D<double>;

} // namespace qor
