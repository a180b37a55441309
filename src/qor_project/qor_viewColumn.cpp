/*
 * Stores a view column, reads and writes it, answers its paths, and hands its aspect variables to
 * instance elements; one macro then stamps out the 2D and 3D forms. One visitor serves reading and
 * writing, so both keep the same key order, and the aspect variables, held as a map, cross over
 * through a temporary list. A constructor makes the companion and then runs init_This; a
 * destructor runs release_This before it gives the companion up. Changes are marked on the
 * top-level object, and the instance copy also asks that object for the map, so a column wrapped
 * in another column answers with the outer one's variables.
 */
#include "qor_viewColumn.h"

#include "qor_elementFields.h"
#include "qor_fieldLookup.h"
#include "qor_instance.h"
#include "qor_viewItem.h"

namespace qor {

namespace {

namespace keys {
// The quoted text is what stands in the files, so changing it makes existing files unreadable for
// that member. The last two entries are no member keys: one accompanies the held list of aspect
// variables, the other is the name of a new column.
QOR_SERIALIZED_KEY(name, "name")
QOR_SERIALIZED_KEY(visible, "visible")
QOR_SERIALIZED_KEY(hidden, "hidden")
QOR_SERIALIZED_KEY(aspectVariables, "aspectVariables")
QOR_SERIALIZED_KEY(aspectTemplate, "aspectTemplate")
QOR_SERIALIZED_KEY(width, "width")
QOR_SERIALIZED_KEY(listOfObjects, "ListOfObjects")
QOR_SERIALIZED_KEY(unnamed, "Unnamed")
} // namespace keys

// The column level's keys in file order, after the object's; the aspect variables travel as a list.
template <class Visit>
bool_t visitViewColumnKeys(ViewColumn& column, IListOfObjects*& aspectVariables, Visit& visit)
{
    using namespace element_fields;
    // The chain ends at the first visit that returns 0. If "hidden" fails, for example, the list
    // pointer keeps its null and the template reference is not visited. A new key changes the file
    // order for the reader and the writer together.
    return visit(keys::name(), property(column.m_name)) && visit(keys::visible(), property(column.m_visible)) &&
           visit(keys::hidden(), property(column.m_hidden)) &&
           visit(keys::aspectVariables(), heldObject(aspectVariables, keys::listOfObjects())) &&
           visit(keys::aspectTemplate(), structure<ObjectGUIDReference>(column.m_aspects.m_aspectTemplate));
}

// The aspect variables and the template have no entry in this table, so they are reached through
// their own getters and setters.
const field_lookup::FieldCase<ViewColumn> g_viewColumnPathCases[] = {
    field_lookup::exact<&ViewColumn::m_name>("name"),
    field_lookup::exact<&ViewColumn::m_visible>("visible"),
    field_lookup::exact<&ViewColumn::m_hidden>("hidden"),
};

} // namespace

// ---- qor::ViewColumn

ViewColumn::ViewColumn() : m_visible(1), m_hidden(0), m_viewColumnReserved(nullptr)
{
    // The companion receives this column as its owner, so it is made before init_This fills in the
    // values that it works on. The qualified call runs the ViewColumn level alone; the 2D and 3D
    // constructors run their own level afterwards.
    WObject::initObjectInterface();
    m_viewColumnReserved = new Companion(this);
    ViewColumn::init_This();
}

ViewColumn::~ViewColumn()
{
    // The members are emptied while the companion still exists. The companion is then given up
    // through release, not deleted directly.
    ViewColumn::release_This();
    m_viewColumnReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(ViewColumn, WObject, IViewColumn, QOR_VIEW_COLUMN_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(ViewColumn)
QOR_DEFINE_OBJECT_WRITE_FRAME(ViewColumn)

unsigned int ViewColumn::getClassVersion() const { return 100; }

// The map pointer is overwritten without a release, so this expects a column that holds no map: a
// new one, or one that release_This has just emptied. The aspect template is not touched here.
void ViewColumn::init_This()
{
    m_name = keys::unnamed();
    m_visible = 1;
    m_hidden = 0;
    m_aspects.m_aspectVariables = nullptr;
}

// This leaves the name empty, not "Unnamed"; that default returns only with init_This. The two
// flags keep their values.
void ViewColumn::release_This()
{
    m_name.clear();
    m_aspects.release();
}

// The base level is copied first, then the column's members by direct assignment. The setters are
// bypassed, so this level marks nothing as changed while copying.
void ViewColumn::copy_Backwards(const ViewColumn* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    m_visible = p_src->m_visible;
    m_hidden = p_src->m_hidden;
    m_aspects.copyFrom(p_src->m_aspects);
}

bool_t ViewColumn::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The object's keys precede the column's in the file, so a failure there returns before any
    // column member has been read.
    if (!WObject::readSerialized_This(deserializer)) return 0;
    IListOfObjects* aspectVariables = nullptr;
    element_fields::Reader reader(deserializer);
    const bool_t read = visitViewColumnKeys(*this, aspectVariables, reader);
    // The list is handed over even when a later key failed: if only "aspectTemplate" fails, the
    // variables already read are still taken and the method returns 0. The local list is released
    // on both outcomes.
    m_aspects.takeReadList(aspectVariables);
    releaseMember(aspectVariables);
    return read;
}

bool_t ViewColumn::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                             bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // The list exists for this call alone, so each write pass that comes through here asks for it
    // again and releases it after the visit, whether or not the writing succeeded.
    IListOfObjects* aspectVariables = m_aspects.listForWriting(__PRETTY_FUNCTION__);
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    const bool_t written = visitViewColumnKeys(*this, aspectVariables, writer);
    releaseMember(aspectVariables);
    return written;
}

void ViewColumn::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    WObject::collectResourceGUIDReferences(recursive, references);
    m_aspects.collectResourceGUIDReferences(references);
}

