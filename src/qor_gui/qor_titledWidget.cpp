/*
 * Holds a widget's title and background look and mirrors it into the widget's aspect variables. A
 * setter passes its field and a small writer to applyAspectProperty, so that a single change
 * touches just the variables that depend on it, while writeTitleAndBackgroundAspect publishes the
 * whole look at once. Both paths share the same writers, which read their values from m_look. The
 * look itself knows nothing of the widget: it resets, copies and remaps its fields, and publishing
 * them is a separate step.
 */
#include "qor_titledWidget.h"

namespace qor {

namespace {

namespace keys {
// This key is the category under which the background image is reported as a resource; the other
// keys name aspect variables. aspectVariableNames spells those names out again, so a renamed key
// has to be changed there too.
QOR_SERIALIZED_KEY(textures, "Textures")
QOR_SERIALIZED_KEY(titleString, "Title.String")
QOR_SERIALIZED_KEY(titleColor, "Title.Color")
QOR_SERIALIZED_KEY(titleFontFamily, "Title.Font.Family")
QOR_SERIALIZED_KEY(titleFontSize, "Title.Font.Size")
QOR_SERIALIZED_KEY(titleFontHeight, "Title.Font.Height")
QOR_SERIALIZED_KEY(titleFontHalfSize, "Title.Font.HalfSize")
QOR_SERIALIZED_KEY(titleFontBold, "Title.Font.Bold")
QOR_SERIALIZED_KEY(titleFontItalic, "Title.Font.Italic")
QOR_SERIALIZED_KEY(titleFontUnderline, "Title.Font.Underline")
QOR_SERIALIZED_KEY(titleFontStrikeOut, "Title.Font.StrikeOut")
QOR_SERIALIZED_KEY(titleFontRaster, "Title.Font.Raster")
QOR_SERIALIZED_KEY(backgroundColorHidden, "Background.Color.Hidden")
QOR_SERIALIZED_KEY(backgroundColor, "Background.Color")
QOR_SERIALIZED_KEY(backgroundImageHidden, "Background.Image.Hidden")
QOR_SERIALIZED_KEY(backgroundImage, "Background.Image")
QOR_SERIALIZED_KEY(backgroundSubImageID, "Background.Image.SubImageID")
} // namespace keys

// The bytes 224, 223 and 227 scaled to the range 0 to 1, about 0.878, 0.875 and 0.890: a light,
// opaque grey.
const ColorRGBA<float> DEFAULT_BACKGROUND_COLOR(224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1.0f);

// Which background layers a type shows: NONE neither, COLOR the colour, IMAGE the image, COLOR_IMAGE
// and any larger value both.
bool_t showsColor(DrawingPatternTypeEnum type)
{
    return type != DrawingPatternTypeEnum::NONE && type != DrawingPatternTypeEnum::IMAGE;
}
bool_t showsImage(DrawingPatternTypeEnum type)
{
    return type != DrawingPatternTypeEnum::NONE && type != DrawingPatternTypeEnum::COLOR;
}

} // namespace

// ---- the title and background properties

TitleAndBackground::TitleAndBackground() : m_backgroundType(DrawingPatternTypeEnum::COLOR) { setDefaults(""); }

// Leaves the image ID as it is; the type COLOR keeps the image layer hidden whatever ID is held.
void TitleAndBackground::setDefaults(const char* title)
{
    m_title = title;
    m_titleColor = ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f);
    m_titleFont = FontDescription("Liberation Sans", 10.0f, 0, 0, 0, 0);
    m_backgroundColor = DEFAULT_BACKGROUND_COLOR;
    m_backgroundType = DrawingPatternTypeEnum::COLOR;
}

// Empties the properties but leaves the background type. A setDefaults afterwards brings back the
// starting look, and the image ID cleared here stays cleared.
void TitleAndBackground::release()
{
    m_title.clear();
    m_titleColor = ColorRGBA<float>();
    m_titleFont = FontDescription();
    m_backgroundColor = ColorRGBA<float>();
    m_backgroundImageID.clear();
}

// Copies fields only. No aspect variable is written here, so the copied look still has to be
// published, for instance through writeTitleAndBackgroundAspect.
void TitleAndBackground::copy(const TitleAndBackground& source)
{
    m_title = source.m_title;
    m_titleColor = source.m_titleColor;
    m_titleFont = source.m_titleFont;
    m_backgroundColor = source.m_backgroundColor;
    m_backgroundImageID.m_guid = source.m_backgroundImageID.m_guid;
    m_backgroundImageID.m_subDataID = source.m_backgroundImageID.m_subDataID;
    m_backgroundType = source.m_backgroundType;
}

void TitleAndBackground::collectResourceGUIDReferences(HashMultiSet<String, guid_t>& references) const
{
    const guid_t& image = m_backgroundImageID.m_guid;
    // A default GUID stands for no image and is not reported. The background type is not
    // consulted, so an image that is set but hidden still counts as a reference.
    if (!(image == guid_t())) references.pushBack(keys::textures(), image, nullptr);
}

