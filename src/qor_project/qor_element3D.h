// qor::Element3D<T> (T float or double), the base of every three-dimensional element: its own 3D
// transform, whether it follows its parent's transform, and an optional animation whose actions
// animate its descendants. The generic 3D engine and the mesh skinning leave the element's absolute
// matrix, its bone offset and its index in a skeleton on it, reached through the companion.
// Compiled for float and double in qor_element3D.cpp.
#ifndef QOR_PROJECT_ELEMENT_3D_H
#define QOR_PROJECT_ELEMENT_3D_H

#include "qor_element.h"

#include <cstdint>

namespace qor {

template <typename T>
class Element3D;

// The 3D element's companion: the matrices and skeleton index the engines keep on the element, and
// this level's lifecycle (for classes extending a 3D element through its wrapper).
template <typename T>
class Element3DCompanion : public TreeNodeBackwardsReserved<Element3D<T>, IElement3D<T>, Element3DReserved<T> > {
public:
    explicit Element3DCompanion(Element3D<T>* owner);

    QOR_ELEMENT3D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IElement3D<T>* source) override;
};

template <typename T>
class Element3D : public Element, public virtual IElement3D<T> {
public:
    Element3D();
    ~Element3D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableTypeEnum getClassVariableTypeEnum() const override;
    unsigned long getClassVariableTypeSize() const override;

    QOR_IELEMENT3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle (the companion runs the same). A derived class calls them
    // for its base level: the read and write levels handle the element level first, then this
    // level's keys; the animation is neither copied nor walked.
    void init_This();
    void release_This();
    void copy_Backwards(const Element3D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t withoutChildren);

    Transform3D<T> m_transform;
    bool_t m_parentTransform;
    // One counted reference, or null.
    IAnimation<T>* m_animation;
    bool_t m_transformDirty;
    // The absolute matrix (the generic 3D engine's), the bone offset (the mesh element's) and the
    // position in the skeleton; neither copied nor written.
    Matrix4x4<T> m_tempMatrix;
    Matrix4x4<T> m_tempOffsetMatrix;
    uint32_t m_tempMatrixIndex;
    Element3DCompanion<T>* m_element3DReserved;

private:
    // Calls visit(child) for every child that is a 3D element of this scalar type, in list order.
    template <class Visit>
    void forEach3DChild(Visit visit) const;
};

extern template class Element3DCompanion<float>;
extern template class Element3DCompanion<double>;
extern template class Element3D<float>;
extern template class Element3D<double>;

} // namespace qor

#endif
