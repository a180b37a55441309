// The scene element interfaces of the project module: qor::IElement (a node of a GUID-keyed tree
// with its flags, draw order, shortcuts, attributes, resize and event signalling and an embedded
// resources pack), its 2D and 3D forms over the scalar type T, and the 2D elements drawn as shapes,
// rects and text. Operation lists follow qor_api_object.h; lists of the template interfaces name T.
//
// Each interface declares an operation once, where it is introduced: an operation that a level
// only repeats with the same types (such as the attribute operations of the shape elements) stays
// with the level that introduced it.
#ifndef QOR_API_PROJECT_ELEMENTS_H
#define QOR_API_PROJECT_ELEMENTS_H

#include "qor_api_projectTypes.h"

// Rows have the form X(return type, name, (parameters), (arguments), qualifier), and rows expand
// in the order written. Parentheses keep the commas of a parameter list inside one macro argument;
// angle brackets give no such protection, so a return type with a bare comma would split the row.
// A non-const operation still needs its last comma, which passes an empty qualifier: setIndex ends
// in "(index), )". consumePendingResizeSignal is such a row, while hasPendingResizeSignal is const
// and can be asked on a const element. A // comment between rows would swallow the rest of the
// list, because the backslashes join the lines first.
#define QOR_IELEMENT_OPERATIONS(X) \
    X(qor::IElement*, findByNameAndIndex, (const qor::String& name, uint32_t index, bool_t recursive), \
      (name, index, recursive), const) \
    X(qor::IListOfObjects*, findElementsByNameAndIndexRange, \
      (const qor::String& name, uint32_t firstIndex, uint32_t lastIndex, bool_t recursive, qor::IListOfObjects* output), \
      (name, firstIndex, lastIndex, recursive, output), const) \
    X(qor::IElement*, findParentByShortcutArrivalKeyword, (const qor::String& keyword), (keyword), const) \
    X(qor::IElement*, findByShortcut, (), (), const) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    X(uint32_t, getIndex, (), (), const) \
    X(void, setIndex, (uint32_t index), (index), ) \
    X(bool_t, isEnabled, (), (), const) \
    X(void, setEnabled, (bool_t enabled), (enabled), ) \
    X(bool_t, isVisible, (bool_t recursive), (recursive), const) \
    X(void, setVisible, (bool_t visible), (visible), ) \
    X(bool_t, isAudible, (), (), const) \
    X(void, setAudible, (bool_t audible), (audible), ) \
    X(bool_t, hasCollision, (), (), const) \
    X(void, setCollision, (bool_t collision), (collision), ) \
    X(bool_t, isDynamic, (), (), const) \
    X(void, setDynamic, (bool_t dynamic), (dynamic), ) \
    X(bool_t, isClientPage, (), (), const) \
    X(void, setClientPage, (bool_t clientPage), (clientPage), ) \
    X(bool_t, isHidden, (bool_t recursive), (recursive), const) \
    X(void, setHidden, (bool_t hidden), (hidden), ) \
    X(bool_t, isOverlayed, (), (), const) \
    X(void, setOverlayed, (bool_t overlayed), (overlayed), ) \
    X(int32_t, getDrawOrderRank, (), (), const) \
    X(void, setDrawOrderRank, (int32_t rank), (rank), ) \
    X(void, setDrawOrderFront, (int32_t rank), (rank), ) \
    X(void, setDrawOrderBack, (int32_t rank), (rank), ) \
    X(void, moveDrawOrderForward, (), (), ) \
    X(void, moveDrawOrderBackward, (), (), ) \
    X(void, setChildDrawOrderFront, (int32_t rank, const guid_t& childGUID, qor::IElement* child), \
      (rank, childGUID, child), ) \
    X(void, setChildDrawOrderBack, (int32_t rank, const guid_t& childGUID, qor::IElement* child), \
      (rank, childGUID, child), ) \
    X(void, moveChildDrawOrderForward, (const guid_t& childGUID, qor::IElement* child), (childGUID, child), ) \
    X(void, moveChildDrawOrderBackward, (const guid_t& childGUID, qor::IElement* child), (childGUID, child), ) \
    X(const qor::IArrayOfObjects*, getUnfoldedDrawOrder, (), (), const) \
    X(qor::ISortedMapOfObjects<int>*, getDrawOrder, (), (), const) \
    X(qor::ISortedMapOfObjects<int>*, getMutableDrawOrder, (bool_t addRef), (addRef), ) \
    X(void, clearDrawOrder, (), (), ) \
    X(const qor::String&, getShortcutDepartureTargetParentKeyword, (), (), const) \
    X(const qor::String&, getShortcutDepartureTargetName, (), (), const) \
    X(uint32_t, getShortcutDepartureTargetIndex, (), (), const) \
    X(void, setShortcutDeparture, (const qor::String& parentKeyword, const qor::String& name, uint32_t index), \
      (parentKeyword, name, index), ) \
    X(const qor::String&, getShortcutArrivalKeyword, (), (), const) \
    X(void, setShortcutArrivalKeyword, (const qor::String& keyword), (keyword), ) \
    X(qor::IGraphicsAttribute*, getGraphicsAttribute, (uint32_t index), (index), const) \
    X(void, setGraphicsAttribute, (uint32_t index, qor::IGraphicsAttribute* attribute), (index, attribute), ) \
    X(void, clearGraphicsAttributes, (), (), ) \
    X(qor::IPhysicsAttribute*, getPhysicsAttribute, (uint32_t index), (index), const) \
    X(void, setPhysicsAttribute, (uint32_t index, qor::IPhysicsAttribute* attribute), (index, attribute), ) \
    X(void, clearPhysicsAttributes, (), (), ) \
    X(qor::IAudioAttribute*, getAudioAttribute, (uint32_t index), (index), const) \
    X(void, setAudioAttribute, (uint32_t index, qor::IAudioAttribute* attribute), (index, attribute), ) \
    X(void, clearAudioAttributes, (), (), ) \
    X(bool_t, hasPendingResizeSignal, (), (), const) \
    X(void, setPendingResizeSignal, (bool_t pending), (pending), ) \
    X(bool_t, consumePendingResizeSignal, (), (), ) \
    X(const qor::String&, getGraphicsFeedbackPath, (), (), const) \
    X(void, setGraphicsFeedbackPath, (const qor::String& path), (path), ) \
    X(uint32_t, getGraphicsFeedbackParentCount, (), (), const) \
    X(void, setGraphicsFeedbackParentCount, (uint32_t count), (count), ) \
    X(uint32_t, getParentToResize, (), (), const) \
    X(void, setParentToResize, (uint32_t levels), (levels), ) \
    X(uint32_t, getSignalEventToParent, (), (), const) \
    X(void, setSignalEventToParent, (uint32_t levels), (levels), ) \
    X(bool_t, isRelevantForContentRect, (), (), const) \
    X(void, setRelevantForContentRect, (bool_t relevant), (relevant), ) \
    X(bool_t, isUnfoldedAspect, (), (), const) \
    X(void, setAsUnfoldedAspect, (bool_t unfoldedAspect), (unfoldedAspect), ) \
    X(qor::IElement*, getLastCheckedElement, (bool_t addRef), (addRef), const) \
    X(void, setLastCheckedElement, (qor::IElement* element), (element), ) \
    X(qor::IResourcesPack*, getEmbeddedResourcesPack, (), (), const) \
    X(qor::IResourcesPack*, getMutableEmbeddedResourcesPack, (bool_t addRef), (addRef), ) \
    X(void, clearEmbeddedResourcesPack, (), (), ) \
    X(qor::ElementReserved*, getElementReserved, (), (), const)

