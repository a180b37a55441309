// qor::DockingLayoutElement2D<T>, a 2D element that divides its area with horizontal and vertical
// separator lines of one thickness, to which its children anchor their edges. The element stores
// the anchored separator positions; the layout engine solves them each pass and records the
// stretches of each separator that children cover (reached through the companion), from which the
// hit test makes the lines between two children grabbable. Compiled for float and double in
// qor_dockingLayoutElement2D.cpp.
#ifndef QOR_PROJECT_DOCKING_LAYOUT_ELEMENT_2D_H
#define QOR_PROJECT_DOCKING_LAYOUT_ELEMENT_2D_H

#include "qor_shapeElement2D.h"

namespace qor {

template <typename T>
class DockingLayoutElement2D;

// The companion: this level's lifecycle and the layout results.
template <typename T>
class DockingLayoutElement2DCompanion
    : public PaintingElementCompanion<DockingLayoutElement2D<T>, IDockingLayoutElement2D<T>,
                                      DockingLayoutElement2DReserved<T> > {
public:
    explicit DockingLayoutElement2DCompanion(DockingLayoutElement2D<T>* owner);

    QOR_DOCKING_LAYOUT_ELEMENT2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

// A path may grow a separator array to at most this many items (the GUI addresses 16).
constexpr uint32_t DOCKING_SEPARATORS_BY_PATH_LIMIT = 256;

template <typename T>
class DockingLayoutElement2D : public Element2D<T>, public virtual IDockingLayoutElement2D<T> {
public:
    DockingLayoutElement2D();
    ~DockingLayoutElement2D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;
    // The one physics slot, 0, through which the hit test reaches the separators.
    IPhysicsAttribute* getPhysicsAttribute(uint32_t index) const override;
    void setPhysicsAttribute(uint32_t index, IPhysicsAttribute* attribute) override;

    QOR_IDOCKING_LAYOUT_ELEMENT2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle (the companion runs the same).
    void init_This();
    void release_This();
    void copy_Backwards(const DockingLayoutElement2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    Array<ExtPositionY<T> > m_hSeparators;
    Array<ExtPositionX<T> > m_vSeparators;
    T m_thickness;
    // Layout results: never written, copied or reached by path; emptied by every copy, read and
    // clear.
    Array<T> m_solvedHSeparators;
    Array<T> m_solvedVSeparators;
    Array<DockingSeparatorSegment<T> > m_hSeparatorSegments;
    Array<DockingSeparatorSegment<T> > m_vSeparatorSegments;
    DockingLayoutElement2DCompanion<T>* m_dockingLayoutElement2DReserved;

private:
    void clearLayoutResults();
};

extern template class DockingLayoutElement2DCompanion<float>;
extern template class DockingLayoutElement2DCompanion<double>;
extern template class DockingLayoutElement2D<float>;
extern template class DockingLayoutElement2D<double>;

} // namespace qor

#endif
