// qor::PhysicsEngine2D, the point hit-test of the GUI: which collision region of the current 2D
// scene lies under a point. It walks the scene's unfolded list, filled in drawing order by the
// layout pass, from the front-most entry backwards and hands out a qor::CollisionEvent for the first
// element whose collision attribute's region holds the point. Clip regions of elements with
// collision limit the walk; a docking layout is transparent apart from its separators.
#ifndef QOR_PHYSICS_PHYSICS_ENGINE_2D_H
#define QOR_PHYSICS_PHYSICS_ENGINE_2D_H

#include "qor_api_physics.h"
#include "qor_api_projectCompanions.h"
#include "qor_backwardsReserved.h"
#include "qor_wrapper.h"

namespace qor {

class PhysicsEngine2D;

// The engine's companion: a back pointer and nothing else; it has no lifecycle levels.
class PhysicsEngine2DReserved {
public:
    explicit PhysicsEngine2DReserved(PhysicsEngine2D* owner) : m_object(owner) { QOR_ASSERT(m_object != NULL); }
    virtual ~PhysicsEngine2DReserved() {}
    virtual void release() { delete this; }

    // The owner; not owned.
    PhysicsEngine2D* m_object;

private:
    PhysicsEngine2DReserved(const PhysicsEngine2DReserved&) = delete;
    PhysicsEngine2DReserved& operator=(const PhysicsEngine2DReserved&) = delete;
};

// Whether point, mapped back through matrix into the rect's local coordinates, lies in rect (all
// four edges included). A matrix without an inverse (determinant exactly 0: a collapsed element)
// and a NaN anywhere give no hit.
template <typename T>
bool_t collision(Vector2<T> point, const Rect<T>& rect, Matrix3x3<T> matrix)
{
    if (matrix.determinant() == 0) return 0;
    matrix.inverse();
    const Vector3<T> mapped = matrix * Vector3<T>(point.x, point.y, 1);
    const T x = mapped.x / mapped.z;
    const T y = mapped.y / mapped.z;
    return rect.x <= x && x <= rect.x + rect.width && rect.y <= y && y <= rect.y + rect.height;
}

class PhysicsEngine2D : public WObject, public virtual IPhysicsEngine2D {
public:
    PhysicsEngine2D();
    ~PhysicsEngine2D() override;

    // The identity is this class's; every other object operation is the held object's (the engine
    // has no serialized state).
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    QOR_IPHYSICS_ENGINE2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // Counted references, null until set.
    IScene* m_currentScene;
    IResourcesHandler* m_resourcesHandler;
    PhysicsEngine2DReserved* m_physicsEngine2DReserved;

private:
    // The walk of the current scene for a point of the scene's scalar type.
    template <typename T>
    CollisionEvent* collisionBetweenOnePointAndScene(const Vector2<T>& point);
    // Tests one element of the walk: null when it gives no hit, else its event, which the walk hands
    // out unless it is delete-pending. The parent is the entry's, checked by the walk only.
    template <typename T>
    CollisionEvent* collisionBetweenOnePointAndElement(const Vector2<T>& point, IElement2D<T>* p_sceneElement,
                                                       IElement2D<T>* parent);
    // The separators of a docking layout under point, as an event addressed to target (one
    // reference, handed over to the event or released).
    template <typename T>
    CollisionEvent* collisionBetweenOnePointAndSeparators(const Vector2<T>& point, IElement2D<T>* element,
                                                          IElement* target, bool_t deletePending);

    PhysicsEngine2D(const PhysicsEngine2D&) = delete;
    PhysicsEngine2D& operator=(const PhysicsEngine2D&) = delete;
};

} // namespace qor

#endif
