/*
 * Tests the template classes: which class GUIDs they answer to, how they own their content,
 * descriptors and program, how they copy, and how they are saved and read back. A test builds a
 * template through the object factory, fills it, then checks it directly or after writing and
 * reading it. Reference counts start at 0 for a single owner, so the release made at 0 ends the
 * object. Tests often hand an object to a template and drop their own hold, or keep it to watch
 * the count. The fixture starts the project and registers the test program class first.
 */
#include "../qor_core/resource_test_support.h"
#include "project_test_support.h"
#include "qor_instance.h"
#include "qor_multiAspect.h"
#include "qor_projectWrappers.h"
#include "qor_template.h"
#include "textProgram_test_support.h"

#include <string>
#include <vector>

namespace templateTests {

namespace {

using projectTest::TestTextProgram;
using resourceTest::numberedGUID;

// Starts the project for each test and offers makers for two small objects that templates can
// hold. A made object has the count 0, so the caller must release it once, whether or not a
// template has taken it as well.
class Templates : public projectTest::StartedProject {
protected:
    void SetUp() override
    {
        // Google Test runs only the most derived SetUp, so without this call the project would not
        // be started.
        StartedProject::SetUp();
        // Reading makes objects by class name, so the test program class has to be registered
        // before a template holding one can be read back.
        qor_addObjectAllocator<TestTextProgram>();
    }

    // A plain element named name; one owner, the caller.
    static qor::IElement* element(const char* name)
    {
        qor::IElement* made = qor_createObject<qor::IElement>();
        made->setName(qor::String(name));
        return made;
    }

