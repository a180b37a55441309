// The 3D side of the project interfaces: the parametric 3D shape elements, the polygon hull and
// mesh elements with their slices and bone bindings, and the keyframe animation of a 3D element
// (animation, actions, nodes). Operation lists follow qor_api_object.h and name T.
#ifndef QOR_API_PROJECT_3D_H
#define QOR_API_PROJECT_3D_H

#include "qor_api_projectElements.h"

// A row holds the return type, name, parameters, call arguments and qualifier. T is left free here
// and takes its meaning from the template in which the list is expanded. The getter is const yet
// returns a writable companion.
#define QOR_ISHAPE_ELEMENT3D_OPERATIONS(X) X(qor::ShapeElement3DReserved<T>*, getShapeElement3DReserved, (), (), const)

// The four segment counts are separate values, so the box can be divided differently along each
// axis and at its fillets. The companion getter carries the class name because a rounded box also
// inherits getShapeElement3DReserved, which returns a different companion.
#define QOR_IROUNDED_BOX_ELEMENT3D_OPERATIONS(X) \
    QOR_SHAPE_DESCRIPTOR_OPERATIONS(X, RoundedBox) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, WidthSegments) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, HeightSegments) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, DepthSegments) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, FilletSegments) \
    X(qor::RoundedBoxElement3DReserved<T>*, getRoundedBoxElement3DReserved, (), (), const)

// A sphere takes two counts, around and vertically, through the same helper as the box, so both
// shapes offer the same form of accessor.
#define QOR_ISPHERE_ELEMENT3D_OPERATIONS(X) \
    QOR_SHAPE_DESCRIPTOR_OPERATIONS(X, Sphere) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, RotationSegments) \
    QOR_SEGMENT_COUNT_OPERATIONS(X, VerticalSegments) \
    X(qor::SphereElement3DReserved<T>*, getSphereElement3DReserved, (), (), const)

// The bindings travel in an untyped object list, so the compiler does not check that the items are
// IBoneBinding3D of the same T. The skeleton root is a GUID reference, not an element pointer, so
// it has to be resolved before use.
#define QOR_IPOLYGON_HULL_ELEMENT3D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::PolygonHull3D<T>, PolygonHull3D) \
    X(const qor::IListOfObjects*, getBoneBindings, (), (), const) \
    X(qor::IListOfObjects*, getMutableBoneBindings, (bool_t addRef), (addRef), ) \
    X(void, setBoneBindings, (const qor::IListOfObjects* bindings), (bindings), ) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::IElement3D<T> >, SkeletonRootNode) \
    X(qor::PolygonHullElement3DReserved<T>*, getPolygonHullElement3DReserved, (), (), const)

// Bindings list vertices per bone, while slices hold weights, indices and totals per vertex; the
// bone calculation takes no arguments and so relies on what the mesh itself holds. Slices have no
// setter and are changed through getMutableSlices. The device buffer is a plain IObject, which
// keeps graphics types out of this interface.
#define QOR_IMESH_ELEMENT3D_OPERATIONS(X) \
    X(void, calculateVertexAttributesForBones, (), (), ) \
    X(const qor::IArrayOfObjects*, getSlices, (), (), const) \
    X(qor::IArrayOfObjects*, getMutableSlices, (bool_t addRef), (addRef), ) \
    X(qor::IObject*, getDeviceBonesStorageBuffer, (), (), ) \
    X(void, setDeviceBonesStorageBuffer, (qor::IObject* buffer), (buffer), ) \
    X(qor::MeshElement3DReserved<T>*, getMeshElement3DReserved, (), (), const)

