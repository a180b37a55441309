/*
 * Implements the base of the element tree: a tree node with a name, an index, flags, attribute
 * arrays, shortcuts and a draw order for its children. The draw order is a map from rank to layer,
 * and a layer maps child GUIDs to children in drawing order. Adding, removing, copying, reading
 * and renaming children all keep that order in step with the tree, and files hold it as flat
 * (rank, GUID) pairs. Changes mark the map dirty, from which the flattened array knows when to
 * rebuild itself. Variable paths start at the top-level object, descend through node-path segments
 * and end at a property of the element reached.
 */
#include "qor_element.h"

#include "qor_containerOfObjects.h"
#include "qor_elementFields.h"
#include "qor_fieldLookup.h"
#include "qor_interfaceCast.h"
#include "qor_nodePath.h"
#include "qor_projectMembers.h"

namespace qor {

namespace {

namespace keys {
// The file key of m_clientPage is "clientPage", while its property path further down is
// "clientArea", so the two tables cannot be derived from each other. Two entries are not keys of
// the element itself: arrayOfObjects is passed along with the attribute arrays, and unnamed is
// also the default name set by init_This.
QOR_SERIALIZED_KEY(name, "name")
QOR_SERIALIZED_KEY(index, "index")
QOR_SERIALIZED_KEY(enabled, "enabled")
QOR_SERIALIZED_KEY(visible, "visible")
QOR_SERIALIZED_KEY(audible, "audible")
QOR_SERIALIZED_KEY(collision, "collision")
QOR_SERIALIZED_KEY(dynamic, "dynamic")
QOR_SERIALIZED_KEY(clientPage, "clientPage")
QOR_SERIALIZED_KEY(hidden, "hidden")
QOR_SERIALIZED_KEY(overlayed, "overlayed")
QOR_SERIALIZED_KEY(graphicsAttributes, "graphicsAttributes")
QOR_SERIALIZED_KEY(physicsAttributes, "physicsAttributes")
QOR_SERIALIZED_KEY(audioAttributes, "audioAttributes")
QOR_SERIALIZED_KEY(graphicsFeedbackPath, "graphicsFeedbackPath")
QOR_SERIALIZED_KEY(graphicsFeedbackParentCount, "graphicsFeedbackParentCount")
QOR_SERIALIZED_KEY(drawOrderRank, "drawOrderRank")
QOR_SERIALIZED_KEY(drawOrder, "drawOrder")
QOR_SERIALIZED_KEY(shortcutArrivalKeyword, "shortcutArrivalKeyword")
QOR_SERIALIZED_KEY(shortcutDepartureTargetParentKeyword, "shortcutDepartureTargetParentKeyword")
QOR_SERIALIZED_KEY(shortcutDepartureTargetName, "shortcutDepartureTargetName")
QOR_SERIALIZED_KEY(shortcutDepartureTargetIndex, "shortcutDepartureTargetIndex")
QOR_SERIALIZED_KEY(parentToResize, "parentToResize")
QOR_SERIALIZED_KEY(signalEventToParent, "signalEventToParent")
QOR_SERIALIZED_KEY(relevantForContentRect, "relevantForContentRect")
QOR_SERIALIZED_KEY(embeddedResourcesPack, "embeddedResourcesPack")
QOR_SERIALIZED_KEY(arrayOfObjects, "ArrayOfObjects")
QOR_SERIALIZED_KEY(unnamed, "Unnamed")
} // namespace keys

// The element's keys in file order (after the tree node's part). The draw order travels as its
// pairs; afterDrawOrder(pairs) runs right after them.
template <class Visit, class AfterDrawOrder>
bool_t visitElementKeys(Element& e, Visit& visit, Array<RankGUIDPair>& drawOrderPairs, AfterDrawOrder afterDrawOrder)
{
    using namespace element_fields;
    // Reading and writing share this chain, so its order is the file order, and the first failing
    // visit stops it. The afterDrawOrder step therefore runs only once the pairs have been visited
    // successfully. The editor mode, the temporary flags, the pending resize signal and the cached
    // objects are absent here and so do not travel in files.
    return visit(keys::name(), property(e.m_name)) && visit(keys::index(), property(e.m_index)) &&
           visit(keys::enabled(), flag(e.m_enabled)) && visit(keys::visible(), flag(e.m_visible)) &&
           visit(keys::audible(), flag(e.m_audible)) && visit(keys::collision(), flag(e.m_collision)) &&
           visit(keys::dynamic(), flag(e.m_dynamic)) && visit(keys::clientPage(), flag(e.m_clientPage)) &&
           visit(keys::hidden(), flag(e.m_hidden)) && visit(keys::overlayed(), flag(e.m_overlayed)) &&
           visit(keys::graphicsAttributes(), heldObject(e.m_graphicsAttributes, keys::arrayOfObjects())) &&
           visit(keys::physicsAttributes(), heldObject(e.m_physicsAttributes, keys::arrayOfObjects())) &&
           visit(keys::audioAttributes(), heldObject(e.m_audioAttributes, keys::arrayOfObjects())) &&
           visit(keys::graphicsFeedbackPath(), e.m_graphicsFeedbackPath) &&
           visit(keys::graphicsFeedbackParentCount(), e.m_graphicsFeedbackParentCount) &&
           visit(keys::drawOrderRank(), e.m_drawOrderRank) && visit(keys::drawOrder(), drawOrderPairs) &&
           afterDrawOrder(drawOrderPairs) && visit(keys::shortcutArrivalKeyword(), e.m_shortcutArrivalKeyword) &&
           visit(keys::shortcutDepartureTargetParentKeyword(), e.m_shortcutDepartureTargetParentKeyword) &&
           visit(keys::shortcutDepartureTargetName(), e.m_shortcutDepartureTargetName) &&
           visit(keys::shortcutDepartureTargetIndex(), e.m_shortcutDepartureTargetIndex) &&
           visit(keys::parentToResize(), e.m_parentToResize) &&
           visit(keys::signalEventToParent(), e.m_signalEventToParent) &&
           visit(keys::relevantForContentRect(), flag(e.m_relevantForContentRect)) &&
           visit(keys::embeddedResourcesPack(), heldObject(e.m_embeddedResourcesPack));
}

// The element's own property paths (exact names; a root with a rest answers null).
const field_lookup::FieldCase<Element> g_elementPathCases[] = {
    field_lookup::exact<&Element::m_name>("name"),
    field_lookup::exact<&Element::m_index>("index"),
    field_lookup::exact<&Element::m_enabled>("enabled"),
    field_lookup::exact<&Element::m_visible>("visible"),
    field_lookup::exact<&Element::m_audible>("audible"),
    field_lookup::exact<&Element::m_collision>("collision"),
    field_lookup::exact<&Element::m_dynamic>("dynamic"),
    field_lookup::exact<&Element::m_clientPage>("clientArea"),
    field_lookup::exact<&Element::m_hidden>("hidden"),
    field_lookup::exact<&Element::m_overlayed>("overlayed"),
    field_lookup::exact<&Element::m_shortcutDepartureTargetName>("shortcutDepartureTargetName"),
    field_lookup::exact<&Element::m_shortcutDepartureTargetIndex>("shortcutDepartureTargetIndex"),
};

// ---- the draw order

typedef IHashMapOfObjects<guid_t> DrawOrderLayer;

// These are texts for qor_assertFailed, not conditions that get evaluated. The variable names in
// them need not exist in the function that reports them.
const char* const LAYER_PRESENT = "it1->m_second != NULL";
const char* const LAYER_IS_GUID_MAP =
    "it1->m_second->getClassGUID() == IHashMapOfObjects<guid_t>::getClassGUIDStatic()";
const char* const FOUND_LAYER_IS_GUID_MAP =
    "drawOrderLayerObject->getClassGUID() == IHashMapOfObjects<guid_t>::getClassGUIDStatic()";
const char* const NODE_IS_ELEMENT = "node->findClassGUID(IElement::getClassGUIDStatic())";
const char* const PARENT_IS_ELEMENT = "parent->findClassGUID(IElement::getClassGUIDStatic())";

// A layer is a GUID-keyed map; the class GUID is shared by every key type, so the type decides.
DrawOrderLayer* asLayer(IObject* object)
{
    if (object == nullptr || !(object->getClassGUID() == QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID)) return nullptr;
    return interfaceCast<DrawOrderLayer*>(object);
}

// The layers in ascending rank, each checked under function; visit(rank, layer) returns false to stop.
template <class Visit>
void forEachLayer(ISortedMapOfObjects<int>* order, const char* function, Visit visit)
{
    // The sorted map yields the layers by ascending rank. The visitor must not remove a layer from
    // the map while this loop holds an iterator into it.
    for (SortedMapOfObjectsIterator<int> it = order->begin(); it != order->end(); ++it) {
        if (it->m_second == nullptr) qor_assertFailed(function, LAYER_PRESENT);
        DrawOrderLayer* layer = asLayer(it->m_second);
        if (layer == nullptr) qor_assertFailed(function, LAYER_IS_GUID_MAP);
        // A false result ends the whole walk, not just the current layer.
        if (!visit(it->m_first, layer)) return;
    }
}

// Every entry (rank, GUID, child) in drawing order.
template <class Visit>
void forEachDrawOrderEntry(ISortedMapOfObjects<int>* order, const char* function, Visit visit)
{
    // A missing order counts as an empty one, so callers need not test for it.
    if (order == nullptr) return;
    forEachLayer(order, function, [&](int rank, DrawOrderLayer* layer) {
        for (HashMapOfObjectsIterator<guid_t> entry = layer->begin(); entry != layer->end(); ++entry)
            visit(rank, entry->m_first, entry->m_second);
        // The entry visitor has no say in stopping; the walk always goes on to the next layer.
        return true;
    });
}

// The draw order flattened into (rank, GUID) pairs, as files hold it.
void collectDrawOrderPairs(ISortedMapOfObjects<int>* order, const char* function, Array<RankGUIDPair>& pairs)
{
    // With A in layer -1 and B, C in layer 0, the pairs are (-1, A), (0, B), (0, C). Replaying
    // them in this sequence through setChildDrawOrderFront, which appends to the end of a layer,
    // restores the same order.
    forEachDrawOrderEntry(order, function,
                          [&](int rank, const guid_t& guid, IObject*) { pairs.pushBack(RankGUIDPair(rank, guid)); });
}

// Takes guid out of the first layer that holds it, dropping the layer when that empties it.
void removeFromFirstLayer(ISortedMapOfObjects<int>* order, const guid_t& guid, const char* function)
{
    // An emptied layer is only noted during the walk and removed after it, because taking it out
    // of the map inside the loop would pull the entry from under the iterator.
    bool_t emptied = 0;
    int emptiedRank = 0;
    forEachLayer(order, function, [&](int rank, DrawOrderLayer* layer) {
        if (layer->count(guid) == 0) return true;
        layer->remove(guid);
        if (layer->isEmpty()) {
            emptied = 1;
            emptiedRank = rank;
        }
        // A child has at most one entry, since placement removes the old one first, so the search
        // can end here.
        return false;
    });
    if (emptied) order->remove(emptiedRank);
}

// Uses findClassGUID where asLayer compares the class GUID directly, so that objects of classes
// derived from the element pass too. Callers treat the result as borrowed and do not release it
// separately.
IElement* asElement(IObject* object)
{
    if (object == nullptr || !object->findClassGUID(QOR_ELEMENT_CLASS_GUID)) return nullptr;
    return interfaceCast<IElement*>(object);
}

// The children of element in child-list order; a null entry breaks the invariant under function.
template <class Visit>
void forEachChild(const IElement* element, const char* function, Visit visit)
{
    // The walk has no early exit. Visitors that look for a single child therefore test whether
    // they already have a result and ignore the remaining children.
    forEachItemOf(element->getNodes(), [&](IObject* child) {
        if (child == nullptr) qor_assertFailed(function, "*it != NULL");
        visit(child);
    });
}

} // namespace

// ---- qor::ElementCompanion

ElementCompanion::ElementCompanion(Element* owner)
    : TreeNodeBackwardsReserved<Element, IElement, ElementReserved>(owner)
{
}

void ElementCompanion::copy_Backwards(const IElement* source) { copyLevel_Backwards(source, __PRETTY_FUNCTION__); }

// The flags are stored in the element; the companion only reads and writes them there. Setting one
// has no further effect, so isVisible and isHidden pick up a changed m_tempEditorMode at their
// next call.
#define QOR_ELEMENT_COMPANION_FLAG(test, Name, member) \
    bool_t ElementCompanion::test() const { return m_object->member; } \
    void ElementCompanion::set##Name(bool_t value) { m_object->member = value; }
QOR_ELEMENT_COMPANION_FLAG(hasEditorMode, EditorMode, m_editorMode)
QOR_ELEMENT_COMPANION_FLAG(isTempEnabled, TempEnabled, m_tempEnabled)
QOR_ELEMENT_COMPANION_FLAG(isTempVisible, TempVisible, m_tempVisible)
QOR_ELEMENT_COMPANION_FLAG(isTempAudible, TempAudible, m_tempAudible)
QOR_ELEMENT_COMPANION_FLAG(hasTempCollision, TempCollision, m_tempCollision)
QOR_ELEMENT_COMPANION_FLAG(isTempDynamic, TempDynamic, m_tempDynamic)
QOR_ELEMENT_COMPANION_FLAG(hasTempEditorMode, TempEditorMode, m_tempEditorMode)
#undef QOR_ELEMENT_COMPANION_FLAG

IListOfObjects* ElementCompanion::getMinimizedChain() const { return m_object->m_minimizedChain; }
IListOfObjects* ElementCompanion::getMutableMinimizedChain(bool_t addRef)
{
    return getMutableMember(m_object->m_minimizedChain, addRef);
}

// ---- qor::Element: construction and identity

Element::Element()
    : m_index(0), m_drawOrder(nullptr), m_unfoldedDrawOrder(nullptr), m_graphicsAttributeSlots(),
      m_shortcutTarget(nullptr), m_elementReserved(nullptr), m_graphicsAttributes(nullptr),
      m_physicsAttributes(nullptr), m_audioAttributes(nullptr), m_lastCheckedElement(nullptr),
      m_minimizedChain(nullptr), m_embeddedResourcesPack(nullptr)
{
    // The interface of the base is set up first, then the companion, then the default values.
    // Derived constructors run their own init_This for their level afterwards.
    WTreeNodeGUIDListOfObjects::initObjectInterface();
    m_elementReserved = new ElementCompanion(this);
    Element::init_This();
}

// Gives up the held objects while the companion still exists, and the companion last.
Element::~Element()
{
    Element::release_This();
    m_elementReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(Element, WTreeNodeGUIDListOfObjects, IElement, QOR_ELEMENT_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(Element)

unsigned int Element::getClassVersion() const { return 100; }

// Operations that a more derived object may answer differently are sent to this result instead of
// to Element directly. When the top-level object is no element, this object stands in for it, so
// the result is not null. No reference is added for the caller.
IElement* Element::getTopLevelElement() const
{
    IElement* top = interfaceCast<IElement*>(getTLIObject());
    return top != nullptr ? top : const_cast<Element*>(this);
}

// Overwrites the pointers without releasing them, so calling it on an element that still holds
// objects would lose their references.
void Element::init_This()
{
    m_name = keys::unnamed();
    m_index = 0;
    // A new element takes part in everything at once: it is enabled, visible, audible, collides
    // and is dynamic until told otherwise.
    m_enabled = m_visible = m_audible = m_collision = m_dynamic = 1;
    m_clientPage = m_hidden = m_overlayed = 0;
    m_drawOrderRank = 0;
    m_shortcutDepartureTargetIndex = m_parentToResize = m_signalEventToParent = m_graphicsFeedbackParentCount = 0;
    m_relevantForContentRect = m_unfoldedAspect = m_editorMode = m_pendingResizeSignal = 0;
    m_tempEnabled = m_tempVisible = m_tempAudible = m_tempCollision = m_tempDynamic = m_tempEditorMode = 0;
    // Runs after construction or release_This only: nothing is held here.
    m_drawOrder = nullptr;
    m_unfoldedDrawOrder = nullptr;
    m_shortcutTarget = nullptr;
    m_graphicsAttributes = m_physicsAttributes = m_audioAttributes = nullptr;
    // Has to follow the reset of m_graphicsAttributes, from which the slots are derived; with no
    // array all slots become null.
    refreshGraphicsAttributeSlots();
    m_lastCheckedElement = nullptr;
    m_minimizedChain = nullptr;
    m_embeddedResourcesPack = nullptr;
}

// Drops what the element holds but leaves the plain flags and numbers as they are; init_This
// resets those.
void Element::release_This()
{
    m_name.clear();
    m_shortcutArrivalKeyword.clear();
    m_shortcutDepartureTargetParentKeyword.clear();
    m_shortcutDepartureTargetName.clear();
    m_graphicsFeedbackPath.clear();
    clearMember(m_drawOrder);
    clearMember(m_unfoldedDrawOrder);
    clearMember(m_shortcutTarget);
    clearMember(m_graphicsAttributes);
    // The slots are bare pointers to attributes of the array just cleared, and would dangle if
    // they were not refreshed here.
    refreshGraphicsAttributeSlots();
    clearMember(m_physicsAttributes);
    clearMember(m_audioAttributes);
    clearMember(m_lastCheckedElement);
    clearMember(m_minimizedChain);
    clearMember(m_embeddedResourcesPack);
}

// ---- serialization

bool_t Element::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    // The passes differ only in propertyPass; headerPass and headerFlag are handed through
    // unchanged. The closing 0 is withoutChildren, so a plain write includes the children.
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return Element::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0);
    });
}

