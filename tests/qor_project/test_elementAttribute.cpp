/*
 * Checks the graphics, physics and audio attributes that can be attached to an element: their
 * class identity, their copying rules, and their survival in an element's attribute array when it
 * is saved and read. The plain graphics attribute refuses to store uniforms or slots and hands out
 * empty containers shared by its instances. As these attributes have little content to compare,
 * the tests give them GUIDs of their own and use those to see whether a copy or a read kept the
 * right object.
 */
#include "project_test_support.h"
#include "qor_element.h"
#include "qor_elementAttribute.h"
#include "qor_projectWrappers.h"
#include "../qor_core/resource_test_support.h"

#include <string>

namespace {

class ElementAttributes : public projectTest::StartedProject {};

template <class Interface>
Interface* created()
{
    return qor_createObject<Interface>();
}

// Gives an attribute's object level a GUID of its own, as reading a file does.
void numberObject(qor::IObject* attribute, unsigned int number)
{
    // The GUID is a field of the concrete object, so a wrapper has to be unwrapped first. The loop
    // goes down through wrappers inside wrappers until it reaches an object that is not one.
    qor::IObject* held = attribute;
    while (auto* wrapper = dynamic_cast<qor::WObject*>(held)) held = wrapper->m_interfaceObject;
    auto* object = dynamic_cast<qor::Object*>(held);
    // A failure here leaves only this helper, not the calling test, and the type name in the
    // message tells which object could not be numbered.
    ASSERT_NE(nullptr, object) << typeid(*held).name();
    object->m_guid = resourceTest::numberedGUID(number);
}

} // namespace

TEST_F(ElementAttributes, IdentityOfTheThreeKinds)
{
    const struct {
        qor::IObject* m_object;
        const char* m_name;
        const guid_t& m_classGUID;
    } cases[] = {
        {created<qor::IGraphicsAttribute>(), "GraphicsAttribute", QOR_GRAPHICS_ATTRIBUTE_CLASS_GUID},
        {created<qor::IPhysicsAttribute>(), "PhysicsAttribute", QOR_PHYSICS_ATTRIBUTE_CLASS_GUID},
        {created<qor::IAudioAttribute>(), "AudioAttribute", QOR_AUDIO_ATTRIBUTE_CLASS_GUID},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        ASSERT_NE(nullptr, entry.m_object);
        EXPECT_STREQ(entry.m_name, entry.m_object->getClassName().m_data);
        EXPECT_EQ(100u, entry.m_object->getClassVersion());
        EXPECT_TRUE(entry.m_classGUID == entry.m_object->getClassGUID());
        EXPECT_TRUE(entry.m_object->findClassGUID(entry.m_classGUID));
        EXPECT_TRUE(entry.m_object->findClassGUID(QOR_OBJECT_CLASS_GUID));
        EXPECT_EQ(entry.m_object, entry.m_object->findInterfaceObjectByClassGUID(entry.m_classGUID));
        // The kinds are siblings, so none may answer to another's GUID. This inner loop reads only
        // the GUIDs of the other rows, because the objects of earlier rows have already been
        // released.
        for (const auto& other : cases) {
            if (&other == &entry) continue;
            EXPECT_FALSE(entry.m_object->findClassGUID(other.m_classGUID));
        }
        entry.m_object->release();
    }
}

TEST_F(ElementAttributes, APlainGraphicsAttributeStoresNothingAndSharesItsEmptySlots)
{
    qor::GraphicsAttribute first;
    qor::GraphicsAttribute second;
    // Equal addresses mean that both attributes return the very same containers. An insert that
    // really stored something would show up in unrelated attributes, which is why the inserts
    // below have to report false.
    EXPECT_EQ(&first.getTextureSlots(), &second.getTextureSlots());
    EXPECT_EQ(&first.getSubImageIDSlots(), &second.getSubImageIDSlots());
    EXPECT_EQ(&first.getSrcRectSlots(), &second.getSrcRectSlots());

    qor::IVariableValueAbstract* uniform = qor_createVariableValue<float>("u", 1.0f);
    ASSERT_NE(nullptr, uniform);
    EXPECT_FALSE(first.insertMaterialUniform(3, uniform));
    // The refused uniform was not taken over: its count is still 0, so the test has to release it
    // itself.
    EXPECT_EQ(0u, uniform->getRefCount());
    uniform->release();
    EXPECT_EQ(nullptr, first.getMaterialUniform(3));
    EXPECT_FALSE(first.insertTextureSlot(0, qor::ObjectGUIDReference()));
    EXPECT_FALSE(first.insertSubImageIDSlot(0, 7));
    EXPECT_FALSE(first.insertSrcRectSlot(0, qor::Rect<float>(1, 2, 3, 4)));
    // Clearing is allowed although there is nothing to clear.
    first.clearMaterialUniforms();
    first.clearTextureSlots();
    first.clearSubImageIDSlots();
    first.clearSrcRectSlots();
    EXPECT_EQ(0u, first.getTextureSlots().getSize());
    EXPECT_EQ(0u, first.getSubImageIDSlots().getSize());
    EXPECT_EQ(0u, first.getSrcRectSlots().getSize());
}

