// qor::FramedRectElement2D<T>, a resizable frame drawn like a nine-slice image: a band painted with
// the stroke whose corners keep their design size while its edges stretch, around an interior
// painted with the fill. Four rects in design coordinates describe it; the devices cut the slices.
// Compiled for float and double in qor_framedRectElement2D.cpp.
#ifndef QOR_PROJECT_FRAMED_RECT_ELEMENT_2D_H
#define QOR_PROJECT_FRAMED_RECT_ELEMENT_2D_H

#include "qor_shapeElement2D.h"

namespace qor {

template <typename T>
class FramedRectElement2D : public Element2D<T>, public virtual IFramedRectElement2D<T> {
public:
    typedef AttributeRouting<FillStrokeAttributes> Routing;
    typedef PaintingElementCompanion<FramedRectElement2D<T>, IFramedRectElement2D<T>, FramedRectElement2DReserved<T> >
        Companion;

    FramedRectElement2D();
    ~FramedRectElement2D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;
    QOR_DECLARE_ATTRIBUTE_SLOTS()

    QOR_IFRAMED_RECT_ELEMENT2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle (the companion runs the same).
    void init_This();
    void release_This();
    void copy_Backwards(const FramedRectElement2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // The whole frame, its outer and inner edges, and the interior the fill covers.
    Rect<T> m_overRect;
    Rect<T> m_outerRect;
    Rect<T> m_innerRect;
    Rect<T> m_filledRect;
    Companion* m_framedRectElement2DReserved;
};

extern template class FramedRectElement2D<float>;
extern template class FramedRectElement2D<double>;

} // namespace qor

#endif