bool_t Element::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                          bool_t& headerFlag, bool_t withoutChildren)
{
    if (!WTreeNodeGUIDListOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag,
                                                               withoutChildren))
        return 0;
    // Files hold the order as pairs, so the map is flattened for each call. An element without an
    // order gives an empty array, and the map itself is not altered by writing.
    Array<RankGUIDPair> pairs;
    collectDrawOrderPairs(m_drawOrder, __PRETTY_FUNCTION__, pairs);
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitElementKeys(*this, writer, pairs, [](const Array<RankGUIDPair>&) { return true; });
}

bool_t Element::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The tree node part brings in the children, and must come first because the draw order pairs
    // further on are resolved to children by GUID.
    if (!WTreeNodeGUIDListOfObjects::readSerialized_Backwards(deserializer)) return 0;
    // Done before the draw order is placed: placement asserts that a node found by GUID is an
    // element, which a foreign child would fail.
    dropForeignChildren();
    Array<RankGUIDPair> pairs;
    element_fields::Reader reader(deserializer);
    const bool_t read = visitElementKeys(*this, reader, pairs, [this](const Array<RankGUIDPair>& read) {
        // Pairs naming no child are skipped by the placement.
        IElement* top = getTopLevelElement();
        // The null child makes the placement look the node up by GUID. Placing also sets the rank
        // of the child, so rank and layer agree after the read.
        for (unsigned long i = 0; i < read.getSize(); ++i)
            top->setChildDrawOrderFront(read[i].m_rank, read[i].m_guid, nullptr);
        return true;
    });
    // A read that stopped part-way may still have replaced the array.
    refreshGraphicsAttributeSlots();
    return read;
}

