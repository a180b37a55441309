// qor::FrameBoxWidget2D<T>: the titled frame that groups widgets on a GUI page: a border whose top
// edge runs through the title, over a background. No input and no states of its own; the border
// kind selects the aspect feature. Registered as "FrameBoxWidget2D{float}" and
// "FrameBoxWidget2D{double}".
#ifndef QOR_GUI_FRAME_BOX_H
#define QOR_GUI_FRAME_BOX_H

#include "qor_titledWidget.h"

namespace qor {

template <typename T>
class FrameBoxWidget2D;

template <typename T>
using FrameBoxWidget2DCompanion =
    WidgetLevelCompanion<FrameBoxWidget2D<T>, IFrameBoxWidget2D<T>, FrameBoxWidget2DReserved<T> >;

template <typename T>
class FrameBoxWidget2D : public TitledWidget2D<T, IFrameBoxWidget2D<T>, DerivedTitleSize::HALF_SIZE> {
public:
    FrameBoxWidget2D();
    ~FrameBoxWidget2D() override;
    QOR_DECLARE_WIDGET_LEVEL(FrameBoxWidget2D)

    QOR_GUI_BORDER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    FrameBoxWidget2DReserved<T>* getFrameBoxWidget2DReserved() const override;

    // The border feature (also while the aspect variables are locked), then all 15 aspect
    // variables whatever the difference lock says.
    void updateFrameBoxAspect();

    BorderTypeEnum m_border;
    FrameBoxWidget2DCompanion<T>* m_frameBoxWidget2DReserved;

private:
    void selectBorderFeature();
};

extern template class FrameBoxWidget2D<float>;
extern template class FrameBoxWidget2D<double>;

} // namespace qor

#endif
