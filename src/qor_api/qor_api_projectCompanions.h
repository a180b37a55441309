// The companions of the project classes as the wrappers and other modules see them: abstract
// classes with the five lifecycle levels of their owner and release. The project module derives the
// concrete companions (and adds the accessors that some of them have); a wrapper reaches them
// through its interface's last operation, so it never needs the owner's class.
//
// A companion is made by its owner with a back pointer, which must not be null.
#ifndef QOR_API_PROJECT_COMPANIONS_H
#define QOR_API_PROJECT_COMPANIONS_H

#include "qor_api_projectElements.h"
#include "qor_api_projectTypes.h"
#include "qor_log.h"
#include "qor_pair.h"

// The write level of the tree-node classes takes the flag that skips the child nodes.
#define QOR_COMPANION_WRITE_4(Owner) \
    virtual bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                             bool_t& headerFlag) = 0;
#define QOR_COMPANION_WRITE_5(Owner) \
    virtual bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                             bool_t& headerFlag, bool_t skipNodes) = 0;

// A companion with accessors of its owner's data (an operation list, see qor_api_object.h) declares
// them before the lifecycle levels.
#define QOR_DECLARE_COMPANION_BODY_WITH(Reserved, Owner, Interface, WRITE, ACCESSORS) \
    class Reserved { \
    public: \
        virtual ~Reserved() {} \
        ACCESSORS(QOR_DECLARE_PURE_OPERATION) \
        virtual void init_This() = 0; \
        virtual void release_This() = 0; \
        virtual void copy_Backwards(const Interface* source) = 0; \
        virtual bool_t readSerialized_Backwards(qor::IDeserializer* deserializer) = 0; \
        WRITE(Owner) \
        virtual void release() = 0; \
        \
        /* The owner; not owned. */ \
        Owner* m_object; \
        \
    protected: \
        explicit Reserved(Owner* object) : m_object(object) { QOR_ASSERT(m_object != NULL); } \
        \
    private: \
        Reserved(const Reserved&) = delete; \
        Reserved& operator=(const Reserved&) = delete; \
    };

#define QOR_DECLARE_COMPANION_BODY(Reserved, Owner, Interface, WRITE) \
    QOR_DECLARE_COMPANION_BODY_WITH(Reserved, Owner, Interface, WRITE, QOR_NO_OPERATION)

// The element's companion: its editor mode, its minimized chain and the temporary flags the engines
// keep on it.
#define QOR_ELEMENT_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasEditorMode, EditorMode) \
    X(qor::IListOfObjects*, getMinimizedChain, (), (), const) \
    X(qor::IListOfObjects*, getMutableMinimizedChain, (bool_t addRef), (addRef), ) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTempEnabled, TempEnabled) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTempVisible, TempVisible) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTempAudible, TempAudible) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasTempCollision, TempCollision) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTempDynamic, TempDynamic) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasTempEditorMode, TempEditorMode)

// The 2D element's companion: the layout results the engines exchange through the element.
#define QOR_ELEMENT2D_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix3x3<T>, TempMatrix) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, ParentSolvedRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, SolvedRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Vector2<T>, SolvedOrigin) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, ContentRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, BoundingRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, UnfoldedRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, DisplayScaling) \
    X(qor::IElement2D<T>*, getTempPrevElement2D, (), (), const) \
    X(void, setTempPrevElement2D, (qor::IElement2D<T>* previous), (previous), )

// The 3D element's companion: the absolute matrix, the bone offset and the skeleton index that the
// generic 3D engine and the mesh elements keep on the element.
#define QOR_ELEMENT3D_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix4x4<T>, TempMatrix) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix4x4<T>, TempOffsetMatrix) \
    X(uint32_t, getTempMatrixIndex, (), (), const) \
    X(void, setTempMatrixIndex, (uint32_t index), (index), )

// The instance companions: the container-view item that the instance shows (Item is the view item
// interface of the instance's dimension), one counted reference.
#define QOR_INSTANCE_RESERVED_OPERATIONS(X, Item) \
    X(Item*, getLinkedItem, (bool_t addRef), (addRef), const) \
    X(void, setLinkedItem, (Item * item), (item), )
