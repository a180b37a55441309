// The looks step of a container view's layout: the colours, font and backgrounds of the six item
// states written into the aspect variables of an item's instance.
#include "qor_containerViewSteps.h"

#include <string>
#include <vector>

namespace qor {
namespace container_view {

namespace {

// One item state: its variable names and the properties they show.
template <typename T>
struct StateLooks {
    typedef ContainerViewElement2D<T> C;

    // Text colour and background are written independently, each when its own flag is raised.
    ContainerViewChange m_textFlag;
    ContainerViewChange m_backgroundFlag;
    // Pointers to members, not values: one shared table serves all elements of a scalar type, and
    // the current value is read from the element at the time of writing.
    ColorRGBA<float> C::*m_textColor;
    ColorRGBA<float> C::*m_backgroundColor;
    guid_t C::*m_image;
    uint32_t C::*m_subImage;
    int32_t C::*m_type;
    bool_t m_hasFont;
    // The full variable names are kept ready here, so that writing the looks of many items does
    // not join strings each time.
    String m_textColorName;
    String m_colorHiddenName;
    String m_imageHiddenName;
    String m_colorName;
    String m_imageName;
    String m_subImageName;

    StateLooks(ContainerViewChange textFlag, ContainerViewChange backgroundFlag, ColorRGBA<float> C::*textColor,
               ColorRGBA<float> C::*backgroundColor, guid_t C::*image, uint32_t C::*subImage, int32_t C::*type,
               bool_t hasFont, const char* prefix)
        : m_textFlag(textFlag), m_backgroundFlag(backgroundFlag), m_textColor(textColor),
          m_backgroundColor(backgroundColor), m_image(image), m_subImage(subImage), m_type(type), m_hasFont(hasFont),
          m_textColorName(named(prefix, "Text.Color")), m_colorHiddenName(named(prefix, "Background.Color.Hidden")),
          m_imageHiddenName(named(prefix, "Background.Image.Hidden")), m_colorName(named(prefix, "Background.Color")),
          m_imageName(named(prefix, "Background.Image")), m_subImageName(named(prefix, "Background.Image.SubImageID"))
    {
    }

