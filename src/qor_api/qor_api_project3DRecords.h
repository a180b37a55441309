// The plain value records of the 3D elements: the keys of an animation channel (position, rotation
// and scale, each a time and a value), the weight of a bone on one vertex, and the triangles and
// quadrilaterals of a mesh slice. Each is a row table over qor_recordFields.h, which gives it copy,
// comparison, reflection paths, reading and writing; the arrays of animation nodes, bone bindings
// and mesh slices read and write their items through these operations.
#ifndef QOR_API_PROJECT_3D_RECORDS_H
#define QOR_API_PROJECT_3D_RECORDS_H

#include "qor_api_project.h"
#include "qor_math.h"
#include "qor_recordFields.h"

#include <cstdint>

namespace qor {

// ---- animation keys

// A key of an animation channel: its time (a double in every instance) and the channel's value at
// that time. A new key holds a zero value, also for rotations (no identity rotation).
#define QOR_DECLARE_ANIMATION_KEY(Name, Value) \
    template <typename T> \
    class Name { \
    public: \
        Name() : m_time(0), m_value() {} \
        Name(const Name& other) : m_time(other.m_time), m_value(other.m_value) {} \
        Name& operator=(const Name& other) \
        { \
            Name::copy_This(other); \
            return *this; \
        } \
        \
        void init_This() { m_time = 0; } \
        void release_This() { m_value = Value<T>(); } \
        void clear() \
        { \
            Name::release_This(); \
            Name::init_This(); \
        } \
        const String& getClassName() const { return qor_getNameAssociatedToType<Name>(nullptr); } \
        unsigned int getClassVersion() const { return 100; } \
        QOR_RECORD_FIELD_TABLE_OPERATIONS(Name) \
        \
        double m_time; \
        Value<T> m_value; \
        \
    private: \
        typedef record_fields::FieldRow<Name> Row; \
        static const Row (&fieldRows())[2] \
        { \
            static const Row rows[] = {record_fields::number<&Name::m_time>("time"), \
                                       record_fields::structure<&Name::m_value>("value")}; \
            return rows; \
        } \
    };
QOR_DECLARE_ANIMATION_KEY(AnimationPositionKey, Vector3)
QOR_DECLARE_ANIMATION_KEY(AnimationRotationKey, Vector4)
QOR_DECLARE_ANIMATION_KEY(AnimationScaleKey, Vector3)
#undef QOR_DECLARE_ANIMATION_KEY

// ---- bone weights

// The influence of one bone on the vertex that pointIndex names.
template <typename T>
class BoneWeight {
public:
    BoneWeight() { BoneWeight::init_This(); }
    BoneWeight(const BoneWeight& other) { BoneWeight::copy_This(other); }
    BoneWeight& operator=(const BoneWeight& other)
    {
        BoneWeight::copy_This(other);
        return *this;
    }

    void init_This() { record_fields::resetFields(*this, fieldRows()); }
    void release_This() {}
    void clear() { BoneWeight::init_This(); }
    QOR_RECORD_FIELD_TABLE_OPERATIONS(BoneWeight)

    T m_weight;
    uint32_t m_pointIndex;

private:
    typedef record_fields::FieldRow<BoneWeight> Row;
    static const Row (&fieldRows())[2]
    {
        static const Row rows[] = {record_fields::number<&BoneWeight::m_weight>("weight"),
                                   record_fields::number<&BoneWeight::m_pointIndex>("pointIndex")};
        return rows;
    }
};

// ---- mesh faces

// A face of a mesh slice: the positions of its corners in the slice's vertices and the polygon it
// belongs to.
#define QOR_MESH_FACE_3D_MEMBERS(Name) uint32_t m_polygonIndex;
#define QOR_MESH_FACE_3D_ROWS(Name) , record_fields::number<&Name::m_polygonIndex>("polygonIndex")
QOR_DECLARE_FACE_RECORD(MeshTriangle3D, 3, QOR_MESH_FACE_3D_MEMBERS, QOR_MESH_FACE_3D_ROWS)
QOR_DECLARE_FACE_RECORD(MeshQuad3D, 4, QOR_MESH_FACE_3D_MEMBERS, QOR_MESH_FACE_3D_ROWS)
#undef QOR_MESH_FACE_3D_MEMBERS
#undef QOR_MESH_FACE_3D_ROWS

} // namespace qor

#endif