#define QOR_INSTANCE_ELEMENT_RESERVED_OPERATIONS(X) QOR_INSTANCE_RESERVED_OPERATIONS(X, qor::IViewItem)
#define QOR_INSTANCE_ELEMENT2D_RESERVED_OPERATIONS(X) QOR_INSTANCE_RESERVED_OPERATIONS(X, qor::IViewItem2D<T>)
#define QOR_INSTANCE_ELEMENT3D_RESERVED_OPERATIONS(X) QOR_INSTANCE_RESERVED_OPERATIONS(X, qor::IViewItem3D<T>)

// The client area's companion: the two sizes its layout writes.
#define QOR_CLIENT_AREA_ELEMENT2D_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::RectSize<T>, ContainerSizeOnScreen) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::RectSize<T>, MaxContainerSize)

// The container view's companion: the items the list widgets check and the resize flag.
#define QOR_CONTAINER_VIEW_ELEMENT2D_RESERVED_OPERATIONS(X) \
    X(qor::IViewItem2D<T>*, getLastCheckedItem, (bool_t addRef), (addRef), const) \
    X(void, setLastCheckedItem, (qor::IViewItem2D<T> * item), (item), ) \
    X(qor::IListOfObjects*, getCheckedItems, (), (), const) \
    X(qor::IListOfObjects*, getMutableCheckedItems, (bool_t addRef), (addRef), ) \
    X(void, clearCheckedItems, (), (), ) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isDirtyContainerResize, DirtyContainerResize)

// The view item's companion: the scratch values its users keep on the item.
#define QOR_VIEW_ITEM_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTempEnabled, TempEnabled) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTempVisible, TempVisible) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isTempHidden, TempHidden) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::ITemplate>, TempAspectTemplate)

// The 2D view item's companion: what a container view measured for the item, and a scratch canvas.
#define QOR_VIEW_ITEM2D_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, ContentRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, ShortcutWidth) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ItemCanvas2D<T>, TempItemCanvas2D)

// The docking layout's companion: the separators the layout engine solved and the stretches of them
// that children cover (see qor::DockingSeparatorSegment).
#define QOR_DOCKING_LAYOUT_ELEMENT2D_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<T>, SolvedHSeparators) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<T>, SolvedVSeparators) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::DockingSeparatorSegment<T> >, HSeparatorSegments) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::DockingSeparatorSegment<T> >, VSeparatorSegments)
// The text element's companion: the results of the last text layout, which the graphics context
// feeds back and a text box reads through the element's paths.
#define QOR_TEXT_ELEMENT2D_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, TempSolvedRect) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix3x3<T>, TempSolvedTransform) \
    QOR_TEXT_ELEMENT2D_TEMP_SCALAR(X, uint32_t, TempMaxTextWidth) \
    QOR_TEXT_ELEMENT2D_TEMP_SCALAR(X, uint32_t, TempScreenLines) \
    QOR_TEXT_ELEMENT2D_TEMP_SCALAR(X, uint32_t, TempTotalLines) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, TempCursorXPositionInScreenCoords) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, TempCursorYPositionInScreenCoords) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, TempCursorXPositionInRelativeCoords) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, TempCursorYPositionInRelativeCoords) \
    QOR_TEXT_ELEMENT2D_TEMP_SCALAR(X, uint32_t, TempCursorYPositionInLines) \
    QOR_TEXT_ELEMENT2D_TEMP_SCALAR(X, bool_t, TempCursorFeedback) \
    QOR_TEXT_ELEMENT2D_TEMP_SCALAR(X, uint32_t, TempPointerOnCharInBytes) \
    QOR_TEXT_ELEMENT2D_TEMP_SCALAR(X, bool_t, TempPointerFeedback)
