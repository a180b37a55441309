/*
 * Checks the groundwork under the project layer's interfaces: type names, creation slots, enum
 * names and the ownership rules of collision events. The name and slot tests expand the project's
 * own macro lists, so a type added there is checked without a new line here, but the totals 99 and
 * 114 are written out and must be adjusted. The creation tests look at three stages of absence: no
 * registry, a registry whose entry is empty, and a registry without its project table. The first
 * two give a message and null, the third ends the process.
 */
#include "project_test_support.h"
#include "qor_api_physics.h"

#include <string>
#include <vector>

namespace {

// Every name the project layer registers: the 99 creatable interfaces and the 15 records.
std::vector<std::pair<const qor::String*, std::string> > allNames()
{
    // Pairs the String the library returns with the text it should hold. A template record adds
    // two pairs, and neighbouring string literals join: "BoneWeight" followed by "{double}"
    // becomes "BoneWeight{double}".
    std::vector<std::pair<const qor::String*, std::string> > names;
// Only the address of the name is stored, which relies on the function returning a reference to
// one lasting String per type. The parameters must match what the list macro passes, even though
// entry is not used here.
#define QOR_TEST_CREATABLE_NAME(entry, Interface, name) \
    names.emplace_back(&qor_getNameAssociatedToType<Interface>(nullptr), name);
    QOR_PROJECT_CREATABLE_INTERFACES(QOR_TEST_CREATABLE_NAME)
#undef QOR_TEST_CREATABLE_NAME
#define QOR_TEST_PLAIN_RECORD_NAME(Record, name) names.emplace_back(&qor_getNameAssociatedToType<qor::Record>(nullptr), name);
    QOR_PROJECT_PLAIN_RECORDS(QOR_TEST_PLAIN_RECORD_NAME)
#undef QOR_TEST_PLAIN_RECORD_NAME
#define QOR_TEST_TEMPLATE_RECORD_NAME(Record, name) \
    names.emplace_back(&qor_getNameAssociatedToType<qor::Record<float> >(nullptr), name "{float}"); \
    names.emplace_back(&qor_getNameAssociatedToType<qor::Record<double> >(nullptr), name "{double}");
    QOR_PROJECT_TEMPLATE_RECORDS(QOR_TEST_TEMPLATE_RECORD_NAME)
#undef QOR_TEST_TEMPLATE_RECORD_NAME
    return names;
}

// Finds the pair by its expected text but returns what the library holds, so comparing the result
// with the search text tests both sides.
std::string nameOf(const std::vector<std::pair<const qor::String*, std::string> >& names, const std::string& text)
{
    for (const auto& name : names)
        if (name.second == text) return name.first->m_data;
    // Not found gives an empty string, which differs from each text asked for and so fails the
    // comparison.
    return std::string();
}

} // namespace

TEST(ProjectNames, EveryTypeHasItsNameBuiltOnce)
{
    const auto names = allNames();
    // 99 interfaces and 15 records, where a template record counts twice, for float and for
    // double.
    EXPECT_EQ(114u, names.size());
    // These samples are spelled out here and do not come from the macro lists, so a name changed
    // in a list by mistake is noticed.
    for (const char* text : {"Element", "Element2D{float}", "AnimationNode{double}", "ItemAttribute",
                             "ItemCanvas2D{float}", "BoneWeight{double}", "Scene2D{double}", "MeshElement3D{double}"})
        EXPECT_EQ(text, nameOf(names, text));
    for (const auto& name : names) EXPECT_EQ(name.second, name.first->m_data);
    // Two calls must return the same object and not merely equal texts; a name built anew each
    // time would have another address or leave a dangling reference.
    EXPECT_EQ(&qor_getNameAssociatedToType<qor::IElement>(nullptr), &qor_getNameAssociatedToType<qor::IElement>(nullptr));
    // The physics names are not part of the project lists, so they are checked on their own.
    EXPECT_STREQ("PhysicsEngine2D", qor_getNameAssociatedToType<qor::IPhysicsEngine2D>(nullptr).m_data);
    EXPECT_STREQ("CollisionAttribute", qor_getNameAssociatedToType<qor::ICollisionAttribute>(nullptr).m_data);
    EXPECT_EQ(&qor_getNameAssociatedToType<qor::IPhysicsEngine2D>(nullptr),
              &qor_getNameAssociatedToType<qor::IPhysicsEngine2D>(nullptr));
}

