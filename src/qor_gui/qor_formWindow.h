// qor::FormWindowWidget2D<T>: the skinned top-level window of a GUI page. A title bar with up to
// three buttons (minimise, maximise, exit) over a background, around the client page that holds
// the window's children. The window keeps its properties and writes them into its aspect; moving,
// resizing, the window states and page blocking are the GUI engine's, which reads the flags here.
// Registered as "FormWindowWidget2D{float}" and "FormWindowWidget2D{double}".
#ifndef QOR_GUI_FORM_WINDOW_H
#define QOR_GUI_FORM_WINDOW_H

#include "qor_titledWidget.h"

namespace qor {

template <typename T>
class FormWindowWidget2D;

template <typename T>
using FormWindowWidget2DCompanion =
    WidgetLevelCompanion<FormWindowWidget2D<T>, IFormWindowWidget2D<T>, FormWindowWidget2DReserved<T> >;

template <typename T>
class FormWindowWidget2D : public TitledWidget2D<T, IFormWindowWidget2D<T>, DerivedTitleSize::HEIGHT> {
public:
    FormWindowWidget2D();
    ~FormWindowWidget2D() override;
    QOR_DECLARE_WIDGET_LEVEL(FormWindowWidget2D)

    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, isMoveable, Moveable)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, isSizeable, Sizeable)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, isBlockingGuiPage, BlockGuiPage)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, hasMinimizeButton, MinimizeButton)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, hasMaximizeButton, MaximizeButton)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, hasExitButton, ExitButton)
    QOR_GUI_VALUE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, FormWindowWidget2DStatusEnum, Status)
    FormWindowWidget2DReserved<T>* getFormWindowWidget2DReserved() const override;

    // All 21 aspect variables, whatever the difference lock says; nothing while the variables are
    // locked.
    void updateFormWindowAspect();

    bool_t m_moveable;
    bool_t m_sizeable;
    bool_t m_blockGuiPage;
    bool_t m_minimizeButton;
    bool_t m_maximizeButton;
    bool_t m_exitButton;
    FormWindowWidget2DStatusEnum m_status;
    FormWindowWidget2DCompanion<T>* m_formWindowWidget2DReserved;

private:
    void writeMinimizeButton();
    void writeMaximizeButton();
    void writeExitButton();
};

extern template class FormWindowWidget2D<float>;
extern template class FormWindowWidget2D<double>;

} // namespace qor

#endif
