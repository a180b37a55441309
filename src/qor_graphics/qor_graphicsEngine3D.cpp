/*
 * Records the current 3D scene over float. drawScene goes through the root's unfolded draw order,
 * and drawElement descends from there into instance aspects, aspect layers, shortcut targets and
 * children. Meshes go to drawMesh, which uploads the bone matrices and records one draw per usable
 * slice, after updateVertexBuffer has rebuilt the buffers of a dirty one. Those buffers are cached
 * on the slice's graphics attribute and laid out as its material prescribes, so the material must
 * be resolved before they are built.
 */
#include "qor_graphicsEngine3D.h"

#include "qor_backwardsReserved.h"
#include "qor_log.h"
#include "qor_api_project3DRecords.h"
#include "qor_sortedMap.h"
#include "qor_vertexAttributeInfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qor {

namespace {

const char* const SLICE_ATTRIBUTE_NAME = "meshSlice";
// Device buffer sizes are 32-bit quantities.
const uint64_t MAX_BUFFER_BYTES = 0xFFFFFFFFull;

// A draw-order entry, shortcut target or aspect layer that the walk descends into: a 3D element of
// the scene's scalar type, optionally not hidden.
template <typename T>
IElement3D<T>* element3DOf(IObject* object, bool checkHidden)
{
    // Null, another class, another scalar type and, on request, a hidden element all give null, so
    // callers need just one test before descending.
    if (object == nullptr || !object->findClassGUID(QOR_ELEMENT_3D_CLASS_GUID)) return nullptr;
    IElement3D<T>* element = dynamic_cast<IElement3D<T>*>(object);
    if (element == nullptr || (checkHidden && element->isHidden(0))) return nullptr;
    return element;
}

// Each object of a held array, in order (the array may be null).
template <class Visit>
void forEachObject(const IArrayOfObjects* array, Visit visit)
{
    if (array == nullptr) return;
    // The data pointer is read once while the size is read at each step, so a visit must not add
    // to or remove from the array it is called for.
    IObject** objects = array->getData();
    for (unsigned long index = 0; index < array->getSize(); ++index) visit(objects[index]);
}

// Where the values of one vertex attribute come from: per vertex j, the bytes at data + j x bytes.
struct ChannelSource {
    // Borrowed from the slice, which must outlive the copy.
    const void* data;
    // Both the step from one vertex to the next in the source and the upper limit of what is
    // copied per vertex.
    size_t bytes;
};

// The slice channel behind a vertex format; null data for a format the slice does not carry (or
// that names no channel: CUSTOM, POSITION, unknown values).
template <typename T>
ChannelSource channelOf(const IMeshSlice3D<T>* slice, VertexAttributeFormatEnum format)
{
    const int value = static_cast<int>(format);
    switch (format) {
    case VERTEX_ATTRIBUTE_FORMAT_NORMAL: return {slice->getNormalsData(), sizeof(Vector3<T>)};
    case VERTEX_ATTRIBUTE_FORMAT_TANGENT: return {slice->getTangentsData(), sizeof(Vector3<T>)};
    case VERTEX_ATTRIBUTE_FORMAT_BITANGENT: return {slice->getBitangentsData(), sizeof(Vector3<T>)};
    case VERTEX_ATTRIBUTE_FORMAT_COLOR1: return {slice->getColorsData(0), sizeof(Vector4<T>)};
    case VERTEX_ATTRIBUTE_FORMAT_COLOR2: return {slice->getColorsData(1), sizeof(Vector4<T>)};
    case VERTEX_ATTRIBUTE_FORMAT_FOGCOORD: return {slice->getFogCoordsData(), sizeof(T)};
    case VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT: return {slice->getBoneWeightsData(), 4 * sizeof(T)};
    case VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX: return {slice->getBoneIndicesData(), 4 * sizeof(uint32_t)};
    case VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL: return {slice->getBoneTotalsData(), sizeof(uint32_t)};
    default: break;
    }
    // The eight texture coordinate formats are consecutive, so the distance from the first is the
    // channel number: TEXCOORD3 reads channel 2.
    if (value >= VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1 && value <= VERTEX_ATTRIBUTE_FORMAT_TEXCOORD8)
        return {slice->getTexCoordsData(uint32_t(value - VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1)), sizeof(Vector4<T>)};
    return {nullptr, 0};
}

// The bytes one attribute writes per vertex: what its source holds, at most what the layout gives
// it (items of its size). Zero when it does not fit within the stride from its offset (then the
// slice cannot be built).
bool fitsInStride(const VertexAttributeInfo& info, size_t sourceBytes, uint32_t stride, size_t& written)
{
    // A 12-byte normal going into 4 items of 4 bytes writes 12 bytes, and into 2 items it writes
    // 8, losing its last component. At offset 24 in a stride of 32 the 12 bytes would end at 36,
    // so the test below fails. The sums are 64-bit so that they cannot wrap.
    written = static_cast<size_t>(std::min<uint64_t>(sourceBytes, uint64_t(info.size) * info.items));
    return uint64_t(info.offset) + written <= stride;
}

// The 32-bit index list: each triangle, then each quad as (i0, i1, i2) and (i1, i3, i2). False when
// a face names a vertex the slice lacks or the list would exceed a 32-bit byte size.
template <typename T>
bool buildIndices(const IMeshSlice3D<T>* slice, uint32_t vertices, std::vector<uint32_t>& indices)
{
    const Array<MeshTriangle3D<T> >& triangles = slice->getTriangles();
    const Array<MeshQuad3D<T> >& quads = slice->getQuads();
    // Two triangles and one quad give 3 x 2 + 6 = 12 indices, or 48 bytes. The size is tested
    // before the reserve, so an oversized list fails without allocating.
    const uint64_t count = 3ull * triangles.getSize() + 6ull * quads.getSize();
    if (count * sizeof(uint32_t) > MAX_BUFFER_BYTES) return false;
    indices.reserve(static_cast<size_t>(count));
    for (unsigned long face = 0; face < triangles.getSize(); ++face)
        indices.insert(indices.end(), triangles[face].m_indices, triangles[face].m_indices + 3);
    for (unsigned long face = 0; face < quads.getSize(); ++face) {
        const uint32_t* corner = quads[face].m_indices;
        // The corners are in strip order and the triangles share the edge between corners 1 and 2:
        // a quad (4, 5, 6, 7) becomes 4, 5, 6 and 5, 7, 6, both wound the same way.
        indices.insert(indices.end(), {corner[0], corner[1], corner[2], corner[1], corner[3], corner[2]});
    }
    // One pass over the finished list covers triangles and quads alike. With 4 vertices the index
    // 4 already fails, since a draw would read beyond the vertex buffer.
    return std::all_of(indices.begin(), indices.end(), [&](uint32_t index) { return index < vertices; });
}

} // namespace

