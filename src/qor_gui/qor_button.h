// qor::ButtonWidget2D<T>: the button of a GUI page (push, option, check, selection or exit button
// by its behaviour) with a caption, a shortcut text, a font and colour, an icon size and colour, ten
// icon references (one per situation) and a status that selects the aspect state "Check" or
// "Normal". Its setters publish the aspect variables their property feeds; the full set of 35 is
// published at every unfolding. Registered as "ButtonWidget2D{float}" and "ButtonWidget2D{double}".
#ifndef QOR_GUI_BUTTON_H
#define QOR_GUI_BUTTON_H

#include "qor_controlWidget.h"
#include "qor_iconSituations.h"
#include "qor_word.h"

namespace qor {

template <typename T>
class ButtonWidget2D : public ControlWidget2D<ButtonWidget2D<T>, T, IButtonWidget2D<T>, ButtonWidget2DReserved<T> > {
public:
    ButtonWidget2D();
    ~ButtonWidget2D() override;

    QOR_IBUTTON_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The button's level of the control skeleton.
    void init_This();
    void release_This();
    void copy_This(const ButtonWidget2D<T>& source);
    template <class Visit>
    bool_t visitKeys(Visit& visit);
    void updateControlAspect() { updateButtonAspect(); }
    static bool_t isControlAspectVariable(const String& name);
    void collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const;
    void replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew);

    // Publishes the state of the status and, unless the variables are locked, all 35 variables.
    void updateButtonAspect();

    String m_text;
    ColorRGBA<float> m_textColor;
    FontDescription m_textFont;
    String m_shortcutText;
    RectSize<T> m_iconSize;
    ColorRGBA<float> m_iconColor;
    ResourceID m_icons[ICON_REFERENCE_COUNT];
    ButtonWidget2DBehaviorEnum m_behavior;
    ButtonWidget2DStatusEnum m_status;

private:
    void selectStatusState(IButtonWidget2D<T>* me) const;
    void writeTextVariables(IButtonWidget2D<T>* me) const;
    void writeTextColor(IButtonWidget2D<T>* me) const;
    void writeTextFont(IButtonWidget2D<T>* me) const;
    void writeShortcutText(IButtonWidget2D<T>* me) const;
    void writeIconSize(IButtonWidget2D<T>* me) const;
    void writeIconColor(IButtonWidget2D<T>* me) const;
    void setIconImageGUIDOf(unsigned int reference, const guid_t& guid);
    void setIconSubImageIDOf(unsigned int reference, uint32_t subImageID);
};

QOR_DEFINE_CONTROL_SIGNATURES(ButtonWidget2D)

extern template class ButtonWidget2D<float>;
extern template class ButtonWidget2D<double>;

} // namespace qor

#endif
