// qor::ScrollClientAreaWidget2D<T>: shows a client page larger than itself through a client view and
// scrolls it with a horizontal and a vertical scroll bar ("ScrollClientAreaHScrollBar",
// "ScrollClientAreaVScrollBar"). After a layout it reads the view's size and the page's size back
// from the feedback, decides whether each bar is needed, sets its range and clamps the position.
// Registered as "ScrollClientAreaWidget2D{float}" and "ScrollClientAreaWidget2D{double}".
#ifndef QOR_GUI_SCROLL_CLIENT_AREA_H
#define QOR_GUI_SCROLL_CLIENT_AREA_H

#include "qor_controlLooks.h"
#include "qor_controlWidget.h"

namespace qor {

template <typename T>
class ScrollClientAreaWidget2D;

// The companion, with the two sizes of the last layout read back.
template <typename T>
class ScrollClientAreaCompanion : public ControlCompanion<ScrollClientAreaWidget2D<T>, IScrollClientAreaWidget2D<T>,
                                                          ScrollClientAreaWidget2DReserved<T> > {
public:
    explicit ScrollClientAreaCompanion(ScrollClientAreaWidget2D<T>* owner)
        : ControlCompanion<ScrollClientAreaWidget2D<T>, IScrollClientAreaWidget2D<T>,
                           ScrollClientAreaWidget2DReserved<T> >(owner)
    {
    }
    QOR_CLIENT_AREA_ELEMENT2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

template <typename T>
class ScrollClientAreaWidget2D
    : public ControlWidget2D<ScrollClientAreaWidget2D<T>, T, IScrollClientAreaWidget2D<T>,
                             ScrollClientAreaWidget2DReserved<T>, Widget2D<T>, ScrollClientAreaCompanion<T> > {
public:
    ScrollClientAreaWidget2D();
    ~ScrollClientAreaWidget2D() override;

    QOR_ISCROLL_CLIENT_AREA_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The scroll client area's level of the control skeleton.
    void init_This();
    void release_This();
    void copy_This(const ScrollClientAreaWidget2D<T>& source);
    template <class Visit>
    bool_t visitKeys(Visit& visit);
    void updateControlAspect() { updateScrollClientAreaAspect(); }
    static bool_t isControlAspectVariable(const String& name);
    void collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const;
    void replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew);

    // The border feature (also while the variables are locked), the background and bar switches,
    // then, with the client view's feedback, each bar's range and the clamped positions.
    void updateScrollClientAreaAspect();

    PaintedLayer m_background;
    BorderTypeEnum m_border;
    bool_t m_hScroll;
    bool_t m_hScrollAutoHide;
    bool_t m_vScroll;
    bool_t m_vScrollAutoHide;
    RectSize<T> m_innerBorder;
    bool_t m_mouseWheel;
    Vector2<T> m_scrollPosition;
    RectSize<T> m_containerSizeOnScreen;
    RectSize<T> m_maxContainerSize;
};

QOR_DEFINE_CONTROL_SIGNATURES(ScrollClientAreaWidget2D)

extern template class ScrollClientAreaCompanion<float>;
extern template class ScrollClientAreaCompanion<double>;
extern template class ScrollClientAreaWidget2D<float>;
extern template class ScrollClientAreaWidget2D<double>;

} // namespace qor

#endif
