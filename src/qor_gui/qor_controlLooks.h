// The looks that several controls share: the background (a colour, an image, both or none) with its
// keys, aspect variables and resource GUID, and the border feature. Used by the tool bar, the
// scroll client area, the combo box, the text box and the windows and views.
#ifndef QOR_GUI_CONTROL_LOOKS_H
#define QOR_GUI_CONTROL_LOOKS_H

#include "qor_api_gui.h"
#include "qor_constantNameMap.h"
#include "qor_elementFields.h"
#include "qor_objectReference.h"

namespace qor {

namespace control_looks {
QOR_SERIALIZED_KEY(backgroundColorKey, "backgroundColor")
QOR_SERIALIZED_KEY(backgroundImageIDKey, "backgroundImageID")
QOR_SERIALIZED_KEY(backgroundTypeKey, "backgroundType")
QOR_SERIALIZED_KEY(colorHidden, "Background.Color.Hidden")
QOR_SERIALIZED_KEY(imageHidden, "Background.Image.Hidden")
QOR_SERIALIZED_KEY(color, "Background.Color")
QOR_SERIALIZED_KEY(image, "Background.Image")
QOR_SERIALIZED_KEY(subImage, "Background.Image.SubImageID")
QOR_SERIALIZED_KEY(textures, "Textures")
QOR_SERIALIZED_KEY(noBorder, "NoBorder")
QOR_SERIALIZED_KEY(thinBorder, "ThinBorder")
QOR_SERIALIZED_KEY(normal, "Normal")
} // namespace control_looks

// A background: its colour (default 224, 223, 227 opaque), its image and which of the two show.
struct ControlBackground {
    ColorRGBA<float> m_color{224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1.0f};
    ResourceID m_image;
    DrawingPatternTypeEnum m_type = DrawingPatternTypeEnum::COLOR;

    // The defaults of colour and type; the image is left as it is.
    void init_This(DrawingPatternTypeEnum type = DrawingPatternTypeEnum::COLOR)
    {
        m_color = ColorRGBA<float>(224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1.0f);
        m_type = type;
    }
    void release_This()
    {
        m_color = ColorRGBA<float>();
        m_image = ResourceID();
    }

    // "backgroundColor", "backgroundImageID", "backgroundType" in file order.
    template <class Visit>
    bool_t visitKeys(Visit& visit)
    {
        using namespace element_fields;
        return visit(control_looks::backgroundColorKey(), structure(m_color)) &&
               visit(control_looks::backgroundImageIDKey(), structure(m_image)) &&
               visit(control_looks::backgroundTypeKey(),
                     enumeration(m_type, &constantMapCallbackDrawingPatternTypeEnum));
    }

    bool colorHidden() const
    {
        return m_type == DrawingPatternTypeEnum::NONE || m_type == DrawingPatternTypeEnum::IMAGE;
    }
    bool imageHidden() const
    {
        return m_type == DrawingPatternTypeEnum::NONE || m_type == DrawingPatternTypeEnum::COLOR;
    }

    // What the type alone shows: the two Hidden flags, colour first.
    template <class Element>
    void writeHiddenFlags(Element* element) const
    {
        element->setAspectVariableValueBool(control_looks::colorHidden(), colorHidden() ? 1 : 0);
        element->setAspectVariableValueBool(control_looks::imageHidden(), imageHidden() ? 1 : 0);
    }
    template <class Element>
    void writeColor(Element* element) const
    {
        element->setAspectVariableValueColorRGBAFloat(control_looks::color(), m_color);
    }
    template <class Element>
    void writeImage(Element* element) const
    {
        element->setAspectVariableValueGUID(control_looks::image(), m_image.m_guid);
    }
    template <class Element>
    void writeSubImage(Element* element) const
    {
        element->setAspectVariableValueUInt32(control_looks::subImage(), m_image.m_subDataID);
    }

    // The full publication: the flags, then the values of the background that shows; when both
    // show (3 and above) each flag is followed by its values.
    template <class Element>
    void writeAll(Element* element) const
    {
        if (!colorHidden() && !imageHidden()) {
            element->setAspectVariableValueBool(control_looks::colorHidden(), 0);
            writeColor(element);
            element->setAspectVariableValueBool(control_looks::imageHidden(), 0);
            writeImage(element);
            writeSubImage(element);
            return;
        }
        writeHiddenFlags(element);
        if (!colorHidden()) writeColor(element);
        if (!imageHidden()) {
            writeImage(element);
            writeSubImage(element);
        }
    }

