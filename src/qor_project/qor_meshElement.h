// qor::MeshElement3D<T>, a skinned polygon mesh in a 3D scene: the polygon hull element's points,
// bone bindings and skeleton root, with an array of mesh slices that draw subsets of the points,
// and the device buffer of bone matrices the 3D graphics engine hands it. Its skinning turns the
// bindings' per-point weights into the bone channels of every slice (at most four influences per
// vertex). Compiled for float and double in qor_meshElement.cpp.
#ifndef QOR_PROJECT_MESH_ELEMENT_H
#define QOR_PROJECT_MESH_ELEMENT_H

#include "qor_shape3D.h"

namespace qor {

template <typename T>
class MeshElement3D : public PolygonHullElement3D<T>, public virtual IMeshElement3D<T> {
public:
    typedef BackwardsReserved<MeshElement3D<T>, IMeshElement3D<T>, MeshElement3DReserved<T> > Companion;

    // Hulls stay below this many points, so that the working tables are indexed in 32 bits.
    static constexpr uint64_t POINT_COUNT_LIMIT = uint64_t(1) << 30;

    MeshElement3D();
    ~MeshElement3D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;

    QOR_IMESH_ELEMENT3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The slices and the buffer; the buffer is neither copied nor written.
    QOR_DECLARE_CLASS_LEVELS(MeshElement3D)

    // One counted reference each, or null.
    IArrayOfObjects* m_slices;
    IObject* m_deviceBonesStorageBuffer;
    Companion* m_meshElement3DReserved;

private:
    // The skeleton root the reference names (an ancestor, looked up by GUID at every use, never held),
    // or null; taken receives the count the lookup added, which the caller drops.
    IElement3D<T>* resolveSkeletonRoot(IObject*& taken);
};

extern template class MeshElement3D<float>;
extern template class MeshElement3D<double>;

} // namespace qor

#endif
