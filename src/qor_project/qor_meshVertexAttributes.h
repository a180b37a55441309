// qor::MeshVertexAttributes, one block of extra per-vertex data of a mesh slice: the value type of
// its items, the bytes of one item, the items per vertex and the raw bytes, vertex after vertex. The
// block never interprets its bytes nor checks them against its type, size or items; the owning
// slice brings the data to its length.
#ifndef QOR_PROJECT_MESH_VERTEX_ATTRIBUTES_H
#define QOR_PROJECT_MESH_VERTEX_ATTRIBUTES_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_projectMembers.h"
#include "qor_wrapper.h"

namespace qor {

class MeshVertexAttributes : public WObject, public virtual IMeshVertexAttributes {
public:
    typedef BackwardsReserved<MeshVertexAttributes, IMeshVertexAttributes, MeshVertexAttributesReserved> Companion;

    MeshVertexAttributes();
    ~MeshVertexAttributes() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;

    QOR_IMESH_VERTEX_ATTRIBUTES_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    QOR_DECLARE_CLASS_LEVELS(MeshVertexAttributes)

    // A VariableTypeEnum held in 32 bits; files carry its low 16 bits.
    VariableTypeEnum m_type;
    uint32_t m_size;
    uint32_t m_items;
    Array<unsigned char> m_data;
    Companion* m_meshVertexAttributesReserved;

private:
    MeshVertexAttributes(const MeshVertexAttributes&) = delete;
    MeshVertexAttributes& operator=(const MeshVertexAttributes&) = delete;
};

} // namespace qor

#endif
