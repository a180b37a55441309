/*
 * Checks how a 3D element keeps its transform, its animation and its temporary bone matrices, and
 * how these fare when the element is cleared, copied, wrapped, saved and read back. The tests run
 * on a started project because objects are made through its creation table. Small helpers build
 * trees of named children and translation matrices, and the tests then compare exact values,
 * reference counts and log texts. Reference counts start at 0 for a fresh object, so handing an
 * object to an owner and then releasing it leaves that owner as the only holder. Skeleton indices
 * and bone matrices come from two separate walks that must visit the elements in the same order.
 */
#include "../qor_core/projectRecords_test_support.h"
#include "animation_test_support.h"
#include "qor_element3D.h"
#include "qor_projectWrappers.h"

#include <string>
#include <vector>

namespace element3DTests {

namespace {


class Elements3D : public projectTest::StartedProject {};

// A child element of the given class made through the project table, named, pushed under parent.
template <class Interface>
Interface* addChild(qor::IElement* parent, const char* name)
{
    Interface* child = qor_createObject<Interface>();
    EXPECT_NE(nullptr, child);
    child->setName(name);
    parent->pushBack(child);
    // The count goes from 0 to 1 in pushBack and back to 0 here, which leaves the parent as the
    // only owner. The returned pointer is therefore borrowed: callers must not release it, and it
    // is valid only as long as the parent holds the child.
    child->release();
    return child;
}

// Relies on the default matrix being the identity and writes the offset into entries 12 to 14.
// Multiplying such matrices just adds their offsets, which keeps the expected products easy to
// work out by hand.
qor::Matrix4x4<float> translation(float x, float y, float z)
{
    qor::Matrix4x4<float> matrix;
    matrix.v[12] = x;
    matrix.v[13] = y;
    matrix.v[14] = z;
    return matrix;
}

// Makes the animation through the project table and casts it to the concrete class, since the
// tests need that type for the action helpers. The result has count 0; a caller that gives it to
// an element releases it afterwards, so that the element alone keeps it.
qor::Animation<float>* newAnimation()
{
    return dynamic_cast<qor::Animation<float>*>(qor_createObject<qor::IAnimation<float> >());
}

// The string is built from pointer and size, so it does not depend on a terminating zero in the
// saved data.
std::string xmlOf(qor::IObject* object)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, "xml", 0, ""));
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

} // namespace

