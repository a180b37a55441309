/*
 * Stores the data that ties one bone to a mesh and takes it through its life: creation, copying,
 * reading, writing, GUID replacement and release. Reading and writing send a different visitor
 * through one shared key function, so both directions keep the same key order. Each lifecycle step
 * runs the WObject level first and then this level's own members. A companion object, created in
 * the constructor and released in the destructor, reaches back into its owner for the temporary
 * name.
 */
#include "qor_boneBinding.h"

#include "qor_elementFields.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(offsetMatrix, "offsetMatrix")
QOR_SERIALIZED_KEY(weights, "weights")
QOR_SERIALIZED_KEY(nodeRef, "nodeRef")
} // namespace keys

// The binding's keys in file order, after the object's; all of them in the element pass.
template <typename T, class Visit>
bool_t visitBoneBindingKeys(BoneBinding3D<T>& binding, Visit& visit)
{
    using namespace element_fields;
    // The && chain stops at the first key that fails, so the keys after it are neither read nor
    // written and the failure becomes the result of the whole pass.
    return visit(keys::offsetMatrix(), structure(binding.m_offsetMatrix)) &&
           visit(keys::weights(), binding.m_weights) &&
           visit(keys::nodeRef(), structure<ObjectGUIDReference>(binding.m_nodeRef));
}

} // namespace

// ---- qor::BoneBinding3DCompanion

template <typename T>
BoneBinding3DCompanion<T>::BoneBinding3DCompanion(BoneBinding3D<T>* owner)
    : BackwardsReserved<BoneBinding3D<T>, IBoneBinding3D<T>, BoneBinding3DReserved<T> >(owner)
{
}

template <typename T>
const String& BoneBinding3DCompanion<T>::getTempName() const
{
    // The name is stored in the owner, not here, so the returned reference is good only while the
    // binding lives. The this-> is needed because m_object comes from a base class that depends on
    // T.
    return this->m_object->m_tempName;
}

template <typename T>
void BoneBinding3DCompanion<T>::setTempName(const String& name)
{
    this->m_object->m_tempName = name;
}

// ---- qor::BoneBinding3D

template <typename T>
BoneBinding3D<T>::BoneBinding3D() : m_boneBinding3DReserved(nullptr)
{
    WObject::initObjectInterface();
    // The member is null until this line; the companion gets the binding's address and works on
    // its fields directly.
    m_boneBinding3DReserved = new Companion(this);
    BoneBinding3D::init_This();
}

template <typename T>
BoneBinding3D<T>::~BoneBinding3D()
{
    // The members are emptied first, while the companion still exists. The companion goes through
    // its own release() rather than a delete.
    BoneBinding3D::release_This();
    m_boneBinding3DReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(template <typename T>, BoneBinding3D<T>, WObject, IBoneBinding3D<T>,
                                   QOR_BONE_BINDING_3D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, BoneBinding3D<T>)
QOR_DEFINE_OBJECT_WRITE_FRAME_IN(template <typename T>, BoneBinding3D<T>)

template <typename T>
unsigned int BoneBinding3D<T>::getClassVersion() const
{
    return 100;
}

template <typename T>
void BoneBinding3D<T>::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    // The node's GUID is not added at this level; what is collected comes from WObject alone.
    WObject::collectResourceGUIDReferences(recursive, references);
}

template <typename T>
void BoneBinding3D<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WObject::collectGUIDsWhereAvailable(recursive, guids);
}

// The node is re-targeted (dirty, its object kept until the next skinning resolves the new GUID).
template <typename T>
void BoneBinding3D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WObject::replaceGUIDsWhereAvailable(recursive, oldToNew);
    // Runs whatever the value of recursive, because the node reference is the binding's own field
    // and not a nested object.
    retargetGUIDReference(m_nodeRef, oldToNew);
}

template <typename T>
void BoneBinding3D<T>::init_This()
{
}

template <typename T>
void BoneBinding3D<T>::release_This()
{
    m_offsetMatrix = Matrix4x4<T>();
    m_weights.clear();
    m_nodeRef.clear();
    m_tempName.clear();
}

template <typename T>
void BoneBinding3D<T>::copy_Backwards(const BoneBinding3D<T>* p_src)
{
    // No test for a copy onto itself is needed at this level: the matrix is assigned to itself,
    // setWeights keeps an array handed back to it, and setNodeReference returns at once.
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_offsetMatrix = p_src->m_offsetMatrix;
    setWeights(p_src->m_weights);
    setNodeReference(p_src->m_nodeRef);
}

template <typename T>
bool_t BoneBinding3D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    // If the base level fails, the read ends here and the matrix, weights and node reference keep
    // what they held.
    if (!WObject::readSerialized_This(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitBoneBindingKeys(*this, reader);
}

template <typename T>
bool_t BoneBinding3D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                   bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitBoneBindingKeys(*this, writer);
}

template <typename T>
const Matrix4x4<T>& BoneBinding3D<T>::getOffsetMatrix() const
{
    return m_offsetMatrix;
}
template <typename T>
Matrix4x4<T>& BoneBinding3D<T>::getMutableOffsetMatrix()
{
    return m_offsetMatrix;
}
template <typename T>
void BoneBinding3D<T>::setOffsetMatrix(const Matrix4x4<T>& matrix)
{
    m_offsetMatrix = matrix;
}

template <typename T>
const Array<BoneWeight<T> >& BoneBinding3D<T>::getWeights() const
{
    return m_weights;
}
template <typename T>
Array<BoneWeight<T> >& BoneBinding3D<T>::getMutableWeights()
{
    return m_weights;
}
// The Array's copy alone: owned records are copied, bound ones shared, and the binding's own array
// (handed back to it) is kept rather than freed first.
template <typename T>
void BoneBinding3D<T>::setWeights(const Array<BoneWeight<T> >& weights)
{
    m_weights.copy(&weights);
}

template <typename T>
const GUIDReference<IElement3D<T> >& BoneBinding3D<T>::getNodeReference() const
{
    return m_nodeRef;
}
template <typename T>
GUIDReference<IElement3D<T> >& BoneBinding3D<T>::getMutableNodeReference()
{
    return m_nodeRef;
}
// The GUID only: the reference is dirty and holds no object until it is resolved again.
template <typename T>
void BoneBinding3D<T>::setNodeReference(const GUIDReference<IElement3D<T> >& reference)
{
    // getMutableNodeReference hands out this very field, so it can come back as the argument.
    // Returning early keeps the object it has already resolved, which the assignment would drop.
    if (&reference == &m_nodeRef) return;
    m_nodeRef = reference;
}

template <typename T>
BoneBinding3DReserved<T>* BoneBinding3D<T>::getBoneBinding3DReserved() const
{
    return m_boneBinding3DReserved;
}

// The template bodies live in a .cpp, so other sources can link only against the types
// instantiated here. Another T needs its lines here and, for BoneBinding3D, an extern declaration
// in the header.
template class BoneBinding3DCompanion<float>;
template class BoneBinding3DCompanion<double>;
template class BoneBinding3D<float>;
template class BoneBinding3D<double>;

} // namespace qor
