// 3D shape elements: defaults, descriptors made on demand and never shared, the polygon hull
// element's bindings and skeleton root, class identity, paths that reach nothing of theirs, and the
// four formats (the "exist_" flag in the binary ones only, counts as child values in text).
#include "project_test_support.h"
#include "qor_boneBinding.h"
#include "qor_shape3D.h"

#include <string>

#include <unistd.h>

namespace shape3DTests {

namespace {

// Adds nothing to the project fixture; it gives the tests below their own suite name.
class ShapeElements3D : public projectTest::StartedProject {};

// Saves into a memory buffer and builds the string from pointer and size, so the buffer needs no
// terminating zero. A failed save is recorded as a test failure, but the function still returns
// what the buffer holds.
std::string xmlOf(qor::IObject* object)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, "xml", 0, ""));
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// The caller owns the result and has to release it. If the text holds an object of another class,
// the cast gives null and the object is released here, since the caller gets no pointer to it.
template <class T>
T* loadXml(const std::string& text)
{
    qor::Array<unsigned char> data;
    data.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    qor::IObject* read = qor_loadFromData(data, "xml", "");
    T* typed = dynamic_cast<T*>(read);
    if (typed == nullptr && read != nullptr) read->release();
    return typed;
}

// Removes the child element <key>...</key> (or <key ... />) from an XML text.
std::string withoutElement(std::string xml, const std::string& key)
{
    // This matches a prefix: the first tag whose name begins with key is taken, so key must not
    // also begin the name of an earlier tag. The search is case-sensitive.
    const size_t start = xml.find("<" + key);
    if (start == std::string::npos) return xml;
    size_t end = xml.find("</" + key + ">", start);
    // end becomes the position just past the element. The closing tag is three characters longer
    // than the key: for "roundedBox", 10 + 3 = 13 characters of "</roundedBox>". Without a closing
    // tag the element is taken as self-closing, and the 2 steps over "/>".
    end = end == std::string::npos ? xml.find("/>", start) + 2 : end + key.size() + 3;
    return xml.erase(start, end - start);
}

// GUIDs that differ in the last byte alone, so different arguments give different GUIDs. An
// argument of 0 would give the null GUID, which is why the tests count from 1.
guid_t guidOf(unsigned char last)
{
    guid_t guid{};
    guid.m_bytes[15] = last;
    return guid;
}

// Run for float and for double, so that both instances of each template have to agree on defaults,
// identity and paths.
template <typename T>
void expectDefaults()
{
    qor::RoundedBoxElement3D<T> box;
    // The const getter reports a missing descriptor as null and does not make one; making one is
    // left to getMutableRoundedBox.
    EXPECT_EQ(nullptr, box.getRoundedBox());
    EXPECT_EQ(1u, box.getWidthSegments());
    EXPECT_EQ(1u, box.getHeightSegments());
    EXPECT_EQ(1u, box.getDepthSegments());
    EXPECT_EQ(8u, box.getFilletSegments());
    qor::SphereElement3D<T> sphere;
    EXPECT_EQ(nullptr, sphere.getSphere());
    EXPECT_EQ(32u, sphere.getRotationSegments());
    EXPECT_EQ(16u, sphere.getVerticalSegments());
    qor::PolygonHullElement3D<T> hull;
    EXPECT_EQ(0u, hull.getPolygonHull3D().m_points.getSize());
    EXPECT_EQ(nullptr, hull.getBoneBindings());
    // A new reference is dirty although its GUID is null, so tests that watch for a change have to
    // reset the flag first.
    EXPECT_TRUE(hull.getSkeletonRootNode().isDirty());
    EXPECT_TRUE(hull.getSkeletonRootNode().getGUID() == guid_t{});
    // Identity: the shape element's GUID answers on the parametric ones only.
    EXPECT_TRUE(box.findClassGUID(QOR_SHAPE_ELEMENT_3D_CLASS_GUID));
    EXPECT_TRUE(sphere.findClassGUID(QOR_SHAPE_ELEMENT_3D_CLASS_GUID));
    EXPECT_FALSE(hull.findClassGUID(QOR_SHAPE_ELEMENT_3D_CLASS_GUID));
    // The calls go through the IObject base, so the virtual answers are tested rather than those
    // of the static type.
    for (qor::IObject* element : std::initializer_list<qor::IObject*>{&box, &sphere, &hull}) {
        EXPECT_TRUE(element->findClassGUID(QOR_ELEMENT_3D_CLASS_GUID));
        EXPECT_EQ(100u, element->getClassVersion());
    }
    // No path reaches a descriptor, a count or the skeleton root; the element's own names do.
    EXPECT_EQ(nullptr, box.getVariableReferenceByPath("widthSegments"));
    EXPECT_EQ(nullptr, sphere.getVariableReferenceByPath("sphere.radius"));
    EXPECT_EQ(nullptr, hull.getVariableReferenceByPath("skeletonRootNode"));
    // A reference found by path belongs to the caller and has to be released. EXPECT_NE does not
    // stop the function, hence the check before the release.
    qor::VariableReferenceAbstract* name = box.getVariableReferenceByPath("name");
    EXPECT_NE(nullptr, name);
    if (name != nullptr) name->release();
}

} // namespace