    // A descriptor of float values named name, with the given propagation paths; one owner, the caller.
    static qor::IVariableDescriptorAbstract* descriptor(const char* name, std::initializer_list<const char*> paths)
    {
        // The value type is float even for names such as Text.String; the tests look at names and
        // paths, not at the type.
        qor::IVariableDescriptorAbstract* made = qor_createObject<qor::IVariableDescriptor<float> >();
        made->setName(qor::String(name));
        // Paths are added in the order given, which is the order pathsOf reports later.
        for (const char* path : paths) made->pushBackPropagationPath(qor::String(path));
        return made;
    }
};

// Gives one "key=name" text per item, in the map's order, so a test sees both the key an item is
// stored under and the name it has now. A null map gives an empty list, as a map without items
// does, so tests that care about the difference check the pointer themselves.
std::vector<std::string> descriptorNames(const qor::IHashMapOfObjects<qor::String>* map)
{
    std::vector<std::string> names;
    if (map == nullptr) return names;
    // The map holds plain objects and the result of the cast is used directly, so the map passed
    // in must hold descriptors only.
    for (auto it = map->beginConst(); it != map->endConst(); ++it)
        names.push_back(std::string(it->m_first.m_data) + "=" +
                        dynamic_cast<qor::IVariableDescriptorAbstract*>(it->m_second)->getName().m_data);
    return names;
}

// Looks an item up by its key, not by the descriptor's current name. An unknown key gives an empty
// list, just as a descriptor without paths does, so compare the result with a list that is not
// empty. The map itself must not be null.
std::vector<std::string> pathsOf(const qor::IHashMapOfObjects<qor::String>* map, const char* name)
{
    std::vector<std::string> paths;
    auto it = map->findConst(qor::String(name));
    if (it == map->endConst()) return paths;
    const qor::List<qor::String>& list =
        dynamic_cast<qor::IVariableDescriptorAbstract*>(it->m_second)->getPropagationPaths();
    for (auto path = list.beginConst(); path != list.endConst(); ++path) paths.push_back(path->m_data);
    return paths;
}

std::string textOf(const qor::Array<unsigned char>& data)
{
    // The length is passed along, so the text does not depend on a terminating zero in the array.
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// The way back from textOf: turns text edited by a test into an object again, which the caller
// owns. Callers cast the result and then check it, as a null object and one of another class both
// come out of the cast as null.
qor::IObject* loadText(const std::string& text, const char* format)
{
    qor::Array<unsigned char> data;
    data.pushBackRange(text.data(), text.size());
    return qor_loadFromData(data, qor::String(format), qor::String(""));
}

// ---- identity

TEST_F(Templates, EveryClassAnswersItsOwnAndItsBasesClassGUIDs)
{
    const guid_t& plain = QOR_TEMPLATE_CLASS_GUID;
    // A row lists the GUIDs a class must answer to, its own first, and some it must refuse. The
    // refusals show separate chains: DynamicTemplate2D{float} answers to Template2D and Template,
    // but not to DynamicTemplate. The last two columns are the variable type and its size: float
    // rows have 9 and 4, double rows 10 and 8, and classes without a scalar type 78 and 0.
    const struct {
        const char* name;
        std::vector<guid_t> answers;
        std::vector<guid_t> refuses;
        int type;
        unsigned long size;
    } cases[] = {
        {"Template", {plain}, {QOR_TEMPLATE_2D_CLASS_GUID}, 78, 0},
        {"DynamicTemplate", {QOR_DYNAMIC_TEMPLATE_CLASS_GUID, plain}, {QOR_PROGRAMMABLE_TEMPLATE_CLASS_GUID}, 78, 0},
        {"ProgrammableTemplate",
         {QOR_PROGRAMMABLE_TEMPLATE_CLASS_GUID, QOR_DYNAMIC_TEMPLATE_CLASS_GUID, plain},
         {QOR_TEMPLATE_2D_CLASS_GUID},
         78,
         0},
        {"Template2D{float}", {QOR_TEMPLATE_2D_CLASS_GUID, plain}, {QOR_TEMPLATE_3D_CLASS_GUID}, 9, 4},
        {"Template2D{double}", {QOR_TEMPLATE_2D_CLASS_GUID, plain}, {QOR_DYNAMIC_TEMPLATE_2D_CLASS_GUID}, 10, 8},
        {"DynamicTemplate2D{float}",
         {QOR_DYNAMIC_TEMPLATE_2D_CLASS_GUID, QOR_TEMPLATE_2D_CLASS_GUID, plain},
         {QOR_DYNAMIC_TEMPLATE_CLASS_GUID},
         9,
         4},
        {"ProgrammableTemplate2D{double}",
         {QOR_PROGRAMMABLE_TEMPLATE_2D_CLASS_GUID, QOR_DYNAMIC_TEMPLATE_2D_CLASS_GUID, QOR_TEMPLATE_2D_CLASS_GUID, plain},
         {QOR_PROGRAMMABLE_TEMPLATE_CLASS_GUID, QOR_DYNAMIC_TEMPLATE_CLASS_GUID},
         10,
         8},
        {"DynamicTemplate3D{double}",
         {QOR_DYNAMIC_TEMPLATE_3D_CLASS_GUID, QOR_TEMPLATE_3D_CLASS_GUID, plain},
         {QOR_DYNAMIC_TEMPLATE_CLASS_GUID, QOR_TEMPLATE_2D_CLASS_GUID},
         10,
         8},
        {"ProgrammableTemplate3D{float}",
         {QOR_PROGRAMMABLE_TEMPLATE_3D_CLASS_GUID, QOR_DYNAMIC_TEMPLATE_3D_CLASS_GUID, QOR_TEMPLATE_3D_CLASS_GUID,
          plain},
         {QOR_PROGRAMMABLE_TEMPLATE_2D_CLASS_GUID},
         9,
         4},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Made from the registered name, scalar type in braces included, so this also checks that
        // a class is registered under the name it reports.
        qor::IObject* object = qor_createObjectFromName(entry.name);
        ASSERT_NE(nullptr, object);
        EXPECT_STREQ(entry.name, object->getClassName().m_data);
        EXPECT_EQ(100u, object->getClassVersion());
        // This is why the own GUID must stand first in answers; the order of the others does not
        // matter.
        EXPECT_EQ(entry.answers.front(), object->getClassGUID());
        for (const guid_t& guid : entry.answers) {
            EXPECT_TRUE(object->findClassGUID(guid));
            // Besides the yes or no of findClassGUID, the object must be able to hand out an
            // interface for the same level.
            EXPECT_NE(nullptr, object->findInterfaceObjectByClassGUID(guid));
        }
        for (const guid_t& guid : entry.refuses) EXPECT_FALSE(object->findClassGUID(guid));
        // The resource level answers below the template levels.
        EXPECT_TRUE(object->findClassGUID(QOR_RESOURCE_CLASS_GUID));
        EXPECT_EQ(entry.type, static_cast<int>(object->getClassVariableTypeEnum()));
        EXPECT_EQ(entry.size, object->getClassVariableTypeSize());
        object->release();
    }
}

// ---- content and program ownership

TEST_F(Templates, ContentAndProgramTakeTheNewOwnerFirst)
{
    // This class has all the levels in one object: content, descriptors, a suggested canvas and a
    // program.
    qor::IProgrammableTemplate2D<float>* made = qor_createObject<qor::IProgrammableTemplate2D<float> >();
    // With the argument 1 the getters add a reference for the caller, a step that has to be left
    // out when nothing is held.
    EXPECT_EQ(nullptr, made->getContent(1));
    EXPECT_EQ(nullptr, made->getProgram(1));

    qor::IElement* content = element("skin");
    made->setContent(content);
    // A count of 1 means two owners, the test and the template.
    EXPECT_EQ(1u, content->getRefCount());
    content->release(); // the template's owner is now the last one
    // Setting the held object again is the critical case. The count is 0 here, so releasing the
    // old content before adding the new owner would destroy the very object being set. Taken in
    // the right order, the count goes 0, 1, 0.
    made->setContent(content);
    ASSERT_EQ(content, made->getContent(0));
    EXPECT_STREQ("skin", content->getName().m_data);
    EXPECT_EQ(content, made->getContent(1));
    // getContent(0) added nothing and getContent(1) added one, so the test owes the release that
    // follows.
    EXPECT_EQ(1u, content->getRefCount());
    content->release();

    TestTextProgram* program = new TestTextProgram();
    made->setProgram(program);
    program->release();
    made->setProgram(program);
    EXPECT_EQ(program, made->getProgram(0));
    // The first set and the release gave 1 and 0, the second set changed nothing in the end, and
    // getProgram(0) adds no owner. The template alone holds the program now.
    EXPECT_EQ(0u, program->getRefCount());

    // clear empties every level.
    made->setCompatibleClassGUID(numberedGUID(1));
    qor::IVariableDescriptorAbstract* text = descriptor("Text.String", {});
    EXPECT_TRUE(made->pushBackVariableDescriptor(text));
    // Changed in place through the mutable getter, so that the comparison with a new canvas after
    // clear proves a reset.
    made->getMutableSuggestedItemCanvas2D().m_maxWidth = 3;
    made->clear();
    EXPECT_EQ(nullptr, made->getContent(0));
    EXPECT_EQ(nullptr, made->getProgram(0));
    EXPECT_EQ(nullptr, made->getVariableDescriptors());
    EXPECT_EQ(guid_t(), made->getCompatibleClassGUID());
    EXPECT_TRUE(made->getSuggestedItemCanvas2D() == qor::ItemCanvas2D<float>());
    // The map's reference was given back by clear, and the test's own hold keeps the descriptor
    // alive for this check.
    EXPECT_EQ(0u, text->getRefCount());
    text->release();
    // There is no content left to release at this point, and null must still be accepted.
    made->setContent(nullptr);
    made->release();
}

// ---- descriptors

TEST_F(Templates, DescriptorNamesAreUniqueAndTheMapIsMadeOnDemand)
{
    qor::IDynamicTemplate* made = qor_createObject<qor::IDynamicTemplate>();
    EXPECT_EQ(nullptr, made->getVariableDescriptors());
    // Removing from a template without a map fails, yet the attempt makes the map. A null map and
    // an empty one are therefore two states, and the file tests below tell them apart.
    EXPECT_FALSE(made->removeVariableDescriptor(qor::String("Text.String")));
    ASSERT_NE(nullptr, made->getVariableDescriptors());
    EXPECT_TRUE(made->getVariableDescriptors()->isEmpty());

    qor::IVariableDescriptorAbstract* first = descriptor("Text.String", {"nodes[Caption*].text"});
    qor::IVariableDescriptorAbstract* second = descriptor("Text.String", {});
    EXPECT_TRUE(made->pushBackVariableDescriptor(first));
    // The name is already a key, so the second descriptor is refused. Its count stays at 0 while
    // the first one's is 1: a refused descriptor still belongs to the caller alone.
    EXPECT_FALSE(made->pushBackVariableDescriptor(second));
    EXPECT_EQ(1u, first->getRefCount());
    EXPECT_EQ(0u, second->getRefCount());
    // Keyed by the name at the time of adding.
    first->setName(qor::String("Renamed"));
    EXPECT_EQ((std::vector<std::string>{"Text.String=Renamed"}), descriptorNames(made->getVariableDescriptors()));
    // Removal goes by the key as well, so the old name finds the descriptor although it is now
    // called Renamed.
    EXPECT_TRUE(made->removeVariableDescriptor(qor::String("Text.String")));
    EXPECT_EQ(0u, first->getRefCount());
    // Drops the map itself instead of emptying it, which brings back the null state from the start
    // of the test.
    made->clearAllVariableDescriptors();
    EXPECT_EQ(nullptr, made->getVariableDescriptors());
    first->release();
    second->release();
    made->release();
}

// Fills a template, clones it and then changes the clone, so that anything the two still shared
// would show up as a change in the source.
TEST_F(Templates, CopiesCloneContentDescriptorsAndProgram)
{
    qor::IProgrammableTemplate* source = qor_createObject<qor::IProgrammableTemplate>();
    source->setCompatibleClassGUID(numberedGUID(7));
    source->setCompatibleItemClassGUID(numberedGUID(8));
    qor::IElement* content = element("skin");
    source->setContent(content);
    content->release();
    qor::IVariableDescriptorAbstract* text = descriptor("Text.String", {"nodes[Caption].text"});
    source->pushBackVariableDescriptor(text);
    text->release();
    TestTextProgram* program = new TestTextProgram();
    program->m_content = "main() {}";
    source->setProgram(program);
    program->release();

    qor::IProgrammableTemplate* copy = dynamic_cast<qor::IProgrammableTemplate*>(source->clone());
    ASSERT_NE(nullptr, copy);
    // The clone comes with the count 0, so the caller is its only owner and one release ends it.
    EXPECT_EQ(1u, copy->getRefCount() + 1);
    EXPECT_EQ(numberedGUID(7), copy->getCompatibleClassGUID());
    EXPECT_EQ(numberedGUID(8), copy->getCompatibleItemClassGUID());
    ASSERT_NE(nullptr, copy->getContent(0));
    // Another pointer with the same name means the content was cloned; a shared content would give
    // equal pointers.
    EXPECT_NE(source->getContent(0), copy->getContent(0));
    EXPECT_STREQ("skin", copy->getContent(0)->getName().m_data);
    ASSERT_NE(nullptr, copy->getProgram(0));
    EXPECT_NE(source->getProgram(0), copy->getProgram(0));
    EXPECT_STREQ("main() {}", copy->getProgram(0)->getContent().m_data);
    EXPECT_EQ(descriptorNames(source->getVariableDescriptors()), descriptorNames(copy->getVariableDescriptors()));
    // A copied descriptor is a clone: changing it leaves the source's alone.
    auto copied = copy->getVariableDescriptors()->find(qor::String("Text.String"));
    // find leads to the held descriptor itself, so the path goes straight into the copy's map.
    // Afterwards the source must still have one path and the copy two.
    dynamic_cast<qor::IVariableDescriptorAbstract*>(copied->m_second)->pushBackPropagationPath(qor::String("x"));
    EXPECT_EQ((std::vector<std::string>{"nodes[Caption].text"}),
              pathsOf(source->getVariableDescriptors(), "Text.String"));
    EXPECT_EQ((std::vector<std::string>{"nodes[Caption].text", "x"}),
              pathsOf(copy->getVariableDescriptors(), "Text.String"));
    // The pointers are already known to differ; the rename shows that the name is not shared
    // either.
    copy->getContent(0)->setName(qor::String("changed"));
    EXPECT_STREQ("skin", source->getContent(0)->getName().m_data);
    copy->release();
    source->release();
}

// The one copy rule over the families: whole copies from the own class and T (a wrapper's held
// object counts), refusals of a base-class source and of the other scalar type, a self-copy.
TEST_F(Templates, CopiesTakeOnlyASourceOfTheirOwnClassAndScalarType)
{
    // Makes a template marked by its canvas width, the one value the cases use to see whether a
    // copy took place.
    auto dynamic2D = [](const char* canvasWidth) {
        qor::IDynamicTemplate2D<float>* made = qor_createObject<qor::IDynamicTemplate2D<float> >();
        made->getMutableSuggestedItemCanvas2D().m_fixedSize.width = static_cast<float>(std::atof(canvasWidth));
        return made;
    };
    qor::IDynamicTemplate2D<float>* target = dynamic2D("5");
    qor::IDynamicTemplate2D<float>* same = dynamic2D("40");
    // Has the canvas and the scalar type of the target but not its class, so it shows that a
    // refused copy does not take over even the part both have in common.
    qor::ITemplate2D<float>* base = qor_createObject<qor::ITemplate2D<float> >();
    qor::IDynamicTemplate2D<double>* otherScalar = qor_createObject<qor::IDynamicTemplate2D<double> >();
    qor::WDynamicTemplate2D<float>* wrapper = new qor::WDynamicTemplate2D<float>();
    wrapper->initObjectInterface();
    wrapper->getMutableSuggestedItemCanvas2D().m_fixedSize.width = 77;

    const std::string refused = "void qor::DynamicTemplate2D<T>::copyUnsafe(const qor::IObject*) [with T = "
                                "float]: The object to copy from is not a DynamicTemplate2D{float} object, nothing is "
                                "copied\n";
    // The rows share one target and run in order, so a width depends on the rows before it. The
    // target starts at 5, takes 40 from the first source, keeps it through two refusals and the
    // self-copy, and ends with the wrapper's 77. Adding or moving a row means working out these
    // numbers again.
    const struct {
        const char* label;
        qor::IObject* source;
        float width;
        std::string log;
    } cases[] = {
        {"same class", same, 40, ""},
        {"base class", base, 40, refused},
        {"other scalar type", otherScalar, 40, refused},
        {"self", target, 40, ""},
        {"wrapped", wrapper, 77, ""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        // The whole log is compared, so an accepted copy must also be silent.
        EXPECT_EQ(entry.log, objectTest::logOf([&] { target->copyUnsafe(entry.source); }));
        EXPECT_EQ(entry.width, target->getSuggestedItemCanvas2D().m_fixedSize.width);
    }
    // The generic copy reaches the same rule.
    target->copy(otherScalar);
    // Still the wrapper's width: the double template was refused on this way in as well.
    EXPECT_EQ(77, target->getSuggestedItemCanvas2D().m_fixedSize.width);
    wrapper->release();
    otherScalar->release();
    base->release();
    same->release();
    target->release();
}

// A source of another class is only logged, but null ends the process. EXPECT_EXIT therefore runs
// the call in a child process, and the test itself goes on.
TEST_F(Templates, ANullCopySourceIsFatal)
{
    qor::DynamicTemplate2D<float> made;
    // Only the child's error output is matched, so dup2 sends standard output there before the
    // call. The expected text is a regular expression, hence the escaped parentheses, brackets and
    // stars.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            made.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::DynamicTemplate2D<T>::copy_Backwards\\(const qor::DynamicTemplate2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}

// Every companion of these classes checks its owner, under the declared companion's signature.
template <class Owner, class Interface, class Abstract>
void expectNullOwnerRefused(const char* signature)
{
    using Companion = qor::BackwardsReserved<Owner, Interface, Abstract>;
    // The object made is a BackwardsReserved, but the message must show the constructor of
    // Abstract, so that is the signature to pass. It is used as a regular expression, and callers
    // have to escape its parentheses and stars. Standard output is redirected because only the
    // error output is matched.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Companion companion(nullptr);
        },
        objectTest::exitedWithFailure, std::string(signature) + ": assert\\(m_object != NULL\\)");
}

// Covers the plain template classes and the classes around the multi-aspect element. The three
// types in a call belong together: the owner, its interface and its companion.
TEST_F(Templates, CompanionsRefuseANullOwner)
{
    expectNullOwnerRefused<qor::Template, qor::ITemplate, qor::TemplateReserved>(
        "qor::TemplateReserved::TemplateReserved\\(qor::Template\\*\\)");
    expectNullOwnerRefused<qor::DynamicTemplate, qor::IDynamicTemplate, qor::DynamicTemplateReserved>(
        "qor::DynamicTemplateReserved::DynamicTemplateReserved\\(qor::DynamicTemplate\\*\\)");
    expectNullOwnerRefused<qor::ProgrammableTemplate, qor::IProgrammableTemplate, qor::ProgrammableTemplateReserved>(
        "qor::ProgrammableTemplateReserved::ProgrammableTemplateReserved\\(qor::ProgrammableTemplate\\*\\)");
    expectNullOwnerRefused<qor::ElementAspect, qor::IElementAspect, qor::ElementAspectReserved>(
        "qor::ElementAspectReserved::ElementAspectReserved\\(qor::ElementAspect\\*\\)");
    expectNullOwnerRefused<qor::AspectVariable, qor::IAspectVariable, qor::AspectVariableReserved>(
        "qor::AspectVariableReserved::AspectVariableReserved\\(qor::AspectVariable\\*\\)");
    expectNullOwnerRefused<qor::MultiAspectElement, qor::IMultiAspectElement, qor::MultiAspectElementReserved>(
        "qor::MultiAspectElementReserved::MultiAspectElementReserved\\(qor::MultiAspectElement\\*\\)");
}

// ---- files

TEST_F(Templates, RoundTripInEveryFormat)
{
    // The compatible item class GUID is left unset, so the formats have to carry an empty GUID
    // too.
    qor::IProgrammableTemplate2D<float>* source = qor_createObject<qor::IProgrammableTemplate2D<float> >();
    source->setName(qor::String("Button"));
    source->setCompatibleClassGUID(numberedGUID(3));
    qor::IElement* content = element("skin");
    source->setContent(content);
    content->release();
    for (const char* name : {"Text.String", "Background.Color"}) {
        qor::IVariableDescriptorAbstract* made = descriptor(name, {"nodes[Caption].text"});
        source->pushBackVariableDescriptor(made);
        made->release();
    }
    // Neighbouring numbers differ, so that swapped fields are noticed: placements 2 and 1, margins
    // 3 to 6, limits 10, 300, 20 and 400. In the XML below the placements appear as CENTER and
    // BOTTOM.
    const qor::ItemCanvas2D<float> canvas(qor::RectSize<float>(120, 24), 1, 0, 1, 0, 2, 1, 3, 4, 5, 6, 10, 300, 20,
                                          400);
    source->setSuggestedItemCanvas2D(canvas);
    TestTextProgram* program = new TestTextProgram();
    program->m_content = "x = 1;";
    source->setProgram(program);
    program->release();

    // The keys of each level after its base's: the template's, the descriptors, the canvas, the program.
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(source, data, qor::String("xml"), 0, qor::String("")));
    const std::string xml = textOf(data);
    size_t previous = 0;
    for (const char* key : {"<thumbnailResourceIDs", "<compatibleClassGUID> \"00000003-0000-4000-8000-000000000000\"",
                            "<compatibleItemClassGUID> \"\"", "<content", "<variableDescriptors",
                            "<suggestedItemCanvas2D", "<program"}) {
        // A key must lie after the one before it. A missing key gives npos, the largest position,
        // which makes the order checks of all later keys fail too, so the first message is the one
        // to read.
        const size_t at = xml.find(key);
        EXPECT_NE(std::string::npos, at) << key << "\n" << xml;
        EXPECT_LT(previous, at) << key;
        previous = at;
    }
    // The canvas: fourteen attributes, then its fixed size as an element.
    EXPECT_NE(std::string::npos,
              xml.find("<suggestedItemCanvas2D fitColumnWidth=\"TRUE\" fitRowHeight=\"FALSE\" addContentWidth=\"TRUE\" "
                       "addContentHeight=\"FALSE\" hPlacement=\"CENTER\" vPlacement=\"BOTTOM\" marginLeft=\"3\" "
                       "marginRight=\"4\" marginTop=\"5\" marginBottom=\"6\" minWidth=\"10\" maxWidth=\"300\" "
                       "minHeight=\"20\" maxHeight=\"400\">\n"
                       "        <fixedSize width=\"120\" height=\"24\" />\n"
                       "    </suggestedItemCanvas2D>"))
        << xml;

    // Content and program are fetched with 0 and stay owned by the template that was read, so
    // releasing that template is enough.
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::IProgrammableTemplate2D<float>* read =
            projectTest::roundTrip<qor::IProgrammableTemplate2D<float> >(source, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Button", read->getName().m_data);
        EXPECT_EQ(numberedGUID(3), read->getCompatibleClassGUID());
        // Written as an empty text, the unset GUID has to come back as the default value.
        EXPECT_EQ(guid_t(), read->getCompatibleItemClassGUID());
        ASSERT_NE(nullptr, read->getContent(0));
        EXPECT_STREQ("skin", read->getContent(0)->getName().m_data);
        // This is the order of adding; sorted by name, Background.Color would come first.
        EXPECT_EQ((std::vector<std::string>{"Text.String=Text.String", "Background.Color=Background.Color"}),
                  descriptorNames(read->getVariableDescriptors()));
        EXPECT_EQ((std::vector<std::string>{"nodes[Caption].text"}),
                  pathsOf(read->getVariableDescriptors(), "Background.Color"));
        EXPECT_TRUE(read->getSuggestedItemCanvas2D() == canvas);
        ASSERT_NE(nullptr, read->getProgram(0));
        EXPECT_STREQ("x = 1;", read->getProgram(0)->getContent().m_data);
        read->release();
    }
    source->release();
}

// Covers the absent values: null content, program and map must come back as null and not as empty
// objects.
TEST_F(Templates, AnEmptyTemplateWritesEmptyTextsAndNullObjects)
{
    qor::IProgrammableTemplate* empty = qor_createObject<qor::IProgrammableTemplate>();
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(empty, data, qor::String("xml"), 0, qor::String("")));
    const std::string xml = textOf(data);
    // The template level writes nothing as attributes: its GUID texts are elements of the second pass.
    const size_t open = xml.find("<fileObject");
    // Cuts out the opening tag up to its first closing bracket, so a key found in this part could
    // only be an attribute.
    const std::string tag = xml.substr(open, xml.find('>', open) - open);
    EXPECT_EQ(std::string::npos, tag.find("compatibleClassGUID")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<compatibleClassGUID")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<compatibleItemClassGUID")) << xml;

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::IProgrammableTemplate* read = projectTest::roundTrip<qor::IProgrammableTemplate>(empty, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(nullptr, read->getContent(0));
        EXPECT_EQ(nullptr, read->getProgram(0));
        EXPECT_EQ(nullptr, read->getVariableDescriptors());
        EXPECT_EQ(guid_t(), read->getCompatibleClassGUID());
        read->release();
    }
    // A map that was made, even empty, is written as a list and read back as a map.
    empty->removeVariableDescriptor(qor::String("none"));
    for (const char* format : projectTest::g_formats) {
        qor::IProgrammableTemplate* read = projectTest::roundTrip<qor::IProgrammableTemplate>(empty, format);
        ASSERT_NE(nullptr, read);
        // The loop above wanted null here; this one wants a map without items.
        ASSERT_NE(nullptr, read->getVariableDescriptors()) << format;
        EXPECT_TRUE(read->getVariableDescriptors()->isEmpty());
        read->release();
    }
    empty->release();
}

