// The aspect variables a list view writes, by name: one table for the setters, the full update and
// the set of names the view stores itself.
#ifndef QOR_GUI_LIST_VIEW_ASPECT_NAMES_H
#define QOR_GUI_LIST_VIEW_ASPECT_NAMES_H

#include "qor_listView.h"
#include "qor_serializedField.h"

// X(function, name) of every name but the item styles', in the order of the full update.
#define QOR_LIST_VIEW_ASPECT_NAMES(X) \
    X(backgroundColorHidden, "Background.Color.Hidden") \
    X(backgroundImageHidden, "Background.Image.Hidden") \
    X(backgroundColor, "Background.Color") \
    X(backgroundImage, "Background.Image") \
    X(backgroundSubImageID, "Background.Image.SubImageID") \
    X(columns, "ContainerView.Columns") \
    X(viewItems, "ContainerView.ViewItems") \
    X(marginLeft, "ContainerView.MarginLeft") \
    X(marginRight, "ContainerView.MarginRight") \
    X(marginTop, "ContainerView.MarginTop") \
    X(marginBottom, "ContainerView.MarginBottom") \
    X(offsetX, "ContainerView.OffsetPosition.X") \
    X(offsetY, "ContainerView.OffsetPosition.Y") \
    X(viewMode, "ContainerView.ViewMode") \
    X(marginNewline, "ContainerView.MarginNewline") \
    X(marginNewcolumn, "ContainerView.MarginNewcolumn") \
    X(maxHeightInRows, "ContainerView.MaxHeightInRows") \
    X(irregularItems, "ContainerView.IrregularItems") \
    X(lineCounter, "ContainerView.LineCounter") \
    X(fontFamily, "ContainerView.Item.Text.Font.Family") \
    X(fontSize, "ContainerView.Item.Text.Font.Size") \
    X(fontBold, "ContainerView.Item.Text.Font.Bold") \
    X(fontItalic, "ContainerView.Item.Text.Font.Italic") \
    X(fontUnderline, "ContainerView.Item.Text.Font.Underline") \
    X(fontStrikeOut, "ContainerView.Item.Text.Font.StrikeOut") \
    X(fontRaster, "ContainerView.Item.Text.Font.Raster") \
    X(hScrollBarHidden, "HScrollBar.Hidden") \
    X(hScrollBarEnabled, "HScrollBar.Enabled") \
    X(hScrollBarSmallChange, "HScrollBar.SmallChange") \
    X(hScrollBarLargeChange, "HScrollBar.LargeChange") \
    X(hScrollBarMax, "HScrollBar.Max") \
    X(hScrollBarValue, "HScrollBar.Value") \
    X(vScrollBarHidden, "VScrollBar.Hidden") \
    X(vScrollBarEnabled, "VScrollBar.Enabled") \
    X(vScrollBarSmallChange, "VScrollBar.SmallChange") \
    X(vScrollBarLargeChange, "VScrollBar.LargeChange") \
    X(vScrollBarMax, "VScrollBar.Max") \
    X(vScrollBarValue, "VScrollBar.Value") \
    X(containerSizeOnScreen, "Temp.ContainerSizeOnScreen") \
    X(maxContainerSize, "Temp.MaxContainerSize") \
    X(averageItemSize, "Temp.AverageItemSize")

// The five variables of an item state, after its prefix ("ContainerView.Item." and the state's).
#define QOR_LIST_VIEW_STYLE_SUFFIXES(X) \
    X(TEXT_COLOR, "Text.Color") \
    X(BACKGROUND_COLOR, "Background.Color") \
    X(BACKGROUND_IMAGE, "Background.ImageGUID") \
    X(BACKGROUND_SUB_IMAGE, "Background.SubImageID") \
    X(BACKGROUND_TYPE, "Background.Type")

