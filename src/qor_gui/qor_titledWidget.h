// What the framed widgets (form window, frame window, frame box) share: a title with its colour and
// font over a background of colour, image, both or nothing. One place owns these six properties,
// their aspect variables, the background visibility table, their keys and their setters; each
// widget adds its own properties around them.
#ifndef QOR_GUI_TITLED_WIDGET_H
#define QOR_GUI_TITLED_WIDGET_H

#include "qor_objectReference.h"
#include "qor_widgetLevel.h"
#include "qor_word.h"

namespace qor {

// The size derived from the title font that the skin places the title with: windows give the
// header height (1.4 x size), the frame box the offset of its frame line (size / 2 + 1).
enum class DerivedTitleSize { HEIGHT, HALF_SIZE };

// The title and background properties with their keys, in file order.
struct TitleAndBackground {
    String m_title;
    ColorRGBA<float> m_titleColor;
    FontDescription m_titleFont;
    ColorRGBA<float> m_backgroundColor;
    ResourceID m_backgroundImageID;
    DrawingPatternTypeEnum m_backgroundType;

    TitleAndBackground();

    // The defaults, but for the image reference, which only release() resets.
    void setDefaults(const char* title);
    void release();
    void copy(const TitleAndBackground& source);

    template <class Visit>
    bool_t visitKeys(Visit& visit);

    // ("Textures", image GUID) when an image is set; the image GUID through the map.
    void collectResourceGUIDReferences(HashMultiSet<String, guid_t>& references) const;
    void replaceGUIDsWhereAvailable(HashMap<guid_t, guid_t>& oldToNew);

    // The 15 aspect variable names in write order, with the derived size's.
    static std::initializer_list<const char*> aspectVariableNames(DerivedTitleSize size);
};

// A widget with a title and background: the titled operations of Interface over its base widget.
template <typename T, class Interface, DerivedTitleSize Size>
class TitledWidget2D : public Widget2D<T>, public virtual Interface {
public:
    QOR_GUI_TITLED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The title block, then the background by its type, whatever the difference lock says; nothing
    // while the aspect variables are locked.
    void writeTitleAndBackgroundAspect();

    TitleAndBackground m_look;

protected:
    // The widget as its top-level object, so that a derived object's setters are reached.
    IWidget2D<T>* me() const;

    void writeTitleColor();
    void writeTitleFont();
    void writeBackgroundColor();
    void writeBackgroundImage();
    void writeBackgroundSubImage();
    void writeBackgroundVisibility();
};

#define QOR_TITLED_WIDGET_INSTANCES(X) \
    X(IFormWindowWidget2D, DerivedTitleSize::HEIGHT) \
    X(IFrameWindowWidget2D, DerivedTitleSize::HEIGHT) \
    X(IFrameBoxWidget2D, DerivedTitleSize::HALF_SIZE)
#define QOR_DECLARE_TITLED_WIDGET_INSTANCE(Interface, Size) \
    extern template class TitledWidget2D<float, Interface<float>, Size>; \
    extern template class TitledWidget2D<double, Interface<double>, Size>;
QOR_TITLED_WIDGET_INSTANCES(QOR_DECLARE_TITLED_WIDGET_INSTANCE)
#undef QOR_DECLARE_TITLED_WIDGET_INSTANCE

// ---- keys

namespace titled_keys {
QOR_SERIALIZED_KEY(title, "title")
QOR_SERIALIZED_KEY(titleColor, "titleColor")
QOR_SERIALIZED_KEY(titleFont, "titleFont")
QOR_SERIALIZED_KEY(backgroundColor, "backgroundColor")
QOR_SERIALIZED_KEY(backgroundImageID, "backgroundImageID")
QOR_SERIALIZED_KEY(backgroundType, "backgroundType")
} // namespace titled_keys

template <class Visit>
bool_t TitleAndBackground::visitKeys(Visit& visit)
{
    using namespace element_fields;
    return visit(titled_keys::title(), keptString(m_title)) &&
           visit(titled_keys::titleColor(), structure(m_titleColor)) &&
           visit(titled_keys::titleFont(), structure(m_titleFont)) &&
           visit(titled_keys::backgroundColor(), structure(m_backgroundColor)) &&
           visit(titled_keys::backgroundImageID(), structure(m_backgroundImageID)) &&
           visit(titled_keys::backgroundType(),
                 enumeration(m_backgroundType, constantMapCallbackDrawingPatternTypeEnum));
}

} // namespace qor

#endif
