// qor::ScrollBarWidget2D<T>: a value between a minimum and a maximum kept on the grid of its
// multiple, changed by a small and a large step and by dragging the slide. It shows the value in
// "Slide.Position" and "Slide.Size" (percent). The GUI engine drives it and hands its value to the
// control that holds it; the bar never calls its owner. Registered as "ScrollBarWidget2D{float}"
// and "ScrollBarWidget2D{double}".
#ifndef QOR_GUI_SCROLL_BAR_H
#define QOR_GUI_SCROLL_BAR_H

#include "qor_controlWidget.h"

namespace qor {

template <typename T>
class ScrollBarWidget2D
    : public ControlWidget2D<ScrollBarWidget2D<T>, T, IScrollBarWidget2D<T>, ScrollBarWidget2DReserved<T> > {
public:
    ScrollBarWidget2D();

    QOR_ISCROLL_BAR_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;

    // The scroll bar's level of the control skeleton. The scroll start value is neither reset nor
    // copied: it belongs to the drag under way.
    void init_This();
    void copy_This(const ScrollBarWidget2D<T>& source);
    template <class Visit>
    bool_t visitKeys(Visit& visit);
    void updateControlAspect() { updateSlideButtonAspect(); }
    static bool_t isControlAspectVariable(const String& name);

    // Unless the aspect variables are locked: "Slide.Position" and "Slide.Size" of the value.
    void updateSlideButtonAspect();

    double m_min;
    double m_max;
    double m_multiple;
    double m_smallChange;
    double m_largeChange;
    double m_value;
    double m_scrollStartValue;
    ScrollBarWidget2DBehaviorEnum m_behavior;

private:
    double clamped(double value) const;
    void changeTo(double& field, double value);
};

QOR_DEFINE_CONTROL_SIGNATURES(ScrollBarWidget2D)

extern template class ScrollBarWidget2D<float>;
extern template class ScrollBarWidget2D<double>;

} // namespace qor

#endif