// A value held by an element: read-only getter, writable getter, setter.
#define QOR_ELEMENT_VALUE_OPERATIONS(X, Type, Name) \
    X(const Type&, get##Name, (), (), const) \
    X(Type&, getMutable##Name, (), (), ) \
    X(void, set##Name, (const Type& value), (value), )

// A flag of an element: test and setter.
#define QOR_ELEMENT_FLAG_OPERATIONS(X, test, Name) \
    X(bool_t, test, (), (), const) \
    X(void, set##Name, (bool_t value), (value), )

// T is not a macro parameter: it stays as plain text and takes its meaning from the template in
// which the list is expanded. Each value row becomes three operations and each flag row two, so
// the 7 values, 8 flags and 3 plain rows give 40 operations. A getMutable operation returns a bare
// reference, so a later write through it does not pass through the matching setter; this matters
// for Transform and CanvasRect, whose dirty flags are separate operations. The value helper writes
// "const Type&", so a pointer type given as Type would make the pointee const instead of the
// pointer.
#define QOR_IELEMENT2D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Transform2D<T>, Transform) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, CropRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ExtRect<T>, CanvasRect) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasUseCanvasRect, UseCanvasRect) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isStretchedToCanvas, StretchToCanvas) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasClipContent, ClipContent) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasParentTransform, ParentTransform) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasIntegerPixels, IntegerPixels) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::IElement2D<T> >, HConstraintPrev) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::IElement2D<T> >, VConstraintPrev) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::IElement2D<T> >, HConstraintNext) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::IElement2D<T> >, VConstraintNext) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTransformDirty, TransformDirty) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isCanvasRectDirty, CanvasRectDirty) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTransformUpdated, TransformUpdated) \
    X(qor::Vector2<T>, convertToAbsoluteCoords, (const qor::Vector2<T>& point), (point), const) \
    X(qor::Vector2<T>, convertToRelativeCoords, (const qor::Vector2<T>& point), (point), const) \
    X(qor::Element2DReserved<T>*, getElement2DReserved, (), (), const)

// The list expands to 13 operations. calculateTempMatrixIndices takes its counter by reference, so
// one counter can be carried through several calls, and the caller must give it a start value.
// getBonesMatrices also hands its result back through a reference, in an array that the caller
// owns, and is not const, so it needs a mutable element. The animation is passed as a pointer,
// with no getMutable form, unlike Transform. copyAnimationFromElement3D takes a const source over
// the same T, so a float element cannot copy from a double one, and its result should be checked.
#define QOR_IELEMENT3D_OPERATIONS(X) \
    X(void, calculateTempMatrixIndices, (uint32_t& counter), (counter), ) \
    X(void, getBonesMatrices, (const qor::Matrix4x4<T>& parentMatrix, qor::Array<qor::Matrix4x4<T> >& matrices), \
      (parentMatrix, matrices), ) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Transform3D<T>, Transform) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasParentTransform, ParentTransform) \
    X(qor::IAnimation<T>*, getAnimation, (), (), const) \
    X(void, setAnimation, (qor::IAnimation<T>* animation), (animation), ) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTransformDirty, TransformDirty) \
    X(bool_t, copyAnimationFromElement3D, (const qor::IElement3D<T>* source), (source), ) \
    X(qor::Element3DReserved<T>*, getElement3DReserved, (), (), const)

// ---- 2D shape elements

#define QOR_ISHAPE_ELEMENT2D_OPERATIONS(X) X(qor::ShapeElement2DReserved<T>*, getShapeElement2DReserved, (), (), const)

// The one shape descriptor of a shape element: the held descriptor or null; the held descriptor,
// made when missing, with a reference for the caller when addRef is set; release it.
#define QOR_SHAPE_DESCRIPTOR_OPERATIONS(X, Descriptor) \
    X(const qor::Descriptor<T>*, get##Descriptor, (), (), const) \
    X(qor::Descriptor<T>*, getMutable##Descriptor, (bool_t addRef), (addRef), ) \
    X(void, clear##Descriptor, (), (), )

// Counts travel by value and have no getMutable form, unlike the values of
// QOR_ELEMENT_VALUE_OPERATIONS, so within these operations a count changes only through its
// setter. Name is pasted onto get and set: Segments gives getSegments() and setSegments(uint32_t
// count). The name must therefore be a plain identifier and must not repeat within one interface.
#define QOR_SEGMENT_COUNT_OPERATIONS(X, Name) \
    X(uint32_t, get##Name, (), (), const) \
    X(void, set##Name, (uint32_t count), (count), )

// The descriptor name serves twice, as the template qor::RoundedRect<T> and as the method suffix,
// so renaming one means renaming the other. Width, height and fillet have separate counts, each
// with its own getter and setter. The list expands to 10 operations: 3 for the descriptor, 6 for
// the counts and 1 for the reserved data.
#define QOR_IROUNDED_RECT_ELEMENT2D_OPERATIONS(X) \
    QOR_SHAPE_DESCRIPTOR_OPERATIONS(X, RoundedRect) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, WidthSegments) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, HeightSegments) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, FilletSegments) \
    X(qor::RoundedRectElement2DReserved<T>*, getRoundedRectElement2DReserved, (), (), const)

// A single count serves the whole outline, so the list expands to 6 operations. The reserved
// accessor carries the name of its own level: a circle also inherits getShapeElement2DReserved and
// getElement2DReserved, and one shared name with different return types would hide or clash with
// the inherited ones.
#define QOR_ICIRCLE_ELEMENT2D_OPERATIONS(X) \
    QOR_SHAPE_DESCRIPTOR_OPERATIONS(X, Circle) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, Segments) \
    X(qor::CircleElement2DReserved<T>*, getCircleElement2DReserved, (), (), const)

// The rows match those of the circle but return qor::Ellipse<T> and their own reserved type. The
// ellipse derives from the shape element, not from the circle, so code that holds a circle
// interface cannot take an ellipse.
#define QOR_IELLIPSE_ELEMENT2D_OPERATIONS(X) \
    QOR_SHAPE_DESCRIPTOR_OPERATIONS(X, Ellipse) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, Segments) \
    X(qor::EllipseElement2DReserved<T>*, getEllipseElement2DReserved, (), (), const)

// getSegments and setSegments are declared here again, as for the circle and the ellipse, because
// the shape level they share has no segment count. Code that handles these shapes through
// IShapeElement2D<T> must first get the concrete interface to change the count.
#define QOR_IARC_ELEMENT2D_OPERATIONS(X) \
    QOR_SHAPE_DESCRIPTOR_OPERATIONS(X, Arc) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, Segments) \
    X(qor::ArcElement2DReserved<T>*, getArcElement2DReserved, (), (), const)

