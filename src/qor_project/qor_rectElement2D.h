// qor::RectElement2D<T>, a rectangle painted with a fill and a stroke (the wallpaper is one), with the
// flags that let the layout fit the rect to its fill's image or to its canvas; and
// qor::ClientAreaElement2D<T>, the layout-only rect that shows the scrollable content of a widget
// shifted by its offset, on which the layout leaves the size it occupies and the extent of its
// content. Compiled for float and double in qor_rectElement2D.cpp.
#ifndef QOR_PROJECT_RECT_ELEMENT_2D_H
#define QOR_PROJECT_RECT_ELEMENT_2D_H

#include "qor_shapeElement2D.h"

namespace qor {

template <typename T>
class RectElement2D : public Element2D<T>, public virtual IRectElement2D<T> {
public:
    typedef AttributeRouting<FillStrokeAttributes> Routing;
    typedef PaintingElementCompanion<RectElement2D<T>, IRectElement2D<T>, RectElement2DReserved<T> > Companion;

    RectElement2D();
    ~RectElement2D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;
    QOR_DECLARE_ATTRIBUTE_SLOTS()

    QOR_IRECT_ELEMENT2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle (the companion runs the same).
    void init_This();
    void release_This();
    void copy_Backwards(const RectElement2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    Rect<T> m_rect;
    bool_t m_fitRectToImageSize;
    bool_t m_fitRectToCanvasSize;
    Companion* m_rectElement2DReserved;
};

template <typename T>
class ClientAreaElement2D;

// The client area's companion: the two layout results, and the element's own level.
template <typename T>
class ClientAreaElement2DCompanion
    : public PaintingElementCompanion<ClientAreaElement2D<T>, IClientAreaElement2D<T>, ClientAreaElement2DReserved<T> > {
public:
    explicit ClientAreaElement2DCompanion(ClientAreaElement2D<T>* owner);

    QOR_CLIENT_AREA_ELEMENT2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

template <typename T>
class ClientAreaElement2D : public RectElement2D<T>, public virtual IClientAreaElement2D<T> {
public:
    ClientAreaElement2D();
    ~ClientAreaElement2D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;

    QOR_ICLIENT_AREA_ELEMENT2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle. Files hold the element base's keys only: the rect level
    // is skipped in both directions.
    void init_This();
    void release_This();
    void copy_Backwards(const ClientAreaElement2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    Vector2<T> m_offsetPosition;
    // Layout results, reached through the companion and the variable paths.
    RectSize<T> m_containerSizeOnScreen;
    RectSize<T> m_maxContainerSize;
    ClientAreaElement2DCompanion<T>* m_clientAreaElement2DReserved;
};

extern template class RectElement2D<float>;
extern template class RectElement2D<double>;
extern template class ClientAreaElement2DCompanion<float>;
extern template class ClientAreaElement2DCompanion<double>;
extern template class ClientAreaElement2D<float>;
extern template class ClientAreaElement2D<double>;

} // namespace qor

#endif