TEST_F(ShapeElements3D, DefaultsIdentityAndPaths)
{
    expectDefaults<float>();
    expectDefaults<double>();
    // The scalar type is part of the registered name. The four rows cover each class once, two
    // with float and two with double.
    const char* const names[] = {"ShapeElement3D{float}", "RoundedBoxElement3D{double}", "SphereElement3D{float}",
                                 "PolygonHullElement3D{double}"};
    for (const char* name : names) {
        qor::IObject* made = qor_createObjectFromName(name);
        ASSERT_NE(nullptr, made) << name;
        EXPECT_EQ(std::string(name), made->getClassName().m_data);
        made->release();
    }
}

// The argument of getMutableRoundedBox decides ownership: with 0 the pointer is borrowed from the
// element, with 1 the caller also gets a count and has to release it.
TEST_F(ShapeElements3D, DescriptorsAreMadeOnDemandAndNeverShared)
{
    qor::RoundedBoxElement3D<float> box;
    // There is no descriptor at this point, so this covers clearing an element that is already
    // empty.
    box.clearRoundedBox();
    qor::RoundedBox<float>* made = box.getMutableRoundedBox(0);
    // The descriptor is made by the first call; the second has to return the same one, or the
    // width set next could be lost.
    EXPECT_EQ(made, box.getMutableRoundedBox(0));
    made->m_width = 2;
    // A count for the caller keeps the descriptor alive after the element drops it.
    qor::RoundedBox<float>* kept = box.getMutableRoundedBox(1);
    box.clearRoundedBox();
    EXPECT_EQ(nullptr, box.getRoundedBox());
    EXPECT_EQ(2.0f, kept->m_width);
    // The element makes a new descriptor here, because the old one now lives on through kept
    // alone. The width is set again so that the clone below has a value differing from the default
    // to carry.
    box.getMutableRoundedBox(0)->m_width = 2;
    // Zero is stored as given and not raised to the default of 1. The clone and the refused copy
    // below both rely on this value.
    box.setDepthSegments(0);
    kept->release();

    qor::IObject* cloned = box.clone();
    auto* clone = dynamic_cast<qor::RoundedBoxElement3D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    ASSERT_NE(nullptr, clone->getRoundedBox());
    // The clone has a descriptor of its own with equal content. Setting the clone's width to 5
    // must therefore leave the 2 in the source.
    EXPECT_NE(box.getRoundedBox(), clone->getRoundedBox());
    EXPECT_EQ(2.0f, clone->getRoundedBox()->m_width);
    EXPECT_EQ(0u, clone->getDepthSegments());
    clone->getMutableRoundedBox(0)->m_width = 5;
    EXPECT_EQ(2.0f, box.getRoundedBox()->m_width);
    cloned->release();

    qor::SphereElement3D<double> sphere;
    // Cloning must not make a descriptor that the source lacks, while the plain counts are still
    // carried over: 3 instead of the default 16.
    sphere.setVerticalSegments(3);
    qor::IObject* sphereClone = sphere.clone();
    EXPECT_EQ(nullptr, dynamic_cast<qor::SphereElement3D<double>*>(sphereClone)->getSphere());
    EXPECT_EQ(3u, dynamic_cast<qor::SphereElement3D<double>*>(sphereClone)->getVerticalSegments());
    sphereClone->release();

    // The other scalar instance is refused, the element unchanged.
    qor::RoundedBoxElement3D<double> other;
    // A refused copy is logged and does not end the program. Since other has the default depth
    // count of 1 and box has 0, finding 0 afterwards shows that nothing was taken over.
    const std::string log = objectTest::logOf([&] { box.copy(&other); });
    EXPECT_NE(std::string::npos, log.find("not a RoundedBoxElement3D{float} object")) << log;
    EXPECT_EQ(0u, box.getDepthSegments());
}