// The column adds no GUID of its own to this walk. Its aspect store takes part in the resource
// walk above and in the replacing walk below.
void ViewColumn::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WObject::collectGUIDsWhereAvailable(recursive, guids);
}

void ViewColumn::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WObject::replaceGUIDsWhereAvailable(recursive, oldToNew);
    m_aspects.replaceGUIDsWhereAvailable(oldToNew);
}

VariableReferenceAbstract* ViewColumn::getVariableReferenceByPath(const String& path)
{
    return field_lookup::lookup<WObject>(*this, path, g_viewColumnPathCases);
}

// There is no case for the column's own fields at this level. A caller that gets 0 can still write
// through the reference from getVariableReferenceByPath, as ViewItem::setVariableValue does for
// items.
bool_t ViewColumn::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    return WObject::setVariableValueByPath(path, value);
}

const String& ViewColumn::getName() const { return m_name; }

void ViewColumn::setName(const String& name)
{
    // Setting the same name again returns early, so it does not make the top-level object dirty.
    if (m_name == name) return;
    m_name = name;
    markChanged();
}

// The flags mark the column on every call, changed or not.
bool_t ViewColumn::isVisible() const { return m_visible; }
void ViewColumn::setVisible(bool_t value)
{
    m_visible = value;
    markChanged();
}
bool_t ViewColumn::isHidden() const { return m_hidden; }
void ViewColumn::setHidden(bool_t value)
{
    m_hidden = value;
    markChanged();
}

IHashMapOfObjects<String>* ViewColumn::getAspectVariables(bool_t addRef) const
{
    // A count is added only on request and only when a map exists. A caller that passes 1 must
    // release a non-null result; one that passes 0 must not.
    if (addRef && m_aspects.m_aspectVariables != nullptr) m_aspects.m_aspectVariables->addRef();
    return m_aspects.m_aspectVariables;
}

