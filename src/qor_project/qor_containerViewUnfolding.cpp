// The flattening of a container view's item tree into the unfolded items in display order, and the
// finds of items by name and index.
#include "qor_containerViewElement2D.h"

#include "qor_containerOfObjects.h"
#include "qor_projectMembers.h"

namespace qor {

namespace {

// As a wanted index or a range end this matches whatever index an item has. The value one above
// it, 0xFFFFFFFF, is compared like an ordinary index.
constexpr uint32_t ANY_INDEX = 0xFFFFFFFE;

// The node must not be null, as its class is asked for before the cast; a node of another class
// gives null.
template <typename T>
IViewItem2D<T>* asViewItem2D(IObject* node)
{
    if (!node->findClassGUID(QOR_VIEW_ITEM_2D_CLASS_GUID)) return nullptr;
    return interfaceCast<IViewItem2D<T>*>(node);
}

// Runs visit on each 2D view item of list; a null entry is a broken invariant reported as assertion.
template <typename T, class Visit>
void forEachViewItem2D(const IListOfObjects* list, const char* function, const char* assertion, Visit visit)
{
    forEachItemOf(list, [&](IObject* node) {
        // Has to come before the cast helper, which dereferences the node. Nodes that are not 2D
        // view items are passed over silently.
        if (node == nullptr) qor_assertFailed(function, assertion);
        IViewItem2D<T>* item = asViewItem2D<T>(node);
        if (item != nullptr) visit(item);
    });
}

// The children of item (its tree-node list).
template <typename T>
const IListOfObjects* childrenOf(IViewItem2D<T>* item)
{
    return item->getNodes();
}

inline bool_t indexMatches(uint32_t wanted, uint32_t index) { return wanted == ANY_INDEX || wanted == index; }

} // namespace

// A null item asks for a rebuild of the whole list; an item appends itself and its opened
// descendants, parent first. An item A with an opened child B that holds C gives A, B, C with
// shifts 0, 1, 2 in indentation mode.
template <typename T>
void ContainerViewElement2D<T>::unfoldViewItems(IViewItem2D<T>* item, uint32_t& treeShift)
{
    // Without a top-level object of this interface, the element recurses into itself.
    IContainerViewElement2D<T>* top = interfaceCast<IContainerViewElement2D<T>*>(this->getTLIObject());
    if (top == nullptr) top = this;
    // Descends into the opened children of parent, through the top-level object so that a derived
    // class's unfolding runs.
    auto unfoldChildren = [&](IViewItem2D<T>* parent, const char* assertion) {
        if (!parent->isOpened() || childrenOf(parent) == nullptr) return;
        forEachViewItem2D<T>(childrenOf(parent), __PRETTY_FUNCTION__, assertion, [&](IViewItem2D<T>* child) {
            // treeShift is one counter shared by the whole recursion, so each raise needs its
            // matching drop or the following siblings would be indented too far.
            ++treeShift;
            top->unfoldViewItems(child, treeShift);
            --treeShift;
        });
    };

    if (item != nullptr) {
        // The list is made by the rebuild call, so an item passed before that has nowhere to go.
        if (m_unfoldedViewItems == nullptr) return;
        item->setTreeShift(treeShift);
        m_unfoldedViewItems->pushBack(item);
        unfoldChildren(item, "*it != NULL");
        return;
    }

    treeShift = 0;
    if (m_viewItems == nullptr) {
        clearMember(m_unfoldedViewItems);
        return;
    }
    // A clean list keeps the earlier result. A change to the tree that does not mark m_viewItems
    // dirty is therefore not picked up here.
    if (!m_viewItems->isDirty()) return;
    clearMember(m_unfoldedElements);
    clearMember(m_unfoldedViewItems);
    // Tells the measuring pass's side that the content size may have changed; measureItems lowers
    // the flag again.
    changeFlag(ContainerViewChange::ContainerResize) = 1;
    m_unfoldedViewItems = qor_createObject<IArrayOfObjects>();
    // Leaves m_viewItems dirty, so the next call tries the rebuild again.
    if (m_unfoldedViewItems == nullptr) return;
    const bool_t indented = m_treeViewMode == static_cast<int32_t>(ContainerTreeViewModeEnum::INDENTATION);
    forEachViewItem2D<T>(m_viewItems, __PRETTY_FUNCTION__, "*it != NULL", [&](IViewItem2D<T>* topItem) {
        topItem->setTreeShift(treeShift);
        m_unfoldedViewItems->pushBack(topItem);
        // In the other tree modes only the top-level items are listed, opened or not.
        if (indented) unfoldChildren(topItem, "*it2 != NULL");
    });
    m_viewItems->setDirty(0);
}

// Searches depth first: an item is tested before its descendants, and these before its next
// sibling. The name must be equal, whereas the range search below uses compareTruncatedString.
template <typename T>
IViewItem* ContainerViewElement2D<T>::findViewItemByNameAndIndex(const String& name, uint32_t index,
                                                                 bool_t recursive) const
{
    IViewItem* found = nullptr;
    forEachItemOf(m_viewItems, [&](IObject* node) {
        if (node == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, "*it != NULL");
        // The walk goes on after a match, so this keeps the first one from being replaced.
        if (found != nullptr) return;
        IViewItem* item = interfaceCast<IViewItem*>(node);
        if (item == nullptr) return;
        if (item->getName() == name && indexMatches(index, item->getIndex()))
            found = item;
        else if (recursive)
            found = item->findByNameAndIndex(name, index, 1);
    });
    return found;
}

// Matches are appended to the caller's list, whose earlier entries stay. A list is made only when
// none was passed and there are items to search; otherwise a null output comes back as null.
template <typename T>
IListOfObjects* ContainerViewElement2D<T>::findViewItemsByNameAndIndexRange(const String& name, uint32_t firstIndex,
                                                                             uint32_t lastIndex, bool_t recursive,
                                                                             IListOfObjects* output) const
{
    if (m_viewItems == nullptr) return output;
    if (output == nullptr) output = qor_createObject<IListOfObjects>();
    if (output == nullptr) return nullptr;
    forEachItemOf(m_viewItems, [&](IObject* node) {
        if (node == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, "*it != NULL");
        IViewItem* item = interfaceCast<IViewItem*>(node);
        if (item == nullptr) return;
        const uint32_t index = item->getIndex();
        // Both ends are inclusive and either can be open: a first index of 2 with ANY_INDEX as
        // last takes 2 and 7 but not 1.
        if (item->getName().compareTruncatedString(name) && (firstIndex == ANY_INDEX || index >= firstIndex) &&
            (lastIndex == ANY_INDEX || index <= lastIndex))
            output->pushBack(item);
        // Descendants are searched even below an item that matched, unlike in the single find.
        if (recursive) item->findViewItemsByNameAndIndexRange(name, firstIndex, lastIndex, 1, output);
    });
    return output;
}

#define QOR_CONTAINER_VIEW_UNFOLDING_INSTANCES(T) \
    template void ContainerViewElement2D<T>::unfoldViewItems(IViewItem2D<T>*, uint32_t&); \
    template IViewItem* ContainerViewElement2D<T>::findViewItemByNameAndIndex(const String&, uint32_t, bool_t) const; \
    template IListOfObjects* ContainerViewElement2D<T>::findViewItemsByNameAndIndexRange( \
        const String&, uint32_t, uint32_t, bool_t, IListOfObjects*) const;
// These members are defined only in this source, so both number types are instantiated here.
QOR_CONTAINER_VIEW_UNFOLDING_INSTANCES(float)
QOR_CONTAINER_VIEW_UNFOLDING_INSTANCES(double)
#undef QOR_CONTAINER_VIEW_UNFOLDING_INSTANCES

} // namespace qor
