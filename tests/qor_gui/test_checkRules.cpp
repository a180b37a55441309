// What a check request does among sibling buttons and among a container view's list items.
#include "../qor_core/object_test_support.h"
#include "gui_test_support.h"
#include "qor_button.h"
#include "qor_checkRules.h"
#include "qor_separator.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using Behavior = qor::ButtonWidget2DBehaviorEnum;
using Mode = qor::SelectionModeEnum;

class CheckRules : public guiTest::StartedProjectWithGuiClasses {};

// A parent element with children written as "A:O K:C B:O | C:O w": a button of behaviour N(ormal),
// O(ption), C(heck), S(election) or E(xit) per name:letter, "|" a separator widget, "w" a plain
// widget. Statuses are written as one character per button in child order: 'x' checked, '.' not.
class Siblings {
public:
    // The factory's reference to the parent is kept until the destructor releases it. Words must
    // be separated by exactly one space, because an empty word would fall through to word.back(),
    // which needs at least one character.
    explicit Siblings(const std::string& layout) : m_parent(qor_createObject<qor::IElement2D<float> >())
    {
        size_t at = 0;
        while (at < layout.size()) {
            size_t end = layout.find(' ', at);
            if (end == std::string::npos) end = layout.size();
            const std::string word = layout.substr(at, end - at);
            // Steps over the space. After the last word this lands one past the size, which ends
            // the loop.
            at = end + 1;
            qor::IElement2D<float>* child = nullptr;
            if (word == "|") {
                child = new qor::SeparatorWidget2D<float>();
            } else if (word == "w") {
                child = new qor::Widget2D<float>();
            } else {
                qor::ButtonWidget2D<float>* button = new qor::ButtonWidget2D<float>();
                // The name is the part before the colon and the kind is the last character, so
                // "S2:S" gives the name S2 and the behaviour SELECTION. Any letter other than O,
                // C, S and E falls back to NORMAL.
                button->setName(word.substr(0, word.find(':')).c_str());
                const char kind = word.back();
                button->setBehavior(kind == 'O'   ? Behavior::OPTION
                                    : kind == 'C' ? Behavior::CHECK
                                    : kind == 'S' ? Behavior::SELECTION
                                    : kind == 'E' ? Behavior::EXIT
                                                  : Behavior::NORMAL);
                // Only buttons are remembered, so separators and plain widgets take no position in
                // a status string: "A:O K:C B:O | C:O D:O" needs five characters, not six.
                m_buttons.push_back(button);
                child = button;
            }
            m_parent->pushBack(child);
            // Gives up the creation reference. From here on the raw pointers in m_buttons rely on
            // the parent's child list keeping the buttons alive.
            child->release();
        }
    }
    ~Siblings() { m_parent->release(); }

    // Finds a button by name in child order, so the first of two equal names wins. An unknown name
    // is recorded as a test failure and yields null, which the tests dereference without a check;
    // names in a case must therefore occur in its layout.
    qor::ButtonWidget2D<float>* operator[](const std::string& name) const
    {
        for (qor::ButtonWidget2D<float>* button : m_buttons)
            if (name == button->getName().m_data) return button;
        ADD_FAILURE() << name;
        return nullptr;
    }
    // Writes the statuses straight into the buttons without going through setChecked, so no rule
    // is applied and the parent's anchor is not set. The string needs one character per button.
    void setStatuses(const std::string& statuses)
    {
        for (size_t index = 0; index < m_buttons.size(); ++index)
            m_buttons[index]->m_status =
                statuses[index] == 'x' ? qor::ButtonWidget2DStatusEnum::CHECK : qor::ButtonWidget2DStatusEnum::NORMAL;
    }
    std::string statuses() const
    {
        std::string result;
        for (qor::ButtonWidget2D<float>* button : m_buttons)
            result += button->getStatus() == qor::ButtonWidget2DStatusEnum::CHECK ? 'x' : '.';
        return result;
    }
    // The name of the parent's last checked element, which is where a SHIFT range starts. No
    // button in the layouts may be called "-", since that stands for null.
    std::string anchor() const
    {
        qor::IElement* last = m_parent->getLastCheckedElement(0);
        return last == nullptr ? "-" : last->getName().m_data;
    }

    qor::IElement2D<float>* m_parent;
    std::vector<qor::ButtonWidget2D<float>*> m_buttons;
};