#define QOR_DEFINE_VIEW_COLUMN_TYPED_SETTER(X, Kind, code, Value) \
    QOR_DEFINE_TYPED_ASPECT_SETTER(, ViewColumn, Kind, Value)
// This expands to one typed setter for each kind in the shared list, so a new kind is added to
// that list and not here.
QOR_ASPECT_VARIABLE_SETTER_KINDS(QOR_DEFINE_VIEW_COLUMN_TYPED_SETTER, )
#undef QOR_DEFINE_VIEW_COLUMN_TYPED_SETTER

bool_t ViewColumn::setAspectVariableValue(const String& name, IVariableValueAbstract* value)
{
    // The plain column stores with InstanceDimension. The 2D and 3D forms override this method to
    // store with the dimension of their own T.
    return m_aspects.store<InstanceDimension>(getTLIObject(), name, value);
}

const GUIDReference<ITemplate>& ViewColumn::getAspectTemplate() const { return m_aspects.m_aspectTemplate; }
// This hands out the held reference itself, so a change made through it skips the comparison and
// the marking that setAspectTemplate does.
GUIDReference<ITemplate>& ViewColumn::getMutableAspectTemplate() { return m_aspects.m_aspectTemplate; }

void ViewColumn::setAspectTemplate(const GUIDReference<ITemplate>& value)
{
    GUIDReference<ITemplate>& held = m_aspects.m_aspectTemplate;
    // Both the GUID and the object must agree for the call to count as no change. An equal GUID
    // with a different object pointer still assigns and marks.
    if (held.getGUID() == value.getGUID() && held.getObject() == value.getObject()) return;
    held = value;
    markChanged();
}

IElement* ViewColumn::createInstanceElementToMatchItem() { return qor_createObject<IInstanceElement>(); }

// The column has no variables of this sort to copy, and the 1 reports that as success.
bool_t ViewColumn::copyVariablesToInstanceElement(IElement*) const { return 1; }

// Unlike the item, the column hands its variables over whether or not it is dirty itself.
bool_t ViewColumn::copyAspectVariablesToInstanceElement(IElement* element) const
{
    // When the top-level object is no view column, the cast gives null and this column's own map
    // is used. Passing 0 takes no count, so nothing has to be released on the way out.
    IViewColumn* top = dynamic_cast<IViewColumn*>(getTLIObject());
    const IHashMapOfObjects<String>* map = (top != nullptr ? top : this)->getAspectVariables(0);
    IInstanceElement* instance = asClassOf<IInstanceElement>(element);
    // A missing map, a map without changes and an element of another class all count as nothing to
    // do, so they return 1 and not a failure.
    if (map == nullptr || !map->isDirty() || instance == nullptr) return 1;
    return AspectVariableStore::passTo(map, instance);
}

ViewColumnReserved* ViewColumn::getViewColumnReserved() const { return m_viewColumnReserved; }

// ---- the 2D and 3D columns: Class<T>, its interface, class GUID, dimension and instance interface