#define QOR_TEXT_ELEMENT2D_TEMP_SCALAR(X, Type, Name) \
    X(Type, get##Name, (), (), const) \
    X(void, set##Name, (Type value), (value), )

// (owner class name, write level)
#define QOR_PROJECT_PLAIN_COMPANIONS(X) \
    X(MultiAspectElement, QOR_COMPANION_WRITE_4) \
    X(ElementAspect, QOR_COMPANION_WRITE_4) \
    X(AspectVariable, QOR_COMPANION_WRITE_4) \
    X(ViewColumn, QOR_COMPANION_WRITE_4) \
    X(Template, QOR_COMPANION_WRITE_4) \
    X(DynamicTemplate, QOR_COMPANION_WRITE_4) \
    X(ProgrammableTemplate, QOR_COMPANION_WRITE_4) \
    X(GraphicsAttribute, QOR_COMPANION_WRITE_4) \
    X(PhysicsAttribute, QOR_COMPANION_WRITE_4) \
    X(AudioAttribute, QOR_COMPANION_WRITE_4) \
    X(MeshVertexAttributes, QOR_COMPANION_WRITE_4) \
    X(Project, QOR_COMPANION_WRITE_4) \
    X(SceneLevel, QOR_COMPANION_WRITE_4) \
    X(CollisionAttribute, QOR_COMPANION_WRITE_4)

#define QOR_PROJECT_TEMPLATE_COMPANIONS(X) \
    X(AnimationNode, QOR_COMPANION_WRITE_4) \
    X(AnimationAction, QOR_COMPANION_WRITE_4) \
    X(Animation, QOR_COMPANION_WRITE_4) \
    X(Template2D, QOR_COMPANION_WRITE_4) \
    X(DynamicTemplate2D, QOR_COMPANION_WRITE_4) \
    X(ProgrammableTemplate2D, QOR_COMPANION_WRITE_4) \
    X(Template3D, QOR_COMPANION_WRITE_4) \
    X(DynamicTemplate3D, QOR_COMPANION_WRITE_4) \
    X(ProgrammableTemplate3D, QOR_COMPANION_WRITE_4) \
    X(ViewItem3D, QOR_COMPANION_WRITE_5) \
    X(ViewColumn2D, QOR_COMPANION_WRITE_4) \
    X(ViewColumn3D, QOR_COMPANION_WRITE_4) \
    X(MultiAspectElement2D, QOR_COMPANION_WRITE_4) \
    X(MultiAspectElement3D, QOR_COMPANION_WRITE_4) \
    X(Scene2D, QOR_COMPANION_WRITE_4) \
    X(Scene3D, QOR_COMPANION_WRITE_4) \
    X(ShapeElement2D, QOR_COMPANION_WRITE_4) \
    X(RoundedRectElement2D, QOR_COMPANION_WRITE_4) \
    X(CircleElement2D, QOR_COMPANION_WRITE_4) \
    X(EllipseElement2D, QOR_COMPANION_WRITE_4) \
    X(ArcElement2D, QOR_COMPANION_WRITE_4) \
    X(SplineElement2D, QOR_COMPANION_WRITE_4) \
    X(PathElement2D, QOR_COMPANION_WRITE_4) \
    X(RectElement2D, QOR_COMPANION_WRITE_4) \
    X(FramedRectElement2D, QOR_COMPANION_WRITE_4) \
    X(ShapeElement3D, QOR_COMPANION_WRITE_4) \
    X(RoundedBoxElement3D, QOR_COMPANION_WRITE_4) \
    X(SphereElement3D, QOR_COMPANION_WRITE_4) \
    X(PolygonHullElement3D, QOR_COMPANION_WRITE_4) \
    X(MeshSlice3D, QOR_COMPANION_WRITE_4) \
    X(MeshElement3D, QOR_COMPANION_WRITE_4)

namespace qor {

class CollisionAttribute;

// A stretch of a docking layout's separator that one child edge covers: m_first holds the start and
// the length along the separator (x and width for a horizontal one, y and height for a vertical
// one); m_second holds the separator index in bits 0 to 29, bit 31 when the child lies after the
// separator (below or right of it) and bit 30 when it lies before it.
template <typename T>
using DockingSeparatorSegment = Pair<Vector2<T>, uint32_t>;
template <typename T>
using DockingSeparatorSegments = Array<DockingSeparatorSegment<T> >;
const uint32_t DOCKING_SEGMENT_CHILD_AFTER = 0x80000000u;
const uint32_t DOCKING_SEGMENT_CHILD_BEFORE = 0x40000000u;
const uint32_t DOCKING_SEGMENT_INDEX_MASK = 0x3FFFFFFFu;

#define QOR_DECLARE_PLAIN_COMPANION(Name, WRITE) QOR_DECLARE_COMPANION_BODY(Name##Reserved, Name, I##Name, WRITE)
QOR_PROJECT_PLAIN_COMPANIONS(QOR_DECLARE_PLAIN_COMPANION)
#undef QOR_DECLARE_PLAIN_COMPANION

#define QOR_DECLARE_TEMPLATE_COMPANION(Name, WRITE) \
    template <typename T> \
    QOR_DECLARE_COMPANION_BODY(Name##Reserved, Name<T>, I##Name<T>, WRITE)
QOR_PROJECT_TEMPLATE_COMPANIONS(QOR_DECLARE_TEMPLATE_COMPANION)
#undef QOR_DECLARE_TEMPLATE_COMPANION

// The companions with accessors.
QOR_DECLARE_COMPANION_BODY_WITH(ElementReserved, Element, IElement, QOR_COMPANION_WRITE_5,
                                QOR_ELEMENT_RESERVED_OPERATIONS)
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(Element2DReserved, Element2D<T>, IElement2D<T>, QOR_COMPANION_WRITE_5,
                                QOR_ELEMENT2D_RESERVED_OPERATIONS)
QOR_DECLARE_COMPANION_BODY_WITH(InstanceElementReserved, InstanceElement, IInstanceElement, QOR_COMPANION_WRITE_4,
                                QOR_INSTANCE_ELEMENT_RESERVED_OPERATIONS)
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(InstanceElement2DReserved, InstanceElement2D<T>, IInstanceElement2D<T>,
                                QOR_COMPANION_WRITE_4, QOR_INSTANCE_ELEMENT2D_RESERVED_OPERATIONS)
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(InstanceElement3DReserved, InstanceElement3D<T>, IInstanceElement3D<T>,
                                QOR_COMPANION_WRITE_4, QOR_INSTANCE_ELEMENT3D_RESERVED_OPERATIONS)
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(Element3DReserved, Element3D<T>, IElement3D<T>, QOR_COMPANION_WRITE_5,
                                QOR_ELEMENT3D_RESERVED_OPERATIONS)
QOR_DECLARE_COMPANION_BODY_WITH(ViewItemReserved, ViewItem, IViewItem, QOR_COMPANION_WRITE_5,
                                QOR_VIEW_ITEM_RESERVED_OPERATIONS)
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(ViewItem2DReserved, ViewItem2D<T>, IViewItem2D<T>, QOR_COMPANION_WRITE_5,
                                QOR_VIEW_ITEM2D_RESERVED_OPERATIONS)
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(DockingLayoutElement2DReserved, DockingLayoutElement2D<T>,
                                IDockingLayoutElement2D<T>, QOR_COMPANION_WRITE_4,
                                QOR_DOCKING_LAYOUT_ELEMENT2D_RESERVED_OPERATIONS)
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(ContainerViewElement2DReserved, ContainerViewElement2D<T>,
                                IContainerViewElement2D<T>, QOR_COMPANION_WRITE_4,
                                QOR_CONTAINER_VIEW_ELEMENT2D_RESERVED_OPERATIONS)
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(ClientAreaElement2DReserved, ClientAreaElement2D<T>, IClientAreaElement2D<T>,
                                QOR_COMPANION_WRITE_4, QOR_CLIENT_AREA_ELEMENT2D_RESERVED_OPERATIONS)
// The bone binding's companion keeps the binding's temporary name for its user.
#define QOR_BONE_BINDING3D_RESERVED_OPERATIONS(X) \
    X(const qor::String&, getTempName, (), (), const) \
    X(void, setTempName, (const qor::String& name), (name), )
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(BoneBinding3DReserved, BoneBinding3D<T>, IBoneBinding3D<T>, QOR_COMPANION_WRITE_4,
                                QOR_BONE_BINDING3D_RESERVED_OPERATIONS)
template <typename T>
QOR_DECLARE_COMPANION_BODY_WITH(TextElement2DReserved, TextElement2D<T>, ITextElement2D<T>, QOR_COMPANION_WRITE_4,
                                QOR_TEXT_ELEMENT2D_RESERVED_OPERATIONS)

} // namespace qor

#endif
