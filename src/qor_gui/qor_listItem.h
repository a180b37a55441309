// qor::ListItem2D<T>: one entry of a list view, shown as the row of a button widget. Over the
// entry's look it keeps whether its own text colour and font reach the row (otherwise the view's
// do), and a status of the moment that copies carry and files leave out. Registered as
// "ListItem2D{float}" and "ListItem2D{double}"; the base of the tree, tab page and expression items.
#ifndef QOR_GUI_LIST_ITEM_H
#define QOR_GUI_LIST_ITEM_H

#include "qor_listEntry.h"

namespace qor {

template <typename T>
class ListItem2D;

template <typename T>
class ListItem2DCompanion : public TreeNodeBackwardsReserved<ListItem2D<T>, IListItem2D<T>, ListItem2DReserved<T> > {
public:
    explicit ListItem2DCompanion(ListItem2D<T>* item);
    QOR_LIST_ITEM2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IListItem2D<T>* source) override;
};

template <typename T>
class ListItem2D : public ListEntry2D<T, WidgetItem2D<T>, IListItem2D<T> > {
public:
    ListItem2D();
    ~ListItem2D() override;

    QOR_DECLARE_WIDGET_ENTRY_IDENTITY()
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override;
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override;
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;

    bool_t hasCustomTextColor() const override;
    void setCustomTextColor(bool_t value) override;
    bool_t hasCustomTextFont() const override;
    void setCustomTextFont(bool_t value) override;
    bool_t copyVariablesToInstanceElement(IElement* element) const override;
    ListItem2DReserved<T>* getListItem2DReserved() const override;

    void copy_Backwards(const ListItem2D<T>* p_src);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t withoutNodes);

    bool_t m_customTextColor;
    bool_t m_customTextFont;
    ListItem2DStatusEnum m_tempStatus;
    ListItem2DCompanion<T>* m_listItem2DReserved;

private:
    template <class Visit>
    bool_t visitKeys(Visit& visit);
};

extern template class ListItem2DCompanion<float>;
extern template class ListItem2DCompanion<double>;
extern template class ListItem2D<float>;
extern template class ListItem2D<double>;

} // namespace qor

#endif