TEST_F(Elements3D, IdentityAndDefaultsForBothScalars)
{
    qor::IElement3D<float>* single = qor_createObject<qor::IElement3D<float> >();
    qor::IElement3D<double>* twice = qor_createObject<qor::IElement3D<double> >();
    // One table drives the same checks for both scalar types, with the scalar's size in bytes as
    // the last column. The pointers in it are borrowed from single and twice, which are released
    // at the end of the test.
    const struct {
        qor::IElement* m_element;
        const char* m_name;
        qor::VariableTypeEnum m_type;
        unsigned long m_size;
    } cases[] = {{single, "Element3D{float}", qor::VARIABLE_TYPE_FLOAT, 4},
                 {twice, "Element3D{double}", qor::VARIABLE_TYPE_DOUBLE, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        ASSERT_NE(nullptr, c.m_element);
        EXPECT_STREQ(c.m_name, c.m_element->getClassName().m_data);
        EXPECT_EQ(100u, c.m_element->getClassVersion());
        EXPECT_EQ(c.m_type, c.m_element->getClassVariableTypeEnum());
        EXPECT_EQ(c.m_size, c.m_element->getClassVariableTypeSize());
        // Both scalar types answer with the same class GUID, so the GUID alone cannot tell a float
        // element from a double one. Only the class name and the variable type differ, and code
        // that casts after a GUID check has to look at those too.
        EXPECT_TRUE(QOR_ELEMENT_3D_CLASS_GUID == c.m_element->getClassGUID());
        EXPECT_TRUE(c.m_element->findClassGUID(QOR_ELEMENT_3D_CLASS_GUID));
        EXPECT_TRUE(c.m_element->findClassGUID(QOR_ELEMENT_CLASS_GUID));
        EXPECT_FALSE(c.m_element->findClassGUID(QOR_ELEMENT_2D_CLASS_GUID));
        EXPECT_EQ(c.m_element, c.m_element->findInterfaceObjectByClassGUID(QOR_ELEMENT_3D_CLASS_GUID));
        qor::IObject* byName = qor_createObjectFromName(c.m_name);
        ASSERT_NE(nullptr, byName);
        EXPECT_STREQ(c.m_name, byName->getClassName().m_data);
        byName->release();
    }
    // A new element follows its parent's transform, has no animation and starts dirty, so its
    // matrix counts as not yet computed.
    EXPECT_TRUE(single->hasParentTransform());
    EXPECT_EQ(nullptr, single->getAnimation());
    EXPECT_TRUE(single->isTransformDirty());
    qor::Element3DReserved<float>* reserved = single->getElement3DReserved();
    EXPECT_EQ(0u, reserved->getTempMatrixIndex());
    EXPECT_TRUE(qor::Matrix4x4<float>() == reserved->getTempMatrix());
    EXPECT_TRUE(qor::Matrix4x4<float>() == reserved->getTempOffsetMatrix());
    // Non-default values go in first, through the setter as well as the mutable reference, because
    // the checks after clear() would otherwise pass on an element that resets nothing. The
    // reserved pointer is fetched once and has to stay valid across clear().
    reserved->setTempMatrix(translation(1, 2, 3));
    reserved->getMutableTempOffsetMatrix().v[0] = 2;
    reserved->setTempMatrixIndex(7);
    EXPECT_TRUE(translation(1, 2, 3) == reserved->getTempMatrix());
    EXPECT_EQ(2.0f, reserved->getTempOffsetMatrix().v[0]);
    EXPECT_EQ(7u, reserved->getTempMatrixIndex());
    // Clearing resets the matrices and the index with this level.
    single->clear();
    EXPECT_TRUE(qor::Matrix4x4<float>() == reserved->getTempMatrix());
    EXPECT_EQ(0u, reserved->getTempMatrixIndex());
    single->release();
    twice->release();
}

TEST_F(Elements3D, SetAnimationTakesTheNewReferenceFirst)
{
    qor::Element3D<float> element;
    qor::Animation<float>* animation = newAnimation();
    animation->addRef();  // the test's own owner
    // The fresh animation counts 0, the addRef above makes it 1 and the element's own reference
    // makes it 2.
    element.setAnimation(animation);
    EXPECT_EQ(2u, animation->getRefCount());
    // Setting the animation that is already held must end at 2 again: the added reference and the
    // dropped one cancel out. If the old reference were dropped first, an animation held by nobody
    // else would be destroyed before it could be taken again.
    element.setAnimation(animation);
    EXPECT_EQ(2u, animation->getRefCount());
    EXPECT_EQ(animation, element.getAnimation());
    element.setAnimation(nullptr);
    EXPECT_EQ(1u, animation->getRefCount());
    EXPECT_EQ(nullptr, element.getAnimation());
    // One release answers the addRef and the other the creation itself. The first brings the count
    // from 1 to 0, and a release at 0 destroys the object.
    animation->release();
    animation->release();
}

TEST_F(Elements3D, CopiesCarryTheTransformButNoAnimation)
{
    qor::Element3D<float> source;
    source.setName("source");
    source.getMutableTransform().position = qor::Vector3<float>(1, 2, 3);
    // The three settings here differ from the values of a fresh element. The copy can thus show
    // which ones are carried over (the parent transform flag) and which ones start anew (the dirty
    // flag and the matrix index).
    source.setParentTransform(0);
    source.setTransformDirty(0);
    source.getElement3DReserved()->setTempMatrixIndex(5);
    qor::Animation<float>* animation = newAnimation();
    source.setAnimation(animation);
    animation->release();

    qor::IObject* clone = source.clone();
    auto* copy = dynamic_cast<qor::Element3D<float>*>(clone);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("source", copy->getName().m_data);
    EXPECT_TRUE(qor::Vector3<float>(1, 2, 3) == copy->getTransform().position);
    EXPECT_FALSE(copy->hasParentTransform());
    // The source was marked as not dirty, yet the copy is dirty: it gets the transform but has to
    // compute its own matrices.
    EXPECT_TRUE(copy->isTransformDirty());
    EXPECT_EQ(0u, copy->getElement3DReserved()->getTempMatrixIndex());
    EXPECT_EQ(nullptr, copy->getAnimation());

    // copyUnsafe drops the target's own animation too.
    qor::Animation<float>* held = newAnimation();
    // After the release below, the copy is the only owner of this animation, so copyUnsafe
    // destroys it when it drops it. The pointer must not be used after that call.
    copy->setAnimation(held);
    held->release();
    copy->copyUnsafe(&source);
    EXPECT_EQ(nullptr, copy->getAnimation());
    clone->release();
}

TEST_F(Elements3D, CopiesTakeOnlyASourceOfTheirOwnClassAndScalar)
{
    qor::Element3D<float> target;
    target.setName("target");
    qor::Element3D<double> otherScalar;
    otherScalar.setName("double");
    qor::IElement* plain = qor_createObject<qor::IElement>();
    // The full log line is compared, including the function signature as the compiler spells it
    // for T = float. Renaming the function or changing its parameters changes this text.
    const std::string refused = "void qor::Element3D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The "
                                "object to copy from is not a Element3D{float} object, nothing is copied\n";
    // Neither source fits: one is the same template with another scalar, the other is a plain
    // element without the 3D level. Both are refused with the same message, and the name shows
    // that not even the base level was copied.
    for (qor::IObject* source : {static_cast<qor::IObject*>(&otherScalar), static_cast<qor::IObject*>(plain)}) {
        EXPECT_EQ(refused, objectTest::logOf([&] { target.copyUnsafe(source); }));
        EXPECT_STREQ("target", target.getName().m_data);
    }
    plain->release();
    // Copying an element onto itself is accepted silently, unlike the refused sources above.
    EXPECT_EQ("", objectTest::logOf([&] { target.copyUnsafe(&target); }));

    // A wrapper's held element copies whole, also through the wrapper's companion level.
    qor::WElement3D<float> wrapped;
    // The wrapper needs its held element before the setters can reach one, so this call comes
    // first.
    wrapped.initObjectInterface();
    wrapped.setName("wrapped");
    wrapped.setParentTransform(0);
    target.copyUnsafe(&wrapped);
    EXPECT_STREQ("wrapped", target.getName().m_data);
    EXPECT_FALSE(target.hasParentTransform());
    qor::WElement3D<float> wrappedTarget;
    wrappedTarget.initObjectInterface();
    wrappedTarget.copy_Backwards(&wrapped);
    EXPECT_FALSE(wrappedTarget.hasParentTransform());

    // The assertion ends the process, so it runs in a child process. The test framework matches
    // the child's standard error, and dup2 sends standard output there as well so that the message
    // is seen wherever it is printed. The expected text is a regular expression, hence the escaped
    // parentheses and stars.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            target.getElement3DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::Element3D<T>::copy_Backwards\\(const qor::Element3D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}

TEST_F(Elements3D, SkeletonIndicesAndBoneMatricesFollowOneDepthFirstWalk)
{
    qor::IElement3D<float>* root = qor_createObject<qor::IElement3D<float> >();
    auto* first = addChild<qor::IElement3D<float> >(root, "first");
    auto* grandchild = addChild<qor::IElement3D<float> >(first, "grandchild");
    // A plain element and everything below it is no part of the skeleton.
    auto* flat = addChild<qor::IElement>(root, "flat");
    // This child is a 3D element itself, but it hangs under a plain one. The walk does not pass
    // through the plain parent, so the child gets neither an index nor a matrix.
    addChild<qor::IElement3D<float> >(flat, "hidden");
    auto* second = addChild<qor::IElement3D<float> >(root, "second");
    // The expected depth-first order: a child's own children come before its next sibling, so
    // grandchild gets 2 and second gets 3.
    qor::IElement3D<float>* walk[] = {root, first, grandchild, second};
    for (int i = 0; i < 4; ++i) {
        // Each element gets its position in the walk as x and ten times that as y, so a matrix in
        // the wrong place is noticed.
        walk[i]->getElement3DReserved()->setTempMatrix(translation(float(i), 0, 0));
        walk[i]->getElement3DReserved()->setTempOffsetMatrix(translation(0, float(10 * i), 0));
    }

    // The counter is passed by reference and shared by the whole walk. It starts at 0 and ends at
    // the number of elements visited, which must equal the number of matrices collected below.
    uint32_t counter = 0;
    root->calculateTempMatrixIndices(counter);
    EXPECT_EQ(4u, counter);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(i, walk[i]->getElement3DReserved()->getTempMatrixIndex());

    const qor::Matrix4x4<float> parent = translation(0, 0, 100);
    qor::Array<qor::Matrix4x4<float> > matrices;
    // Each result joins the element's offset matrix, its temporary matrix and the given parent
    // matrix. For grandchild, at position 2, that is (0, 20, 0), (2, 0, 0) and (0, 0, 100), giving
    // (2, 20, 100). Since the matrices are pure translations, the check does not depend on the
    // order of multiplication.
    root->getBonesMatrices(parent, matrices);
    ASSERT_EQ(4u, matrices.getSize());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(translation(float(i), float(10 * i), 100) == matrices[i]) << i;
    root->release();
}

TEST_F(Elements3D, CopyAnimationMergesClonedActionsAndBindsTheirNodes)
{
    qor::Element3D<float> source;
    qor::Animation<float>* sourceAnimation = newAnimation();
    // The three nodes stand for three outcomes in the target tree: "arm" names a 3D element,
    // "ghost" names nothing, and "flat" names an element without the 3D level.
    qor::AnimationAction<float>* walk = animationTest::addAction(sourceAnimation, "walk", 1.5);
    animationTest::addNode(walk, "arm");
    animationTest::addNode(walk, "ghost");
    animationTest::addNode(walk, "flat");
    animationTest::addAction(sourceAnimation, "run", 2);
    source.setAnimation(sourceAnimation);
    sourceAnimation->release();

    qor::Element3D<float> target;
    // The arm sits two levels below the target, so binding has to search the whole tree and not
    // just the direct children.
    auto* arm = addChild<qor::IElement3D<float> >(addChild<qor::IElement3D<float> >(&target, "body"), "arm");
    addChild<qor::IElement>(&target, "flat");

    ASSERT_TRUE(target.copyAnimationFromElement3D(&source));
    qor::IAnimation<float>* animation = target.getAnimation();
    ASSERT_NE(nullptr, animation);
    // The target makes an animation of its own instead of sharing the source's, and a count of 0
    // shows that the target is its only holder.
    EXPECT_NE(static_cast<qor::IAnimation<float>*>(sourceAnimation), animation);
    EXPECT_EQ(0u, animation->getRefCount());
    // The target had no animation before, so its duration is the sum of the merged actions: 1.5
    // for walk plus 2 for run.
    EXPECT_EQ(3.5, animation->getDuration());
    const qor::IHashMapOfObjects<qor::String>* actions = animation->getActions();
    ASSERT_NE(nullptr, actions);
    ASSERT_EQ(2u, actions->getSize());
    auto copied = actions->findConst(qor::String("walk"));
    ASSERT_TRUE(copied != actions->endConst());
    auto* copiedWalk = dynamic_cast<qor::AnimationAction<float>*>(copied->m_second);
    ASSERT_NE(nullptr, copiedWalk);
    EXPECT_NE(walk, copiedWalk);
    ASSERT_EQ(3u, copiedWalk->getNodes()->getSize());
    auto nodeOf = [](const qor::AnimationAction<float>* action, int i) {
        return dynamic_cast<qor::AnimationNode<float>*>(action->getNodes()->getData()[i]);
    };
    // A bound node holds both the element and its GUID. The two nodes after it stay without an
    // object, for lack of any match or of a 3D element with that name.
    EXPECT_EQ(static_cast<qor::IObject*>(arm), nodeOf(copiedWalk, 0)->getNodeReference().getObject());
    EXPECT_TRUE(arm->getGUID() == nodeOf(copiedWalk, 0)->getNodeReference().getGUID());
    EXPECT_EQ(nullptr, nodeOf(copiedWalk, 1)->getNodeReference().getObject());
    EXPECT_EQ(nullptr, nodeOf(copiedWalk, 2)->getNodeReference().getObject());
    // The source's actions stay as they were.
    EXPECT_EQ(nullptr, nodeOf(walk, 0)->getNodeReference().getObject());
    EXPECT_EQ(2u, sourceAnimation->getActions()->getSize());

    // A second merge of the same names adds the durations although no action is added.
    ASSERT_TRUE(target.copyAnimationFromElement3D(&source));
    // Both durations are added again, so 3.5 becomes 7.0, while the map still holds its two names.
    // Callers that merge repeatedly must expect the duration to grow.
    EXPECT_EQ(7.0, animation->getDuration());
    EXPECT_EQ(2u, actions->getSize());
}

TEST_F(Elements3D, CopyAnimationWithoutSourceActionsOrCreator)
{
    qor::Element3D<float> target;
    // A null source is a failure. A source without an animation, or with one that has no actions,
    // counts as success with nothing to do, and the target is then not given an empty animation.
    EXPECT_FALSE(target.copyAnimationFromElement3D(nullptr));
    qor::Element3D<float> withoutAnimation;
    EXPECT_TRUE(target.copyAnimationFromElement3D(&withoutAnimation));
    EXPECT_EQ(nullptr, target.getAnimation());
    qor::Element3D<float> withoutActions;
    qor::Animation<float>* empty = newAnimation();
    withoutActions.setAnimation(empty);
    empty->release();
    EXPECT_TRUE(target.copyAnimationFromElement3D(&withoutActions));
    EXPECT_EQ(nullptr, target.getAnimation());

    // No animation can be made: false, nothing changed.
    qor::Element3D<float> source;
    qor::Animation<float>* animation = newAnimation();
    animationTest::addAction(animation, "walk", 1);
    source.setAnimation(animation);
    animation->release();
    // Emptying the table entry makes the creation of an animation fail. This has to come after the
    // source's animation is made, because newAnimation uses the same entry.
    m_data->m_project->m_entries[qor::ObjectCreationSlot<qor::IAnimation<float> >::position] = nullptr;
    // The flag starts at 1, so the false seen below must come from the call itself. The call runs
    // inside logOf to catch what it logs, but that text is not compared here.
    bool_t copied = 1;
    objectTest::logOf([&] { copied = target.copyAnimationFromElement3D(&source); });
    EXPECT_FALSE(copied);
    EXPECT_EQ(nullptr, target.getAnimation());
}

TEST_F(Elements3D, CopyAnimationSkipsNullAndForeignEntriesOfTheSourceMap)
{
    qor::Element3D<float> source;
    qor::Animation<float>* animation = newAnimation();
    animationTest::addAction(animation, "first", 1);
    // The entries to be skipped lie between two valid actions. This shows that the merge goes on
    // after each of them instead of stopping at the first.
    animation->getMutableActions(0)->pushBack(qor::String("missing"), nullptr, nullptr);
    qor::IObject* foreign = qor_createObject<qor::IArrayOfObjects>();
    animation->getMutableActions(0)->pushBack(qor::String("foreign"), foreign, nullptr);
    foreign->release();
    qor::AnimationAction<double>* otherScalar = new qor::AnimationAction<double>();
    otherScalar->setName("double");
    animation->getMutableActions(0)->pushBack(qor::String("double"), otherScalar, nullptr);
    otherScalar->release();
    animationTest::addAction(animation, "last", 2);
    source.setAnimation(animation);
    animation->release();

    qor::Element3D<float> target;
    bool_t copied = 0;
    const std::string signature = "bool_t qor::Element3D<T>::copyAnimationFromElement3D(const qor::IElement3D<T>*) "
                                  "[with T = float; bool_t = unsigned char]: ";
    // One message is expected for each skipped entry, in the order in which the entries were added
    // to the map. A null entry has its own wording, while a foreign class and an action of the
    // other scalar type share one.
    EXPECT_EQ(signature + "The animation action missing is NULL, it is skipped\n" + signature +
                  "The animation action foreign is not an animation action of this scalar type, it is skipped\n" +
                  signature +
                  "The animation action double is not an animation action of this scalar type, it is skipped\n",
              objectTest::logOf([&] { copied = target.copyAnimationFromElement3D(&source); }));
    EXPECT_TRUE(copied);
    ASSERT_NE(nullptr, target.getAnimation());
    // Only the two valid actions count: 1 for "first" plus 2 for "last".
    EXPECT_EQ(3.0, target.getAnimation()->getDuration());
    EXPECT_EQ(2u, target.getAnimation()->getActions()->getSize());
}

TEST_F(Elements3D, RoundTripsInEveryFormat)
{
    qor::Element3D<double> element;
    element.setName("skeleton");
    // The numbers have exact binary forms, so they can be compared with == even after passing
    // through a text format. The cleared parent flag differs from its default, so a reader that
    // skipped it would be caught.
    element.getMutableTransform().position = qor::Vector3<double>(1.25, -2, 3);
    element.getMutableTransform().scale = qor::Vector3<double>(2, 2, 2);
    element.setParentTransform(0);
    auto* child = addChild<qor::IElement3D<double> >(&element, "bone");
    child->getMutableTransform().position = qor::Vector3<double>(0, 1, 0);
    qor::IAnimation<double>* animation = qor_createObject<qor::IAnimation<double> >();
    animation->setDuration(2.5);
    element.setAnimation(animation);
    animation->release();
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::Element3D<double> >(&element, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("skeleton", read->getName().m_data);
        EXPECT_TRUE(element.getTransform().position == read->getTransform().position);
        EXPECT_TRUE(element.getTransform().scale == read->getTransform().scale);
        EXPECT_FALSE(read->hasParentTransform());
        ASSERT_NE(nullptr, read->getAnimation());
        EXPECT_EQ(2.5, read->getAnimation()->getDuration());
        auto* readChild = dynamic_cast<qor::IElement3D<double>*>(read->findByNameAndIndex("bone", 0xFFFFFFFE, 0));
        ASSERT_NE(nullptr, readChild);
        EXPECT_TRUE(qor::Vector3<double>(0, 1, 0) == readChild->getTransform().position);
        read->release();
    }
}

TEST_F(Elements3D, TextFormatsWriteThisLevelAfterTheElementAndOnlyInTheSecondPass)
{
    qor::Element3D<float> element;
    element.setName("node");
    qor::Animation<float>* animation = newAnimation();
    element.setAnimation(animation);
    animation->release();
    const std::string xml = xmlOf(&element);
    const size_t relevant = xml.find("relevantForContentRect");
    const size_t transform = xml.find("<transform>");
    const size_t parentTransform = xml.find("<parentTransform>");
    // The closing bracket is left out of the pattern because the animation's tag may carry
    // attributes.
    const size_t animationKey = xml.find("<animation");
    // The animation position needs its own check, since a failed find returns the largest value
    // and would satisfy the last comparison. A missing transform or parentTransform makes one of
    // the comparisons fail by itself.
    ASSERT_NE(std::string::npos, relevant) << xml;
    ASSERT_NE(std::string::npos, animationKey) << xml;
    EXPECT_LT(relevant, transform);
    EXPECT_LT(transform, parentTransform);
    EXPECT_LT(parentTransform, animationKey);
    // The attribute forms must be absent, so this level writes its keys as child tags only. Two
    // searches are needed because the match is case-sensitive: "transform=" does not occur inside
    // "parentTransform=".
    EXPECT_EQ(std::string::npos, xml.find("parentTransform=")) << xml;
    EXPECT_EQ(std::string::npos, xml.find("transform=")) << xml;
}

TEST_F(Elements3D, ANullOrAbsentAnimationReadsAsNone)
{
    qor::Element3D<float> element;
    element.setName("still");
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::Element3D<float> >(&element, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("still", read->getName().m_data);
        EXPECT_EQ(nullptr, read->getAnimation());
        read->release();
    }
}

TEST_F(Elements3D, EveryPrefixOfABinaryFileReadsAsFailureOrAPartialElement)
{
    qor::Element3D<float> element;
    element.setName("cut");
    // A child and an animation are added so that the file can also be cut inside nested objects,
    // not just inside the element's own fields.
    addChild<qor::IElement3D<float> >(&element, "bone");
    qor::IAnimation<float>* animation = qor_createObject<qor::IAnimation<float> >();
    animation->setDuration(1);
    element.setAnimation(animation);
    animation->release();
    projectTest::readEveryPrefix(&element);
}

TEST_F(Elements3D, AWrapperTakesTheMergedAnimationAndWalksItsChildren)
{
    qor::Element3D<float> source;
    qor::Animation<float>* animation = newAnimation();
    animationTest::addNode(animationTest::addAction(animation, "wave", 1), "hand");
    source.setAnimation(animation);
    animation->release();

    qor::WElement3D<float> wrapped;
    wrapped.initObjectInterface();
    // The child is added through the wrapper, and the node named "hand" can be bound only if the
    // merge searches the children that the wrapper forwards.
    auto* hand = addChild<qor::IElement3D<float> >(&wrapped, "hand");
    ASSERT_TRUE(wrapped.copyAnimationFromElement3D(&source));
    ASSERT_NE(nullptr, wrapped.getAnimation());
    EXPECT_EQ(1.0, wrapped.getAnimation()->getDuration());
    auto walk = wrapped.getAnimation()->getActions()->findConst(qor::String("wave"));
    auto* node = dynamic_cast<qor::AnimationNode<float>*>(
        dynamic_cast<qor::AnimationAction<float>*>(walk->m_second)->getNodes()->getData()[0]);
    EXPECT_EQ(static_cast<qor::IObject*>(hand), node->getNodeReference().getObject());

    uint32_t counter = 0;
    wrapped.calculateTempMatrixIndices(counter);
    // The wrapped element takes index 0 and its child index 1, so the counter ends at 2.
    EXPECT_EQ(2u, counter);
    EXPECT_EQ(1u, hand->getElement3DReserved()->getTempMatrixIndex());
}

TEST_F(Elements3D, TheHeaderPassDeclaresTheThreeKeysAfterTheElementLevel)
{
    qor::Element3D<float> element;
    qor::Animation<float>* animation = newAnimation();
    element.setAnimation(animation);
    animation->release();
    objectTest::RecordingSerializer recorder(1);
    bool_t headerFlag = 0;
    ASSERT_TRUE(element.writeSerialized_Backwards(&recorder, 0, 1, headerFlag, 0));
    EXPECT_TRUE(headerFlag);
    // The declarations outside the structures, in order: this level's are the last five.
    const std::vector<std::string> topLevel = recordTest::outsideNesting(recorder.m_calls);
    // Taking the last five entries is valid only if there are at least five, so this has to stop
    // the test when it fails.
    ASSERT_GE(topLevel.size(), 5u);
    const std::vector<std::string> ownLevel(topLevel.end() - 5, topLevel.end());
    EXPECT_EQ((std::vector<std::string>{"header structure Transform3D{float}", "header variable transform 254",
                                        "header boolean parentTransform flag", "header structure Animation{float}",
                                        "header variable animation 255"}),
              ownLevel);
}

} // namespace element3DTests
