/*
 * Tests 2D elements over float and double: defaults, layout results, property paths, clear and
 * clone, save and load, GUID replacement, copying and wrapping. Several tests share one path:
 * solve fills an element with known values, the element is cloned or written and read back, and
 * expectPlacementOfSolved checks the part that must survive, while the test itself checks which
 * results start afresh. Layout results are reached through the companion object from
 * getElement2DReserved, which writes into the element's own fields. Elements made with new, by the
 * factory, by clone or by a load are counted and end with release; elements on the stack are not
 * released.
 */
#include "../qor_core/wrapper_test_support.h"
#include "project_test_support.h"
#include "qor_element2D.h"
#include "qor_projectWrappers.h"
#include "qor_variableValue.h"

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using objectTest::logOf;

// Each TYPED_TEST on this fixture runs once per type in Scalars, so its expected numbers must be
// exact in float as well as double.
template <typename T>
class Elements2D : public projectTest::StartedProject {};

typedef testing::Types<float, double> Scalars;
TYPED_TEST_SUITE(Elements2D, Scalars);

// For tests whose expectations do not vary with the scalar or whose helper class is fixed to
// float.
class Element2DFloat : public projectTest::StartedProject {};

// The general form is declared but has no body, so adding a type to Scalars also needs a
// specialization here; without one the tests that ask for its name do not link.
template <typename T>
const char* scalarName();
template <>
const char* scalarName<float>()
{
    return "float";
}
template <>
const char* scalarName<double>()
{
    return "double";
}

// Distinct GUIDs by number.
guid_t numberedGUID(unsigned int number)
{
    char text[QOR_GUID_TEXT_SIZE];
    // The number fills the first eight hex digits: 11 gives 0000000b-0000-4000-8000-000000000000.
    // The fixed 4 and 8 keep the result from being all zero even for number 0, so it cannot be
    // mistaken for a null GUID.
    std::snprintf(text, sizeof(text), "%08x-0000-4000-8000-000000000000", number);
    guid_t guid;
    guid.fromString(text);
    return guid;
}

bool isNullGUIDOf(const qor::ObjectGUIDReference& reference) { return qor::isNullGUID(reference.getGUID()); }

template <typename T>
qor::Matrix3x3<T> translation(T x, T y)
{
    qor::Matrix3x3<T> matrix;
    matrix.setTranslation(qor::Vector2<T>(x, y));
    return matrix;
}

template <typename T>
qor::Rect<T> rect(T x, T y, T width, T height)
{
    qor::Rect<T> result;
    result.x = x;
    result.y = y;
    result.width = width;
    result.height = height;
    return result;
}

template <typename T>
qor::GUIDReference<qor::IElement2D<T> > referenceTo(unsigned int number)
{
    qor::GUIDReference<qor::IElement2D<T> > reference;
    // Only the GUID is set and no object is bound, which is why the checks further down expect
    // such a reference to be dirty with a null object.
    reference.setGUID(numberedGUID(number));
    return reference;
}

// The layout results and placement data a solved element carries.
template <typename T>
void solve(qor::Element2D<T>& element)
{
    // The values differ from the defaults and mostly from each other, so a field that is lost or
    // swapped on the way shows up in the checks.
    element.getMutableTransform().position = qor::Vector2<T>(3, 4);
    element.setCropRect(rect<T>(1, 2, 3, 4));
    element.getMutableCanvasRect().width = 120;
    element.getMutableCanvasRect().widthAnchor = 2;
    element.setUseCanvasRect(1);
    element.setClipContent(1);
    // The default is 1, so the flag has to be lowered here to prove that it is carried over.
    element.setIntegerPixels(0);
    element.setHConstraintPrev(referenceTo<T>(11));
    element.setVConstraintNext(referenceTo<T>(12));
    qor::Element2DReserved<T>* results = element.getElement2DReserved();
    results->setTempMatrix(translation<T>(10, 20));
    results->setSolvedRect(rect<T>(5, 6, 70, 80));
    // The clear test looks for exactly this 640 by 480 rect afterwards, since it is the one layout
    // result that clear leaves in place.
    results->setParentSolvedRect(rect<T>(0, 0, 640, 480));
    results->setContentRect(rect<T>(0, 0, 9, 9));
    results->setSolvedOrigin(qor::Vector2<T>(1, 1));
    results->setDisplayScaling(2);
    // Both flags are lowered so that a clone or a loaded element reporting them as dirty must have
    // got that from its own fresh start and not from this source.
    element.setTransformDirty(0);
    element.setCanvasRectDirty(0);
}

