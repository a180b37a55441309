/*
 * Keeps the two button flags and the minimised flag of a frame window and writes the button flags
 * to the aspect as Hidden variables. Title and background are held by the inherited m_look, which
 * gets its defaults, release, copying, key visits and GUID handling from explicit calls here
 * beside those to Widget2D. The button setters update one variable through applyAspectProperty;
 * updateUnfoldedAspect runs the base level and then writes everything this level has. The
 * minimised flag takes part in reset, copying and key visits but in no aspect write.
 */
#include "qor_frameWindow.h"

namespace qor {

namespace {

namespace keys {
// The first three keys are visited with their members, and the two dotted ones are aspect
// variables whose spelling has to match frameWindowAspectVariables().
QOR_SERIALIZED_KEY(minimizeButton, "minimizeButton")
QOR_SERIALIZED_KEY(exitButton, "exitButton")
QOR_SERIALIZED_KEY(minimized, "minimized")
QOR_SERIALIZED_KEY(minimizeHidden, "Buttons.Minimize.Hidden")
QOR_SERIALIZED_KEY(exitHidden, "Buttons.Exit.Hidden")
} // namespace keys

// The 15 title and background names and two button names give the 17 variables of this level. The
// set is created on the first call and kept for the life of the process, so late callers still
// find it intact.
const AspectNameSet& frameWindowAspectVariables()
{
    static const AspectNameSet& names =
        *new AspectNameSet(TitleAndBackground::aspectVariableNames(DerivedTitleSize::HEIGHT),
                           {"Buttons.Minimize.Hidden", "Buttons.Exit.Hidden"});
    return names;
}

} // namespace

template <typename T>
FrameWindowWidget2D<T>::FrameWindowWidget2D()
    : m_minimizeButton(1), m_exitButton(1), m_minimized(0), m_frameWindowWidget2DReserved(nullptr)
{
    m_frameWindowWidget2DReserved = new FrameWindowWidget2DCompanion<T>(this);
    FrameWindowWidget2D<T>::init_This();
}

template <typename T>
FrameWindowWidget2D<T>::~FrameWindowWidget2D()
{
    // The look is released while the companion still exists; the companion goes last, the reverse
    // of the constructor's order.
    FrameWindowWidget2D<T>::release_This();
    m_frameWindowWidget2DReserved->release();
}

template <typename T>
void FrameWindowWidget2D<T>::init_This()
{
    this->m_look.setDefaults("Frame");
    m_minimizeButton = 1;
    m_exitButton = 1;
    m_minimized = 0;
}

template <typename T>
void FrameWindowWidget2D<T>::release_This()
{
    this->m_look.release();
}

template <typename T>
void FrameWindowWidget2D<T>::clear()
{
    // The order matters: the old look is released first, and this level's defaults are set after
    // the base has been cleared.
    FrameWindowWidget2D<T>::release_This();
    Widget2D<T>::clear();
    FrameWindowWidget2D<T>::init_This();
}

template <typename T>
void FrameWindowWidget2D<T>::copy_Backwards(const FrameWindowWidget2D<T>* p_src)
{
    if (p_src == nullptr) qor_assertFailed(copySignature(), "p_src != NULL");
    Widget2D<T>::copy_Backwards(p_src);
    this->m_look.copy(p_src->m_look);
    // Direct assignment bypasses the setters, so the Hidden variables are not written by these
    // lines. The companion pointer is not taken over, as both windows would then release the same
    // object.
    m_minimizeButton = p_src->m_minimizeButton;
    m_exitButton = p_src->m_exitButton;
    m_minimized = p_src->m_minimized;
}

template <typename T>
template <class Visit>
bool_t FrameWindowWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // A visit that returns 0 ends the chain, and the later keys keep whatever their members held.
    return this->m_look.visitKeys(visit) && visit(keys::minimizeButton(), flag(m_minimizeButton)) &&
           visit(keys::exitButton(), flag(m_exitButton)) && visit(keys::minimized(), flag(m_minimized));
}

QOR_DEFINE_WIDGET_LEVEL_OVER_T(FrameWindowWidget2D, Widget2D<T>, QOR_FRAME_WINDOW_WIDGET_2D_CLASS_GUID)

template <typename T>
void FrameWindowWidget2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                           HashMultiSet<String, guid_t>& references) const
{
    Widget2D<T>::collectResourceGUIDReferences(recursive, references);
    this->m_look.collectResourceGUIDReferences(references);
}

template <typename T>
void FrameWindowWidget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Widget2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
    this->m_look.replaceGUIDsWhereAvailable(oldToNew);
}

template <typename T>
bool_t FrameWindowWidget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    return Widget2D<T>::isAspectVariableAlreadyStored(name) || frameWindowAspectVariables().contains(name);
}

template <typename T>
void FrameWindowWidget2D<T>::updateUnfoldedAspect()
{
    Widget2D<T>::updateUnfoldedAspect();
    updateFrameWindowAspect();
}

// A button is hidden exactly when its flag is 0.
template <typename T>
void FrameWindowWidget2D<T>::writeMinimizeButton()
{
    this->me()->setAspectVariableValueBool(keys::minimizeHidden(), m_minimizeButton == 0);
}

// The two buttons do not depend on each other: with minimise 0 and exit 1, Hidden is 1 for
// minimise and 0 for exit.
template <typename T>
void FrameWindowWidget2D<T>::writeExitButton()
{
    this->me()->setAspectVariableValueBool(keys::exitHidden(), m_exitButton == 0);
}

template <typename T>
void FrameWindowWidget2D<T>::updateFrameWindowAspect()
{
    // One test covers all the writes below, so a locked window gets none of them from here.
    if (this->me()->areAspectVariablesLocked()) return;
    this->writeTitleAndBackgroundAspect();
    writeMinimizeButton();
    writeExitButton();
}

// Defines a getter and a setter for one button flag. The setter passes the member, the new value
// and that button's write function to applyAspectProperty, so the callback touches a single Hidden
// variable and not the whole set.
#define QOR_DEFINE_FRAME_WINDOW_BUTTON_FLAG(test, Name, member, write) \
    template <typename T> \
    bool_t FrameWindowWidget2D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void FrameWindowWidget2D<T>::set##Name(bool_t value) \
    { \
        applyAspectProperty(this->me(), member, value, [this] { write(); }); \
    }
QOR_DEFINE_FRAME_WINDOW_BUTTON_FLAG(hasMinimizeButton, MinimizeButton, m_minimizeButton, writeMinimizeButton)
QOR_DEFINE_FRAME_WINDOW_BUTTON_FLAG(hasExitButton, ExitButton, m_exitButton, writeExitButton)
#undef QOR_DEFINE_FRAME_WINDOW_BUTTON_FLAG

template <typename T>
bool_t FrameWindowWidget2D<T>::isMinimized() const
{
    return m_minimized;
}

template <typename T>
void FrameWindowWidget2D<T>::setMinimized(bool_t value)
{
    m_minimized = value;
}

template <typename T>
FrameWindowWidget2DReserved<T>* FrameWindowWidget2D<T>::getFrameWindowWidget2DReserved() const
{
    return m_frameWindowWidget2DReserved;
}

// The header declares these two extern, so a new scalar type needs an instantiation here as well
// as a declaration there.
template class FrameWindowWidget2D<float>;
template class FrameWindowWidget2D<double>;

} // namespace qor