void Element::dropForeignChildren()
{
    // The children are gathered first and removed in a second loop, because removing them during
    // the walk would change the list being walked.
    Array<IObject*> foreign;
    forEachItemOf(getNodes(), [&](IObject* child) {
        if (asElement(child) == nullptr) foreign.pushBack(child);
    });
    for (unsigned long i = 0; i < foreign.getSize(); ++i) {
        QOR_LOG_WARNING("The child %s is not an element, it is dropped",
                        foreign[i] != nullptr ? qor_getClassName(foreign[i]).m_data : "NULL");
        // The tree node version of remove is enough: a child that is no element has no entry in
        // the draw order to take out.
        WTreeNodeGUIDListOfObjects::remove(interfaceCast<ITreeNodeListOfObjects*>(foreign[i]));
    }
}

// ---- copying and GUID walks

void Element::copy_Backwards(const Element* p_src)
{
    QOR_ASSERT(p_src != NULL);
    // The children are cloned before anything else, as the draw order below refers to them. The
    // temporary flags, the pending resize signal, the cached shortcut target, the last checked
    // element and the minimized chain are not taken over; a copy finds its own shortcut target
    // when asked.
    WTreeNodeGUIDListOfObjects::copy_Backwards(p_src, 1);
    m_name = p_src->m_name;
    m_index = p_src->m_index;
    m_enabled = p_src->m_enabled;
    m_visible = p_src->m_visible;
    m_audible = p_src->m_audible;
    m_collision = p_src->m_collision;
    m_dynamic = p_src->m_dynamic;
    m_clientPage = p_src->m_clientPage;
    m_hidden = p_src->m_hidden;
    m_overlayed = p_src->m_overlayed;
    m_shortcutArrivalKeyword = p_src->m_shortcutArrivalKeyword;
    m_shortcutDepartureTargetParentKeyword = p_src->m_shortcutDepartureTargetParentKeyword;
    m_shortcutDepartureTargetName = p_src->m_shortcutDepartureTargetName;
    m_shortcutDepartureTargetIndex = p_src->m_shortcutDepartureTargetIndex;
    m_parentToResize = p_src->m_parentToResize;
    m_signalEventToParent = p_src->m_signalEventToParent;
    m_relevantForContentRect = p_src->m_relevantForContentRect;
    // The attribute arrays are cloned so that the two elements do not share them. The assignment
    // does not release what the member held, so the target must hold no arrays at this point; the
    // same goes for the embedded pack below.
    m_graphicsAttributes = cloneMember(p_src->m_graphicsAttributes);
    // The slots must point into the new array, not at whatever was there before.
    refreshGraphicsAttributeSlots();
    m_physicsAttributes = cloneMember(p_src->m_physicsAttributes);
    m_audioAttributes = cloneMember(p_src->m_audioAttributes);
    m_graphicsFeedbackPath = p_src->m_graphicsFeedbackPath;
    m_graphicsFeedbackParentCount = p_src->m_graphicsFeedbackParentCount;
    m_drawOrderRank = p_src->m_drawOrderRank;
    if (getNodes() != nullptr && p_src->m_drawOrder != nullptr) {
        // The same order over the cloned children, which kept their GUIDs.
        Array<RankGUIDPair> pairs;
        collectDrawOrderPairs(p_src->m_drawOrder, __PRETTY_FUNCTION__, pairs);
        IElement* top = getTopLevelElement();
        // Passing null for the child finds the clone by its GUID; the children held by the source
        // order must not end up in this one.
        for (unsigned long i = 0; i < pairs.getSize(); ++i)
            top->setChildDrawOrderFront(pairs[i].m_rank, pairs[i].m_guid, nullptr);
    }
    m_editorMode = p_src->m_editorMode;
    m_embeddedResourcesPack = cloneMember(p_src->m_embeddedResourcesPack);
}

