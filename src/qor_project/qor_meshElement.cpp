#include "qor_meshElement.h"

#include "qor_containerOfObjects.h"
#include "qor_api_project3DRecords.h"
#include "qor_elementFields.h"

#include <algorithm>


namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(slices, "slices")
QOR_SERIALIZED_KEY(arrayOfObjects, "ArrayOfObjects")
} // namespace keys

// The signature the skinning's messages name, per scalar type.
template <typename T>
struct MeshElementSignatures;
template <>
struct MeshElementSignatures<float> {
    static constexpr const char* skinning = "void qor::MeshElement3D<T>::calculateVertexAttributesForBones() [with T = float]";
};
template <>
struct MeshElementSignatures<double> {
    static constexpr const char* skinning =
        "void qor::MeshElement3D<T>::calculateVertexAttributesForBones() [with T = double]";
};

#define QOR_SKINNING_WARNING(...) \
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", MeshElementSignatures<T>::skinning, __VA_ARGS__)

const unsigned int SLOTS = 4;

// The influences of every hull point: four weight and bone-index slots and their count.
template <typename T>
struct PointInfluences {
    Array<T> m_weights;
    Array<uint32_t> m_bones;
    Array<uint32_t> m_counts;

    // Every table zero; false when the memory for them cannot be had.
    bool_t allocate(uint32_t points)
    {
        if (!m_weights.resize(size_t(points) * SLOTS, 0, 0) || !m_bones.resize(size_t(points) * SLOTS, 0, 0) ||
            !m_counts.resize(points, 0, 0))
            return 0;
        if (points == 0) return 1;
        std::fill(m_weights.getData(), m_weights.getData() + size_t(points) * SLOTS, T(0));
        std::fill(m_bones.getData(), m_bones.getData() + size_t(points) * SLOTS, 0u);
        std::fill(m_counts.getData(), m_counts.getData() + points, 0u);
        return 1;
    }

    // Fills a free slot; once four are taken, replaces the smallest weight (the earliest among
    // equals) when the new one is strictly greater. Nothing is normalised.
    void add(uint32_t point, T weight, uint32_t bone)
    {
        T* weights = &m_weights[size_t(point) * SLOTS];
        uint32_t* bones = &m_bones[size_t(point) * SLOTS];
        uint32_t& count = m_counts[point];
        if (count < SLOTS) {
            weights[count] = weight;
            bones[count] = bone;
            ++count;
            return;
        }
        unsigned int smallest = 0;
        for (unsigned int slot = 1; slot < SLOTS; ++slot)
            if (weights[slot] < weights[smallest]) smallest = slot;
        if (weight > weights[smallest]) {
            weights[smallest] = weight;
            bones[smallest] = bone;
        }
    }
};

// Whether node is the mesh itself or one of its ancestors, which hold the mesh.
bool holdsMesh(const IElement* mesh, IObject* node, const guid_t& guid)
{
    if (node == static_cast<const IObject*>(mesh)) return true;
    ITreeNodeListOfObjects* ancestor = mesh->findParentByGUID(guid);
    if (ancestor == nullptr) return false;
    const bool same = static_cast<IObject*>(ancestor) == node;
    ancestor->release();
    return same;
}

// The node a bone binding names below the skeleton root (resolved by GUID while dirty), or null. A
// node that holds the mesh (the mesh itself, or a bone above it) is not bound: a count on it would
// keep the tree alive; the reference stays dirty, so it is looked up again at the next use.
template <typename T>
IObject* resolveBoneNode(const IElement* mesh, IElement3D<T>* root, GUIDReference<IElement3D<T> >& reference)
{
    if (!reference.isDirty()) return reference.getObject();
    const guid_t guid = reference.getGUID();
    IObject* found = nullptr;
    if (guid != guid_t{}) {
        found = root->findNodeByGUID(guid, 1);
        if (found == nullptr) {
            char text[QOR_GUID_TEXT_SIZE];
            qor_formatGUID(guid, text);
            QOR_SKINNING_WARNING("Unable to find node with guid %s used by bone binding. Remove link", text);
        } else if (holdsMesh(mesh, found, guid)) {
            return found;
        }
        reference.refObject(found, guid_t{});
    }
    reference.setDirty(0);
    return found;
}

