/*
 * Checks the collision attribute, an object that holds an event string and an event parent number:
 * its identity, its defaults, copying, saving and loading. Each test runs with the physics module
 * started on a fresh registry. attributeWith builds most of the objects and expectValues compares
 * both values through the interface, so one check serves direct objects, clones, loaded objects
 * and wrappers. What new, clone or a load returns is released by the test that got it.
 */
#include "physics_test_support.h"
#include "qor_physicsWrappers.h"
#include "../qor_core/wrapper_test_support.h"

#include <string>

namespace {

class CollisionAttributes : public physicsTest::StartedPhysics {};

// The caller gets the reference that new gave and has to release it.
qor::CollisionAttribute* attributeWith(const char* eventString, uint32_t eventParent)
{
    qor::CollisionAttribute* attribute = new qor::CollisionAttribute();
    attribute->setEventString(eventString);
    attribute->setEventParent(eventParent);
    return attribute;
}

void expectValues(const qor::ICollisionAttribute* attribute, const char* eventString, uint32_t eventParent)
{
    // This ASSERT returns from the helper only, not from the calling test. A failed cast or load
    // therefore arrives here as null and is reported, and the caller still has to guard its own
    // later use of the pointer.
    ASSERT_NE(nullptr, attribute);
    EXPECT_STREQ(eventString, attribute->getEventString().m_data);
    EXPECT_EQ(eventParent, attribute->getEventParent());
}

} // namespace

TEST_F(CollisionAttributes, IdentityAndDefaults)
{
    qor::CollisionAttribute* attribute = new qor::CollisionAttribute();
    expectValues(attribute, "", 1);
    EXPECT_STREQ("CollisionAttribute", attribute->getClassName().m_data);
    EXPECT_EQ(100u, attribute->getClassVersion());
    EXPECT_EQ(QOR_COLLISION_ATTRIBUTE_CLASS_GUID, attribute->getClassGUID());
    // Its own GUID, then the physics attribute's answers.
    EXPECT_TRUE(attribute->findClassGUID(QOR_COLLISION_ATTRIBUTE_CLASS_GUID));
    EXPECT_TRUE(attribute->findClassGUID(QOR_PHYSICS_ATTRIBUTE_CLASS_GUID));
    EXPECT_FALSE(attribute->findClassGUID(QOR_GRAPHICS_ATTRIBUTE_CLASS_GUID));
    EXPECT_EQ(static_cast<qor::IObject*>(attribute),
              attribute->findInterfaceObjectByClassGUID(QOR_COLLISION_ATTRIBUTE_CLASS_GUID));
    EXPECT_NE(nullptr, attribute->findInterfaceObjectByClassGUID(QOR_PHYSICS_ATTRIBUTE_CLASS_GUID));
    // The physics attribute reached through the member answers with the attribute that owns the
    // member, not with itself.
    EXPECT_EQ(static_cast<qor::IObject*>(attribute), attribute->m_interfacePhysicsAttribute->getTLIObject());
    EXPECT_EQ(attribute, attribute->getCollisionAttributeReserved()->m_object);
    attribute->release();
}