namespace qor {
namespace listViewAspect {

// Turns each row of the table into a function such as marginLeft(), so the setters and
// ownAspectVariables share one spelling. The four names after it stand outside the table and are
// therefore not in the set of stored names; containerView is the feedback value that
// findContainerView asks for.
QOR_LIST_VIEW_ASPECT_NAMES(QOR_SERIALIZED_KEY)
QOR_SERIALIZED_KEY(containerView, "ContainerView")
QOR_SERIALIZED_KEY(normal, "Normal")
QOR_SERIALIZED_KEY(noBorder, "NoBorder")
QOR_SERIALIZED_KEY(thinBorder, "ThinBorder")

#define QOR_LIST_VIEW_STYLE_SUFFIX_INDEX(Name, text) STYLE_##Name,
enum StyleVariable : unsigned int { QOR_LIST_VIEW_STYLE_SUFFIXES(QOR_LIST_VIEW_STYLE_SUFFIX_INDEX) STYLE_VARIABLE_COUNT };
#undef QOR_LIST_VIEW_STYLE_SUFFIX_INDEX

// The full name of one variable of one item state.
inline const String& styleName(unsigned int style, StyleVariable variable)
{
// Picks the text out of a suffix row. The suffix array expands the same rows as StyleVariable, so
// its order matches that enum by construction.
#define QOR_LIST_VIEW_STYLE_NAME(Name, text) text,
// Joins the common start and the state's prefix at compile time as adjacent string literals, which
// requires prefix to be a literal in the state table.
#define QOR_LIST_VIEW_STYLE_PREFIX(X, State, state, prefix, EXTRA, BACKGROUND) "ContainerView.Item." prefix,
    // Expands the same state table as ListViewItemStyleIndex, so prefixes[s] belongs to style s
    // even after a state is inserted or moved.
    static const char* const prefixes[] = {QOR_CONTAINER_VIEW_ITEM_STATES(QOR_LIST_VIEW_STYLE_PREFIX, ~)};
    static const char* const suffixes[] = {QOR_LIST_VIEW_STYLE_SUFFIXES(QOR_LIST_VIEW_STYLE_NAME)};
#undef QOR_LIST_VIEW_STYLE_PREFIX
#undef QOR_LIST_VIEW_STYLE_NAME
    // All names are built together on the first call and kept for the life of the process. That
    // lets styleName return references, and lets ownAspectVariables take their character pointers,
    // without copies.
    static const String* const names = [] {
        String* built = new String[LIST_VIEW_STYLE_COUNT * STYLE_VARIABLE_COUNT];
        for (unsigned int s = 0; s < LIST_VIEW_STYLE_COUNT; ++s)
            for (unsigned int v = 0; v < STYLE_VARIABLE_COUNT; ++v)
            {
                // One block of variables for each state: with five variables, variable 4 of style
                // 2 is at 2 * 5 + 4 = 14. The return below must use the same formula.
                String& name = built[s * STYLE_VARIABLE_COUNT + v];
                // The assignment starts the name and the append completes it, so the text colour's
                // name ends in "Text.Color" after the state's prefix.
                name = prefixes[s];
                name += suffixes[v];
            }
        return built;
    }();
    // The index is not checked: style must be below LIST_VIEW_STYLE_COUNT and variable below
    // STYLE_VARIABLE_COUNT.
    return names[style * STYLE_VARIABLE_COUNT + variable];
}

// "ContainerView.ViewMode" of a behaviour: ROWS 1, ROWS_COLUMNS 2, ICONS and anything else 0.
inline int32_t viewModeOf(ListViewWidget2DBehaviorEnum behavior)
{
    // The mode is chosen by enumerator and not by a cast, so renumbering the behaviour enum leaves
    // the numbers written to the container view unchanged.
    if (behavior == ListViewWidget2DBehaviorEnum::ROWS) return 1;
    if (behavior == ListViewWidget2DBehaviorEnum::ROWS_COLUMNS) return 2;
    return 0;
}

} // namespace listViewAspect
} // namespace qor

#endif