TEST(ProjectCreationSlots, EntriesInTableOrderFloatBeforeDouble)
{
    // Counts along while the list is expanded: the first interface must sit at 0, the last at 98,
    // which leaves 99 at the end.
    unsigned int expected = 0;
// Two separate conditions: the slot follows the order of the list, and the enumerator named in the
// list has the same number. Inserting an interface in one place only breaks one of them.
#define QOR_TEST_CREATION_SLOT(entry, Interface, name) \
    EXPECT_EQ(expected++, qor::ObjectCreationSlot<Interface>::position) << name; \
    EXPECT_EQ(static_cast<unsigned int>(entry), qor::ObjectCreationSlot<Interface>::position) << name;
    QOR_PROJECT_CREATABLE_INTERFACES(QOR_TEST_CREATION_SLOT)
#undef QOR_TEST_CREATION_SLOT
    EXPECT_EQ(99u, expected);
    // Fixed numbers guard against the list and the enumeration being reordered together, which the
    // loop above would not notice.
    EXPECT_EQ(38u, qor::ObjectCreationSlot<qor::IElement>::position);
    EXPECT_EQ(55u, qor::ObjectCreationSlot<qor::IProject>::position);
    EXPECT_EQ(39u, qor::ObjectCreationSlot<qor::IElement2D<float> >::position);
    EXPECT_EQ(40u, qor::ObjectCreationSlot<qor::IElement2D<double> >::position);
}

TEST(ProjectCreators, WithoutApplicationDataTheCreatorWarnsWithItsCreatorName)
{
    qor_setApplicationData(nullptr);
    // A non-null start value, never dereferenced, so that the null found afterwards must come from
    // the call.
    qor::IElement2D<double>* created = reinterpret_cast<qor::IElement2D<double>*>(1);
    // The creator's name has underscores where the type name has braces: Element2D{double} turns
    // into Element2D_double_.
    EXPECT_EQ("WARNING: Application data is NULL, cannot create object from name Element2D_double_. Return NULL\n",
              objectTest::logOf([&] { created = qor_createObject<qor::IElement2D<double> >(); }));
    EXPECT_EQ(nullptr, created);
}

class ProjectCreatorsRegistry : public objectTest::CurrentRegistry {};

TEST_F(ProjectCreatorsRegistry, AnEmptyEntryIsNeverCalledAndAMissingTableIsFatal)
{
    // The registry and its table exist here, but no module has filled the entry for IProject. The
    // creator must report that and return null instead of calling through a null pointer.
    qor::IProject* created = reinterpret_cast<qor::IProject*>(1);
    EXPECT_EQ("T* qor_createObject() [with T = qor::IProject]: Application data is NULL, cannot create object from "
              "name Project. Return NULL\n",
              objectTest::logOf([&] { created = qor_createObject<qor::IProject>(); }));
    EXPECT_EQ(nullptr, created);
    // The statement runs in a child process, so deleting the table does not harm the registry of
    // this test. EXPECT_EXIT matches standard error only, hence the dup2 call, which sends
    // standard output there as well.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            delete m_data->m_project;
            m_data->m_project = nullptr;
            qor_createObject<qor::IScene>();
        },
        testing::ExitedWithCode(1), "assert\\(appData->m_project != NULL\\)");
}