// The suffix 2D belongs to the descriptor name, so the operations are getSpline2D,
// getMutableSpline2D and clearSpline2D, while the interface and its reserved accessor say
// SplineElement2D. There is no segment count among these 4 operations.
#define QOR_ISPLINE_ELEMENT2D_OPERATIONS(X) \
    QOR_SHAPE_DESCRIPTOR_OPERATIONS(X, Spline2D) \
    X(qor::SplineElement2DReserved<T>*, getSplineElement2DReserved, (), (), const)

// Width and Height are held by the element next to the path descriptor, not read through it, so
// clearPath2D and the size setters are separate operations. Both go through the value helper with
// Type set to T itself: for float, getWidth returns const float& and getMutableWidth returns
// float&. The references point into storage that the element must keep alive.
#define QOR_IPATH_ELEMENT2D_OPERATIONS(X) \
    QOR_SHAPE_DESCRIPTOR_OPERATIONS(X, Path2D) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, Width) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, Height) \
    X(qor::PathElement2DReserved<T>*, getPathElement2DReserved, (), (), const)

// ---- rect, client area, framed rect and text elements

#define QOR_IRECT_ELEMENT2D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, Rect) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasFitRectToImageSize, FitRectToImageSize) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasFitRectToCanvasSize, FitRectToCanvasSize) \
    X(qor::RectElement2DReserved<T>*, getRectElement2DReserved, (), (), const)

