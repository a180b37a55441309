// qor::MeshSlice3D<T>, one drawable part of a 3D mesh: its vertices (indices into the points of the
// mesh element's polygon hull), the per-vertex channels beside them (normals, tangents and
// bitangents, two colour sets, fog coordinates, eight texture-coordinate sets, bone weights, bone
// indices and bone totals, and optional blocks of extra attributes), the triangles and quads over
// its vertices, and the graphics attribute it is drawn with.
//
// A channel is present exactly when its array is not empty; the slice's own operations keep every
// present channel at the length of its rule (the vertex count, four times that for bone weights and
// bone indices), and a read refuses data that breaks it. Compiled for float and double in
// qor_meshSlice.cpp.
#ifndef QOR_PROJECT_MESH_SLICE_H
#define QOR_PROJECT_MESH_SLICE_H

#include "qor_api_project3DRecords.h"
#include "qor_backwardsReserved.h"
#include "qor_projectMembers.h"
#include "qor_wrapper.h"

#include <cstdint>

namespace qor {

template <typename T>
class MeshSlice3D : public WObject, public virtual IMeshSlice3D<T> {
public:
    typedef BackwardsReserved<MeshSlice3D<T>, IMeshSlice3D<T>, MeshSlice3DReserved<T> > Companion;

    static constexpr uint32_t COLOR_SETS = 2;
    static constexpr uint32_t TEX_COORD_SETS = 8;
    // Vertex counts stay below this, so that four times a count fits in 32 bits.
    static constexpr uint64_t VERTEX_COUNT_LIMIT = uint64_t(1) << 30;

    MeshSlice3D();
    ~MeshSlice3D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;

    QOR_IMESH_SLICE3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    QOR_DECLARE_CLASS_LEVELS(MeshSlice3D)

    Array<MeshTriangle3D<T> > m_triangles;
    Array<MeshQuad3D<T> > m_quads;
    Array<uint32_t> m_vertices;
    Array<Vector3<T> > m_normals;
    Array<Vector3<T> > m_tangents;
    Array<Vector3<T> > m_bitangents;
    Array<Vector4<T> > m_colors[COLOR_SETS];
    Array<T> m_fogCoords;
    Array<Vector4<T> > m_texCoords[TEX_COORD_SETS];
    Array<T> m_boneWeights;
    Array<uint32_t> m_boneIndices;
    Array<uint32_t> m_boneTotals;
    // One counted reference each, or null.
    IArrayOfObjects* m_attributesLayout;
    IGraphicsAttribute* m_graphicsAttribute;
    Companion* m_meshSlice3DReserved;

private:
    MeshSlice3D(const MeshSlice3D&) = delete;
    MeshSlice3D& operator=(const MeshSlice3D&) = delete;
};

extern template class MeshSlice3D<float>;
extern template class MeshSlice3D<double>;

} // namespace qor

#endif
