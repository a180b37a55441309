// The measuring pass of a container view: its items instantiated off screen, laid out by the engine
// and read back, so that the layout knows each item's content size, the widest item and the
// content size of the element that grows with the list.
#include "qor_containerViewSteps.h"

#include "qor_containerOfObjects.h"
#include "qor_projectMembers.h"
#include "qor_variableValue.h"

namespace qor {
namespace container_view {

namespace {

// Both names are looked up on the instance after the transform callback has run on it.
QOR_SERIALIZED_KEY(contentRectFeedback, "Temp.ContentRect")
QOR_SERIALIZED_KEY(shortcutWidthFeedback, "Temp.ShortcutWidth")

// A feedback value of the instance as Value; false when the instance reports none.
template <class Value, typename T>
bool_t readFeedback(IInstanceElement2D<T>* instance, const String& name, Value& out)
{
    // The value comes with a count that this function gives back, so once it is not null each path
    // must reach the release. A value of another type leaves out untouched, and the caller's
    // initial value stands.
    IVariableValueAbstract* value = instance->getFeedbackValue(name, 0);
    if (value == nullptr) return 0;
    IVariableValue<Value>* typed = dynamic_cast<IVariableValue<Value>*>(value);
    const bool_t found = typed != nullptr;
    if (found) out = typed->getValue();
    // Only after getValue, because typed points into the same object.
    value->release();
    return found;
}

// Gives item the container's font for a copy unless it has its own, and puts the item's back after.
template <typename T>
class BorrowedFont {
public:
    // Whether to borrow is decided once, here. An item with a custom font keeps it, and restore
    // then does nothing.
    BorrowedFont(IViewItem2D<T>* item, const FontDescription& font) : m_item(item), m_borrowed(!item->hasCustomTextFont())
    {
        if (!m_borrowed) return;
        m_own = item->getTextFont();
        item->setTextFont(font);
        item->setCustomTextFont(1);
    }
    // No destructor does this, so the user of the class must call it on each path out. Clearing
    // m_borrowed makes a second call harmless.
    void restore()
    {
        if (!m_borrowed) return;
        m_item->setTextFont(m_own);
        m_item->setCustomTextFont(0);
        m_borrowed = 0;
    }

private:
    IViewItem2D<T>* m_item;
    bool_t m_borrowed;
    FontDescription m_own;
};

// The state of one pass.
template <typename T>
struct Measuring {
    T x, y, rowHeight, measuredHeight;
    uint32_t rows;
    T maxItemWidth, maxShortcutWidth;
    // The last measurement, which regular items take over.
    T itemWidth, itemHeight;
    // A copy of the canvas of the item measured last. Regular items that are not measured
    // themselves read their size rules from it.
    ItemCanvas2D<T> canvas;
    bool_t hasCanvas;
    // Owned by the pass: released when the template changes and at the end of measureItems.
    IInstanceElement2D<T>* instance;
    IObject* previousTemplate;
};

// Steps 2 to 13 for one item: false when the item is not measured (no 2D template or a failed copy).
// stop is set when the whole loop ends (a first item without a template among regular items).
template <typename T>
bool_t measureOne(ContainerViewElement2D<T>& element, const LayoutCall<T>& call, IViewItem2D<T>* item,
                  Measuring<T>& m, bool_t& stop)
{
    IObject* itemTemplate = templateOf(item);
    if (itemTemplate == nullptr) {
        stop = !element.m_irregularItems;
        return 0;
    }
    // Neighbouring items with the same template object share one instance, so the reference
    // callback runs once for each new instance and not once per item.
    if (itemTemplate != m.previousTemplate) {
        releaseMember(m.instance);
        m.instance = createItemInstance(item, itemTemplate, call.m_parent);
        if (m.instance == nullptr) {
            // Forgetting the template makes the next item try again, even when it shows the same
            // one.
            m.previousTemplate = nullptr;
            return 0;
        }
        call.m_referenceCallback(call.m_object, m.instance, call.m_parent);
    }
    IInstanceElement2D<T>* instance = m.instance;
    instance->setName(item->getName());
    instance->setIndex(item->getIndex());
    instance->setEnabled(item->isEnabled());
    instance->setVisible(1);
    instance->setUseCanvasRect(1);
    instance->setStretchToCanvas(0);
    // Set before the steps that can fail, so an instance that exists past this point implies a
    // canvas. The assertion in measureItems relies on that.
    m.canvas = item->getItemCanvas2D();
    m.hasCanvas = 1;
    ExtRect<T> filling;
    filling.widthAnchor = static_cast<unsigned char>(SizeWidthAnchorEnum::RIGHT);
    filling.heightAnchor = static_cast<unsigned char>(SizeHeightAnchorEnum::BOTTOM);
    instance->setCanvasRect(filling);

    // The item counts as dirty while both copies run; the former flag returns once they have
    // succeeded.
    const bool_t wasDirty = item->isDirty();
    item->setDirty(1);
    BorrowedFont<T> font(item, element.m_itemTextFont);
    instance->lockAspectDifference();
    const bool_t copied = item->copyVariablesToInstanceElement(instance);
    // The font goes back and the lock is lifted before the result is looked at, so a failed copy
    // leaves neither behind.
    font.restore();
    instance->unlockAspectDifference();
    m.previousTemplate = itemTemplate;
    if (!copied || !item->copyAspectVariablesToInstanceElement(instance)) return 0;
    item->setDirty(wasDirty);
    // Has to follow both copies and precede the feedback reads: it updates the instance with what
    // was just copied, and the sizes are read from the result.
    call.m_transformCallback(call.m_object, call.m_sceneReserved, instance, call.m_parent, call.m_rect, 1, 1);

    const ItemCanvas2D<T>& canvas = m.canvas;
    Rect<float> content;
    const bool_t hasContent = readFeedback(instance, contentRectFeedback(), content);
    const T indent = static_cast<T>(TREE_INDENT_PER_LEVEL) * static_cast<T>(item->getTreeShift());
    // The fixed width is the base and the content adds to it. With a fixed width of 10, content of
    // 80 and a fitted column at tree shift 2, the sum is 10 + 80 + 40 = 130; a maximum of 120 then
    // cuts it to 120.
    T width = canvas.m_fixedSize.width;
    if (canvas.m_addContentWidth) {
        if (hasContent) width += static_cast<T>(content.width);
        if (canvas.m_fitColumnWidth && isTreeIndented(element)) width += indent;
    }
    m.itemWidth = clampSize(width, canvas.m_minWidth, canvas.m_maxWidth);
    // A fitted column that adds its content width already has the indent inside the clamped width.
    // Otherwise, in indentation mode, the indent goes on top after the clamp: an item clamped to
    // 100 at tree shift 2 asks for 140.
    if (canvas.m_fitColumnWidth) {
        m.maxItemWidth = std::max(m.maxItemWidth, m.itemWidth);
    } else {
        const T widest = isTreeIndented(element) ? m.itemWidth + indent : m.itemWidth;
        if (!(m.maxItemWidth > widest)) m.maxItemWidth = widest;
    }
    // The cast drops the fraction, so 130.7 is kept as 130.
    element.m_tempMaxItemWidth = static_cast<uint32_t>(m.maxItemWidth);

    T height = canvas.m_fixedSize.height;
    if (canvas.m_addContentHeight && hasContent) height += static_cast<T>(content.height);
    m.itemHeight = clampSize(height, canvas.m_minHeight, canvas.m_maxHeight);
    float shortcutWidth = 0;
    // An instance that reports no shortcut width leaves the item's stored one as it was.
    if (readFeedback(instance, shortcutWidthFeedback(), shortcutWidth)) {
        item->getViewItem2DReserved()->setShortcutWidth(static_cast<T>(shortcutWidth));
        m.maxShortcutWidth = std::max(m.maxShortcutWidth, static_cast<T>(shortcutWidth));
    }
    return 1;
}

} // namespace

// Irregular items are measured one by one. Regular items are measured only until an instance
// exists, and the later ones take over the last size. The unfolded list must exist, since its size
// is read without a check.
template <typename T>
bool_t measureItems(ContainerViewElement2D<T>& element, const LayoutCall<T>& call, IObject* resizeTarget)
{
    // The values follow the member order of Measuring, so a member added or moved there has to be
    // matched here.
    Measuring<T> m = {element.m_marginLeft, element.m_marginTop, 0, 0, 0, 0, 0, 0, 0, ItemCanvas2D<T>(), 0, nullptr,
                      nullptr};
    const unsigned long count = element.m_unfoldedViewItems->getSize();
    const bool_t icons = isViewMode(element, ContainerViewModeEnum::ICONS);
    const T limit = iconRowLimit(element, call.m_rect);
    OpenIconRow<T> openRow;
    // Zero means no limit. With a limit of 3 and rows 20 high starting at 0, rows 1 and 2 raise
    // the height to 20 and 40, and the third no longer raises it.
    auto countHeight = [&]() {
        if (element.m_maxHeightInRows == 0 || m.rows < element.m_maxHeightInRows)
            m.measuredHeight = std::max(m.measuredHeight, m.y);
    };
    unsigned long position = 0;
    bool_t stop = 0;
    forEachItemOf(element.m_unfoldedViewItems, [&](IObject* object) {
        // Counted before the skips, because count also includes hidden items and entries that are
        // no 2D view items.
        ++position;
        IViewItem2D<T>* item = dynamic_cast<IViewItem2D<T>*>(object);
        // The walk itself is not broken off; after stop the remaining items just fall through
        // here.
        if (stop || item == nullptr || item->isHidden()) return;
        if (element.m_irregularItems || m.instance == nullptr) {
            if (!measureOne(element, call, item, m, stop)) return;
        }
        if (!m.hasCanvas) qor_assertFailed(__PRETTY_FUNCTION__, "itemCanvas2D != NULL");
        Rect<T>& contentRect = item->getViewItem2DReserved()->getMutableContentRect();
        // Only an axis that adds content is written: itemWidthOf and itemHeightOf read the content
        // rect for such an axis and the canvas's fixed size for the other.
        if (m.canvas.m_addContentWidth) contentRect.width = m.itemWidth;
        if (m.canvas.m_addContentHeight) contentRect.height = m.itemHeight;
        if (!icons) {
            m.y += m.itemHeight;
            ++m.rows;
        } else {
            // The wrap test comes first: the row it closes includes the wrapping item, which also
            // opens the next row.
            m.rowHeight = std::max(m.itemHeight, m.rowHeight);
            const T xe = m.x + m.itemWidth;
            // With a left margin of 0, a limit of 100 and items 40 wide and 20 high, x goes to 40
            // and 80, and the third item reaches 120 and wraps: y grows by 20 and x restarts at
            // 40. If it is also the last, its new row stays open and is added after the loop,
            // giving two rows and 40.
            const bool_t wraps = xe > limit;
            if (wraps || position == count) {
                m.y += m.rowHeight;
                m.rowHeight = 0;
                ++m.rows;
                m.x = element.m_marginLeft + m.itemWidth;
                openRow.closeAndOpen(wraps, m.itemHeight);
            } else {
                m.x = xe;
                openRow.add(m.itemHeight);
            }
        }
        countHeight();
    });
    if (openRow.m_open) {
        m.y += openRow.m_height;
        ++m.rows;
        countHeight();
    }
    // Compared with the list's size, hidden items included. The stored width is written again so
    // that it holds the allowance too.
    if (element.m_maxHeightInRows != 0 && element.m_maxHeightInRows < count) {
        m.maxItemWidth += static_cast<T>(LIMITED_ROWS_ALLOWANCE);
        element.m_tempMaxItemWidth = static_cast<uint32_t>(m.maxItemWidth);
    }
    releaseMember(m.instance);

    bool_t changed = 0;
    // A null target casts to null, so nothing is resized and the result is false.
    IElement2D<T>* target = dynamic_cast<IElement2D<T>*>(resizeTarget);
    if (target != nullptr) {
        const ExtRect<T>& canvasRect = target->getCanvasRect();
        Rect<T>& content = target->getElement2DReserved()->getMutableContentRect();
        if (canvasRect.widthAnchor == static_cast<unsigned char>(SizeWidthAnchorEnum::CONTENT_WIDTH) &&
            isViewMode(element, ContainerViewModeEnum::ROWS)) {
            // The gap appears only with a shortcut to show. A widest item of 200, margins of 5 and
            // 5 and a shortcut of 40 give 200 + 5 + 5 + 72 = 282.
            const T shortcut = m.maxShortcutWidth > 0 ? m.maxShortcutWidth + static_cast<T>(SHORTCUT_GAP) : T(0);
            content.width = m.maxItemWidth + element.m_marginLeft + element.m_marginRight + shortcut;
            changed = 1;
        }
        if (canvasRect.heightAnchor == static_cast<unsigned char>(SizeHeightAnchorEnum::CONTENT_HEIGHT)) {
            content.height = m.measuredHeight + element.m_marginTop + element.m_marginBottom + canvasRect.height;
            changed = 1;
        }
    }
    // Answers the flag that unfoldViewItems raises on a rebuild; it is lowered even when there was
    // no target to resize.
    element.changeFlag(ContainerViewChange::ContainerResize) = 0;
    return changed;
}

// The template's body is visible only in this source, so another number type needs its own line
// here to link.
template bool_t measureItems(ContainerViewElement2D<float>&, const LayoutCall<float>&, IObject*);
template bool_t measureItems(ContainerViewElement2D<double>&, const LayoutCall<double>&, IObject*);

} // namespace container_view
} // namespace qor