TEST_F(Templates, ReadDescriptorsKeepTheFirstOfANameAndSkipForeignItems)
{
    qor::IDynamicTemplate* source = qor_createObject<qor::IDynamicTemplate>();
    qor::IVariableDescriptorAbstract* first = descriptor("A", {"first"});
    qor::IVariableDescriptorAbstract* second = descriptor("B", {"second"});
    source->pushBackVariableDescriptor(first);
    source->pushBackVariableDescriptor(second);
    // The source keeps this descriptor under the key B, but the file now holds two descriptors
    // named A. Reading keys them by name, so the second is dropped and the path "first" remains.
    // The duplicate gives no message, as the expected log speaks only of the stranger.
    second->setName(qor::String("A"));
    // An item that is no descriptor, as a foreign file may hold.
    qor::IElement* stranger = element("stranger");
    // pushBackVariableDescriptor takes descriptors only, so the element is put into the map
    // directly, under a key of its own.
    source->getVariableDescriptors()->pushBack(qor::String("C"), stranger, nullptr);
    stranger->release();

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::IDynamicTemplate* read = nullptr;
        // The lambda sets read by reference, because logOf returns the text and not the object.
        const std::string log =
            objectTest::logOf([&] { read = projectTest::roundTrip<qor::IDynamicTemplate>(source, format); });
        EXPECT_EQ("bool_t qor::DynamicTemplate::readSerialized_Backwards(qor::IDeserializer*): The item of class "
                  "Element in variableDescriptors is not a variable descriptor, it is skipped\n",
                  log);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ((std::vector<std::string>{"A=A"}), descriptorNames(read->getVariableDescriptors()));
        EXPECT_EQ((std::vector<std::string>{"first"}), pathsOf(read->getVariableDescriptors(), "A"));
        read->release();
    }
    first->release();
    second->release();
    source->release();
}