namespace {

// Hands over only the arrays that exist, so the walks need no null tests. The arrays come out
// mutable even from a const element, which is why the replacing walk can use this helper as well.
template <class Walk>
void walkAttributeArrays(const Element& element, Walk walk)
{
    IArrayOfObjects* arrays[] = {element.m_graphicsAttributes, element.m_physicsAttributes, element.m_audioAttributes};
    for (IArrayOfObjects* array : arrays)
        if (array != nullptr) walk(array);
}

} // namespace

void Element::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    WTreeNodeGUIDListOfObjects::collectResourceGUIDReferences(recursive, references);
    walkAttributeArrays(*this,
                        [&](IArrayOfObjects* array) { array->collectResourceGUIDReferences(recursive, references); });
}

void Element::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WTreeNodeGUIDListOfObjects::collectGUIDsWhereAvailable(recursive, guids);
}

void Element::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    // Children are renamed here, while the layers are still keyed by the old GUIDs. That is why a
    // recursive replacement has to rebuild the draw order below.
    WTreeNodeGUIDListOfObjects::replaceGUIDsWhereAvailable(recursive, oldToNew);
    walkAttributeArrays(*this, [&](IArrayOfObjects* array) { array->replaceGUIDsWhereAvailable(recursive, oldToNew); });
    // Without recursion the order is left keyed as it is, and an element lacking children or an
    // order has nothing to rebuild.
    if (!recursive || getNodes() == nullptr || m_drawOrder == nullptr) return;
    // The order is rebuilt over the children's new GUIDs.
    ISortedMapOfObjects<int>* detached = m_drawOrder;
    // Detaching the old map makes the first placement create a fresh one, while the old map stays
    // valid for collecting the pairs.
    m_drawOrder = nullptr;
    Array<RankGUIDPair> pairs;
    collectDrawOrderPairs(detached, __PRETTY_FUNCTION__, pairs);
    IElement* top = getTopLevelElement();
    for (unsigned long i = 0; i < pairs.getSize(); ++i) {
        // A GUID missing from the map was not renamed and keeps its place under its old value.
        // With A renamed to X, the pairs (0, A), (0, B) are placed as (0, X), (0, B).
        HashMap<guid_t, guid_t>::iterator renamed = oldToNew.findConst(pairs[i].m_guid);
        const guid_t& guid = renamed != oldToNew.endConst() ? renamed->m_second : pairs[i].m_guid;
        top->setChildDrawOrderFront(pairs[i].m_rank, guid, nullptr);
    }
    // Released only after the rebuild, when the old layers are no longer needed.
    detached->release();
}

// ---- variable paths

VariableReferenceAbstract* Element::getVariableReferenceByPath(const String& path)
{
    return field_lookup::lookup<WTreeNodeGUIDListOfObjects>(*this, path, g_elementPathCases);
}

bool_t Element::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    return WTreeNodeGUIDListOfObjects::setVariableValueByPath(path, value);
}

namespace {

// The descendants of element that a node-path segment names, as a new list (the caller releases
// it); null when segment is no node path or nothing came back.
IListOfObjects* listNodePathElements(IElement* element, const String& segment)
{
    NodePath node;
    if (!parseNodePath(segment, node)) return nullptr;
    // The search goes through all levels below element but does not test element itself. The null
    // output makes the search create the list, which is why the caller owns it.
    return element->findElementsByNameAndIndexRange(node.m_pattern, node.m_low, node.m_high, 1, nullptr);
}

} // namespace

// If the first segment is a node path, the matching descendants are asked for the rest of the path
// in list order and the first reference wins. If none answers, the whole path is tried as a
// property of this element. The reference belongs to the caller.
VariableReferenceAbstract* Element::getVariableReference(const String& path)
{
    // This also ends a path that names a node and nothing below it: the descendant is asked with
    // an empty rest and gives null.
    if (path.getLength() == 0) return nullptr;
    IElement* top = getTopLevelElement();
    String first;
    String rest;
    splitElementPath(path, first, rest);
    if (IListOfObjects* listed = listNodePathElements(top, first)) {
        VariableReferenceAbstract* reference = nullptr;
        forEachItemOf(listed, [&](IObject* item) {
            IElement* element = asElement(item);
            // The walk cannot be stopped, so the test for null keeps the first reference and
            // avoids creating more that nobody would release.
            if (reference == nullptr && element != nullptr) reference = element->getVariableReference(rest);
        });
        listed->release();
        if (reference != nullptr) return reference;
    }
    return top->getVariableReferenceByPath(path);
}

