// qor::ListViewWidget2D<T>: the skinned widget that shows a list of items as icons, rows or rows
// with columns. It owns the items, the columns and the presentation settings; the container view
// element of its skin lays the items out, driven only through "ContainerView.", "Background.",
// "HScrollBar." and "VScrollBar." aspect variables. The selection lives in the items' statuses and
// in the container view's companion. Registered as "ListViewWidget2D{float}" and
// "ListViewWidget2D{double}"; the base of the tree view, menu box, property view, tab strip and
// expression node view, whose own defaults their init_This applies after this level's.
#ifndef QOR_GUI_LIST_VIEW_H
#define QOR_GUI_LIST_VIEW_H

#include "qor_widget.h"

namespace qor {

template <typename T>
class ListViewWidget2D;

template <typename T>
class ListViewWidget2DCompanion
    : public BackwardsReserved<ListViewWidget2D<T>, IListViewWidget2D<T>, ListViewWidget2DReserved<T> > {
public:
    explicit ListViewWidget2DCompanion(ListViewWidget2D<T>* view);
    QOR_LIST_VIEW_WIDGET2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IListViewWidget2D<T>* source) override;
};

// The item states in look order (normal, OutOfFocus, MouseOn, Selected, SelectedOutOfFocus,
// SelectedMouseOn), as the container view's table names them.
#define QOR_LIST_VIEW_STYLE_INDEX(X, State, state, prefix, EXTRA, BACKGROUND) LIST_VIEW_STYLE_##State,
enum ListViewItemStyleIndex : unsigned int {
    QOR_CONTAINER_VIEW_ITEM_STATES(QOR_LIST_VIEW_STYLE_INDEX, ~) LIST_VIEW_STYLE_COUNT
};
#undef QOR_LIST_VIEW_STYLE_INDEX

// The look of the items in one state.
struct ListViewItemStyle {
    ColorRGBA<float> m_textColor;
    ColorRGBA<float> m_backgroundColor;
    ResourceID m_backgroundImage;
    DrawingPatternTypeEnum m_backgroundType = DrawingPatternTypeEnum::NONE;
};

// A list the view holds with one reference: its own (a clone or made empty) or shared.
struct ListViewList {
    IListOfObjects* m_list = nullptr;
    bool_t m_byReference = 0;

    // Holds list shared or cloned (null: none); the new reference is taken before the old one goes,
    // so the list held may be given again.
    void hold(IListOfObjects* list, bool_t byReference);
    void release();
    // The list a file holds: the own list, never a shared one.
    IListOfObjects* persisted() const { return m_byReference ? nullptr : m_list; }
};

template <typename T>
class ListViewWidget2D : public Widget2D<T>, public virtual IListViewWidget2D<T> {
public:
    ListViewWidget2D();
    ~ListViewWidget2D() override;

    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    VariableTypeEnum getClassVariableTypeEnum() const override;
    unsigned long getClassVariableTypeSize() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override;
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override;
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;
    bool_t readSerialized(IDeserializer* deserializer) override;
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override;

    bool_t isAspectVariableAlreadyStored(const String& name) override;
    void updateUnfoldedAspect() override;

    QOR_ILIST_VIEW_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const ListViewWidget2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // Writes every aspect variable of the view at once (the setters write single ones).
    void updateListViewAspect();

    // The container view element of the unfolded aspect, or null; the caller releases *holder (the
    // feedback value that names it) when it is not null.
    IContainerViewElement2D<T>* findContainerView(IVariableValueAbstract*& holder) const;

    ColorRGBA<float> m_backgroundColor;
    ResourceID m_backgroundImage;
    DrawingPatternTypeEnum m_backgroundType;
    FontDescription m_itemTextFont;
    ListViewItemStyle m_itemStyles[LIST_VIEW_STYLE_COUNT];
    BorderTypeEnum m_border;
    ListViewWidget2DBehaviorEnum m_behavior;
    bool_t m_multiSelection;
    ListViewList m_columns;
    ListViewList m_listItems;
    T m_marginLeft;
    T m_marginRight;
    T m_marginTop;
    T m_marginBottom;
    bool_t m_marginNewline;
    bool_t m_marginNewcolumn;
    uint32_t m_maxHeightInRows;
    bool_t m_irregularItems;
    bool_t m_editable;
    bool_t m_hScroll;
    bool_t m_hScrollAutoHide;
    bool_t m_vScroll;
    bool_t m_vScrollAutoHide;
    bool_t m_lineCounter;
    bool_t m_mouseWheel;

    // Not persisted.
    Vector2<T> m_scrollPosition;
    RectSize<T> m_containerSizeOnScreen;
    RectSize<T> m_maxContainerSize;
    T m_hScrollSmallChange;
    T m_vScrollSmallChange;
    bool_t m_listItemsDirty;

    ListViewWidget2DCompanion<T>* m_listViewWidget2DReserved;

protected:
    IListViewWidget2D<T>* self() const;
    // The property pattern: false when the value is the stored one under the difference lock;
    // otherwise stores it, and true when its aspect variables are to be written.
    template <class V>
    bool_t storeProperty(V& field, const V& value);
    void selectBorderFeature();
    void writeBackgroundVisibility(DrawingPatternTypeEnum type);

private:
    template <class Visit>
    bool_t visitKeys(Visit& visit, bool_t writing);
};

extern template class ListViewWidget2DCompanion<float>;
extern template class ListViewWidget2DCompanion<double>;
extern template class ListViewWidget2D<float>;
extern template class ListViewWidget2D<double>;

} // namespace qor

#endif