// The mesh as the tree sees it: its top-level object when it has one.
template <typename T>
const IElement* elementOf(const MeshElement3D<T>* mesh)
{
    const IElement* self = dynamic_cast<const IElement*>(mesh->getTLIObject());
    return self != nullptr ? self : mesh;
}

// The node as a 3D element of this scalar type, or null.
template <typename T>
IElement3D<T>* asElement3D(IObject* node)
{
    if (node == nullptr || !node->findClassGUID(QOR_ELEMENT_3D_CLASS_GUID)) return nullptr;
    return dynamic_cast<IElement3D<T>*>(node);
}

} // namespace

// ---- construction and identity

template <typename T>
MeshElement3D<T>::MeshElement3D() : m_slices(nullptr), m_deviceBonesStorageBuffer(nullptr), m_meshElement3DReserved(nullptr)
{
    m_meshElement3DReserved = new Companion(this);
    MeshElement3D::init_This();
}

template <typename T>
MeshElement3D<T>::~MeshElement3D()
{
    MeshElement3D::release_This();
    m_meshElement3DReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, MeshElement3D<T>, PolygonHullElement3D<T>,
                                    IMeshElement3D<T>, QOR_MESH_ELEMENT_3D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, MeshElement3D<T>)

template <typename T>
unsigned int MeshElement3D<T>::getClassVersion() const
{
    return 100;
}

// ---- levels

template <typename T>
void MeshElement3D<T>::init_This()
{
    m_slices = nullptr;
    m_deviceBonesStorageBuffer = nullptr;
}

template <typename T>
void MeshElement3D<T>::release_This()
{
    releaseMember(m_slices);
    releaseMember(m_deviceBonesStorageBuffer);
}

// The slices are cloned with every slice; the device buffer stays with the source.
template <typename T>
void MeshElement3D<T>::copy_Backwards(const MeshElement3D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    PolygonHullElement3D<T>::copy_Backwards(p_src);
    IArrayOfObjects* slices = cloneMember(p_src->m_slices);
    releaseMember(m_slices);
    m_slices = slices;
}

template <typename T>
bool_t MeshElement3D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!PolygonHullElement3D<T>::readSerialized_Backwards(deserializer)) return 0;
    return readMemberObject(deserializer, keys::slices(), m_slices, keys::arrayOfObjects());
}

template <typename T>
bool_t MeshElement3D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                   bool_t& headerFlag)
{
    if (!PolygonHullElement3D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag))
        return 0;
    return writeMemberObject(serializer, keys::slices(), m_slices, propertyPass, headerPass, headerFlag);
}

// ---- skinning

// The skeleton root is an ancestor of the mesh, which it holds: a counted reference on it would keep
// the tree alive for ever. Like the parent links, it is held without a count: the reference keeps
// only the GUID, and the root is looked up the tree again at every use (a short upward walk).
template <typename T>
IElement3D<T>* MeshElement3D<T>::resolveSkeletonRoot(IObject*& taken)
{
    GUIDReference<IElement3D<T> >& reference = this->m_skeletonRootNode;
    taken = nullptr;
    // An object a caller bound by hand is theirs to keep.
    if (!reference.isDirty() && reference.getObject() != nullptr) return asElement3D<T>(reference.getObject());
    const guid_t guid = reference.getGUID();
    reference.setDirty(0);
    if (guid == guid_t{}) return nullptr;
    const IElement* self = elementOf(this);
    taken = self->findParentByGUID(guid);
    if (taken == nullptr) {
        char text[QOR_GUID_TEXT_SIZE];
        qor_formatGUID(guid, text);
        QOR_SKINNING_WARNING("Unable to find skeleton root node with guid:%s referenced by this mesh. Remove link",
                             text);
        reference.refObject(nullptr, guid_t{});
        reference.setDirty(0);
    }
    return asElement3D<T>(taken);
}