// Unlike getVariableReference, a node path here addresses all matching descendants, not just the
// first. A node path that fails is not tried again as a property of this element.
bool_t Element::setVariableValue(const String& path, IVariableValueAbstract* value)
{
    if (path.getLength() == 0 || value == nullptr) return 0;
    IElement* top = getTopLevelElement();
    String first;
    String rest;
    splitElementPath(path, first, rest);
    NodePath node;
    if (parseNodePath(first, node)) {
        IListOfObjects* listed = top->findElementsByNameAndIndexRange(node.m_pattern, node.m_low, node.m_high, 1,
                                                                      nullptr);
        if (listed == nullptr) return 0;
        bool_t accepted = 0;
        forEachItemOf(listed, [&](IObject* item) {
            IElement* element = asElement(item);
            // One success is enough for the result: if a pattern matches three elements and two
            // accept the value, the call returns 1.
            if (element != nullptr && element->setVariableValue(rest, value)) accepted = 1;
        });
        listed->release();
        return accepted;
    }
    // The path setter goes first because a derived class may have to prepare storage, as the
    // docking element does when it grows a separator array. Only when it declines is the value
    // copied through a reference.
    if (top->setVariableValueByPath(path, value)) return 1;
    VariableReferenceAbstract* reference = top->getVariableReference(path);
    if (reference == nullptr) return 0;
    const bool_t copied = value->copyValueToVariableReference(reference);
    // The reference was created for this call alone, so it is released whether or not the copy
    // succeeded.
    reference->release();
    return copied;
}

// ---- tree-node operations

namespace {

// A child joining an element must be an element; anything else is refused with a WARNING.
IElement* joiningElement(ITreeNodeListOfObjects* child, const char* function)
{
    // Callers must stop on a null result before touching the tree, so that a refused child leaves
    // both the child list and the draw order unchanged.
    IElement* element = asElement(child);
    if (element == nullptr)
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function, "The child %s is not an element",
                     child != nullptr ? qor_getClassName(child).m_data : "NULL");
    return element;
}

} // namespace

bool_t Element::pushFront(ITreeNodeListOfObjects* child)
{
    IElement* element = joiningElement(child, __PRETTY_FUNCTION__);
    if (element == nullptr || !WTreeNodeGUIDListOfObjects::pushFront(child)) return 0;
    // The front of the child list is the back of the drawing. Pushing C in front of A and B, all
    // of the same rank, makes the order C, A, B, so C is drawn first. It is placed only after the
    // tree has accepted the child.
    getTopLevelElement()->setChildDrawOrderBack(element->getDrawOrderRank(), element->getGUID(), element);
    return 1;
}

bool_t Element::pushBack(ITreeNodeListOfObjects* child)
{
    IElement* element = joiningElement(child, __PRETTY_FUNCTION__);
    if (element == nullptr || !WTreeNodeGUIDListOfObjects::pushBack(child)) return 0;
    // The mirror case of pushFront: the last child of the list is placed at the end of its layer
    // and so is drawn last among the children of its rank.
    getTopLevelElement()->setChildDrawOrderFront(element->getDrawOrderRank(), element->getGUID(), element);
    return 1;
}

bool_t Element::remove(ITreeNodeListOfObjects* child)
{
    // Copied before the removal, because the child may lose its last reference there and must not
    // be touched afterwards.
    guid_t guid;
    if (child != nullptr) guid = child->getGUID();
    if (!WTreeNodeGUIDListOfObjects::remove(child)) return 0;
    if (m_drawOrder != nullptr) {
        removeFromFirstLayer(m_drawOrder, guid, __PRETTY_FUNCTION__);
        // Removing an entry changes a layer inside the map, so the map is marked here to make the
        // flattened array rebuild without the child.
        m_drawOrder->setDirty(1);
    }
    return 1;
}

void Element::clearNodes()
{
    WTreeNodeGUIDListOfObjects::clearNodes();
    // The layers and the flattened array both refer to the children, so they go together with the
    // child list. The next child pushed starts a new order.
    clearMember(m_drawOrder);
    clearMember(m_unfoldedDrawOrder);
}

// ---- lookups

IElement* Element::findByNameAndIndex(const String& name, uint32_t index, bool_t recursive) const
{
    // The search runs depth first: a child is tested before its own descendants, and those before
    // its next sibling. The name must match exactly, without patterns. The result is borrowed; the
    // caller gets no reference to release.
    IElement* result = nullptr;
    forEachChild(this, __PRETTY_FUNCTION__, [&](IObject* child) {
        IElement* element = asElement(child);
        if (result != nullptr || element == nullptr) return;
        // ANY_NODE_INDEX accepts whatever index the child has, so the first child with the name is
        // taken.
        if (element->getName() == name && (index == ANY_NODE_INDEX || element->getIndex() == index))
            result = element;
        else if (recursive)
            result = element->findByNameAndIndex(name, index, 1);
    });
    return result;
}

IListOfObjects* Element::findElementsByNameAndIndexRange(const String& name, uint32_t firstIndex, uint32_t lastIndex,
                                                         bool_t recursive, IListOfObjects* output) const
{
    IListOfObjects* nodes = getNodes();
    // An element without children hands back what it was given. Null therefore comes back when the
    // caller passed no list, while children without a match give an empty list.
    if (nodes == nullptr) return output;
    // Only the outermost call creates the list; the recursive calls receive it and append to it.
    // Whoever passed null owns the new list and has to release it.
    if (output == nullptr) output = qor_createObject<IListOfObjects>();
    if (output == nullptr) return nullptr;
    forEachItemOf(nodes, [&](IObject* child) {
        IElement* element = asElement(child);
        if (element == nullptr) return;
        // A matching child is appended before its descendants, so the list follows the tree from
        // the top down. The name is a pattern here, not the exact text that findByNameAndIndex
        // compares.
        if (matchesNamePattern(element->getName(), name) &&
            isIndexInNodeRange(element->getIndex(), firstIndex, lastIndex))
            output->pushBack(child);
        // A client page is listed, but nothing below it.
        if (recursive && !element->isClientPage())
            element->findElementsByNameAndIndexRange(name, firstIndex, lastIndex, 1, output);
    });
    return output;
}

IElement* Element::findParentByShortcutArrivalKeyword(const String& keyword) const
{
    // Climbs one level per call until a keyword fits or the root is reached. The 1 asks for a
    // reference to the parent, so each way out below has to release it or pass it on.
    ITreeNodeListOfObjects* parentNode = getParent(1);
    if (parentNode == nullptr) return nullptr;
    IElement* parent = asElement(parentNode);
    if (parent == nullptr) {
        parentNode->release();
        return nullptr;
    }
    // The reference of getParent passes to the caller.
    if (parent->getShortcutArrivalKeyword() == keyword) return parent;
    // A result from further up carries its own reference, so the one held on this parent can be
    // released and the result still belongs to the caller.
    IElement* found = parent->findParentByShortcutArrivalKeyword(keyword);
    parentNode->release();
    return found;
}

