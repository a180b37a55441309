/*
 * Turns measured sizes into scrolling: what the two bars show and how far the client view is
 * offset. updateScrollClientAreaAspect reads the shown and page sizes back from the aspect, keeps
 * them in the widget and writes the variables of each axis. The position setters clamp against
 * those kept sizes, so they know the page only as these describe it. The background layer handles
 * its own keys, variables and resources, and the control passes the calls on. During an update a
 * lock on the aspect variables stops the variable writes but not the border feature.
 */
#include "qor_scrollClientArea.h"

#include "qor_constantNameMap.h"
#include "qor_guiEnumerationNames.h"

namespace qor {

namespace {

namespace keys {
// The first seven are stored with the widget. The last two name feedback that
// updateScrollClientAreaAspect reads back and does not write.
QOR_SERIALIZED_KEY(border, "border")
QOR_SERIALIZED_KEY(hScroll, "hScroll")
QOR_SERIALIZED_KEY(hScrollAutoHide, "hScrollAutoHide")
QOR_SERIALIZED_KEY(vScroll, "vScroll")
QOR_SERIALIZED_KEY(vScrollAutoHide, "vScrollAutoHide")
QOR_SERIALIZED_KEY(innerBorder, "innerBorder")
QOR_SERIALIZED_KEY(mouseWheel, "mouseWheel")
QOR_SERIALIZED_KEY(containerSizeOnScreen, "ClientView.ContainerSizeOnScreen")
QOR_SERIALIZED_KEY(maxContainerSize, "ClientView.MaxContainerSize")
} // namespace keys

// The variables of one scroll axis: its bar and the client view's offset along it.
struct AxisVariables {
    String m_hidden;
    String m_enabled;
    String m_smallChange;
    String m_largeChange;
    String m_max;
    String m_value;
    String m_offset;
};

// Each set is built on first use and not deleted, so the names stay valid even for widgets
// destroyed late at exit.
const AxisVariables& axisVariables(bool horizontal)
{
    static const AxisVariables& h =
        *new AxisVariables{"HScrollBar.Hidden", "HScrollBar.Enabled", "HScrollBar.SmallChange", "HScrollBar.LargeChange",
                           "HScrollBar.Max",    "HScrollBar.Value",   "ClientView.OffsetPosition.X"};
    static const AxisVariables& v =
        *new AxisVariables{"VScrollBar.Hidden", "VScrollBar.Enabled", "VScrollBar.SmallChange", "VScrollBar.LargeChange",
                           "VScrollBar.Max",    "VScrollBar.Value",   "ClientView.OffsetPosition.Y"};
    return horizontal ? h : v;
}

// A position within a view of size shown over a page of size total: 0 when the page fits, at most
// total - shown; no lower bound.
template <typename T>
T clampedPosition(T position, T shown, T total)
{
    if (shown > total) return T(0);
    // With 200 shown of 500 a position of 350 becomes 300. Equal sizes are not caught by the line
    // above, but here a position over 0 becomes 0.
    if (shown + position > total) return total - shown;
    return position;
}

} // namespace

// ---- the companion

#define QOR_DEFINE_SCROLL_CLIENT_AREA_SIZE(Name, member) \
    template <typename T> \
    const RectSize<T>& ScrollClientAreaCompanion<T>::get##Name() const \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    RectSize<T>& ScrollClientAreaCompanion<T>::getMutable##Name() \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    void ScrollClientAreaCompanion<T>::set##Name(const RectSize<T>& size) \
    { \
        this->m_object->member = size; \
    }
// These write the fields directly and refresh nothing. A new size counts for the next clamped
// position, and the next update that finds feedback replaces it.
QOR_DEFINE_SCROLL_CLIENT_AREA_SIZE(ContainerSizeOnScreen, m_containerSizeOnScreen)
QOR_DEFINE_SCROLL_CLIENT_AREA_SIZE(MaxContainerSize, m_maxContainerSize)
#undef QOR_DEFINE_SCROLL_CLIENT_AREA_SIZE

// ---- the levels

template <typename T>
ScrollClientAreaWidget2D<T>::ScrollClientAreaWidget2D()
    : m_border(BorderTypeEnum::NONE), m_hScroll(1), m_hScrollAutoHide(1), m_vScroll(1), m_vScrollAutoHide(1),
      m_mouseWheel(1)
{
    this->startControl();
}

template <typename T>
ScrollClientAreaWidget2D<T>::~ScrollClientAreaWidget2D()
{
    ScrollClientAreaWidget2D<T>::release_This();
}

template <typename T>
void ScrollClientAreaWidget2D<T>::init_This()
{
    // The inner border, scroll position and kept sizes are not set here; release_This is what puts
    // them back to their defaults.
    m_background.init_This();
    m_border = BorderTypeEnum::NONE;
    m_hScroll = 1;
    m_hScrollAutoHide = 1;
    m_vScroll = 1;
    m_vScrollAutoHide = 1;
    m_mouseWheel = 1;
}

template <typename T>
void ScrollClientAreaWidget2D<T>::release_This()
{
    m_background.release_This();
    m_innerBorder = RectSize<T>();
    m_scrollPosition = Vector2<T>();
    m_containerSizeOnScreen = RectSize<T>();
    m_maxContainerSize = RectSize<T>();
}

template <typename T>
void ScrollClientAreaWidget2D<T>::copy_This(const ScrollClientAreaWidget2D<T>& source)
{
    m_background.copy_This(source.m_background);
    m_border = source.m_border;
    m_hScroll = source.m_hScroll;
    m_hScrollAutoHide = source.m_hScrollAutoHide;
    m_vScroll = source.m_vScroll;
    m_vScrollAutoHide = source.m_vScrollAutoHide;
    m_innerBorder = source.m_innerBorder;
    m_mouseWheel = source.m_mouseWheel;
    // The kept sizes go along with the position, so the copy clamps the same way before an update
    // of its own.
    m_scrollPosition = source.m_scrollPosition;
    m_containerSizeOnScreen = source.m_containerSizeOnScreen;
    m_maxContainerSize = source.m_maxContainerSize;
}

template <typename T>
template <class Visit>
bool_t ScrollClientAreaWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // Stops at the first failing visit. The scroll position and the kept sizes are not among the
    // keys, so they are not stored with the widget.
    return m_background.visitKeys(visit) &&
           visit(keys::border(), enumeration(m_border, &constantMapCallbackBorderTypeEnum)) &&
           visit(keys::hScroll(), flag(m_hScroll)) && visit(keys::hScrollAutoHide(), flag(m_hScrollAutoHide)) &&
           visit(keys::vScroll(), flag(m_vScroll)) && visit(keys::vScrollAutoHide(), flag(m_vScrollAutoHide)) &&
           visit(keys::innerBorder(), structure(m_innerBorder)) && visit(keys::mouseWheel(), flag(m_mouseWheel));
}