// Holds for clones and for loaded elements alike, so it covers only what both keep: placement,
// flags, constraint GUIDs and the solved rect. The other layout results start afresh and are
// checked by the callers.
template <typename T>
void expectPlacementOfSolved(const qor::IElement2D<T>& element)
{
    EXPECT_EQ(qor::Vector2<T>(3, 4), element.getTransform().position);
    EXPECT_EQ(rect<T>(1, 2, 3, 4), element.getCropRect());
    EXPECT_EQ(T(120), element.getCanvasRect().width);
    EXPECT_EQ(2, element.getCanvasRect().widthAnchor);
    // solve never touches the parent transform flag or the stretch flag, so these two are checked
    // at their defaults of true and false.
    EXPECT_TRUE(element.hasUseCanvasRect() && element.hasClipContent() && element.hasParentTransform());
    EXPECT_FALSE(element.hasIntegerPixels() || element.isStretchedToCanvas());
    EXPECT_EQ(numberedGUID(11), element.getHConstraintPrev().getGUID());
    EXPECT_EQ(numberedGUID(12), element.getVConstraintNext().getGUID());
    // The GUID travels but the binding does not: the reference stays dirty and without an object
    // until something resolves it.
    EXPECT_TRUE(element.getHConstraintPrev().isDirty());
    EXPECT_EQ(nullptr, element.getHConstraintPrev().getObject());
    EXPECT_EQ(rect<T>(5, 6, 70, 80), element.getElement2DReserved()->getSolvedRect());
}

} // namespace

TYPED_TEST(Elements2D, IdentityAndDefaults)
{
    typedef TypeParam T;
    // The factory hands over a counted element, which the release at the end of the test gives
    // back.
    qor::IElement2D<T>* element = qor_createObject<qor::IElement2D<T> >();
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(std::string("Element2D{") + scalarName<T>() + "}", element->getClassName().m_data);
    EXPECT_EQ(QOR_ELEMENT_2D_CLASS_GUID, element->getClassGUID());
    EXPECT_EQ(qor_getVariableTypeEnum<T>(nullptr), element->getClassVariableTypeEnum());
    EXPECT_EQ(sizeof(T), element->getClassVariableTypeSize());
    // The lookup has to succeed for the element's own class and for the base element class, unlike
    // getClassGUID, which names only the most derived one.
    EXPECT_TRUE(element->findClassGUID(QOR_ELEMENT_2D_CLASS_GUID) && element->findClassGUID(QOR_ELEMENT_CLASS_GUID));
    EXPECT_STREQ("Unnamed", element->getName().m_data);

    EXPECT_TRUE(element->hasParentTransform() && element->hasIntegerPixels());
    EXPECT_FALSE(element->hasUseCanvasRect() || element->isStretchedToCanvas() || element->hasClipContent());
    EXPECT_TRUE(element->isTransformDirty() && element->isCanvasRectDirty());
    EXPECT_FALSE(element->isTransformUpdated());
    EXPECT_EQ(T(65536), element->getCanvasRect().maxWidth);
    EXPECT_EQ(qor::Vector2<T>(1, 1), element->getTransform().scale);
    qor::Element2DReserved<T>* results = element->getElement2DReserved();
    EXPECT_EQ(qor::Matrix3x3<T>(), results->getTempMatrix());
    EXPECT_EQ(T(1), results->getDisplayScaling());
    EXPECT_EQ(nullptr, results->getTempPrevElement2D());
    EXPECT_TRUE(element->getHConstraintPrev().isDirty());

    // Before layout both conversions give the point back; after it they undo each other.
    const qor::Vector2<T> point(1, 2);
    EXPECT_EQ(point, element->convertToAbsoluteCoords(point));
    EXPECT_EQ(point, element->convertToRelativeCoords(point));
    results->setTempMatrix(translation<T>(10, 20));
    // With a translation of (10, 20) the point (1, 2) becomes (11, 22), and the relative
    // conversion takes the same amounts off again.
    EXPECT_EQ(qor::Vector2<T>(11, 22), element->convertToAbsoluteCoords(point));
    EXPECT_EQ(point, element->convertToRelativeCoords(qor::Vector2<T>(11, 22)));
    // The stored matrix is compared once more because the relative conversion needs the inverse
    // and must not leave it behind in the element.
    EXPECT_EQ(translation<T>(10, 20), results->getTempMatrix());

    // Setters are plain assignments: no dirty flag moves.
    element->setCanvasRectDirty(0);
    element->setCanvasRect(qor::ExtRect<T>());
    EXPECT_FALSE(element->isCanvasRectDirty());
    element->release();
}

