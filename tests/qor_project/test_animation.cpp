// Animation nodes, actions and animations: key tracks handed back or bound to outside storage, GUID
// re-targeting of the node alone, deep copies, the refused cross-instance copy, the containers
// made on demand and filled from themselves, and the serialized form (node name an element, action
// name and duration attributes, the action map as a list keyed back by name) in every format.
#include "animation_test_support.h"

#include <algorithm>
#include <vector>
#include <string>

namespace {

// The fixture adds nothing of its own, so what an object needs around it comes from
// StartedProject.
class Animations : public projectTest::StartedProject {};

// Saves the object as XML and turns the bytes into a string, with the size passed along so that no
// terminating zero is needed. A failed save is reported as a test failure but does not stop the
// caller, which then searches whatever the array holds.
std::string xmlOf(qor::IObject* object)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, "xml", 0, ""));
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// Zeroes the whole GUID and sets the last byte, so guidOf(1) and guidOf(2) differ in that byte
// alone. guidOf(0) would equal the zero GUID, so tests that need a distinct target pass another
// number.
guid_t guidOf(unsigned char last)
{
    guid_t guid{};
    guid.m_bytes[15] = last;
    return guid;
}

// Appends three position keys and one rotation key through the mutable arrays, leaving the scale
// keys alone. Calling it twice on a node would add the keys again, and the tests expect exactly
// three position keys.
template <typename T>
void addKeys(qor::AnimationNode<T>& node)
{
    // Unsorted and repeated times are kept as they are.
    const double times[] = {2, 0.5, 0.5};
    // The x of a value repeats its time, which gives (2, 1, 2), (0.5, 1, 2) and (0.5, 1, 2) in
    // this order. A test can thus tell from time or x whether the order was kept.
    for (double time : times) {
        qor::AnimationPositionKey<T> position;
        position.m_time = time;
        position.m_value = qor::Vector3<T>(T(time), 1, 2);
        node.getMutablePositionKeys().pushBack(position);
    }
    qor::AnimationRotationKey<T> rotation;
    rotation.m_time = 1;
    // The fourth component is 1 and the others 0, so a rotation lost in a round trip shows when w
    // is read back.
    rotation.m_value = qor::Vector4<T>(0, 0, 0, 1);
    node.getMutableRotationKeys().pushBack(rotation);
}

// Returns null both for a key that is absent and for an object that is no float action, so a null
// result alone does not tell which it was. The pointer is borrowed from the map without a new
// reference and must not be released by the caller.
qor::IAnimationAction<float>* actionAt(const qor::IHashMapOfObjects<qor::String>* actions, const char* key)
{
    auto found = actions->findConst(qor::String(key));
    if (found == actions->endConst()) return nullptr;
    return dynamic_cast<qor::IAnimationAction<float>*>(found->m_second);
}

} // namespace

