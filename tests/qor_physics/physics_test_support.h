// A registry with the physics module started, a resources handler that only has to be present,
// a docking layout stand-in carrying its solved separators, and the builders of hit-test scenes:
// 2D elements with their layout results and collision attributes, and the scene's unfolded list.
#ifndef QOR_TEST_PHYSICS_TEST_SUPPORT_H
#define QOR_TEST_PHYSICS_TEST_SUPPORT_H

#include "../qor_project/project_test_support.h"
#include "qor_api_engine.h"
#include "qor_collisionAttribute.h"
#include "qor_physicsEngine2D.h"
#include "qor_physicsMain.h"
#include "qor_rectElement2D.h"

#include <gtest/gtest.h>

namespace physicsTest {

// A current registry with the physics module started through its memoised start.
class StartedPhysics : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_PHYSICS] = &qor::physicsInitialize;
        ASSERT_TRUE(m_data->physicsInitialize());
    }
};

// The hit-test only asks for a handler to be present.
class FakeResourcesHandler : public qor::Object, public virtual qor::IResourcesHandler {
public:
    QOR_IRESOURCES_HANDLER_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

template <typename T>
class FakeDockingLayout;

// The docking layout's companion: the four layout results the hit-test reads, stored here.
template <typename T>
class FakeDockingLayoutCompanion : public qor::DockingLayoutElement2DReserved<T> {
public:
    // The companion never reaches its owner: the pointer only satisfies the owner check.
    explicit FakeDockingLayoutCompanion(FakeDockingLayout<T>* owner)
        : qor::DockingLayoutElement2DReserved<T>(reinterpret_cast<qor::DockingLayoutElement2D<T>*>(owner))
    {
    }

#define PHYSICS_TEST_STORED_RESULT(Type, Name, member) \
    const Type& get##Name() const override { return member; } \
    Type& getMutable##Name() override { return member; } \
    void set##Name(const Type& value) override { member = value; }
    PHYSICS_TEST_STORED_RESULT(qor::Array<T>, SolvedHSeparators, m_solvedH)
    PHYSICS_TEST_STORED_RESULT(qor::Array<T>, SolvedVSeparators, m_solvedV)
    PHYSICS_TEST_STORED_RESULT(qor::DockingSeparatorSegments<T>, HSeparatorSegments, m_segmentsH)
    PHYSICS_TEST_STORED_RESULT(qor::DockingSeparatorSegments<T>, VSeparatorSegments, m_segmentsV)
#undef PHYSICS_TEST_STORED_RESULT

    void init_This() override {}
    void release_This() override {}
    void copy_Backwards(const qor::IDockingLayoutElement2D<T>*) override {}
    bool_t readSerialized_Backwards(qor::IDeserializer*) override { return 1; }
    bool_t writeSerialized_Backwards(qor::ISerializer*, bool_t, bool_t, bool_t&) override { return 1; }
    void release() override { delete this; }

    qor::Array<T> m_solvedH;
    qor::Array<T> m_solvedV;
    qor::DockingSeparatorSegments<T> m_segmentsH;
    qor::DockingSeparatorSegments<T> m_segmentsV;
};

// A rect element (it has the physics slot) answering as a docking layout by its class GUID.
template <typename T>
class FakeDockingLayout : public qor::RectElement2D<T>, public virtual qor::IDockingLayoutElement2D<T> {
public:
    FakeDockingLayout() : m_thickness(0), m_companion(new FakeDockingLayoutCompanion<T>(this)) {}
    ~FakeDockingLayout() override { m_companion->release(); }

    const guid_t& getClassGUID() const override { return QOR_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID; }
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == QOR_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID ? 1 : qor::RectElement2D<T>::findClassGUID(guid);
    }

#define PHYSICS_TEST_STORED_VALUE(Type, Name, member) \
    const Type& get##Name() const override { return member; } \
    Type& getMutable##Name() override { return member; } \
    void set##Name(const Type& value) override { member = value; }
    PHYSICS_TEST_STORED_VALUE(qor::Array<qor::ExtPositionY<T> >, HSeparators, m_hSeparators)
    PHYSICS_TEST_STORED_VALUE(qor::Array<qor::ExtPositionX<T> >, VSeparators, m_vSeparators)
    PHYSICS_TEST_STORED_VALUE(T, Thickness, m_thickness)
#undef PHYSICS_TEST_STORED_VALUE
    qor::DockingLayoutElement2DReserved<T>* getDockingLayoutElement2DReserved() const override { return m_companion; }

