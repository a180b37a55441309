/*
 * Implements the items of a view as tree nodes that also hold cells, which are view items
 * themselves, in a map keyed by column. Searches and variable paths start at the top-level item
 * and run down through the children: a path's first segment may name descendants, and the rest is
 * then passed on to them. One visitor serves reading and writing, with the cells and aspect
 * variables turned into lists on the way out and back into maps on the way in. Property setters
 * mark the top-level object as changed, while the temp values are set through the companion
 * without any marking.
 */
#include "qor_viewItem.h"

#include "qor_elementFields.h"
#include "qor_fieldLookup.h"
#include "qor_instance.h"
#include "qor_nodePath.h"

namespace qor {

namespace {

namespace keys {
// The quoted texts are part of the file format. The last three are no member keys: one goes with
// the held lists, and the other two are starting values that init_This assigns.
QOR_SERIALIZED_KEY(name, "name")
QOR_SERIALIZED_KEY(index, "index")
QOR_SERIALIZED_KEY(column, "column")
QOR_SERIALIZED_KEY(enabled, "enabled")
QOR_SERIALIZED_KEY(visible, "visible")
QOR_SERIALIZED_KEY(hidden, "hidden")
QOR_SERIALIZED_KEY(opened, "opened")
QOR_SERIALIZED_KEY(alwaysOpened, "alwaysOpened")
QOR_SERIALIZED_KEY(cells, "cells")
QOR_SERIALIZED_KEY(aspectVariables, "aspectVariables")
QOR_SERIALIZED_KEY(selectedAspectFeature, "selectedAspectFeature")
QOR_SERIALIZED_KEY(selectedAspectState, "selectedAspectState")
QOR_SERIALIZED_KEY(selectedAspectAction, "selectedAspectAction")
QOR_SERIALIZED_KEY(aspectTemplate, "aspectTemplate")
QOR_SERIALIZED_KEY(listOfObjects, "ListOfObjects")
QOR_SERIALIZED_KEY(unnamed, "Unnamed")
QOR_SERIALIZED_KEY(normal, "Normal")
} // namespace keys

// The item level's keys in file order, after the tree node's; the two maps travel as lists.
template <class Visit>
bool_t visitViewItemKeys(ViewItem& item, IListOfObjects*& cells, IListOfObjects*& aspectVariables, Visit& visit)
{
    using namespace element_fields;
    // The order here is the file order, and the first visit that returns 0 ends the chain. The
    // tree shift and the temp values have no key, so they do not reach the files, although
    // copy_Backwards does copy them.
    return visit(keys::name(), property(item.m_name)) && visit(keys::index(), property(item.m_index)) &&
           visit(keys::column(), property(item.m_column)) && visit(keys::enabled(), property(item.m_enabled)) &&
           visit(keys::visible(), property(item.m_visible)) && visit(keys::hidden(), property(item.m_hidden)) &&
           visit(keys::opened(), property(item.m_opened)) &&
           visit(keys::alwaysOpened(), property(item.m_alwaysOpened)) &&
           visit(keys::cells(), heldObject(cells, keys::listOfObjects())) &&
           visit(keys::aspectVariables(), heldObject(aspectVariables, keys::listOfObjects())) &&
           visit(keys::selectedAspectFeature(), item.m_selectedAspectFeature) &&
           visit(keys::selectedAspectState(), item.m_selectedAspectState) &&
           visit(keys::selectedAspectAction(), item.m_selectedAspectAction) &&
           visit(keys::aspectTemplate(), structure<ObjectGUIDReference>(item.m_aspects.m_aspectTemplate));
}

// The item's own paths: exact names, a root with a rest answers null.
const field_lookup::FieldCase<ViewItem> g_viewItemPathCases[] = {
    field_lookup::exact<&ViewItem::m_name>("name"),       field_lookup::exact<&ViewItem::m_index>("index"),
    field_lookup::exact<&ViewItem::m_column>("column"),   field_lookup::exact<&ViewItem::m_enabled>("enabled"),
    field_lookup::exact<&ViewItem::m_visible>("visible"), field_lookup::exact<&ViewItem::m_hidden>("hidden"),
};

// Runs visit(child) on each child of a node, in list order; a null child breaks the list's
// invariant, and a child that is no view item (one pushed through the tree-node level) is passed
// over. visit returns true to stop the walk.
template <class Visit>
void forEachChildItem(const IListOfObjects* nodes, const char* function, Visit visit)
{
    // The walk underneath is not told to end, so a flag makes the remaining calls return at once.
    // If the second of five children stops it, the last three are neither checked for null nor
    // visited.
    bool_t stopped = 0;
    forEachItemOf(nodes, [&](IObject* child) {
        if (stopped) return;
        if (child == NULL) qor_assertFailed(function, "*it != NULL");
        IViewItem* item = asClassOf<IViewItem>(child);
        if (item != nullptr && visit(item)) stopped = 1;
    });
}

// The descendants of top that a node-path segment names, as a new list (the caller releases it);
// null when segment is no node path with a name or nothing came back.
IListOfObjects* listNodePathItems(IViewItem* top, const String& segment)
{
    NodePath node;
    if (!parseNodePath(segment, node)) return nullptr;
    // The 1 searches all depths, and the null output makes the search create the list. A search
    // without a match therefore gives an empty list when top has nodes, and null when it has no
    // node list.
    return top->findViewItemsByNameAndIndexRange(node.m_pattern, node.m_low, node.m_high, 1, nullptr);
}

} // namespace

// ---- qor::ViewItemCompanion

ViewItemCompanion::ViewItemCompanion(ViewItem* owner)
    : TreeNodeBackwardsReserved<ViewItem, IViewItem, ViewItemReserved>(owner)
{
}

void ViewItemCompanion::copy_Backwards(const IViewItem* source) { copyLevel_Backwards(source, __PRETTY_FUNCTION__); }

// These setters write the owner's members directly. Unlike the item's own setters they neither
// compare nor mark, so a change of a temp flag does not make the top-level object dirty.
#define QOR_VIEW_ITEM_COMPANION_FLAG(test, Name, member) \
    bool_t ViewItemCompanion::test() const { return m_object->member; } \
    void ViewItemCompanion::set##Name(bool_t value) { m_object->member = value; }
QOR_VIEW_ITEM_COMPANION_FLAG(isTempEnabled, TempEnabled, m_tempEnabled)
QOR_VIEW_ITEM_COMPANION_FLAG(isTempVisible, TempVisible, m_tempVisible)
QOR_VIEW_ITEM_COMPANION_FLAG(isTempHidden, TempHidden, m_tempHidden)
#undef QOR_VIEW_ITEM_COMPANION_FLAG

const GUIDReference<ITemplate>& ViewItemCompanion::getTempAspectTemplate() const
{
    return m_object->m_tempAspectTemplate;
}
GUIDReference<ITemplate>& ViewItemCompanion::getMutableTempAspectTemplate() { return m_object->m_tempAspectTemplate; }
// By assignment: the GUID only.
void ViewItemCompanion::setTempAspectTemplate(const GUIDReference<ITemplate>& value)
{
    m_object->m_tempAspectTemplate = value;
}

// ---- qor::ViewItem

ViewItem::ViewItem() : m_index(0), m_cells(nullptr), m_treeShift(0), m_viewItemReserved(nullptr)
{
    // The companion needs the item as its owner and is made before the defaults are set. The map
    // pointer starts as null in the initializer list because init_This overwrites it without
    // looking at it.
    WTreeNodeListOfObjects::initObjectInterface();
    m_viewItemReserved = new ViewItemCompanion(this);
    ViewItem::init_This();
}

ViewItem::~ViewItem()
{
    // The cells, the aspect variables and the strings go first, while the companion is still
    // there. The tree node's own part follows in the base destructor.
    ViewItem::release_This();
    m_viewItemReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(ViewItem, WTreeNodeListOfObjects, IViewItem, QOR_VIEW_ITEM_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(ViewItem)

unsigned int ViewItem::getClassVersion() const { return 100; }

IViewItem* ViewItem::getTopLevelItem() const
{
    // When the top-level object is no view item, this item stands in for it, so callers get a
    // usable pointer in both cases and need no null check. The const_cast lets const searches
    // share this method.
    IViewItem* top = dynamic_cast<IViewItem*>(getTLIObject());
    return top != nullptr ? top : const_cast<ViewItem*>(this);
}

// The mark goes to the top-level object; an item wrapped in another object does not set its own
// flag here.
void ViewItem::markChanged() const { getTLIObject()->setDirty(1); }

void ViewItem::init_This()
{
    m_name = keys::unnamed();
    m_index = 0;
    m_column.clear();
    m_enabled = 1;
    m_visible = 1;
    m_hidden = 0;
    m_opened = 0;
    m_alwaysOpened = 0;
    // Both map pointers are overwritten, not released, so init_This must run only on an item that
    // holds neither map: a new one, or one that release_This has emptied.
    m_cells = nullptr;
    m_aspects.m_aspectVariables = nullptr;
    // "Normal" is the starting choice for all three selections. The selectAspect methods later
    // store whatever name they get and return 1, without checking that the aspect template knows
    // it.
    m_selectedAspectFeature = keys::normal();
    m_selectedAspectState = keys::normal();
    m_selectedAspectAction = keys::normal();
    m_treeShift = 0;
    m_tempEnabled = 1;
    m_tempVisible = 1;
    m_tempHidden = 0;
}

void ViewItem::release_This()
{
    m_name.clear();
    m_column.clear();
    m_selectedAspectFeature.clear();
    m_selectedAspectState.clear();
    m_selectedAspectAction.clear();
    clearMember(m_cells);
    m_aspects.release();
    m_tempAspectTemplate.clear();
}

void ViewItem::copy_Backwards(const ViewItem* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WTreeNodeListOfObjects::copy_Backwards(p_src, 1);
    m_name = p_src->m_name;
    m_index = p_src->m_index;
    m_column = p_src->m_column;
    m_enabled = p_src->m_enabled;
    m_visible = p_src->m_visible;
    m_hidden = p_src->m_hidden;
    m_opened = p_src->m_opened;
    m_alwaysOpened = p_src->m_alwaysOpened;
    // The cells are cloned, so the two items do not share one map, and the clone is made before
    // the old map is dropped, which keeps the source readable even if it is this item. A source
    // without cells leaves the present ones in place.
    if (p_src->m_cells != nullptr) {
        IHashMapOfObjects<String>* cells = cloneMember(p_src->m_cells);
        clearMember(m_cells);
        m_cells = cells;
    }
    m_aspects.copyFrom(p_src->m_aspects);
    m_selectedAspectFeature = p_src->m_selectedAspectFeature;
    m_selectedAspectState = p_src->m_selectedAspectState;
    m_selectedAspectAction = p_src->m_selectedAspectAction;
    m_treeShift = p_src->m_treeShift;
    m_tempEnabled = p_src->m_tempEnabled;
    m_tempVisible = p_src->m_tempVisible;
    m_tempHidden = p_src->m_tempHidden;
    m_tempAspectTemplate = p_src->m_tempAspectTemplate;
}

void ViewItem::dropForeignNodes()
{
    Array<IObject*> foreign;
    // The children to drop are gathered first and removed in a second loop, because removing them
    // during the walk would change the list under it.
    forEachItemOf(getNodes(), [&](IObject* child) {
        if (asClassOf<IViewItem>(child) == nullptr) foreign.pushBack(child);
    });
    for (unsigned long i = 0; i < foreign.getSize(); ++i) {
        // The class name is read before the removal, as the child may no longer exist afterwards.
        // The text allows for a null entry.
        QOR_LOG_WARNING("The child %s is not a view item, it is dropped",
                        foreign[i] != nullptr ? qor_getClassName(foreign[i]).m_data : "NULL");
        WTreeNodeListOfObjects::remove(dynamic_cast<ITreeNodeListOfObjects*>(foreign[i]));
    }
}

bool_t ViewItem::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WTreeNodeListOfObjects::readSerialized_Backwards(deserializer)) return 0;
    // This runs right after the tree level has read the children and before the item's own keys,
    // so it takes effect even when one of those keys fails.
    dropForeignNodes();
    IListOfObjects* cells = nullptr;
    IListOfObjects* aspectVariables = nullptr;
    element_fields::Reader reader(deserializer);
    const bool_t read = visitViewItemKeys(*this, cells, aspectVariables, reader);
    // A null list means that no cells were read, and the present map then stays. Otherwise a new
    // map replaces it, with each cell filed under its own column: cells for columns a, b and a
    // give a map of two. This happens even if a later key failed.
    if (cells != nullptr) {
        clearMember(m_cells);
        m_cells = qor_createObject<IHashMapOfObjects<String> >();
        forEachItemOf(cells, [&](IObject* entry) {
            IViewItem* cell = asClassOf<IViewItem>(entry);
            // The map refuses a second cell of a column: the first one stays.
            if (cell != nullptr && m_cells != nullptr) m_cells->pushBack(cell->getColumn(), cell, nullptr);
        });
    }
    m_aspects.takeReadList(aspectVariables);
    // The lists only carried the entries, so they are released once both maps have been filled, on
    // success and on failure alike.
    releaseMember(cells);
    releaseMember(aspectVariables);
    return read;
}

bool_t ViewItem::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                           bool_t& headerFlag, bool_t skipNodes)
{
    // skipNodes concerns the tree level alone; the item's own keys are written with either value.
    if (!WTreeNodeListOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, skipNodes))
        return 0;
    // Only the map's values are written, not its keys. Reading takes each key from the cell's
    // column again, so a cell filed under any other name comes back under its column.
    IListOfObjects* cells = listOfMapValues(m_cells, __PRETTY_FUNCTION__);
    IListOfObjects* aspectVariables = m_aspects.listForWriting(__PRETTY_FUNCTION__);
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    const bool_t written = visitViewItemKeys(*this, cells, aspectVariables, writer);
    releaseMember(cells);
    releaseMember(aspectVariables);
    return written;
}