// One setChecked call and the state expected right after it. A checked value of 0 asks for
// unchecking; 1 is the usual request, which can still switch a check button off.
struct Press {
    const char* button;
    bool_t checked;
    Mode mode;
    const char* statuses;  // after the press
    const char* anchor;    // the parent's last checked element after the press, "-" for none
};

// A layout with its starting statuses and a sequence of presses. The presses share one set of
// siblings, so a row's expectation builds on the state the previous row left.
struct SiblingCase {
    const char* what;
    const char* layout;
    const char* initial;
    std::vector<Press> presses;
};

} // namespace

TEST_F(CheckRules, AmongSiblingButtons)
{
    // The range case traced: S1 is checked and becomes the anchor; SHIFT on S3 checks S1 to S3 and
    // moves the anchor to S3; unchecking S2 gives "x.x." and leaves the anchor; SHIFT on S1 then
    // runs backwards from S3 and fills S2 again. Note the two ways of switching off: an explicit
    // uncheck keeps the anchor, whereas a toggle that ends unchecked clears it to "-".
    const SiblingCase cases[] = {
        {"push and exit buttons change nothing", "N:N E:E", "..", {{"N", 1, Mode::NONE, "..", "-"}, {"E", 1, Mode::NONE, "..", "-"}}},
        {"check button toggles", "K:C", ".", {{"K", 1, Mode::NONE, "x", "K"}, {"K", 1, Mode::SHIFT, ".", "-"}}},
        {"option groups end at separators; a check button inside stays", "A:O K:C B:O | C:O D:O", "xx.x.",
         {{"B", 1, Mode::NONE, ".xxx.", "B"}, {"D", 1, Mode::NONE, ".xx.x", "D"}}},
        {"other widgets inside a group neither end it nor change", "A:O w B:O", "x.", {{"B", 1, Mode::NONE, ".x", "B"}}},
        {"a lone option button", "A:O", ".", {{"A", 1, Mode::NONE, "x", "A"}}},
        {"unchecking changes only the button", "A:O B:O", ".x",
         {{"A", 1, Mode::NONE, "x.", "A"}, {"A", 0, Mode::SHIFT, "..", "A"}}},
        {"exclusive selection ignores separators", "S1:S S2:S | S3:S S4:S", "x.x.",
         {{"S2", 1, Mode::NONE, ".x..", "S2"}}},
        {"control toggles a selection button", "S1:S S2:S", "x.",
         {{"S2", 1, Mode::CONTROL, "xx", "S2"}, {"S2", 1, Mode::CONTROL, "x.", "-"}}},
        {"ranges from the anchor either way", "S1:S S2:S S3:S S4:S", "....",
         {{"S1", 1, Mode::NONE, "x...", "S1"},
          {"S3", 1, Mode::SHIFT, "xxx.", "S3"},
          {"S2", 0, Mode::NONE, "x.x.", "S3"},
          {"S1", 1, Mode::SHIFT, "xxx.", "S1"}}},
        {"a range without anchor checks the pressed button", "S1:S S2:S S3:S S4:S", "....",
         {{"S3", 1, Mode::SHIFT, "..x.", "S3"}}},
        {"a range on the anchor runs to the end", "S1:S S2:S K:C S3:S", "....",
         {{"S2", 1, Mode::NONE, ".x..", "S2"}, {"S2", 1, Mode::SHIFT, ".x.x", "S2"}}},
    };
    for (const SiblingCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Built anew for each case, so neither statuses nor an anchor carry over from the case
        // before.
        Siblings siblings(test.layout);
        siblings.setStatuses(test.initial);
        for (const Press& press : test.presses) {
            SCOPED_TRACE(press.button);
            siblings[press.button]->setChecked(press.checked, press.mode);
            EXPECT_EQ(press.statuses, siblings.statuses());
            EXPECT_EQ(press.anchor, siblings.anchor());
        }
    }

    // Without a parent only unchecking does something.
    for (Behavior behavior : {Behavior::CHECK, Behavior::OPTION, Behavior::SELECTION}) {
        qor::ButtonWidget2D<float> alone;
        alone.setBehavior(behavior);
        for (Mode mode : {Mode::NONE, Mode::CONTROL, Mode::SHIFT}) alone.setChecked(1, mode);
        EXPECT_EQ(qor::ButtonWidget2DStatusEnum::NORMAL, alone.getStatus());
        // Set directly, because the loop above has just shown that a check request cannot bring a
        // button without a parent into this state.
        alone.m_status = qor::ButtonWidget2DStatusEnum::CHECK;
        alone.setChecked(0, Mode::NONE);
        EXPECT_EQ(qor::ButtonWidget2DStatusEnum::NORMAL, alone.getStatus());
    }
}