template <typename T>
bool_t ScrollClientAreaWidget2D<T>::isControlAspectVariable(const String& name)
{
    // Holds the background layer's variables, both sets of axisVariables and the two size
    // feedbacks. A name added to axisVariables needs an entry here too, or this test does not know
    // it.
    static const ConstantNameMap<unsigned char>::Entry entries[] = {
        {"Background.Color.Hidden", 0},     {"Background.Color", 0},
        {"Background.Image.Hidden", 0},     {"Background.Image", 0},
        {"Background.Image.SubImageID", 0}, {"ClientView.OffsetPosition.X", 0},
        {"ClientView.OffsetPosition.Y", 0}, {"ClientView.ContainerSizeOnScreen", 0},
        {"ClientView.MaxContainerSize", 0}, {"HScrollBar.Hidden", 0},
        {"HScrollBar.Enabled", 0},          {"HScrollBar.SmallChange", 0},
        {"HScrollBar.LargeChange", 0},      {"HScrollBar.Max", 0},
        {"HScrollBar.Value", 0},            {"VScrollBar.Hidden", 0},
        {"VScrollBar.Enabled", 0},          {"VScrollBar.SmallChange", 0},
        {"VScrollBar.LargeChange", 0},      {"VScrollBar.Max", 0},
        {"VScrollBar.Value", 0}};
    static const ConstantNameMap<unsigned char>& names = *new ConstantNameMap<unsigned char>(entries);
    return isListedAspectVariable(names, name);
}

template <typename T>
void ScrollClientAreaWidget2D<T>::collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const
{
    m_background.collectResourceGUIDs(references);
}

template <typename T>
void ScrollClientAreaWidget2D<T>::replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew)
{
    m_background.replaceResourceGUIDs(oldToNew);
}

// ---- the aspect