IElement* Element::findByShortcut() const
{
    // Both the keyword of the ancestor and the name of the target are needed; with either one
    // empty the element has no shortcut.
    if (m_shortcutDepartureTargetParentKeyword.getLength() == 0 || m_shortcutDepartureTargetName.getLength() == 0)
        return nullptr;
    if (m_shortcutTarget != nullptr) {
        // The cache is trusted while name and index fit.
        if (m_shortcutTarget->getName() == m_shortcutDepartureTargetName &&
            m_shortcutTarget->getIndex() == m_shortcutDepartureTargetIndex)
            return m_shortcutTarget;
        clearMember(m_shortcutTarget);
    }
    // Comes with a reference of its own, which is released at the end of the method.
    IElement* ancestor =
        getTopLevelElement()->findParentByShortcutArrivalKeyword(m_shortcutDepartureTargetParentKeyword);
    if (ancestor == nullptr) return nullptr;
    IElement* target = nullptr;
    // Only the direct children of the ancestor are candidates. The index must be equal, so
    // ANY_NODE_INDEX is no wildcard here.
    forEachChild(ancestor, __PRETTY_FUNCTION__, [&](IObject* child) {
        IElement* element = asElement(child);
        if (target == nullptr && element != nullptr && element->getName() == m_shortcutDepartureTargetName &&
            element->getIndex() == m_shortcutDepartureTargetIndex)
            target = element;
    });
    if (target != nullptr) {
        // This reference belongs to the cache member and not to the caller, who must not release
        // the result. It is taken before the ancestor is released, so the target cannot go away
        // with it.
        target->addRef();
        m_shortcutTarget = target;
    }
    ancestor->release();
    return target;
}

const String& Element::getShortcutArrivalKeyword() const
{
    // A stored keyword wins. Otherwise one is derived from the class name and stored, because the
    // method returns a reference and the text has to outlive the call. From then on it is handled
    // like a keyword that was set, including in files.
    if (m_shortcutArrivalKeyword.getLength() != 0) return m_shortcutArrivalKeyword;
    // The class name of the top-level object; for a value-typed class, its part before "{".
    const IObject* top = getTopLevelElement();
    String keyword = top->getClassName();
    // A class name of the form "Name{float}" gives the keyword "Name", so the float and double
    // variants of a class answer to the same one.
    if (top->getClassVariableTypeEnum() != VARIABLE_TYPE_NONE) keyword = keyword.getSeparatedStringLeft('{', nullptr);
    m_shortcutArrivalKeyword = keyword;
    return m_shortcutArrivalKeyword;
}

// Setting an empty keyword brings back the one derived from the class name at the next get.
void Element::setShortcutArrivalKeyword(const String& keyword) { m_shortcutArrivalKeyword = keyword; }
const String& Element::getShortcutDepartureTargetParentKeyword() const
{
    return m_shortcutDepartureTargetParentKeyword;
}
const String& Element::getShortcutDepartureTargetName() const { return m_shortcutDepartureTargetName; }
uint32_t Element::getShortcutDepartureTargetIndex() const { return m_shortcutDepartureTargetIndex; }

void Element::setShortcutDeparture(const String& parentKeyword, const String& name, uint32_t index)
{
    // The three values are used together by findByShortcut. An empty parent keyword or name
    // switches the shortcut off, whatever the index is.
    m_shortcutDepartureTargetParentKeyword = parentKeyword;
    m_shortcutDepartureTargetName = name;
    m_shortcutDepartureTargetIndex = index;
}

// ---- identity and flags

#define QOR_ELEMENT_PLAIN_ACCESSORS(Type, get, Name, member) \
    Type Element::get() const { return member; } \
    void Element::set##Name(Type value) { member = value; }
// These setters only store the value. In particular, setDrawOrderRank does not move the element to
// another layer of its parent; placeChildInDrawOrder calls it once the move is done. To change the
// rank of an element that has a parent, use setDrawOrderFront or setDrawOrderBack, since a rank
// that disagrees with the layer makes the step-wise moves miss the child.
QOR_ELEMENT_PLAIN_ACCESSORS(uint32_t, getIndex, Index, m_index)
QOR_ELEMENT_PLAIN_ACCESSORS(bool_t, isEnabled, Enabled, m_enabled)
QOR_ELEMENT_PLAIN_ACCESSORS(bool_t, isAudible, Audible, m_audible)
QOR_ELEMENT_PLAIN_ACCESSORS(bool_t, hasCollision, Collision, m_collision)
QOR_ELEMENT_PLAIN_ACCESSORS(bool_t, isDynamic, Dynamic, m_dynamic)
QOR_ELEMENT_PLAIN_ACCESSORS(bool_t, isClientPage, ClientPage, m_clientPage)
QOR_ELEMENT_PLAIN_ACCESSORS(bool_t, isOverlayed, Overlayed, m_overlayed)
QOR_ELEMENT_PLAIN_ACCESSORS(int32_t, getDrawOrderRank, DrawOrderRank, m_drawOrderRank)
QOR_ELEMENT_PLAIN_ACCESSORS(uint32_t, getGraphicsFeedbackParentCount, GraphicsFeedbackParentCount,
                            m_graphicsFeedbackParentCount)
QOR_ELEMENT_PLAIN_ACCESSORS(uint32_t, getParentToResize, ParentToResize, m_parentToResize)
QOR_ELEMENT_PLAIN_ACCESSORS(uint32_t, getSignalEventToParent, SignalEventToParent, m_signalEventToParent)
QOR_ELEMENT_PLAIN_ACCESSORS(bool_t, isRelevantForContentRect, RelevantForContentRect, m_relevantForContentRect)
QOR_ELEMENT_PLAIN_ACCESSORS(bool_t, hasPendingResizeSignal, PendingResizeSignal, m_pendingResizeSignal)
#undef QOR_ELEMENT_PLAIN_ACCESSORS

const String& Element::getName() const { return m_name; }
void Element::setName(const String& name) { m_name = name; }
void Element::setVisible(bool_t visible) { m_visible = visible; }
void Element::setHidden(bool_t hidden) { m_hidden = hidden; }
const String& Element::getGraphicsFeedbackPath() const { return m_graphicsFeedbackPath; }
void Element::setGraphicsFeedbackPath(const String& path) { m_graphicsFeedbackPath = path; }

// In editor mode the engines see hidden elements, unless they belong to an unfolded aspect.
bool_t Element::isVisible(bool_t stored) const
{
    // With stored set, the answer is the plain flag. Otherwise an element with m_visible, m_hidden
    // and m_tempEditorMode all 1, outside an unfolded aspect, answers 0 here while isHidden
    // answers 0 as well: in that mode its hiding shows up as being invisible.
    if (!stored && !m_unfoldedAspect && m_tempEditorMode && m_hidden) return 0;
    return m_visible;
}