TEST_F(Templates, AProgramOfAnotherClassIsNotTaken)
{
    qor::IProgrammableTemplate3D<double>* source = qor_createObject<qor::IProgrammableTemplate3D<double> >();
    TestTextProgram* program = new TestTextProgram();
    // The binary program class shares the text program's class GUID, but not its interface.
    program->m_className = "LanguageBinaryProgram";
    // The class name is changed before saving, as the file has to carry the other name.
    source->setProgram(program);
    program->release();
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::IProgrammableTemplate3D<double>* read = nullptr;
        // The captured text is not compared, since the outcome tested here is the object that
        // comes back.
        objectTest::logOf([&] { read = projectTest::roundTrip<qor::IProgrammableTemplate3D<double> >(source, format); });
        // Raw data has no lengths to step over an object that is not made: the read fails there.
        if (std::string(format) == "raw") {
            EXPECT_EQ(nullptr, read);
            continue;
        }
        ASSERT_NE(nullptr, read);
        // In the other formats the loss is limited to the program: the template is read with null
        // in its place.
        EXPECT_EQ(nullptr, read->getProgram(0));
        read->release();
    }
    source->release();
}

TEST_F(Templates, ACanvasKeyMissingFromATextFileTakesItsReadDefault)
{
    qor::IDynamicTemplate2D<double>* source = qor_createObject<qor::IDynamicTemplate2D<double> >();
    // The values set here differ from the defaults expected later, 1 against 0 for vPlacement and
    // 300 against 65536 for maxWidth, so a default cannot be mistaken for a saved value.
    qor::ItemCanvas2D<double>& canvas = source->getMutableSuggestedItemCanvas2D();
    canvas.m_hPlacement = 2;
    canvas.m_vPlacement = 1;
    canvas.m_maxWidth = 300;
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(source, data, qor::String("xml"), 0, qor::String("")));
    std::string xml = textOf(data);
    for (const std::string attribute : {" vPlacement=\"BOTTOM\"", " maxWidth=\"300"}) {
        const size_t at = xml.find(attribute);
        ASSERT_NE(std::string::npos, at) << xml;
        xml.erase(at, xml.find('"', at + attribute.size()) + 1 - at);
    }
    EXPECT_NE(std::string::npos, xml.find("hPlacement=\"CENTER\"")) << xml;
    qor::IDynamicTemplate2D<double>* read = dynamic_cast<qor::IDynamicTemplate2D<double>*>(loadText(xml, "xml"));
    ASSERT_NE(nullptr, read) << xml;
    EXPECT_EQ(2, read->getSuggestedItemCanvas2D().m_hPlacement);
    EXPECT_EQ(0, read->getSuggestedItemCanvas2D().m_vPlacement);
    EXPECT_EQ(65536, read->getSuggestedItemCanvas2D().m_maxWidth);
    read->release();

    // Without the canvas structure at all, the canvas keeps its defaults.
    const size_t open = xml.find("<suggestedItemCanvas2D");
    const std::string close = "</suggestedItemCanvas2D>";
    ASSERT_NE(std::string::npos, open);
    // Cuts from the opening tag to the end of the closing one, so the structure is gone and not
    // merely empty.
    xml.erase(open, xml.find(close) + close.size() - open);
    read = dynamic_cast<qor::IDynamicTemplate2D<double>*>(loadText(xml, "xml"));
    ASSERT_NE(nullptr, read) << xml;
    EXPECT_TRUE(read->getSuggestedItemCanvas2D() == qor::ItemCanvas2D<double>());
    read->release();
    source->release();
}