    qor::Array<qor::ExtPositionY<T> > m_hSeparators;
    qor::Array<qor::ExtPositionX<T> > m_vSeparators;
    T m_thickness;
    FakeDockingLayoutCompanion<T>* m_companion;
};

// The layout results of one element and its collision attribute (none when the event string is
// null).
template <typename T>
struct HitRegion {
    qor::Rect<T> m_unfoldedRect;
    qor::Matrix3x3<T> m_matrix;
    const char* m_eventString = "";
    uint32_t m_eventParent = 1;
    bool_t m_collision = 1;
    bool_t m_enabled = 1;
    bool_t m_editorMode = 0;
};

template <typename T>
qor::Matrix3x3<T> translation(T x, T y)
{
    qor::Matrix3x3<T> matrix;
    matrix.setTranslation(qor::Vector2<T>(x, y));
    return matrix;
}

// Gives element the region's layout results and, unless the event string is null, a collision
// attribute.
template <typename T>
void setRegion(qor::IElement2D<T>* element, const HitRegion<T>& region)
{
    qor::ElementReserved* flags = element->getElementReserved();
    flags->setTempCollision(region.m_collision);
    flags->setTempEnabled(region.m_enabled);
    flags->setTempEditorMode(region.m_editorMode);
    element->getElement2DReserved()->setUnfoldedRect(region.m_unfoldedRect);
    element->getElement2DReserved()->setTempMatrix(region.m_matrix);
    element->getElement2DReserved()->setDisplayScaling(1);
    if (region.m_eventString == nullptr) return;
    qor::CollisionAttribute* attribute = new qor::CollisionAttribute();
    attribute->setEventString(region.m_eventString);
    attribute->setEventParent(region.m_eventParent);
    element->setPhysicsAttribute(0, attribute);
    attribute->release();
}

// A new element of class Interface named name under parent (which holds it), with the region.
template <class Interface, typename T>
Interface* addElement(qor::IElement* parent, const char* name, const HitRegion<T>& region)
{
    Interface* element = qor_createObject<Interface>();
    EXPECT_NE(nullptr, element);
    element->setName(name);
    setRegion<T>(element, region);
    parent->pushBack(element);
    element->release();
    return element;
}

// A scene over T with a root, a resources handler and an engine on that scene.
template <typename T>
class HitTestScene {
public:
    HitTestScene()
        : m_scene(qor_createObject<qor::IScene2D<T> >()), m_engine(new qor::PhysicsEngine2D()),
          m_handler(new FakeResourcesHandler())
    {
        m_root = m_scene->getMutableRoot(0);
        m_engine->setCurrentScene(m_scene);
        m_engine->setResourcesHandler(m_handler);
    }
    ~HitTestScene()
    {
        m_engine->release();
        m_handler->release();
        m_scene->release();
    }

    // Appends an entry of the unfolded list, which holds a reference to element and parent.
    void entry(qor::UnfoldedSceneElementTypeEnum type, qor::IElement* element, qor::IElement* parent = nullptr)
    {
        if (element != nullptr) element->addRef();
        if (parent != nullptr) parent->addRef();
        m_scene->getSceneReserved()->getMutableUnfoldedScene().pushBack({type, element, parent});
    }
    void iterate(qor::IElement* element, qor::IElement* parent = nullptr)
    {
        entry(qor::UnfoldedSceneElementTypeEnum::ITERATE, element, parent);
    }

    qor::CollisionEvent* hit(T x, T y);

    qor::IScene2D<T>* m_scene;
    qor::IElement* m_root;
    qor::PhysicsEngine2D* m_engine;
    FakeResourcesHandler* m_handler;
};

template <>
inline qor::CollisionEvent* HitTestScene<float>::hit(float x, float y)
{
    return m_engine->collisionBetweenOnePointAndSceneFloat(qor::Vector2<float>(x, y));
}
template <>
inline qor::CollisionEvent* HitTestScene<double>::hit(double x, double y)
{
    return m_engine->collisionBetweenOnePointAndSceneDouble(qor::Vector2<double>(x, y));
}

// What a hit gave: "" for none, else "<element name>:<region>:<index>:<addressed element name>".
template <typename T>
std::string hitOf(HitTestScene<T>& scene, T x, T y)
{
    qor::CollisionEvent* event = scene.hit(x, y);
    if (event == nullptr) return "";
    std::string text = std::string(event->getObject()->getName().m_data) + ":" + event->getString().m_data + ":" +
                       std::to_string(event->getIndex()) + ":" +
                       (event->getParent() != nullptr ? event->getParent()->getName().m_data : "-");
    event->release();
    return text;
}

} // namespace physicsTest

#endif
