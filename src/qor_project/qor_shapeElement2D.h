// qor::ShapeElement2D<T> (T float or double), the base of the geometric shape elements, painted with
// a fill and a stroke. It adds to the 2D element only the rule of its attribute slots and the
// routing of "graphicsAttributes[fill]" and "graphicsAttributes[stroke]" paths into them; a plain
// shape element holds no geometry. Compiled for float and double in qor_shapeElement2D.cpp.
#ifndef QOR_PROJECT_SHAPE_ELEMENT_2D_H
#define QOR_PROJECT_SHAPE_ELEMENT_2D_H

#include "qor_attributeRouting.h"
#include "qor_element2D.h"

namespace qor {

// The companion of a painting element's own level: that level's lifecycle, for classes extending
// the element through its wrapper. Abstract is the companion the interface header declares.
template <class Owner, class Interface, class Abstract>
class PaintingElementCompanion : public BackwardsReserved<Owner, Interface, Abstract> {
public:
    explicit PaintingElementCompanion(Owner* owner) : BackwardsReserved<Owner, Interface, Abstract>(owner) {}

    void copy_Backwards(const Interface* source) override { this->copyLevel_Backwards(source, __PRETTY_FUNCTION__); }
};

// get/getMutable/set of a value member of a class template over T; Type may name T.
#define QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(Class, Type, Name, member) \
    template <typename T> \
    const Type& Class<T>::get##Name() const \
    { \
        return member; \
    } \
    template <typename T> \
    Type& Class<T>::getMutable##Name() \
    { \
        return member; \
    } \
    template <typename T> \
    void Class<T>::set##Name(const Type& value) \
    { \
        member = value; \
    }

template <typename T>
class ShapeElement2D : public Element2D<T>, public virtual IShapeElement2D<T> {
public:
    typedef AttributeRouting<FillStrokeAttributes> Routing;
    typedef PaintingElementCompanion<ShapeElement2D<T>, IShapeElement2D<T>, ShapeElement2DReserved<T> > Companion;

    ShapeElement2D();
    ~ShapeElement2D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;
    QOR_DECLARE_ATTRIBUTE_SLOTS()

    QOR_ISHAPE_ELEMENT2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle (the companion runs the same); it has no data of its own.
    void init_This();
    void release_This();
    void copy_Backwards(const ShapeElement2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    Companion* m_shapeElement2DReserved;
};

extern template class ShapeElement2D<float>;
extern template class ShapeElement2D<double>;

} // namespace qor

#endif
