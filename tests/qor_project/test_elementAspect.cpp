/*
 * Checks an element aspect, which holds a feature, a state and an action as texts plus an ordered
 * list of layer GUIDs. The fixture builds aspects from these parts, and a helper turns the layers
 * back into plain GUIDs so that whole lists can be compared. A layer may also be tied to a child
 * object, and the tests follow the child's reference count to show that this tie belongs to one
 * aspect and is not copied. The remaining tests cover saving, reading back and replacing GUIDs.
 */
#include "../qor_core/resource_test_support.h"
#include "project_test_support.h"
#include "qor_multiAspect.h"
#include "qor_projectWrappers.h"

#include <string>

namespace elementAspectTests {

namespace {

using resourceTest::numberedGUID;

class ElementAspects : public projectTest::StartedProject {
protected:
    qor::IElementAspect* makeAspect(const char* feature, const char* state, const char* action,
                                    std::initializer_list<unsigned int> layers)
    {
        qor::IElementAspect* aspect = qor_createObject<qor::IElementAspect>();
        aspect->setFeature(qor::String(feature));
        aspect->setState(qor::String(state));
        aspect->setAction(qor::String(action));
        // The number 0 stands for a null GUID, which lets a test place one anywhere in the list.
        // The returned aspect has count 0 and the caller has to release it.
        for (unsigned int layer : layers) aspect->pushBackElementLayer(layer == 0 ? guid_t() : numberedGUID(layer));
        return aspect;
    }
};

std::vector<guid_t> layerGUIDs(const qor::IElementAspect* aspect)
{
    std::vector<guid_t> guids;
    const qor::Array<qor::ObjectGUIDReference>& layers = aspect->getElementLayers();
    for (unsigned long i = 0; i < layers.getSize(); ++i) guids.push_back(layers[i].getGUID());
    return guids;
}

std::string textOf(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

TEST_F(ElementAspects, StartNormalAndClearBackToIt)
{
    // The feature is empty on purpose: clear() has to bring back "Normal", not an empty text.
    qor::IElementAspect* aspect = makeAspect("", "Check", "MouseOn", {1, 0, 3});
    EXPECT_STREQ("ElementAspect", aspect->getClassName().m_data);
    EXPECT_EQ(100u, aspect->getClassVersion());
    EXPECT_TRUE(aspect->findClassGUID(QOR_ELEMENT_ASPECT_CLASS_GUID));
    EXPECT_STREQ("", aspect->getFeature().m_data);
    // A null GUID is accepted as a layer.
    EXPECT_EQ((std::vector<guid_t>{numberedGUID(1), guid_t(), numberedGUID(3)}), layerGUIDs(aspect));
    // A layer added by GUID alone has no child object yet and is marked dirty until it is
    // resolved.
    EXPECT_TRUE(aspect->getElementLayers()[0].isDirty());
    aspect->clear();
    EXPECT_STREQ("Normal", aspect->getFeature().m_data);
    EXPECT_STREQ("Normal", aspect->getState().m_data);
    EXPECT_STREQ("Normal", aspect->getAction().m_data);
    EXPECT_EQ(0u, aspect->getElementLayers().getSize());
    aspect->release();
}

TEST_F(ElementAspects, RemovingALayerKeepsTheOrderOfTheOthers)
{
    qor::IElementAspect* aspect = makeAspect("Normal", "Normal", "Normal", {1, 2, 3, 4});
    // Valid indices run from 0 to 3 here, so 4 is refused. Removing index 1 takes out layer 2 and
    // moves the later ones up by one.
    EXPECT_FALSE(aspect->removeElementLayer(4));
    EXPECT_TRUE(aspect->removeElementLayer(1));
    EXPECT_EQ((std::vector<guid_t>{numberedGUID(1), numberedGUID(3), numberedGUID(4)}), layerGUIDs(aspect));
    // Indices refer to the list as it is now: in 1, 3, 4 index 2 is layer 4, and index 0 is then
    // layer 1, which leaves layer 3.
    EXPECT_TRUE(aspect->removeElementLayer(2));
    EXPECT_TRUE(aspect->removeElementLayer(0));
    EXPECT_EQ((std::vector<guid_t>{numberedGUID(3)}), layerGUIDs(aspect));
    EXPECT_TRUE(aspect->removeElementLayer(0));
    EXPECT_FALSE(aspect->removeElementLayer(0));
    aspect->pushBackElementLayer(numberedGUID(9));
    aspect->clearAllElementLayers();
    EXPECT_EQ(0u, aspect->getElementLayers().getSize());
    aspect->release();
}

TEST_F(ElementAspects, CopiesKeepLayerGUIDsButNoResolvedChild)
{
    qor::IElementAspect* aspect = makeAspect("ThinBorder", "Check", "Click", {1, 2});
    qor::IObject* child = qor_createObject<qor::IElement>();
    // Ties the first layer to a real child, which takes one reference on it.
    aspect->getMutableElementLayers()[0].refObject(child, numberedGUID(1));
    EXPECT_EQ(1u, child->getRefCount());

    qor::IElementAspect* copy = dynamic_cast<qor::IElementAspect*>(aspect->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("ThinBorder", copy->getFeature().m_data);
    EXPECT_STREQ("Check", copy->getState().m_data);
    EXPECT_STREQ("Click", copy->getAction().m_data);
    EXPECT_EQ(layerGUIDs(aspect), layerGUIDs(copy));
    // The copy has the same GUIDs but has to resolve them itself. The child's count staying at 1
    // shows that the copy took no reference.
    EXPECT_EQ(nullptr, copy->getElementLayers()[0].getObject());
    EXPECT_TRUE(copy->getElementLayers()[0].isDirty());
    EXPECT_EQ(1u, child->getRefCount());

    // Through a wrapper the held aspect is copied whole; a self-copy changes nothing.
    qor::WElementAspect* wrapper = new qor::WElementAspect();
    wrapper->initObjectInterface();
    wrapper->setFeature(qor::String("Wrapped"));
    // The wrapped aspect has no layers, so the two layers the copy had are gone afterwards:
    // copying replaces the list and does not add to it.
    copy->copy(wrapper);
    EXPECT_STREQ("Wrapped", copy->getFeature().m_data);
    EXPECT_EQ(0u, copy->getElementLayers().getSize());
    copy->copyUnsafe(copy);
    EXPECT_STREQ("Wrapped", copy->getFeature().m_data);

    // A source of another class is refused under the copying function and changes nothing.
    qor::IObject* other = qor_createObject<qor::IListOfObjects>();
    EXPECT_EQ("virtual void qor::ElementAspect::copyUnsafe(const qor::IObject*): The object to copy from is not a "
              "ElementAspect object, nothing is copied\n",
              objectTest::logOf([&] { aspect->copyUnsafe(other); }));
    EXPECT_STREQ("ThinBorder", aspect->getFeature().m_data);
    other->release();
    wrapper->release();
    copy->release();
    aspect->release();
    // Releasing the aspect gave back the layer's reference. The child still exists at count 0, and
    // the release below ends it.
    EXPECT_EQ(0u, child->getRefCount());
    child->release();
}

TEST_F(ElementAspects, RoundTripInEveryFormat)
{
    // The empty feature must come back empty and not as the default "Normal", and the null GUID
    // must keep its place between the other two.
    qor::IElementAspect* aspect = makeAspect("", "Maximized", "OutOfFocus", {7, 0, 5});
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::IElementAspect* read = projectTest::roundTrip<qor::IElementAspect>(aspect, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("", read->getFeature().m_data);
        EXPECT_STREQ("Maximized", read->getState().m_data);
        EXPECT_STREQ("OutOfFocus", read->getAction().m_data);
        EXPECT_EQ(layerGUIDs(aspect), layerGUIDs(read));
        read->release();
    }
    // An empty list is tested separately, since a format may write it differently or leave it out.
    aspect->clearAllElementLayers();
    for (const char* format : projectTest::g_formats) {
        qor::IElementAspect* read = projectTest::roundTrip<qor::IElementAspect>(aspect, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(0u, read->getElementLayers().getSize()) << format;
        read->release();
    }
    aspect->release();
}

TEST_F(ElementAspects, XmlCarriesTheTextsAsAttributesAndTheLayersAsAChildList)
{
    qor::IElementAspect* aspect = makeAspect("Normal", "Check", "MouseOn", {2});
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(aspect, data, qor::String("xml"), 0, qor::String("")));
    const std::string xml = textOf(data);
    // The comparison starts at the root tag, so whatever precedes it in the file does not matter.
    // Attribute order, indentation and the form of the GUID are all fixed by this text.
    EXPECT_EQ("<fileObject class=\"ElementAspect\" guid=\"\" version=\"100\" feature=\"Normal\" state=\"Check\" "
              "action=\"MouseOn\">\n"
              "    <elementLayers>\n"
              "        <item guidRef=\"00000002-0000-4000-8000-000000000000\" />\n"
              "    </elementLayers>\n"
              "</fileObject>",
              xml.substr(xml.find("<fileObject")));
    aspect->release();
}

TEST_F(ElementAspects, ReplacedGUIDsReachTheLayersButAreNeverCollected)
{
    qor::IElementAspect* aspect = makeAspect("Normal", "Normal", "Normal", {1, 0, 2});
    qor::List<guid_t> guids;
    aspect->collectGUIDsWhereAvailable(1, guids);
    // Only the absence of the layer GUIDs is checked, because the collection may hold other GUIDs.
    for (auto it = guids.beginConst(); it != guids.endConst(); ++it) {
        EXPECT_NE(numberedGUID(1), *it);
        EXPECT_NE(numberedGUID(2), *it);
    }
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(numberedGUID(2), numberedGUID(20), nullptr);
    // The map offers a replacement for the null GUID too, yet the null layer stays null. Layer 1
    // has no entry and is kept, and layer 2 becomes 20.
    oldToNew.pushBack(guid_t(), numberedGUID(30), nullptr);
    aspect->replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ((std::vector<guid_t>{numberedGUID(1), guid_t(), numberedGUID(20)}), layerGUIDs(aspect));
    aspect->release();
}

} // namespace

} // namespace elementAspectTests
