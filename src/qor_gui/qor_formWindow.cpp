/*
 * Keeps the flags and status of a form window and turns the three button flags into aspect
 * variables. The title and background properties sit in the inherited m_look; the base calls here
 * name Widget2D, so defaults, release, copying, key visits and GUID handling are each passed on to
 * m_look explicitly. A button setter hands its own write function to applyAspectProperty, while
 * updateUnfoldedAspect writes the whole set after the base level. A new persisted property needs a
 * line in init_This, copy_Backwards and visitKeys, or it is not reset, copied or visited.
 */
#include "qor_formWindow.h"

#include "qor_guiEnumerationNames.h"

namespace qor {

namespace {

namespace keys {
// The first seven keys are visited together with their members; the six dotted ones name aspect
// variables and must stay spelled as in formWindowAspectVariables().
QOR_SERIALIZED_KEY(moveable, "moveable")
QOR_SERIALIZED_KEY(sizeable, "sizeable")
QOR_SERIALIZED_KEY(blockGuiPage, "blockGuiPage")
QOR_SERIALIZED_KEY(minimizeButton, "minimizeButton")
QOR_SERIALIZED_KEY(maximizeButton, "maximizeButton")
QOR_SERIALIZED_KEY(exitButton, "exitButton")
QOR_SERIALIZED_KEY(status, "status")
QOR_SERIALIZED_KEY(minimizeEnabled, "Buttons.Minimize.Enabled")
QOR_SERIALIZED_KEY(minimizeHidden, "Buttons.Minimize.Hidden")
QOR_SERIALIZED_KEY(maximizeEnabled, "Buttons.Maximize.Enabled")
QOR_SERIALIZED_KEY(maximizeHidden, "Buttons.Maximize.Hidden")
QOR_SERIALIZED_KEY(exitEnabled, "Buttons.Exit.Enabled")
QOR_SERIALIZED_KEY(exitHidden, "Buttons.Exit.Hidden")
} // namespace keys

// The 15 title and background names plus the six button names make up the 21 variables this level
// writes. The set is built on first use and deliberately never deleted, so the reference stays
// valid even while other static objects are being destroyed.
const AspectNameSet& formWindowAspectVariables()
{
    static const AspectNameSet& names = *new AspectNameSet(
        TitleAndBackground::aspectVariableNames(DerivedTitleSize::HEIGHT),
        {"Buttons.Minimize.Enabled", "Buttons.Minimize.Hidden", "Buttons.Maximize.Enabled", "Buttons.Maximize.Hidden",
         "Buttons.Exit.Enabled", "Buttons.Exit.Hidden"});
    return names;
}

} // namespace

template <typename T>
FormWindowWidget2D<T>::FormWindowWidget2D()
    : m_moveable(1), m_sizeable(1), m_blockGuiPage(0), m_minimizeButton(1), m_maximizeButton(1), m_exitButton(1),
      m_status(FormWindowWidget2DStatusEnum::NORMAL), m_formWindowWidget2DReserved(nullptr)
{
    // The companion is created before init_This, and the destructor lets go of it last. Both calls
    // are qualified with the class, so they run this level's version and not an override further
    // down.
    m_formWindowWidget2DReserved = new FormWindowWidget2DCompanion<T>(this);
    FormWindowWidget2D<T>::init_This();
}

template <typename T>
FormWindowWidget2D<T>::~FormWindowWidget2D()
{
    FormWindowWidget2D<T>::release_This();
    m_formWindowWidget2DReserved->release();
}

template <typename T>
void FormWindowWidget2D<T>::init_This()
{
    this->m_look.setDefaults("Form");
    m_moveable = 1;
    m_sizeable = 1;
    m_blockGuiPage = 0;
    m_minimizeButton = 1;
    m_maximizeButton = 1;
    m_exitButton = 1;
    m_status = FormWindowWidget2DStatusEnum::NORMAL;
}

template <typename T>
void FormWindowWidget2D<T>::release_This()
{
    this->m_look.release();
}

template <typename T>
void FormWindowWidget2D<T>::copy_Backwards(const FormWindowWidget2D<T>* p_src)
{
    // The check has to precede the base copy and the member reads, which all use p_src.
    if (p_src == nullptr) qor_assertFailed(copySignature(), "p_src != NULL");
    Widget2D<T>::copy_Backwards(p_src);
    this->m_look.copy(p_src->m_look);
    // The members are assigned directly and not through the setters, so these lines write no
    // button variable. m_formWindowWidget2DReserved is left out: each destructor releases its own
    // companion, and a shared pointer would be released twice.
    m_moveable = p_src->m_moveable;
    m_sizeable = p_src->m_sizeable;
    m_blockGuiPage = p_src->m_blockGuiPage;
    m_minimizeButton = p_src->m_minimizeButton;
    m_maximizeButton = p_src->m_maximizeButton;
    m_exitButton = p_src->m_exitButton;
    m_status = p_src->m_status;
}

template <typename T>
template <class Visit>
bool_t FormWindowWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // The && chain stops at the first visit that returns 0, so the keys after it are not visited
    // and the result is 0. The look's keys come first, the status last.
    return this->m_look.visitKeys(visit) && visit(keys::moveable(), flag(m_moveable)) &&
           visit(keys::sizeable(), flag(m_sizeable)) && visit(keys::blockGuiPage(), flag(m_blockGuiPage)) &&
           visit(keys::minimizeButton(), flag(m_minimizeButton)) &&
           visit(keys::maximizeButton(), flag(m_maximizeButton)) && visit(keys::exitButton(), flag(m_exitButton)) &&
           visit(keys::status(), enumeration(m_status, constantMapCallbackFormWindowWidget2DStatusEnum));
}

