// The list view's full aspect update and the names it writes itself.
#include "qor_constantNameMap.h"
#include "qor_listView.h"
#include "qor_listViewAspectNames.h"

#include <vector>

namespace qor {

namespace {

// Every name the view writes: the fixed ones and the five of each item state.
const ConstantNameMap<unsigned char>& ownAspectVariables()
{
    // Built once, on the first call, and never deleted, so the set can still be asked while static
    // objects are being destroyed. The m_data pointers taken from styleName belong to strings that
    // are never deleted either, so they stay valid as long as the map does.
    static const ConstantNameMap<unsigned char>& names = *[] {
        std::vector<ConstantNameMap<unsigned char>::Entry> entries;
#define QOR_LIST_VIEW_OWN_NAME(function, text) entries.push_back({text, 0});
        QOR_LIST_VIEW_ASPECT_NAMES(QOR_LIST_VIEW_OWN_NAME)
#undef QOR_LIST_VIEW_OWN_NAME
        for (unsigned int style = 0; style < LIST_VIEW_STYLE_COUNT; ++style)
            for (unsigned int variable = 0; variable < listViewAspect::STYLE_VARIABLE_COUNT; ++variable)
                entries.push_back(
                    {listViewAspect::styleName(style, static_cast<listViewAspect::StyleVariable>(variable)).m_data, 0});
        // Every entry carries the value 0; the map serves as a set and only the presence of a name
        // matters.
        return new ConstantNameMap<unsigned char>(entries.data(), entries.size());
    }();
    return names;
}

} // namespace

// The base widget's names are asked first, then the view's own set. A name added to
// QOR_LIST_VIEW_ASPECT_NAMES or to the style suffixes is covered here without further change.
template <typename T>
bool_t ListViewWidget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    if (Widget2D<T>::isAspectVariableAlreadyStored(name)) return 1;
    String key(name);
    unsigned char value = 0;
    // The converted value is dropped; the result only tells whether the name was found.
    return ownAspectVariables().convert(key, value, 1);
}

template <typename T>
void ListViewWidget2D<T>::updateUnfoldedAspect()
{
    // The base widget writes its variables first, the list view's follow.
    Widget2D<T>::updateUnfoldedAspect();
    updateListViewAspect();
}

// While the aspect variables are locked, only the border feature and the dirty marks are handled;
// the block of variable writes is skipped and updateScrollBars returns by itself.
template <typename T>
void ListViewWidget2D<T>::updateListViewAspect()
{
    using namespace listViewAspect;
    IListViewWidget2D<T>* me = self();
    selectBorderFeature();
    if (!me->areAspectVariablesLocked()) {
        // The background: the hidden flags, and the values of the layers shown.
        const unsigned int type = static_cast<unsigned int>(m_backgroundType);
        // Type 1 shows the colour alone, type 2 the image alone, types from 3 up both, and type 0
        // neither. For type 2, "Background.Color.Hidden" is written as 1 and
        // "Background.Image.Hidden" as 0.
        const bool colorShown = type == 1 || type >= 3;
        const bool imageShown = type >= 2;
        me->setAspectVariableValueBool(backgroundColorHidden(), colorShown ? 0 : 1);
        // This test and the one for type 1 below exclude each other, so the colour is written at
        // most once: before the image's hidden flag when both layers show, after it when the
        // colour stands alone.
        if (type >= 3) me->setAspectVariableValueColorRGBAFloat(backgroundColor(), m_backgroundColor);
        me->setAspectVariableValueBool(backgroundImageHidden(), imageShown ? 0 : 1);
        if (type == 1) me->setAspectVariableValueColorRGBAFloat(backgroundColor(), m_backgroundColor);
        if (imageShown) {
            me->setAspectVariableValueGUID(backgroundImage(), m_backgroundImage.m_guid);
            me->setAspectVariableValueUInt32(backgroundSubImageID(), m_backgroundImage.m_subDataID);
        }

        // Both list pointers are written even when null, so the variable follows a list that was
        // taken away.
        me->setAspectVariableValueObjectByRef(columns(), m_columns.m_list);
        me->setAspectVariableValueObjectByRef(viewItems(), m_listItems.m_list);
        me->setAspectVariableValueFloat(marginLeft(), static_cast<float>(m_marginLeft));
        me->setAspectVariableValueFloat(marginRight(), static_cast<float>(m_marginRight));
        me->setAspectVariableValueFloat(marginTop(), static_cast<float>(m_marginTop));
        me->setAspectVariableValueFloat(marginBottom(), static_cast<float>(m_marginBottom));

        // The item states; the normal one's font follows its text colour.
        for (unsigned int style = 0; style < LIST_VIEW_STYLE_COUNT; ++style) {
            const ListViewItemStyle& look = m_itemStyles[style];
            me->setAspectVariableValueColorRGBAFloat(styleName(style, STYLE_TEXT_COLOR), look.m_textColor);
            // The font is written once, with the normal state, because the name table has a single
            // set of font names for all states.
            if (style == LIST_VIEW_STYLE_Item) {
                me->setAspectVariableValueString(fontFamily(), m_itemTextFont.m_family);
                me->setAspectVariableValueFloat(fontSize(), m_itemTextFont.m_size);
                me->setAspectVariableValueBool(fontBold(), m_itemTextFont.m_bold);
                me->setAspectVariableValueBool(fontItalic(), m_itemTextFont.m_italic);
                me->setAspectVariableValueBool(fontUnderline(), m_itemTextFont.m_underline);
                me->setAspectVariableValueBool(fontStrikeOut(), m_itemTextFont.m_strikeOut);
                me->setAspectVariableValueBool(fontRaster(), m_itemTextFont.m_raster);
            }
            me->setAspectVariableValueColorRGBAFloat(styleName(style, STYLE_BACKGROUND_COLOR), look.m_backgroundColor);
            me->setAspectVariableValueGUID(styleName(style, STYLE_BACKGROUND_IMAGE), look.m_backgroundImage.m_guid);
            me->setAspectVariableValueUInt32(styleName(style, STYLE_BACKGROUND_SUB_IMAGE),
                                             look.m_backgroundImage.m_subDataID);
            me->setAspectVariableValueInt32(styleName(style, STYLE_BACKGROUND_TYPE),
                                            static_cast<int32_t>(look.m_backgroundType));
        }

        const int32_t mode = listViewAspect::viewModeOf(m_behavior);
        me->setAspectVariableValueInt32(viewMode(), mode);
        me->setAspectVariableValueBool(marginNewline(), m_marginNewline);
        me->setAspectVariableValueBool(marginNewcolumn(), m_marginNewcolumn);
        me->setAspectVariableValueUInt32(maxHeightInRows(), m_maxHeightInRows);
        me->setAspectVariableValueBool(irregularItems(), m_irregularItems);
        me->setAspectVariableValueBool(lineCounter(), m_lineCounter);
    }
    // The container view rebuilds its rows from dirty lists.
    if (m_columns.m_list != nullptr) m_columns.m_list->setDirty(1);
    // The marks are set outside the lock test, so a list changed while the variables are locked is
    // still marked.
    if (m_listItems.m_list != nullptr) m_listItems.m_list->setDirty(1);
    me->updateScrollBars();
}

// An explicit instantiation covers only the members defined above it, so a new member of this file
// must go before these two lines.
template class ListViewWidget2D<float>;
template class ListViewWidget2D<double>;

} // namespace qor
