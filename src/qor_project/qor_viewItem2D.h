// qor::ViewItem2D<T> and qor::ViewItem3D<T>, the view items of 2D and 3D views: each takes aspect
// variables only from a dynamic template of its own dimension and makes and fills instance elements
// of that dimension. The 2D item adds the item canvas that sizes and places its cell in a container
// view, and keeps what the container measured for it (reached through the companion). Compiled for
// float and double in qor_viewItem2D.cpp.
#ifndef QOR_PROJECT_VIEW_ITEM_2D_H
#define QOR_PROJECT_VIEW_ITEM_2D_H

#include "qor_itemCanvas2D.h"
#include "qor_viewItem.h"

namespace qor {

template <typename T>
class ViewItem2D;

template <typename T>
class ViewItem2DCompanion : public TreeNodeBackwardsReserved<ViewItem2D<T>, IViewItem2D<T>, ViewItem2DReserved<T> > {
public:
    explicit ViewItem2DCompanion(ViewItem2D<T>* owner);

    QOR_VIEW_ITEM2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IViewItem2D<T>* source) override;
};

// The members that the 2D and 3D items declare alike beside their interface's operations.
#define QOR_DECLARE_VIEW_ITEM_DIMENSION_MEMBERS(Class) \
    Class(); \
    ~Class() override; \
    QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
    unsigned int getClassVersion() const override; \
    VariableTypeEnum getClassVariableTypeEnum() const override; \
    unsigned long getClassVariableTypeSize() const override; \
    bool_t setAspectVariableValue(const String& name, IVariableValueAbstract* value) override; \
    bool_t copyAspectVariablesToInstanceElement(IElement* element) const override; \
    /* This level of the object lifecycle (the companion runs the same), after the item's. */ \
    void init_This(); \
    void release_This(); \
    void copy_Backwards(const Class* p_src); \
    bool_t readSerialized_Backwards(IDeserializer* deserializer); \
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag, bool_t skipNodes);

template <typename T>
class ViewItem2D : public ViewItem, public virtual IViewItem2D<T> {
public:
    QOR_DECLARE_VIEW_ITEM_DIMENSION_MEMBERS(ViewItem2D)
    QOR_IVIEW_ITEM2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    ItemCanvas2D<T> m_itemCanvas2D;
    // What the container view measured (reached through the companion); not saved, not copied.
    Rect<T> m_contentRect;
    T m_shortcutWidth;
    ItemCanvas2D<T> m_tempItemCanvas2D;
    ViewItem2DCompanion<T>* m_viewItem2DReserved;
};

template <typename T>
class ViewItem3D : public ViewItem, public virtual IViewItem3D<T> {
public:
    typedef TreeNodeBackwardsReserved<ViewItem3D<T>, IViewItem3D<T>, ViewItem3DReserved<T> > Companion;

    QOR_DECLARE_VIEW_ITEM_DIMENSION_MEMBERS(ViewItem3D)
    QOR_IVIEW_ITEM3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    Companion* m_viewItem3DReserved;
};

extern template class ViewItem2DCompanion<float>;
extern template class ViewItem2DCompanion<double>;
extern template class ViewItem2D<float>;
extern template class ViewItem2D<double>;
extern template class ViewItem3D<float>;
extern template class ViewItem3D<double>;

} // namespace qor

#endif