bool_t ViewItem::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    // Each pass goes through the whole level again and builds its own temporary lists. The
    // qualified call keeps every pass at the ViewItem level, and the 0 includes the child nodes.
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return ViewItem::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0);
    });
}

// ---- GUID walks: the template reference besides the tree node's

void ViewItem::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    WTreeNodeListOfObjects::collectResourceGUIDReferences(recursive, references);
    m_aspects.collectResourceGUIDReferences(references);
}

void ViewItem::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    // The item adds nothing of its own to this walk; its aspect store takes part in the resource
    // walk and the replacing walk.
    WTreeNodeListOfObjects::collectGUIDsWhereAvailable(recursive, guids);
}

void ViewItem::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WTreeNodeListOfObjects::replaceGUIDsWhereAvailable(recursive, oldToNew);
    m_aspects.replaceGUIDsWhereAvailable(oldToNew);
}

// ---- variable paths

VariableReferenceAbstract* ViewItem::getVariableReferenceByPath(const String& path)
{
    // The opened flags, the selections and the tree shift have no entry in the table, so they are
    // reached through their getters and setters.
    return field_lookup::lookup<WTreeNodeListOfObjects>(*this, path, g_viewItemPathCases);
}

bool_t ViewItem::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    // The item's own fields have no case here. setVariableValue makes up for it by writing through
    // a reference when this returns 0.
    return WTreeNodeListOfObjects::setVariableValueByPath(path, value);
}