// ---- qor::GraphicsEngine3D

GraphicsEngine3D::GraphicsEngine3D() : m_graphicsEngine3DReserved(nullptr)
{
    m_graphicsEngine3DReserved = new GraphicsEngine3DCompanion(this);
}

// release deletes the companion, whose back pointer must not be used after this.
GraphicsEngine3D::~GraphicsEngine3D() { m_graphicsEngine3DReserved->release(); }

QOR_DEFINE_OBJECT_NAMES(GraphicsEngine3D, GraphicsEngine, IGraphicsEngine3D, QOR_GRAPHICS_ENGINE_3D_CLASS_GUID)

unsigned int GraphicsEngine3D::getClassVersion() const { return 100; }

GraphicsEngine3DReserved* GraphicsEngine3D::getGraphicsEngine3DReserved() const { return m_graphicsEngine3DReserved; }

// Returns 1 when there is simply nothing to record: no root, no draw order, or a scene over
// double. It returns 0 when there is no scene to draw or its scalar type is unsupported.
bool_t GraphicsEngine3D::drawScene()
{
    const char* function = __PRETTY_FUNCTION__;
    IScene* scene = sceneToDraw(function);
    if (scene == nullptr) return 0;
    IElement* root = scene->getRoot();
    const IArrayOfObjects* order = root != nullptr ? root->getUnfoldedDrawOrder() : nullptr;
    if (order == nullptr) return 1;
    const VariableTypeEnum type = scene->getClassVariableTypeEnum();
    if (type == qor_getVariableTypeEnum<double>(nullptr)) return 1;
    if (type != qor_getVariableTypeEnum<float>(nullptr)) {
        QOR_LOG_WARNING("Current scene:" QOR_ADDRESS_FORMAT " class variable type:0x%X is not supported",
                        qor_logAddress(scene), static_cast<unsigned int>(type));
        return 0;
    }
    forEachObject(order, [&](IObject* object) {
        IElement3D<float>* element = element3DOf<float>(object, true);
        if (element != nullptr) drawElement<float>(element, nullptr);
    });
    return 1;
}