// Content, a descriptor with a path and a program are attached, so that a file cut short can also
// end inside nested objects and not just between the template's own fields.
TEST_F(Templates, EveryPrefixOfABinaryFileReadsAsFailureOrAPartialTemplate)
{
    qor::IProgrammableTemplate2D<float>* source = qor_createObject<qor::IProgrammableTemplate2D<float> >();
    qor::IElement* content = element("skin");
    source->setContent(content);
    content->release();
    qor::IVariableDescriptorAbstract* made = descriptor("Text.String", {"nodes[Caption].text"});
    source->pushBackVariableDescriptor(made);
    made->release();
    TestTextProgram* program = new TestTextProgram();
    source->setProgram(program);
    program->release();
    projectTest::readEveryPrefix(source);
    source->release();
}

// A skin as the skin builders make it, kept small: a dynamic template whose content is a multi-aspect
// element with one child per look, a descriptor and a suggested canvas; GUIDs from the fake counter.
TEST_F(Templates, ASkinTemplateMatchesTheGoldenFile)
{
    qor::IDynamicTemplate2D<float>* skin = qor_createObject<qor::IDynamicTemplate2D<float> >();
    skin->setName(qor::String("RegularButtonSkin"));
    skin->setCompatibleClassGUID(numberedGUID(1));
    qor::IMultiAspectElement* content = qor_createObject<qor::IMultiAspectElement>();
    content->setName(qor::String("RegularButton"));
    for (const char* action : {"Normal", "MouseOn"}) {
        qor::IElement* look = qor_createObject<qor::IElement>();
        look->setName(qor::String((std::string("RegularButtonAspect_") + action).c_str()));
        content->pushBack(look);
        qor::IElementAspect* aspect = qor_createObject<qor::IElementAspect>();
        aspect->setAction(qor::String(action));
        // The aspect names its look by GUID, so this link has to survive the GUID replacement and
        // the reading below, where it is resolved again.
        aspect->pushBackElementLayer(look->getGUID());
        content->pushBackAspect(aspect);
        aspect->release();
        look->release();
    }
    // Selects the second look, so that a restored selection can be told from one that merely falls
    // back to the first.
    content->selectAspectAction(qor::String("MouseOn"));
    skin->setContent(content);
    content->release();
    // Made here and not with the helper, because this descriptor is for strings and the helper's
    // are for floats.
    qor::IVariableDescriptorAbstract* caption = qor_createObject<qor::IVariableDescriptor<qor::String> >();
    caption->setName(qor::String("Text.String"));
    caption->pushBackPropagationPath(qor::String("nodes[RegularButtonAspect_*].name"));
    skin->pushBackVariableDescriptor(caption);
    caption->release();
    skin->setSuggestedItemCanvas2D(
        qor::ItemCanvas2D<float>(qor::RectSize<float>(80, 24), 0, 0, 1, 0, 2, 2, 4, 4, 2, 2, 40, 300, 24, 24));
    // New objects get GUIDs that differ from run to run, which no fixed file could match. The
    // replacement must come after the skin is complete and before it is saved; an object added
    // later would keep its own GUID.
    skin->replaceGUIDsWithFakeCounterGUIDs(1);

    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(skin, data, qor::String("xml"), 0, qor::String("")));
    const std::string golden = projectTest::readProjectDataFile("skin_template.xml");
    // Stops here when there is no golden text, before an empty one is compared and read.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(golden, textOf(data));
    skin->release();

    // The committed file reads back with its look selected and resolved.
    qor::IDynamicTemplate2D<float>* read = dynamic_cast<qor::IDynamicTemplate2D<float>*>(loadText(golden, "xml"));
    ASSERT_NE(nullptr, read);
    auto* readContent = dynamic_cast<qor::IMultiAspectElement*>(read->getContent(0));
    ASSERT_NE(nullptr, readContent);
    ASSERT_NE(nullptr, readContent->getRunningAspectLayers());
    // The first running layer must already lead to its object, and that object must be the look
    // selected before saving.
    EXPECT_STREQ("RegularButtonAspect_MouseOn",
                 dynamic_cast<qor::IElement*>((*readContent->getRunningAspectLayers())[0].getObject())->getName().m_data);
    EXPECT_EQ(2u, read->getSuggestedItemCanvas2D().m_vPlacement);
    read->release();
}