void TitleAndBackground::replaceGUIDsWhereAvailable(HashMap<guid_t, guid_t>& oldToNew)
{
    if (m_backgroundImageID.m_guid == guid_t()) return;
    auto found = oldToNew.find(m_backgroundImageID.m_guid);
    // A GUID without an entry in the map stays as it is. The sub-image ID is kept in either case,
    // so it then applies to the replacement image.
    if (found != oldToNew.end()) m_backgroundImageID.m_guid = found->m_second;
}

std::initializer_list<const char*> TitleAndBackground::aspectVariableNames(DerivedTitleSize size)
{
    // Static because an initializer_list does not own its elements: returned from a local list, it
    // would point at an array that is already gone.
    static const std::initializer_list<const char*> height = {
        "Title.String", "Title.Color", "Title.Font.Family", "Title.Font.Size", "Title.Font.Height",
        "Title.Font.Bold", "Title.Font.Italic", "Title.Font.Underline", "Title.Font.StrikeOut", "Title.Font.Raster",
        "Background.Color.Hidden", "Background.Color", "Background.Image.Hidden", "Background.Image",
        "Background.Image.SubImageID"};
    // Differs from the list above in its fifth name alone, the derived size that writeTitleFont
    // writes for this variant.
    static const std::initializer_list<const char*> halfSize = {
        "Title.String", "Title.Color", "Title.Font.Family", "Title.Font.Size", "Title.Font.HalfSize",
        "Title.Font.Bold", "Title.Font.Italic", "Title.Font.Underline", "Title.Font.StrikeOut", "Title.Font.Raster",
        "Background.Color.Hidden", "Background.Color", "Background.Image.Hidden", "Background.Image",
        "Background.Image.SubImageID"};
    return size == DerivedTitleSize::HEIGHT ? height : halfSize;
}

// ---- the titled widget

template <typename T, class Interface, DerivedTitleSize Size>
IWidget2D<T>* TitledWidget2D<T, Interface, Size>::me() const
{
    // The writers below set aspect variables on the widget returned here, not directly on this
    // object.
    return topLevelWidget<T>(this);
}

// The variable takes RGB, so the alpha of the title colour stays in m_look and does not reach the
// aspect.
template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::writeTitleColor()
{
    const ColorRGBA<float>& color = m_look.m_titleColor;
    me()->setAspectVariableValueColorRGBFloat(keys::titleColor(), ColorRGB<float>(color.r, color.g, color.b));
}

template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::writeTitleFont()
{
    IWidget2D<T>* target = me();
    const FontDescription& font = m_look.m_titleFont;
    target->setAspectVariableValueString(keys::titleFontFamily(), font.m_family);
    target->setAspectVariableValueFloat(keys::titleFontSize(), font.m_size);
    // The derived size is written together with the font size so that the two cannot drift apart.
    // Size is a template argument, so an instance takes the same branch each time: a 10 point font
    // gives a height of 14 or a half size of 0.5 * 10 + 1 = 6.
    if (Size == DerivedTitleSize::HEIGHT)
        target->setAspectVariableValueFloat(keys::titleFontHeight(), 1.4f * font.m_size);
    else
        target->setAspectVariableValueFloat(keys::titleFontHalfSize(), 0.5f * font.m_size + 1.0f);
    target->setAspectVariableValueBool(keys::titleFontBold(), font.m_bold);
    target->setAspectVariableValueBool(keys::titleFontItalic(), font.m_italic);
    target->setAspectVariableValueBool(keys::titleFontUnderline(), font.m_underline);
    target->setAspectVariableValueBool(keys::titleFontStrikeOut(), font.m_strikeOut);
    target->setAspectVariableValueBool(keys::titleFontRaster(), font.m_raster);
}

// Unlike the title colour, this one is passed on with its alpha.
template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::writeBackgroundColor()
{
    me()->setAspectVariableValueColorRGBAFloat(keys::backgroundColor(), m_look.m_backgroundColor);
}

template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::writeBackgroundImage()
{
    me()->setAspectVariableValueGUID(keys::backgroundImage(), m_look.m_backgroundImageID.m_guid);
}

template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::writeBackgroundSubImage()
{
    me()->setAspectVariableValueUInt32(keys::backgroundSubImageID(), m_look.m_backgroundImageID.m_subDataID);
}

// The variables say hidden where the helpers say shown, hence the negation. COLOR gives 0 for the
// colour flag and 1 for the image flag; NONE gives 1 for both.
template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::writeBackgroundVisibility()
{
    IWidget2D<T>* target = me();
    target->setAspectVariableValueBool(keys::backgroundColorHidden(), !showsColor(m_look.m_backgroundType));
    target->setAspectVariableValueBool(keys::backgroundImageHidden(), !showsImage(m_look.m_backgroundType));
}

