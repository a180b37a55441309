// What every family of the project interfaces shares: the forward declarations of the project and
// physics interfaces, of their companions and of the records, descriptors and classes that other
// modules define, and the macros that declare an interface from its operation list.
#ifndef QOR_API_PROJECT_TYPES_H
#define QOR_API_PROJECT_TYPES_H

#include "qor_api_containers.h"
#include "qor_api_core.h"
#include "qor_api_language.h"
#include "qor_api_resources.h"
#include "qor_api_variableDescriptor.h"
#include "qor_api_variableValue.h"
#include "qor_array.h"
#include "qor_classGUIDs.h"
#include "qor_color.h"
#include "qor_geometry.h"
#include "qor_geometryAnchors.h"
#include "qor_math.h"
#include "qor_objectReference.h"
#include "qor_word.h"

#include <cstdint>

// The project interfaces: (name without I), non-template and over the scalar type T.
#define QOR_PROJECT_PLAIN_INTERFACE_NAMES(X) \
    X(Element) X(InstanceElement) X(MultiAspectElement) X(ElementAspect) X(AspectVariable) X(ViewItem) \
    X(ViewColumn) X(Template) X(DynamicTemplate) X(ProgrammableTemplate) X(GraphicsAttribute) \
    X(PhysicsAttribute) X(AudioAttribute) X(MeshVertexAttributes) X(Project) X(SceneLevel) X(Scene)

#define QOR_PROJECT_TEMPLATE_INTERFACE_NAMES(X) \
    X(AnimationNode) X(AnimationAction) X(Animation) X(Template2D) X(DynamicTemplate2D) \
    X(ProgrammableTemplate2D) X(Template3D) X(DynamicTemplate3D) X(ProgrammableTemplate3D) X(Element2D) \
    X(Element3D) X(ViewItem2D) X(ViewItem3D) X(ViewColumn2D) X(ViewColumn3D) X(ContainerViewElement2D) \
    X(DockingLayoutElement2D) X(InstanceElement2D) X(InstanceElement3D) X(MultiAspectElement2D) \
    X(MultiAspectElement3D) X(Scene2D) X(Scene3D) X(ShapeElement2D) X(RoundedRectElement2D) \
    X(CircleElement2D) X(EllipseElement2D) X(ArcElement2D) X(SplineElement2D) X(PathElement2D) \
    X(RectElement2D) X(ClientAreaElement2D) X(FramedRectElement2D) X(TextElement2D) X(ShapeElement3D) \
    X(RoundedBoxElement3D) X(SphereElement3D) X(BoneBinding3D) X(PolygonHullElement3D) X(MeshSlice3D) \
    X(MeshElement3D)

namespace qor {

// Interfaces, implementation classes and companions (the companions' declarations are in
// qor_api_projectCompanions.h; the implementation classes are the project module's).
#define QOR_FORWARD_DECLARE_PROJECT_PLAIN(Name) \
    class I##Name; \
    class Name; \
    class Name##Reserved;
#define QOR_FORWARD_DECLARE_PROJECT_TEMPLATE(Name) \
    template <typename T> class I##Name; \
    template <typename T> class Name; \
    template <typename T> class Name##Reserved;
QOR_PROJECT_PLAIN_INTERFACE_NAMES(QOR_FORWARD_DECLARE_PROJECT_PLAIN)
QOR_PROJECT_TEMPLATE_INTERFACE_NAMES(QOR_FORWARD_DECLARE_PROJECT_TEMPLATE)

class IPhysicsEngine2D;
class ICollisionAttribute;
class PhysicsEngine2DReserved;
class CollisionAttributeReserved;
class ISceneReserved;
class IResourcesHandler;
class CollisionEvent;

// Records of the elements module.
class ItemAttribute;
template <typename T> class ItemCanvas2D;
template <typename T> class AnimationPositionKey;
template <typename T> class AnimationRotationKey;
template <typename T> class AnimationScaleKey;
template <typename T> class BoneWeight;
template <typename T> class MeshTriangle3D;
template <typename T> class MeshQuad3D;

// Shape descriptors of the geometry module.
template <typename T> class RoundedRect;
template <typename T> class Circle;
template <typename T> class Ellipse;
template <typename T> class Arc;
template <typename T> class Spline2D;
template <typename T> class Path2D;
template <typename T> class RoundedBox;
template <typename T> class Sphere;
template <typename T> class PolygonHull3D;

} // namespace qor

// The enumerations of the project interfaces: (name without Enum, underlying type, values in
// value order). The names of the values are their texts in files and in the name functions.
#define QOR_DRAWING_PATTERN_TYPES(V) V(NONE) V(COLOR) V(IMAGE) V(COLOR_IMAGE)
#define QOR_UNFOLDED_SCENE_ELEMENT_TYPES(V) V(ITERATE) V(COLOR) V(RESTORE)
#define QOR_CONTAINER_VIEW_MODES(V) V(ICONS) V(ROWS) V(ROWS_COLUMNS)
#define QOR_CONTAINER_TREE_VIEW_MODES(V) V(NONE) V(INDENTATION) V(EXPLORER)
#define QOR_PROJECT_ENUMS(X) \
    X(DrawingPatternType, unsigned char, QOR_DRAWING_PATTERN_TYPES) \
    X(UnfoldedSceneElementType, int32_t, QOR_UNFOLDED_SCENE_ELEMENT_TYPES) \
    X(ContainerViewMode, unsigned char, QOR_CONTAINER_VIEW_MODES) \
    X(ContainerTreeViewMode, unsigned char, QOR_CONTAINER_TREE_VIEW_MODES)

namespace qor {

#define QOR_PROJECT_ENUMERATOR(value) value,
#define QOR_DECLARE_PROJECT_ENUM(Name, Underlying, VALUES) \
    enum class Name##Enum : Underlying { VALUES(QOR_PROJECT_ENUMERATOR) };
QOR_PROJECT_ENUMS(QOR_DECLARE_PROJECT_ENUM)
#undef QOR_DECLARE_PROJECT_ENUM
#undef QOR_PROJECT_ENUMERATOR

} // namespace qor

// An operation that no list has: an argument for the optional parts of shared lists.
#define QOR_NO_OPERATION(X)

// Declares interface I<Name> from its base and its own operation list; getClassGUIDStatic answers
// the class GUID of the implementation.
#define QOR_DECLARE_PROJECT_INTERFACE(Name, Base, OPERATIONS, classGUID) \
    class I##Name : public virtual Base { \
    public: \
        ~I##Name() override {} \
        static const guid_t& getClassGUIDStatic() { return classGUID; } \
        OPERATIONS(QOR_DECLARE_PURE_OPERATION) \
    };

#define QOR_DECLARE_PROJECT_TEMPLATE_INTERFACE(Name, Base, OPERATIONS, classGUID) \
    template <typename T> \
    QOR_DECLARE_PROJECT_INTERFACE(Name, Base, OPERATIONS, classGUID)

#endif