// Only the offset is added here. The rect and its two fit flags come from IRectElement2D<T>, the
// base of this interface, so a client area can be passed wherever a rect element is expected.
#define QOR_ICLIENT_AREA_ELEMENT2D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Vector2<T>, OffsetPosition) \
    X(qor::ClientAreaElement2DReserved<T>*, getClientAreaElement2DReserved, (), (), const)

// Four separate rects are held, each with a getter, a writable getter and a setter, which gives 13
// operations with the reserved accessor. The base is IElement2D<T>, not the rect element, so there
// is no getRect here and no fit flag. Setting one rect is a call of its own; the declarations
// promise no order or containment among the four.
#define QOR_IFRAMED_RECT_ELEMENT2D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, OverRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, OuterRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, InnerRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, FilledRect) \
    X(qor::FramedRectElement2DReserved<T>*, getFramedRectElement2DReserved, (), (), const)

// getTextByRef / setTextByRef: a text the element references (one counted reference) instead of owning.
#define QOR_ITEXT_ELEMENT2D_OPERATIONS(X) \
    X(const qor::String&, getText, (), (), const) \
    X(void, setText, (const qor::String& text), (text), ) \
    X(qor::TextIndentationEnum, getIndentation, (), (), const) \
    X(void, setIndentation, (qor::TextIndentationEnum indentation), (indentation), ) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::FontDescription, Font) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::TextPage, Page) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, Rect) \
    X(qor::String*, getTextByRef, (), (), const) \
    X(void, setTextByRef, (qor::String* text), (text), ) \
    X(qor::TextElement2DReserved<T>*, getTextElement2DReserved, (), (), const)