// The mesh comes first, then whatever the element stands for, then its shortcut target and
// children. No matrix is accumulated on the way down: each element is drawn with its own temp
// matrix, and the parent argument has no effect on the result.
template <typename T>
void GraphicsEngine3D::drawElement(IElement3D<T>* element, IElement3D<T>*)
{
    // Invisibility cuts off the whole branch, because aspects, shortcut targets and children are
    // reached only from here.
    if (!element->getElementReserved()->isTempVisible()) return;
    const Matrix4x4<T>& matrix = element->getElement3DReserved()->getTempMatrix();
    if (element->getClassGUID() == QOR_MESH_ELEMENT_3D_CLASS_GUID) {
        IMeshElement3D<T>* mesh = dynamic_cast<IMeshElement3D<T>*>(element);
        if (mesh != nullptr) drawMesh(mesh, matrix);
    }
    // An instance draws its aspect in addition to its own shortcut target and children, which
    // still follow below.
    if (element->findClassGUID(QOR_INSTANCE_ELEMENT_3D_CLASS_GUID)) {
        IInstanceElement3D<T>* instance = dynamic_cast<IInstanceElement3D<T>*>(element);
        IElement3D<T>* aspect = instance != nullptr ? element3DOf<T>(instance->getUnfoldedAspect(), true) : nullptr;
        if (aspect != nullptr) drawElement(aspect, element);
    } else if (element->findClassGUID(QOR_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID)) {
        // The running layers stand for the element's own children.
        IMultiAspectElement3D<T>* multiAspect = dynamic_cast<IMultiAspectElement3D<T>*>(element);
        Array<ObjectGUIDReference>* layers = multiAspect != nullptr ? multiAspect->getRunningAspectLayers() : nullptr;
        for (unsigned long index = 0; layers != nullptr && index < layers->getSize(); ++index) {
            IElement3D<T>* layer = element3DOf<T>((*layers)[index].getObject(), true);
            if (layer != nullptr) drawElement(layer, element);
        }
        // Skips the shortcut target and the children even when no layer is running.
        return;
    }
    // A shortcut target is drawn even when hidden.
    IElement3D<T>* target = element3DOf<T>(element->findByShortcut(), false);
    if (target != nullptr) drawElement(target, element);
    forEachObject(element->getUnfoldedDrawOrder(), [&](IObject* object) {
        IElement3D<T>* child = element3DOf<T>(object, true);
        if (child != nullptr) drawElement(child, element);
    });
}

