// What several controls publish or read alike through their instance element: the caption font they
// start with, the border feature, the background group by drawing pattern, and the layout's
// feedback values and property-path values taken only when their type is the one expected (a page
// file's template may declare a variable of any type under a name a control reads).
#ifndef QOR_GUI_CONTROL_LOOKS_H
#define QOR_GUI_CONTROL_LOOKS_H

#include "qor_api_gui.h"
#include "qor_objectReference.h"
#include "qor_serializedField.h"
#include "qor_word.h"

namespace qor {

namespace control_looks {
QOR_SERIALIZED_KEY(normal, "Normal")
QOR_SERIALIZED_KEY(noBorder, "NoBorder")
QOR_SERIALIZED_KEY(thinBorder, "ThinBorder")
QOR_SERIALIZED_KEY(backgroundColorHidden, "Background.Color.Hidden")
QOR_SERIALIZED_KEY(backgroundImageHidden, "Background.Image.Hidden")
QOR_SERIALIZED_KEY(backgroundColor, "Background.Color")
QOR_SERIALIZED_KEY(backgroundImage, "Background.Image")
QOR_SERIALIZED_KEY(backgroundSubImage, "Background.Image.SubImageID")
} // namespace control_looks

// Every skin caption asks for this font.
inline FontDescription defaultControlFont() { return FontDescription("Liberation Sans", 10, 0, 0, 0, 0); }

// Which parts of a background a drawing pattern shows; a value beyond the enumeration shows both.
struct BackgroundVisibility {
    bool_t color;
    bool_t image;
};
inline BackgroundVisibility backgroundVisibilityOf(DrawingPatternTypeEnum type)
{
    switch (type) {
    case DrawingPatternTypeEnum::NONE: return {0, 0};
    case DrawingPatternTypeEnum::COLOR: return {1, 0};
    case DrawingPatternTypeEnum::IMAGE: return {0, 1};
    default: return {1, 1};
    }
}

// The background group of a full aspect update: the two hidden flags and the values of the parts
// shown, colour first.
template <class Instance>
void writeBackgroundGroup(Instance* instance, DrawingPatternTypeEnum type, const ColorRGBA<float>& color,
                          const ResourceID& image)
{
    using namespace control_looks;
    const BackgroundVisibility shown = backgroundVisibilityOf(type);
    instance->setAspectVariableValueBool(backgroundColorHidden(), !shown.color);
    if (shown.color && shown.image) instance->setAspectVariableValueColorRGBAFloat(backgroundColor(), color);
    instance->setAspectVariableValueBool(backgroundImageHidden(), !shown.image);
    if (shown.color && !shown.image) instance->setAspectVariableValueColorRGBAFloat(backgroundColor(), color);
    if (shown.image) {
        instance->setAspectVariableValueGUID(backgroundImage(), image.m_guid);
        instance->setAspectVariableValueUInt32(backgroundSubImage(), image.m_subDataID);
    }
}

// "NoBorder", "ThinBorder" or "Normal" by border type; "Normal" when the skin lacks the one named.
template <class Instance>
void selectBorderFeature(Instance* instance, BorderTypeEnum border)
{
    using namespace control_looks;
    if (border == BorderTypeEnum::NONE && instance->selectAspectFeature(noBorder())) return;
    if (border == BorderTypeEnum::THIN && instance->selectAspectFeature(thinBorder())) return;
    instance->selectAspectFeature(normal());
}

// A feedback value of the instance as V (reset to zero after the read when reset is set); false,
// with out unchanged, when the instance has none or one of another type.
template <class V, class Instance>
bool_t readFeedbackValue(Instance* instance, const String& name, bool_t reset, V& out)
{
    IVariableValueAbstract* value = instance->getFeedbackValue(name, reset);
    if (value == nullptr) return 0;
    IVariableValue<V>* typed = dynamic_cast<IVariableValue<V>*>(value);
    if (typed != nullptr) out = typed->getValue();
    value->release();
    return typed != nullptr;
}

// A property-path value as V when its type is code, else null.
template <class V>
IVariableValue<V>* typedVariableValue(IVariableValueAbstract* value, VariableTypeEnum code)
{
    if (value == nullptr || value->getClassVariableTypeEnum() != code) return nullptr;
    return dynamic_cast<IVariableValue<V>*>(value);
}

} // namespace qor

#endif