TYPED_TEST(Elements2D, CompanionReachesEveryLayoutResult)
{
    typedef TypeParam T;
    qor::Element2D<T> element;
    qor::Element2D<T> previous;
    qor::Element2DReserved<T>* results = element.getElement2DReserved();
    // Every result gets its own number, from 1 for the matrix and the parent rect up to 7 for the
    // scaling, so an accessor wired to the wrong field returns a value that does not match.
    results->getMutableTempMatrix() = translation<T>(1, 1);
    results->getMutableParentSolvedRect().width = 1;
    results->getMutableSolvedRect().width = 2;
    results->getMutableSolvedOrigin().x = 3;
    results->getMutableContentRect().width = 4;
    results->setBoundingRect(rect<T>(0, 0, 5, 0));
    results->setUnfoldedRect(rect<T>(0, 0, 6, 0));
    results->getMutableDisplayScaling() = 7;
    results->setTempPrevElement2D(&previous);
    // Reading the element's fields directly shows that the companion writes through to the element
    // and keeps no copy of its own.
    EXPECT_EQ(translation<T>(1, 1), element.m_tempMatrix);
    EXPECT_EQ(T(1), element.m_parentSolvedRect.width);
    EXPECT_EQ(T(2), element.m_solvedRect.width);
    EXPECT_EQ(T(3), element.m_solvedOrigin.x);
    EXPECT_EQ(T(4), results->getContentRect().width);
    EXPECT_EQ(T(5), results->getBoundingRect().width);
    EXPECT_EQ(T(6), results->getUnfoldedRect().width);
    EXPECT_EQ(T(7), results->getDisplayScaling());
    EXPECT_EQ(&previous, results->getTempPrevElement2D());
    // The link to the previous element is a plain pointer that takes no reference, so whoever sets
    // it must keep that element alive for as long as it is used.
    EXPECT_EQ(0u, previous.getRefCount());
    EXPECT_EQ(results, element.getElement2DReserved());
    // Going from the companion to its element and back must end at the same companion.
    EXPECT_EQ(results, static_cast<qor::Element2DReserved<T>*>(results->m_object->m_element2DReserved));
}

TEST_F(Element2DFloat, PropertyPathsOfThe2DLevel)
{
    // The table pins down which paths yield a reference. The transform as a whole yields none
    // although its position does, a rect can be reached whole or by member, and a flag has no
    // members, so clipContent.x fails.
    qor::Element2D<float> element;
    struct {
        const char* m_path;
        bool m_found;
    } const cases[] = {
        {"transform", false},       {"transform.position", true}, {"transform.position.x", true},
        {"transform.unknown", false}, {"cropRect", true},         {"cropRect.width", true},
        {"canvasRect.maxWidth", true}, {"useCanvasRect", true},   {"clipContent", true},
        {"clipContent.x", false},   {"integerPixels", true},      {"solvedRect.x", true},
        {"solvedOrigin", true},     {"contentRect.height", true}, {"tempMatrix", false},
        {"boundingRect", false},    {"hConstraintPrev", false},   {"name", true},
        {"clientArea", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_path);
        qor::VariableReferenceAbstract* reference = element.getVariableReferenceByPath(c.m_path);
        EXPECT_EQ(c.m_found, reference != nullptr);
        // A reference that was found belongs to the caller and is released here; a path that fails
        // returns null and leaves nothing to release.
        if (reference != nullptr) reference->release();
    }
    qor::VariableReferenceAbstract* clip = element.getVariableReferenceByPath("clipContent");
    EXPECT_EQ(qor::VariableTypeEnum(2), clip->getClassVariableTypeEnum());
    clip->release();

    // Settable by path through the element's reference route.
    qor::VariableValue<unsigned char> on;
    on.setValue(1);
    EXPECT_TRUE(element.setVariableValue("stretchToCanvas", &on));
    EXPECT_TRUE(element.isStretchedToCanvas());
    qor::VariableValue<float> width;
    width.setValue(42);
    EXPECT_TRUE(element.setVariableValue("cropRect.width", &width));
    EXPECT_EQ(42.0f, element.getCropRect().width);
}

