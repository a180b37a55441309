/*
 * Keeps the border kind of a frame box and shows it by selecting a feature of the aspect, while
 * title and background go out as aspect variables. Those two come from the inherited m_look, to
 * which this class passes defaults, release, copying, key visits and GUID handling itself, next to
 * its calls to Widget2D. A full update runs from updateUnfoldedAspect through
 * updateFrameBoxAspect, which selects the feature first and then writes the variables.
 */
#include "qor_frameBox.h"

#include "qor_guiEnumerationNames.h"

namespace qor {

namespace {

namespace keys {
// Only "border" is a persisted key here; the other three are names of aspect features.
QOR_SERIALIZED_KEY(border, "border")
QOR_SERIALIZED_KEY(normal, "Normal")
QOR_SERIALIZED_KEY(noBorder, "NoBorder")
QOR_SERIALIZED_KEY(thinBorder, "ThinBorder")
} // namespace keys

const AspectNameSet& frameBoxAspectVariables()
{
    // This level adds no names to the title and background set. The object is never deleted, so
    // the reference outlives static destruction.
    static const AspectNameSet& names =
        *new AspectNameSet(TitleAndBackground::aspectVariableNames(DerivedTitleSize::HALF_SIZE));
    return names;
}

} // namespace

template <typename T>
FrameBoxWidget2D<T>::FrameBoxWidget2D() : m_border(BorderTypeEnum::NORMAL), m_frameBoxWidget2DReserved(nullptr)
{
    m_frameBoxWidget2DReserved = new FrameBoxWidget2DCompanion<T>(this);
    FrameBoxWidget2D<T>::init_This();
}

template <typename T>
FrameBoxWidget2D<T>::~FrameBoxWidget2D()
{
    FrameBoxWidget2D<T>::release_This();
    m_frameBoxWidget2DReserved->release();
}

template <typename T>
void FrameBoxWidget2D<T>::init_This()
{
    this->m_look.setDefaults("Frame");
    m_border = BorderTypeEnum::NORMAL;
}

template <typename T>
void FrameBoxWidget2D<T>::release_This()
{
    this->m_look.release();
}

template <typename T>
void FrameBoxWidget2D<T>::clear()
{
    FrameBoxWidget2D<T>::release_This();
    FrameBoxWidget2D<T>::init_This();
    Widget2D<T>::clear();
}

template <typename T>
void FrameBoxWidget2D<T>::copy_Backwards(const FrameBoxWidget2D<T>* p_src)
{
    if (p_src == nullptr) qor_assertFailed(copySignature(), "p_src != NULL");
    Widget2D<T>::copy_Backwards(p_src);
    this->m_look.copy(p_src->m_look);
    // Only the member changes here; this line does not select the matching feature. The companion
    // pointer stays with its owner, because each destructor releases it.
    m_border = p_src->m_border;
}

template <typename T>
template <class Visit>
bool_t FrameBoxWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // If one of the look's keys fails, the border is not visited.
    return this->m_look.visitKeys(visit) &&
           visit(keys::border(), enumeration(m_border, constantMapCallbackBorderTypeEnum));
}

QOR_DEFINE_WIDGET_LEVEL_OVER_T(FrameBoxWidget2D, Widget2D<T>, QOR_FRAME_BOX_WIDGET_2D_CLASS_GUID)

template <typename T>
void FrameBoxWidget2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                        HashMultiSet<String, guid_t>& references) const
{
    Widget2D<T>::collectResourceGUIDReferences(recursive, references);
    this->m_look.collectResourceGUIDReferences(references);
}

template <typename T>
void FrameBoxWidget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Widget2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
    this->m_look.replaceGUIDsWhereAvailable(oldToNew);
}

template <typename T>
bool_t FrameBoxWidget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    return Widget2D<T>::isAspectVariableAlreadyStored(name) || frameBoxAspectVariables().contains(name);
}

template <typename T>
void FrameBoxWidget2D<T>::updateUnfoldedAspect()
{
    Widget2D<T>::updateUnfoldedAspect();
    updateFrameBoxAspect();
}

// NONE and THIN try their own feature first; NORMAL and anything else select "Normal".
template <typename T>
void FrameBoxWidget2D<T>::selectBorderFeature()
{
    IWidget2D<T>* target = this->me();
    // THIN on an aspect without "ThinBorder" skips this line, gets 0 from the next selection and
    // ends at "Normal". A selection that succeeds returns at once, so "Normal" does not replace
    // it.
    if (m_border == BorderTypeEnum::NONE && target->selectAspectFeature(keys::noBorder())) return;
    if (m_border == BorderTypeEnum::THIN && target->selectAspectFeature(keys::thinBorder())) return;
    target->selectAspectFeature(keys::normal());
}

template <typename T>
void FrameBoxWidget2D<T>::updateFrameBoxAspect()
{
    selectBorderFeature();
    this->writeTitleAndBackgroundAspect();
}

template <typename T>
BorderTypeEnum FrameBoxWidget2D<T>::getBorder() const
{
    return m_border;
}

template <typename T>
void FrameBoxWidget2D<T>::setBorder(BorderTypeEnum value)
{
    // A border change needs only the feature selection, so the title and background variables are
    // not written again by this callback.
    applyAspectProperty(this->me(), m_border, value, [this] { selectBorderFeature(); });
}

template <typename T>
FrameBoxWidget2DReserved<T>* FrameBoxWidget2D<T>::getFrameBoxWidget2DReserved() const
{
    return m_frameBoxWidget2DReserved;
}

// The header declares just these two instantiations extern; a further scalar type has to be added
// in both files.
template class FrameBoxWidget2D<float>;
template class FrameBoxWidget2D<double>;

} // namespace qor
