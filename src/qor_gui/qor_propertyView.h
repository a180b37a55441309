// qor::PropertyViewWidget2D<T> and qor::PropertyItem2D<T>: the property editor, a tree view whose
// rows show a property's name and its value in a control embedded in the row's look. Plain
// property items group rows (button rows, tree parents); the four value kinds (qor_propertyItem.h)
// carry the values. The view changes three tree view defaults and nothing else. Registered as
// "PropertyViewWidget2D{float}", "PropertyItem2D{double}", ...
#ifndef QOR_GUI_PROPERTY_VIEW_H
#define QOR_GUI_PROPERTY_VIEW_H

#include "qor_treeView.h"

namespace qor {

template <typename T>
class PropertyItem2D;
template <typename T>
class PropertyViewWidget2D;

template <typename T>
class PropertyItem2DCompanion
    : public TreeNodeBackwardsReserved<PropertyItem2D<T>, IPropertyItem2D<T>, PropertyItem2DReserved<T> > {
public:
    typedef TreeNodeBackwardsReserved<PropertyItem2D<T>, IPropertyItem2D<T>, PropertyItem2DReserved<T> > Frame;
    explicit PropertyItem2DCompanion(PropertyItem2D<T>* item);
    void copy_Backwards(const IPropertyItem2D<T>* source) override;
};

template <typename T>
class PropertyViewWidget2DCompanion
    : public BackwardsReserved<PropertyViewWidget2D<T>, IPropertyViewWidget2D<T>, PropertyViewWidget2DReserved<T> > {
public:
    typedef BackwardsReserved<PropertyViewWidget2D<T>, IPropertyViewWidget2D<T>, PropertyViewWidget2DReserved<T> >
        Frame;
    explicit PropertyViewWidget2DCompanion(PropertyViewWidget2D<T>* view);
    void copy_Backwards(const IPropertyViewWidget2D<T>* source) override;
};

template <typename T>
class PropertyItem2D : public TreeItem2D<T>, public virtual IPropertyItem2D<T> {
public:
    PropertyItem2D();
    ~PropertyItem2D() override;

    QOR_DECLARE_GUI_LEVEL_IDENTITY()
    // A group row is a button; the value kinds' rows are plain widgets.
    IInstanceElement2D<T>* createInstanceElementToMatchItem() override;
    PropertyItem2DReserved<T>* getPropertyItem2DReserved() const override;

    void copy_Backwards(const PropertyItem2D<T>* p_src);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t withoutNodes);

    PropertyItem2DCompanion<T>* m_propertyItem2DReserved;

protected:
    // A plain widget for a value row.
    IInstanceElement2D<T>* createValueRow() const;
};

template <typename T>
class PropertyViewWidget2D : public TreeViewWidget2D<T>, public virtual IPropertyViewWidget2D<T> {
public:
    PropertyViewWidget2D();
    ~PropertyViewWidget2D() override;

    QOR_DECLARE_GUI_LEVEL_IDENTITY()
    PropertyViewWidget2DReserved<T>* getPropertyViewWidget2DReserved() const override;

    void copy_Backwards(const PropertyViewWidget2D<T>* p_src);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    PropertyViewWidget2DCompanion<T>* m_propertyViewWidget2DReserved;
};

extern template class PropertyItem2DCompanion<float>;
extern template class PropertyItem2DCompanion<double>;
extern template class PropertyItem2D<float>;
extern template class PropertyItem2D<double>;
extern template class PropertyViewWidget2DCompanion<float>;
extern template class PropertyViewWidget2DCompanion<double>;
extern template class PropertyViewWidget2D<float>;
extern template class PropertyViewWidget2D<double>;

} // namespace qor

#endif