template <typename T>
void ScrollClientAreaWidget2D<T>::updateScrollClientAreaAspect()
{
    IScrollClientAreaWidget2D<T>* me = this->self();
    // Done before the lock test, since the border has to follow its property even when no variable
    // may be written.
    selectBorderFeature(me, m_border);
    if (me->areAspectVariablesLocked()) return;
    m_background.writeAll(me, LayerOrder::INTERLEAVED);
    // Both switches are written before the sizes are needed, so a bar switched off is hidden even
    // when there is no feedback yet. Auto-hide may change the value further down.
    me->setAspectVariableValueBool(axisVariables(true).m_hidden, m_hScroll ? 0 : 1);
    me->setAspectVariableValueBool(axisVariables(false).m_hidden, m_vScroll ? 0 : 1);

    RectSize<float> shown;
    RectSize<float> page;
    // Both sizes are required. If either is missing, the kept sizes and positions stay as they
    // were and the bars get nothing but the switches above.
    if (!this->readFeedback(keys::containerSizeOnScreen(), shown) || !this->readFeedback(keys::maxContainerSize(), page))
        return;
    m_containerSizeOnScreen = RectSize<T>(static_cast<T>(shown.width), static_cast<T>(shown.height));
    // The inner border counts as part of the page: a page 480 wide with an inner border of 20
    // needs 500. In a shown width of 490 it scrolls, though the page alone would fit.
    m_maxContainerSize = RectSize<T>(static_cast<T>(page.width) + m_innerBorder.width,
                                     static_cast<T>(page.height) + m_innerBorder.height);

    // The horizontal bar is enabled whatever its switch; the vertical one only when switched on.
    struct Axis {
        bool horizontal;
        bool_t shownSwitch;
        bool_t autoHide;
        T shown;
        T total;
        // A reference into m_scrollPosition, so clamping an axis below corrects the stored
        // position as well.
        T& position;
    };
    Axis axes[] = {
        {true, m_hScroll, m_hScrollAutoHide, m_containerSizeOnScreen.width, m_maxContainerSize.width,
         m_scrollPosition.x},
        {false, m_vScroll, m_vScrollAutoHide, m_containerSizeOnScreen.height, m_maxContainerSize.height,
         m_scrollPosition.y},
    };
    for (Axis& axis : axes) {
        const AxisVariables& names = axisVariables(axis.horizontal);
        const bool scrolls = axis.total > axis.shown;
        if (axis.horizontal) {
            // With auto-hide the page's length overrides the switch value written above; without
            // it a switched-on bar stays visible but disabled when the page fits.
            if (axis.shownSwitch && axis.autoHide) me->setAspectVariableValueBool(names.m_hidden, scrolls ? 0 : 1);
            me->setAspectVariableValueBool(names.m_enabled, scrolls ? 1 : 0);
        } else if (axis.shownSwitch) {
            if (axis.autoHide) me->setAspectVariableValueBool(names.m_hidden, scrolls ? 0 : 1);
            me->setAspectVariableValueBool(names.m_enabled, scrolls ? 1 : 0);
        }
        if (scrolls) {
            me->setAspectVariableValueFloat(names.m_smallChange, 8.0f);
            me->setAspectVariableValueFloat(names.m_largeChange, 40.0f);
            // The bar runs over the part that does not fit: 500 in all with 200 shown gives 300,
            // the same limit clampedPosition uses.
            me->setAspectVariableValueFloat(names.m_max, static_cast<float>(axis.total - axis.shown));
            axis.position = clampedPosition(axis.position, axis.shown, axis.total);
        } else {
            // A page that fits has nowhere to go, so an old position is dropped and does not come
            // back when the page grows again.
            axis.position = T(0);
        }
        // Written in both cases and whatever the switch says, so the bar and the client view
        // agree; a hidden bar does not stop the offset from being applied.
        me->setAspectVariableValueFloat(names.m_value, static_cast<float>(axis.position));
        me->setAspectVariableValueFloat(names.m_offset, static_cast<float>(axis.position));
    }
}

// ---- properties

QOR_DEFINE_CONTROL_LAYER_OPERATIONS(ScrollClientAreaWidget2D, IScrollClientAreaWidget2D, Background, m_background)

template <typename T>
BorderTypeEnum ScrollClientAreaWidget2D<T>::getBorder() const
{
    return m_border;
}

// The border feature follows the border even while the aspect variables are locked.
template <typename T>
void ScrollClientAreaWidget2D<T>::setBorder(BorderTypeEnum border)
{
    IScrollClientAreaWidget2D<T>* me = this->self();
    if (me->isAspectDifferenceLocked() && border == m_border) return;
    m_border = border;
    selectBorderFeature(me, m_border);
}

// The lambda reads the member and not the argument, so setLookProperty has to store the new value
// before running it. Switching writes only the hidden variable; enabling, range and auto-hide wait
// for the next updateScrollClientAreaAspect.
#define QOR_DEFINE_SCROLL_CLIENT_AREA_SWITCH(test, Name, member, horizontal) \
    template <typename T> \
    bool_t ScrollClientAreaWidget2D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void ScrollClientAreaWidget2D<T>::set##Name(bool_t value) \
    { \
        this->setLookProperty(member, value, [this](IScrollClientAreaWidget2D<T>* me) { \
            me->setAspectVariableValueBool(axisVariables(horizontal).m_hidden, member ? 0 : 1); \
        }); \
    }