TEST(ProjectEnumNames, TablesOfCases)
{
    const struct {
        // The last argument gives the direction: 1 looks up the value for a name, 0 the name for a
        // value.
        bool_t (*m_callback)(qor::String&, unsigned char&, unsigned char);
        const char* m_name;
        bool m_found;
        // For a name that is not found this is 99, the start value, since a failed lookup must not
        // touch the output.
        unsigned char m_value;
    } byName[] = {
        {&qor::constantMapCallbackHorizontalPlacementEnum, "CENTER", true, 2},
        {&qor::constantMapCallbackHorizontalPlacementEnum, "center", false, 99},
        {&qor::constantMapCallbackVerticalPlacementEnum, "BOTTOM", true, 1},
        {&qor::constantMapCallbackDrawingPatternTypeEnum, "COLOR_IMAGE", true, 3},
        {&qor::constantMapCallbackDrawingPatternTypeEnum, "IMAGE", true, 2},
        {&qor::constantMapCallbackDrawingPatternTypeEnum, "image", false, 99},
        {&qor::constantMapCallbackContainerViewModeEnum, "ROWS_COLUMNS", true, 2},
        {&qor::constantMapCallbackContainerTreeViewModeEnum, "EXPLORER", true, 2},
    };
    for (const auto& c : byName) {
        SCOPED_TRACE(c.m_name);
        // The callback takes the name by non-const reference because it writes to it in the other
        // direction, so it needs a String of its own.
        qor::String name(c.m_name);
        unsigned char value = 99;
        EXPECT_EQ(c.m_found, static_cast<bool>(c.m_callback(name, value, 1)));
        EXPECT_EQ(c.m_value, value);
    }
    // Now from value to name. 1 replaces the text by "BOTTOM"; 3 has no name, so the call returns
    // false and "BOTTOM" stays.
    qor::String text("unchanged");
    unsigned char value = 1;
    EXPECT_TRUE(qor::constantMapCallbackVerticalPlacementEnum(text, value, 0));
    EXPECT_STREQ("BOTTOM", text.m_data);
    value = 3;
    EXPECT_FALSE(qor::constantMapCallbackVerticalPlacementEnum(text, value, 0));
    EXPECT_STREQ("BOTTOM", text.m_data);

    EXPECT_STREQ("RESTORE", qor_getUnfoldedSceneElementTypeString(qor::UnfoldedSceneElementTypeEnum::RESTORE));
    // Values outside the enumeration, above and below, must give a fixed text and not read beyond
    // the table.
    EXPECT_STREQ("Unknown", qor_getUnfoldedSceneElementTypeString(static_cast<qor::UnfoldedSceneElementTypeEnum>(3)));
    EXPECT_STREQ("Unknown", qor_getUnfoldedSceneElementTypeString(static_cast<qor::UnfoldedSceneElementTypeEnum>(-1)));
    EXPECT_STREQ("NONE", qor_getDrawingPatternTypeString(qor::DrawingPatternTypeEnum::NONE));
    EXPECT_STREQ("NONE", qor_getContainerTreeViewModeString(qor::ContainerTreeViewModeEnum::NONE));
    EXPECT_STREQ("ICONS", qor_getContainerViewModeString(qor::ContainerViewModeEnum::ICONS));

    // The two entries put in first show that the function appends in order and does not clear the
    // list.
    qor::List<qor::String> names;
    names.pushBack(qor::String("a"));
    names.pushBack(qor::String("b"));
    qor_getContainerTreeViewModeStrings(names);
    std::vector<std::string> texts;
    for (auto it = names.beginConst(); it != names.endConst(); ++it) texts.push_back(it->m_data);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "NONE", "INDENTATION", "EXPLORER"}), texts);
    qor::List<qor::String> patterns;
    qor_getDrawingPatternTypeStrings(patterns);
    EXPECT_EQ(4u, patterns.getSize());
}

TEST(CollisionEvents, HoldTheirReferencesAndACopyOfTheString)
{
    projectTest::FakeElement* element = new projectTest::FakeElement();
    projectTest::FakeElement* parent = new projectTest::FakeElement();
    // The event takes over the references passed to it and adds none. The count of 1 checked below
    // is therefore the test's reference and the event's; an event adding its own would make it 2.
    element->addRef();  // the event's reference
    parent->addRef();
    qor::String region("WidgetMove");
    qor::CollisionEvent* event = new qor::CollisionEvent(element, region, 3, parent, 0);
    // Changing the caller's string afterwards shows that the event does not refer to it.
    region = qor::String("changed");
    EXPECT_STREQ("WidgetMove", event->getString().m_data);
    EXPECT_EQ(element, event->getObject());
    EXPECT_EQ(parent, event->getParent());
    EXPECT_EQ(3u, event->getIndex());
    EXPECT_FALSE(event->isDeletePending());
    EXPECT_EQ(1u, element->getRefCount());
    // The event gives back both references. The test still holds one of each, so the elements are
    // alive and their counts can be read as 0.
    event->release();
    EXPECT_EQ(0u, element->getRefCount());
    EXPECT_EQ(0u, parent->getRefCount());
    element->release();
    parent->release();

    // Object and parent may both be null, in construction as well as on release. The last argument
    // is 1 here, and the event reports a pending deletion.
    qor::CollisionEvent* empty = new qor::CollisionEvent(nullptr, qor::String("DockingLayoutHSeparator"), 1, nullptr, 1);
    EXPECT_TRUE(empty->isDeletePending());
    empty->release();
}