VariableReferenceAbstract* ViewItem::getVariableReference(const String& path)
{
    // The empty path also ends the descent: when a path consists of a node path alone, the rest is
    // empty, the listed items answer null, and the whole path is then tried on the top-level item.
    if (path.getLength() == 0) return nullptr;
    IViewItem* top = getTopLevelItem();
    String first;
    String rest;
    splitElementPath(path, first, rest);
    if (IListOfObjects* listed = listNodePathItems(top, first)) {
        VariableReferenceAbstract* reference = nullptr;
        // The first item in list order that knows the rest of the path wins, and the others are
        // not asked. The list is released before the reference goes to the caller.
        forEachChildItem(listed, __PRETTY_FUNCTION__, [&](IViewItem* item) {
            reference = item->getVariableReference(rest);
            return reference != nullptr;
        });
        listed->release();
        if (reference != nullptr) return reference;
    }
    return top->getVariableReferenceByPath(path);
}

bool_t ViewItem::setVariableValue(const String& path, IVariableValueAbstract* value)
{
    if (path.getLength() == 0 || value == nullptr) return 0;
    IViewItem* top = getTopLevelItem();
    String first;
    String rest;
    splitElementPath(path, first, rest);
    NodePath node;
    // The segment is parsed here, not through listNodePathItems, because two cases must stay
    // apart: a segment that is no node path goes on to the item's own fields, while a node path
    // that finds nothing ends with 0.
    if (parseNodePath(first, node)) {
        IListOfObjects* listed =
            top->findViewItemsByNameAndIndexRange(node.m_pattern, node.m_low, node.m_high, 1, nullptr);
        if (listed == nullptr) return 0;
        bool_t accepted = 0;
        // Unlike the getter, this writes to every item in the list, so the callback returns false
        // to keep going. One acceptance is enough: if one of three items takes the value, the
        // result is 1.
        forEachChildItem(listed, __PRETTY_FUNCTION__, [&](IViewItem* item) {
            if (item->setVariableValue(rest, value)) accepted = 1;
            return false;
        });
        listed->release();
        return accepted;
    }
    // Setting by path is tried first, and the reference is the second way. The reference belongs
    // to this call, so it is released after the value has been copied, whether the copy worked or
    // not.
    if (top->setVariableValueByPath(path, value)) return 1;
    VariableReferenceAbstract* reference = top->getVariableReference(path);
    if (reference == nullptr) return 0;
    const bool_t copied = value->copyValueToVariableReference(reference);
    reference->release();
    return copied;
}

