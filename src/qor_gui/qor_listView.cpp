// The list view's data model: fields and defaults, the property setters, the two lists, the
// lifecycle, the file keys and the GUID walks.
#include "qor_listView.h"

#include "qor_elementFields.h"
#include "qor_guiLevelFrame.h"
#include "qor_guiEnumerationNames.h"
#include "qor_interfaceCast.h"
#include "qor_listEntry.h"
#include "qor_listViewAspectNames.h"

namespace qor {

namespace {

namespace keys {
// These strings are the names in the files, so changing one stops older files from matching it.
// The four keys of each item state are not listed here because styleKey builds them. The last two
// are not fields: listOfObjects is passed along when a held list is read, and textures is the key
// under which image GUIDs are collected.
QOR_SERIALIZED_KEY(backgroundColor, "backgroundColor")
QOR_SERIALIZED_KEY(backgroundImageID, "backgroundImageID")
QOR_SERIALIZED_KEY(backgroundType, "backgroundType")
QOR_SERIALIZED_KEY(itemTextFont, "itemTextFont")
QOR_SERIALIZED_KEY(border, "border")
QOR_SERIALIZED_KEY(behavior, "behavior")
QOR_SERIALIZED_KEY(multiSelection, "multiSelection")
QOR_SERIALIZED_KEY(columns, "columns")
QOR_SERIALIZED_KEY(listItems, "listItems")
QOR_SERIALIZED_KEY(marginLeft, "marginLeft")
QOR_SERIALIZED_KEY(marginRight, "marginRight")
QOR_SERIALIZED_KEY(marginTop, "marginTop")
QOR_SERIALIZED_KEY(marginBottom, "marginBottom")
QOR_SERIALIZED_KEY(marginNewline, "marginNewline")
QOR_SERIALIZED_KEY(marginNewcolumn, "marginNewcolumn")
QOR_SERIALIZED_KEY(maxHeightInRows, "maxHeightInRows")
QOR_SERIALIZED_KEY(irregularItems, "irregularItems")
QOR_SERIALIZED_KEY(editable, "editable")
QOR_SERIALIZED_KEY(hScroll, "hScroll")
QOR_SERIALIZED_KEY(hScrollAutoHide, "hScrollAutoHide")
QOR_SERIALIZED_KEY(vScroll, "vScroll")
QOR_SERIALIZED_KEY(vScrollAutoHide, "vScrollAutoHide")
QOR_SERIALIZED_KEY(lineCounter, "lineCounter")
QOR_SERIALIZED_KEY(mouseWheel, "mouseWheel")
QOR_SERIALIZED_KEY(listOfObjects, "ListOfObjects")
QOR_SERIALIZED_KEY(textures, "Textures")

// The four keys of each item state: text colour, background colour, image, type
// ("itemOutOfFocusTextColor", ...).
enum StyleKey : unsigned int { TEXT_COLOR, BACKGROUND_COLOR, BACKGROUND_IMAGE, BACKGROUND_TYPE, STYLE_KEY_COUNT };
// Returns a reference into a table shared by all calls, so callers may keep it and no String is
// built per visit. Both arguments must be in range, as nothing checks them.
inline const String& styleKey(unsigned int style, StyleKey key)
{
// The order of the four texts must match StyleKey, since the table is indexed by that enum. The
// stringized state parameter gives the prefix, so state itemOutOfFocus yields
// "itemOutOfFocusTextColor" first.
#define QOR_LIST_VIEW_STYLE_KEYS(X, State, state, prefix, EXTRA, BACKGROUND) \
    #state "TextColor", #state "BackgroundColor", #state "BackgroundImageID", #state "BackgroundType",
    // One group of four texts per state, in the order of the state macro. That order has to agree
    // with the LIST_VIEW_STYLE_ constants, or a state would be filed under the keys of another.
    static const char* const texts[] = {QOR_CONTAINER_VIEW_ITEM_STATES(QOR_LIST_VIEW_STYLE_KEYS, ~)};
#undef QOR_LIST_VIEW_STYLE_KEYS
    // Built once, on the first call, by the initializer of a function-local static. The array is
    // never deleted, so the references handed out stay valid even while other static objects are
    // being destroyed at exit.
    static const String* const names = [] {
        String* built = new String[LIST_VIEW_STYLE_COUNT * STYLE_KEY_COUNT];
        for (unsigned int index = 0; index < LIST_VIEW_STYLE_COUNT * STYLE_KEY_COUNT; ++index)
            built[index] = texts[index];
        return built;
    }();
    // For style 2 and BACKGROUND_IMAGE, which is 2, the index is 2 * 4 + 2 = 10, the third text of
    // the third state.
    return names[style * STYLE_KEY_COUNT + key];
}
} // namespace keys

// Left without a definition, so using it with a scalar type that has no specialization below fails
// at compile time.
template <typename T>
struct ListViewWidget2DSignatures;
// Spells out the function name that collectResourceGUIDReferences hands to forEachOwnEntry for its
// warnings. The scalar type is the one part that varies, so a change to that method's signature
// has to be repeated in this text.
#define QOR_DEFINE_LIST_VIEW_SIGNATURES(Scalar) \
    template <> \
    struct ListViewWidget2DSignatures<Scalar> { \
        static constexpr const char* walks = "void qor::ListViewWidget2D<T>::collectResourceGUIDReferences(" \
                                             "bool_t, qor::HashMultiSet<qor::String, guid_t>&) const [with T = " \
                                             #Scalar "; bool_t = unsigned char]"; \
    };
QOR_DEFINE_LIST_VIEW_SIGNATURES(float)
QOR_DEFINE_LIST_VIEW_SIGNATURES(double)
#undef QOR_DEFINE_LIST_VIEW_SIGNATURES

const ColorRGBA<float> WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const ColorRGBA<float> BLACK(0.0f, 0.0f, 0.0f, 1.0f);

// The own entries of the view's lists: items, then columns, each of its class and scalar type; a
// null or foreign entry is skipped with a WARNING.
template <typename T, class Visit>
void forEachOwnEntry(const ListViewWidget2D<T>& view, const char* function, Visit&& visit)
{
    // Goes through persisted(), the same access the writer uses, so a list held by reference is
    // not walked: its entries belong to whoever shared it.
    forEachEntryOf<IListItem2D<T> >(view.m_listItems.persisted(), QOR_LIST_ITEM_2D_CLASS_GUID, function, 1,
                                    [&](IListItem2D<T>* item) { visit(static_cast<IObject*>(item)); });
    // Both walks cast to IObject so that one visitor can take items and columns alike.
    forEachEntryOf<IListColumn2D<T> >(view.m_columns.persisted(), QOR_LIST_COLUMN_2D_CLASS_GUID, function, 1,
                                      [&](IListColumn2D<T>* column) { visit(static_cast<IObject*>(column)); });
}

} // namespace

// ---- the lists

void ListViewList::hold(IListOfObjects* list, bool_t byReference)
{
    // The new reference or clone is obtained before the old list is let go. This makes it valid to
    // pass the list already held: by reference its count goes from 1 to 2 and back to 1, and as a
    // copy it is cloned while it still exists.
    IListOfObjects* held = nullptr;
    if (list != nullptr) {
        if (byReference) {
            list->addRef();
            held = list;
        } else {
            // The caller keeps its own list. Later changes to it do not reach this clone.
            held = cloneMember(list);
        }
    }
    IListOfObjects* previous = m_list;
    m_list = held;
    // Without a held list the flag is 0 whatever was asked for, so an empty holder does not count
    // as shared.
    m_byReference = held != nullptr ? byReference : 0;
    // Released last, when the members already describe the new state, because this may destroy the
    // previous list and its entries.
    if (previous != nullptr) previous->release();
}

void ListViewList::release()
{
    // The member is emptied before the release, so nothing that runs during the list's destruction
    // can reach it through this holder. Calling it again on an empty holder does nothing.
    IListOfObjects* previous = m_list;
    m_list = nullptr;
    m_byReference = 0;
    if (previous != nullptr) previous->release();
}

// ---- the companion

QOR_DEFINE_GUI_COMPANION_COPY(ListViewWidget2D, IListViewWidget2D)

template <typename T>
bool_t ListViewWidget2DCompanion<T>::consumeListItemsDirtiness()
{
    // Reads and clears in one step, so each change is reported once: after setListItems the first
    // call returns 1 and the next returns 0, until the items are set, cleared or marked dirty
    // again.
    const bool_t dirty = this->m_object->m_listItemsDirty;
    this->m_object->m_listItemsDirty = 0;
    return dirty;
}

// ---- lifecycle

QOR_DEFINE_GUI_LEVEL_FRAME(ListViewWidget2D, Widget2D<T>, IListViewWidget2D, QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID,
                           m_listViewWidget2DReserved)

template <typename T>
void ListViewWidget2D<T>::init_This()
{
    // The defaults are assigned straight to the members, not through the setters, so no aspect
    // variable is written here.
    m_backgroundColor = WHITE;
    m_backgroundImage = ResourceID();
    m_backgroundType = DrawingPatternTypeEnum::COLOR;
    m_itemTextFont = FontDescription("Liberation Sans", 10.0f, 0, 0, 0, 0);
    for (unsigned int style = 0; style < LIST_VIEW_STYLE_COUNT; ++style) {
        // Relies on the order of the style constants: the states before ItemSelected get a white
        // colour with no background drawn, and ItemSelected and those after it get the selection
        // blue drawn as a colour. Where a new state is placed in the list therefore decides its
        // default look.
        const bool selected = style >= LIST_VIEW_STYLE_ItemSelected;
        ListViewItemStyle& look = m_itemStyles[style];
        look.m_textColor = BLACK;
        look.m_backgroundColor = selected ? QOR_CONTAINER_VIEW_SELECTION_BLUE() : WHITE;
        look.m_backgroundImage = ResourceID();
        look.m_backgroundType = selected ? DrawingPatternTypeEnum::COLOR : DrawingPatternTypeEnum::NONE;
    }
    m_border = BorderTypeEnum::NORMAL;
    m_behavior = ListViewWidget2DBehaviorEnum::ROWS;
    m_multiSelection = 0;
    // Releasing instead of just nulling gives back the lists of an object that is initialized a
    // second time. The holders must already be empty or hold live lists at this point.
    m_columns.release();
    m_listItems.release();
    m_marginLeft = m_marginRight = m_marginTop = m_marginBottom = T(0);
    m_marginNewline = 1;
    m_marginNewcolumn = 1;
    m_maxHeightInRows = 0;
    m_irregularItems = 0;
    m_editable = 1;
    m_hScroll = m_hScrollAutoHide = m_vScroll = m_vScrollAutoHide = 1;
    m_lineCounter = 0;
    m_mouseWheel = 1;
    m_hScrollSmallChange = m_vScrollSmallChange = T(0);
    // Starts dirty, so the first consumeListItemsDirtiness reports a change even if no list was
    // ever set.
    m_listItemsDirty = 1;
}

// Drops the lists and resets the images, the font, the colours and the scroll geometry. Margins,
// flags and enumerations keep their values, and init_This is what gives those their defaults
// again.
template <typename T>
void ListViewWidget2D<T>::release_This()
{
    m_backgroundColor = ColorRGBA<float>();
    m_backgroundImage = ResourceID();
    m_itemTextFont.clear();
    for (ListViewItemStyle& look : m_itemStyles) look = ListViewItemStyle();
    m_columns.release();
    m_listItems.release();
    m_scrollPosition = Vector2<T>();
    m_containerSizeOnScreen = RectSize<T>();
    m_maxContainerSize = RectSize<T>();
}

template <typename T>
void ListViewWidget2D<T>::copy_Backwards(const ListViewWidget2D<T>* p_src)
{
    assertCopySource(p_src);
    // The base level is copied first, then this level's fields. They are assigned directly, so the
    // copy writes no aspect variables for them here.
    Widget2D<T>::copy_Backwards(p_src);
    m_backgroundColor = p_src->m_backgroundColor;
    m_backgroundImage = p_src->m_backgroundImage;
    m_backgroundType = p_src->m_backgroundType;
    m_itemTextFont = p_src->m_itemTextFont;
    for (unsigned int style = 0; style < LIST_VIEW_STYLE_COUNT; ++style) m_itemStyles[style] = p_src->m_itemStyles[style];
    m_border = p_src->m_border;
    m_behavior = p_src->m_behavior;
    m_multiSelection = p_src->m_multiSelection;
    // The copy keeps the source's way of holding each list. An owned list is cloned, so the two
    // views can change theirs independently, while a shared list gets one more reference and both
    // views show the same object.
    m_columns.hold(p_src->m_columns.m_list, p_src->m_columns.m_byReference);
    m_listItems.hold(p_src->m_listItems.m_list, p_src->m_listItems.m_byReference);
    m_marginLeft = p_src->m_marginLeft;
    m_marginRight = p_src->m_marginRight;
    m_marginTop = p_src->m_marginTop;
    m_marginBottom = p_src->m_marginBottom;
    m_marginNewline = p_src->m_marginNewline;
    m_marginNewcolumn = p_src->m_marginNewcolumn;
    m_maxHeightInRows = p_src->m_maxHeightInRows;
    m_irregularItems = p_src->m_irregularItems;
    m_editable = p_src->m_editable;
    m_hScroll = p_src->m_hScroll;
    m_hScrollAutoHide = p_src->m_hScrollAutoHide;
    m_vScroll = p_src->m_vScroll;
    m_vScrollAutoHide = p_src->m_vScrollAutoHide;
    m_lineCounter = p_src->m_lineCounter;
    m_mouseWheel = p_src->m_mouseWheel;
    m_scrollPosition = p_src->m_scrollPosition;
    m_containerSizeOnScreen = p_src->m_containerSizeOnScreen;
    m_maxContainerSize = p_src->m_maxContainerSize;
}

template <typename T>
ListViewWidget2DReserved<T>* ListViewWidget2D<T>::getListViewWidget2DReserved() const
{
    return m_listViewWidget2DReserved;
}

template <typename T>
IListViewWidget2D<T>* ListViewWidget2D<T>::self() const
{
    // The setters write their aspect variables through the object returned here. When getTLIObject
    // leads to an IListViewWidget2D of the same scalar type, that one receives the calls,
    // otherwise this object does. The const_cast is needed because the method is const while its
    // result is used for writing.
    IListViewWidget2D<T>* top = interfaceCast<IListViewWidget2D<T>*>(this->getTLIObject());
    return top != nullptr ? top : const_cast<ListViewWidget2D<T>*>(this);
}

// ---- background, border, behaviour

template <typename T>
void ListViewWidget2D<T>::writeBackgroundVisibility(DrawingPatternTypeEnum type)
{
    // The type is split into two hidden flags by its number: 0 hides both colour and image, 1
    // leaves the colour visible, 2 leaves the image visible, and any other value shows both. For 1
    // the first test is false and the second true, so just the image is hidden.
    const unsigned int value = static_cast<unsigned int>(type);
    IListViewWidget2D<T>* me = self();
    me->setAspectVariableValueBool(listViewAspect::backgroundColorHidden(), value == 0 || value == 2);
    me->setAspectVariableValueBool(listViewAspect::backgroundImageHidden(), value == 0 || value == 1);
}

template <typename T>
void ListViewWidget2D<T>::selectBorderFeature()
{
    IListViewWidget2D<T>* me = self();
    // Stays null for every border other than NONE and THIN, which then goes straight to the normal
    // feature.
    const String* feature = nullptr;
    if (m_border == BorderTypeEnum::NONE) feature = &listViewAspect::noBorder();
    if (m_border == BorderTypeEnum::THIN) feature = &listViewAspect::thinBorder();
    // The normal feature is also the fallback when the aspect refuses the wanted one: for THIN, if
    // selecting thinBorder returns 0, normal is selected instead. The null test must come first
    // because the second operand dereferences the pointer.
    if (feature == nullptr || !me->selectAspectFeature(*feature)) me->selectAspectFeature(listViewAspect::normal());
}

template <typename T>
const ColorRGBA<float>& ListViewWidget2D<T>::getBackgroundColor() const
{
    return m_backgroundColor;
}

// A change made through this reference skips storeProperty and writes no aspect variable, unlike
// setBackgroundColor. The same holds for the other getMutable methods that return a reference to a
// value.
template <typename T>
ColorRGBA<float>& ListViewWidget2D<T>::getMutableBackgroundColor()
{
    return m_backgroundColor;
}

template <typename T>
void ListViewWidget2D<T>::setBackgroundColor(const ColorRGBA<float>& color)
{
    // storeProperty both stores the value and decides whether the variable is written, so a false
    // result ends the setter without touching the aspect. Most setters below follow this pattern.
    if (storeProperty(m_backgroundColor, color))
        self()->setAspectVariableValueColorRGBAFloat(listViewAspect::backgroundColor(), color);
}

template <typename T>
const guid_t& ListViewWidget2D<T>::getBackgroundImageGUID() const
{
    return m_backgroundImage.m_guid;
}

template <typename T>
void ListViewWidget2D<T>::setBackgroundImageGUID(const guid_t& guid)
{
    // The GUID and the sub-image ID share one ResourceID but are stored and written separately, so
    // changing the image leaves the old sub-image ID in place until it is set too.
    if (storeProperty(m_backgroundImage.m_guid, guid))
        self()->setAspectVariableValueGUID(listViewAspect::backgroundImage(), guid);
}

template <typename T>
uint32_t ListViewWidget2D<T>::getBackgroundSubImageID() const
{
    return m_backgroundImage.m_subDataID;
}

template <typename T>
void ListViewWidget2D<T>::setBackgroundSubImageID(uint32_t id)
{
    if (storeProperty(m_backgroundImage.m_subDataID, id))
        self()->setAspectVariableValueUInt32(listViewAspect::backgroundSubImageID(), id);
}

template <typename T>
DrawingPatternTypeEnum ListViewWidget2D<T>::getBackgroundType() const
{
    return m_backgroundType;
}

template <typename T>
void ListViewWidget2D<T>::setBackgroundType(DrawingPatternTypeEnum type)
{
    // The view's own background type reaches the aspect as two hidden flags, whereas the item
    // states write theirs as a single integer.
    if (storeProperty(m_backgroundType, type)) writeBackgroundVisibility(type);
}

// No difference test and no lock: the feature is selected whatever the value.
template <typename T>
BorderTypeEnum ListViewWidget2D<T>::getBorder() const
{
    return m_border;
}

template <typename T>
void ListViewWidget2D<T>::setBorder(BorderTypeEnum border)
{
    // Stored before the call, because selectBorderFeature takes the border from the member and not
    // from an argument.
    m_border = border;
    selectBorderFeature();
}

template <typename T>
ListViewWidget2DBehaviorEnum ListViewWidget2D<T>::getBehavior() const
{
    return m_behavior;
}

template <typename T>
void ListViewWidget2D<T>::setBehavior(ListViewWidget2DBehaviorEnum behavior)
{
    if (!storeProperty(m_behavior, behavior)) return;
    // The aspect gets the mode number that viewModeOf returns for the behaviour, not the
    // enumeration's own value.
    const int32_t mode = listViewAspect::viewModeOf(behavior);
    self()->setAspectVariableValueInt32(listViewAspect::viewMode(), mode);
}

// ---- item looks

template <typename T>
const FontDescription& ListViewWidget2D<T>::getItemTextFont() const
{
    return m_itemTextFont;
}

template <typename T>
FontDescription& ListViewWidget2D<T>::getMutableItemTextFont()
{
    return m_itemTextFont;
}

// Underline, strike-out and raster wait for the full update.
template <typename T>
void ListViewWidget2D<T>::setItemTextFont(const FontDescription& font)
{
    // The font is compared and stored as a whole, so a change of size alone still writes all four
    // variables below.
    if (!storeProperty(m_itemTextFont, font)) return;
    IListViewWidget2D<T>* me = self();
    me->setAspectVariableValueString(listViewAspect::fontFamily(), font.m_family);
    me->setAspectVariableValueFloat(listViewAspect::fontSize(), font.m_size);
    me->setAspectVariableValueBool(listViewAspect::fontBold(), font.m_bold);
    me->setAspectVariableValueBool(listViewAspect::fontItalic(), font.m_italic);
}

// One colour of an item state: getter, mutable getter and the setter writing its variable.
#define QOR_LIST_VIEW_STYLE_COLOR(State, Name, member, VARIABLE) \
    template <typename T> \
    const ColorRGBA<float>& ListViewWidget2D<T>::get##State##Name() const \
    { \
        return m_itemStyles[LIST_VIEW_STYLE_##State].member; \
    } \
    template <typename T> \
    ColorRGBA<float>& ListViewWidget2D<T>::getMutable##State##Name() \
    { \
        return m_itemStyles[LIST_VIEW_STYLE_##State].member; \
    } \
    template <typename T> \
    void ListViewWidget2D<T>::set##State##Name(const ColorRGBA<float>& color) \
    { \
        if (storeProperty(m_itemStyles[LIST_VIEW_STYLE_##State].member, color)) \
            self()->setAspectVariableValueColorRGBAFloat( \
                listViewAspect::styleName(LIST_VIEW_STYLE_##State, listViewAspect::VARIABLE), color); \
    }

// Generates the accessors of one item state. State is pasted into both the method names and the
// LIST_VIEW_STYLE_ constant, so the two must use the same spelling, and each generated method
// needs its declaration in the class.
#define QOR_LIST_VIEW_STYLE_ACCESSORS(X, State, state, prefix, EXTRA, BACKGROUND) \
    QOR_LIST_VIEW_STYLE_COLOR(State, TextColor, m_textColor, STYLE_TEXT_COLOR) \
    QOR_LIST_VIEW_STYLE_COLOR(State, BackgroundColor, m_backgroundColor, STYLE_BACKGROUND_COLOR) \
    template <typename T> \
    const guid_t& ListViewWidget2D<T>::get##State##BackgroundImageGUID() const \
    { \
        return m_itemStyles[LIST_VIEW_STYLE_##State].m_backgroundImage.m_guid; \
    } \
    template <typename T> \
    void ListViewWidget2D<T>::set##State##BackgroundImageGUID(const guid_t& guid) \
    { \
        if (storeProperty(m_itemStyles[LIST_VIEW_STYLE_##State].m_backgroundImage.m_guid, guid)) \
            self()->setAspectVariableValueGUID( \
                listViewAspect::styleName(LIST_VIEW_STYLE_##State, listViewAspect::STYLE_BACKGROUND_IMAGE), guid); \
    } \
    template <typename T> \
    uint32_t ListViewWidget2D<T>::get##State##BackgroundSubImageID() const \
    { \
        return m_itemStyles[LIST_VIEW_STYLE_##State].m_backgroundImage.m_subDataID; \
    } \
    template <typename T> \
    void ListViewWidget2D<T>::set##State##BackgroundSubImageID(uint32_t id) \
    { \
        if (storeProperty(m_itemStyles[LIST_VIEW_STYLE_##State].m_backgroundImage.m_subDataID, id)) \
            self()->setAspectVariableValueUInt32( \
                listViewAspect::styleName(LIST_VIEW_STYLE_##State, listViewAspect::STYLE_BACKGROUND_SUB_IMAGE), id); \
    } \
    template <typename T> \
    DrawingPatternTypeEnum ListViewWidget2D<T>::get##State##BackgroundType() const \
    { \
        return m_itemStyles[LIST_VIEW_STYLE_##State].m_backgroundType; \
    } \
    template <typename T> \
    void ListViewWidget2D<T>::set##State##BackgroundType(DrawingPatternTypeEnum type) \
    { \
        if (storeProperty(m_itemStyles[LIST_VIEW_STYLE_##State].m_backgroundType, type)) \
            self()->setAspectVariableValueInt32( \
                listViewAspect::styleName(LIST_VIEW_STYLE_##State, listViewAspect::STYLE_BACKGROUND_TYPE), \
                static_cast<int32_t>(type)); \
    }
// Expands the block once per item state. The ~ just fills the X parameter, which the macro does
// not use.
QOR_CONTAINER_VIEW_ITEM_STATES(QOR_LIST_VIEW_STYLE_ACCESSORS, ~)
#undef QOR_LIST_VIEW_STYLE_ACCESSORS
#undef QOR_LIST_VIEW_STYLE_COLOR

// ---- layout values and switches

// Values with an aspect variable: (type, getter, setter stem, member, write(me, value)).
#define QOR_LIST_VIEW_MARGIN(Name, member, name) \
    template <typename T> \
    const T& ListViewWidget2D<T>::get##Name() const \
    { \
        return member; \
    } \
    template <typename T> \
    T& ListViewWidget2D<T>::getMutable##Name() \
    { \
        return member; \
    } \
    template <typename T> \
    void ListViewWidget2D<T>::set##Name(const T& value) \
    { \
        if (storeProperty(member, value)) \
            self()->setAspectVariableValueFloat(listViewAspect::name(), static_cast<float>(value)); \
    }
QOR_LIST_VIEW_MARGIN(MarginLeft, m_marginLeft, marginLeft)
QOR_LIST_VIEW_MARGIN(MarginRight, m_marginRight, marginRight)
QOR_LIST_VIEW_MARGIN(MarginTop, m_marginTop, marginTop)
QOR_LIST_VIEW_MARGIN(MarginBottom, m_marginBottom, marginBottom)
#undef QOR_LIST_VIEW_MARGIN

// Flags written to a Boolean aspect variable (negated for the scroll bars' hidden flags).
#define QOR_LIST_VIEW_WRITTEN_FLAG(test, Name, member, name, shown) \
    template <typename T> \
    bool_t ListViewWidget2D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void ListViewWidget2D<T>::set##Name(bool_t value) \
    { \
        if (storeProperty(member, value)) self()->setAspectVariableValueBool(listViewAspect::name(), shown); \
    }
QOR_LIST_VIEW_WRITTEN_FLAG(hasMarginNewline, MarginNewline, m_marginNewline, marginNewline, value)
QOR_LIST_VIEW_WRITTEN_FLAG(hasMarginNewcolumn, MarginNewcolumn, m_marginNewcolumn, marginNewcolumn, value)
QOR_LIST_VIEW_WRITTEN_FLAG(hasIrregularItems, IrregularItems, m_irregularItems, irregularItems, value)
QOR_LIST_VIEW_WRITTEN_FLAG(hasLineCounter, LineCounter, m_lineCounter, lineCounter, value)
QOR_LIST_VIEW_WRITTEN_FLAG(hasHScroll, HScroll, m_hScroll, hScrollBarHidden, value ? 0 : 1)
QOR_LIST_VIEW_WRITTEN_FLAG(hasVScroll, VScroll, m_vScroll, vScrollBarHidden, value ? 0 : 1)
#undef QOR_LIST_VIEW_WRITTEN_FLAG

// Flags only stored (and persisted).
#define QOR_LIST_VIEW_STORED_FLAG(test, Name, member) \
    template <typename T> \
    bool_t ListViewWidget2D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void ListViewWidget2D<T>::set##Name(bool_t value) \
    { \
        member = value; \
    }
QOR_LIST_VIEW_STORED_FLAG(hasMultiSelection, MultiSelection, m_multiSelection)
QOR_LIST_VIEW_STORED_FLAG(isEditable, Editable, m_editable)
QOR_LIST_VIEW_STORED_FLAG(hasHScrollAutoHide, HScrollAutoHide, m_hScrollAutoHide)
QOR_LIST_VIEW_STORED_FLAG(hasVScrollAutoHide, VScrollAutoHide, m_vScrollAutoHide)
QOR_LIST_VIEW_STORED_FLAG(hasMouseWheel, MouseWheel, m_mouseWheel)
#undef QOR_LIST_VIEW_STORED_FLAG

template <typename T>
uint32_t ListViewWidget2D<T>::getMaxHeightInRows() const
{
    return m_maxHeightInRows;
}

template <typename T>
void ListViewWidget2D<T>::setMaxHeightInRows(uint32_t rows)
{
    if (storeProperty(m_maxHeightInRows, rows))
        self()->setAspectVariableValueUInt32(listViewAspect::maxHeightInRows(), rows);
}

template <typename T>
const T& ListViewWidget2D<T>::getHScrollPosition() const
{
    return m_scrollPosition.x;
}

template <typename T>
T& ListViewWidget2D<T>::getMutableHScrollPosition()
{
    // Gives direct access to the stored component. Moving the position this way informs neither
    // the aspect nor the items' dirty flag.
    return m_scrollPosition.x;
}

template <typename T>
const T& ListViewWidget2D<T>::getVScrollPosition() const
{
    return m_scrollPosition.y;
}

template <typename T>
T& ListViewWidget2D<T>::getMutableVScrollPosition()
{
    return m_scrollPosition.y;
}

template <typename T>
const RectSize<T>& ListViewWidget2D<T>::getContainerSizeOnScreen() const
{
    return m_containerSizeOnScreen;
}

template <typename T>
const RectSize<T>& ListViewWidget2D<T>::getMaxContainerSize() const
{
    return m_maxContainerSize;
}

template <typename T>
const T& ListViewWidget2D<T>::getHScrollSmallChange() const
{
    return m_hScrollSmallChange;
}

template <typename T>
const T& ListViewWidget2D<T>::getVScrollSmallChange() const
{
    return m_vScrollSmallChange;
}

// ---- the lists

template <typename T>
IListOfObjects* ListViewWidget2D<T>::getColumns() const
{
    // Returns the held pointer without adding a reference. It can dangle after setColumns,
    // clearColumns or the end of the view, so a caller that keeps it needs a reference of its own.
    return m_columns.m_list;
}

template <typename T>
IListOfObjects* ListViewWidget2D<T>::getMutableColumns(bool_t addRef)
{
    return getMutableMember(m_columns.m_list, addRef);
}

template <typename T>
void ListViewWidget2D<T>::setColumns(IListOfObjects* list, bool_t byReference)
{
    // Columns are just held: unlike setListItems, this sets no dirty flag and writes no aspect
    // variable. A null list empties the holder, as clearColumns does.
    m_columns.hold(list, byReference);
}

template <typename T>
void ListViewWidget2D<T>::clearColumns()
{
    m_columns.release();
}

template <typename T>
IListOfObjects* ListViewWidget2D<T>::getListItems() const
{
    return m_listItems.m_list;
}

template <typename T>
IListOfObjects* ListViewWidget2D<T>::getMutableListItems(bool_t addRef)
{
    return getMutableMember(m_listItems.m_list, addRef);
}

template <typename T>
void ListViewWidget2D<T>::setListItems(IListOfObjects* list, bool_t byReference)
{
    // A null list takes the clearing path, which marks the items dirty but writes no aspect
    // variable.
    if (list == nullptr) {
        clearListItems();
        return;
    }
    // From here on the code uses m_listItems.m_list and not the argument, because without
    // byReference the held list is a clone and the caller's list must stay untouched.
    m_listItems.hold(list, byReference);
    m_listItemsDirty = 1;
    // Cloning may have produced nothing. The view is then empty, and already marked dirty so that
    // the loss of the old items is noticed.
    if (m_listItems.m_list == nullptr) return;
    // With byReference this marks the caller's own list, since that is the object being held.
    m_listItems.m_list->setDirty(1);
    IListViewWidget2D<T>* me = self();
    // The lock is tested explicitly because this setter does not go through storeProperty. While
    // the variables are locked, the new list is still held and dirty, but viewItems is not
    // written.
    if (!me->areAspectVariablesLocked()) me->setAspectVariableValueObjectByRef(listViewAspect::viewItems(), m_listItems.m_list);
}

template <typename T>
void ListViewWidget2D<T>::clearListItems()
{
    m_listItems.release();
    m_listItemsDirty = 1;
}

template <typename T>
void ListViewWidget2D<T>::setListItemsAsDirty()
{
    // For items changed in place, which the view cannot notice by itself. Both the list and the
    // view are marked, and without a list neither is.
    if (m_listItems.m_list == nullptr) return;
    m_listItems.m_list->setDirty(1);
    m_listItemsDirty = 1;
}

// ---- files

template <typename T>
template <class Visit>
bool_t ListViewWidget2D<T>::visitKeys(Visit& visit, bool_t writing)
{
    using namespace element_fields;
    // Reading and writing share this one sequence, so both use the same keys in the same order.
    // The first visit that fails ends it with 0, and nothing here undoes the fields visited
    // before.
    const NameMappingCallback<uint8_t> patterns = &constantMapCallbackDrawingPatternTypeEnum;
    bool_t visited = visit(keys::backgroundColor(), structure(m_backgroundColor)) &&
                     visit(keys::backgroundImageID(), structure(m_backgroundImage)) &&
                     visit(keys::backgroundType(), enumeration(m_backgroundType, patterns));
    for (unsigned int style = 0; visited && style < LIST_VIEW_STYLE_COUNT; ++style) {
        ListViewItemStyle& look = m_itemStyles[style];
        // Each state is visited as text colour, background colour, image and type. The item font
        // has its place inside the Item state, between text colour and background colour, and for
        // the other states the left side of the || is true, so the missing key does not count as a
        // failure.
        visited = visit(keys::styleKey(style, keys::TEXT_COLOR), structure(look.m_textColor)) &&
                  (style != LIST_VIEW_STYLE_Item || visit(keys::itemTextFont(), structure(m_itemTextFont))) &&
                  visit(keys::styleKey(style, keys::BACKGROUND_COLOR), structure(look.m_backgroundColor)) &&
                  visit(keys::styleKey(style, keys::BACKGROUND_IMAGE), structure(look.m_backgroundImage)) &&
                  visit(keys::styleKey(style, keys::BACKGROUND_TYPE), enumeration(look.m_backgroundType, patterns));
    }
    if (!visited) return 0;
    if (!visit(keys::border(), enumeration(m_border, &constantMapCallbackBorderTypeEnum)) ||
        !visit(keys::behavior(), enumeration(m_behavior, &constantMapCallbackListViewWidget2DBehaviorEnum)) ||
        !visit(keys::multiSelection(), flag(m_multiSelection)))
        return 0;
    // A shared list is written as a null reference; a list read is the view's own.
    for (ListViewList* list : {&m_columns, &m_listItems}) {
        const String& key = list == &m_columns ? keys::columns() : keys::listItems();
        if (writing) {
            // A local pointer is visited instead of the member, so that passing null for a shared
            // list leaves the view still holding that list after the write.
            IListOfObjects* persisted = list->persisted();
            if (!visit(key, heldObject(persisted))) return 0;
        } else {
            // The list is read straight into the holder, and the flag is cleared once that
            // succeeds. A view that had a shared list before reading thus owns the one it read,
            // and will include it the next time it is written.
            if (!visit(key, heldObject(list->m_list, keys::listOfObjects()))) return 0;
            list->m_byReference = 0;
        }
    }
    // Scroll positions, small changes and container sizes have no key, so they are not part of the
    // file.
    return visit(keys::marginLeft(), scalar(m_marginLeft)) && visit(keys::marginRight(), scalar(m_marginRight)) &&
           visit(keys::marginTop(), scalar(m_marginTop)) && visit(keys::marginBottom(), scalar(m_marginBottom)) &&
           visit(keys::marginNewline(), flag(m_marginNewline)) &&
           visit(keys::marginNewcolumn(), flag(m_marginNewcolumn)) &&
           visit(keys::maxHeightInRows(), m_maxHeightInRows) && visit(keys::irregularItems(), flag(m_irregularItems)) &&
           visit(keys::editable(), flag(m_editable)) && visit(keys::hScroll(), flag(m_hScroll)) &&
           visit(keys::hScrollAutoHide(), flag(m_hScrollAutoHide)) && visit(keys::vScroll(), flag(m_vScroll)) &&
           visit(keys::vScrollAutoHide(), flag(m_vScrollAutoHide)) && visit(keys::lineCounter(), flag(m_lineCounter)) &&
           visit(keys::mouseWheel(), flag(m_mouseWheel));
}

template <typename T>
bool_t ListViewWidget2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The base level's keys come before this level's in both directions, so the two _Backwards
    // methods must keep the same order.
    if (!Widget2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitKeys(reader, 0);
}

template <typename T>
bool_t ListViewWidget2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                      bool_t headerPass, bool_t& headerFlag)
{
    // headerFlag goes by reference first to the base level and then to the Writer, so this level
    // carries on from the state the base level left. A failure in the base level means none of
    // this level's keys are written.
    if (!Widget2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitKeys(writer, 1);
}

QOR_DEFINE_GUI_VIEW_WRITE_PASSES(ListViewWidget2D)

// ---- GUID walks

template <typename T>
void ListViewWidget2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                        HashMultiSet<String, guid_t>& references) const
{
    Widget2D<T>::collectResourceGUIDReferences(recursive, references);
    // A null GUID means no image and is left out. Each use is pushed separately, so an image set
    // for the view and for two item states is pushed three times.
    if (!(m_backgroundImage.m_guid == guid_t())) references.pushBack(keys::textures(), m_backgroundImage.m_guid, nullptr);
    for (const ListViewItemStyle& look : m_itemStyles)
        if (!(look.m_backgroundImage.m_guid == guid_t()))
            references.pushBack(keys::textures(), look.m_backgroundImage.m_guid, nullptr);
    // The view's own images are collected either way. The recursive flag decides just whether the
    // items and columns are asked for theirs.
    if (!recursive) return;
    forEachOwnEntry(*this, ListViewWidget2DSignatures<T>::walks,
                    [&](IObject* entry) { entry->collectResourceGUIDReferences(recursive, references); });
}

template <typename T>
void ListViewWidget2D<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Widget2D<T>::collectGUIDsWhereAvailable(recursive, guids);
    if (!recursive) return;
    forEachOwnEntry(*this, __PRETTY_FUNCTION__, [&](IObject* entry) { entry->collectGUIDsWhereAvailable(recursive, guids); });
}

template <typename T>
void ListViewWidget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Widget2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
    // A null GUID is left alone even if the map has an entry for it. Each GUID is looked up once,
    // so with A to B and B to C in the map, an A becomes B and not C.
    auto replace = [&](guid_t& guid) {
        if (guid == guid_t()) return;
        auto found = oldToNew.find(guid);
        if (found != oldToNew.end()) guid = found->m_second;
    };
    // The GUIDs are replaced in the members directly, so the setters' aspect variables are not
    // written by this walk.
    replace(m_backgroundImage.m_guid);
    for (ListViewItemStyle& look : m_itemStyles) replace(look.m_backgroundImage.m_guid);
    if (!recursive) return;
    // Entries of a list held by reference keep their GUIDs, since forEachOwnEntry passes over such
    // lists and other holders of the list are not affected.
    forEachOwnEntry(*this, __PRETTY_FUNCTION__, [&](IObject* entry) { entry->replaceGUIDsWhereAvailable(recursive, oldToNew); });
}

// The template bodies are in this source file, so other code can link just against the scalar
// types instantiated here. Another scalar type needs its lines here and a signature specialization
// near the top.
template class ListViewWidget2DCompanion<float>;
template class ListViewWidget2DCompanion<double>;
template class ListViewWidget2D<float>;
template class ListViewWidget2D<double>;

} // namespace qor
