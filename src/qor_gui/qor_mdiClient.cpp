/*
 * Gives a widget class an identity of its own while the behaviour stays with Widget2D<T>:
 * clearing, copying, the GUID walks and the aspect checks pass straight to that level. The
 * constructor makes the companion that the destructor releases. The empty hooks are where fields
 * of this level would be set up, freed and serialized.
 */
#include "qor_mdiClient.h"

namespace qor {

template <typename T>
MdiClientWidget2D<T>::MdiClientWidget2D() : m_mdiClientWidget2DReserved(nullptr)
{
    m_mdiClientWidget2DReserved = new MdiClientWidget2DCompanion<T>(this);
}

template <typename T>
MdiClientWidget2D<T>::~MdiClientWidget2D()
{
    // Released without a null test, since the constructor sets it and nothing in this class
    // replaces it.
    m_mdiClientWidget2DReserved->release();
}

template <typename T>
void MdiClientWidget2D<T>::init_This()
{
}

template <typename T>
void MdiClientWidget2D<T>::release_This()
{
}

template <typename T>
void MdiClientWidget2D<T>::clear()
{
    Widget2D<T>::clear();
}

template <typename T>
void MdiClientWidget2D<T>::copy_Backwards(const MdiClientWidget2D<T>* p_src)
{
    // A null source is reported before the base level gets it.
    if (p_src == nullptr) qor_assertFailed(copySignature(), "p_src != NULL");
    Widget2D<T>::copy_Backwards(p_src);
}

template <typename T>
template <class Visit>
bool_t MdiClientWidget2D<T>::visitKeys(Visit&)
{
    // With no keys to visit, the visitor is left untouched and the result is success.
    return 1;
}

QOR_DEFINE_WIDGET_LEVEL_OVER_T(MdiClientWidget2D, Widget2D<T>, QOR_MDI_CLIENT_WIDGET_2D_CLASS_GUID)

template <typename T>
void MdiClientWidget2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                         HashMultiSet<String, guid_t>& references) const
{
    Widget2D<T>::collectResourceGUIDReferences(recursive, references);
}

template <typename T>
void MdiClientWidget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Widget2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
}

template <typename T>
bool_t MdiClientWidget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    return Widget2D<T>::isAspectVariableAlreadyStored(name);
}

template <typename T>
void MdiClientWidget2D<T>::updateUnfoldedAspect()
{
    Widget2D<T>::updateUnfoldedAspect();
    updateMdiClientAspect();
}

template <typename T>
MdiClientWidget2DReserved<T>* MdiClientWidget2D<T>::getMdiClientWidget2DReserved() const
{
    return m_mdiClientWidget2DReserved;
}

template class MdiClientWidget2D<float>;
template class MdiClientWidget2D<double>;

} // namespace qor