    // Joins the two parts without a separator, so a prefix must bring its own: "A." gives
    // "A.Text.Color", while an empty prefix leaves the bare name.
    static String named(const char* prefix, const char* name) { return String((std::string(prefix) + name).c_str()); }
};

// Turns the EXTRA word of the state table into the m_hasFont value. A new word in that column
// needs a define of its own here, or the pasted name does not compile.
#define QOR_CONTAINER_VIEW_HAS_FONT_FONT 1
#define QOR_CONTAINER_VIEW_HAS_FONT_NONE 0
// Builds one table entry by pasting names: a state given as Foo and foo takes the flags
// FooTextColor and FooBackground and members such as m_fooBackgroundColor. A renamed flag or
// member therefore shows up as a compile error. The trailing comma separates the entries of the
// initialiser list.
#define QOR_CONTAINER_VIEW_STATE_LOOKS(X, State, state, prefix, EXTRA, BACKGROUND) \
    StateLooks<T>(ContainerViewChange::State##TextColor, ContainerViewChange::State##Background, \
                  &C::m_##state##TextColor, &C::m_##state##BackgroundColor, &C::m_##state##BackgroundImageGUID, \
                  &C::m_##state##BackgroundSubImageID, &C::m_##state##BackgroundType, \
                  QOR_CONTAINER_VIEW_HAS_FONT_##EXTRA, prefix),

// The six states in look order, built once.
template <typename T>
const std::vector<StateLooks<T> >& stateLooks()
{
    // The pasted entries refer to the element class as C, so this typedef must stand before the
    // table.
    typedef ContainerViewElement2D<T> C;
    // A function-local static: built on the first call, once for each T, and handed out by
    // reference afterwards.
    static const std::vector<StateLooks<T> > states = {QOR_CONTAINER_VIEW_STATES(QOR_CONTAINER_VIEW_STATE_LOOKS, )};
    return states;
}

// These names carry no state prefix, because the states marked with a font all show the one item
// font.
QOR_SERIALIZED_KEY(fontFamilyName, "Text.Font.Family")
QOR_SERIALIZED_KEY(fontSizeName, "Text.Font.Size")
QOR_SERIALIZED_KEY(fontBoldName, "Text.Font.Bold")
QOR_SERIALIZED_KEY(fontItalicName, "Text.Font.Italic")
QOR_SERIALIZED_KEY(fontUnderlineName, "Text.Font.Underline")
QOR_SERIALIZED_KEY(fontStrikeOutName, "Text.Font.StrikeOut")
QOR_SERIALIZED_KEY(fontRasterName, "Text.Font.Raster")

template <typename T>
void writeFont(const FontDescription& font, IInstanceElement2D<T>* instance)
{
    // One flag covers the whole font, so its parts are written together whichever of them changed.
    instance->setAspectVariableValueString(fontFamilyName(), font.m_family);
    instance->setAspectVariableValueFloat(fontSizeName(), font.m_size);
    instance->setAspectVariableValueBool(fontBoldName(), font.m_bold);
    instance->setAspectVariableValueBool(fontItalicName(), font.m_italic);
    instance->setAspectVariableValueBool(fontUnderlineName(), font.m_underline);
    instance->setAspectVariableValueBool(fontStrikeOutName(), font.m_strikeOut);
    instance->setAspectVariableValueBool(fontRasterName(), font.m_raster);
}

// The background of a state by its pattern type; a type outside the enumeration shows both parts.
template <typename T>
void writeBackground(const ContainerViewElement2D<T>& element, const StateLooks<T>& state,
                     IInstanceElement2D<T>* instance)
{
    const ColorRGBA<float>& color = element.*state.m_backgroundColor;
    auto writeImage = [&]() {
        instance->setAspectVariableValueGUID(state.m_imageName, element.*state.m_image);
        instance->setAspectVariableValueUInt32(state.m_subImageName, element.*state.m_subImage);
    };
    // Only the low byte of the type counts, as in the files: 257 is taken as 1.
    switch (static_cast<DrawingPatternTypeEnum>(static_cast<uint8_t>(element.*state.m_type))) {
    case DrawingPatternTypeEnum::NONE:
        // Each case writes both hidden flags, so nothing remains visible from an earlier type. The
        // values of a hidden part are not written and stay as they were in the instance.
        instance->setAspectVariableValueBool(state.m_colorHiddenName, 1);
        instance->setAspectVariableValueBool(state.m_imageHiddenName, 1);
        break;
    case DrawingPatternTypeEnum::COLOR:
        instance->setAspectVariableValueBool(state.m_colorHiddenName, 0);
        instance->setAspectVariableValueBool(state.m_imageHiddenName, 1);
        instance->setAspectVariableValueColorRGBAFloat(state.m_colorName, color);
        break;
    case DrawingPatternTypeEnum::IMAGE:
        instance->setAspectVariableValueBool(state.m_colorHiddenName, 1);
        instance->setAspectVariableValueBool(state.m_imageHiddenName, 0);
        writeImage();
        break;
    default:
        instance->setAspectVariableValueBool(state.m_colorHiddenName, 0);
        instance->setAspectVariableValueColorRGBAFloat(state.m_colorName, color);
        instance->setAspectVariableValueBool(state.m_imageHiddenName, 0);
        writeImage();
        break;
    }
}

} // namespace

// Goes through the states in table order and writes the groups that are due. The result tells the
// layout that something was written, so that it copies the item's own variables over the looks
// again.
template <typename T>
bool_t writeItemLooks(const ContainerViewElement2D<T>& element, IInstanceElement2D<T>* instance, bool_t writeAll)
{
    bool_t written = 0;
    // Decides and records in one step. writeAll serves dirty items, among them those with a new
    // instance. The flags are only read here, because the other instances on screen still need
    // them in the same pass.
    auto due = [&](ContainerViewChange flag) {
        const bool_t run = writeAll || element.changeFlag(flag);
        if (run) written = 1;
        return run;
    };
    for (const StateLooks<T>& state : stateLooks<T>()) {
        if (due(state.m_textFlag)) instance->setAspectVariableValueColorRGBAFloat(state.m_textColorName, element.*state.m_textColor);
        // m_hasFont is tested first, so a state without a font does not count as written. If only
        // ItemTextFont is raised and writeAll is 0, just the font is written and the result is 1.
        if (state.m_hasFont && due(ContainerViewChange::ItemTextFont)) writeFont(element.m_itemTextFont, instance);
        if (due(state.m_backgroundFlag)) writeBackground(element, state, instance);
    }
    return written;
}

// The layout calls this from another source file, so both scalar types are instantiated here,
// where the body is.
template bool_t writeItemLooks(const ContainerViewElement2D<float>&, IInstanceElement2D<float>*, bool_t);
template bool_t writeItemLooks(const ContainerViewElement2D<double>&, IInstanceElement2D<double>*, bool_t);

} // namespace container_view
} // namespace qor