// The bone buffer is made anew at each draw, while vertex and index buffers are rebuilt only for a
// dirty slice.
template <typename T>
void GraphicsEngine3D::drawMesh(IMeshElement3D<T>* mesh, const Matrix4x4<float>& matrix)
{
    IGraphicsContext* context = m_context.peek();
    IDeviceStorageBuffer* bones = nullptr;
    // The skeleton root is an ancestor of the mesh, which holds only its GUID: it is looked up the
    // tree here, its count dropped after the bones are taken.
    const GUIDReference<IElement3D<T> >& root = mesh->getSkeletonRootNode();
    // The tree is searched only when the reference holds no object. A found root carries a count
    // to be released below, whereas the one from the reference is merely borrowed.
    IObject* found = root.getObject() == nullptr && !(root.getGUID() == guid_t{}) ? mesh->findParentByGUID(root.getGUID())
                                                                                  : nullptr;
    // A hidden skeleton root still poses the mesh, hence no hidden test.
    IElement3D<T>* skeleton = element3DOf<T>(found != nullptr ? found : root.getObject(), false);
    if (skeleton != nullptr) {
        // Inverted on a copy, because the draw commands below need the mesh's matrix itself.
        Matrix4x4<T> inverse = matrix;
        inverse.inverse();
        Array<Matrix4x4<T> > matrices;
        skeleton->getBonesMatrices(inverse, matrices);
        bones = context->createDeviceStorageBufferFromSystemData(size_t(matrices.getSize()) * sizeof(Matrix4x4<T>),
                                                                  matrices.getData());
        mesh->setDeviceBonesStorageBuffer(bones);
    }
    // Released only now because skeleton may be this very object, and its bones had to be read
    // first.
    if (found != nullptr) found->release();
    // A return inside this visit skips one slice; the others are still drawn.
    forEachObject(mesh->getSlices(), [&](IObject* object) {
        if (object == nullptr || !(object->getClassGUID() == QOR_MESH_SLICE_3D_CLASS_GUID)) return;
        IMeshSlice3D<T>* slice = dynamic_cast<IMeshSlice3D<T>*>(object);
        IGraphicsAttribute* held = slice != nullptr ? slice->getGraphicsAttribute() : nullptr;
        if (held == nullptr || !(held->getClassGUID() == QOR_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID)) return;
        IMeshGraphicsAttribute* attribute = dynamic_cast<IMeshGraphicsAttribute*>(held);
        // Has to come before the dirty test: updateVertexBuffer reads the vertex layout from the
        // material object that this call resolves.
        if (attribute == nullptr || !updateMaterialAssociatedToAttribute(attribute, SLICE_ATTRIBUTE_NAME)) return;
        if (slice->isDirty()) {
            if (!updateVertexBuffer(mesh->getPolygonHull3D(), slice, attribute)) {
                QOR_LOG_WARNING("Unable to calculate the vertex buffer for mesh slice 3D:" QOR_ADDRESS_FORMAT
                                " with attribute:" QOR_ADDRESS_FORMAT,
                                qor_logAddress(slice), qor_logAddress(attribute));
                // Taking the attribute off makes later frames skip the slice at the null test
                // above instead of failing and logging again. The attribute must not be used after
                // this line.
                slice->setGraphicsAttribute(nullptr);
                return;
            }
            slice->setDirty(0);
        }
        // A successful update may have built nothing, for example for a slice without faces, so
        // both buffers are tested before the draw is recorded.
        IDeviceVertexBuffer* vertices = attribute->getDeviceVertexBuffer(0);
        IDeviceIndexBuffer* indices = attribute->getDeviceIndexBuffer(0);
        if (vertices != nullptr && indices != nullptr)
            context->cmdDraw3DVertexBuffer(vertices, indices, 0, indices->getNumOfIndices(), &matrix, attribute,
                                           nullptr, bones);
    });
    // The element keeps its own reference.
    if (bones != nullptr) bones->release();
}

