// The 3D shape elements: qor::ShapeElement3D<T>, the base of the parametric ones, which adds only its
// identity and companion to the 3D element; the rounded box and sphere elements, one template over
// their descriptor, file key and segment counts (qor::DescriptorElement3D); and the polygon hull
// element, the base of the mesh element, with its hull, bone bindings and skeleton root.
//
// A descriptor is held by one count and made only when first needed (getMutable..., a copy or a
// read); a bone bindings list likewise. Compiled for float and double in qor_shape3D.cpp.
#ifndef QOR_PROJECT_SHAPE_3D_H
#define QOR_PROJECT_SHAPE_3D_H

#include "qor_element3D.h"
#include "qor_projectMembers.h"
#include "qor_solids3D.h"

#include <cstdint>

namespace qor {

template <typename T>
class ShapeElement3D : public Element3D<T>, public virtual IShapeElement3D<T> {
public:
    typedef BackwardsReserved<ShapeElement3D<T>, IShapeElement3D<T>, ShapeElement3DReserved<T> > Companion;

    ShapeElement3D();
    ~ShapeElement3D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;

    QOR_ISHAPE_ELEMENT3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level has no data of its own; reading and writing run the 3D element's level.
    QOR_DECLARE_CLASS_LEVELS(ShapeElement3D)

    Companion* m_shapeElement3DReserved;
};

// The segment counts kept beside a descriptor: names (file keys) and initial values.
struct BoxSegments {
    static constexpr unsigned int count = 4;
    static constexpr const char* names[count] = {"widthSegments", "heightSegments", "depthSegments",
                                                 "filletSegments"};
    static constexpr uint32_t initial[count] = {1, 1, 1, 8};
};

struct SphereSegments {
    static constexpr unsigned int count = 2;
    static constexpr const char* names[count] = {"rotationSegments", "verticalSegments"};
    static constexpr uint32_t initial[count] = {32, 16};
};

template <typename T>
struct RoundedBoxShape3D {
    typedef RoundedBox<T> Descriptor;
    typedef BoxSegments Segments;
    static constexpr const char* key = "roundedBox";
};

template <typename T>
struct SphereShape3D {
    typedef Sphere<T> Descriptor;
    typedef SphereSegments Segments;
    static constexpr const char* key = "sphere";
};

template <typename T, template <typename> class Shape>
class DescriptorElement3D : public ShapeElement3D<T> {
public:
    typedef typename Shape<T>::Descriptor Descriptor;
    typedef typename Shape<T>::Segments Segments;

    DescriptorElement3D();
    ~DescriptorElement3D() override;

    // The held descriptor or null; the held one, made when missing, with a count for the caller
    // when addRef is set; dropping it.
    const Descriptor* getDescriptor() const { return m_descriptor; }
    Descriptor* getMutableDescriptor(bool_t addRef);
    void clearDescriptor();

    // No descriptor and the initial counts; the descriptor dropped; a descriptor of its own equal
    // to the source's, and the counts; the descriptor (optional, "exist_" + key first in the binary
    // formats) and the counts in file order, as child values.
    void init_This();
    void release_This();
    void copy_Backwards(const DescriptorElement3D* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    Descriptor* m_descriptor;
    uint32_t m_segments[Segments::count];

private:
    template <class Visit>
    bool_t visitKeys(Visit& visit);
};

// The members: (class, companion member, shape, operation list, class GUID).
#define QOR_DESCRIPTOR_ELEMENTS_3D(X) \
    X(RoundedBoxElement3D, m_roundedBoxElement3DReserved, RoundedBoxShape3D, QOR_IROUNDED_BOX_ELEMENT3D_OPERATIONS, \
      QOR_ROUNDED_BOX_ELEMENT_3D_CLASS_GUID) \
    X(SphereElement3D, m_sphereElement3DReserved, SphereShape3D, QOR_ISPHERE_ELEMENT3D_OPERATIONS, \
      QOR_SPHERE_ELEMENT_3D_CLASS_GUID)

#define QOR_DECLARE_DESCRIPTOR_ELEMENT_3D(Name, companionMember, Shape, OPERATIONS, classGUID) \
    template <typename T> \
    class Name : public DescriptorElement3D<T, Shape>, public virtual I##Name<T> { \
    public: \
        typedef BackwardsReserved<Name<T>, I##Name<T>, Name##Reserved<T> > Companion; \
        \
        Name(); \
        ~Name() override; \
        \
        QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
        unsigned int getClassVersion() const override; \
        \
        OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION) \
        \
        Companion* companionMember; \
    }; \
    extern template class Name<float>; \
    extern template class Name<double>;
QOR_DESCRIPTOR_ELEMENTS_3D(QOR_DECLARE_DESCRIPTOR_ELEMENT_3D)
#undef QOR_DECLARE_DESCRIPTOR_ELEMENT_3D

template <typename T>
class PolygonHullElement3D : public Element3D<T>, public virtual IPolygonHullElement3D<T> {
public:
    typedef BackwardsReserved<PolygonHullElement3D<T>, IPolygonHullElement3D<T>, PolygonHullElement3DReserved<T> >
        Companion;

    PolygonHullElement3D();
    ~PolygonHullElement3D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;

    QOR_IPOLYGON_HULL_ELEMENT3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    QOR_DECLARE_CLASS_LEVELS(PolygonHullElement3D)

    PolygonHull3D<T> m_polygonHull;
    // One counted reference, or null; its entries are the bindings (or whatever a file put there).
    IListOfObjects* m_boneBindings;
    GUIDReference<IElement3D<T> > m_skeletonRootNode;
    Companion* m_polygonHullElement3DReserved;
};

extern template class ShapeElement3D<float>;
extern template class ShapeElement3D<double>;
extern template class PolygonHullElement3D<float>;
extern template class PolygonHullElement3D<double>;

} // namespace qor

#endif