TYPED_TEST(Elements2D, ClearKeepsTheParentRectAndClonesStartUnsolved)
{
    typedef TypeParam T;
    qor::Element2D<T> element;
    solve(element);

    qor::IObject* copy = element.clone();
    // clone and copy are two pointers to the same object with one reference between them, so the
    // single release of copy ends both.
    auto* clone = dynamic_cast<qor::Element2D<T>*>(copy);
    ASSERT_NE(nullptr, clone);
    expectPlacementOfSolved<T>(*clone);
    qor::Element2DReserved<T>* results = clone->getElement2DReserved();
    // The source had a translation, a content rect, a parent rect and a scaling of 2; the clone
    // shows defaults for all of them, although the solved rect was carried over by the check
    // above.
    EXPECT_EQ(qor::Matrix3x3<T>(), results->getTempMatrix());
    EXPECT_EQ(qor::Rect<T>(), results->getContentRect());
    EXPECT_EQ(qor::Rect<T>(), results->getParentSolvedRect());
    EXPECT_EQ(T(1), results->getDisplayScaling());
    EXPECT_TRUE(clone->isTransformDirty() && clone->isCanvasRectDirty());
    copy->release();

    element.clear();
    // clear resets the element's own solved rect but keeps the rect of the parent, so the two must
    // not be reset together.
    EXPECT_EQ(rect<T>(0, 0, 640, 480), element.getElement2DReserved()->getParentSolvedRect());
    EXPECT_EQ(qor::Rect<T>(), element.getElement2DReserved()->getSolvedRect());
    EXPECT_EQ(qor::Matrix3x3<T>(), element.getElement2DReserved()->getTempMatrix());
    EXPECT_EQ(qor::Rect<T>(), element.getCropRect());
    EXPECT_TRUE(isNullGUIDOf(element.getHConstraintPrev()));
    EXPECT_TRUE(element.hasIntegerPixels() && element.isTransformDirty());
    EXPECT_FALSE(element.hasUseCanvasRect() || element.hasClipContent());
    EXPECT_EQ(T(1), element.getElement2DReserved()->getDisplayScaling());
}

TYPED_TEST(Elements2D, RoundTripsInEveryFormat)
{
    typedef TypeParam T;
    qor::Element2D<T> element;
    solve(element);
    element.setName("solved");
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        // Each format yields a new element that is released at the end of the pass. A null result
        // ends the whole test, because the checks after it dereference the pointer.
        auto* read = projectTest::roundTrip<qor::Element2D<T> >(&element, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("solved", read->getName().m_data);
        expectPlacementOfSolved<T>(*read);
        // Layout results other than the solved rect are not written.
        EXPECT_EQ(qor::Matrix3x3<T>(), read->getElement2DReserved()->getTempMatrix());
        EXPECT_EQ(qor::Rect<T>(), read->getElement2DReserved()->getContentRect());
        EXPECT_TRUE(read->isTransformDirty() && read->isCanvasRectDirty());
        read->release();
    }
}