// Returns 1 when the buffers were built or there was nothing to build, and 0 on a failure.
// Indices, sizes and all vertex bytes are checked and prepared in system memory first, so bad
// slice data is refused before the attribute's present buffers are touched.
template <typename T>
bool_t GraphicsEngine3D::updateVertexBuffer(const PolygonHull3D<T>& hull, const IMeshSlice3D<T>* slice,
                                            IMeshGraphicsAttribute* attribute)
{
    const uint32_t vertexCount = slice->getNumOfVertices();
    if (vertexCount == 0 || (slice->getTriangles().getSize() == 0 && slice->getQuads().getSize() == 0)) return 1;
    IObject* materialObject = attribute->getMaterial().getObject();
    if (materialObject == nullptr || !materialObject->findClassGUID(QOR_MATERIAL_CLASS_GUID)) return 1;
    IMaterial* material = dynamic_cast<IMaterial*>(materialObject);
    const IVertexAttributesLayout* layout = material != nullptr ? material->getVertexAttributesLayout() : nullptr;
    if (layout == nullptr || layout->getStride() == 0) return 1;
    const uint32_t stride = layout->getStride();

    std::vector<uint32_t> indices;
    if (!buildIndices(slice, vertexCount, indices)) return 0;
    // Computed in 64 bits before the limit test: a stride of 32 with 1000 vertices takes 32000
    // bytes.
    const uint64_t vertexBytes = uint64_t(stride) * vertexCount;
    if (vertexBytes > MAX_BUFFER_BYTES) return 0;
    // Filled with zeros, which is what the shader reads for gaps and for attributes the slice has
    // no channel for.
    std::vector<unsigned char> data(static_cast<size_t>(vertexBytes), 0);

    const VertexAttributeInfoMap& descriptors = layout->getVertexAttributesDescriptors();
    for (auto it = descriptors.beginConst(); it != descriptors.endConst(); ++it) {
        const VertexAttributeInfo& info = it->m_second;
        // Positions are shared points of the hull, reached through the slice's vertex list, while
        // the other channels hold one value per slice vertex. If vertex 5 names point 2, then at
        // stride 32 and offset 0 point 2 is copied to byte 160.
        if (info.format == VERTEX_ATTRIBUTE_FORMAT_POSITION) {
            const Array<Vector3<T> >& points = hull.m_points;
            const uint32_t* pointIndices = slice->getVerticesData();
            if (pointIndices == nullptr || points.getData() == nullptr) continue;
            size_t written = 0;
            if (!fitsInStride(info, sizeof(Vector3<T>), stride, written)) return 0;
            for (uint32_t vertex = 0; vertex < vertexCount; ++vertex) {
                // A point index beyond the hull fails the whole build instead of reading past the
                // array.
                if (pointIndices[vertex] >= points.getSize()) return 0;
                std::memcpy(&data[size_t(vertex) * stride + info.offset], &points[pointIndices[vertex]], written);
            }
            continue;
        }
        const ChannelSource source = channelOf(slice, info.format);
        if (source.data == nullptr) continue;
        size_t written = 0;
        if (!fitsInStride(info, source.bytes, stride, written)) return 0;
        const unsigned char* bytes = static_cast<const unsigned char*>(source.data);
        // With stride 32, offset 12 and 12-byte normals, vertex 3 is copied from source byte 36 to
        // byte 3 x 32 + 12 = 108.
        for (uint32_t vertex = 0; vertex < vertexCount; ++vertex)
            std::memcpy(&data[size_t(vertex) * stride + info.offset], bytes + size_t(vertex) * source.bytes, written);
    }

    IGraphicsContext* context = m_context.peek();
    IDeviceVertexBuffer* vertexBuffer = context->createDeviceVertexBufferFromSystemData(descriptors, data.size(),
                                                                                        data.data());
    if (vertexBuffer == nullptr) return 0;
    attribute->setDeviceVertexBuffer(vertexBuffer);
    // Drops the creation reference once the attribute has been given the buffer; the index buffer
    // is treated the same way.
    vertexBuffer->release();
    // The list cannot be empty here, since a slice without faces returned at the top.
    IDeviceIndexBuffer* indexBuffer = context->createDeviceIndexBufferFromSystemData(
        VARIABLE_TYPE_UINT32, indices.size() * sizeof(uint32_t), indices.data());
    if (indexBuffer == nullptr) return 0;
    attribute->setDeviceIndexBuffer(indexBuffer);
    indexBuffer->release();
    return 1;
}

// Only scenes over float are drawn.
template void GraphicsEngine3D::drawElement<float>(IElement3D<float>*, IElement3D<float>*);
// The template bodies live in this source file, so other sources can link only to the
// instantiations named here.
template bool_t GraphicsEngine3D::updateVertexBuffer<float>(const PolygonHull3D<float>&, const IMeshSlice3D<float>*,
                                                            IMeshGraphicsAttribute*);

} // namespace qor