TEST_F(Animations, NodesKeepTheirTracksAndRetargetTheirElement)
{
    // The class name carries the scalar type, so the cast to the float node must succeed. made and
    // node are the same object, and the one release at the end of the test covers both.
    qor::IObject* made = qor_createObjectFromName("AnimationNode{float}");
    auto* node = dynamic_cast<qor::AnimationNode<float>*>(made);
    ASSERT_NE(nullptr, node);
    EXPECT_TRUE(node->getNodeReference().isDirty());
    EXPECT_EQ(0u, node->getPositionKeys().getSize());
    addKeys(*node);
    node->setNodeName("arm");
    node->getMutableNodeReference().setGUID(guidOf(1));
    // The flag starts raised, so it is lowered here; otherwise the later checks could not tell
    // whether a re-targeting raised it.
    node->getMutableNodeReference().setDirty(0);

    // Handing the node its own tracks keeps them; bound keys are shared, never copied or freed.
    node->setPositionKeys(node->getPositionKeys());
    // Assigning the reference to itself must keep both the GUID and the lowered flag, which the
    // first replacement below relies on.
    node->setNodeReference(node->getNodeReference());
    ASSERT_EQ(3u, node->getPositionKeys().getSize());
    // The times were added as 2, 0.5, 0.5. Had the node sorted them, index 2 would hold 2.
    EXPECT_EQ(0.5, node->getPositionKeys()[2].m_time);
    // These records live on the stack and are viewed by the node and later by its clone, so they
    // have to outlast both. The two releases at the end of the test come before the array goes out
    // of scope.
    qor::AnimationScaleKey<float> outside[2];
    outside[1].m_time = 7;
    qor::Array<qor::AnimationScaleKey<float> > bound;
    bound.bindFixedSizeData(outside, 2);
    node->setScaleKeys(bound);
    // Equal addresses show that the node looks at the outside array; equal contents alone would
    // also fit a copy.
    EXPECT_EQ(outside, node->getScaleKeys().getData());

    // Only the node's own reference is re-targeted, and only when the map names its GUID.
    qor::HashMap<guid_t, guid_t> map;
    // The map holds 2 to 3 while the node refers to 1, so nothing may change and the flag must
    // stay down. Adding 1 to 4 further below makes the same call replace the GUID and raise the
    // flag.
    map.pushBack(guidOf(2), guidOf(3), nullptr);
    node->replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(node->getNodeReference().getGUID() == guidOf(1));
    EXPECT_FALSE(node->getNodeReference().isDirty());
    map.pushBack(guidOf(1), guidOf(4), nullptr);
    node->replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(node->getNodeReference().getGUID() == guidOf(4));
    EXPECT_TRUE(node->getNodeReference().isDirty());
    // The node name has no variable reference, so a path to it yields null.
    EXPECT_EQ(nullptr, node->getVariableReferenceByPath("nodeName"));

    // A clone owns what the source owned and shares what was bound; the other instance is refused.
    qor::IObject* cloned = node->clone();
    auto* clone = dynamic_cast<qor::AnimationNode<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(std::string("arm"), clone->getNodeName().m_data);
    // Position keys were added to the node's own array, so the clone needs separate storage. The
    // bound scale keys, checked next, keep the same address instead.
    EXPECT_NE(node->getPositionKeys().getData(), clone->getPositionKeys().getData());
    EXPECT_EQ(outside, clone->getScaleKeys().getData());
    EXPECT_TRUE(clone->getNodeReference().getGUID() == guidOf(4));
    // This node has no keys. If the copy went ahead or cleared its target before the type check,
    // the clone would drop from 3 position keys to 0.
    qor::AnimationNode<double> other;
    const std::string log = objectTest::logOf([&] { clone->copy(&other); });
    EXPECT_NE(std::string::npos, log.find("not a AnimationNode{float} object")) << log;
    EXPECT_EQ(3u, clone->getPositionKeys().getSize());
    cloned->release();
    made->release();
}