TEST_F(Element2DFloat, TheKeysFollowTheElementLevelAndMissingKeysKeepDefaults)
{
    qor::Element2D<float> element;
    // Both flags are raised above their default of 0, so that after the edit below a flag that was
    // read can be told from one that fell back.
    element.setUseCanvasRect(1);
    element.setClipContent(1);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&element, data, "xml", 0, ""));
    // The size is passed along, so the text does not depend on a terminating zero in the data.
    std::string xml(reinterpret_cast<const char*>(data.getData()), data.getSize());
    std::vector<size_t> at;
    // The keys stand in the order in which they must be written. Some leave out the closing
    // bracket because their tags can carry attributes, as the constraint tags do.
    for (const char* key : {"<relevantForContentRect>", "<transform>", "<cropRect", "<canvasRect", "<useCanvasRect>",
                            "<stretchToCanvas>", "<clipContent>", "<parentTransform>", "<integerPixels>",
                            "<hConstraintPrev", "<vConstraintPrev", "<hConstraintNext", "<vConstraintNext",
                            "<solvedRect"}) {
        at.push_back(xml.find(key));
        ASSERT_NE(std::string::npos, at.back()) << key << "\n" << xml;
        if (at.size() > 1) {
            // Each position must lie beyond the one before it; the first key has no predecessor,
            // hence the size check.
            EXPECT_LT(at[at.size() - 2], at.back()) << key;
        }
    }
    // A constraint that was never set is still written, as a tag that closes itself.
    EXPECT_NE(std::string::npos, xml.find("<hConstraintPrev guidRef=\"\" />")) << xml;

    // Without "clipContent" the flag keeps its default; the other flags read as written.
    const size_t clip = xml.find("<clipContent>");
    // The closing tag has 14 characters, so the count reaches from the opening tag to the end of
    // the closing one. With the opening tag at 100 and a one-character value, the closing tag
    // starts at 114 and 28 characters go.
    xml.erase(clip, xml.find("</clipContent>") + 14 - clip);
    qor::Array<unsigned char> edited;
    for (char c : xml) edited.pushBack(static_cast<unsigned char>(c));
    auto* read = dynamic_cast<qor::Element2D<float>*>(qor_loadFromData(edited, "xml", ""));
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->hasUseCanvasRect());
    EXPECT_FALSE(read->hasClipContent());
    read->release();

    // The preliminary pass of a text format writes nothing of this level.
    objectTest::RecordingSerializer recorder(0);
    bool_t flag = 0;
    EXPECT_TRUE(element.writeSerialized_Backwards(&recorder, 1, 0, flag, 0));
    // The keys useCanvasRect and stretchToCanvas contain this text, so a write of either would be
    // caught.
    for (const std::string& call : recorder.m_calls) EXPECT_EQ(std::string::npos, call.find("Canvas")) << call;
}

TYPED_TEST(Elements2D, GUIDReplacementRetargetsConstraintsOnly)
{
    typedef TypeParam T;
    qor::Element2D<T> element;
    qor::Element2D<T> sibling;
    // The reference is bound to the sibling under GUID 5, which is not the sibling's own, so the
    // test can see that the reference itself is renamed while its object stays.
    element.getMutableVConstraintNext().refObject(&sibling, numberedGUID(5));
    // Lowered so that the dirty state found after the replacement must come from the replacement.
    element.getMutableVConstraintNext().setDirty(0);
    element.setHConstraintNext(referenceTo<T>(6));
    qor::HashMap<guid_t, guid_t> renames;
    renames.pushBack(numberedGUID(5), numberedGUID(50), nullptr);
    // A rename of the default GUID must not give the unset constraints a target; the previous
    // horizontal constraint is expected to stay null. GUID 6 has no entry and must stay as it is.
    renames.pushBack(guid_t(), numberedGUID(60), nullptr);

    qor::List<guid_t> before;
    element.collectGUIDsWhereAvailable(1, before);
    element.replaceGUIDsWhereAvailable(1, renames);
    EXPECT_EQ(numberedGUID(50), element.getVConstraintNext().getGUID());
    EXPECT_TRUE(element.getVConstraintNext().isDirty());
    EXPECT_EQ(&sibling, element.getVConstraintNext().getObject());
    EXPECT_EQ(numberedGUID(6), element.getHConstraintNext().getGUID());
    EXPECT_TRUE(isNullGUIDOf(element.getHConstraintPrev()));
    qor::List<guid_t> after;
    qor::Element plain;
    plain.collectGUIDsWhereAvailable(1, after);
    // A plain element collects just as many GUIDs, so the constraint GUIDs take part in
    // replacement but are not reported by collection.
    EXPECT_EQ(before.getSize(), after.getSize());
    // sibling was declared after element and is destroyed first, so the constraint has to let go
    // of it before the scope ends.
    element.getMutableVConstraintNext().clear();
}

