// The on-screen layout of a container view: the unfolded items placed for the view and tree modes,
// shifted by the scroll offset, each item on screen shown by an instance of its template that lives
// while the item stays on screen; and the content sizes the widgets read back.
#include "qor_containerViewSteps.h"

#include "qor_containerOfObjects.h"
#include "qor_containerOfObjectsHashMap.h"
#include "qor_interfaceCast.h"
#include "qor_projectMembers.h"

namespace qor {
namespace container_view {

namespace {

// Aspect variables the layout itself writes into an instance, apart from the looks: the tree
// indent of a row fitted to the column, and the place of the shortcut text beyond the widest
// measured item.
QOR_SERIALIZED_KEY(indentVariable, "Indent")
QOR_SERIALIZED_KEY(shortcutOffsetVariable, "Shortcut.Offset.X")

template <typename T>
bool_t isElement2D(IObject* object)
{
    return object != nullptr && object->findClassGUID(QOR_ELEMENT_2D_CLASS_GUID);
}

} // namespace

// Starts at the top-level object and climbs as many parents as that object asks for. The result is
// a 2D element or null, and it carries a reference that the caller must release.
template <typename T>
IObject* findResizeTarget(const ContainerViewElement2D<T>& element)
{
    IObject* top = element.getTLIObject();
    IElement* topElement = interfaceCast<IElement*>(top);
    if (topElement == nullptr) return nullptr;
    const uint32_t levels = topElement->getParentToResize();
    // Level 0 means the top object itself. It takes an extra reference here so that both branches
    // hand on one reference, which the later release balances.
    IObject* target = levels == 0 ? top->addRef() : topElement->getParent(levels);
    // A multi-aspect element is replaced by its direct parent. The step is made once, so a parent
    // that is itself multi-aspect is kept. The parent is fetched before the release because
    // multiAspect is only another view of target.
    if (target != nullptr && target->findClassGUID(QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) {
        IElement* multiAspect = interfaceCast<IElement*>(target);
        IObject* parent = multiAspect != nullptr ? multiAspect->getParent(1) : nullptr;
        target->release();
        target = parent;
    }
    if (target != nullptr && !isElement2D<T>(target)) {
        target->release();
        target = nullptr;
    }
    return target;
}

template IObject* findResizeTarget(const ContainerViewElement2D<float>&);
template IObject* findResizeTarget(const ContainerViewElement2D<double>&);

} // namespace container_view

// Depth-first walk that clears the mark on the element itself and then on what it shows. A hidden
// element ends its branch, so the marks below it stay as they are.
template <typename T>
void ContainerViewElement2D<T>::resetTransformUpdated(IElement2D<T>* element)
{
    if (element == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, "p_sceneElement != NULL");
    element->setTransformUpdated(0);
    auto visibleElement = [](IObject* object) -> IElement2D<T>* {
        if (object == nullptr || !object->findClassGUID(QOR_ELEMENT_2D_CLASS_GUID)) return nullptr;
        IElement2D<T>* shown = interfaceCast<IElement2D<T>*>(object);
        return shown != nullptr && !shown->isHidden(0) ? shown : nullptr;
    };
    // An instance goes on to the child walk after its unfolded aspect, so both are cleared. A
    // multi-aspect element returns after its running layers, and its nodes are not walked.
    if (element->findClassGUID(QOR_INSTANCE_ELEMENT_2D_CLASS_GUID)) {
        IInstanceElement2D<T>* instance = interfaceCast<IInstanceElement2D<T>*>(element);
        IElement2D<T>* aspect = instance != nullptr ? visibleElement(instance->getUnfoldedAspect()) : nullptr;
        if (aspect != nullptr) resetTransformUpdated(aspect);
    } else if (element->findClassGUID(QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) {
        IMultiAspectElement2D<T>* multiAspect = interfaceCast<IMultiAspectElement2D<T>*>(element);
        Array<ObjectGUIDReference>* layers = multiAspect != nullptr ? multiAspect->getRunningAspectLayers() : nullptr;
        if (layers == nullptr) return;
        for (unsigned long index = 0; index < layers->getSize(); ++index) {
            IElement2D<T>* layer = visibleElement((*layers)[index].getObject());
            if (layer != nullptr) resetTransformUpdated(layer);
        }
        return;
    }
    forEachItemOf(element->getNodes(), [&](IObject* node) {
        if (node == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, "*it != NULL");
        IElement2D<T>* child = visibleElement(node);
        if (child != nullptr) resetTransformUpdated(child);
    });
}

// Needs the item list that unfoldViewItems built. One pass over it moves a running position x, y,
// gives each item on screen an instance, and collects these in a fresh map. The content sizes
// follow from where the position ends, and a changed content size then triggers the transform
// update of the resize target.
template <typename T>
void ContainerViewElement2D<T>::unfoldElementsOnScreen(ISceneReserved* sceneReserved, const Rect<T>& rect,
                                                       IElement2D<T>* parent, IObject* context,
                                                       ReferenceCallback referenceUpdate,
                                                       TransformCallback transformUpdate)
{
    using namespace container_view;
    if (m_unfoldedViewItems == nullptr) {
        if (m_unfoldedElements != nullptr) {
            clearMember(m_unfoldedElements);
            m_tempContainerSizeOnScreen = RectSize<T>(rect.width, rect.height);
            m_tempMaxContainerSize = RectSize<T>();
            m_tempAverageItemSize = RectSize<T>();
        }
        return;
    }
    // Held from before the measuring to the end of the function, where its reference is released.
    // The early return above comes before it is taken.
    IObject* resizeTarget = findResizeTarget(*this);
    const unsigned long count = m_unfoldedViewItems->getSize();
    const LayoutCall<T> call{sceneReserved, rect, parent, context, referenceUpdate, transformUpdate};
    bool_t contentChanged = 0;
    // Measuring needs both callbacks. Without them the flag is not lowered here, since the
    // clearing loop further down starts after ContainerResize, so the measuring stays due for a
    // later call.
    if (changeFlag(ContainerViewChange::ContainerResize) && referenceUpdate != nullptr && transformUpdate != nullptr)
        contentChanged = measureItems(*this, call, resizeTarget);

    // Scrolling moves the content the opposite way: a left margin of 4 and an offset of 30 start
    // the items at x = -26.
    const T x0 = m_marginLeft - m_offsetPosition.x;
    const T y0 = m_marginTop - m_offsetPosition.y;
    // The old map is set aside and a new one filled. Instances still needed are carried over by
    // item GUID, and the rest go when previous is released after the loop.
    IHashMapOfObjects<guid_t>* previous = m_unfoldedElements;
    if (previous == nullptr) previous = qor_createObject<IHashMapOfObjects<guid_t> >();
    m_unfoldedElements = qor_createObject<IHashMapOfObjects<guid_t> >();

    const bool_t icons = isViewMode(*this, ContainerViewModeEnum::ICONS);
    const bool_t rows = isViewMode(*this, ContainerViewModeEnum::ROWS);
    const bool_t indented = rows && isTreeIndented(*this);
    const T limit = iconRowLimit(*this, rect);
    T x = x0;
    T y = y0;
    T rowHeight = 0;
    OpenIconRow<T> openRow;
    // Counts every entry, hidden ones too, so that comparing it with count identifies the true end
    // of the list.
    unsigned long position = 0;
    forEachItemOf(m_unfoldedViewItems, [&](IObject* object) {
        ++position;
        IViewItem2D<T>* item = interfaceCast<IViewItem2D<T>*>(object);
        if (item == nullptr || item->isHidden() || previous == nullptr || m_unfoldedElements == nullptr) return;
        const ItemCanvas2D<T>& canvas = item->getItemCanvas2D();
        const Rect<T>& content = item->getViewItem2DReserved()->getContentRect();
        const T itemWidth = itemWidthOf(canvas, content);
        const T itemHeight = itemHeightOf(canvas, content);
        rowHeight = std::max(itemHeight, rowHeight);

        // Position and visibility; the advance is made once the item is known to take space.
        T left = x0;
        bool_t wraps = 0;
        bool_t onScreen = 0;
        // With x0 = 0, a limit of 100 and items 40 wide, the first two stand at 0 and 40. The
        // third would end at 120, so it wraps: left stays at x0 and its right edge becomes 40.
        if (icons) {
            T xe = x + itemWidth;
            wraps = xe > limit;
            if (wraps) {
                y += rowHeight;
                rowHeight = 0;
                xe = x0 + itemWidth;
            } else {
                left = x;
            }
            // Coordinates are relative to the rect's corner, and the edges count as inside: an
            // item at y = -20 with height 20 just touches 0 and is still laid out.
            onScreen = xe >= 0 && left <= rect.width && y + itemHeight >= 0 && y <= rect.height;
        } else {
            // Rows are tested vertically only, so a row scrolled sideways keeps its instance.
            onScreen = y + itemHeight >= 0 && y <= rect.height;
        }
        const T top = y;
        // Rows move y by the item's height. Icons move x to the item's right edge and track the
        // height of the open row. The entry at the last position adds its height to y at once and
        // closes the row, so that the addition after the loop is not made as well.
        auto advance = [&]() {
            if (!icons) {
                y += itemHeight;
                return;
            }
            x = left + itemWidth;
            if (position == count) {
                y += itemHeight;
                openRow.closeAndOpen(0, 0);
            } else if (wraps) {
                openRow.closeAndOpen(1, itemHeight);
            } else {
                openRow.add(itemHeight);
            }
        };
        // An item off screen still moves the position, because the places of later items and the
        // total content height depend on it. It gets no entry in the new map, so an instance it
        // had before is dropped.
        if (!onScreen) {
            advance();
            return;
        }

        // The instance: the one of the previous pass, or a new one (an item without a usable
        // template, or whose instance cannot be made, is skipped and takes no space).
        IInstanceElement2D<T>* instance = nullptr;
        HashMapOfObjectsIterator<guid_t> found = previous->find(item->getGUID());
        if (found != previous->end()) {
            if (found->m_second == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, "itm->m_second != NULL");
            instance = interfaceCast<IInstanceElement2D<T>*>(found->m_second);
            // The old map keeps its own reference until it is released, so the carried-over
            // instance needs one for this pass.
            if (instance != nullptr) instance->addRef();
        } else {
            IObject* itemTemplate = templateOf(item);
            if (itemTemplate != nullptr) instance = createItemInstance(item, itemTemplate, parent);
            if (instance == nullptr) {
                // The next icon takes the skipped item's place. After a wrap, left is x0, so that
                // icon begins the new row at the y already moved down.
                if (icons) {
                    x = left;
                    if (wraps) openRow.closeAndOpen(0, 0);
                }
                return;
            }
            instance->getInstanceElement2DReserved()->setLinkedItem(item);
            if (referenceUpdate != nullptr) {
                instance->lockAspectVariables();
                referenceUpdate(context, instance, parent);
                instance->unlockAspectVariables();
            }
            // A new instance holds none of the item's values yet. Marking the item dirty makes the
            // steps below write its name, states, looks and variables even if the item itself has
            // not changed.
            item->setDirty(1);
        }
        // Reached when the stored object was not an instance element. The item keeps its space but
        // gets no map entry, so the next pass that finds it on screen makes a new instance.
        if (instance == nullptr) {
            advance();
            return;
        }

        // Read once, because the mark can be raised again below when only looks were written. The
        // steps up to there depend on the earlier state.
        const bool_t itemDirty = item->isDirty();
        if (itemDirty) {
            instance->setName(item->getName());
            instance->setIndex(item->getIndex());
            instance->setEnabled(item->isEnabled());
            instance->setVisible(item->isVisible());
            instance->setUseCanvasRect(1);
            instance->setStretchToCanvas(0);
            instance->setParent(parent);
        }

        // The rect is rebuilt for clean items too, since scrolling or a change in an earlier item
        // moves them.
        ExtRect<T> placed;
        placed.y = top + canvas.m_marginTop;
        placed.height = itemHeight;
        placed.heightAnchor = static_cast<unsigned char>(SizeHeightAnchorEnum::HEIGHT);
        placed.x = (icons ? left : x0) + canvas.m_marginLeft;
        placed.width = itemWidth;
        placed.widthAnchor = static_cast<unsigned char>(SizeWidthAnchorEnum::WIDTH);
        // A row fitted to the column ignores the view's left margin and is anchored to the right
        // edge, its width holding the negated right margin. With a view margin of 10, no scroll
        // and item margins of 2 and 6, x goes from 12 to 2 and width becomes -6.
        if (rows && canvas.m_fitColumnWidth) {
            placed.x -= m_marginLeft;
            placed.width = -canvas.m_marginRight;
            placed.widthAnchor = static_cast<unsigned char>(SizeWidthAnchorEnum::RIGHT);
        }
        instance->setCanvasRect(placed);
        bool_t lookWritten = 0;
        if (indented) {
            const T indent = static_cast<T>(TREE_INDENT_PER_LEVEL * static_cast<int>(item->getTreeShift()) +
                                            TREE_INDENT_BASE);
            // A row of its own width is shifted as a whole, on each pass, because setCanvasRect
            // has just overwritten the last shift. A fitted row keeps its left edge and passes the
            // indent to the template, which is needed only when the item is dirty.
            if (!canvas.m_fitColumnWidth) {
                instance->getMutableCanvasRect().x += indent;
            } else if (itemDirty) {
                instance->setAspectVariableValueFloat(indentVariable(), static_cast<float>(indent));
                lookWritten = 1;
            }
        }

        // Called on its own rather than joined to lookWritten with ||, which would skip the looks
        // once the indent had been written.
        if (writeItemLooks(*this, instance, itemDirty)) lookWritten = 1;
        // UNMEASURED is a marker near the top of the 32-bit range. Without this test it would be
        // written as a huge offset.
        if (m_tempMaxItemWidth != UNMEASURED)
            instance->setAspectVariableValueFloat(
                shortcutOffsetVariable(), static_cast<float>(m_tempMaxItemWidth) + static_cast<float>(SHORTCUT_GAP));

        // The item's own variables are copied after the looks, so where both set the same variable
        // the item's value stands. The item stays dirty unless both copies succeed, and is then
        // written again on the next pass.
        if (itemDirty || lookWritten) {
            if (!item->isDirty()) item->setDirty(1);
            instance->selectAspectState(item->getSelectedAspectState());
            instance->selectAspectAction(item->getSelectedAspectAction());
            if (item->copyVariablesToInstanceElement(instance) && item->copyAspectVariablesToInstanceElement(instance))
                item->setDirty(0);
        }
        m_unfoldedElements->pushBack(item->getGUID(), instance, nullptr);
        // The map now keeps the instance; only this pass's own reference is given up.
        instance->release();
        advance();
    });
    // The final icon row when the item at the last position did not close it.
    if (icons && openRow.m_open) y += openRow.m_height;

    // Lowered only after the loop, since each instance on screen reads the same flags. Items off
    // screen miss nothing: they have no instance, and a new one gets all looks through the dirty
    // mark.
    for (int flag = CONTAINER_VIEW_FIRST_LOOK_GROUP; flag < CONTAINER_VIEW_CHANGE_COUNT; ++flag) m_dirty[flag] = 0;
    m_tempContainerSizeOnScreen = RectSize<T>(rect.width - m_marginLeft - m_marginRight,
                                              rect.height - m_marginTop - m_marginBottom);
    // Nothing measured yet reads as width 0.
    const T maxWidth = m_tempMaxItemWidth == UNMEASURED ? T(0) : static_cast<T>(m_tempMaxItemWidth);
    // Adding the offset and taking off the margin cancels y0, so the height does not depend on
    // scrolling. Two rows of 20 and 30 with a top margin of 5 and an offset of 12 run from y = -7
    // to 43, which gives 43 + 12 - 5 = 50.
    m_tempMaxContainerSize = RectSize<T>(maxWidth, y + m_offsetPosition.y - m_marginTop);
    // The average divides by all unfolded entries, hidden ones included: a height of 50 over 2
    // entries gives 25. An empty list gives 1 instead of dividing by zero.
    m_tempAverageItemSize =
        RectSize<T>(maxWidth, count > 0 ? m_tempMaxContainerSize.height / static_cast<T>(count) : T(1));
    releaseMember(previous);

    IElement2D<T>* target = interfaceCast<IElement2D<T>*>(resizeTarget);
    // contentChanged can be set only when both callbacks were given, so transformUpdate needs no
    // null test here. The marks are cleared before the callback runs.
    if (target != nullptr && contentChanged) {
        resetTransformUpdated(target);
        target->setPendingResizeSignal(1);
        // Only probed, and released at once. A target whose parent has no parent of its own is
        // updated with a null parent; otherwise the direct parent is passed and held until the
        // callback returns.
        ITreeNodeListOfObjects* grandparent = target->getParent(2);
        if (grandparent != nullptr) {
            grandparent->release();
            ITreeNodeListOfObjects* targetParent = target->getParent(1);
            transformUpdate(context, sceneReserved, target, interfaceCast<IElement2D<T>*>(targetParent), rect, 1, 0);
            releaseMember(targetParent);
        } else {
            transformUpdate(context, sceneReserved, target, nullptr, rect, 1, 0);
        }
    }
    releaseMember(resizeTarget);
}

// The member bodies are in this file only, so both scalar types must be instantiated here for the
// other files to link.
#define QOR_CONTAINER_VIEW_LAYOUT_INSTANCES(T) \
    template void ContainerViewElement2D<T>::resetTransformUpdated(IElement2D<T>*); \
    template void ContainerViewElement2D<T>::unfoldElementsOnScreen( \
        ISceneReserved*, const Rect<T>&, IElement2D<T>*, IObject*, ContainerViewReferenceUpdate_FUNC<T>, \
        ContainerViewTransformUpdate_FUNC<T>);
QOR_CONTAINER_VIEW_LAYOUT_INSTANCES(float)
QOR_CONTAINER_VIEW_LAYOUT_INSTANCES(double)
#undef QOR_CONTAINER_VIEW_LAYOUT_INSTANCES

} // namespace qor
