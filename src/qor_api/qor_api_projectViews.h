// View items (a tree of entries with cells, an aspect template and aspect variables), view columns,
// their 2D and 3D forms, the container view element that lays them out and the docking layout
// element. Operation lists follow qor_api_object.h.
//
// createInstanceElementToMatchItem is introduced with the result qor::IElement* (the plain item
// and column make a qor::IInstanceElement) and narrowed covariantly by the 2D and 3D forms, whose
// instance elements do not derive from qor::IInstanceElement.
#ifndef QOR_API_PROJECT_VIEWS_H
#define QOR_API_PROJECT_VIEWS_H

#include "qor_api_projectInstances.h"

// The aspect an item or column shows, and the copies into the instance element that shows it.
#define QOR_VIEW_ASPECT_TEMPLATE_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::ITemplate>, AspectTemplate)

#define QOR_VIEW_INSTANCE_CREATION(X) X(qor::IElement*, createInstanceElementToMatchItem, (), (), )
#define QOR_VIEW_INSTANCE_COPY_OPERATIONS(X) \
    X(bool_t, copyVariablesToInstanceElement, (qor::IElement* element), (element), const) \
    X(bool_t, copyAspectVariablesToInstanceElement, (qor::IElement* element), (element), const)

// The item's and the column's operations; CREATION is the instance element creation, which a class
// implementing a 2D or 3D form expands with its narrower type instead (QOR_NO_OPERATION here).
#define QOR_IVIEW_ITEM_OPERATIONS(X) QOR_IVIEW_ITEM_OPERATIONS_WITH(X, QOR_VIEW_INSTANCE_CREATION)
#define QOR_IVIEW_COLUMN_OPERATIONS(X) QOR_IVIEW_COLUMN_OPERATIONS_WITH(X, QOR_VIEW_INSTANCE_CREATION)

#define QOR_IVIEW_ITEM_OPERATIONS_WITH(X, CREATION) \
    X(qor::IViewItem*, findByNameAndIndex, (const qor::String& name, uint32_t index, bool_t recursive), \
      (name, index, recursive), const) \
    X(qor::IListOfObjects*, findViewItemsByNameAndIndexRange, \
      (const qor::String& name, uint32_t firstIndex, uint32_t lastIndex, bool_t recursive, qor::IListOfObjects* output), \
      (name, firstIndex, lastIndex, recursive, output), const) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    X(uint32_t, getIndex, (), (), const) \
    X(void, setIndex, (uint32_t index), (index), ) \
    X(const qor::String&, getColumn, (), (), const) \
    X(void, setColumn, (const qor::String& column), (column), ) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isEnabled, Enabled) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isVisible, Visible) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isHidden, Hidden) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isOpened, Opened) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isAlwaysOpened, AlwaysOpened) \
    X(qor::IHashMapOfObjects<qor::String>*, getCells, (), (), const) \
    X(qor::IHashMapOfObjects<qor::String>*, getMutableCells, (bool_t addRef), (addRef), ) \
    X(void, clearCells, (), (), ) \
    X(qor::IHashMapOfObjects<qor::String>*, getAspectVariables, (bool_t addRef), (addRef), const) \
    QOR_ASPECT_VARIABLE_SETTERS(X) \
    QOR_ASPECT_SELECTION_OPERATIONS(X) \
    QOR_VIEW_ASPECT_TEMPLATE_OPERATIONS(X) \
    X(uint32_t, getTreeShift, (), (), const) \
    X(void, setTreeShift, (uint32_t treeShift), (treeShift), ) \
    CREATION(X) \
    QOR_VIEW_INSTANCE_COPY_OPERATIONS(X) \
    X(qor::ViewItemReserved*, getViewItemReserved, (), (), const)

#define QOR_IVIEW_COLUMN_OPERATIONS_WITH(X, CREATION) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isVisible, Visible) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isHidden, Hidden) \
    X(qor::IHashMapOfObjects<qor::String>*, getAspectVariables, (bool_t addRef), (addRef), const) \
    QOR_ASPECT_VARIABLE_SETTERS(X) \
    QOR_VIEW_ASPECT_TEMPLATE_OPERATIONS(X) \
    CREATION(X) \
    QOR_VIEW_INSTANCE_COPY_OPERATIONS(X) \
    X(qor::ViewColumnReserved*, getViewColumnReserved, (), (), const)