// Siblings bound to each other as layout neighbours (each holding the other) go with their parent;
// one still held elsewhere keeps the GUID of its neighbour, unbound, for a later layout.
TYPED_TEST(Elements2D, SiblingsBoundAsNeighboursGoWithTheirParent)
{
    typedef TypeParam T;
    for (bool keepOne : {false, true}) {
        SCOPED_TRACE(keepOne ? "one kept" : "none kept");
        // The amount is taken before anything is allocated and compared after the last release, so
        // neighbours that kept each other alive would show as a difference.
        const unsigned long before = qor_getProcessMemoryAmount();
        qor::Element2D<T>* parent = new qor::Element2D<T>();
        qor::Element2D<T>* first = new qor::Element2D<T>();
        qor::Element2D<T>* second = new qor::Element2D<T>();
        parent->pushBack(first);
        parent->pushBack(second);
        // These three bindings make a cycle between first and second, which plain reference
        // counting alone would not free.
        first->getMutableHConstraintNext().refObject(second, second->getGUID());
        second->getMutableVConstraintNext().refObject(first, first->getGUID());
        first->getMutableVConstraintPrev().refObject(second, second->getGUID());
        // The parent still holds first, so it stays usable after the test gives up its own
        // reference.
        first->release();
        if (!keepOne) second->release();
        // Read before the parent goes, since first goes with it and its GUID is needed for the
        // comparison below.
        const guid_t firstGUID = first->getGUID();
        parent->release();
        if (keepOne) {
            EXPECT_EQ(nullptr, second->getVConstraintNext().getObject());
            EXPECT_EQ(firstGUID, second->getVConstraintNext().getGUID());
            EXPECT_TRUE(second->getVConstraintNext().isDirty());
            second->release();
        }
        EXPECT_EQ(before, qor_getProcessMemoryAmount());
    }
}

TYPED_TEST(Elements2D, CopiesRefuseTheOtherScalarAndBaseElements)
{
    typedef TypeParam T;
    // Picks the scalar that is not under test: double for float and float for double. The two
    // instantiations are unrelated classes to a cast.
    typedef typename std::conditional<std::is_same<T, float>::value, double, float>::type Other;
    qor::Element2D<T> target;
    target.setName("target");
    qor::Element2D<Other> other;
    qor::Element plain;
    const std::string function = std::string("void qor::Element2D<T>::copyUnsafe(const qor::IObject*) [with T = ") +
                                 scalarName<T>() + "]";
    const std::string refusal = function + ": The object to copy from is not a Element2D{" + scalarName<T>() +
                                "} object, nothing is copied\n";
    EXPECT_EQ(refusal, logOf([&] { target.copyUnsafe(&other); }));
    EXPECT_EQ(refusal, logOf([&] { target.copyUnsafe(&plain); }));
    // Copying an element onto itself is neither refused nor logged, and the name check after it
    // shows that none of the three calls changed the target.
    EXPECT_EQ("", logOf([&] { target.copyUnsafe(&target); }));
    EXPECT_STREQ("target", target.getName().m_data);

    // The companion's copy level takes its source by the same rule: a wrapper stands for the
    // element it holds, which is copied whole.
    qor::WElement2D<T> wrapper;
    // Runs before the setters, which act on the element that the wrapper holds.
    wrapper.initObjectInterface();
    wrapper.setName("wrapped");
    wrapper.setClipContent(1);
    EXPECT_EQ("", logOf([&] { target.getElement2DReserved()->copy_Backwards(&wrapper); }));
    EXPECT_STREQ("wrapped", target.getName().m_data);
    EXPECT_TRUE(target.hasClipContent());
}

