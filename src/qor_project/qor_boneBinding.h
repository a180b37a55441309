// qor::BoneBinding3D<T> binds one bone of a skeleton to points of a mesh: the skeleton node that is
// the bone (a 3D element by GUID), the bone's offset matrix and the weights with which the bone
// moves individual points of the mesh's polygon hull. Data only; the mesh element's skinning
// resolves the node and turns the weights into vertex channels.
#ifndef QOR_PROJECT_BONE_BINDING_H
#define QOR_PROJECT_BONE_BINDING_H

#include "qor_api_project3DRecords.h"
#include "qor_backwardsReserved.h"
#include "qor_projectMembers.h"
#include "qor_wrapper.h"

namespace qor {

template <typename T>
class BoneBinding3D;

// The companion: the binding's levels and its temporary name.
template <typename T>
class BoneBinding3DCompanion : public BackwardsReserved<BoneBinding3D<T>, IBoneBinding3D<T>, BoneBinding3DReserved<T> > {
public:
    explicit BoneBinding3DCompanion(BoneBinding3D<T>* owner);

    QOR_BONE_BINDING3D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

template <typename T>
class BoneBinding3D : public WObject, public virtual IBoneBinding3D<T> {
public:
    typedef BoneBinding3DCompanion<T> Companion;

    BoneBinding3D();
    ~BoneBinding3D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;

    QOR_IBONE_BINDING3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    QOR_DECLARE_CLASS_LEVELS(BoneBinding3D)

    Matrix4x4<T> m_offsetMatrix;
    Array<BoneWeight<T> > m_weights;
    GUIDReference<IElement3D<T> > m_nodeRef;
    // Kept for the binding's user, through the companion only; neither copied nor written.
    String m_tempName;
    Companion* m_boneBinding3DReserved;

private:
    BoneBinding3D(const BoneBinding3D&) = delete;
    BoneBinding3D& operator=(const BoneBinding3D&) = delete;
};

extern template class BoneBinding3D<float>;
extern template class BoneBinding3D<double>;

} // namespace qor

#endif