// ---- tree

bool_t ViewItem::pushFront(ITreeNodeListOfObjects* child) { return WTreeNodeListOfObjects::pushFront(child); }
// No check for the child's class is made at this level. Nodes that are no view items are passed
// over by the searches and dropped when the item is next read.
bool_t ViewItem::pushBack(ITreeNodeListOfObjects* child) { return WTreeNodeListOfObjects::pushBack(child); }
void ViewItem::clearNodes() { WTreeNodeListOfObjects::clearNodes(); }

IViewItem* ViewItem::findByNameAndIndex(const String& name, uint32_t index, bool_t recursive) const
{
    // The order is depth first: a child is compared before its own children, and those before its
    // next sibling, so a deep match under the first child beats a direct match in the second. The
    // item itself is not compared. The name must be equal, not match a pattern, and no count is
    // added to the result.
    IViewItem* found = nullptr;
    forEachChildItem(getTopLevelItem()->getNodes(), __PRETTY_FUNCTION__, [&](IViewItem* child) {
        if (child->getName() == name && (index == ANY_NODE_INDEX || child->getIndex() == index))
            found = child;
        else if (recursive)
            found = child->findByNameAndIndex(name, index, 1);
        return found != nullptr;
    });
    return found;
}

IListOfObjects* ViewItem::findViewItemsByNameAndIndexRange(const String& name, uint32_t firstIndex,
                                                           uint32_t lastIndex, bool_t recursive,
                                                           IListOfObjects* output) const
{
    const IListOfObjects* nodes = getTopLevelItem()->getNodes();
    // Without children the output goes back as it came, so a search that was given no list returns
    // null and creates none.
    if (nodes == nullptr) return output;
    if (output == nullptr) output = qor_createObject<IListOfObjects>();
    if (output == nullptr) return nullptr;
    forEachChildItem(nodes, __PRETTY_FUNCTION__, [&](IViewItem* child) {
        // A child that matches is still searched below, so an item and its descendant can both be
        // listed, the parent first. The nested calls append to the same list, and their return
        // value can therefore be ignored.
        if (matchesNamePattern(child->getName(), name) && isIndexInNodeRange(child->getIndex(), firstIndex, lastIndex))
            output->pushBack(child);
        if (recursive) child->findViewItemsByNameAndIndexRange(name, firstIndex, lastIndex, 1, output);
        return false;
    });
    return output;
}