TEST_F(Element2DFloat, ANullCopySourceEndsTheProcess)
{
    qor::Element2D<float> element;
    // Unlike copyUnsafe, which logs and returns for a wrong source, this level asserts. The
    // expected text is a pattern, so its brackets and asterisk are escaped, and the dot and
    // asterisk span whatever stands between the signature and the assertion.
    WRAPPER_EXPECT_FATAL(element.copy_Backwards(nullptr),
                         "void qor::Element2D<T>::copy_Backwards\\(const qor::Element2D<T>\\*\\) \\[with T = "
                         "float\\].*assert\\(p_src != NULL\\)");
}

namespace {

// A widget-like class: it extends a real 2D element through its wrapper and routes one path itself.
class PathRoutingWidget : public qor::WElement2D<float> {
public:
    PathRoutingWidget() { initObjectInterface(); }
    bool_t setVariableValueByPath(const qor::String& path, qor::IVariableValueAbstract* value) override
    {
        // Recorded before the decision, so paths handled here and paths passed on both appear, in
        // call order.
        m_routed.push_back(path.m_data);
        // Reported as handled without using the value or reaching the held element; any other path
        // goes on to the wrapper's own routing.
        if (path == qor::String("Text.String")) return 1;
        return WElement2D<float>::setVariableValueByPath(path, value);
    }
    std::vector<std::string> m_routed;
};

} // namespace

TEST_F(Element2DFloat, AWrapperExtendsARealElementAndItsOverridesRun)
{
    PathRoutingWidget* widget = new PathRoutingWidget();
    EXPECT_STREQ("Element2D{float}", widget->getClassName().m_data);
    auto* held = dynamic_cast<qor::Element2D<float>*>(widget->m_interfaceObject);
    ASSERT_NE(nullptr, held);
    // The held element knows the widget as its top-level object. This link lets calls made inside
    // the element come back to the widget's overrides.
    EXPECT_EQ(static_cast<qor::IObject*>(widget), held->getTLIObject());

    // The element's own operations call the top-level object: the widget's routing runs first.
    qor::VariableValue<unsigned char> on;
    on.setValue(1);
    EXPECT_TRUE(widget->setVariableValue("Text.String", &on));
    EXPECT_TRUE(widget->setVariableValue("clipContent", &on));
    EXPECT_TRUE(widget->hasClipContent());
    // The whole list is compared, so each path must arrive exactly once and in order. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"Text.String", "clipContent"}), widget->m_routed);

    // Children record the widget as their parent; searches up from them find it.
    qor::Element root;
    ASSERT_TRUE(root.pushBack(widget));
    widget->setShortcutArrivalKeyword("Widget");
    qor::Element* caption = new qor::Element();
    caption->setName("Caption");
    ASSERT_TRUE(widget->pushBack(caption));
    // The widget holds the caption from here on, so the pointer stays usable below.
    caption->release();
    qor::IElement* found = caption->findParentByShortcutArrivalKeyword("Widget");
    // The search must return the widget and not the inner element it holds, because the child
    // recorded the top-level object as its parent. The result is counted and released next.
    EXPECT_EQ(static_cast<qor::IElement*>(widget), found);
    found->release();
    EXPECT_EQ(1u, widget->getUnfoldedDrawOrder()->getSize());
    // The pattern Capt* selects the child by the start of its name, so a path given to the widget
    // reaches into its children.
    EXPECT_TRUE(widget->setVariableValue("nodes[Capt*].hidden", &on));
    EXPECT_TRUE(caption->isHidden(1));

    // The wrapper's lifecycle members run the held element's levels through its companions.
    PathRoutingWidget* copy = new PathRoutingWidget();
    copy->copy_Backwards(widget);
    EXPECT_TRUE(copy->hasClipContent());
    EXPECT_STREQ("Widget", copy->getShortcutArrivalKeyword().m_data);
    // The child came across with the copy, along with the flag and the keyword, although all of
    // these live in the held element and not in the widget class.
    EXPECT_EQ("Caption", std::string(copy->findByNameAndIndex("Caption", 0, 0)->getName().m_data));
    copy->release();

    // Written under the held class's name, read back as a plain 2D element.
    auto* read = projectTest::roundTrip<qor::Element2D<float> >(widget, "xml");
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->hasClipContent());
    EXPECT_EQ(1u, read->getUnfoldedDrawOrder()->getSize());
    read->release();
    widget->release();
}
