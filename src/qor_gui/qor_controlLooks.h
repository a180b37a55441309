// The looks that several controls share: the background (a colour, an image, both or none) with its
// keys, aspect variables and resource GUID, and the border feature. Used by the tool bar, the
// scroll client area, the combo box, the text box and the windows and views.
#ifndef QOR_GUI_CONTROL_LOOKS_H
#define QOR_GUI_CONTROL_LOOKS_H

#include "qor_api_gui.h"
#include "qor_constantNameMap.h"
#include "qor_elementFields.h"
#include "qor_objectReference.h"
#include "qor_word.h"

namespace qor {

namespace control_looks {
QOR_SERIALIZED_KEY(textures, "Textures")
QOR_SERIALIZED_KEY(noBorder, "NoBorder")
QOR_SERIALIZED_KEY(thinBorder, "ThinBorder")
QOR_SERIALIZED_KEY(normal, "Normal")
} // namespace control_looks

// The keys and aspect variables of a painted layer: its colour, its image and which of them show.
struct PaintedLayerNames {
    String m_colorKey;
    String m_imageKey;
    String m_typeKey;
    String m_colorHidden;
    String m_imageHidden;
    String m_color;
    String m_image;
    String m_subImage;

    // keyPrefix "background" gives "backgroundColor", "backgroundImageID", "backgroundType";
    // variablePrefix "Background" gives "Background.Color.Hidden" and the rest.
    PaintedLayerNames(const char* keyPrefix, const char* variablePrefix)
        : m_colorKey(String(keyPrefix) + "Color"), m_imageKey(String(keyPrefix) + "ImageID"),
          m_typeKey(String(keyPrefix) + "Type"), m_colorHidden(String(variablePrefix) + ".Color.Hidden"),
          m_imageHidden(String(variablePrefix) + ".Image.Hidden"), m_color(String(variablePrefix) + ".Color"),
          m_image(String(variablePrefix) + ".Image"), m_subImage(String(variablePrefix) + ".Image.SubImageID")
    {
    }
};

inline const PaintedLayerNames& backgroundLayerNames()
{
    static const PaintedLayerNames& names = *new PaintedLayerNames("background", "Background");
    return names;
}

// The order of the full publication of a layer whose colour and image both show: each flag followed
// by its values, or both flags first.
enum class LayerOrder { INTERLEAVED, FLAGS_FIRST };

// A painted layer (a background, an icon): its colour, its image and which of the two show (a type
// of 3 and above shows both).
struct PaintedLayer {
    ColorRGBA<float> m_color{224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1.0f};
    ResourceID m_image;
    DrawingPatternTypeEnum m_type = DrawingPatternTypeEnum::COLOR;
    const PaintedLayerNames* m_names = &backgroundLayerNames();

    // The defaults of colour and type; the image is left as it is.
    void init_This(DrawingPatternTypeEnum type = DrawingPatternTypeEnum::COLOR,
                   const ColorRGBA<float>& color = ColorRGBA<float>(224.0f / 255.0f, 223.0f / 255.0f,
                                                                    227.0f / 255.0f, 1.0f))
    {
        m_color = color;
        m_type = type;
    }
    void release_This()
    {
        m_color = ColorRGBA<float>();
        m_image = ResourceID();
    }
    void copy_This(const PaintedLayer& source)
    {
        m_color = source.m_color;
        m_image = source.m_image;
        m_type = source.m_type;
    }

    // The colour, image and type keys in file order.
    template <class Visit>
    bool_t visitKeys(Visit& visit)
    {
        using namespace element_fields;
        return visit(m_names->m_colorKey, structure(m_color)) && visit(m_names->m_imageKey, structure(m_image)) &&
               visit(m_names->m_typeKey, enumeration(m_type, &constantMapCallbackDrawingPatternTypeEnum));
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
        element->setAspectVariableValueBool(m_names->m_colorHidden, colorHidden() ? 1 : 0);
        element->setAspectVariableValueBool(m_names->m_imageHidden, imageHidden() ? 1 : 0);
    }
    template <class Element>
    void writeColor(Element* element) const
    {
        element->setAspectVariableValueColorRGBAFloat(m_names->m_color, m_color);
    }
    template <class Element>
    void writeImage(Element* element) const
    {
        element->setAspectVariableValueGUID(m_names->m_image, m_image.m_guid);
    }
    template <class Element>
    void writeSubImage(Element* element) const
    {
        element->setAspectVariableValueUInt32(m_names->m_subImage, m_image.m_subDataID);
    }

