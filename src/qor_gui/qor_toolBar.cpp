/*
 * Adds a background and a border to the control skeleton and turns both into the look of the skin.
 * The background's share of copying, key visiting and GUID walks goes to m_background, while the
 * border is a plain enum handled here. setBorder passes the new value on together with the step
 * that selects its feature; updateToolBarAspect applies both parts again from the stored values.
 */
#include "qor_toolBar.h"

#include "qor_constantNameMap.h"
#include "qor_guiEnumerationNames.h"

namespace qor {

namespace {
QOR_SERIALIZED_KEY(borderKey, "border")
} // namespace

template <typename T>
ToolBarWidget2D<T>::ToolBarWidget2D() : m_border(BorderTypeEnum::NORMAL)
{
    this->startControl();
}

template <typename T>
ToolBarWidget2D<T>::~ToolBarWidget2D()
{
    // The qualified name binds the call to this class's own release, which runs while m_background
    // is still alive.
    ToolBarWidget2D<T>::release_This();
}

template <typename T>
void ToolBarWidget2D<T>::init_This()
{
    m_background.init_This();
    m_border = BorderTypeEnum::NORMAL;
}

template <typename T>
void ToolBarWidget2D<T>::release_This()
{
    // The border owns nothing, so it keeps its value until init_This sets it to NORMAL again.
    m_background.release_This();
}

template <typename T>
void ToolBarWidget2D<T>::copy_This(const ToolBarWidget2D<T>& source)
{
    m_background.copy_This(source.m_background);
    m_border = source.m_border;
}

template <typename T>
template <class Visit>
bool_t ToolBarWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // One table serves reading and writing, which keeps their key order equal: the background's
    // keys, then "border". A failing background visit ends the chain before the border.
    return m_background.visitKeys(visit) &&
           visit(borderKey(), enumeration(m_border, &constantMapCallbackBorderTypeEnum));
}

template <typename T>
bool_t ToolBarWidget2D<T>::isControlAspectVariable(const String& name)
{
    static const ConstantNameMap<unsigned char>::Entry entries[] = {
        {"Background.Color.Hidden", 0}, {"Background.Color", 0}, {"Background.Image.Hidden", 0},
        {"Background.Image", 0}, {"Background.Image.SubImageID", 0}};
    // Built on the first call and never deleted, so the map stays usable while other statics are
    // destroyed.
    static const ConstantNameMap<unsigned char>& names = *new ConstantNameMap<unsigned char>(entries);
    return isListedAspectVariable(names, name);
}

template <typename T>
void ToolBarWidget2D<T>::collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const
{
    m_background.collectResourceGUIDs(references);
}

template <typename T>
void ToolBarWidget2D<T>::replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew)
{
    m_background.replaceResourceGUIDs(oldToNew);
}

template <typename T>
void ToolBarWidget2D<T>::updateToolBarAspect()
{
    IToolBarWidget2D<T>* me = this->self();
    selectBorderFeature(me, m_border);
    if (me->areAspectVariablesLocked()) return;
    m_background.writeAll(me, LayerOrder::INTERLEAVED);
}

QOR_DEFINE_CONTROL_LAYER_OPERATIONS(ToolBarWidget2D, IToolBarWidget2D, Background, m_background)

template <typename T>
BorderTypeEnum ToolBarWidget2D<T>::getBorder() const
{
    return m_border;
}

template <typename T>
void ToolBarWidget2D<T>::setBorder(BorderTypeEnum border)
{
    // The lambda reads m_border, not the argument, so it selects the feature of whatever value is
    // stored when it runs.
    this->setLookProperty(m_border, border, [this](IToolBarWidget2D<T>* me) { selectBorderFeature(me, m_border); });
}

template <typename T>
ToolBarWidget2DReserved<T>* ToolBarWidget2D<T>::getToolBarWidget2DReserved() const
{
    return this->getControlReserved();
}

// Instantiating the class leaves out its member templates, so visitKeys is instantiated separately
// below for each visitor.
template class ToolBarWidget2D<float>;
template class ToolBarWidget2D<double>;
// The key table is visited from other translation units too (the widget's tests read it).
template bool_t ToolBarWidget2D<float>::visitKeys(element_fields::Reader&);
template bool_t ToolBarWidget2D<float>::visitKeys(element_fields::Writer&);
template bool_t ToolBarWidget2D<double>::visitKeys(element_fields::Reader&);
template bool_t ToolBarWidget2D<double>::visitKeys(element_fields::Writer&);

} // namespace qor
