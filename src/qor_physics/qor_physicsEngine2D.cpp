#include "qor_physicsEngine2D.h"

#include "qor_api_engine.h"
#include "qor_api_projectViews.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"

namespace qor {

namespace {

// The texts of the hit-test over one scalar type: the public operation's signature, under which it
// logs, and its messages and assert texts.
template <typename T>
struct HitTestTexts;

#define QOR_DEFINE_HIT_TEST_TEXTS(Type, Word, missingScene) \
    template <> \
    struct HitTestTexts<Type> { \
        static constexpr const char* signature = \
            "qor::CollisionEvent* qor::PhysicsEngine2D::collisionBetweenOnePointAndScene" #Word \
            "(const qor::Vector2<" #Type ">&)"; \
        static constexpr const char* missingSceneMessage = missingScene; \
        static constexpr const char* wrongSceneTypeMessage = \
            "Current scene:" QOR_ADDRESS_FORMAT " class variable type:0x%X is not compatible with point " #Type \
            " type"; \
        static constexpr const char* elementIs2D = \
            "it->m_element->findClassGUID(IElement2D<" #Type ">::getClassGUIDStatic())"; \
        static constexpr const char* parentIs2D = \
            "it->m_parent->findClassGUID(IElement2D<" #Type ">::getClassGUIDStatic())"; \
    };
QOR_DEFINE_HIT_TEST_TEXTS(float, Float, "Current scene is NULL. Cannot do anything.")
QOR_DEFINE_HIT_TEST_TEXTS(double, Double, "Scene is NULL. Cannot do anything.")
#undef QOR_DEFINE_HIT_TEST_TEXTS

// A docking separator segment can be dragged only where docked elements end on both its sides.
constexpr uint32_t BOTH_SIDE_FLAGS = DOCKING_SEGMENT_CHILD_BEFORE | DOCKING_SEGMENT_CHILD_AFTER;

const char* const MISSING_HANDLER_MESSAGE = "Physics engine doesn't have a resources handler. Cannot do anything.";

template <typename T>
void warnHitTest(const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", HitTestTexts<T>::signature, "%s", message);
}

// The entry's element (or parent) as a 2D element of the scene's scalar type; anything else is a
// broken invariant of the unfolded list, asserted with condition.
template <typename T>
IElement2D<T>* checkedElement2D(IElement* element, const char* condition)
{
    IElement2D<T>* element2D = nullptr;
    if (element->findClassGUID(QOR_ELEMENT_2D_CLASS_GUID)) element2D = interfaceCast<IElement2D<T>*>(element);
    if (element2D == nullptr) qor_assertFailed(HitTestTexts<T>::signature, condition);
    return element2D;
}

template <typename T>
IElement2D<T>* checkedEntryElement(const UnfoldedSceneElement& entry)
{
    if (entry.m_element == NULL) qor_assertFailed(HitTestTexts<T>::signature, "it->m_element != NULL");
    return checkedElement2D<T>(entry.m_element, HitTestTexts<T>::elementIs2D);
}

// The ancestor levels above element as an element (a new reference), or null.
IElement* ancestorOf(IElement* element, unsigned int levels)
{
    ITreeNodeListOfObjects* node = element->getParent(levels);
    if (node == nullptr) return nullptr;
    IElement* ancestor = interfaceCast<IElement*>(node);
    if (ancestor == nullptr) node->release();
    return ancestor;
}

// The element an event is addressed to: eventParent levels up, lifted once past a multi-aspect
// element to the widget that holds it. A new reference, or null.
IElement* eventTargetOf(IElement* element, unsigned int eventParent)
{
    IElement* target = ancestorOf(element, eventParent);
    if (target != nullptr && target->findClassGUID(QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) {
        IElement* widget = ancestorOf(target, 1);
        target->release();
        target = widget;
    }
    return target;
}

// One separator direction of a docking layout: the rect of a segment across the separator at
// position (both already scaled) from start to start + length along it.
template <typename T>
struct SeparatorDirection {
    const Array<T>& m_solved;
    const DockingSeparatorSegments<T>& m_segments;
    const char* m_eventName;
    bool_t m_horizontal;

    Rect<T> segmentRect(const Rect<T>& unfolded, T scaling, T thickness, T position, T start, T length) const
    {
        const T across = scaling * position - T(0.5) * thickness;
        if (m_horizontal)
            return Rect<T>(unfolded.x + scaling * start, unfolded.y + across, scaling * length, thickness);
        return Rect<T>(unfolded.x + across, unfolded.y + scaling * start, thickness, scaling * length);
    }
};

} // namespace

// ---- qor::PhysicsEngine2D

PhysicsEngine2D::PhysicsEngine2D() : m_currentScene(nullptr), m_resourcesHandler(nullptr), m_physicsEngine2DReserved(nullptr)
{
    WObject::initObjectInterface();
    m_physicsEngine2DReserved = new PhysicsEngine2DReserved(this);
}

PhysicsEngine2D::~PhysicsEngine2D()
{
    setResourcesHandler(nullptr);
    setCurrentScene(nullptr);
    m_physicsEngine2DReserved->release();
}

QOR_DEFINE_OBJECT_NAMES(PhysicsEngine2D, WObject, IPhysicsEngine2D, QOR_PHYSICS_ENGINE_2D_CLASS_GUID)

unsigned int PhysicsEngine2D::getClassVersion() const { return 100; }

bool_t PhysicsEngine2D::setResourcesHandler(IResourcesHandler* handler)
{
    // The new reference first: setting the handler held keeps it.
    if (handler != nullptr) handler->addRef();
    if (m_resourcesHandler != nullptr) m_resourcesHandler->release();
    m_resourcesHandler = handler;
    return 1;
}

void PhysicsEngine2D::setCurrentScene(IScene* scene)
{
    if (scene != nullptr) scene->addRef();
    if (m_currentScene != nullptr) m_currentScene->release();
    m_currentScene = scene;
}

IScene* PhysicsEngine2D::getCurrentScene(bool_t addRef)
{
    if (addRef && m_currentScene != nullptr) m_currentScene->addRef();
    return m_currentScene;
}

PhysicsEngine2DReserved* PhysicsEngine2D::getPhysicsEngine2DReserved() { return m_physicsEngine2DReserved; }

CollisionEvent* PhysicsEngine2D::collisionBetweenOnePointAndSceneFloat(const Vector2<float>& point)
{
    return collisionBetweenOnePointAndScene(point);
}

CollisionEvent* PhysicsEngine2D::collisionBetweenOnePointAndSceneDouble(const Vector2<double>& point)
{
    return collisionBetweenOnePointAndScene(point);
}

template <typename T>
CollisionEvent* PhysicsEngine2D::collisionBetweenOnePointAndScene(const Vector2<T>& point)
{
    typedef HitTestTexts<T> Texts;
    if (m_resourcesHandler == nullptr) {
        warnHitTest<T>(MISSING_HANDLER_MESSAGE);
        return nullptr;
    }
    if (m_currentScene == nullptr) {
        warnHitTest<T>(Texts::missingSceneMessage);
        return nullptr;
    }
    const VariableTypeEnum sceneType = m_currentScene->getClassVariableTypeEnum();
    if (sceneType != qor_getVariableTypeEnum<T>(nullptr)) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", Texts::signature, Texts::wrongSceneTypeMessage,
                     qor_logAddress(m_currentScene), static_cast<unsigned int>(sceneType));
        return nullptr;
    }