TEST_F(Animations, ActionsAndAnimationsCopyDeepAndFillFromThemselves)
{
    qor::Animation<float> animation;
    EXPECT_EQ(nullptr, animation.getActions());
    qor::AnimationAction<float>* walk = animationTest::addAction<float>(&animation, "walk", 1.5);
    // A new action has no node container at all, which is different from an empty one; adding the
    // first node creates it.
    EXPECT_EQ(nullptr, walk->getNodes());
    qor::AnimationNode<float>* arm = animationTest::addNode<float>(walk, "arm");
    arm->getMutableNodeReference().setGUID(guidOf(1));

    // Deep and shallow fills; the held container handed back is left as it is.
    qor::AnimationAction<float> copy;
    // With 1 as second argument the items are cloned, so the stored node differs from arm. The
    // call with 0 below shares arm itself and replaces the earlier content instead of adding to
    // it.
    copy.setNodesItems(walk->getNodes(), 1);
    ASSERT_EQ(1u, copy.getNodes()->getSize());
    EXPECT_NE(static_cast<qor::IObject*>(arm), copy.getNodes()->getData()[0]);
    copy.setNodesItems(walk->getNodes(), 0);
    EXPECT_EQ(static_cast<qor::IObject*>(arm), copy.getNodes()->getData()[0]);
    // Source and target are the same container here. Clearing the target before reading the source
    // would leave nothing to fill from, so the size has to remain 1.
    copy.setNodesItems(copy.getNodes(), 1);
    ASSERT_NE(nullptr, copy.getNodes());
    EXPECT_EQ(1u, copy.getNodes()->getSize());
    // The same rule for the action map, this time with shared items.
    animation.setActionsItems(animation.getActions(), 0);
    ASSERT_EQ(1u, animation.getActions()->getSize());

    // A clone is deep, down to the nodes; the animation's GUID walk never reaches a node.
    qor::IObject* cloned = animation.clone();
    auto* clone = dynamic_cast<qor::Animation<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    qor::IAnimationAction<float>* clonedWalk = actionAt(clone->getActions(), "walk");
    ASSERT_NE(nullptr, clonedWalk);
    // Finding the key is not enough: both the action and the node inside it must be new objects,
    // or a change to the clone would reach the source.
    EXPECT_NE(static_cast<qor::IAnimationAction<float>*>(walk), clonedWalk);
    EXPECT_NE(static_cast<qor::IObject*>(arm), clonedWalk->getNodes()->getData()[0]);
    qor::HashMap<guid_t, guid_t> map;
    // The map does name the GUID of both nodes, so a walk that went down to them would turn 1 into
    // 2. Both still read 1 afterwards.
    map.pushBack(guidOf(1), guidOf(2), nullptr);
    clone->replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(arm->getNodeReference().getGUID() == guidOf(1));
    auto* clonedArm = dynamic_cast<qor::IAnimationNode<float>*>(clonedWalk->getNodes()->getData()[0]);
    EXPECT_TRUE(clonedArm->getNodeReference().getGUID() == guidOf(1));

    // The double instance shares the class GUID but is refused, nothing cleared.
    qor::Animation<double> other;
    const std::string log = objectTest::logOf([&] { clone->copy(&other); });
    EXPECT_NE(std::string::npos, log.find("not a Animation{float} object")) << log;
    EXPECT_EQ(1u, clone->getActions()->getSize());
    cloned->release();
    clone = nullptr;

    // The argument 1 asks for an additional reference for the caller. It keeps the container alive
    // across clearNodes, so its size can still be read, and it is given back by the release at the
    // end.
    qor::IArrayOfObjects* nodes = copy.getMutableNodes(1);
    copy.clearNodes();
    EXPECT_EQ(nullptr, copy.getNodes());
    EXPECT_EQ(1u, nodes->getSize());
    nodes->release();
}

TEST_F(Animations, SerializedForms)
{
    qor::Animation<float> animation;
    animation.setDuration(3);
    qor::AnimationAction<float>* walk = animationTest::addAction<float>(&animation, "walk", 1.5);
    qor::AnimationNode<float>* arm = animationTest::addNode<float>(walk, "arm");
    addKeys(*arm);
    arm->getMutableNodeReference().setGUID(guidOf(9));
    // This action gets no nodes on purpose: after reading, its container must still be null and
    // not an empty array.
    animationTest::addAction<float>(&animation, "run", 2);

    // XML: the action's name and duration are attributes, the node's name an element of its own.
    const std::string xml = xmlOf(&animation);
    EXPECT_NE(std::string::npos, xml.find("name=\"walk\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<nodeName>")) << xml;
    EXPECT_EQ(std::string::npos, xml.find("nodeName=")) << xml;

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        // The object that comes back belongs to the test, hence the release at the end of the
        // pass.
        auto* read = projectTest::roundTrip<qor::Animation<float> >(&animation, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(3.0, read->getDuration());
        ASSERT_NE(nullptr, read->getActions());
        ASSERT_EQ(2u, read->getActions()->getSize());
        // The map keeps insertion order through the file, so the action added first is at the
        // front.
        EXPECT_EQ(std::string("walk"),
                  dynamic_cast<qor::IAnimationAction<float>*>(read->getActions()->frontConst())->getName().m_data);
        qor::IAnimationAction<float>* readWalk = actionAt(read->getActions(), "walk");
        ASSERT_NE(nullptr, readWalk);
        EXPECT_EQ(1.5, readWalk->getDuration());
        ASSERT_NE(nullptr, readWalk->getNodes());
        auto* readArm = dynamic_cast<qor::IAnimationNode<float>*>(readWalk->getNodes()->getData()[0]);
        ASSERT_NE(nullptr, readArm);
        EXPECT_EQ(std::string("arm"), readArm->getNodeName().m_data);
        EXPECT_TRUE(readArm->getNodeReference().getGUID() == guidOf(9));
        ASSERT_EQ(3u, readArm->getPositionKeys().getSize());
        EXPECT_EQ(2.0, readArm->getPositionKeys()[0].m_time);
        // Key 2 was built from time 0.5, so its x is 0.5 as well.
        EXPECT_EQ(0.5f, readArm->getPositionKeys()[2].m_value.x);
        EXPECT_EQ(1.0f, readArm->getRotationKeys()[0].m_value.w);
        EXPECT_EQ(nullptr, actionAt(read->getActions(), "run")->getNodes());
        read->release();

        // Runs the double instance through the same formats, with the second key again expected at
        // 0.5.
        qor::AnimationNode<double> twice;
        addKeys(twice);
        auto* readTwice = projectTest::roundTrip<qor::AnimationNode<double> >(&twice, format);
        ASSERT_NE(nullptr, readTwice);
        EXPECT_EQ(0.5, readTwice->getPositionKeys()[1].m_value.x);
        readTwice->release();
    }

    // The header declares the key record once, from the first key.
    objectTest::RecordingSerializer recorder(1);
    bool_t flag = 0;
    ASSERT_TRUE(arm->writeSerialized(&recorder, 1, flag));
    // The node has three position keys, so a header that was written per key would be counted 3
    // times.
    EXPECT_EQ(1, std::count(recorder.m_calls.begin(), recorder.m_calls.end(),
                            std::string("header structure AnimationPositionKey{float}")));
}