// A per-vertex channel of a slice: its first value, read-only and writable; null while it is empty.
#define QOR_MESH_CHANNEL_OPERATIONS(X, Name, Type) \
    X(const Type*, get##Name##Data, (), (), const) \
    X(Type*, getMutable##Name##Data, (), (), )

// A channel with several sets (colours, texture coordinates); a set beyond the last gives null.
#define QOR_MESH_CHANNEL_SET_OPERATIONS(X, Name, Type) \
    X(const Type*, get##Name##Data, (uint32_t set), (set), const) \
    X(Type*, getMutable##Name##Data, (uint32_t set), (set), )

// The Vertices channel holds uint32_t numbers, not coordinates: a face corner selects a slice
// vertex, and that entry gives a number. Channel pointers carry no length, so take the vertex
// count from getNumOfVertices and test for null first. Fetch pointers again after changing the
// count or enabling a channel, as nothing here promises that old ones stay valid. Tangents and
// bitangents switch together, as do the three bone channels; check the bool_t result before
// writing.
#define QOR_IMESH_SLICE3D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::MeshTriangle3D<T> >, Triangles) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::MeshQuad3D<T> >, Quads) \
    QOR_MESH_CHANNEL_OPERATIONS(X, Vertices, uint32_t) \
    X(uint32_t, getNumOfVertices, (), (), const) \
    X(void, setNumOfVertices, (uint32_t count), (count), ) \
    QOR_MESH_CHANNEL_OPERATIONS(X, Normals, qor::Vector3<T>) \
    QOR_MESH_CHANNEL_OPERATIONS(X, Tangents, qor::Vector3<T>) \
    QOR_MESH_CHANNEL_OPERATIONS(X, Bitangents, qor::Vector3<T>) \
    QOR_MESH_CHANNEL_SET_OPERATIONS(X, Colors, qor::Vector4<T>) \
    QOR_MESH_CHANNEL_OPERATIONS(X, FogCoords, T) \
    QOR_MESH_CHANNEL_SET_OPERATIONS(X, TexCoords, qor::Vector4<T>) \
    QOR_MESH_CHANNEL_OPERATIONS(X, BoneWeights, T) \
    QOR_MESH_CHANNEL_OPERATIONS(X, BoneIndices, uint32_t) \
    QOR_MESH_CHANNEL_OPERATIONS(X, BoneTotals, uint32_t) \
    X(qor::IGraphicsAttribute*, getGraphicsAttribute, (), (), const) \
    X(void, setGraphicsAttribute, (qor::IGraphicsAttribute* attribute), (attribute), ) \
    X(bool_t, enableNormals, (), (), ) \
    X(bool_t, enableTangentsAndBitangents, (), (), ) \
    X(bool_t, enableColors, (uint32_t set), (set), ) \
    X(bool_t, enableFogCoords, (), (), ) \
    X(bool_t, enableTexCoords, (uint32_t set), (set), ) \
    X(bool_t, enableBones, (), (), ) \
    X(bool_t, disableNormals, (), (), ) \
    X(bool_t, disableTangentsAndBitangents, (), (), ) \
    X(bool_t, disableColors, (uint32_t set), (set), ) \
    X(bool_t, disableFogCoords, (), (), ) \
    X(bool_t, disableTexCoords, (uint32_t set), (set), ) \
    X(bool_t, disableBones, (), (), ) \
    X(qor::MeshSlice3DReserved<T>*, getMeshSlice3DReserved, (), (), const)

// One binding describes one bone. A weight of 0.75 with pointIndex 7 means that this bone
// influences vertex 7 by 0.75; a vertex moved by two bones appears in the weights of two bindings.
#define QOR_IBONE_BINDING3D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix4x4<T>, OffsetMatrix) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::BoneWeight<T> >, Weights) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::IElement3D<T> >, NodeReference) \
    X(qor::BoneBinding3DReserved<T>*, getBoneBinding3DReserved, (), (), const)

// ---- animation

#define QOR_IANIMATION_NODE_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::IElement>, NodeReference) \
    X(const qor::String&, getNodeName, (), (), const) \
    X(void, setNodeName, (const qor::String& name), (name), ) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::AnimationPositionKey<T> >, PositionKeys) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::AnimationRotationKey<T> >, RotationKeys) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::AnimationScaleKey<T> >, ScaleKeys) \
    X(qor::AnimationNodeReserved<T>*, getAnimationNodeReserved, (), (), const)

// The duration is a double in both instances.
#define QOR_ANIMATION_DURATION_OPERATIONS(X) \
    X(double, getDuration, (), (), const) \
    X(void, setDuration, (double duration), (duration), )

// The duration has the same type as the key times, double even when T is float, so the two compare
// without rounding. The nodes are an untyped object array, so adding only IAnimationNode of the
// same T is up to the caller.
#define QOR_IANIMATION_ACTION_OPERATIONS(X) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    QOR_ANIMATION_DURATION_OPERATIONS(X) \
    X(const qor::IArrayOfObjects*, getNodes, (), (), const) \
    X(qor::IArrayOfObjects*, getMutableNodes, (bool_t addRef), (addRef), ) \
    X(void, setNodesItems, (const qor::IArrayOfObjects* nodes, bool_t deep), (nodes, deep), ) \
    X(void, clearNodes, (), (), ) \
    X(qor::AnimationActionReserved<T>*, getAnimationActionReserved, (), (), const)

// Actions are looked up by a string key, while each action also has its own name. These lists do
// not tie the two together, so code that renames an action must consider its key too. The
// animation's duration is likewise separate from those of its actions.
#define QOR_IANIMATION_OPERATIONS(X) \
    QOR_ANIMATION_DURATION_OPERATIONS(X) \
    X(const qor::IHashMapOfObjects<qor::String>*, getActions, (), (), const) \
    X(qor::IHashMapOfObjects<qor::String>*, getMutableActions, (bool_t addRef), (addRef), ) \
    X(void, setActionsItems, (const qor::IHashMapOfObjects<qor::String>* actions, bool_t deep), (actions, deep), ) \
    X(void, clearActions, (), (), ) \
    X(qor::AnimationReserved<T>*, getAnimationReserved, (), (), const)

// Columns are name, base, operation list and class GUID. A base stands before the rows that derive
// from it, because a template must be declared before it can be named as a base. A mesh derives
// from the hull and so inherits its bindings and skeleton root; slices, bindings and animation
// classes derive from IObject and are not elements.
#define QOR_3D_TEMPLATE_INTERFACES(X) \
    X(ShapeElement3D, IElement3D<T>, QOR_ISHAPE_ELEMENT3D_OPERATIONS, QOR_SHAPE_ELEMENT_3D_CLASS_GUID) \
    X(RoundedBoxElement3D, IShapeElement3D<T>, QOR_IROUNDED_BOX_ELEMENT3D_OPERATIONS, \
      QOR_ROUNDED_BOX_ELEMENT_3D_CLASS_GUID) \
    X(SphereElement3D, IShapeElement3D<T>, QOR_ISPHERE_ELEMENT3D_OPERATIONS, QOR_SPHERE_ELEMENT_3D_CLASS_GUID) \
    X(PolygonHullElement3D, IElement3D<T>, QOR_IPOLYGON_HULL_ELEMENT3D_OPERATIONS, \
      QOR_POLYGON_HULL_ELEMENT_3D_CLASS_GUID) \
    X(MeshElement3D, IPolygonHullElement3D<T>, QOR_IMESH_ELEMENT3D_OPERATIONS, QOR_MESH_ELEMENT_3D_CLASS_GUID) \
    X(MeshSlice3D, IObject, QOR_IMESH_SLICE3D_OPERATIONS, QOR_MESH_SLICE_3D_CLASS_GUID) \
    X(BoneBinding3D, IObject, QOR_IBONE_BINDING3D_OPERATIONS, QOR_BONE_BINDING_3D_CLASS_GUID) \
    X(AnimationNode, IObject, QOR_IANIMATION_NODE_OPERATIONS, QOR_ANIMATION_NODE_CLASS_GUID) \
    X(AnimationAction, IObject, QOR_IANIMATION_ACTION_OPERATIONS, QOR_ANIMATION_ACTION_CLASS_GUID) \
    X(Animation, IObject, QOR_IANIMATION_OPERATIONS, QOR_ANIMATION_CLASS_GUID)

namespace qor {

// Expanding inside namespace qor lets the table name its bases without qor::. Each row makes one
// template for any T, while names and creation slots are declared per instance in
// qor_api_project.h, such as 97 and 98 for IMeshElement3D.
QOR_3D_TEMPLATE_INTERFACES(QOR_DECLARE_PROJECT_TEMPLATE_INTERFACE)

} // namespace qor

#endif