template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::writeTitleAndBackgroundAspect()
{
    IWidget2D<T>* target = me();
    // While the variables are locked nothing is published, and m_look keeps the values for a later
    // call. The single writers do not test the lock themselves.
    if (target->areAspectVariablesLocked()) return;
    target->setAspectVariableValueString(keys::titleString(), m_look.m_title);
    writeTitleColor();
    writeTitleFont();
    // A layer's values are written only while it is shown; both flags first unless both layers are.
    const DrawingPatternTypeEnum type = m_look.m_backgroundType;
    if (showsColor(type) && showsImage(type)) {
        target->setAspectVariableValueBool(keys::backgroundColorHidden(), 0);
        writeBackgroundColor();
        target->setAspectVariableValueBool(keys::backgroundImageHidden(), 0);
    } else {
        // For IMAGE this hides the colour and shows the image, the colour value is skipped, and
        // the image values follow below.
        writeBackgroundVisibility();
        if (showsColor(type)) writeBackgroundColor();
    }
    // Shared by both branches above, which have already cleared the image's hidden flag whenever
    // this condition holds.
    if (showsImage(type)) {
        writeBackgroundImage();
        writeBackgroundSubImage();
    }
}

// ---- the titled operations

template <typename T, class Interface, DerivedTitleSize Size>
const String& TitledWidget2D<T, Interface, Size>::getTitle() const
{
    return m_look.m_title;
}

template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::setTitle(const String& text)
{
    // The writer reads m_look, not text, so it relies on the new value being stored before it
    // runs.
    applyAspectProperty(me(), m_look.m_title, text,
                        [this] { me()->setAspectVariableValueString(keys::titleString(), m_look.m_title); });
}

// A property by reference: getter, mutable getter and the setter writing through write.
#define QOR_DEFINE_TITLED_VALUE(Type, Name, member, write) \
    template <typename T, class Interface, DerivedTitleSize Size> \
    const Type& TitledWidget2D<T, Interface, Size>::get##Name() const \
    { \
        return m_look.member; \
    } \
    template <typename T, class Interface, DerivedTitleSize Size> \
    Type& TitledWidget2D<T, Interface, Size>::getMutable##Name() \
    { \
        return m_look.member; \
    } \
    template <typename T, class Interface, DerivedTitleSize Size> \
    void TitledWidget2D<T, Interface, Size>::set##Name(const Type& value) \
    { \
        applyAspectProperty(me(), m_look.member, value, [this] { write(); }); \
    }
// The mutable getters hand out a reference into m_look. A change made through one writes no aspect
// variable, so the caller has to publish it. Setting a font rewrites all eight font variables, the
// derived size included.
QOR_DEFINE_TITLED_VALUE(ColorRGBA<float>, TitleColor, m_titleColor, writeTitleColor)
QOR_DEFINE_TITLED_VALUE(FontDescription, TitleFont, m_titleFont, writeTitleFont)
QOR_DEFINE_TITLED_VALUE(ColorRGBA<float>, BackgroundColor, m_backgroundColor, writeBackgroundColor)
#undef QOR_DEFINE_TITLED_VALUE

template <typename T, class Interface, DerivedTitleSize Size>
const guid_t& TitledWidget2D<T, Interface, Size>::getBackgroundImageGUID() const
{
    return m_look.m_backgroundImageID.m_guid;
}

template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::setBackgroundImageGUID(const guid_t& imageGUID)
{
    // Writes the GUID alone; the sub-image ID keeps its value and has to be set separately when
    // the new image needs another one.
    applyAspectProperty(me(), m_look.m_backgroundImageID.m_guid, imageGUID, [this] { writeBackgroundImage(); });
}

template <typename T, class Interface, DerivedTitleSize Size>
uint32_t TitledWidget2D<T, Interface, Size>::getBackgroundSubImageID() const
{
    return m_look.m_backgroundImageID.m_subDataID;
}

template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::setBackgroundSubImageID(uint32_t value)
{
    applyAspectProperty(me(), m_look.m_backgroundImageID.m_subDataID, value, [this] { writeBackgroundSubImage(); });
}

template <typename T, class Interface, DerivedTitleSize Size>
DrawingPatternTypeEnum TitledWidget2D<T, Interface, Size>::getBackgroundType() const
{
    return m_look.m_backgroundType;
}

template <typename T, class Interface, DerivedTitleSize Size>
void TitledWidget2D<T, Interface, Size>::setBackgroundType(DrawingPatternTypeEnum value)
{
    // Going from COLOR to COLOR_IMAGE writes 0 to both hidden flags; the colour and image fields
    // are not changed.
    applyAspectProperty(me(), m_look.m_backgroundType, value, [this] { writeBackgroundVisibility(); });
}

#define QOR_DEFINE_TITLED_WIDGET_INSTANCE(Interface, Size) \
    template class TitledWidget2D<float, Interface<float>, Size>; \
    template class TitledWidget2D<double, Interface<double>, Size>;
// The member templates are defined in this source file, so other sources can link only to the
// instances made here. A new interface or size pairing has to be added to the
// QOR_TITLED_WIDGET_INSTANCES list, which yields a float and a double version of it. This has to
// stay below the definitions, because an explicit instantiation covers only the members defined
// before it.
QOR_TITLED_WIDGET_INSTANCES(QOR_DEFINE_TITLED_WIDGET_INSTANCE)
#undef QOR_DEFINE_TITLED_WIDGET_INSTANCE

} // namespace qor