bool_t Element::isHidden(bool_t stored) const
{
    // The counterpart of isVisible: the hidden flag is masked under the same mode, and only stored
    // set to 1 still tells its real value.
    if (!stored && !m_unfoldedAspect && m_tempEditorMode) return 0;
    return m_hidden;
}

bool_t Element::isUnfoldedAspect() const { return m_unfoldedAspect; }

void Element::setAsUnfoldedAspect(bool_t unfoldedAspect)
{
    // The mark covers the whole subtree as it is now. Children pushed later do not receive it from
    // pushFront or pushBack and need a call of their own.
    m_unfoldedAspect = unfoldedAspect;
    forEachChild(this, __PRETTY_FUNCTION__, [&](IObject* child) {
        if (IElement* element = asElement(child)) element->setAsUnfoldedAspect(unfoldedAspect);
    });
}

ElementReserved* Element::getElementReserved() const { return m_elementReserved; }

// ---- draw order

void Element::placeChildInDrawOrder(int32_t rank, const guid_t& guid, IElement* child, bool_t atFront,
                                    const char* function)
{
    // The map is created with the first placement, so an element whose children were never placed
    // has none.
    if (m_drawOrder == nullptr) m_drawOrder = qor_createObject<ISortedMapOfObjects<int> >();
    if (m_drawOrder == nullptr) return;
    if (child == nullptr) {
        // A call without a child, as from reading or copying, finds it by GUID. An unknown GUID is
        // ignored, which is how pairs naming no child are passed over.
        ITreeNodeListOfObjects* found = getTopLevelElement()->findNodeByGUID(guid, 0);
        if (found == nullptr) return;
        child = asElement(found);
        if (child == nullptr) qor_assertFailed(function, NODE_IS_ELEMENT);
    }
    // The child stays alive while it moves between layers.
    child->addRef();
    // Taking out the old entry first keeps the child at one entry in the whole order, even when it
    // changes rank.
    removeFromFirstLayer(m_drawOrder, guid, function);
    // Looked up only after the removal, which may have dropped this very layer. If the child was
    // alone in layer 2 and is placed at rank 2 again, the layer is gone by now and is created
    // anew.
    IObject* layerObject = m_drawOrder->find(rank);
    DrawOrderLayer* layer = nullptr;
    if (layerObject == nullptr) {
        layer = qor_createObject<DrawOrderLayer>();
        if (layer == nullptr || !m_drawOrder->insert(rank, layer, nullptr))
            qor_assertFailed(function, "m_drawOrder->insert(p_rank, drawOrderLayer, NULL)");
        // The map holds the only reference.
        layer->release();
    } else {
        layer = asLayer(layerObject);
        if (layer == nullptr) qor_assertFailed(function, FOUND_LAYER_IS_GUID_MAP);
    }
    // Front means drawn last, hence the end of the layer. With A and B in the layer, placing A at
    // the front gives B, A; placing B at the back also gives B, A.
    if (atFront) {
        if (!layer->pushBack(guid, child, nullptr))
            qor_assertFailed(function, "drawOrderLayer->pushBack(p_guid, p_node, NULL)");
    } else {
        if (!layer->pushFront(guid, child, nullptr))
            qor_assertFailed(function, "drawOrderLayer->pushFront(p_guid, p_node, NULL)");
    }
    // The change was made inside a layer, so the map is marked explicitly; getUnfoldedDrawOrder
    // would otherwise return its old array.
    m_drawOrder->setDirty(1);
    // Keeps the rank of the child equal to the key of its layer. Files store this rank, and
    // moveChildInDrawOrder uses it to find the layer.
    child->setDrawOrderRank(rank);
    child->release();
}

void Element::moveChildInDrawOrder(const guid_t& guid, IElement* child, bool_t forward, const char* function)
{
    if (m_drawOrder == nullptr) m_drawOrder = qor_createObject<ISortedMapOfObjects<int> >();
    if (m_drawOrder == nullptr) return;
    if (child == nullptr) {
        ITreeNodeListOfObjects* found = getTopLevelElement()->findNodeByGUID(guid, 0);
        if (found == nullptr) return;
        child = asElement(found);
        if (child == nullptr) qor_assertFailed(function, NODE_IS_ELEMENT);
    }
    // The layer is found through the rank stored in the child, which works as long as placement
    // was the last to set it. The move stays within this layer and does not change the rank.
    IObject* layerObject = m_drawOrder->find(child->getDrawOrderRank());
    if (layerObject == nullptr) return;
    DrawOrderLayer* layer = asLayer(layerObject);
    if (layer == nullptr) qor_assertFailed(function, FOUND_LAYER_IS_GUID_MAP);
    HashMapOfObjectsIterator<guid_t> position = layer->find(guid);
    // A child that is not in the layer of its rank is left alone.
    if (position == layer->end()) return;
    HashMapOfObjectsIterator<guid_t> neighbour = position;
    // A child already at the end it is moving towards has no neighbour there, so the call returns
    // without marking the order dirty.
    if (forward) {
        ++neighbour;
        if (neighbour == layer->end()) return;
    } else {
        if (position == layer->begin()) return;
        --neighbour;
    }
    // Copied, not referenced, because the entry of the child is removed next and the position is
    // looked up afresh from this GUID.
    const guid_t neighbourGUID = neighbour->m_first;
    // Between the removal and the insertion the layer does not hold the child, so this reference
    // keeps it alive.
    child->addRef();
    layer->remove(guid);
    HashMapOfObjectsIterator<guid_t> anchor = layer->find(neighbourGUID);
    // The flag puts the child after the anchor when moving forward and before it when moving
    // backward. From A, B, C, moving A forward gives B, A, C, and moving C backward gives A, C, B.
    layer->insert(guid, anchor, forward, child, nullptr);
    child->release();
    m_drawOrder->setDirty(1);
}

void Element::setChildDrawOrderFront(int32_t rank, const guid_t& childGUID, IElement* child)
{
    // The public methods pass their own name along, so a failed assertion names the operation that
    // was called and not the shared helper.
    placeChildInDrawOrder(rank, childGUID, child, 1, __PRETTY_FUNCTION__);
}

void Element::setChildDrawOrderBack(int32_t rank, const guid_t& childGUID, IElement* child)
{
    placeChildInDrawOrder(rank, childGUID, child, 0, __PRETTY_FUNCTION__);
}

void Element::moveChildDrawOrderForward(const guid_t& childGUID, IElement* child)
{
    moveChildInDrawOrder(childGUID, child, 1, __PRETTY_FUNCTION__);
}

void Element::moveChildDrawOrderBackward(const guid_t& childGUID, IElement* child)
{
    moveChildInDrawOrder(childGUID, child, 0, __PRETTY_FUNCTION__);
}

