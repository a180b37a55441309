#include "qor_page.h"

#include "qor_copySource.h"
#include "qor_guiClassIdentity.h"
#include "qor_serializedField.h"

namespace qor {

namespace {

// The texts of the page's broken invariants, per scalar type.
template <typename T>
struct GuiPage2DSignatures;
template <>
struct GuiPage2DSignatures<float> {
    static constexpr const char* copy =
        "void qor::GuiPage2D<T>::copy_Backwards(const qor::GuiPage2D<T>*) [with T = float]";
};
template <>
struct GuiPage2DSignatures<double> {
    static constexpr const char* copy =
        "void qor::GuiPage2D<T>::copy_Backwards(const qor::GuiPage2D<T>*) [with T = double]";
};

} // namespace

template <typename T>
GuiPage2DCompanion<T>::GuiPage2DCompanion(GuiPage2D<T>* page)
    : BackwardsReserved<GuiPage2D<T>, IGuiPage2D<T>, GuiPage2DReserved<T> >(page)
{
}

// A null source is the page's broken invariant, reported with the page's own text.
template <typename T>
void GuiPage2DCompanion<T>::copy_Backwards(const IGuiPage2D<T>* source)
{
    if (source == nullptr) qor_assertFailed(GuiPage2DSignatures<T>::copy, "p_src != NULL");
    this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
}

template <typename T>
GuiPage2D<T>::GuiPage2D() : m_guiPage2DReserved(nullptr)
{
    WScene2D<T>::initObjectInterface();
    m_guiPage2DReserved = new GuiPage2DCompanion<T>(this);
}

template <typename T>
GuiPage2D<T>::~GuiPage2D()
{
    m_guiPage2DReserved->release();
}

template <typename T>
void GuiPage2D<T>::copyUnsafe(const IObject* source)
{
    copyFromResolvedSource(this, source, __PRETTY_FUNCTION__, [this](const GuiPage2D<T>* resolved) {
        clear();
        GuiPage2D<T>::copy_Backwards(resolved);
    });
}

template <typename T>
IObject* GuiPage2D<T>::clone() const
{
    GuiPage2D<T>* copied = new GuiPage2D<T>();
    copied->clear();
    copied->GuiPage2D<T>::copy_Backwards(this);
    return copied;
}

// The held scene's clear: name, root and pack go; the view keeps its values.
template <typename T>
void GuiPage2D<T>::clear()
{
    this->m_interfaceScene2D->clear();
}

QOR_DEFINE_GUI_CLASS_IDENTITY_OVER_T(GuiPage2D, WScene2D<T>, IGuiPage2D, QOR_GUI_PAGE_2D_CLASS_GUID)

template <typename T>
bool_t GuiPage2D<T>::readSerialized(IDeserializer* deserializer)
{
    clear();
    return GuiPage2D<T>::readSerialized_Backwards(deserializer);
}

template <typename T>
bool_t GuiPage2D<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return GuiPage2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
    });
}

template <typename T>
GuiPage2DReserved<T>* GuiPage2D<T>::getGuiPage2DReserved() const
{
    return m_guiPage2DReserved;
}

template <typename T>
void GuiPage2D<T>::copy_Backwards(const GuiPage2D<T>* p_src)
{
    if (p_src == nullptr) qor_assertFailed(GuiPage2DSignatures<T>::copy, "p_src != NULL");
    WScene2D<T>::copy_Backwards(p_src);
}

template <typename T>
bool_t GuiPage2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    return WScene2D<T>::readSerialized_Backwards(deserializer);
}

template <typename T>
bool_t GuiPage2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                               bool_t& headerFlag)
{
    return WScene2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
}

template class GuiPage2DCompanion<float>;
template class GuiPage2DCompanion<double>;
template class GuiPage2D<float>;
template class GuiPage2D<double>;

} // namespace qor
