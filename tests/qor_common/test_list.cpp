/*
 * Exercises a doubly linked list, its iterators, its warnings and its reference count. The list
 * has three forms that each change must keep: empty with both pointers null, one item with m_tail
 * null, and longer with m_tail on the last node. Helpers build lists from numbers and read them
 * back, and isWellFormed checks form and links together. One fixture runs without application data
 * and captures warnings from standard output; the other sets application data and reads the
 * warnings from a log file in a temporary directory.
 */
#include "qor_applicationData.h"
#include "qor_list.h"
#include "qor_string.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace listTests {

namespace {

// A class item that counts its live instances, so that leaks and double destruction show.
struct Tracked {
    static int s_live;
    // The value -1 marks a default item, which the placeholder test tells apart from the values
    // that tests store.
    Tracked() : m_value(-1) { ++s_live; }
    Tracked(int value) : m_value(value) { ++s_live; }
    // Declaring a copy constructor leaves the class without an implicit move, so temporaries
    // passed to the list are copied and counted as well.
    Tracked(const Tracked& other) : m_value(other.m_value) { ++s_live; }
    // Leaves the counter alone, since both objects were alive before and stay alive.
    Tracked& operator=(const Tracked& other) {
        m_value = other.m_value;
        return *this;
    }
    ~Tracked() { --s_live; }
    int m_value;
};
int Tracked::s_live = 0;

// The members are static because qor::Allocator is filled with plain function pointers. The
// counters are therefore shared by all lists using it and are reset by the test that reads them.
struct CountingAllocator {
    static int s_allocations;
    static int s_frees;
    static void* allocate(unsigned long size) { return ++s_allocations, qor_malloc(size); }
    static void free(void* block) {
        // A null block releases nothing, so it is not counted; frees can then be compared with
        // allocations one to one.
        if (block != nullptr) ++s_frees;
        qor_free(block);
    }
};
int CountingAllocator::s_allocations = 0;
int CountingAllocator::s_frees = 0;

// Walks the list both ways and checks the three forms of m_head/m_tail and the links.
template <typename T>
::testing::AssertionResult isWellFormed(const qor::List<T>& list) {
    // Each form is checked against m_tail: null for no item, null again for one item, and the last
    // node reached for more. A node count in the failure text shows where a back link breaks.
    if (list.m_head == nullptr)
        return list.m_tail == nullptr ? ::testing::AssertionSuccess()
                                      : ::testing::AssertionFailure() << "m_tail set on an empty list";
    if (list.m_head->m_prev != nullptr) return ::testing::AssertionFailure() << "first node has a predecessor";
    const typename qor::List<T>::ListNode* node = list.m_head;
    unsigned long count = 1;
    while (node->m_next != nullptr) {
        if (node->m_next->m_prev != node) return ::testing::AssertionFailure() << "broken back link at " << count;
        node = node->m_next;
        ++count;
    }
    if (count == 1 && list.m_tail != nullptr) return ::testing::AssertionFailure() << "m_tail set with one item";
    if (count > 1 && list.m_tail != node) return ::testing::AssertionFailure() << "m_tail is not the last node";
    return ::testing::AssertionSuccess();
}

std::vector<int> contents(const qor::List<int>& list) {
    std::vector<int> items;
    for (qor::List<int>::const_iterator position = list.beginConst(); position != list.endConst(); ++position)
        items.push_back(*position);
    return items;
}

qor::List<int> makeList(std::initializer_list<int> items) {
    qor::List<int> list;
    for (int item : items) list.pushBack(item);
    return list;
}

// Index 0 gives begin(), which on an empty list equals end(). An index past the last item stops at
// end(), because advancing there changes nothing.
qor::List<int>::iterator at(qor::List<int>& list, int index) {
    qor::List<int>::iterator position = list.begin();
    while (index-- > 0) ++position;
    return position;
}

// Runs `operation` and gives what it printed (the short log form when no application data is set).
template <typename Operation>
std::string captured(Operation operation) {
    testing::internal::CaptureStdout();
    operation();
    return testing::internal::GetCapturedStdout();
}

const char* const kNullEntryWarning = "WARNING: Unable to remove NULL entry from the list\n";
const char* const kEmptyPopWarning = "WARNING: Cannot pop further, the list is empty\n";

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With application data set, warnings would take their long form and the comparisons with
        // the short texts would fail.
        ASSERT_EQ(qor_getApplicationData(), nullptr);
        Tracked::s_live = 0;
    }
    // Runs after the test body's own lists are destroyed. A positive count means an item was
    // leaked, a negative one that an item was destroyed twice.
    void TearDown() override { EXPECT_EQ(Tracked::s_live, 0) << "class items leaked or destroyed twice"; }
};