TEST_F(ShapeElements3D, HullBindingsAndSkeletonRoot)
{
    qor::PolygonHullElement3D<float> hull;
    qor::IListOfObjects* list = qor_createObject<qor::IListOfObjects>();
    qor::BoneBinding3D<float>* binding = new qor::BoneBinding3D<float>();
    // This GUID is also a key of the map used further down, where it shows whether re-targeting
    // touches the bindings.
    binding->getMutableNodeReference().setGUID(guidOf(5));
    list->pushBack(binding);
    // The list took its own count in pushBack, so the test gives up the one it got from new.
    binding->release();
    hull.setBoneBindings(list);
    // The element holds a clone: the caller's list stays the caller's.
    ASSERT_NE(nullptr, hull.getBoneBindings());
    EXPECT_NE(list, hull.getBoneBindings());
    // Added after the list was set: the caller's list now has two bindings, while the element's
    // clone must still have one.
    qor::BoneBinding3D<float>* later = new qor::BoneBinding3D<float>();
    list->pushBack(later);
    later->release();
    EXPECT_EQ(1u, hull.getBoneBindings()->getSize());
    list->release();
    // The argument is the very list being replaced. The setter must not drop its old list before
    // it has cloned the argument, or the binding would be lost.
    hull.setBoneBindings(hull.getBoneBindings());
    ASSERT_NE(nullptr, hull.getBoneBindings());
    EXPECT_EQ(1u, hull.getBoneBindings()->getSize());

    // Re-targeting moves the skeleton root only; a GUID not in the map, or a null one, stays.
    qor::GUIDReference<qor::IElement3D<float> > root;
    root.setGUID(guidOf(1));
    hull.setSkeletonRootNode(root);
    // The flag is reset so that a dirty reference later on can come from re-targeting alone.
    hull.getMutableSkeletonRootNode().setDirty(0);
    qor::HashMap<guid_t, guid_t> map;
    // Neither key, 2 or 5, is the root's GUID 1, so the first pass must change nothing and must
    // not mark the reference dirty.
    map.pushBack(guidOf(2), guidOf(3), nullptr);
    map.pushBack(guidOf(5), guidOf(6), nullptr);
    hull.replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(hull.getSkeletonRootNode().getGUID() == guidOf(1));
    EXPECT_FALSE(hull.getSkeletonRootNode().isDirty());
    // With the pair 1 to 4 added, the same call now finds the root, replaces its GUID and marks it
    // dirty.
    map.pushBack(guidOf(1), guidOf(4), nullptr);
    hull.replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(hull.getSkeletonRootNode().getGUID() == guidOf(4));
    EXPECT_TRUE(hull.getSkeletonRootNode().isDirty());
    // The list stores plain objects, so the entry is cast to the binding interface. Its GUID is
    // still 5 although the map has offered 6 for it twice: the bindings are left to others.
    auto* held = dynamic_cast<qor::IBoneBinding3D<float>*>(*hull.getBoneBindings()->beginConst());
    ASSERT_NE(nullptr, held);
    EXPECT_TRUE(held->getNodeReference().getGUID() == guidOf(5));

    // A copy of a resolved root: the GUID, no object, dirty.
    qor::Element3D<float>* node = new qor::Element3D<float>();
    // The root now has both an object and a GUID. Clearing the flag afterwards means that the
    // dirty state seen in the clone comes from copying, not from the source.
    hull.getMutableSkeletonRootNode().refObject(node, node->getGUID());
    hull.getMutableSkeletonRootNode().setDirty(0);
    qor::IObject* cloned = hull.clone();
    auto* clone = dynamic_cast<qor::PolygonHullElement3D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_TRUE(clone->getSkeletonRootNode().getGUID() == node->getGUID());
    EXPECT_EQ(nullptr, clone->getSkeletonRootNode().getObject());
    EXPECT_TRUE(clone->getSkeletonRootNode().isDirty());
    EXPECT_NE(hull.getBoneBindings(), clone->getBoneBindings());
    cloned->release();
    node->release();
}