QOR_DEFINE_SCROLL_CLIENT_AREA_SWITCH(hasHScroll, HScroll, m_hScroll, true)
QOR_DEFINE_SCROLL_CLIENT_AREA_SWITCH(hasVScroll, VScroll, m_vScroll, false)
#undef QOR_DEFINE_SCROLL_CLIENT_AREA_SWITCH

#define QOR_DEFINE_SCROLL_CLIENT_AREA_FLAG(test, Name, member) \
    template <typename T> \
    bool_t ScrollClientAreaWidget2D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void ScrollClientAreaWidget2D<T>::set##Name(bool_t value) \
    { \
        member = value; \
    }
QOR_DEFINE_SCROLL_CLIENT_AREA_FLAG(hasHScrollAutoHide, HScrollAutoHide, m_hScrollAutoHide)
QOR_DEFINE_SCROLL_CLIENT_AREA_FLAG(hasVScrollAutoHide, VScrollAutoHide, m_vScrollAutoHide)
QOR_DEFINE_SCROLL_CLIENT_AREA_FLAG(hasMouseWheel, MouseWheel, m_mouseWheel)
#undef QOR_DEFINE_SCROLL_CLIENT_AREA_FLAG

template <typename T>
const RectSize<T>& ScrollClientAreaWidget2D<T>::getInnerBorder() const
{
    return m_innerBorder;
}

// Writing through this reference triggers no update, unlike setInnerBorder; the page size follows
// only at the next one.
template <typename T>
RectSize<T>& ScrollClientAreaWidget2D<T>::getMutableInnerBorder()
{
    return m_innerBorder;
}

// The inner border changes the page's size: the whole aspect is worked out again.
template <typename T>
void ScrollClientAreaWidget2D<T>::setInnerBorder(const RectSize<T>& innerBorder)
{
    m_innerBorder = innerBorder;
    this->self()->updateUnfoldedAspect();
}

// The clamp uses the kept sizes: with 200 shown of 500 a request for 350 is stored as 300. The
// lambda reads the stored component, so offset and bar get the clamped value. With updateScrollBar
// 0 only the client view moves, which suits a caller whose bar already stands at the value.
// Writing through the mutable getter bypasses the clamp until the next update that finds feedback.
#define QOR_DEFINE_SCROLL_CLIENT_AREA_POSITION(Name, component, dimension, horizontal) \
    template <typename T> \
    const T& ScrollClientAreaWidget2D<T>::get##Name() const \
    { \
        return m_scrollPosition.component; \
    } \
    template <typename T> \
    T& ScrollClientAreaWidget2D<T>::getMutable##Name() \
    { \
        return m_scrollPosition.component; \
    } \
    template <typename T> \
    void ScrollClientAreaWidget2D<T>::set##Name(const T& position, bool_t updateScrollBar) \
    { \
        const T clamped = \
            clampedPosition(position, m_containerSizeOnScreen.dimension, m_maxContainerSize.dimension); \
        this->setLookProperty(m_scrollPosition.component, clamped, \
                              [this, updateScrollBar](IScrollClientAreaWidget2D<T>* me) { \
                                  const AxisVariables& names = axisVariables(horizontal); \
                                  const float shown = static_cast<float>(m_scrollPosition.component); \
                                  if (updateScrollBar) me->setAspectVariableValueFloat(names.m_value, shown); \
                                  me->setAspectVariableValueFloat(names.m_offset, shown); \
                              }); \
    }
QOR_DEFINE_SCROLL_CLIENT_AREA_POSITION(HScrollPosition, x, width, true)
QOR_DEFINE_SCROLL_CLIENT_AREA_POSITION(VScrollPosition, y, height, false)
#undef QOR_DEFINE_SCROLL_CLIENT_AREA_POSITION

template <typename T>
ScrollClientAreaWidget2DReserved<T>* ScrollClientAreaWidget2D<T>::getScrollClientAreaWidget2DReserved() const
{
    return this->getControlReserved();
}

// The templates are defined in this source file, so other units can link only the float and double
// forms made here.
template class ScrollClientAreaCompanion<float>;
template class ScrollClientAreaCompanion<double>;
template class ScrollClientAreaWidget2D<float>;
template class ScrollClientAreaWidget2D<double>;

} // namespace qor