// ---- forms and iterators

TEST_F(ListTest, EmptyListHasNoItemsAndEqualEnds) {
    qor::List<int*> list;
    EXPECT_EQ(list.getSize(), 0u);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.begin() == list.end());
    EXPECT_TRUE(list.beginConst() == list.endConst());
    EXPECT_EQ(list.end().m_previous, nullptr);
    EXPECT_EQ(list.end().m_container, &list);
}

TEST_F(ListTest, OneItemLeavesTheTailNull) {
    qor::List<int> list;
    list.pushBack(5);
    EXPECT_EQ(list.m_tail, nullptr);
    EXPECT_EQ(&list.front(), &list.back());
    EXPECT_EQ(&list.frontConst(), &list.backConst());
    // While m_tail is null for a single item, end() has to take its predecessor from m_head, or
    // stepping back from the end would lose that item.
    EXPECT_EQ(list.end().m_previous, list.m_head);
    EXPECT_EQ(list.getSize(), 1u);

    // The change from one item to two has to set m_tail to the old head, the node holding 5.
    // Removing down to one item must make it null again, whichever end is removed.
    list.pushFront(4);
    EXPECT_TRUE(isWellFormed(list));
    EXPECT_EQ(list.m_tail->m_item, 5);
    EXPECT_EQ(contents(list), (std::vector<int>{4, 5}));

    qor::List<int>::iterator first = list.begin();
    list.remove(first);
    EXPECT_TRUE(isWellFormed(list));
    EXPECT_EQ(list.m_tail, nullptr);

    list.pushBack(6);
    EXPECT_TRUE(isWellFormed(list));
    qor::List<int>::iterator last = at(list, 1);
    list.remove(last);
    EXPECT_TRUE(isWellFormed(list));
    EXPECT_EQ(contents(list), (std::vector<int>{5}));

    qor::List<int> fronted;
    fronted.pushFront(1);
    fronted.pushFront(0);
    EXPECT_TRUE(isWellFormed(fronted));
    EXPECT_EQ(contents(fronted), (std::vector<int>{0, 1}));
}

TEST_F(ListTest, IteratorsStepWithinTheEnds) {
    qor::List<int> list = makeList({1, 2, 3});
    // The end position has no current node and steps back through m_previous, which names the node
    // holding 3.
    qor::List<int>::iterator position = list.end();
    --position;
    EXPECT_EQ(*position, 3);
    ++position;
    EXPECT_TRUE(position == list.end());
    ++position;
    EXPECT_TRUE(position == list.end()) << "advancing at the end changes nothing";

    position = list.begin();
    --position;
    EXPECT_TRUE(position == list.begin()) << "stepping back at the first item changes nothing";
    // The postfix forms return the old position: this reads 1 and moves to 2, and the later
    // decrement reads 2 and moves back to 1.
    EXPECT_EQ(*position++, 1);
    EXPECT_EQ(*position, 2);
    EXPECT_EQ(*position--, 2);
    EXPECT_EQ(*position, 1);
}