    // The full publication: the flags, then the values of what shows; when both show and the order
    // is INTERLEAVED, each flag is followed by its values.
    template <class Element>
    void writeAll(Element* element, LayerOrder order = LayerOrder::INTERLEAVED) const
    {
        if (order == LayerOrder::INTERLEAVED && !colorHidden() && !imageHidden()) {
            element->setAspectVariableValueBool(m_names->m_colorHidden, 0);
            writeColor(element);
            element->setAspectVariableValueBool(m_names->m_imageHidden, 0);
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

    // The image under "Textures" when set; re-targeted through the map, the sub-image kept.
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

// The background of a control.
typedef PaintedLayer ControlBackground;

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

// The seven variables of a text font under a prefix ("Text.Font" gives "Text.Font.Family", ...).
struct FontVariableNames {
    String m_family;
    String m_size;
    String m_bold;
    String m_italic;
    String m_underline;
    String m_strikeOut;
    String m_raster;

    explicit FontVariableNames(const char* prefix)
        : m_family(String(prefix) + ".Family"), m_size(String(prefix) + ".Size"), m_bold(String(prefix) + ".Bold"),
          m_italic(String(prefix) + ".Italic"), m_underline(String(prefix) + ".Underline"),
          m_strikeOut(String(prefix) + ".StrikeOut"), m_raster(String(prefix) + ".Raster")
    {
    }

    template <class Element>
    void write(Element* element, const FontDescription& font) const
    {
        element->setAspectVariableValueString(m_family, font.m_family);
        element->setAspectVariableValueFloat(m_size, font.m_size);
        element->setAspectVariableValueBool(m_bold, font.m_bold);
        element->setAspectVariableValueBool(m_italic, font.m_italic);
        element->setAspectVariableValueBool(m_underline, font.m_underline);
        element->setAspectVariableValueBool(m_strikeOut, font.m_strikeOut);
        element->setAspectVariableValueBool(m_raster, font.m_raster);
    }
};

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

// The operations of a painted layer Name ("Background", "SelectedItemIcon") of a control Class over
// T whose PaintedLayer is member, by the setter protocol of the looks.
#define QOR_DEFINE_CONTROL_LAYER_OPERATIONS(Class, Interface, Name, member) \
    template <typename T> \
    const ColorRGBA<float>& Class<T>::get##Name##Color() const \
    { \
        return member.m_color; \
    } \
    template <typename T> \
    ColorRGBA<float>& Class<T>::getMutable##Name##Color() \
    { \
        return member.m_color; \
    } \
    template <typename T> \
    void Class<T>::set##Name##Color(const ColorRGBA<float>& color) \
    { \
        this->setLookProperty(member.m_color, color, [this](Interface<T>* me) { member.writeColor(me); }); \
    } \
    template <typename T> \
    const guid_t& Class<T>::get##Name##ImageGUID() const \
    { \
        return member.m_image.m_guid; \
    } \
    template <typename T> \
    void Class<T>::set##Name##ImageGUID(const guid_t& guid) \
    { \
        this->setLookProperty(member.m_image.m_guid, guid, [this](Interface<T>* me) { member.writeImage(me); }); \
    } \
    template <typename T> \
    uint32_t Class<T>::get##Name##SubImageID() const \
    { \
        return member.m_image.m_subDataID; \
    } \
    template <typename T> \
    void Class<T>::set##Name##SubImageID(uint32_t subImageID) \
    { \
        this->setLookProperty(member.m_image.m_subDataID, subImageID, \
                              [this](Interface<T>* me) { member.writeSubImage(me); }); \
    } \
    template <typename T> \
    DrawingPatternTypeEnum Class<T>::get##Name##Type() const \
    { \
        return member.m_type; \
    } \
    template <typename T> \
    void Class<T>::set##Name##Type(DrawingPatternTypeEnum type) \
    { \
        this->setLookProperty(member.m_type, type, [this](Interface<T>* me) { member.writeHiddenFlags(me); }); \
    }

// The background operations of a control Class over T whose PaintedLayer is member.
#define QOR_DEFINE_CONTROL_BACKGROUND_OPERATIONS(Class, Interface, member) \
    QOR_DEFINE_CONTROL_LAYER_OPERATIONS(Class, Interface, Background, member)

} // namespace qor

#endif