// ---- properties: compared first, a change marks the top-level object

#define QOR_VIEW_ITEM_PROPERTY(Type, getter, Name, member) \
    Type ViewItem::getter() const { return member; } \
    void ViewItem::set##Name(Type value) \
    { \
        if (member == value) return; \
        member = value; \
        markChanged(); \
    }
// The tree shift marks the top-level object too, although it is not written to files. setColumn
// changes only the member: if the item is a cell in another item's map, it stays there under its
// old key.
QOR_VIEW_ITEM_PROPERTY(const String&, getName, Name, m_name)
QOR_VIEW_ITEM_PROPERTY(uint32_t, getIndex, Index, m_index)
QOR_VIEW_ITEM_PROPERTY(const String&, getColumn, Column, m_column)
QOR_VIEW_ITEM_PROPERTY(bool_t, isEnabled, Enabled, m_enabled)
QOR_VIEW_ITEM_PROPERTY(bool_t, isVisible, Visible, m_visible)
QOR_VIEW_ITEM_PROPERTY(bool_t, isHidden, Hidden, m_hidden)
QOR_VIEW_ITEM_PROPERTY(bool_t, isOpened, Opened, m_opened)
QOR_VIEW_ITEM_PROPERTY(bool_t, isAlwaysOpened, AlwaysOpened, m_alwaysOpened)
QOR_VIEW_ITEM_PROPERTY(uint32_t, getTreeShift, TreeShift, m_treeShift)
#undef QOR_VIEW_ITEM_PROPERTY