TEST_F(ShapeElements3D, TextAndBinaryForms)
{
    qor::RoundedBoxElement3D<float> box;
    // The values 3, 4 and 5 differ from one another and from the default segment count of 1, so a
    // value that is lost or swapped shows up.
    box.getMutableRoundedBox(0)->m_width = 3;
    box.setWidthSegments(4);
    box.setHeightSegments(5);
    const std::string xml = xmlOf(&box);
    EXPECT_EQ(std::string::npos, xml.find("exist_")) << xml;
    const size_t descriptor = xml.find("<roundedBox");
    ASSERT_NE(std::string::npos, descriptor) << xml;
    // The search starts at the descriptor, so a width written earlier in the text cannot satisfy
    // it.
    EXPECT_NE(std::string::npos, xml.find("width=\"3\"", descriptor)) << xml;
    EXPECT_LT(descriptor, xml.find("<widthSegments> 4 </widthSegments>")) << xml;
    // The fillet count was not set, so this shows that a default is written out too.
    EXPECT_NE(std::string::npos, xml.find("<filletSegments> 8 </filletSegments>")) << xml;

    // A text stream without the descriptor gives none; absent counts keep their defaults.
    const std::string reduced = withoutElement(withoutElement(xml, "roundedBox"), "heightSegments");
    auto* read = loadXml<qor::RoundedBoxElement3D<float> >(reduced);
    ASSERT_NE(nullptr, read) << reduced;
    EXPECT_EQ(nullptr, read->getRoundedBox());
    // The 4 comes from the text. The height was 5 in the saved box, so reading 1 shows the default
    // at work and not a leftover value.
    EXPECT_EQ(4u, read->getWidthSegments());
    EXPECT_EQ(1u, read->getHeightSegments());
    read->release();

    // Every format, both scalar types, with and without a descriptor.
    qor::SphereElement3D<double> sphere;
    sphere.getMutableSphere(0)->m_radius = 7;
    sphere.setRotationSegments(9);
    // An element without a descriptor, to check that each format can also say that there is none.
    qor::RoundedBoxElement3D<float> bare;
    qor::PolygonHullElement3D<double> hull;
    hull.getMutablePolygonHull3D().m_points.pushBack(qor::Vector3<double>(1, 2, 3));
    hull.getMutableSkeletonRootNode().setGUID(guidOf(7));
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* readBox = projectTest::roundTrip<qor::RoundedBoxElement3D<float> >(&box, format);
        ASSERT_NE(nullptr, readBox);
        ASSERT_NE(nullptr, readBox->getRoundedBox());
        // Compared by value, because the element read back has a descriptor object of its own.
        EXPECT_TRUE(*readBox->getRoundedBox() == *box.getRoundedBox());
        EXPECT_EQ(5u, readBox->getHeightSegments());
        readBox->release();
        auto* readBare = projectTest::roundTrip<qor::RoundedBoxElement3D<float> >(&bare, format);
        ASSERT_NE(nullptr, readBare);
        EXPECT_EQ(nullptr, readBare->getRoundedBox());
        readBare->release();
        auto* readSphere = projectTest::roundTrip<qor::SphereElement3D<double> >(&sphere, format);
        ASSERT_NE(nullptr, readSphere);
        ASSERT_NE(nullptr, readSphere->getSphere());
        EXPECT_EQ(7.0, readSphere->getSphere()->m_radius);
        EXPECT_EQ(9u, readSphere->getRotationSegments());
        readSphere->release();
        qor::ShapeElement3D<float> plain;
        plain.setName("plain");
        auto* readPlain = projectTest::roundTrip<qor::ShapeElement3D<float> >(&plain, format);
        ASSERT_NE(nullptr, readPlain);
        EXPECT_EQ(std::string("plain"), readPlain->getName().m_data);
        readPlain->release();
        auto* readHull = projectTest::roundTrip<qor::PolygonHullElement3D<double> >(&hull, format);
        ASSERT_NE(nullptr, readHull);
        // ASSERT rather than EXPECT, because the next line indexes the first point.
        ASSERT_EQ(1u, readHull->getPolygonHull3D().m_points.getSize());
        EXPECT_EQ(2.0, readHull->getPolygonHull3D().m_points[0].y);
        EXPECT_TRUE(readHull->getSkeletonRootNode().getGUID() == guidOf(7));
        readHull->release();
    }
    projectTest::readEveryPrefix(&box);
}