TEST_F(Animations, TheActionMapIsKeyedByNameWhenRead)
{
    // A row lists the pairs put into the map and the keys expected after reading. m_withMap
    // separates an absent map from an empty one, since the two must not turn into each other.
    const struct {
        const char* m_case;
        std::vector<std::pair<const char*, const char*> > m_actions;  // (key, action name)
        std::vector<const char*> m_keys;
        bool m_withMap;
    } rows[] = {
        {"no map", {}, {}, false},
        {"empty map", {}, {}, true},
        {"renamed key", {{"old", "new"}}, {"new"}, true},
        {"duplicate names", {{"a", "same"}, {"b", "same"}, {"c", "other"}}, {"same", "other"}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_case);
        qor::Animation<float> animation;
        // Asking for the mutable map creates it, which is all the empty case needs.
        if (row.m_withMap) animation.getMutableActions(0);
        double duration = 1;
        for (const auto& entry : row.m_actions) {
            qor::AnimationAction<float>* action = new qor::AnimationAction<float>();
            action->setName(entry.second);
            // Durations count up from 1, so in the last row the actions get 1, 2 and 3. Reading 1
            // under "same" then proves that the action from key "a" was kept and the one from "b"
            // dropped.
            action->setDuration(duration++);
            animation.getMutableActions(0)->pushBack(qor::String(entry.first), action, nullptr);
            // The map holds the action from here on, so the creator's reference is given up.
            action->release();
        }
        for (const char* format : projectTest::g_formats) {
            SCOPED_TRACE(format);
            auto* read = projectTest::roundTrip<qor::Animation<float> >(&animation, format);
            ASSERT_NE(nullptr, read);
            if (!row.m_withMap) {
                EXPECT_EQ(nullptr, read->getActions());
            } else {
                ASSERT_NE(nullptr, read->getActions());
                EXPECT_EQ(row.m_keys.size(), read->getActions()->getSize());
                for (const char* key : row.m_keys) EXPECT_NE(nullptr, actionAt(read->getActions(), key)) << key;
            }
            // The first action of a name wins.
            if (row.m_keys.size() == 2) EXPECT_EQ(1.0, actionAt(read->getActions(), "same")->getDuration());
            read->release();
        }
    }

    // An item of the list that is no action is left out with a WARNING.
    qor::Animation<float> mixed;
    animationTest::addAction<float>(&mixed, "kept", 1);
    qor::AnimationNode<float>* stranger = new qor::AnimationNode<float>();
    // The map itself accepts other object classes, so the mismatch is found when the list is read.
    // The node is the second entry, and items count from 0, hence item 1 in the message.
    mixed.getMutableActions(0)->pushBack(qor::String("stranger"), stranger, nullptr);
    stranger->release();
    qor::Animation<float>* read = nullptr;
    const std::string log = objectTest::logOf([&] { read = projectTest::roundTrip<qor::Animation<float> >(&mixed, "qbf"); });
    ASSERT_NE(nullptr, read);
    EXPECT_NE(std::string::npos, log.find("Item 1 of the actions is no animation action")) << log;
    EXPECT_EQ(1u, read->getActions()->getSize());
    read->release();
}
