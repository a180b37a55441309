// qor::Element2D<T> (T float or double), the base of every two-dimensional element: its own
// transform, crop and canvas rects, placement flags and four constraint references to siblings,
// and the results the layout engine solves for it every iteration (reached through the companion).
// Compiled for float and double in qor_element2D.cpp.
#ifndef QOR_PROJECT_ELEMENT_2D_H
#define QOR_PROJECT_ELEMENT_2D_H

#include "qor_element.h"

namespace qor {

template <typename T>
class Element2D;

// The 2D element's companion: the layout results, and this level's lifecycle (for classes extending
// a 2D element through its wrapper).
template <typename T>
class Element2DCompanion : public TreeNodeBackwardsReserved<Element2D<T>, IElement2D<T>, Element2DReserved<T> > {
public:
    explicit Element2DCompanion(Element2D<T>* owner);

    QOR_ELEMENT2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IElement2D<T>* source) override;
};

template <typename T>
class Element2D : public Element, public virtual IElement2D<T> {
public:
    Element2D();
    ~Element2D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableTypeEnum getClassVariableTypeEnum() const override;
    unsigned long getClassVariableTypeSize() const override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;

    QOR_IELEMENT2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle (the companion runs the same). A derived class calls them
    // for its base level: clear() resets this level and the element level; the read and write
    // levels handle the element level first, then this level's keys.
    void init_This();
    void release_This();
    void copy_Backwards(const Element2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t withoutChildren);

    // The layout pass reads and writes all of these for every element in every frame: they lie
    // together, and the neighbour references it rarely follows lie behind them.
    bool_t m_useCanvasRect;
    bool_t m_stretchToCanvas;
    bool_t m_clipContent;
    bool_t m_parentTransform;
    bool_t m_integerPixels;
    bool_t m_transformDirty;
    bool_t m_canvasRectDirty;
    bool_t m_transformUpdated;
    T m_displayScaling;
    // Not counted.
    IElement2D<T>* m_tempPrevElement2D;
    Element2DCompanion<T>* m_element2DReserved;
    Transform2D<T> m_transform;
    Rect<T> m_cropRect;
    ExtRect<T> m_canvasRect;
    // Layout results.
    Matrix3x3<T> m_tempMatrix;
    Rect<T> m_parentSolvedRect;
    Rect<T> m_solvedRect;
    Vector2<T> m_solvedOrigin;
    Rect<T> m_contentRect;
    Rect<T> m_boundingRect;
    Rect<T> m_unfoldedRect;
    // Siblings the layout anchors to; bound by the layout engine while dirty.
    GUIDReference<IElement2D<T> > m_hConstraintPrev;
    GUIDReference<IElement2D<T> > m_vConstraintPrev;
    GUIDReference<IElement2D<T> > m_hConstraintNext;
    GUIDReference<IElement2D<T> > m_vConstraintNext;
};

extern template class Element2DCompanion<float>;
extern template class Element2DCompanion<double>;
extern template class Element2D<float>;
extern template class Element2D<double>;

} // namespace qor

#endif