template <class Operation>
void Element::actOnParentDrawOrder(const char* function, Operation operation)
{
    // An element changes its place by asking its parent, which owns the order. Without a parent
    // nothing happens. The reference taken here holds the parent until the operation is over.
    ITreeNodeListOfObjects* parentNode = getParent(1);
    if (parentNode == nullptr) return;
    IElement* parent = asElement(parentNode);
    if (parent == nullptr) qor_assertFailed(function, PARENT_IS_ELEMENT);
    // The element passes itself along with its GUID, which spares the parent the lookup by GUID.
    operation(parent, getGUID(), getTopLevelElement());
    parentNode->release();
}

// Moves the element to the end of the given rank among its siblings, and the parent records the
// new rank in it. Without a parent the rank is not stored either; setDrawOrderRank can set it
// before the element is pushed.
void Element::setDrawOrderFront(int32_t rank)
{
    actOnParentDrawOrder(__PRETTY_FUNCTION__, [rank](IElement* parent, const guid_t& guid, IElement* self) {
        parent->setChildDrawOrderFront(rank, guid, self);
    });
}

void Element::setDrawOrderBack(int32_t rank)
{
    actOnParentDrawOrder(__PRETTY_FUNCTION__, [rank](IElement* parent, const guid_t& guid, IElement* self) {
        parent->setChildDrawOrderBack(rank, guid, self);
    });
}

// Swaps the element with the sibling drawn right after it. The step does not cross into another
// rank, so the last element of a layer stays where it is.
void Element::moveDrawOrderForward()
{
    actOnParentDrawOrder(__PRETTY_FUNCTION__, [](IElement* parent, const guid_t& guid, IElement* self) {
        parent->moveChildDrawOrderForward(guid, self);
    });
}

void Element::moveDrawOrderBackward()
{
    actOnParentDrawOrder(__PRETTY_FUNCTION__, [](IElement* parent, const guid_t& guid, IElement* self) {
        parent->moveChildDrawOrderBackward(guid, self);
    });
}

const IArrayOfObjects* Element::getUnfoldedDrawOrder() const
{
    if (m_drawOrder == nullptr) return nullptr;
    // The array is reused until the map is marked dirty. Callers get it without a reference of
    // their own and should not keep the pointer across changes of the order, as the next rebuild
    // replaces the array.
    if (!m_drawOrder->isDirty() && m_unfoldedDrawOrder != nullptr) return m_unfoldedDrawOrder;
    clearMember(m_unfoldedDrawOrder);
    m_unfoldedDrawOrder = qor_createObject<IArrayOfObjects>();
    if (m_unfoldedDrawOrder == nullptr) return nullptr;
    // Ranks ascend and each layer keeps its own sequence, so the index in the array is the
    // position in the drawing.
    forEachDrawOrderEntry(m_drawOrder, __PRETTY_FUNCTION__,
                          [&](int, const guid_t&, IObject* child) { m_unfoldedDrawOrder->pushBack(child); });
    // Cleared only once the array is complete. If the array could not be created, the mark stays
    // and the next call tries again.
    m_drawOrder->setDirty(0);
    return m_unfoldedDrawOrder;
}

ISortedMapOfObjects<int>* Element::getDrawOrder() const { return m_drawOrder; }
// The methods here mark the map dirty after changing it. Code that changes the order through this
// pointer has to do the same, because the flattened array relies on that mark.
ISortedMapOfObjects<int>* Element::getMutableDrawOrder(bool_t addRef) { return getMutableMember(m_drawOrder, addRef); }

void Element::clearDrawOrder()
{
    if (m_drawOrder == nullptr) return;
    // The children stay in the tree but lose their places, and getUnfoldedDrawOrder returns null
    // until one of them is placed again.
    clearMember(m_drawOrder);
    clearMember(m_unfoldedDrawOrder);
}

// ---- attributes, signals and the embedded pack

// The base keeps the arrays' storage only; derived classes give the indexes a meaning.
IGraphicsAttribute* Element::getGraphicsAttribute(uint32_t) const { return nullptr; }
void Element::setGraphicsAttribute(uint32_t, IGraphicsAttribute*) {}
void Element::clearGraphicsAttributes()
{
    // The array goes first and the slots are refreshed from the missing array, so no slot keeps
    // pointing at a released attribute.
    clearMember(m_graphicsAttributes);
    refreshGraphicsAttributeSlots();
}

// Mirrors the first entries of the attribute array as typed pointers without references. It has to
// run after whatever replaces the array or its entries, or the slots go stale. With two attributes
// stored, slots 0 and 1 are filled and the remaining ones are null.
void Element::refreshGraphicsAttributeSlots()
{
    const unsigned long size = m_graphicsAttributes != nullptr ? m_graphicsAttributes->getSize() : 0;
    for (uint32_t index = 0; index < GRAPHICS_ATTRIBUTE_SLOTS; ++index)
        m_graphicsAttributeSlots[index] =
            index < size ? interfaceCast<IGraphicsAttribute*>(m_graphicsAttributes->get(index)) : nullptr;
}
IPhysicsAttribute* Element::getPhysicsAttribute(uint32_t) const { return nullptr; }
void Element::setPhysicsAttribute(uint32_t, IPhysicsAttribute*) {}
// Physics and audio attributes have no slots beside their arrays, so clearing the member is
// enough.
void Element::clearPhysicsAttributes() { clearMember(m_physicsAttributes); }
IAudioAttribute* Element::getAudioAttribute(uint32_t) const { return nullptr; }
void Element::setAudioAttribute(uint32_t, IAudioAttribute*) {}
void Element::clearAudioAttributes() { clearMember(m_audioAttributes); }

bool_t Element::consumePendingResizeSignal()
{
    // Reads and resets the signal in one call, so it is acted on once: a second call returns 0
    // until the signal is set again.
    const bool_t pending = m_pendingResizeSignal;
    m_pendingResizeSignal = 0;
    return pending;
}

IElement* Element::getLastCheckedElement(bool_t addRef) const
{
    // With addRef set, the caller receives a reference to release; without it, the pointer is
    // borrowed from this field and may go away when another element is set.
    if (addRef && m_lastCheckedElement != nullptr) m_lastCheckedElement->addRef();
    return m_lastCheckedElement;
}

void Element::setLastCheckedElement(IElement* element)
{
    // The new reference first: re-setting the element this field alone keeps must not free it.
    if (element != nullptr) element->addRef();
    releaseMember(m_lastCheckedElement);
    m_lastCheckedElement = element;
}

IResourcesPack* Element::getEmbeddedResourcesPack() const { return m_embeddedResourcesPack; }
IResourcesPack* Element::getMutableEmbeddedResourcesPack(bool_t addRef)
{
    return getMutableMember(m_embeddedResourcesPack, addRef);
}
void Element::clearEmbeddedResourcesPack() { clearMember(m_embeddedResourcesPack); }

} // namespace qor