TEST_F(ShapeElements3D, ANullCopySourceIsFatalUnderTheLevelsSignature)
{
    // Each row pairs the expected signature with a call that triggers it. The signatures are
    // regular expressions, so parentheses, asterisks and square brackets are escaped. The lambdas
    // capture nothing and so convert to plain function pointers.
    const struct {
        const char* m_signature;
        void (*m_copy)();
    } rows[] = {
        {"void qor::ShapeElement3D<T>::copy_Backwards\\(const qor::ShapeElement3D<T>\\*\\) \\[with T = double\\]",
         [] { qor::ShapeElement3D<double>().copy_Backwards(nullptr); }},
        {"void qor::RoundedBoxElement3D<T>::copy_Backwards\\(const qor::RoundedBoxElement3D<T>\\*\\) \\[with T = "
         "float\\]",
         [] { qor::RoundedBoxElement3D<float>().copy_Backwards(nullptr); }},
        {"void qor::SphereElement3D<T>::copy_Backwards\\(const qor::SphereElement3D<T>\\*\\) \\[with T = double\\]",
         [] { qor::SphereElement3D<double>().copy_Backwards(nullptr); }},
        {"void qor::PolygonHullElement3D<T>::copy_Backwards\\(const qor::PolygonHullElement3D<T>\\*\\) \\[with T = "
         "float\\]",
         [] { qor::PolygonHullElement3D<float>().copy_Backwards(nullptr); }},
    };
    for (const auto& row : rows) {
        // The statement runs in a child process, so its exit does not end the test run.
        // EXPECT_EXIT matches the child's standard error, hence dup2 first sends standard output
        // there too. The signature in the message shows that the class checks the pointer itself,
        // before a base class could report it under its own name.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                row.m_copy();
            },
            objectTest::exitedWithFailure, std::string(row.m_signature) + ": assert\\(p_src != NULL\\)");
    }
}

} // namespace shape3DTests
