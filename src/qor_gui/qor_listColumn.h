// qor::ListColumn2D<T>: one column of a list view, the list item's look without the custom flags and
// the status of the moment; its row always receives its text colour and font. Registered as
// "ListColumn2D{float}" and "ListColumn2D{double}".
#ifndef QOR_GUI_LIST_COLUMN_H
#define QOR_GUI_LIST_COLUMN_H

#include "qor_listEntry.h"

namespace qor {

template <typename T>
class ListColumn2D;

template <typename T>
class ListColumn2DCompanion : public BackwardsReserved<ListColumn2D<T>, IListColumn2D<T>, ListColumn2DReserved<T> > {
public:
    explicit ListColumn2DCompanion(ListColumn2D<T>* column);
    void copy_Backwards(const IListColumn2D<T>* source) override;
};

template <typename T>
class ListColumn2D : public ListEntry2D<T, WidgetColumn2D<T>, IListColumn2D<T> > {
public:
    ListColumn2D();
    ~ListColumn2D() override;

    QOR_DECLARE_WIDGET_ENTRY_IDENTITY()
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override;
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override;
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;

    bool_t copyVariablesToInstanceElement(IElement* element) const override;
    ListColumn2DReserved<T>* getListColumn2DReserved() const override;

    void copy_Backwards(const ListColumn2D<T>* p_src);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    ListColumn2DCompanion<T>* m_listColumn2DReserved;

private:
    template <class Visit>
    bool_t visitKeys(Visit& visit);
};

extern template class ListColumn2DCompanion<float>;
extern template class ListColumn2DCompanion<double>;
extern template class ListColumn2D<float>;
extern template class ListColumn2D<double>;

} // namespace qor

#endif