TEST_F(CheckRules, ANullSiblingIsABrokenInvariant)
{
    Siblings siblings("S1:S S2:S");
    // The null goes behind S2, so the assertion is reached only when the loop over the siblings
    // continues past the pressed first button.
    siblings.m_parent->getNodes()->pushBack(nullptr);
    // The statement runs in a child process, so the abort does not end the test program. The
    // expected text contains the whole signature of setChecked and the asserted expression;
    // changing either means changing this pattern.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            siblings["S1"]->setChecked(1, Mode::NONE);
        },
        objectTest::exitedWithFailure,
        "void qor::ButtonWidget2D<T>::setChecked\\(bool_t, qor::SelectionModeEnum\\) \\[with T = float; bool_t = "
        "unsigned char\\]: assert\\(\\*it != NULL\\)");
}

// ---- the list-item check over a small stand-in of a container view and its items

namespace {

using ItemBehavior = qor::ListItem2DBehaviorEnum;
using ItemStatus = qor::ListItem2DStatusEnum;

// Derives from the plain object class and passes for a list item only through its answer to the
// class GUID query. The status is an ordinary field, so setting it has no side effects on a view.
class FakeListItem : public qor::Object {
public:
    FakeListItem(const char* name, ItemBehavior behavior) : m_name(name), m_behavior(behavior) {}
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == QOR_LIST_ITEM_2D_CLASS_GUID ? 1 : qor::Object::findClassGUID(guid);
    }
    ItemBehavior getBehavior() const { return m_behavior; }
    ItemStatus getStatus() const { return m_status; }
    void setStatus(ItemStatus status) { m_status = status; }

    std::string m_name;
    ItemBehavior m_behavior;
    ItemStatus m_status = ItemStatus::NORMAL;
};

// Holds the state that a check request reads and updates: the last checked item and the list of
// checked ones. The last item is a bare pointer without a reference of its own, so it must not
// outlive the item array. The list is owned here and both getters hand it out without adding a
// reference.
class FakeViewCompanion {
public:
    FakeViewCompanion() : m_checked(qor_createObject<qor::IListOfObjects>()) {}
    ~FakeViewCompanion() { m_checked->release(); }
    qor::IObject* getLastCheckedItem(bool_t) const { return m_last; }
    void setLastCheckedItem(FakeListItem* item) { m_last = item; }
    qor::IListOfObjects* getCheckedItems() const { return m_checked; }
    qor::IListOfObjects* getMutableCheckedItems(bool_t) { return m_checked; }
    void clearCheckedItems() { m_checked->clear(); }

    qor::IObject* m_last = nullptr;
    qor::IListOfObjects* m_checked;
};

// Items written as "O1:O O2:O |:P O3:O" (P: separator item, "0": a null entry, "f": a foreign object).
class ListItems {
public:
    // Parses like the button layouts, but also places null and foreign entries in the array. These
    // two kinds and the separators stay out of m_items, so they can be neither pressed nor given a
    // status character.
    explicit ListItems(const std::string& layout) : m_array(qor_createObject<qor::IArrayOfObjects>())
    {
        size_t at = 0;
        while (at < layout.size()) {
            size_t end = layout.find(' ', at);
            if (end == std::string::npos) end = layout.size();
            const std::string word = layout.substr(at, end - at);
            at = end + 1;
            if (word == "0") {
                m_array->pushBack(nullptr);
                continue;
            }
            if (word == "f") {
                // An empty object list serves as the foreign entry, being an object that is no
                // list item.
                qor::IObject* foreign = qor_createObject<qor::IListOfObjects>();
                m_array->pushBack(foreign);
                foreign->release();
                continue;
            }
            const char kind = word.back();
            FakeListItem* item = new FakeListItem(word.substr(0, word.find(':')).c_str(),
                                                  kind == 'O'   ? ItemBehavior::OPTION
                                                  : kind == 'C' ? ItemBehavior::CHECK
                                                  : kind == 'S' ? ItemBehavior::SELECTION
                                                  : kind == 'P' ? ItemBehavior::SEPARATOR
                                                                : ItemBehavior::NORMAL);
            m_array->pushBack(item);
            if (kind != 'P') m_items.push_back(item);
            item->release();
        }
    }
    ~ListItems() { m_array->release(); }