// Point indices from a binding and vertex entries from a slice are bounded by the hull: a weight
// for a point beyond it is skipped, a vertex naming such a point gets no influence.
template <typename T>
void MeshElement3D<T>::calculateVertexAttributesForBones()
{
    IObject* taken = nullptr;
    IElement3D<T>* root = resolveSkeletonRoot(taken);
    const IElement* self = elementOf(this);
    const uint64_t points = this->m_polygonHull.m_points.getSize();
    if (root != nullptr && points >= POINT_COUNT_LIMIT) {
        QOR_SKINNING_WARNING("The hull has %lu points: a skinned mesh has fewer than %lu",
                             static_cast<unsigned long>(points), static_cast<unsigned long>(POINT_COUNT_LIMIT));
        root = nullptr;
    }
    if (root == nullptr) {
        releaseMember(taken);
        return;
    }
    const uint32_t pointCount = static_cast<uint32_t>(points);
    PointInfluences<T> influences;
    if (!influences.allocate(pointCount)) {
        QOR_SKINNING_WARNING("No memory for the influences of %u points", pointCount);
        releaseMember(taken);
        return;
    }
    uint32_t counter = 0;
    root->calculateTempMatrixIndices(counter);

    uint32_t position = 0;
    forEachItemOf(this->m_boneBindings, [&](IObject* item) {
        IBoneBinding3D<T>* binding = dynamic_cast<IBoneBinding3D<T>*>(item);
        if (binding == nullptr) {
            QOR_SKINNING_WARNING("Entry %u of the bone bindings is no bone binding of this scalar type, it is skipped",
                                 position);
        } else if (IElement3D<T>* node = asElement3D<T>(resolveBoneNode(self, root, binding->getMutableNodeReference()))) {
            Element3DReserved<T>* companion = node->getElement3DReserved();
            companion->setTempOffsetMatrix(binding->getOffsetMatrix());
            const uint32_t bone = companion->getTempMatrixIndex();
            const Array<BoneWeight<T> >& weights = binding->getWeights();
            for (unsigned long index = 0; index < weights.getSize(); ++index)
                if (weights[index].m_pointIndex < pointCount)
                    influences.add(weights[index].m_pointIndex, weights[index].m_weight, bone);
        }
        ++position;
    });

    position = 0;
    forEachItemOf(m_slices, [&](IObject* item) {
        IMeshSlice3D<T>* slice = dynamic_cast<IMeshSlice3D<T>*>(item);
        if (slice == nullptr)
            QOR_SKINNING_WARNING("Entry %u of the slices is no mesh slice of this scalar type, it is skipped",
                                 position);
        ++position;
        if (slice == nullptr) return;
        const uint32_t* vertices = slice->getVerticesData();
        T* weights = slice->getMutableBoneWeightsData();
        uint32_t* bones = slice->getMutableBoneIndicesData();
        uint32_t* totals = slice->getMutableBoneTotalsData();
        if (vertices == nullptr || weights == nullptr || bones == nullptr || totals == nullptr) return;
        const uint32_t vertexCount = slice->getNumOfVertices();
        for (uint32_t vertex = 0; vertex < vertexCount; ++vertex) {
            const uint32_t point = vertices[vertex];
            const bool known = point < pointCount;
            for (unsigned int slot = 0; slot < SLOTS; ++slot) {
                weights[size_t(vertex) * SLOTS + slot] = known ? influences.m_weights[size_t(point) * SLOTS + slot] : T(0);
                bones[size_t(vertex) * SLOTS + slot] = known ? influences.m_bones[size_t(point) * SLOTS + slot] : 0;
            }
            totals[vertex] = known ? influences.m_counts[point] : 0;
        }
    });
    releaseMember(taken);
}

// ---- accessors

template <typename T>
const IArrayOfObjects* MeshElement3D<T>::getSlices() const
{
    return m_slices;
}

template <typename T>
IArrayOfObjects* MeshElement3D<T>::getMutableSlices(bool_t addRef)
{
    return getMutableMember(m_slices, addRef);
}

template <typename T>
IObject* MeshElement3D<T>::getDeviceBonesStorageBuffer()
{
    return m_deviceBonesStorageBuffer;
}

// The new buffer's count is taken first, so handing back the held one keeps it.
template <typename T>
void MeshElement3D<T>::setDeviceBonesStorageBuffer(IObject* buffer)
{
    setMember(m_deviceBonesStorageBuffer, buffer);
}

template <typename T>
MeshElement3DReserved<T>* MeshElement3D<T>::getMeshElement3DReserved() const
{
    return m_meshElement3DReserved;
}

template class MeshElement3D<float>;
template class MeshElement3D<double>;

} // namespace qor