#define QOR_VIEW_ITEM_SELECTION(Part, member) \
    const String& ViewItem::getSelectedAspect##Part() const { return member; } \
    bool_t ViewItem::selectAspect##Part(const String& name) \
    { \
        if (member == name) return 1; \
        member = name; \
        markChanged(); \
        return 1; \
    }
QOR_VIEW_ITEM_SELECTION(Feature, m_selectedAspectFeature)
QOR_VIEW_ITEM_SELECTION(State, m_selectedAspectState)
QOR_VIEW_ITEM_SELECTION(Action, m_selectedAspectAction)
#undef QOR_VIEW_ITEM_SELECTION

const GUIDReference<ITemplate>& ViewItem::getAspectTemplate() const { return m_aspects.m_aspectTemplate; }
// A change through this reference bypasses the comparison and the marking in setAspectTemplate.
GUIDReference<ITemplate>& ViewItem::getMutableAspectTemplate() { return m_aspects.m_aspectTemplate; }

void ViewItem::setAspectTemplate(const GUIDReference<ITemplate>& value)
{
    GUIDReference<ITemplate>& held = m_aspects.m_aspectTemplate;
    // The object pointers are compared besides the GUIDs, so an equal GUID with a different object
    // still assigns and marks.
    if (held.getGUID() == value.getGUID() && held.getObject() == value.getObject()) return;
    held = value;
    markChanged();
}

// ---- cells

IHashMapOfObjects<String>* ViewItem::getCells() const { return m_cells; }
IHashMapOfObjects<String>* ViewItem::getMutableCells(bool_t addRef) { return getMutableMember(m_cells, addRef); }
// The cells are dropped without marking the top-level object, so a caller for whom this counts as
// a change has to mark it.
void ViewItem::clearCells() { clearMember(m_cells); }

// ---- aspect variables and instances

IHashMapOfObjects<String>* ViewItem::getAspectVariables(bool_t) const { return m_aspects.m_aspectVariables; }

#define QOR_DEFINE_VIEW_ITEM_TYPED_SETTER(X, Kind, code, Value) QOR_DEFINE_TYPED_ASPECT_SETTER(, ViewItem, Kind, Value)
// One typed setter is produced for each kind in the list shared with the columns, so both classes
// gain a new kind together.
QOR_ASPECT_VARIABLE_SETTER_KINDS(QOR_DEFINE_VIEW_ITEM_TYPED_SETTER, )
#undef QOR_DEFINE_VIEW_ITEM_TYPED_SETTER

bool_t ViewItem::setAspectVariableValue(const String& name, IVariableValueAbstract* value)
{
    return m_aspects.store<InstanceDimension>(getTLIObject(), name, value);
}

IElement* ViewItem::createInstanceElementToMatchItem() { return qor_createObject<IInstanceElement>(); }

// An item has no variables of this sort to copy, so it ignores the element and reports success.
bool_t ViewItem::copyVariablesToInstanceElement(IElement*) const { return 1; }

bool_t ViewItem::copyAspectVariablesToInstanceElement(IElement* element) const
{
    IViewItem* top = getTopLevelItem();
    const IHashMapOfObjects<String>* map = top->getAspectVariables(0);
    IInstanceElement* instance = asClassOf<IInstanceElement>(element);
    // Values are passed only while the top-level item and its map are both dirty. Clearing the
    // item's flag before this call therefore keeps changed variables from the instance. Each case
    // with nothing to pass, including an element of another class, returns 1 as success.
    if (!top->isDirty() || map == nullptr || !map->isDirty() || instance == nullptr) return 1;
    return AspectVariableStore::passTo(map, instance);
}

ViewItemReserved* ViewItem::getViewItemReserved() const { return m_viewItemReserved; }

} // namespace qor
