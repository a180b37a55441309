/*
 * Works out for the screen engine which view, widget or element a hit belongs to, how far a drag
 * went and whether a payload could be queued. The lookups climb the element tree from the hit
 * node, and getEditorModeWidget calls itself with the parent until a rule stops it. Ancestors come
 * back counted, so they go into a Held, are released by hand or pass to the caller, while linked
 * items and cast results are borrowed. slidePercent builds on dragDelta, so both refuse the same
 * scalings.
 */
#include "qor_screenEngineRouting.h"

#include "qor_api_system.h"
#include "qor_guiNumbers.h"

#include <cmath>

namespace qor {
namespace screenRouting {

void resetLook(IWidget2D<float>* widget)
{
    const String& look = ScreenGuiEngine::isOutOfFocus(widget) ? names::outOfFocus() : names::normal();
    if (!widget->selectAspectAction(look)) widget->selectAspectAction(names::normal());
}

IViewItem2D<float>* linkedItemOf(IWidget2D<float>* widget)
{
    InstanceElement2DReserved<float>* companion = widget->getInstanceElement2DReserved();
    return companion != nullptr ? companion->getLinkedItem(0) : nullptr;
}

bool_t hasOpenMenuExemption(IWidget2D<float>* widget)
{
    IButtonWidget2D<float>* button = as<IButtonWidget2D<float> >(widget, QOR_BUTTON_WIDGET_2D_CLASS_GUID);
    if (button == nullptr || button->getBehavior() != ButtonWidget2DBehaviorEnum::NORMAL) return 0;
    // The class must match exactly, so an item of a class derived from the menu item gives no
    // exemption.
    IMenuItem2D<float>* item = asExactly<IMenuItem2D<float> >(linkedItemOf(widget), QOR_MENU_ITEM_2D_CLASS_GUID);
    return item != nullptr && item->getMenuItem2DReserved()->hasOpenedPopupMenuBox();
}

IElement* signalTargetOf(IElement* element)
{
    if (element == nullptr) return nullptr;
    ITreeNodeListOfObjects* target = element->getParent(element->getSignalEventToParent());
    if (target == nullptr) return nullptr;
    IElement* asElementTarget = asElement(target);
    // A null result tells the caller there is nothing to release, so the reference on a target
    // that is no element has to be dropped here.
    if (asElementTarget == nullptr) target->release();
    return asElementTarget;
}

ItemViewLookup::ItemViewLookup(IElement* row) : m_container(signalTargetOf(row)), m_containerView(nullptr)
{
    // A borrowed cast of m_container, valid as long as that holder keeps its reference. When the
    // row's target is no container view, m_view stays null as well.
    m_containerView =
        as<IContainerViewElement2D<float> >(m_container.get(), QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID);
    if (m_containerView == nullptr) return;
    m_view.reset(signalTargetOf(m_container.get()));
    if (m_view && m_view->findClassGUID(QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) {
        // The parent is fetched before the reset, because the reset releases the multi-aspect
        // element it is asked from. A parent that is no element leaves the view null.
        ITreeNodeListOfObjects* parent = m_view->getParent(1);
        IElement* parentElement = parent != nullptr ? asElement(parent) : nullptr;
        if (parentElement == nullptr && parent != nullptr) parent->release();
        m_view.reset(parentElement);
    }
}

IWidget2D<float>* getParentWidget(ITreeNodeListOfObjects* node)
{
    if (node == nullptr) return nullptr;
    if (IWidget2D<float>* widget = asWidget(node)) {
        widget->addRef();
        return widget;
    }
    ITreeNodeListOfObjects* parent = node->getParent(1);
    IWidget2D<float>* found = getParentWidget(parent);
    if (parent != nullptr) parent->release();
    return found;
}

namespace {

// The embedded scroll bars whose owner handles an editor-mode press itself, by owner class in the
// order they are tested (a menu box is also a tree view and a list view).
struct EmbeddedBars {
    const guid_t* ownerClass;
    const char* horizontal;
    const char* vertical;
};

const EmbeddedBars EDITOR_BAR_OWNERS[] = {
    {&QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID, "TextHScrollBar", "TextVScrollBar"},
    {&QOR_MENU_BOX_WIDGET_2D_CLASS_GUID, "MenuBoxHScrollBar", "MenuBoxVScrollBar"},
    {&QOR_PROPERTY_VIEW_WIDGET_2D_CLASS_GUID, "PropertyViewHScrollBar", "PropertyViewVScrollBar"},
    {&QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID, "TreeViewHScrollBar", "TreeViewVScrollBar"},
    {&QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID, "ListViewHScrollBar", "ListViewVScrollBar"},
    {&QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID, "ScrollClientAreaHScrollBar", "ScrollClientAreaVScrollBar"},
};

// The bar is one its owner embeds for itself.
bool isOwnersEmbeddedBar(IWidget2D<float>* owner, const String& barName)
{
    for (const EmbeddedBars& entry : EDITOR_BAR_OWNERS) {
        if (!owner->findClassGUID(*entry.ownerClass)) continue;
        // The first class that matches decides. For a menu box only the two MenuBox names count,
        // and the TreeView and ListView rows it would also match are not reached.
        return barName == String(entry.horizontal) || barName == String(entry.vertical);
    }
    return false;
}

} // namespace

IWidget2D<float>* getEditorModeWidget(IWidget2D<float>* widget)
{
    if (widget == nullptr) return nullptr;
    if (widget->isUnfoldedAspect() && widget->findClassGUID(QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID)) {
        Held<IWidget2D<float> > owner(eventParentOf(widget));
        // Null ends the whole climb here, so the press on such a bar is not offered to an ancestor
        // in editor mode.
        if (owner && isOwnersEmbeddedBar(owner.get(), widget->getName())) return nullptr;
    }
    IButtonWidget2D<float>* button = as<IButtonWidget2D<float> >(widget, QOR_BUTTON_WIDGET_2D_CLASS_GUID);
    if (button != nullptr && button->getBehavior() == ButtonWidget2DBehaviorEnum::SELECTION &&
        as<ITabPageItem2D<float> >(linkedItemOf(widget), QOR_TAB_PAGE_ITEM_2D_CLASS_GUID) != nullptr)
        return nullptr;
    // A skin part or a widget showing a view item is passed over even in editor mode, and the
    // search goes on with its parent.
    if (hasTempEditorMode(widget) && !widget->isUnfoldedAspect() && linkedItemOf(widget) == nullptr) {
        widget->addRef();
        return widget;
    }
    Held<IWidget2D<float> > parent(widget->findParentWidgetByCount(1));
    return parent ? getEditorModeWidget(parent.get()) : nullptr;
}

IElement2D<float>* editorElementOf(IElement* hit)
{
    if (hit == nullptr) return nullptr;
    IElement* element = hit->getName() == names::clientViewRect() ? hit
                                                                   : hit->findByNameAndIndex(names::clientViewRect(), 0, 0);
    IElement2D<float>* element2D = as<IElement2D<float> >(element, QOR_ELEMENT_2D_CLASS_GUID);
    if (element2D == nullptr) return nullptr;
    Held<IWidget2D<float> > holder(getParentWidget(element2D));
    if (holder && holder->isUnfoldedAspect()) return nullptr;
    return element2D;
}

bool dragDelta(int32_t pointer, int32_t press, double scaling, int32_t& delta)
{
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(scaling > 0) || !std::isfinite(scaling)) return false;
    // Widening to 64 bits first keeps the subtraction from overflowing for far apart coordinates.
    // With pointer 93, press 100 and scaling 2 the quotient is -3.5 and the delta -3.
    const float quotient = static_cast<float>(static_cast<int64_t>(pointer) - press) / static_cast<float>(scaling);
    delta = truncateToInteger<int32_t>(quotient);
    return true;
}

bool slidePercent(int32_t pointer, int32_t press, double scaling, double room, double& percent)
{
    int32_t delta = 0;
    if (!dragDelta(pointer, press, scaling, delta) || !(room > 0) || !std::isfinite(room)) return false;
    // With a delta of 25 and a room of 200 the slide moved 12.5 percent.
    percent = static_cast<double>(delta) * 100.0 / room;
    return true;
}

bool queuePayload(ScreenGuiEngine* engine, RenderingBarrier_FUNC callback, WidgetEventData* payload)
{
    if (engine->pushBackRenderingBarrierQuery(callback, payload)) return true;
    // The payload may be gone after this, so a caller that gets false must not read it again;
    // queueNextPhase takes the widget from its old step.
    payload->release();
    return false;
}

void setCursor(int cursor) { qor_system_setMouseCursor(static_cast<SystemMouseCursorEnum>(cursor)); }

void openSubMenu(ScreenGuiEngine* engine, IMenuBoxWidget2D<float>* box, IMenuItem2D<float>* item,
                 IWidget2D<float>* anchor)
{
    IWidget2D<float>* owner = box->getMenuBoxWidget2DReserved()->getMenuBoxOwner(0);
    IWidget2D<float>* templateHolder = owner != nullptr ? owner : box;
    // Without a generic engine the template reference is used as it stands and the popup is still
    // opened.
    if (IGenericEngine2D* generic = engine->m_genericEngine2D.peek())
        generic->relocateTemplateReference(&templateHolder->getMutablePopupMenuBoxTemplateReference());
    box->openPopupMenuBox(item, anchor, box->hasOpenDropDown(), item->getNodes());
}

} // namespace screenRouting
} // namespace qor