// The one operation the 2D and 3D items and columns declare again: the narrower instance element.
// NARROWED expands it: X itself where the lists are expanded whole (wrappers and implementations mark
// every operation override), QOR_DECLARE_PURE_OVERRIDE_OPERATION in the interfaces, where it is the
// one operation that a base already declares.
#define QOR_VIEW_INSTANCE_NARROWING(X, Instance) X(Instance*, createInstanceElementToMatchItem, (), (), )

#define QOR_IVIEW_ITEM2D_OPERATIONS(X) QOR_IVIEW_ITEM2D_OPERATIONS_WITH(X, X)
#define QOR_IVIEW_ITEM2D_INTERFACE_OPERATIONS(X) \
    QOR_IVIEW_ITEM2D_OPERATIONS_WITH(X, QOR_DECLARE_PURE_OVERRIDE_OPERATION)
#define QOR_IVIEW_ITEM2D_OPERATIONS_WITH(X, NARROWED) \
    QOR_VIEW_INSTANCE_NARROWING(NARROWED, qor::IInstanceElement2D<T>) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ItemCanvas2D<T>, ItemCanvas2D) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::FontDescription, TextFont) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasCustomTextFont, CustomTextFont) \
    X(qor::ViewItem2DReserved<T>*, getViewItem2DReserved, (), (), const)

#define QOR_IVIEW_ITEM3D_OPERATIONS(X) QOR_IVIEW_ITEM3D_OPERATIONS_WITH(X, X)
#define QOR_IVIEW_ITEM3D_INTERFACE_OPERATIONS(X) \
    QOR_IVIEW_ITEM3D_OPERATIONS_WITH(X, QOR_DECLARE_PURE_OVERRIDE_OPERATION)
#define QOR_IVIEW_ITEM3D_OPERATIONS_WITH(X, NARROWED) \
    QOR_VIEW_INSTANCE_NARROWING(NARROWED, qor::IInstanceElement3D<T>) \
    X(qor::ViewItem3DReserved<T>*, getViewItem3DReserved, (), (), const)

#define QOR_IVIEW_COLUMN2D_OPERATIONS(X) QOR_IVIEW_COLUMN2D_OPERATIONS_WITH(X, X)
#define QOR_IVIEW_COLUMN2D_INTERFACE_OPERATIONS(X) \
    QOR_IVIEW_COLUMN2D_OPERATIONS_WITH(X, QOR_DECLARE_PURE_OVERRIDE_OPERATION)
#define QOR_IVIEW_COLUMN2D_OPERATIONS_WITH(X, NARROWED) \
    QOR_VIEW_INSTANCE_NARROWING(NARROWED, qor::IInstanceElement2D<T>) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, Width) \
    X(qor::ViewColumn2DReserved<T>*, getViewColumn2DReserved, (), (), const)

#define QOR_IVIEW_COLUMN3D_OPERATIONS(X) QOR_IVIEW_COLUMN3D_OPERATIONS_WITH(X, X)
#define QOR_IVIEW_COLUMN3D_INTERFACE_OPERATIONS(X) \
    QOR_IVIEW_COLUMN3D_OPERATIONS_WITH(X, QOR_DECLARE_PURE_OVERRIDE_OPERATION)
#define QOR_IVIEW_COLUMN3D_OPERATIONS_WITH(X, NARROWED) \
    QOR_VIEW_INSTANCE_NARROWING(NARROWED, qor::IInstanceElement3D<T>) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, Width) \
    X(qor::ViewColumn3DReserved<T>*, getViewColumn3DReserved, (), (), const)

// ---- container view element