    FakeListItem* operator[](const std::string& name) const
    {
        for (FakeListItem* item : m_items)
            if (item->m_name == name) return item;
        ADD_FAILURE() << name;
        return nullptr;
    }
    // Changes only the items, not the view's list of checked ones, so the two disagree until the
    // next press.
    void setStatuses(const std::string& statuses)
    {
        for (size_t index = 0; index < m_items.size(); ++index)
            m_items[index]->m_status = statuses[index] == 'x' ? ItemStatus::CHECK : ItemStatus::NORMAL;
    }
    std::string statuses() const
    {
        std::string result;
        for (FakeListItem* item : m_items) result += item->m_status == ItemStatus::CHECK ? 'x' : '.';
        return result;
    }
    // Joins the names in list order with a space after each, giving "O1 O4 " for two entries and
    // an empty string for none. The cast result is used unchecked, so the list may hold nothing
    // but FakeListItem objects.
    std::string checkedList() const
    {
        std::string result;
        qor::IListOfObjects* list = m_view.m_checked;
        for (qor::ListOfObjectsIterator it = list->begin(); it != list->end(); ++it)
            result += dynamic_cast<FakeListItem*>(*it)->m_name + " ";
        return result;
    }
    void press(const std::string& name, bool_t checked, Mode mode)
    {
        qor::checkListItem(m_array, &m_view, (*this)[name], checked, mode);
    }

    qor::IArrayOfObjects* m_array;
    std::vector<FakeListItem*> m_items;
    FakeViewCompanion m_view;
};

} // namespace

TEST_F(CheckRules, AmongListItems)
{
    // Option items on both sides of a separator item: only the run of the pressed item changes.
    ListItems options("O1:O O2:O |:P O3:O O4:O");
    options.setStatuses("x.x.");
    // O4 lies behind the separator, so O3 is cleared while O1 keeps its check. O1 was never
    // pressed, yet it appears in the list below, which shows that the list is rebuilt from the
    // statuses rather than extended by the pressed item.
    options.press("O4", 1, Mode::NONE);
    EXPECT_EQ("x..x", options.statuses());
    EXPECT_EQ("O1 O4 ", options.checkedList());
    EXPECT_EQ(options["O4"], options.m_view.m_last);
    options.press("O2", 1, Mode::NONE);
    EXPECT_EQ(".x.x", options.statuses());

    // Ranges skip null and foreign entries; on the anchor itself the range is that item alone.
    ListItems selections("S1:S 0 S2:S f S3:S S4:S");
    selections.press("S1", 1, Mode::NONE);
    // The range from S1 to S3 passes the null entry and the foreign object, one in each gap.
    selections.press("S3", 1, Mode::SHIFT);
    EXPECT_EQ("xxx.", selections.statuses());
    EXPECT_EQ("S1 S2 S3 ", selections.checkedList());
    EXPECT_EQ(selections["S3"], selections.m_view.m_last);
    selections.press("S4", 1, Mode::NONE);
    EXPECT_EQ("...x", selections.statuses());
    // S4 is already the anchor here. Among sibling buttons the same press would check everything
    // up to the end.
    selections.press("S4", 1, Mode::SHIFT);
    EXPECT_EQ("...x", selections.statuses());
    EXPECT_EQ("S4 ", selections.checkedList());

    // Unchecking takes the item off the list and leaves the last checked item.
    selections.press("S4", 0, Mode::NONE);
    EXPECT_EQ("....", selections.statuses());
    EXPECT_EQ("", selections.checkedList());
    EXPECT_EQ(selections["S4"], selections.m_view.m_last);

    // Check items and control selections toggle; a plain item changes nothing but the list is rebuilt.
    ListItems toggles("K:C S:S N:N");
    // The plain item N is checked by hand, as a press cannot do it. It must then show up in the
    // rebuilt list.
    toggles.setStatuses("..x");
    toggles.press("K", 1, Mode::NONE);
    toggles.press("S", 1, Mode::CONTROL);
    EXPECT_EQ("xxx", toggles.statuses());
    toggles.press("N", 1, Mode::NONE);
    EXPECT_EQ("K S N ", toggles.checkedList());
    // The second press switches K off and clears the last checked item, unlike the explicit
    // uncheck of S4 above, which left it in place.
    toggles.press("K", 1, Mode::NONE);
    EXPECT_EQ(nullptr, toggles.m_view.m_last);
    EXPECT_EQ(".xx", toggles.statuses());
}