TEST_F(CollisionAttributes, ClearCopyAndClone)
{
    qor::CollisionAttribute* source = attributeWith("WidgetMove", 3);
    qor::IObject* clone = source->clone();
    // Both values differ from the defaults "" and 1, so a clone that missed one of them would
    // show.
    expectValues(dynamic_cast<qor::ICollisionAttribute*>(clone), "WidgetMove", 3);
    clone->release();

    // The target starts with values unlike the source's and unlike the defaults, so copy and clear
    // each have to overwrite both.
    qor::CollisionAttribute* target = attributeWith("TreeItemOpenOrClose", 0);
    target->copy(source);
    expectValues(target, "WidgetMove", 3);
    target->clear();
    expectValues(target, "", 1);

    // A plain physics attribute is no source: the copy changes nothing.
    target->setEventString("kept");
    qor::IPhysicsAttribute* plain = qor_createObject<qor::IPhysicsAttribute>();
    // The refused copy has to log something; the event parent expected afterwards is the 1 that
    // clear left.
    EXPECT_NE("", objectTest::logOf([&] { target->copyUnsafe(plain); }));
    expectValues(target, "kept", 1);
    plain->release();

    // The companion runs this class's level only; a wrapper's levels run it through the companion.
    source->getCollisionAttributeReserved()->release_This();
    // release_This empties the string but leaves the number at 3; the 1 comes back only with
    // init_This.
    expectValues(source, "", 3);
    source->getCollisionAttributeReserved()->init_This();
    expectValues(source, "", 1);
    qor::WCollisionAttribute wrapped;
    wrapped.initObjectInterface();
    qor::WCollisionAttribute wrappedCopy;
    wrappedCopy.initObjectInterface();
    wrapped.setEventString("WidgetResizeLeftTop");
    wrapped.setEventParent(2);
    wrappedCopy.copy_Backwards(&wrapped);
    expectValues(&wrappedCopy, "WidgetResizeLeftTop", 2);
    target->release();
    source->release();
}

TEST_F(CollisionAttributes, RoundTripsInTheFourFormats)
{
    // An event parent of 0 is not the default 1, so a format that dropped the value would be
    // caught.
    qor::CollisionAttribute* attribute = attributeWith("WidgetResizeLeftTop", 0);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::ICollisionAttribute* read = projectTest::roundTrip<qor::ICollisionAttribute>(attribute, format);
        expectValues(read, "WidgetResizeLeftTop", 0);
        EXPECT_NE(nullptr, dynamic_cast<qor::CollisionAttribute*>(read));
        if (read != nullptr) read->release();
    }
    attribute->release();
}

TEST_F(CollisionAttributes, TextFormatsWriteBothValuesAsContent)
{
    // The angle brackets have to be escaped in the XML text, which the search for the string
    // element below relies on.
    qor::CollisionAttribute* attribute = attributeWith("Widget<Move>", 7);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(attribute, data, "xml", 0, ""));
    const std::string xml(reinterpret_cast<const char*>(data.getData()), data.getSize());
    EXPECT_NE(std::string::npos, xml.find("<eventParent> 7 </eventParent>")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<eventString> \"Widget&lt;Move&gt;\" </eventString>")) << xml;
    EXPECT_LT(xml.find("<eventParent>"), xml.find("<eventString>"));
    EXPECT_EQ(std::string::npos, xml.find("eventParent=")) << xml;

    // A file without the two values leaves the defaults.
    std::string stripped = xml;
    for (const char* key : {"eventParent", "eventString"}) {
        const size_t start = stripped.find(std::string("<") + key + ">");
        const std::string close = std::string("</") + key + ">";
        const size_t end = stripped.find(close);
        // A missing tag has to stop the test here, because erase throws when its start lies past
        // the end of the string.
        ASSERT_NE(std::string::npos, start);
        ASSERT_NE(std::string::npos, end);
        // end is where the closing tag begins, so the tag's own length is added to cut it out as
        // well. Both positions are searched anew in each round, since an erase shifts what follows
        // it.
        stripped.erase(start, end + close.size() - start);
    }
    qor::Array<unsigned char> strippedData;
    strippedData.pushBackRange(stripped.data(), stripped.size());
    qor::IObject* read = qor_loadFromData(strippedData, "xml", "");
    expectValues(dynamic_cast<qor::ICollisionAttribute*>(read), "", 1);
    if (read != nullptr) read->release();
    attribute->release();
}

TEST_F(CollisionAttributes, TruncatedBinaryDataNeverCrashes)
{
    qor::CollisionAttribute* attribute = attributeWith("DockingLayoutHSeparator", 2);
    projectTest::readEveryPrefix(attribute);
    attribute->release();
}

TEST_F(CollisionAttributes, NullCopySourceIsFatal)
{
    qor::CollisionAttribute attribute;
    // The second argument is a pattern, hence the escaped parentheses.
    WRAPPER_EXPECT_FATAL(attribute.copy_Backwards(nullptr), "assert\\(p_src != NULL\\)");
}