    void collectResourceGUIDs(HashMultiSet<String, guid_t>& references) const
    {
        if (!(m_image.m_guid == guid_t())) references.pushBack(control_looks::textures(), m_image.m_guid, nullptr);
    }
    void replaceResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew)
    {
        if (m_image.m_guid == guid_t()) return;
        auto found = oldToNew.find(m_image.m_guid);
        if (found != oldToNew.end()) m_image.m_guid = found->m_second;
    }
};

// The caption font every control starts with (and every skin caption asks for).
inline FontDescription defaultControlFont() { return FontDescription("Liberation Sans", 10.0f, 0, 0, 0, 0); }

// A property-path value as V when its type is code, else null: a path value is never converted.
template <class V>
IVariableValue<V>* typedVariableValue(IVariableValueAbstract* value, VariableTypeEnum code)
{
    if (value == nullptr || value->getClassVariableTypeEnum() != code) return nullptr;
    return dynamic_cast<IVariableValue<V>*>(value);
}

// The case of a property path's first segment (the text before its first ".") in cases; none when
// cases does not name it.
inline unsigned char pathRootCase(const String& path, const ConstantNameMap<unsigned char>& cases, unsigned char none)
{
    String root;
    String rest;
    String::getStringPathRoot(path, root, rest);
    unsigned char found = none;
    return cases.convert(root, found, 1) ? found : none;
}

// The feature of a border: "NoBorder" or "ThinBorder", each falling back to "Normal" when the skin
// lacks it; "Normal" for every other border.
template <class Element>
void selectBorderFeature(Element* element, BorderTypeEnum border)
{
    const String* feature = &control_looks::normal();
    if (border == BorderTypeEnum::NONE) feature = &control_looks::noBorder();
    if (border == BorderTypeEnum::THIN) feature = &control_looks::thinBorder();
    if (feature != &control_looks::normal() && element->selectAspectFeature(*feature)) return;
    element->selectAspectFeature(control_looks::normal());
}

// The background operations of a control Class over T whose ControlBackground is member, by the
// setter protocol of the looks.
#define QOR_DEFINE_CONTROL_BACKGROUND_OPERATIONS(Class, Interface, member) \
    template <typename T> \
    const ColorRGBA<float>& Class<T>::getBackgroundColor() const \
    { \
        return member.m_color; \
    } \
    template <typename T> \
    ColorRGBA<float>& Class<T>::getMutableBackgroundColor() \
    { \
        return member.m_color; \
    } \
    template <typename T> \
    void Class<T>::setBackgroundColor(const ColorRGBA<float>& color) \
    { \
        this->setLookProperty(member.m_color, color, [this](Interface<T>* me) { member.writeColor(me); }); \
    } \
    template <typename T> \
    const guid_t& Class<T>::getBackgroundImageGUID() const \
    { \
        return member.m_image.m_guid; \
    } \
    template <typename T> \
    void Class<T>::setBackgroundImageGUID(const guid_t& guid) \
    { \
        this->setLookProperty(member.m_image.m_guid, guid, [this](Interface<T>* me) { member.writeImage(me); }); \
    } \
    template <typename T> \
    uint32_t Class<T>::getBackgroundSubImageID() const \
    { \
        return member.m_image.m_subDataID; \
    } \
    template <typename T> \
    void Class<T>::setBackgroundSubImageID(uint32_t subImageID) \
    { \
        this->setLookProperty(member.m_image.m_subDataID, subImageID, \
                              [this](Interface<T>* me) { member.writeSubImage(me); }); \
    } \
    template <typename T> \
    DrawingPatternTypeEnum Class<T>::getBackgroundType() const \
    { \
        return member.m_type; \
    } \
    template <typename T> \
    void Class<T>::setBackgroundType(DrawingPatternTypeEnum type) \
    { \
        this->setLookProperty(member.m_type, type, [this](Interface<T>* me) { member.writeHiddenFlags(me); }); \
    }

} // namespace qor

#endif
