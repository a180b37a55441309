// qor::FrameWindowWidget2D<T>: the plain window of a GUI page, the light sibling of the form window:
// a title bar with a minimise and an exit button over a background, around its client page. It has
// no status, no maximise button and no move, size or blocking flags; the GUI engine folds it to its
// title bar and back. Registered as "FrameWindowWidget2D{float}" and "FrameWindowWidget2D{double}".
#ifndef QOR_GUI_FRAME_WINDOW_H
#define QOR_GUI_FRAME_WINDOW_H

#include "qor_titledWidget.h"

namespace qor {

template <typename T>
class FrameWindowWidget2D;

template <typename T>
using FrameWindowWidget2DCompanion =
    WidgetLevelCompanion<FrameWindowWidget2D<T>, IFrameWindowWidget2D<T>, FrameWindowWidget2DReserved<T> >;

template <typename T>
class FrameWindowWidget2D : public TitledWidget2D<T, IFrameWindowWidget2D<T>, DerivedTitleSize::HEIGHT> {
public:
    FrameWindowWidget2D();
    ~FrameWindowWidget2D() override;
    QOR_DECLARE_WIDGET_LEVEL(FrameWindowWidget2D)

    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, hasMinimizeButton, MinimizeButton)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, hasExitButton, ExitButton)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, isMinimized, Minimized)
    FrameWindowWidget2DReserved<T>* getFrameWindowWidget2DReserved() const override;

    // All 17 aspect variables, whatever the difference lock says; nothing while the variables are
    // locked.
    void updateFrameWindowAspect();

    bool_t m_minimizeButton;
    bool_t m_exitButton;
    // Persisted only: the engine's minimising goes through the aspect state, not this flag.
    bool_t m_minimized;
    FrameWindowWidget2DCompanion<T>* m_frameWindowWidget2DReserved;

private:
    void writeMinimizeButton();
    void writeExitButton();
};

extern template class FrameWindowWidget2D<float>;
extern template class FrameWindowWidget2D<double>;

} // namespace qor

#endif