    // From the entry drawn last, which lies on top. A RESTORE entry, met before its COLOR entry,
    // opens a clip region: inside the region only a point within the clipping element can hit.
    List<UnfoldedSceneElement>& entries = m_currentScene->getSceneReserved()->getMutableUnfoldedScene();
    bool_t inside = 1;
    Array<bool_t> clipStack;
    // Every clip region pushes and pops: the block stays through the pops instead of coming back
    // from the allocator at each region.
    clipStack.setOverridePosition(0);
    // The list keeps no count (getSize walks it): stop at its front instead.
    const List<UnfoldedSceneElement>::iterator front = entries.begin();
    for (List<UnfoldedSceneElement>::iterator it = entries.end(); it != front;) {
        --it;
        const UnfoldedSceneElement& entry = *it;
        if (entry.m_type == UnfoldedSceneElementTypeEnum::ITERATE) {
            if (!inside) continue;
            IElement2D<T>* element = checkedEntryElement<T>(entry);
            IElement2D<T>* parent =
                entry.m_parent != nullptr ? checkedElement2D<T>(entry.m_parent, Texts::parentIs2D) : nullptr;
            CollisionEvent* event = collisionBetweenOnePointAndElement(point, element, parent);
            if (event == nullptr) continue;
            // A hit on a disabled element outside editor mode swallows the point.
            if (event->isDeletePending()) {
                event->release();
                return nullptr;
            }
            return event;
        }
        IElement2D<T>* element = checkedEntryElement<T>(entry);
        if (!element->getElementReserved()->hasTempCollision()) continue;
        if (entry.m_type == UnfoldedSceneElementTypeEnum::RESTORE) {
            clipStack.pushBack(inside);
            if (inside) {
                Element2DReserved<T>* reserved = element->getElement2DReserved();
                inside = collision(point, reserved->getUnfoldedRect(), reserved->getTempMatrix());
            }
        } else if (entry.m_type == UnfoldedSceneElementTypeEnum::COLOR && !clipStack.isEmpty()) {
            inside = clipStack.popBack();
        }
    }
    return nullptr;
}

