// qor::ViewColumn, one column of a view whose rows have cells: its name (the column that items and
// cells name), a visible and a hidden flag for its users, and the aspect template and aspect
// variables from which a view makes and fills the column's instance element; and its 2D and 3D
// forms qor::ViewColumn2D<T> and qor::ViewColumn3D<T>, which add a width and bind the column to
// templates and instances of their dimension (compiled for float and double in
// qor_viewColumn.cpp).
#ifndef QOR_PROJECT_VIEW_COLUMN_H
#define QOR_PROJECT_VIEW_COLUMN_H

#include "qor_api_project.h"
#include "qor_aspectVariableStore.h"
#include "qor_backwardsReserved.h"
#include "qor_wrapper.h"

namespace qor {

class ViewColumn : public WObject, public virtual IViewColumn {
public:
    typedef BackwardsReserved<ViewColumn, IViewColumn, ViewColumnReserved> Companion;

    ViewColumn();
    ~ViewColumn() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;

    QOR_IVIEW_COLUMN_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The column's level of the object lifecycle (the companion runs the same).
    QOR_DECLARE_CLASS_LEVELS(ViewColumn)

    String m_name;
    bool_t m_visible;
    bool_t m_hidden;
    // The aspect variables and the aspect template.
    AspectVariableStore m_aspects;
    Companion* m_viewColumnReserved;

protected:
    // Marks the top-level object dirty.
    void markChanged() const { getTLIObject()->setDirty(1); }

private:
    ViewColumn(const ViewColumn&) = delete;
    ViewColumn& operator=(const ViewColumn&) = delete;
};

// The members that the 2D and 3D columns declare alike beside their interface's operations.
#define QOR_DECLARE_VIEW_COLUMN_DIMENSION_MEMBERS(Class) \
    typedef BackwardsReserved<Class<T>, I##Class<T>, Class##Reserved<T> > Companion; \
    Class(); \
    ~Class() override; \
    QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
    unsigned int getClassVersion() const override; \
    VariableTypeEnum getClassVariableTypeEnum() const override; \
    unsigned long getClassVariableTypeSize() const override; \
    bool_t setAspectVariableValue(const String& name, IVariableValueAbstract* value) override; \
    bool_t copyAspectVariablesToInstanceElement(IElement* element) const override; \
    QOR_DECLARE_CLASS_LEVELS(Class) \
    T m_width; \
    Companion* m_##Class##Reserved;

template <typename T>
class ViewColumn2D : public ViewColumn, public virtual IViewColumn2D<T> {
public:
    QOR_DECLARE_VIEW_COLUMN_DIMENSION_MEMBERS(ViewColumn2D)
    QOR_IVIEW_COLUMN2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

template <typename T>
class ViewColumn3D : public ViewColumn, public virtual IViewColumn3D<T> {
public:
    QOR_DECLARE_VIEW_COLUMN_DIMENSION_MEMBERS(ViewColumn3D)
    QOR_IVIEW_COLUMN3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

extern template class ViewColumn2D<float>;
extern template class ViewColumn2D<double>;
extern template class ViewColumn3D<float>;
extern template class ViewColumn3D<double>;

} // namespace qor

#endif
