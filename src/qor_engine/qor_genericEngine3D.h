// qor::GenericEngine3D: each frame, resolves the templates of a 3D scene's instance elements and
// computes every element's matrix from its transform, its parent and its running animation.
// Registered under "GenericEngine3D".
#ifndef QOR_ENGINE_GENERIC_ENGINE_3D_H
#define QOR_ENGINE_GENERIC_ENGINE_3D_H

#include "qor_api_project.h"
#include "qor_engineShared.h"

namespace qor {

class GenericEngine3D;
typedef EngineReserved<GenericEngine3D, GenericEngine3DReserved> GenericEngine3DCompanion;

class GenericEngine3D : public GenericEngineBase<IGenericEngine3D> {
public:
    GenericEngine3D();
    ~GenericEngine3D() override;

    QOR_DECLARE_ENGINE_CLASS_IDENTITY()
    bool_t beginIteration() override;
    void endIteration() override;
    IResource* relocateTemplateReference(ObjectGUIDReference* reference) override;
    GenericEngine3DReserved* getGenericEngine3DReserved() const override;

    void init_This();
    void release_This();

    // The template walk of an element and everything below it; the parent is not consulted.
    template <typename T>
    void updateInstanceElementReference(IElement3D<T>* p_sceneElement, IElement3D<T>* p_parentElement);
    // The matrices of an element and everything below it, animations applied.
    template <typename T>
    void updateElementTransform(IElement3D<T>* p_sceneElement, IElement3D<T>* p_parentElement);

    // The monotonic clock in nanoseconds that animations run on.
    long (*m_clock)();
    GenericEngine3DCompanion* m_genericEngine3DReserved;

private:
    IGenericEngine3D* self() const;
    template <typename T>
    bool_t iterateScene(IScene* scene);
    template <typename T>
    void animate(IAnimation<T>* animation);

    WalkPath m_templateWalk;
    WalkPath m_transformWalk;

    GenericEngine3D(const GenericEngine3D&) = delete;
    GenericEngine3D& operator=(const GenericEngine3D&) = delete;
};

// The time of an animation of the given duration at the clock time t (both in milliseconds).
double wrapAnimationTime(double t, double duration);

} // namespace qor

#endif