template <typename T>
void FormWindowWidget2D<T>::clear()
{
    // The look is released before init_This fills it with the "Form" defaults again; the base is
    // cleared in between, so this level's defaults are set last.
    FormWindowWidget2D<T>::release_This();
    Widget2D<T>::clear();
    FormWindowWidget2D<T>::init_This();
}

QOR_DEFINE_WIDGET_LEVEL_OVER_T(FormWindowWidget2D, Widget2D<T>, QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID)

template <typename T>
void FormWindowWidget2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                          HashMultiSet<String, guid_t>& references) const
{
    Widget2D<T>::collectResourceGUIDReferences(recursive, references);
    this->m_look.collectResourceGUIDReferences(references);
}

template <typename T>
void FormWindowWidget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Widget2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
    this->m_look.replaceGUIDsWhereAvailable(oldToNew);
}

template <typename T>
bool_t FormWindowWidget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    // The base level is asked first, and the set of this level only when the base does not know
    // the name.
    return Widget2D<T>::isAspectVariableAlreadyStored(name) || formWindowAspectVariables().contains(name);
}

template <typename T>
void FormWindowWidget2D<T>::updateUnfoldedAspect()
{
    Widget2D<T>::updateUnfoldedAspect();
    updateFormWindowAspect();
}

// ---- the title-bar buttons: a switched-off button is disabled, and hidden only when every button
// before it (minimise, maximise, exit) is switched off too.

template <typename T>
void FormWindowWidget2D<T>::writeMinimizeButton()
{
    IWidget2D<T>* target = this->me();
    target->setAspectVariableValueBool(keys::minimizeEnabled(), m_minimizeButton);
    target->setAspectVariableValueBool(keys::minimizeHidden(), !m_minimizeButton);
}

template <typename T>
void FormWindowWidget2D<T>::writeMaximizeButton()
{
    IWidget2D<T>* target = this->me();
    target->setAspectVariableValueBool(keys::maximizeEnabled(), m_maximizeButton);
    // With minimise 1 and maximise 0 the button is disabled but stays visible: Enabled is 0 and
    // Hidden is 0 && the rest, so 0. With both flags 0, Hidden becomes 1.
    target->setAspectVariableValueBool(keys::maximizeHidden(), !m_maximizeButton && !m_minimizeButton);
}

template <typename T>
void FormWindowWidget2D<T>::writeExitButton()
{
    IWidget2D<T>* target = this->me();
    target->setAspectVariableValueBool(keys::exitEnabled(), m_exitButton);
    // Exit off while maximise is on gives Enabled 0 and Hidden 0; Hidden is 1 only when all three
    // flags are 0.
    target->setAspectVariableValueBool(keys::exitHidden(), !m_exitButton && !m_minimizeButton && !m_maximizeButton);
}

template <typename T>
void FormWindowWidget2D<T>::updateFormWindowAspect()
{
    // The lock is tested once for the whole set, so a locked window gets neither the title and
    // background variables nor the button ones from this call.
    if (this->me()->areAspectVariablesLocked()) return;
    this->writeTitleAndBackgroundAspect();
    writeMinimizeButton();
    writeMaximizeButton();
    writeExitButton();
}

// ---- flags: the three window flags and the status are only stored

#define QOR_DEFINE_FORM_WINDOW_STORED_FLAG(test, Name, member) \
    template <typename T> \
    bool_t FormWindowWidget2D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void FormWindowWidget2D<T>::set##Name(bool_t value) \
    { \
        member = value; \
    }
QOR_DEFINE_FORM_WINDOW_STORED_FLAG(isMoveable, Moveable, m_moveable)
QOR_DEFINE_FORM_WINDOW_STORED_FLAG(isSizeable, Sizeable, m_sizeable)
QOR_DEFINE_FORM_WINDOW_STORED_FLAG(isBlockingGuiPage, BlockGuiPage, m_blockGuiPage)
#undef QOR_DEFINE_FORM_WINDOW_STORED_FLAG

#define QOR_DEFINE_FORM_WINDOW_BUTTON_FLAG(test, Name, member, write) \
    template <typename T> \
    bool_t FormWindowWidget2D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void FormWindowWidget2D<T>::set##Name(bool_t value) \
    { \
        applyAspectProperty(this->me(), member, value, [this] { write(); }); \
    }
QOR_DEFINE_FORM_WINDOW_BUTTON_FLAG(hasMinimizeButton, MinimizeButton, m_minimizeButton, writeMinimizeButton)
QOR_DEFINE_FORM_WINDOW_BUTTON_FLAG(hasMaximizeButton, MaximizeButton, m_maximizeButton, writeMaximizeButton)
QOR_DEFINE_FORM_WINDOW_BUTTON_FLAG(hasExitButton, ExitButton, m_exitButton, writeExitButton)
#undef QOR_DEFINE_FORM_WINDOW_BUTTON_FLAG

template <typename T>
FormWindowWidget2DStatusEnum FormWindowWidget2D<T>::getStatus() const
{
    return m_status;
}

template <typename T>
void FormWindowWidget2D<T>::setStatus(FormWindowWidget2DStatusEnum value)
{
    m_status = value;
}

template <typename T>
FormWindowWidget2DReserved<T>* FormWindowWidget2D<T>::getFormWindowWidget2DReserved() const
{
    return m_formWindowWidget2DReserved;
}

// The member templates are defined in this source file and the header declares these two
// instantiations extern, so another scalar type needs its own line in both places.
template class FormWindowWidget2D<float>;
template class FormWindowWidget2D<double>;

} // namespace qor