TEST_F(ListTest, IteratorsAreEqualOnlyWhenAllThreeFieldsAre) {
    qor::List<int> list = makeList({1, 2});
    qor::List<int> other = makeList({1, 2});
    const qor::List<int>::iterator reference = list.begin();
    // Each copy differs from reference in a single field, so a comparison that skipped that field
    // would show up here.
    qor::List<int>::iterator otherContainer = reference;
    otherContainer.m_container = &other;
    qor::List<int>::iterator otherCurrent = reference;
    otherCurrent.m_current = list.m_tail;
    qor::List<int>::iterator otherPrevious = reference;
    otherPrevious.m_previous = list.m_tail;
    EXPECT_TRUE(reference == list.begin());
    EXPECT_FALSE(reference == otherContainer);
    EXPECT_FALSE(reference == otherCurrent);
    EXPECT_FALSE(reference == otherPrevious);
    EXPECT_TRUE(reference != otherPrevious);

    // Code that appends while it holds an end position must call end() again before comparing.
    // Here the old one still names node 2 as its predecessor and the new one names node 3.
    qor::List<int>::iterator staleEnd = list.end();
    list.pushBack(3);
    EXPECT_FALSE(staleEnd == list.end()) << "its m_previous names the old last node";
    EXPECT_EQ(staleEnd.m_current, list.end().m_current);
}

// ---- the empty-list placeholder

TEST_F(ListTest, EmptyPlaceholdersAreResetAtEveryCall) {
    qor::List<int*> pointers;
    int value = 1;
    pointers.front() = &value;
    EXPECT_EQ(pointers.front(), nullptr);
    pointers.back() = &value;
    EXPECT_EQ(pointers.back(), nullptr);
    EXPECT_EQ(pointers.frontConst(), nullptr);
    EXPECT_EQ(pointers.backConst(), nullptr);

    qor::List<guid_t> guids;
    guids.back().m_bytes[3] = 7;
    // Fetched by a second call, since it is the call that clears the item; the reference from the
    // first call would still show the 7.
    const guid_t& reset = guids.back();
    for (unsigned char byte : reset.m_bytes) EXPECT_EQ(byte, 0);

    qor::List<Tracked> tracked;
    tracked.front().m_value = 42;
    EXPECT_EQ(tracked.front().m_value, -1) << "a class item is a fresh default item";
    EXPECT_EQ(tracked.backConst().m_value, -1);

    qor::List<qor::String> strings;
    strings.front() = "changed by a caller";
    EXPECT_EQ(strings.front().m_size, 1u);
    EXPECT_STREQ(strings.back().m_data, "");
    Tracked::s_live = 0;  // the placeholders live on for the rest of the process
}

// ---- insertion

struct InsertCase {
    const char* name;
    std::vector<int> before;
    int position;  // index of the item, or -1 for end()
    // Nonzero inserts behind the position. At end() both settings append, as the last rows for
    // three items show.
    bool_t after;
    std::vector<int> expected;
};

TEST_F(ListTest, InsertPlacesTheItemAroundThePosition) {
    const InsertCase cases[] = {
        {"begin of an empty list", {}, 0, 0, {9}},
        {"after begin of an empty list", {}, 0, 1, {9}},
        {"before the first item", {1, 2, 3}, 0, 0, {9, 1, 2, 3}},
        {"before a middle item", {1, 2, 3}, 1, 0, {1, 9, 2, 3}},
        {"before the last item", {1, 2, 3}, 2, 0, {1, 2, 9, 3}},
        {"after the first item", {1, 2, 3}, 0, 1, {1, 9, 2, 3}},
        {"after the last item", {1, 2, 3}, 2, 1, {1, 2, 3, 9}},
        {"at the end", {1, 2, 3}, -1, 0, {1, 2, 3, 9}},
        {"after the end", {1, 2, 3}, -1, 1, {1, 2, 3, 9}},
        {"before a single item", {1}, 0, 0, {9, 1}},
        {"after a single item", {1}, 0, 1, {1, 9}},
    };
    for (const InsertCase& test : cases) {
        qor::List<int> list;
        for (int item : test.before) list.pushBack(item);
        qor::List<int>::iterator position = test.position < 0 ? list.end() : at(list, test.position);
        // A copy taken before the insertion, because insert must leave the caller's position
        // alone. For the end rows a comparison with a new end() would not do, as that one has the
        // new node as its predecessor.
        const qor::List<int>::iterator kept = position;
        list.insert(position, test.after, 9);
        EXPECT_TRUE(position == kept) << test.name;
        EXPECT_TRUE(isWellFormed(list)) << test.name;
        EXPECT_EQ(contents(list), test.expected) << test.name;
    }
}

