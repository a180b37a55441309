// Every builder in the gui function table, called through its entry with small arguments: what each
// gives is a whole template of its own. The slots are walked by the table, so a builder is checked as
// soon as the gui module's start-up stores it; empty slots are passed over.
#include "qor_moduleFunctionEntry.h"
#include "skin_test_support.h"

#include <set>
#include <type_traits>

namespace {

using skinTest::Element;
using skinTest::Template;
using qor::Rect;

// One value of every type a builder takes, handed out by conversion to the parameter's type.
struct SmallArguments {
    // Set by `BuilderTable::arguments()`. The reference conversions below hand out these members
    // themselves, so a builder's reference parameters refer into this object, which has to outlive
    // the call.
    Rect<float> rect;
    qor::IMaterial* material;
    // A `Template*` parameter gets `templates[0]` and a `Template**` parameter gets the whole
    // array. A builder called as `<T, T, T>` is therefore given the same template three times,
    // while slots 5 to 8 can read up to five different ones.
    Template* templates[5];
    qor::RectSize<float> size;
    guid_t guid;
    qor::ColorRGBA<float> colour;

    operator const Rect<float>&() const { return rect; }
    operator qor::IMaterial*() const { return material; }
    operator Template*() const { return templates[0]; }
    // In a const method the array's elements are themselves const pointers, so the cast is needed
    // to give the plain `Template**` that the builders take.
    operator Template**() const { return const_cast<Template**>(templates); }
    operator const qor::RectSize<float>&() const { return size; }
    operator const guid_t&() const { return guid; }
    operator const qor::ColorRGBA<float>&() const { return colour; }
    // The two integer conversions can stand side by side because overload resolution prefers the
    // operator that returns exactly the parameter's type. An unsigned int parameter gets 2, not 1.
    operator unsigned int() const { return 2; }
    operator unsigned char() const { return 1; }
};

using Call = Template* (*)(qor::objectAllocator_FUNC entry, const SmallArguments& arguments);

// The entry called as a builder of the parameters A.
template <class... A>
Template* callAs(qor::objectAllocator_FUNC entry, const SmallArguments& arguments)
{
    // Each type in `A` picks its own conversion operator of `SmallArguments`, so `callAs<M, U>`
    // passes the material and then 2. The stored entry has lost its signature, and calling it
    // through a wrong one is undefined behaviour, so `A` has to repeat the builder's parameters
    // exactly, in order. With an empty `A`, as in slot 33, the builder is called without
    // arguments.
    return qor::fromModuleFunctionEntry<Template*(A...)>(entry)(static_cast<A>(arguments)...);
}

using R = const Rect<float>&;
using M = qor::IMaterial*;
using T = Template*;
using TT = Template**;
using B = bool_t;
using U = unsigned int;
using G = const guid_t&;
using S = const qor::RectSize<float>&;
using C = const qor::ColorRGBA<float>&;

// The builders' parameters and the class of widget each skin is for (no class: a widget template).
const guid_t NO_CLASS = guid_t();
// `slot` is the index into the module's entries, and `call` is the `callAs` instance that knows
// the parameters of that entry. Instances for different parameter lists all have the type `Call`,
// which is what lets builders of different signatures share one table. The class GUID is compared
// with what the finished template reports.
const struct {
    unsigned int slot;
    Call call;
    const guid_t& compatibleClass;
} g_slots[] = {
    {0, &callAs<R, R, R, M, M, M>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {1, &callAs<R, R, R, M, M>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {2, &callAs<R, R, M, U, B>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {3, &callAs<M, M, U, B>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {4, &callAs<R, R, M, M>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {5, &callAs<TT, M, M, M, M, M, M>, QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID},
    {6, &callAs<TT, M, M, M, M, M, M>, QOR_FRAME_WINDOW_WIDGET_2D_CLASS_GUID},
    {7, &callAs<TT, B>, QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID},
    {8, &callAs<TT, B>, QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID},
    {9, &callAs<R, R, R, M, M, M, M, M, M, T, T>, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID},
    {10, &callAs<R, R, R, M, M, M, M, M, M>, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID},
    {11, &callAs<R, R, R, M, M, M, M, M, M, T>, QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID},
    {12, &callAs<R, R, R, M, M, M, M, M, M, T>, QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID},
    {13, &callAs<M, M, M>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {14, &callAs<M, M, M>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {15, &callAs<R, R, R, R, M, M, M, T, T>, QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID},
    {16, &callAs<M, M, M, M, B>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {17, &callAs<R, R, R, R, M, M, M, T, T>, QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID},
    {18, &callAs<M, M, M, M, B>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {19, &callAs<R, R, R, R, M, M, M, T, T>, QOR_PROPERTY_VIEW_WIDGET_2D_CLASS_GUID},
    {20, &callAs<T>, QOR_WIDGET_2D_CLASS_GUID},
    {21, &callAs<T, T, G, U>, QOR_WIDGET_2D_CLASS_GUID},
    {22, &callAs<T, T, T, B>, QOR_WIDGET_2D_CLASS_GUID},
    {23, &callAs<T, T, T, T>, QOR_WIDGET_2D_CLASS_GUID},
    {24, &callAs<T, T>, QOR_WIDGET_2D_CLASS_GUID},
    {25, &callAs<R, R, R, R, M, M, M, T, T>, QOR_MENU_BOX_WIDGET_2D_CLASS_GUID},
    {26, &callAs<M, M, M, M>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {27, &callAs<M, M, M, M>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {28, &callAs<M, M>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {29, &callAs<R, R, R, R, R, R, R, M, M, M, M, M, M, M, M>, QOR_COMBO_BOX_WIDGET_2D_CLASS_GUID},
    {30, &callAs<M, B>, QOR_SEPARATOR_WIDGET_2D_CLASS_GUID},
    {31, &callAs<R, R, R, M, M, M, M, T>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {32, &callAs<R, R, R, R, M, M, M>, QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID},
    {33, &callAs<>, QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID},
    {34, &callAs<R, R, R, R, R, M, M, M>, QOR_TOOL_BAR_WIDGET_2D_CLASS_GUID},
    {35, &callAs<R, R, R, R, M, M, M, M, M>, QOR_BUTTON_WIDGET_2D_CLASS_GUID},
    {36, &callAs<R, R, R, R, R, M, M, M>, QOR_FRAME_BOX_WIDGET_2D_CLASS_GUID},
    {37, &callAs<R, R, R, R, M, M, M, T, T>, QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID},
    {38, &callAs<T>, NO_CLASS},
    {39, &callAs<T>, NO_CLASS},
    {40, &callAs<T>, NO_CLASS},
    {41, &callAs<T>, NO_CLASS},
    {42, &callAs<T>, NO_CLASS},
    {43, &callAs<T>, NO_CLASS},
    {44, &callAs<T, S, G, G, U>, NO_CLASS},
    {45, &callAs<T, S, G, G, U>, NO_CLASS},
    {46, &callAs<T, S, G, G, U>, NO_CLASS},
    {47, &callAs<T>, NO_CLASS},
    {48, &callAs<T>, NO_CLASS},
    {49, &callAs<T>, NO_CLASS},
    {50, &callAs<T>, NO_CLASS},
    {51, &callAs<T>, NO_CLASS},
    {52, &callAs<T>, NO_CLASS},
    {53, &callAs<T>, NO_CLASS},
    {54, &callAs<T>, NO_CLASS},
    {55, &callAs<T>, NO_CLASS},
    {56, &callAs<T>, NO_CLASS},
    {57, &callAs<T>, NO_CLASS},
    {58, &callAs<T>, NO_CLASS},
    {59, &callAs<T, T, G, G>, NO_CLASS},
    {60, &callAs<T, T>, NO_CLASS},
    {61, &callAs<T, T>, NO_CLASS},
    {62, &callAs<T, T, T>, NO_CLASS},
    {63, &callAs<T, T, T>, NO_CLASS},
    {64, &callAs<T, T>, NO_CLASS},
    {65, &callAs<T, C, U>, NO_CLASS},
    {66, &callAs<T, T, T, T>, NO_CLASS},
    {67, &callAs<T, C, U, U>, NO_CLASS},
};
// Rows 0 to 67 make 68. This compares counts, so a slot added to the table without a row stops the
// build; the slot numbers are written by hand and have to stay distinct.
static_assert(sizeof(g_slots) / sizeof(g_slots[0]) == qor::GUI_FUNCTION_TABLE_SIZE, "one row per slot");

// The declared builders have the parameters their rows call them with.
#define QOR_TEST_TAKES(builder, ...) \
    static_assert(std::is_same<decltype(&qor::builder), Template* (*)(__VA_ARGS__)>::value, #builder);
// The match is exact: a parameter changed from a reference to a value, or two swapped, stops the
// build here before a call through the wrong signature can run. The list is to be kept equal to
// the builder's row, as `M, B` here and `callAs<M, B>` in slot 30. `decltype` does not evaluate
// the builder, so nothing is called.
QOR_TEST_TAKES(guiCreateRegularButtonAspectTemplate, R, R, R, M, M, M)
QOR_TEST_TAKES(guiCreateWindowButtonAspectTemplate, R, R, M, U, B)
QOR_TEST_TAKES(guiCreateScrollBarButtonAspectTemplate, M, M, U, B)
QOR_TEST_TAKES(guiCreateFormWindowAspectTemplate, TT, M, M, M, M, M, M)
QOR_TEST_TAKES(guiCreateTextBoxAspectTemplate, R, R, R, M, M, M, M, M, M, T, T)
QOR_TEST_TAKES(guiCreateNumberBoxItemAspectTemplate, R, R, R, M, M, M, M, M, M, T)
QOR_TEST_TAKES(guiCreateSingleRowTreeItemAspectTemplate, M, M, M, M, B)
QOR_TEST_TAKES(guiCreatePropertyViewAspectTemplate, R, R, R, R, M, M, M, T, T)
QOR_TEST_TAKES(guiCreateComboBoxAspectTemplate, R, R, R, R, R, R, R, M, M, M, M, M, M, M, M)
QOR_TEST_TAKES(guiCreateSeparatorAspectTemplate, M, B)
QOR_TEST_TAKES(guiCreateToolBarCheckButtonWidgetTemplate, T, S, G, G, U)
QOR_TEST_TAKES(guiCreateIconViewWidgetTemplate, T, T, G, G)
QOR_TEST_TAKES(guiCreateComboBoxWidgetTemplate, T, T, T)
QOR_TEST_TAKES(guiCreateMenuBoxWidgetTemplate, T, C, U)
QOR_TEST_TAKES(guiCreateMenuBarWidgetTemplate, T, T, T, T)
QOR_TEST_TAKES(guiCreateIconsMenuBoxWidgetTemplate, T, C, U, U)
#undef QOR_TEST_TAKES

class BuilderTable : public skinTest::StartedSkins {
protected:
    // A member of the fixture because `material()` and `boundTemplate()` are reached through it.
    SmallArguments arguments()
    {
        SmallArguments made;
        made.rect = Rect<float>(0, 0, 24, 24);
        // One material serves every material parameter, so a builder taking eight of them gets the
        // same pointer eight times.
        made.material = material("m");
        // The bound is the length of `templates`. The templates are made from the strings "0" to
        // "4", which keeps them apart.
        for (size_t index = 0; index < 5; ++index) made.templates[index] = boundTemplate(std::to_string(index));
        made.size = qor::RectSize<float>(16, 16);
        // Builders with two GUID parameters, such as slots 44 to 46 and 59, get this same value
        // for both.
        qor_generateGUID(made.guid);
        made.colour = qor::ColorRGBA<float>(1, 1, 1, 1);
        return made;
    }
};

// Every element below the root, the root included; a null child is reported and passed over.
void collectElements(Element* root, std::vector<Element*>& elements, std::string& nullChildren)
{
    // A parent goes in before its children, so the root is at the front of the list, and `guidsOf`
    // relies on that. The root must not be null. Each null child adds a space and its parent's
    // name: two of them under "Root" give " Root Root".
    elements.push_back(root);
    for (Element* child : skinTest::childrenOf(root)) {
        if (child == nullptr)
            nullChildren += std::string(" ") + root->getName().m_data;
        else
            collectElements(child, elements, nullChildren);
    }
}

// The GUIDs of the template, its elements with their attributes, its aspects and its descriptors.
std::set<std::string> guidsOf(const Template* made, const std::vector<Element*>& elements)
{
    // The set is used to look for GUIDs common to two templates, so it does no harm that something
    // reached twice is kept once.
    std::set<std::string> guids{skinTest::guidKey(made->getGUID())};
    for (Element* element : elements) {
        guids.insert(skinTest::guidKey(element->getGUID()));
        // Indices 0 to 3 are asked for on every element, and those that give null are left out.
        for (uint32_t index = 0; index < 4; ++index)
            if (qor::IGraphicsAttribute* attribute = element->getGraphicsAttribute(index))
                guids.insert(skinTest::guidKey(attribute->getGUID()));
        if (auto attribute = element->getPhysicsAttribute(0))
            guids.insert(skinTest::guidKey(attribute->getGUID()));
    }
    // Aspects are read from the root alone, which is the front element; `elements` must therefore
    // not be empty.
    for (qor::IElementAspect* aspect : skinTest::aspectsOf(elements.front()))
        guids.insert(skinTest::guidKey(aspect->getGUID()));
    // For a template that is not dynamic the cast gives null and this part is skipped, as it is
    // when there is no descriptor map.
    if (auto dynamic = dynamic_cast<const qor::IDynamicTemplate2D<float>*>(made))
        if (const qor::IHashMapOfObjects<qor::String>* descriptors = dynamic->getVariableDescriptors())
            for (auto it = descriptors->beginConst(); it != descriptors->endConst(); ++it)
                guids.insert(skinTest::guidKey(it->m_second->getGUID()));
    return guids;
}

} // namespace

// For each filled slot the builder runs twice with the same arguments. The first result is checked
// for its class, its element tree and its aspects, then the GUIDs of both results are compared.
TEST_F(BuilderTable, EveryStoredBuilderGivesAWholeTemplateOfItsOwn)
{
    // Shared by all calls. A builder that placed one of these argument objects itself in its tree
    // would show the same GUID in both results and fail the comparison below.
    const SmallArguments given = arguments();
    unsigned int filled = 0;
    for (const auto& row : g_slots) {
        const qor::objectAllocator_FUNC entry = m_data->m_gui->m_entries[row.slot];
        if (entry == nullptr) continue;
        // Counted before the checks, so the total says how many slots hold a builder, whatever its
        // result.
        ++filled;
        // Names the slot in every failure reported during this pass, since the checks are the same
        // for all rows.
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        Template* first = row.call(entry, given);
        // An `ASSERT` leaves the whole test, so the slots after a failing one are not visited; the
        // `EXPECT` checks let the loop go on.
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(row.compatibleClass, first->getCompatibleClassGUID());
        // Gives null both for missing content and for content that is not an element, so the one
        // check below covers the two cases.
        Element* content = dynamic_cast<Element*>(first->getContent(0));
        ASSERT_NE(nullptr, content);
        std::vector<Element*> elements;
        std::string nullChildren;
        collectElements(content, elements, nullChildren);
        // An empty string means no null child was met; otherwise the failure prints the names of
        // the parents.
        EXPECT_EQ("", nullChildren);
        // Each aspect shows elements of the content, its own root first.
        std::set<std::string> elementGUIDs;
        for (Element* element : elements) elementGUIDs.insert(key(element->getGUID()));
        for (qor::IElementAspect* aspect : skinTest::aspectsOf(content)) {
            const qor::Array<qor::ObjectGUIDReference>& layers = aspect->getElementLayers();
            // An aspect without layers would pass the loop below with nothing compared, so at
            // least one is required first.
            ASSERT_LT(0u, layers.getSize()) << skinTest::aspectName(aspect);
            for (unsigned long index = 0; index < layers.getSize(); ++index)
                EXPECT_EQ(1u, elementGUIDs.count(key(layers[index].m_guid))) << skinTest::aspectName(aspect);
        }
        // A second call shares no object with the first.
        Template* second = row.call(entry, given);
        ASSERT_NE(nullptr, second);
        // Kept apart from `elements`, as `guidsOf` needs the list of one tree with that tree's
        // root at the front.
        std::vector<Element*> secondElements;
        collectElements(dynamic_cast<Element*>(second->getContent(0)), secondElements, nullChildren);
        const std::set<std::string> firstGUIDs = guidsOf(first, elements);
        // A single common GUID fails, be it of the template, an element, an attribute, an aspect
        // or a descriptor.
        for (const std::string& guid : guidsOf(second, secondElements)) EXPECT_EQ(0u, firstGUIDs.count(guid));
        // Released after the comparison, because both element lists hold plain pointers into the
        // templates' content.
        second->release();
        first->release();
    }
    // The slots of the builders landed so far.
    EXPECT_LE(53u, filled);
}