#define QOR_DEFINE_VIEW_COLUMN_DIMENSION(Class, classGUID, Dimension, Instance) \
    template <typename T> \
    Class<T>::Class() : m_width(200), m_##Class##Reserved(nullptr) \
    { \
        m_##Class##Reserved = new Companion(this); \
        Class<T>::init_This(); \
    } \
    template <typename T> \
    Class<T>::~Class() \
    { \
        Class<T>::release_This(); \
        m_##Class##Reserved->release(); \
    } \
    QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(template <typename T>, Class<T>, ViewColumn, I##Class<T>, classGUID) \
    QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, Class<T>, ViewColumn) \
    QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, Class<T>) \
    QOR_DEFINE_OBJECT_WRITE_FRAME_IN(template <typename T>, Class<T>) \
    template <typename T> \
    unsigned int Class<T>::getClassVersion() const \
    { \
        return 100; \
    } \
    template <typename T> \
    VariableTypeEnum Class<T>::getClassVariableTypeEnum() const \
    { \
        return qor_getVariableTypeEnum<T>(nullptr); \
    } \
    template <typename T> \
    unsigned long Class<T>::getClassVariableTypeSize() const \
    { \
        return sizeof(T); \
    } \
    template <typename T> \
    void Class<T>::init_This() \
    { \
        m_width = 200; \
    } \
    template <typename T> \
    void Class<T>::release_This() \
    { \
    } \
    template <typename T> \
    void Class<T>::copy_Backwards(const Class<T>* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        ViewColumn::copy_Backwards(p_src); \
        m_width = p_src->m_width; \
    } \
    template <typename T> \
    bool_t Class<T>::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!ViewColumn::readSerialized_Backwards(deserializer)) return 0; \
        element_fields::Reader reader(deserializer); \
        return reader(keys::width(), element_fields::scalar(m_width)); \
    } \
    template <typename T> \
    bool_t Class<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                               bool_t& headerFlag) \
    { \
        if (!ViewColumn::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0; \
        element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag); \
        return writer(keys::width(), element_fields::scalar(m_width)); \
    } \
    template <typename T> \
    bool_t Class<T>::setAspectVariableValue(const String& name, IVariableValueAbstract* value) \
    { \
        return m_aspects.store<Dimension<T> >(this->getTLIObject(), name, value); \
    } \
    template <typename T> \
    Instance<T>* Class<T>::createInstanceElementToMatchItem() \
    { \
        return qor_createObject<Instance<T> >(); \
    } \
    template <typename T> \
    bool_t Class<T>::copyAspectVariablesToInstanceElement(IElement* element) const \
    { \
        const IObject* top = this->getTLIObject(); \
        const IViewColumn* column = dynamic_cast<const IViewColumn*>(top); \
        return passDimensionAspectVariables<Instance<T> >( \
            top, (column != nullptr ? column : this)->getAspectVariables(0), element, \
            [this](IElement* target) { return ViewColumn::copyAspectVariablesToInstanceElement(target); }); \
    } \
    template <typename T> \
    const T& Class<T>::getWidth() const \
    { \
        return m_width; \
    } \
    template <typename T> \
    T& Class<T>::getMutableWidth() \
    { \
        return m_width; \
    } \
    template <typename T> \
    Class##Reserved<T>* Class<T>::get##Class##Reserved() const \
    { \
        return m_##Class##Reserved; \
    }

// In the expansion the ViewColumn level runs first in construction, copying, reading and writing,
// so "width" follows "aspectTemplate" in the file and keeps its value if the base read fails. A
// new column starts with width 200. The copy to an instance passes the plain column's version
// along as a lambda, for use beside the handling of the dimension's own instance class.
QOR_DEFINE_VIEW_COLUMN_DIMENSION(ViewColumn2D, QOR_VIEW_COLUMN_2D_CLASS_GUID, InstanceDimension2D, IInstanceElement2D)
QOR_DEFINE_VIEW_COLUMN_DIMENSION(ViewColumn3D, QOR_VIEW_COLUMN_3D_CLASS_GUID, InstanceDimension3D, IInstanceElement3D)

// A 2D column marks itself only when the width changes (a NaN never equals, so it always does).
template <typename T>
void ViewColumn2D<T>::setWidth(const T& width)
{
    if (m_width == width) return;
    m_width = width;
    markChanged();
}

// A 3D column marks itself on every call.
template <typename T>
void ViewColumn3D<T>::setWidth(const T& width)
{
    m_width = width;
    markChanged();
}

// The header declares these four as extern templates, so their code must be produced here. Another
// T needs a line here as well as in the header, or its users will not link.
template class ViewColumn2D<float>;
template class ViewColumn2D<double>;
template class ViewColumn3D<float>;
template class ViewColumn3D<double>;

} // namespace qor