// ---- removal and warnings

TEST_F(ListTest, RemoveAtTheEndWarnsAndRemovesNothing) {
    qor::List<int> list = makeList({1, 2});
    qor::List<int>::iterator end = list.end();
    // Removing at end() warns when the list has items but not when it is empty, unlike the pops,
    // which do warn on an empty list.
    EXPECT_EQ(captured([&] { list.remove(end); }), kNullEntryWarning);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 2}));

    qor::List<int> empty;
    qor::List<int>::iterator emptyEnd = empty.end();
    EXPECT_EQ(captured([&] { empty.remove(emptyEnd); }), "") << "an empty list stays silent";
}

TEST_F(ListTest, PoppingAnEmptyListWarnsAtEveryCall) {
    qor::List<qor::String> list;
    list.pushBack("a");
    list.pushBack("b");
    list.pushBack("c");
    // Taking a and c leaves b alone, so m_tail must fall back to null. The next popBack then works
    // on the one-item form, where the last node is found through m_head.
    EXPECT_EQ(captured([&] { list.popFront(); list.popBack(); }), "");
    EXPECT_STREQ(list.front().m_data, "b");
    EXPECT_EQ(list.m_tail, nullptr);
    EXPECT_EQ(captured([&] { list.popBack(); }), "");
    EXPECT_TRUE(list.isEmpty());
    const std::string twice = std::string(kEmptyPopWarning) + kEmptyPopWarning;
    EXPECT_EQ(captured([&] { list.popFront(); list.popFront(); }), twice);
    EXPECT_EQ(captured([&] { list.popBack(); list.popBack(); }), twice);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(ListTest, RemoveRangeIncludesLast) {
    {
        qor::List<int> list = makeList({1, 2, 3});
        qor::List<int>::iterator middle = at(list, 1);
        // Both ends name the same node, and since the last position is included exactly one item
        // goes, not none.
        qor::List<int>::iterator sameMiddle = middle;
        list.removeRange(middle, sameMiddle);
        EXPECT_EQ(contents(list), (std::vector<int>{1, 3}));
    }
    {
        qor::List<int> list = makeList({1, 2, 3, 4, 5});
        qor::List<int>::iterator first = at(list, 1);
        qor::List<int>::iterator last = at(list, 3);
        // Indexes 1 to 3 cover 2, 3 and 4, so 1 and 5 remain and must be linked to each other
        // directly.
        list.removeRange(first, last);
        EXPECT_TRUE(isWellFormed(list));
        EXPECT_EQ(contents(list), (std::vector<int>{1, 5}));
    }
    {
        qor::List<Tracked> list;
        for (int i = 0; i < 4; ++i) list.pushBack(Tracked(i));
        qor::List<Tracked>::iterator first = list.begin();
        qor::List<Tracked>::iterator end = list.end();
        // Covering the whole list with end() as the last position empties it without a warning.
        EXPECT_EQ(captured([&] { list.removeRange(first, end); }), "");
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(Tracked::s_live, 0);
    }
    {
        qor::List<int> list = makeList({1, 2, 3});
        qor::List<int>::iterator second = at(list, 1);
        qor::List<int>::iterator end = list.end();
        // The end is not an item, so after 2 and 3 are gone the walk still tries to remove there.
        // Because 1 remains, the list is not empty and one warning appears.
        EXPECT_EQ(captured([&] { list.removeRange(second, end); }), kNullEntryWarning);
        EXPECT_TRUE(isWellFormed(list));
        EXPECT_EQ(contents(list), (std::vector<int>{1}));
    }
}

TEST_F(ListTest, RemoveRangeStopsAtTheEndWhenLastIsNeverMet) {
    qor::List<Tracked> list;
    for (int i = 0; i < 4; ++i) list.pushBack(Tracked(i));
    qor::List<Tracked>::iterator third = list.begin();
    // Two steps from the first item reach the one with value 2.
    ++ ++third;
    qor::List<Tracked>::iterator first = list.begin();  // lies before the walk's start
    // Walking forward from the third item can't meet the first one. Items 2 and 3 are removed, the
    // attempt at the end warns once, and the walk stops there with 0 and 1 kept.
    EXPECT_EQ(captured([&] { list.removeRange(third, first); }), kNullEntryWarning);
    EXPECT_TRUE(isWellFormed(list));
    ASSERT_EQ(list.getSize(), 2u);
    EXPECT_EQ(list.front().m_value, 0);
    EXPECT_EQ(list.back().m_value, 1);
}

// ---- whole-list operations

TEST_F(ListTest, ClearDropsEveryItemInEachForm) {
    // Counts 0 to 3 cover the empty form, the one-item form and the form with a tail.
    for (int count = 0; count < 4; ++count) {
        qor::List<Tracked> list;
        for (int i = 0; i < count; ++i) list.pushBack(Tracked(i));
        list.clear();
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(list.m_tail, nullptr);
        EXPECT_EQ(Tracked::s_live, 0) << count << " items";
        // A cleared list must be ready for reuse, starting again in the one-item form.
        list.pushBack(Tracked(7));
        EXPECT_EQ(list.getSize(), 1u);
    }
}

TEST_F(ListTest, CopyKeepsOrderAndTheTargetsAllocator) {
    // Declared outside the inner block so that it outlives the list whose nodes are returned
    // through it.
    qor::Allocator allocator{&CountingAllocator::allocate, nullptr, &CountingAllocator::free};
    CountingAllocator::s_allocations = CountingAllocator::s_frees = 0;
    {
        qor::List<int> source = makeList({1, 2, 3});
        qor::List<int> target;
        // Called while the list is still empty, so no node made by the default allocator is later
        // freed through this one.
        target.setAllocatorUnsafe(&allocator);
        target.pushBack(9);
        target.copy(source);
        EXPECT_EQ(target.m_allocator, &allocator);
        EXPECT_EQ(contents(target), (std::vector<int>{1, 2, 3}));
        // One node for 9 and three for the copied items. The source's own nodes don't count, as it
        // has no allocator set.
        EXPECT_EQ(CountingAllocator::s_allocations, 4);

        // Had this freed and rebuilt the nodes, the final count of frees would be above 4.
        target.copy(target);  // onto itself: nothing changes
        EXPECT_EQ(contents(target), (std::vector<int>{1, 2, 3}));

        // A constructed copy takes the items but not the allocator, so its nodes stay out of both
        // counters.
        qor::List<int> constructed(target);
        EXPECT_EQ(constructed.m_allocator, nullptr);
        EXPECT_EQ(contents(constructed), (std::vector<int>{1, 2, 3}));
        constructed = source;
        EXPECT_EQ(contents(constructed), (std::vector<int>{1, 2, 3}));
    }
    // Checked after the block because three of the four frees happen when target is destroyed; the
    // first was the 9 dropped by copy.
    EXPECT_EQ(CountingAllocator::s_frees, 4) << "every node went back through the allocator";
}

TEST_F(ListTest, SwapExchangesItemsAndAllocatorsButNotCounts) {
    qor::Allocator allocator{&CountingAllocator::allocate, nullptr, &CountingAllocator::free};
    qor::List<int> first = makeList({1, 2, 3});
    qor::List<int> second;
    second.setAllocatorUnsafe(&allocator);
    second.pushBack(9);
    // Gives the two lists different counts, 0 and 1, so an exchanged count would show.
    second.addRef();
    // The allocator has to travel with the nodes, because each node must be freed by the allocator
    // that made it. The count stays, since it describes who holds the list object.
    first.swap(second);
    EXPECT_EQ(contents(first), (std::vector<int>{9}));
    EXPECT_EQ(first.m_allocator, &allocator);
    EXPECT_EQ(contents(second), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(second.m_allocator, nullptr);
    EXPECT_EQ(first.m_refCount, 0u);
    EXPECT_EQ(second.m_refCount, 1u);
}

TEST_F(ListTest, ReleaseDeletesTheListAndItsItemsAtACountOfZero) {
    qor::List<Tracked>* list = new qor::List<Tracked>();
    list->pushBack(Tracked(1));
    list->pushBack(Tracked(2));
    // Returns the list itself, so a caller can take a reference and store the pointer in one
    // expression.
    EXPECT_EQ(list->addRef(), list);
    list->addRef();
    list->release();
    EXPECT_EQ(list->m_refCount, 1u);
    // Brings the count from 1 to 0, and the list is still alive. A new list starts at 0 and
    // release deletes when it finds 0, so two addRef calls need three releases, after which the
    // pointer must not be used.
    list->release();
    EXPECT_EQ(Tracked::s_live, 2);
    list->release();
    EXPECT_EQ(Tracked::s_live, 0);
}

// ---- warnings in the log file carry the full signature

class ListLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // created.
        char pattern[] = "/tmp/qor_list_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_directory = pattern;
        ASSERT_EQ(mkdir((m_directory + "/log").c_str(), 0755), 0);
        m_data = new qor::ApplicationData();
        // Ends in a slash here, while m_directory is kept without one; logText adds its own.
        m_data->m_applicationDirectory = (m_directory + "/").c_str();
        qor_setApplicationData(m_data);
    }
    void TearDown() override {
        // Comes before the directory is removed, so the application data is gone before its files
        // are. From here on m_data must not be used.
        qor_setApplicationData(nullptr);  // also deletes the data
        ASSERT_EQ(std::system(("rm -rf " + qorTest::shellQuoted(m_directory)).c_str()), 0);
    }
    // Joins the temporary directory, the path given by the application data and the extension,
    // then reads the whole file. If the file can't be opened, the result is empty and the searches
    // fail with a plain message.
    std::string logText() {
        qor::String path;
        m_data->getLogFilePath(path);
        // Null flushes all open output streams, so lines still held in a stdio buffer reach the
        // file before it is read through a second handle.
        fflush(nullptr);
        std::ifstream in(m_directory + "/" + path.m_data + ".log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_directory;
    // Handed over to qor_setApplicationData in SetUp, which makes this a borrowed pointer that the
    // fixture must not delete.
    qor::ApplicationData* m_data = nullptr;
};

TEST_F(ListLogTest, WarningsNameTheOperationAndItemType) {
    qor::List<qor::String> strings;
    strings.popFront();
    strings.popBack();
    strings.pushBack("x");
    qor::List<qor::String>::iterator end = strings.end();
    strings.remove(end);
    qor::List<int> numbers;
    numbers.pushBack(1);
    qor::List<int>::iterator numbersEnd = numbers.end();
    numbers.remove(numbersEnd);

    const std::string text = logText();
    // The texts contain the full signature with the item type in brackets, so renaming a method or
    // changing its parameter type means changing them too. Two of them differ just in the type,
    // String against int.
    const char* const expected[] = {
        " unknown void qor::List<T>::popFront() [with T = qor::String]: Cannot pop further, the list is empty\n",
        " unknown void qor::List<T>::popBack() [with T = qor::String]: Cannot pop further, the list is empty\n",
        " unknown void qor::List<T>::remove(iterator&) [with T = qor::String]: Unable to remove NULL entry from the "
        "list\n",
        " unknown void qor::List<T>::remove(iterator&) [with T = int]: Unable to remove NULL entry from the list\n",
    };
    // Searches for each text anywhere in the log, so neither the order of the lines nor what
    // stands before each text matters.
    for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << "in:\n" << text;
    EXPECT_EQ(text.find("WARNING "), 0u);
}

} // namespace

} // namespace listTests