TEST_F(ElementAttributes, ClonesAndCopiesFollowTheCopySourceRule)
{
    qor::PhysicsAttribute physics;
    numberObject(&physics, 1);
    qor::IObject* clone = physics.clone();
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("PhysicsAttribute", clone->getClassName().m_data);
    // A clone keeps the GUID of its source instead of getting a new one, and it starts with count
    // 0, so one release ends it.
    EXPECT_TRUE(physics.getGUID() == clone->getGUID());
    EXPECT_EQ(0u, clone->getRefCount());
    clone->release();

    // Another kind is refused with nothing changed; the same object copies nothing.
    qor::GraphicsAttribute graphics;
    // The GUID is noted beforehand, since it is the one value here that a partial copy from the
    // physics attribute would change.
    const guid_t before = graphics.getGUID();
    EXPECT_EQ("virtual void qor::GraphicsAttribute::copyUnsafe(const qor::IObject*): The object to copy from is not a "
              "GraphicsAttribute object, nothing is copied\n",
              objectTest::logOf([&] { graphics.copyUnsafe(&physics); }));
    EXPECT_TRUE(before == graphics.getGUID());
    EXPECT_EQ("", objectTest::logOf([&] { physics.copyUnsafe(&physics); }));

    // A wrapper's held attribute copies whole, in both directions.
    qor::WPhysicsAttribute wrapped;
    wrapped.initObjectInterface();
    numberObject(&wrapped, 2);
    qor::PhysicsAttribute target;
    target.copyUnsafe(&wrapped);
    EXPECT_TRUE(wrapped.getGUID() == target.getGUID());
    qor::WPhysicsAttribute wrappedTarget;
    wrappedTarget.initObjectInterface();
    wrappedTarget.copy_Backwards(&wrapped);
    EXPECT_TRUE(wrapped.getGUID() == wrappedTarget.getGUID());
}

TEST_F(ElementAttributes, ACompanionWithoutOwnerEndsTheProcess)
{
    // The companion is the part through which an attribute is reached at its own level, and it
    // needs the attribute that owns it. Constructing it with a null owner fails its assertion, so
    // this runs in a child process. There dup2 joins standard output to the standard error that
    // the test framework reads.
    typedef qor::BackwardsReserved<qor::AudioAttribute, qor::IAudioAttribute, qor::AudioAttributeReserved> Companion;
    EXPECT_EXIT(
        {
            dup2(2, 1);
            new Companion(nullptr);
        },
        objectTest::exitedWithFailure,
        "qor::AudioAttributeReserved::AudioAttributeReserved\\(qor::AudioAttribute\\*\\): assert\\(m_object != "
        "NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            qor::GraphicsAttribute attribute;
            attribute.getGraphicsAttributeReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::GraphicsAttribute::copy_Backwards\\(const qor::GraphicsAttribute\\*\\): assert\\(p_src != NULL\\)");
}

TEST_F(ElementAttributes, AnElementsAttributeArrayRoundTripsInEveryFormat)
{
    qor::Element element;
    qor::IArrayOfObjects* attributes = qor_createObject<qor::IArrayOfObjects>();
    ASSERT_NE(nullptr, attributes);
    // The array goes straight into the field and is not released by the test, so it stays at count
    // 0 with the element as its holder.
    element.m_graphicsAttributes = attributes;
    // Two attributes of the same kind are included: their class names are equal, so only their
    // GUIDs show whether they changed places.
    qor::IObject* kinds[] = {created<qor::IGraphicsAttribute>(), created<qor::IGraphicsAttribute>(),
                             created<qor::IPhysicsAttribute>(), created<qor::IAudioAttribute>()};
    unsigned int number = 10;
    for (qor::IObject* kind : kinds) {
        // The increment comes first, so the four attributes are numbered 11 to 14. The array keeps
        // them alive after the release, and the pointers in kinds are used again for the
        // comparisons below.
        numberObject(kind, ++number);
        attributes->pushBack(kind);
        kind->release();
    }
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::Element* read = projectTest::roundTrip<qor::Element>(&element, format);
        ASSERT_NE(nullptr, read);
        ASSERT_NE(nullptr, read->m_graphicsAttributes);
        ASSERT_EQ(4u, read->m_graphicsAttributes->getSize());
        for (unsigned int index = 0; index < 4; ++index) {
            qor::IObject* item = read->m_graphicsAttributes->getData()[index];
            ASSERT_NE(nullptr, item);
            EXPECT_STREQ(kinds[index]->getClassName().m_data, item->getClassName().m_data);
            EXPECT_TRUE(kinds[index]->getGUID() == item->getGUID());
        }
        // Index 2 is the physics attribute. The cast shows that reading made an object of the
        // right type and not just one with the right name.
        EXPECT_NE(nullptr, dynamic_cast<qor::IPhysicsAttribute*>(read->m_graphicsAttributes->getData()[2]));
        read->release();
    }
}