template <typename T>
CollisionEvent* PhysicsEngine2D::collisionBetweenOnePointAndElement(const Vector2<T>& point,
                                                                    IElement2D<T>* p_sceneElement, IElement2D<T>*)
{
    QOR_ASSERT(p_sceneElement != NULL);
    ElementReserved* flags = p_sceneElement->getElementReserved();
    if (!flags->hasTempCollision()) return nullptr;
    IPhysicsAttribute* physics = p_sceneElement->getPhysicsAttribute(0);
    if (physics == nullptr || !(physics->getClassGUID() == QOR_COLLISION_ATTRIBUTE_CLASS_GUID)) return nullptr;
    ICollisionAttribute* attribute = interfaceCast<ICollisionAttribute*>(physics);
    if (attribute == nullptr) return nullptr;
    Element2DReserved<T>* reserved = p_sceneElement->getElement2DReserved();
    if (!collision(point, reserved->getUnfoldedRect(), reserved->getTempMatrix())) return nullptr;

    IElement* target = eventTargetOf(p_sceneElement, attribute->getEventParent());
    const bool_t deletePending = !flags->isTempEnabled() && !flags->hasTempEditorMode();
    if (p_sceneElement->getClassGUID() == QOR_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID)
        return collisionBetweenOnePointAndSeparators(point, p_sceneElement, target, deletePending);
    p_sceneElement->addRef();
    return new CollisionEvent(p_sceneElement, attribute->getEventString(), 0, target, deletePending);
}

template <typename T>
CollisionEvent* PhysicsEngine2D::collisionBetweenOnePointAndSeparators(const Vector2<T>& point,
                                                                       IElement2D<T>* element, IElement* target,
                                                                       bool_t deletePending)
{
    IDockingLayoutElement2D<T>* docking = interfaceCast<IDockingLayoutElement2D<T>*>(element);
    if (docking != nullptr) {
        const Element2DReserved<T>* reserved = element->getElement2DReserved();
        const T scaling = reserved->getDisplayScaling();
        const T thickness = scaling * docking->getThickness();
        const Rect<T>& unfolded = reserved->getUnfoldedRect();
        const DockingLayoutElement2DReserved<T>* separators = docking->getDockingLayoutElement2DReserved();
        // Horizontal separators are all tried before the vertical ones; the first segment hit wins.
        const SeparatorDirection<T> directions[] = {
            {separators->getSolvedHSeparators(), separators->getHSeparatorSegments(), "DockingLayoutHSeparator", 1},
            {separators->getSolvedVSeparators(), separators->getVSeparatorSegments(), "DockingLayoutVSeparator", 0},
        };
        for (const SeparatorDirection<T>& direction : directions) {
            for (unsigned long index = 0; index < direction.m_segments.getSize(); ++index) {
                const Pair<Vector2<T>, uint32_t>& segment = direction.m_segments[index];
                // Only a segment on whose both sides a docked element ends can be dragged.
                if ((segment.m_second & BOTH_SIDE_FLAGS) != BOTH_SIDE_FLAGS) continue;
                const unsigned int separator = segment.m_second & DOCKING_SEGMENT_INDEX_MASK;
                if (separator >= direction.m_solved.getSize()) continue;
                const Rect<T> rect = direction.segmentRect(unfolded, scaling, thickness, direction.m_solved[separator],
                                                           segment.m_first.x, segment.m_first.y);
                if (!collision(point, rect, reserved->getTempMatrix())) continue;
                element->addRef();
                return new CollisionEvent(element, String(direction.m_eventName), separator, target, deletePending);
            }
        }
    }
    // Between its separators a docking layout is transparent.
    if (target != nullptr) target->release();
    return nullptr;
}

} // namespace qor