TEST_F(Templates, GUIDWalksReachTheContent)
{
    qor::ITemplate2D<float>* made = qor_createObject<qor::ITemplate2D<float> >();
    qor::IElement* content = element("skin");
    made->setContent(content);
    // Held by value, so it keeps the old GUID after the content gets a new one.
    const guid_t contentGUID = content->getGUID();
    ASSERT_NE(guid_t(), contentGUID);
    made->setCompatibleClassGUID(numberedGUID(12));
    qor::List<guid_t> guids;
    made->collectGUIDsWhereAvailable(1, guids);
    bool contentFound = false;
    for (auto it = guids.beginConst(); it != guids.endConst(); ++it) {
        contentFound = contentFound || *it == contentGUID;
        // This GUID names a class and not an object, so the walk has to leave it out. If it were
        // regenerated, the template would no longer name its compatible class.
        EXPECT_NE(numberedGUID(12), *it);
    }
    EXPECT_TRUE(contentFound);
    made->regenerateGUIDsWhereAvailable(1);
    // The template still holds the same object, only its GUID is new. The test kept its own
    // reference and can ask the object directly.
    EXPECT_NE(contentGUID, content->getGUID());
    EXPECT_EQ(numberedGUID(12), made->getCompatibleClassGUID());
    content->release();
    made->release();
}

} // namespace

} // namespace templateTests