// (interface name without I, base interface, operations, class GUID)
#define QOR_ELEMENT_INTERFACES(X) X(Element, ITreeNodeGUIDListOfObjects, QOR_IELEMENT_OPERATIONS, QOR_ELEMENT_CLASS_GUID)

// (interface name without I, base interface over T, operations, class GUID)
#define QOR_ELEMENT_TEMPLATE_INTERFACES(X) \
    X(Element2D, IElement, QOR_IELEMENT2D_OPERATIONS, QOR_ELEMENT_2D_CLASS_GUID) \
    X(Element3D, IElement, QOR_IELEMENT3D_OPERATIONS, QOR_ELEMENT_3D_CLASS_GUID) \
    X(ShapeElement2D, IElement2D<T>, QOR_ISHAPE_ELEMENT2D_OPERATIONS, QOR_SHAPE_ELEMENT_2D_CLASS_GUID) \
    X(RoundedRectElement2D, IShapeElement2D<T>, QOR_IROUNDED_RECT_ELEMENT2D_OPERATIONS, \
      QOR_ROUNDED_RECT_ELEMENT_2D_CLASS_GUID) \
    X(CircleElement2D, IShapeElement2D<T>, QOR_ICIRCLE_ELEMENT2D_OPERATIONS, QOR_CIRCLE_ELEMENT_2D_CLASS_GUID) \
    X(EllipseElement2D, IShapeElement2D<T>, QOR_IELLIPSE_ELEMENT2D_OPERATIONS, QOR_ELLIPSE_ELEMENT_2D_CLASS_GUID) \
    X(ArcElement2D, IShapeElement2D<T>, QOR_IARC_ELEMENT2D_OPERATIONS, QOR_ARC_ELEMENT_2D_CLASS_GUID) \
    X(SplineElement2D, IShapeElement2D<T>, QOR_ISPLINE_ELEMENT2D_OPERATIONS, QOR_SPLINE_ELEMENT_2D_CLASS_GUID) \
    X(PathElement2D, IShapeElement2D<T>, QOR_IPATH_ELEMENT2D_OPERATIONS, QOR_PATH_ELEMENT_2D_CLASS_GUID) \
    X(RectElement2D, IElement2D<T>, QOR_IRECT_ELEMENT2D_OPERATIONS, QOR_RECT_ELEMENT_2D_CLASS_GUID) \
    X(ClientAreaElement2D, IRectElement2D<T>, QOR_ICLIENT_AREA_ELEMENT2D_OPERATIONS, \
      QOR_CLIENT_AREA_ELEMENT_2D_CLASS_GUID) \
    X(FramedRectElement2D, IElement2D<T>, QOR_IFRAMED_RECT_ELEMENT2D_OPERATIONS, QOR_FRAMED_RECT_ELEMENT_2D_CLASS_GUID) \
    X(TextElement2D, IElement2D<T>, QOR_ITEXT_ELEMENT2D_OPERATIONS, QOR_TEXT_ELEMENT_2D_CLASS_GUID)

namespace qor {

// Order matters in both lines. IElement does not depend on T, so it must be a complete type before
// a template derives from it, which is why the plain interface is expanded first. Within the
// template list a base precedes its users: ShapeElement2D stands before the six shapes, and
// RectElement2D before ClientAreaElement2D. The operation list travels as a bare macro name and
// expands only once the declaring macro applies it to a row macro. To add an interface, write its
// operation list, then add a row below that of its base. No semicolon follows, so the declaring
// macros must produce complete declarations.
QOR_ELEMENT_INTERFACES(QOR_DECLARE_PROJECT_INTERFACE)
QOR_ELEMENT_TEMPLATE_INTERFACES(QOR_DECLARE_PROJECT_TEMPLATE_INTERFACE)

} // namespace qor

#endif