// The six item states of a container view, in look order: S(X, State, state, variable prefix,
// EXTRA, initial background). EXTRA names what a state has besides its colours and background:
// FONT for the normal state, the only one with a font, else NONE; the initial background colour is
// a function-like macro. The element's property table (qor_containerViewProperties.h) expands the
// same rows.
#define QOR_CONTAINER_VIEW_ITEM_STATES(S, X) \
    S(X, Item, item, "", FONT, QOR_CONTAINER_VIEW_WHITE) \
    S(X, ItemOutOfFocus, itemOutOfFocus, "OutOfFocus.", NONE, QOR_CONTAINER_VIEW_WHITE) \
    S(X, ItemMouseOn, itemMouseOn, "MouseOn.", NONE, QOR_CONTAINER_VIEW_WHITE) \
    S(X, ItemSelected, itemSelected, "Selected.", NONE, QOR_CONTAINER_VIEW_SELECTION_BLUE) \
    S(X, ItemSelectedOutOfFocus, itemSelectedOutOfFocus, "Selected.OutOfFocus.", NONE, \
      QOR_CONTAINER_VIEW_SELECTION_BLUE) \
    S(X, ItemSelectedMouseOn, itemSelectedMouseOn, "Selected.MouseOn.", NONE, QOR_CONTAINER_VIEW_SELECTION_BLUE)

#define QOR_CONTAINER_VIEW_WHITE() qor::ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f)
#define QOR_CONTAINER_VIEW_SELECTION_BLUE() qor::ColorRGBA<float>(153.0f / 255.0f, 201.0f / 255.0f, 239.0f / 255.0f, 1.0f)

#define QOR_CONTAINER_VIEW_LOOK_EXTRA_NONE(X, State)
#define QOR_CONTAINER_VIEW_LOOK_EXTRA_FONT(X, State) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::FontDescription, State##TextFont)

// The look of the items in one state; the colours are float colours in both instances.
#define QOR_CONTAINER_VIEW_ITEM_LOOK_OPERATIONS(X, State, state, prefix, EXTRA, BACKGROUND) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, State##TextColor) \
    QOR_CONTAINER_VIEW_LOOK_EXTRA_##EXTRA(X, State) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, State##BackgroundColor) \
    X(const guid_t&, get##State##BackgroundImageGUID, (), (), const) \
    X(void, set##State##BackgroundImageGUID, (const guid_t& imageGUID), (imageGUID), ) \
    X(uint32_t, get##State##BackgroundSubImageID, (), (), const) \
    X(void, set##State##BackgroundSubImageID, (uint32_t subImageID), (subImageID), ) \
    X(qor::DrawingPatternTypeEnum, get##State##BackgroundType, (), (), const) \
    X(void, set##State##BackgroundType, (qor::DrawingPatternTypeEnum type), (type), )

// A list of the view kept with one reference: null until made; made when missing; replaced by the
// given list (kept itself when share is set, else cloned); released.
#define QOR_CONTAINER_VIEW_LIST_OPERATIONS(X, Name) \
    X(qor::IListOfObjects*, get##Name, (), (), const) \
    X(qor::IListOfObjects*, getMutable##Name, (bool_t addRef), (addRef), ) \
    X(void, set##Name, (qor::IListOfObjects* list, bool_t share), (list, share), ) \
    X(void, clear##Name, (), (), )

#define QOR_ICONTAINER_VIEW_ELEMENT2D_OPERATIONS(X) \
    QOR_CONTAINER_VIEW_LIST_OPERATIONS(X, Columns) \
    QOR_CONTAINER_VIEW_LIST_OPERATIONS(X, ViewItems) \
    X(qor::IViewItem*, findViewItemByNameAndIndex, (const qor::String& name, uint32_t index, bool_t recursive), \
      (name, index, recursive), const) \
    X(qor::IListOfObjects*, findViewItemsByNameAndIndexRange, \
      (const qor::String& name, uint32_t firstIndex, uint32_t lastIndex, bool_t recursive, qor::IListOfObjects* output), \
      (name, firstIndex, lastIndex, recursive, output), const) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, MarginLeft) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, MarginRight) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, MarginTop) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, MarginBottom) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Vector2<T>, OffsetPosition) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMarginNewline, MarginNewline) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, MaxHorizontalSpace) \
    QOR_CONTAINER_VIEW_ITEM_STATES(QOR_CONTAINER_VIEW_ITEM_LOOK_OPERATIONS, X) \
    X(uint32_t, getMaxHeightInRows, (), (), const) \
    X(void, setMaxHeightInRows, (uint32_t rows), (rows), ) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasIrregularItems, IrregularItems) \
    X(qor::ContainerViewModeEnum, getViewMode, (), (), const) \
    X(void, setViewMode, (qor::ContainerViewModeEnum mode), (mode), ) \
    X(qor::ContainerTreeViewModeEnum, getTreeViewMode, (), (), const) \
    X(void, setTreeViewMode, (qor::ContainerTreeViewModeEnum mode), (mode), ) \
    X(qor::IArrayOfObjects*, getUnfoldedViewItems, (bool_t addRef), (addRef), const) \
    X(void, unfoldViewItems, (qor::IViewItem2D<T>* item, uint32_t& treeShift), (item, treeShift), ) \
    X(qor::IHashMapOfObjects<guid_t>*, getUnfoldedElements, (bool_t addRef), (addRef), const) \
    X(void, unfoldElementsOnScreen, \
      (qor::ISceneReserved* sceneReserved, const qor::Rect<T>& rect, qor::IElement2D<T>* parent, qor::IObject* context, \
       qor::ContainerViewReferenceUpdate_FUNC<T> referenceUpdate, qor::ContainerViewTransformUpdate_FUNC<T> transformUpdate), \
      (sceneReserved, rect, parent, context, referenceUpdate, transformUpdate), ) \
    X(qor::ContainerViewElement2DReserved<T>*, getContainerViewElement2DReserved, (), (), const)

#define QOR_IDOCKING_LAYOUT_ELEMENT2D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::ExtPositionY<T> >, HSeparators) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::ExtPositionX<T> >, VSeparators) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, Thickness) \
    X(qor::DockingLayoutElement2DReserved<T>*, getDockingLayoutElement2DReserved, (), (), const)

namespace qor {

// The callbacks of unfoldElementsOnScreen; context is the object given with them. The reference
// update gets the element made for an item and its parent; the transform update also the scene's
// companion, the rect given and two flags.
template <typename T>
using ContainerViewReferenceUpdate_FUNC = void (*)(IObject* context, IElement2D<T>* element, IElement2D<T>* parent);
template <typename T>
using ContainerViewTransformUpdate_FUNC = void (*)(IObject* context, ISceneReserved* sceneReserved,
                                                   IElement2D<T>* element, IElement2D<T>* parent, const Rect<T>& rect,
                                                   bool_t first, bool_t second);

} // namespace qor

#define QOR_VIEW_INTERFACES(X) \
    X(ViewItem, ITreeNodeListOfObjects, QOR_IVIEW_ITEM_OPERATIONS, QOR_VIEW_ITEM_CLASS_GUID) \
    X(ViewColumn, IObject, QOR_IVIEW_COLUMN_OPERATIONS, QOR_VIEW_COLUMN_CLASS_GUID)

#define QOR_VIEW_TEMPLATE_INTERFACES(X) \
    X(ViewItem2D, IViewItem, QOR_IVIEW_ITEM2D_INTERFACE_OPERATIONS, QOR_VIEW_ITEM_2D_CLASS_GUID) \
    X(ViewItem3D, IViewItem, QOR_IVIEW_ITEM3D_INTERFACE_OPERATIONS, QOR_VIEW_ITEM_3D_CLASS_GUID) \
    X(ViewColumn2D, IViewColumn, QOR_IVIEW_COLUMN2D_INTERFACE_OPERATIONS, QOR_VIEW_COLUMN_2D_CLASS_GUID) \
    X(ViewColumn3D, IViewColumn, QOR_IVIEW_COLUMN3D_INTERFACE_OPERATIONS, QOR_VIEW_COLUMN_3D_CLASS_GUID) \
    X(ContainerViewElement2D, IElement2D<T>, QOR_ICONTAINER_VIEW_ELEMENT2D_OPERATIONS, \
      QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID) \
    X(DockingLayoutElement2D, IElement2D<T>, QOR_IDOCKING_LAYOUT_ELEMENT2D_OPERATIONS, \
      QOR_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID)

namespace qor {

QOR_VIEW_INTERFACES(QOR_DECLARE_PROJECT_INTERFACE)
QOR_VIEW_TEMPLATE_INTERFACES(QOR_DECLARE_PROJECT_TEMPLATE_INTERFACE)

} // namespace qor

#endif
