// The container, parser, program, language, geometry, picture and shader wrappers: every operation
// reaches the held object unchanged (recording fakes generated from the operation lists, over every
// wrapper key), the lifecycle levels reach the held object's companion with the source's held
// object, and the fatal paths end the process with the exact ERROR line.
#include "wrapper_test_support.h"

#include "qor_containerOfObjectsHashMap.h"
#include "qor_containerOfObjectsMultiMap.h"
#include "qor_containerOfObjectsSortedMap.h"
#include "qor_containerOfObjectsTreeSortedMap.h"
#include "qor_containerWrappers.h"
#include "qor_geometryWrappers.h"
#include "qor_languageWrappers.h"
#include "qor_parserWrappers.h"
#include "qor_pictureWrappers.h"
#include "qor_shaderWrappers.h"
#include "qor_sortedMap.h"

#include <type_traits>

namespace {

// ---- recording fakes whose results may be container positions

// A position result: default-constructed where the type allows it, else a position of the fake's
// own (empty) sorted map.
template <typename R, typename Fake>
R fakeResultOf(const char* name, const Fake* fake)
{
    // References are not class types for std::is_class, so an operation that returns a reference
    // to a class takes the last branch, like numbers and pointers.
    if constexpr (std::is_class<R>::value) {
        if constexpr (std::is_default_constructible<R>::value)
            return R();
        else
            return fake->template samplePosition<R>();
    } else {
        // The result depends on the operation's name, which lets the check ask for the expected
        // value again after the call.
        return wrapperTest::FakeResult<R>::make(name);
    }
}

// Parameters are passed explicitly by the caller and not deduced. Deduction would drop the
// references, and describeCall would then see copies instead of the caller's objects.
template <typename R, typename Fake, typename... Parameters>
R recordCall(const Fake* fake, const char* name, Parameters... arguments)
{
    fake->m_calls.push_back(wrapperTest::describeCall<Parameters...>(name, arguments...));
    return fakeResultOf<R>(name, fake);
}

// Splits a function type such as bool_t(const K&) into its result and parameter types. Only the
// specialization is defined, so anything but a plain function type fails to compile.
template <typename Signature>
struct Recorder;
template <typename R, typename... Parameters>
struct Recorder<R(Parameters...)> {
    // The pack belongs to the class, so the types come from the listed signature and not from the
    // arguments at the call.
    template <typename Fake>
    static R call(const Fake* fake, const char* name, Parameters... arguments)
    {
        return recordCall<R, Fake, Parameters...>(fake, name, arguments...);
    }
};

// Turns one entry of an operation list into an override. The result and the parameter list
// together form the function type, and the entry's parenthesized arguments call the lambda that
// recordOperation returns. The template keyword is needed where the base depends on K.
#define RECORDING_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override \
    { \
        return this->template recordOperation<result parameters>(#name) arguments; \
    }

// What each fake holds besides its generated operations. Key: the sorted map whose positions stand
// for the position results that cannot be default-constructed.
template <typename K>
class RecordingBase : public qor::Object {
public:
    // Chooses between the two position types of the map by R: the mutable iterator comes from
    // begin, and whatever else is asked for must be obtainable from beginConst.
    template <typename R>
    R samplePosition() const
    {
        if constexpr (std::is_same<R, typename qor::SortedMap<K, qor::IObject*>::iterator>::value)
            return m_positions.begin();
        else
            return m_positions.beginConst();
    }

    // A call of the operation `name` with the signature Signature, recorded when made.
    template <typename Signature>
    auto recordOperation(const char* name) const
    {
        // The decltype(auto) result keeps a returned reference a reference; plain auto would copy
        // the object, and the address check in checkForwardingAt would fail. The lambda holds
        // this, so it must not outlive the fake; the generated operations call it at once.
        return [this, name](auto&&... arguments) -> decltype(auto) {
            return Recorder<Signature>::call(this, name, std::forward<decltype(arguments)>(arguments)...);
        };
    }

    // Mutable because operations declared const have to record their calls as well.
    mutable std::vector<std::string> m_calls;
    // Nothing is inserted, so the positions taken from it can be compared but not dereferenced. It
    // belongs to the fake, so two requests for the same position type give equal positions.
    mutable qor::SortedMap<K, qor::IObject*> m_positions;
};

// Checks one operation of Level on the wrapper with distinct arguments: one call of the same
// operation with the same arguments, and the fake's result handed back.
template <typename Target, typename Fake, typename Operation, typename R, typename... Parameters, size_t... Positions>
void checkForwardingAt(Target& target, Operation operation, const char* name, const Fake* fake,
                       std::index_sequence<Positions...>)
{
    // Each storage made in its place: a copy would read a class value's unset fields.
    std::tuple<wrapperTest::ArgumentStorage<Parameters>...> storage(Positions...);
    // One fake serves a whole list of operations, so the records of earlier checks must go before
    // the count of 1 below means anything.
    fake->m_calls.clear();
    if constexpr (std::is_void<R>::value) {
        (target.*operation)(std::get<Positions>(storage).get()...);
    } else if constexpr (std::is_reference<R>::value) {
        // R is a reference here, so result names the returned object itself. Comparing addresses
        // shows that the wrapper did not hand back a copy, which an equality test would let
        // through.
        R result = (target.*operation)(std::get<Positions>(storage).get()...);
        EXPECT_EQ(&result, &wrapperTest::FakeResult<R>::make(name)) << name;
    } else {
        // For results by value the expected one is built again from the same name and the same
        // fake. A position therefore refers to the same map as the returned one.
        R result = (target.*operation)(std::get<Positions>(storage).get()...);
        EXPECT_TRUE(result == fakeResultOf<R>(name, fake)) << name;
    }
    // Guards the index below. It leaves only this function, so the remaining operations of the
    // list are still checked.
    ASSERT_EQ(fake->m_calls.size(), 1u) << name;
    EXPECT_EQ(fake->m_calls[0], wrapperTest::describeCall<Parameters...>(name, std::get<Positions>(storage).get()...));
}

// Overload for operations that are not const. Level is the interface that lists the operation, so
// the call goes through the interface and reaches the wrapper by virtual dispatch. The index
// sequence numbers the arguments: three parameters are built from 0, 1 and 2.
template <typename Level, typename Fake, typename R, typename... Parameters>
void checkForwarding(Level& target, R (Level::*operation)(Parameters...), const char* name, const Fake* fake)
{
    checkForwardingAt<Level, Fake, decltype(operation), R, Parameters...>(target, operation, name, fake,
                                                                         std::index_sequence_for<Parameters...>());
}

// Const operations have a different member pointer type and need their own overload. The target is
// passed on as const Level, so the call is made on a const object.
template <typename Level, typename Fake, typename R, typename... Parameters>
void checkForwarding(Level& target, R (Level::*operation)(Parameters...) const, const char* name, const Fake* fake)
{
    checkForwardingAt<const Level, Fake, decltype(operation), R, Parameters...>(
        target, operation, name, fake, std::index_sequence_for<Parameters...>());
}

// The member is picked by its listed signature, so each overload (the removes) is checked on its own.
#define CHECK_OPERATION(result, name, parameters, arguments, qualifiers) \
    checkForwarding<Level>(*wrapper, static_cast<result (Level::*) parameters qualifiers>(&Level::name), #name, \
                           fake);

// Stands in for an operation list where a family has no second level. Its block then holds only
// the alias Level, which is why that alias is marked maybe_unused.
#define NO_OPERATIONS(X)

// Fixture for all tests of this file; it brings setCreator and the application data m_data.
class InterfaceWrappers : public wrapperTest::WrapperRegistry {};

// ---- sequences: (name, level 1, its operations, level 2, its operations)

#define SEQUENCE_FAMILIES(X) \
    X(ArrayOfObjects, IArrayOfObjects, QOR_IARRAY_OF_OBJECTS_OPERATIONS, IObject, NO_OPERATIONS) \
    X(TreeNodeArrayOfObjects, ITreeNodeArrayOfObjects, QOR_ITREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS, IObject, \
      NO_OPERATIONS) \
    X(TreeNodeGUIDArrayOfObjects, ITreeNodeArrayOfObjects, QOR_ITREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS, \
      ITreeNodeGUIDArrayOfObjects, QOR_ITREE_NODE_GUID_ARRAY_OF_OBJECTS_OPERATIONS) \
    X(ListOfObjects, IListOfObjects, QOR_ILIST_OF_OBJECTS_OPERATIONS, IObject, NO_OPERATIONS) \
    X(TreeNodeListOfObjects, ITreeNodeListOfObjects, QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS, IObject, \
      NO_OPERATIONS) \
    X(TreeNodeGUIDListOfObjects, ITreeNodeListOfObjects, QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS, \
      ITreeNodeGUIDListOfObjects, QOR_ITREE_NODE_GUID_LIST_OF_OBJECTS_OPERATIONS)

// RecordingBase needs a key type even for families without keys; int only fixes the type of its
// position map. Both levels have to be expanded, because the GUID interfaces also carry the
// operations of the tree-node interface below them and the fake must be concrete.
#define DECLARE_SEQUENCE_FAKE(Name, Level1, OPERATIONS1, Level2, OPERATIONS2) \
    class Recording##Name : public RecordingBase<int>, public virtual qor::I##Name { \
    public: \
        OPERATIONS1(RECORDING_OPERATION) \
        OPERATIONS2(RECORDING_OPERATION) \
    };
// The generated names matter beyond the forwarding tests: RecordingTreeNodeGUIDListOfObjects is
// also the base of the companion fake and the creator in the fatal tests.
SEQUENCE_FAMILIES(DECLARE_SEQUENCE_FAKE)

#define DEFINE_SEQUENCE_FORWARDING_TEST(Name, Level1, OPERATIONS1, Level2, OPERATIONS2) \
    TEST_F(InterfaceWrappers, W##Name##Forwards) \
    { \
        setCreator<qor::I##Name, Recording##Name>(); \
        qor::W##Name* wrapper = new qor::W##Name(); \
        wrapper->initObjectInterface(); \
        Recording##Name* fake = dynamic_cast<Recording##Name*>(wrapper->m_interfaceObject); \
        ASSERT_NE(fake, nullptr); \
        EXPECT_EQ(fake->getTLIObject(), static_cast<qor::IObject*>(wrapper)); \
        { \
            using Level [[maybe_unused]] = qor::Level1; \
            OPERATIONS1(CHECK_OPERATION) \
        } \
        { \
            using Level [[maybe_unused]] = qor::Level2; \
            OPERATIONS2(CHECK_OPERATION) \
        } \
        wrapper->release(); \
    }
SEQUENCE_FAMILIES(DEFINE_SEQUENCE_FORWARDING_TEST)

// ---- keyed families, over every wrapper key

#define KEYED_FAMILIES(X) \
    X(HashMapOfObjects, IHashMapOfObjects<K>, QOR_IHASH_MAP_OF_OBJECTS_OPERATIONS, IObject, NO_OPERATIONS) \
    X(TreeNodeHashMapOfObjects, ITreeNodeHashMapOfObjects<K>, QOR_ITREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS, \
      IObject, NO_OPERATIONS) \
    X(TreeNodeGUIDHashMapOfObjects, ITreeNodeHashMapOfObjects<K>, QOR_ITREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS, \
      ITreeNodeGUIDHashMapOfObjects<K>, QOR_ITREE_NODE_GUID_HASH_MAP_OF_OBJECTS_OPERATIONS) \
    X(HashMultiMapOfObjects, IHashMultiMapOfObjects<K>, QOR_IHASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, IObject, \
      NO_OPERATIONS) \
    X(TreeNodeHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects<K>, \
      QOR_ITREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, IObject, NO_OPERATIONS) \
    X(TreeNodeGUIDHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects<K>, \
      QOR_ITREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, ITreeNodeGUIDHashMultiMapOfObjects<K>, \
      QOR_ITREE_NODE_GUID_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS) \
    X(SortedMapOfObjects, ISortedMapOfObjects<K>, QOR_ISORTED_MAP_OF_OBJECTS_OPERATIONS, IObject, NO_OPERATIONS) \
    X(TreeNodeSortedMapOfObjects, ITreeNodeSortedMapOfObjects<K>, QOR_ITREE_NODE_SORTED_MAP_OF_OBJECTS_OPERATIONS, \
      IObject, NO_OPERATIONS)

#define DECLARE_KEYED_FAKE(Name, Level1, OPERATIONS1, Level2, OPERATIONS2) \
    template <typename K> \
    class Recording##Name : public RecordingBase<K>, public virtual qor::I##Name<K> { \
    public: \
        using RecordingBase<K>::recordOperation; \
        OPERATIONS1(RECORDING_OPERATION) \
        OPERATIONS2(RECORDING_OPERATION) \
    };
KEYED_FAMILIES(DECLARE_KEYED_FAKE)

template <typename K>
void checkKeyedFamiliesForwarding(InterfaceWrappers& registry, qor::ModuleFunctionTable* table)
{
// Does for one family and one key what the sequence tests do. The table's write lock covers only
// the change of the entry and is released before the wrapper creates its object through that
// entry. The fake belongs to the wrapper, so it must not be used after the release at the end.
#define CHECK_KEYED_FAMILY(Name, Level1, OPERATIONS1, Level2, OPERATIONS2) \
    { \
        table->m_lock.writeLock(); \
        qor::setCoreCreator<qor::I##Name<K>, Recording##Name<K> >(table); \
        table->m_lock.unlock(); \
        qor::W##Name<K>* wrapper = new qor::W##Name<K>(); \
        wrapper->initObjectInterface(); \
        Recording##Name<K>* fake = dynamic_cast<Recording##Name<K>*>(wrapper->m_interfaceObject); \
        ASSERT_NE(fake, nullptr) << #Name; \
        EXPECT_EQ(fake->getTLIObject(), static_cast<qor::IObject*>(wrapper)) << #Name; \
        { \
            using Level [[maybe_unused]] = qor::Level1; \
            OPERATIONS1(CHECK_OPERATION) \
        } \
        { \
            using Level [[maybe_unused]] = qor::Level2; \
            OPERATIONS2(CHECK_OPERATION) \
        } \
        wrapper->release(); \
    }
    // A failed ASSERT_NE in one block returns from this function, which skips the remaining
    // families of this key but not the other keys.
    KEYED_FAMILIES(CHECK_KEYED_FAMILY)
#undef CHECK_KEYED_FAMILY
    (void)registry;
}

TEST_F(InterfaceWrappers, KeyedWrappersForwardForEveryKey)
{
// The key's availability is pasted onto a macro name, so the key list itself decides whether the
// block applies to a key. The type K cannot be a run-time value, hence one instantiation per key;
// the trace names the key in a failure.
#define CHECK_KEY(K, nameText, tokenText, availability, a, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability( \
        { \
            SCOPED_TRACE(nameText); \
            checkKeyedFamiliesForwarding<K>(*this, m_data->m_core); \
        })
    // CHECK_KEY uses none of its last three parameters, so the list gets empty text for them.
    QOR_CONTAINER_KEYS(CHECK_KEY, , , )
#undef CHECK_KEY
}

// The three remove overloads of the hash map each reach their own operation.
TEST_F(InterfaceWrappers, HashMapRemoveOverloadsReachTheirOwnOperation)
{
    setCreator<qor::IHashMapOfObjects<long>, RecordingHashMapOfObjects<long> >();
    qor::WHashMapOfObjects<long>* wrapper = new qor::WHashMapOfObjects<long>();
    wrapper->initObjectInterface();
    RecordingHashMapOfObjects<long>* fake = dynamic_cast<RecordingHashMapOfObjects<long>*>(wrapper->m_interfaceObject);
    ASSERT_NE(fake, nullptr);
    // Default-constructed positions are enough, because the fake only describes them and never
    // follows them.
    qor::HashMapOfObjectsIterator<long> first, last;
    const long key = 7;
    fake->m_calls.clear();
    // The overload is chosen by the argument: one position, a const long& key, or a pair of
    // positions that marks a range.
    wrapper->remove(first);
    wrapper->remove(key);
    wrapper->remove(first, last);
    // All three records carry the name remove, so the described arguments have to tell the
    // overloads apart. Comparing the whole vector also fixes the order and rules out additional
    // calls.
    EXPECT_EQ(fake->m_calls,
              (std::vector<std::string>{wrapperTest::describeCall<qor::HashMapOfObjectsIterator<long>&>("remove", first),
                                        wrapperTest::describeCall<const long&>("remove", key),
                                        wrapperTest::describeCall<qor::HashMapOfObjectsIterator<long>&,
                                                                  qor::HashMapOfObjectsIterator<long>&>("remove", first,
                                                                                                        last)}));
    wrapper->release();
}

// ---- the lifecycle levels reach the companion with the source's held object

class RecordingTreeNodeGUIDListCompanion : public qor::TreeNodeGUIDListOfObjectsReserved {
public:
    explicit RecordingTreeNodeGUIDListCompanion(qor::TreeNodeGUIDListOfObjects* owner)
        : qor::TreeNodeGUIDListOfObjectsReserved(owner) {}
    // The source is recorded as an IObject pointer, because the test compares it with
    // m_interfaceObject, which has that type; describing both sides with the same type keeps the
    // texts comparable.
    void copy_Backwards(const qor::ITreeNodeListOfObjects* p_src, bool_t deep) override
    {
        m_calls.push_back(wrapperTest::describeCall<const qor::IObject*, bool_t>("copy_Backwards", p_src, deep));
    }
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t skipNodes) override
    {
        m_calls.push_back(wrapperTest::describeCall<qor::ISerializer*, bool_t, bool_t, bool_t&, bool_t>(
            "writeSerialized_Backwards", serializer, propertyPass, headerPass, headerFlag, skipNodes));
        // A result other than 0 lets the test see that the wrapper returns the companion's answer.
        return 1;
    }
    std::vector<std::string> m_calls;
};

// A GUID tree-node list fake that answers its companion getter with a recording companion.
class CompanionTreeNodeGUIDList : public RecordingTreeNodeGUIDListOfObjects {
public:
    // Members are initialized in the order of their declaration, so m_owner has to stay declared
    // before m_companion; otherwise the companion would receive a pointer that is not set yet.
    CompanionTreeNodeGUIDList() : m_owner(new qor::TreeNodeGUIDListOfObjects()), m_companion(m_owner) {}
    // Balances the new in the constructor. m_companion is a member and is destroyed only after
    // this body has run.
    ~CompanionTreeNodeGUIDList() override { m_owner->release(); }
    // The interface asks for a pointer to non-const from a const method, which is why the cast is
    // needed. The companion stays owned by this fake, and the caller must not release it.
    qor::TreeNodeGUIDListOfObjectsReserved* getTreeNodeGUIDListOfObjectsReserved() const override
    {
        return const_cast<RecordingTreeNodeGUIDListCompanion*>(&m_companion);
    }
    qor::TreeNodeGUIDListOfObjects* m_owner;
    RecordingTreeNodeGUIDListCompanion m_companion;
};

// Both wrappers get their own fake from the same creator. The records are read from the target's
// companion, while the expected argument is the object held by the source.
TEST_F(InterfaceWrappers, CopyBackwardsHandsTheCompanionTheSourcesHeldObject)
{
    setCreator<qor::ITreeNodeGUIDListOfObjects, CompanionTreeNodeGUIDList>();
    qor::WTreeNodeGUIDListOfObjects* target = new qor::WTreeNodeGUIDListOfObjects();
    qor::WTreeNodeGUIDListOfObjects* source = new qor::WTreeNodeGUIDListOfObjects();
    target->initObjectInterface();
    source->initObjectInterface();
    CompanionTreeNodeGUIDList* fake = dynamic_cast<CompanionTreeNodeGUIDList*>(target->m_interfaceObject);
    ASSERT_NE(fake, nullptr);

    target->copy_Backwards(source, 1);
    bool_t headerFlag = 0;
    // Only an address that can be recognized in the record; there is no serializer behind it, so
    // nothing on the way may dereference it.
    qor::ISerializer* serializer = reinterpret_cast<qor::ISerializer*>(static_cast<uintptr_t>(0x4000));
    // The flags 1, 0 and 1 differ between neighbours, so swapping propertyPass with headerPass
    // would show in the record.
    EXPECT_EQ(target->writeSerialized_Backwards(serializer, 1, 0, headerFlag, 1), 1);
    EXPECT_EQ(fake->m_companion.m_calls,
              (std::vector<std::string>{
                  wrapperTest::describeCall<const qor::IObject*, bool_t>("copy_Backwards", source->m_interfaceObject, 1),
                  wrapperTest::describeCall<qor::ISerializer*, bool_t, bool_t, bool_t&, bool_t>(
                      "writeSerialized_Backwards", serializer, 1, 0, headerFlag, 1)}));
    // Makes the comparison above meaningful: the held object and the wrapper are different
    // objects, so passing on the wrapper itself would have been noticed.
    EXPECT_NE(source->m_interfaceObject, static_cast<qor::IObject*>(source));
    source->release();
    target->release();
}

// ---- over the real containers

TEST_F(InterfaceWrappers, RealContainersThroughWrappers)
{
    // Replaces the fakes of the other tests with the real container classes; without it the
    // wrappers below would find no creator set by this test.
    m_data->m_core->m_lock.writeLock();
    qor::coreSetContainerCreators(m_data->m_core);
    m_data->m_core->m_lock.unlock();

    // A child pushed into a wrapped tree node reports the wrapper as its parent.
    qor::WTreeNodeGUIDListOfObjects* root = new qor::WTreeNodeGUIDListOfObjects();
    root->initObjectInterface();
    EXPECT_EQ(root->m_interfaceObject->getTLIObject(), static_cast<qor::IObject*>(root));
    // The child is created directly and not through a wrapper. Its parent must still come out as
    // the wrapper root, not as the object root holds.
    qor::ITreeNodeListOfObjects* child = qor_createObject<qor::ITreeNodeListOfObjects>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(root->pushBack(child), 1);
    // With the argument 1 the parent comes back with a reference for the caller, which is given up
    // two lines further down.
    qor::ITreeNodeListOfObjects* parent = child->getParent(1);
    EXPECT_EQ(parent, static_cast<qor::ITreeNodeListOfObjects*>(root));
    if (parent != nullptr) parent->release();
    // With the argument 0 the same child answers null although it has a parent.
    EXPECT_EQ(child->getParent(0), nullptr);
    // Gives up only the creator's reference; the list in root still holds the child until root is
    // released.
    child->release();

    // Iterators come back by value, the same positions as the implementation's.
    qor::WListOfObjects* list = new qor::WListOfObjects();
    list->initObjectInterface();
    qor::IObject* item = qor_createObject<qor::IObject>();
    list->pushBack(item);
    // The object behind the wrapper, needed to compare positions from both sides: equal positions
    // mean that the wrapper did not work on a copy of the list.
    qor::IListOfObjects* held = dynamic_cast<qor::IListOfObjects*>(list->m_interfaceObject);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(list->begin() == held->begin());
    EXPECT_EQ(*list->begin(), item);
    EXPECT_TRUE(list->find(item) == held->find(item));
    // The wrapper reports the name of the class it wraps, without the W.
    EXPECT_EQ(list->getClassName(), qor::String("ListOfObjects"));
    item->release();

    // copy_Backwards between two sorted-map wrappers copies the contents, not the wrapper.
    qor::WSortedMapOfObjects<long>* from = new qor::WSortedMapOfObjects<long>();
    qor::WSortedMapOfObjects<long>* to = new qor::WSortedMapOfObjects<long>();
    from->initObjectInterface();
    to->initObjectInterface();
    qor::IObject* value = qor_createObject<qor::IObject>();
    EXPECT_EQ(from->insert(3, value, nullptr), 1);
    // The argument 0 asks for a shallow copy, so the target ends up with the same value pointer
    // and not a clone.
    to->copy_Backwards(from, 0);
    EXPECT_EQ(to->find(3), value);
    // A new object starts at 0, and each of the two maps adds one. The release below brings it to
    // 1, the first map's release to 0, and the second map's release destroys the value.
    EXPECT_EQ(value->getRefCount(), 2u);
    value->release();

    // The hash map wrapper over the real map: a present key is refused.
    qor::WHashMapOfObjects<qor::String>* map = new qor::WHashMapOfObjects<qor::String>();
    map->initObjectInterface();
    // A null value is accepted, and the last argument may be null as well.
    EXPECT_EQ(map->pushBack(qor::String("a"), nullptr, nullptr), 1);
    // The refusal is reported as 0 and leaves the map as it was, so the count stays at 1.
    EXPECT_EQ(map->pushBack(qor::String("a"), nullptr, nullptr), 0);
    EXPECT_EQ(map->count(qor::String("a")), 1u);
    EXPECT_EQ(map->getClassName(), qor::String("HashMapOfObjects{String}"));

    map->release();
    from->release();
    to->release();
    list->release();
    root->release();
}

// Each multimap and tree-node sorted-map wrapper family binds its real class and forwards to it.
template <typename K>
void checkRealKeyedFamilies(const K& first, const K& second)
{
    // The function runs for several key types, so the registered name, which contains the key, is
    // put into the failure trace.
    SCOPED_TRACE(qor_getNameAssociatedToType<qor::IHashMultiMapOfObjects<K> >(nullptr).m_data);
    // One item is stored several times on purpose, so its reference count shows how many entries
    // the multimap holds.
    qor::IObject* item = qor_createObject<qor::IObject>();
    ASSERT_NE(item, nullptr);

    qor::WHashMultiMapOfObjects<K>* multiMap = new qor::WHashMultiMapOfObjects<K>();
    multiMap->initObjectInterface();
    EXPECT_NE(dynamic_cast<qor::HashMultiMapOfObjects<K>*>(multiMap->m_interfaceObject), nullptr);
    // Compares addresses: the wrapper must return the hook's own string.
    EXPECT_EQ(&multiMap->getClassName(), &qor_getNameAssociatedToType<qor::IHashMultiMapOfObjects<K> >(nullptr));
    multiMap->pushBack(first, item, nullptr);
    bool_t existed = 0;
    // The second push under the same key goes into the array that is already there, reports that
    // through existed, and returns the array.
    qor::ArrayOfObjectPointers* values = multiMap->pushBack(first, item, &existed);
    EXPECT_EQ(existed, 1);
    // The other key goes to the front, so the array of first is left at the back; the two checks
    // on frontConst and backConst rely on this.
    multiMap->pushFront(second, item, nullptr);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->getSize(), 2u);
    EXPECT_EQ(multiMap->count(first), 2u);
    EXPECT_NE(multiMap->frontConst(), values);
    EXPECT_EQ(multiMap->backConst(), values);
    // Two entries under first and one under second make 3. Releasing the multimap takes all three
    // back, and the count of 0 that remains is the creator's own reference, so the item is still
    // alive until its release.
    EXPECT_EQ(item->getRefCount(), 3u);
    multiMap->release();
    EXPECT_EQ(item->getRefCount(), 0u);
    item->release();

    // Tree forms: a child pushed through the wrapper is found again and names the wrapper its parent.
    auto checkTreeFamily = [&](auto* node, auto* child, auto store, auto find) {
        // Shared by the tree families, which differ only in how a child is stored and found; store
        // and find are passed in for that reason. The wrapper must be initialized before either is
        // called. An ASSERT failure returns from this lambda only, so the next family is still
        // tried.
        node->initObjectInterface();
        ASSERT_NE(child, nullptr);
        store(node, child);
        EXPECT_EQ(find(node), child);
        // The type differs by family, hence auto. Comparing it with node converts the wrapper to
        // the interface, so the pointers match only if the parent is the wrapper.
        auto* parent = child->getParent(1);
        EXPECT_EQ(parent, node);
        if (parent != nullptr) parent->release();
        // The child is released before the node; the node's own reference keeps it alive until the
        // node goes as well.
        child->release();
        node->release();
    };
    qor::WTreeNodeHashMultiMapOfObjects<K>* treeMultiMap = new qor::WTreeNodeHashMultiMapOfObjects<K>();
    checkTreeFamily(
        treeMultiMap, qor_createObject<qor::ITreeNodeHashMultiMapOfObjects<K> >(),
        [&](auto* node, auto* child) { node->pushBack(first, child); },
        [&](auto* node) {
            EXPECT_NE(dynamic_cast<qor::TreeNodeHashMultiMapOfObjects<K>*>(node->m_interfaceObject), nullptr);
            return node->findNode(first, 0);
        });
    // The GUID family takes children of the plain tree-node interface, so the child is created
    // through that one. It is stored with pushFront, which covers the other way in.
    qor::WTreeNodeGUIDHashMultiMapOfObjects<K>* guidMultiMap = new qor::WTreeNodeGUIDHashMultiMapOfObjects<K>();
    checkTreeFamily(
        guidMultiMap, qor_createObject<qor::ITreeNodeHashMultiMapOfObjects<K> >(),
        [&](auto* node, auto* child) { node->pushFront(second, child); },
        [&](auto* node) {
            EXPECT_NE(dynamic_cast<qor::TreeNodeGUIDHashMultiMapOfObjects<K>*>(node->m_interfaceObject), nullptr);
            // Takes the GUID from the child found by its key and looks it up again; both ways must
            // lead to the same child.
            EXPECT_EQ(node->findNode(second, 0), node->findNodeByGUID(node->findNode(second, 0)->getGUID(), 0));
            return node->findNode(second, 0);
        });
    qor::WTreeNodeSortedMapOfObjects<K>* treeSortedMap = new qor::WTreeNodeSortedMapOfObjects<K>();
    checkTreeFamily(
        treeSortedMap, qor_createObject<qor::ITreeNodeSortedMapOfObjects<K> >(),
        [&](auto* node, auto* child) { EXPECT_EQ(node->insert(second, child), 1); },
        [&](auto* node) {
            // findNode takes only the key in this family, and insert reports success as 1, where
            // the multimap stores through pushBack and pushFront.
            EXPECT_NE(dynamic_cast<qor::TreeNodeSortedMapOfObjects<K>*>(node->m_interfaceObject), nullptr);
            EXPECT_EQ(node->getNodes()->getSize(), 1u);
            return node->findNode(second);
        });
}

TEST_F(InterfaceWrappers, RealMultiMapAndTreeSortedMapFamiliesThroughWrappers)
{
    m_data->m_core->m_lock.writeLock();
    qor::coreSetContainerCreators(m_data->m_core);
    m_data->m_core->m_lock.unlock();
    // The two keys must differ. With equal keys all three pushes would land in one array: its size
    // would be 3 instead of 2, and front and back would be the same array.
    checkRealKeyedFamilies<long>(7, -3);
    checkRealKeyedFamilies<qor::String>(qor::String("b"), qor::String("a"));
}

// ---- name-created wrappers: fakes registered by name

class RecordingImage : public RecordingBase<int>, public virtual qor::IImage {
public:
    // Expands the same operation list that the test checks, so an operation added to the list gets
    // both its fake and its check.
    QOR_IIMAGE_OPERATIONS(RECORDING_OPERATION)
};

template <typename T>
class RecordingArcPath2DCommand : public RecordingBase<int>, public virtual qor::IArcPath2DCommand<T> {
public:
    using RecordingBase<int>::recordOperation;
    // The arc command also carries the operations of the general path command, and the fake has to
    // define both sets to be concrete. The test checks only the arc list.
    QOR_IPATH2D_COMMAND_OPERATIONS(RECORDING_OPERATION)
    QOR_IARC_PATH2D_COMMAND_OPERATIONS(RECORDING_OPERATION)
};

// Likewise takes two lists, the general compiler operations and the shader ones, to be a complete
// class.
class RecordingShaderProgramCompiler : public RecordingBase<int>, public virtual qor::IShaderProgramCompiler {
public:
    QOR_IPROGRAM_COMPILER_OPERATIONS(RECORDING_OPERATION)
    QOR_ISHADER_PROGRAM_COMPILER_OPERATIONS(RECORDING_OPERATION)
};

// Registers T's allocator under name (the fakes report the plain object's class name).
template <class T>
void registerByName(const char* name)
{
    // The name must be exactly the one the wrapper asks for, including the key part, as in
    // ArcPath2DCommand{double}. The allocator table is shared, so it is changed under its write
    // lock.
    qor::ApplicationData* appData = qor_getApplicationData();
    appData->m_objectAllocatorsLock.writeLock();
    appData->m_objectAllocators.pushBack(qor::String(name), &qor_objectAllocator<T>, nullptr);
    appData->m_objectAllocatorsLock.unlock();
}

TEST_F(InterfaceWrappers, NameCreatedWrappersForward)
{
    // These wrappers find their object by name and not through a core table position, so
    // registration has to come before initObjectInterface.
    registerByName<RecordingImage>("Image");
    registerByName<RecordingArcPath2DCommand<double> >("ArcPath2DCommand{double}");
    registerByName<RecordingShaderProgramCompiler>("ShaderProgramCompiler");
    {
        qor::WImage* wrapper = new qor::WImage();
        wrapper->initObjectInterface();
        RecordingImage* fake = dynamic_cast<RecordingImage*>(wrapper->m_interfaceObject);
        ASSERT_NE(fake, nullptr);
        // CHECK_OPERATION expects the names Level, wrapper and fake in the surrounding scope, so
        // they cannot be renamed here alone.
        typedef qor::IImage Level;
        QOR_IIMAGE_OPERATIONS(CHECK_OPERATION)
        wrapper->release();
    }
    {
        qor::WArcPath2DCommand<double>* wrapper = new qor::WArcPath2DCommand<double>();
        wrapper->initObjectInterface();
        RecordingArcPath2DCommand<double>* fake =
            dynamic_cast<RecordingArcPath2DCommand<double>*>(wrapper->m_interfaceObject);
        ASSERT_NE(fake, nullptr);
        // The same operation list is expanded inside class templates over T, so here T has to name
        // the type the wrapper was made with.
        typedef double T;
        typedef qor::IArcPath2DCommand<T> Level;
        QOR_IARC_PATH2D_COMMAND_OPERATIONS(CHECK_OPERATION)
        wrapper->release();
    }
    {
        qor::WShaderProgramCompiler* wrapper = new qor::WShaderProgramCompiler();
        wrapper->initObjectInterface();
        RecordingShaderProgramCompiler* fake = dynamic_cast<RecordingShaderProgramCompiler*>(wrapper->m_interfaceObject);
        ASSERT_NE(fake, nullptr);
        typedef qor::IShaderProgramCompiler Level;
        QOR_ISHADER_PROGRAM_COMPILER_OPERATIONS(CHECK_OPERATION)
        wrapper->release();
    }
}

// ---- frame codecs and their descriptors, created by their registered names

} // namespace

namespace wrapperTest {

// The codec record belongs to the picture module and is never read on the way through: a distinct
// address stands for it.
template <typename P>
struct OpaqueArgumentStorage {
    // checkForwardingAt builds each storage from the argument's position. The number is not needed
    // here, because each storage object already has an address of its own.
    explicit OpaqueArgumentStorage(unsigned int) {}
    // P is a reference type, so the cast makes the bytes themselves appear as the record. No
    // record is constructed, so only its address may be used, and only while the storage lives.
    P get() { return reinterpret_cast<P>(m_bytes); }
    alignas(16) unsigned char m_bytes[16];
};
// These specializations must come before the codec checks below, which would otherwise instantiate
// the general storage, and they have to stand in the namespace of the template, which is why the
// unnamed namespace is closed and opened again.
template <>
struct ArgumentStorage<const qor::FrameCodecInfo&> : OpaqueArgumentStorage<const qor::FrameCodecInfo&> {
    using OpaqueArgumentStorage<const qor::FrameCodecInfo&>::OpaqueArgumentStorage;
};
// The type with and without const counts as a different template argument, so each form needs its
// own specialization.
template <>
struct ArgumentStorage<qor::FrameCodecInfo&> : OpaqueArgumentStorage<qor::FrameCodecInfo&> {
    using OpaqueArgumentStorage<qor::FrameCodecInfo&>::OpaqueArgumentStorage;
};

} // namespace wrapperTest

namespace {

// (name without W/I, operations of the level, operations of the base level below it)
#define FRAME_CODEC_WRAPPERS(X) \
    X(FrameDecoder, QOR_IFRAME_DECODER_OPERATIONS, NO_OPERATIONS) \
    X(FrameEncoder, QOR_IFRAME_ENCODER_OPERATIONS, NO_OPERATIONS) \
    X(FrameDecoderDescriptor, QOR_IFRAME_DECODER_DESCRIPTOR_OPERATIONS, QOR_IOBJECT_DESCRIPTOR_OPERATIONS) \
    X(FrameEncoderDescriptor, QOR_IFRAME_ENCODER_DESCRIPTOR_OPERATIONS, QOR_IOBJECT_DESCRIPTOR_OPERATIONS)

// Base operations come first and are empty for the decoder and the encoder; the two descriptors
// must also define those of IObjectDescriptor.
#define DECLARE_FRAME_CODEC_FAKE(Name, OPERATIONS, BASE_OPERATIONS) \
    class Recording##Name : public RecordingBase<int>, public virtual qor::I##Name { \
    public: \
        BASE_OPERATIONS(RECORDING_OPERATION) \
        OPERATIONS(RECORDING_OPERATION) \
    };
FRAME_CODEC_WRAPPERS(DECLARE_FRAME_CODEC_FAKE)
#undef DECLARE_FRAME_CODEC_FAKE

TEST_F(InterfaceWrappers, FrameCodecWrappersCreateByNameAndForward)
{
    // The descriptor wrappers never fall back to their base wrapper's creation.
    setCreator<qor::IObjectDescriptor, qor::ObjectDescriptor>();
    // Has to run before the loop of checks below registers FrameEncoderDescriptor by name. Only
    // the base descriptor's creator is set at this point, so ending with the error shows that it
    // was not used instead. The parentheses are escaped because the expected text is a pattern.
    WRAPPER_EXPECT_FATAL(
        {
            qor::WFrameEncoderDescriptor wrapper;
            wrapper.initObjectInterface();
        },
        "void qor::WFrameEncoderDescriptor::initObjectInterface\\(\\): "
        "assert\\(interfaceFrameEncoderDescriptor != NULL\\)");

// Also calls initObjectInterface a second time: the wrapper must keep the object it already holds,
// otherwise fake would no longer be the one that receives the calls. The name hook is asked twice
// to show that it returns one stored string.
#define CHECK_FRAME_CODEC_WRAPPER(Name, OPERATIONS, BASE_OPERATIONS) \
    { \
        SCOPED_TRACE(#Name); \
        const qor::String& name = qor_getNameAssociatedToType<qor::I##Name>(nullptr); \
        EXPECT_STREQ(name.m_data, #Name); \
        EXPECT_EQ(&name, &qor_getNameAssociatedToType<qor::I##Name>(nullptr)); \
        registerByName<Recording##Name>(#Name); \
        qor::W##Name* wrapper = new qor::W##Name(); \
        wrapper->initObjectInterface(); \
        Recording##Name* fake = dynamic_cast<Recording##Name*>(wrapper->m_interfaceObject); \
        ASSERT_NE(fake, nullptr); \
        EXPECT_EQ(fake->getTLIObject(), static_cast<qor::IObject*>(wrapper)); \
        wrapper->initObjectInterface(); \
        EXPECT_EQ(wrapper->m_interfaceObject, static_cast<qor::IObject*>(fake)); \
        { \
            typedef qor::I##Name Level; \
            OPERATIONS(CHECK_OPERATION) \
        } \
        { \
            using Level [[maybe_unused]] = qor::IObjectDescriptor; \
            BASE_OPERATIONS(CHECK_OPERATION) \
        } \
        wrapper->release(); \
    }
    // Each expansion stands in its own block, so the names wrapper, fake and Level can be used
    // again for the next class.
    FRAME_CODEC_WRAPPERS(CHECK_FRAME_CODEC_WRAPPER)
#undef CHECK_FRAME_CODEC_WRAPPER
}

// ---- two-step chain: a class derived from WProgram registered as "LanguageTextProgram"

class RecordingProgram : public RecordingBase<int>, public virtual qor::IProgram {
public:
    // Innermost object of the chain; it sees the program operations after they have passed through
    // both wrappers.
    QOR_IPROGRAM_OPERATIONS(RECORDING_OPERATION)
};

// Is a wrapper and an implementation at once: the program operations come from WProgram and go on
// to its held object, while the operations on the type are answered here.
class TestLanguageTextProgram : public qor::WProgram, public virtual qor::ILanguageTextProgram {
public:
    // Builds the inner half of the chain during construction, so the creator for IProgram has to
    // be set before an object of this class is made.
    TestLanguageTextProgram() { initObjectInterface(); }
    qor::LanguageTextProgramTypeEnum getType() const override { return m_type; }
    void setType(qor::LanguageTextProgramTypeEnum type) override { m_type = type; }
    qor::LanguageTextProgramReserved* getLanguageTextProgramReserved() const override { return nullptr; }
    // Kept in this object and not passed on, so the test can see where setType stops.
    qor::LanguageTextProgramTypeEnum m_type = qor::LanguageTextProgramTypeEnum(0);
};

TEST_F(InterfaceWrappers, TwoStepChainReachesTheInnermostProgram)
{
    // The two steps are created differently: the program comes from the core table entry, the
    // language program from its registered name.
    setCreator<qor::IProgram, RecordingProgram>();
    registerByName<TestLanguageTextProgram>("LanguageTextProgram");
    qor::WLanguageTextProgram* wrapper = new qor::WLanguageTextProgram();
    wrapper->initObjectInterface();
    // Each cast looks one level deeper, from the outer wrapper to the middle object and from there
    // to the recording program. Both must be exactly the classes registered above.
    TestLanguageTextProgram* middle = dynamic_cast<TestLanguageTextProgram*>(wrapper->m_interfaceObject);
    ASSERT_NE(middle, nullptr);
    RecordingProgram* inner = dynamic_cast<RecordingProgram*>(middle->m_interfaceObject);
    ASSERT_NE(inner, nullptr);
    // The innermost object records the outer wrapper as its top level.
    EXPECT_EQ(inner->getTLIObject(), static_cast<qor::IObject*>(wrapper));

    const qor::String name("program");
    inner->m_calls.clear();
    // Travels through both wrappers, and the single record shows that neither of them repeats or
    // swallows the call.
    wrapper->setName(name);
    EXPECT_EQ(inner->m_calls, (std::vector<std::string>{wrapperTest::describeCall<const qor::String&>("setName", name)}));
    // Belongs to the language program, so it ends at the middle object, and 3 must be found there.
    wrapper->setType(qor::LanguageTextProgramTypeEnum(3));
    EXPECT_EQ(middle->m_type, qor::LanguageTextProgramTypeEnum(3));
    wrapper->release();
}

// ---- fatal paths

TEST_F(InterfaceWrappers, FatalPaths)
{
    // A working creator is needed so that the first block gets past initObjectInterface and
    // reaches the null source.
    setCreator<qor::ITreeNodeGUIDListOfObjects, RecordingTreeNodeGUIDListOfObjects>();
    WRAPPER_EXPECT_FATAL(
        {
            qor::WTreeNodeGUIDListOfObjects wrapper;
            wrapper.initObjectInterface();
            wrapper.copy_Backwards(nullptr, 1);
        },
        "void qor::WTreeNodeGUIDListOfObjects::copy_Backwards\\(const "
        "qor::WTreeNodeGUIDListOfObjects\\*, bool_t\\): assert\\(p_src != NULL\\)");
    // Sets up the real creators inside the block, before its wrapper needs one. The function
    // belongs to a class template, so the expected text also lists what K and bool_t stand for.
    WRAPPER_EXPECT_FATAL(
        {
            m_data->m_core->m_lock.writeLock();
            qor::coreSetContainerCreators(m_data->m_core);
            m_data->m_core->m_lock.unlock();
            qor::WSortedMapOfObjects<long> wrapper;
            wrapper.initObjectInterface();
            wrapper.copy_Backwards(nullptr, 0);
        },
        "void qor::WSortedMapOfObjects<K>::copy_Backwards\\(const qor::WSortedMapOfObjects<K>\\*, bool_t\\) "
        "\\[with K = long int; bool_t = unsigned char\\]: assert\\(p_src != NULL\\)");
    // This test registers nothing under the name of this command, so the process ends while the
    // wrapper looks for its object and not in a later call.
    WRAPPER_EXPECT_FATAL(
        {
            qor::WMoveToPath2DCommand<float> wrapper;
            wrapper.initObjectInterface();
        },
        "void qor::WMoveToPath2DCommand<T>::initObjectInterface\\(\\) \\[with T = float\\]: "
        "assert\\(interfaceMoveToPath2DCommand != NULL\\)");
    // The same end for a wrapper that is no template, so the expected text has no list of types.
    WRAPPER_EXPECT_FATAL(
        {
            qor::WAnsiCParser wrapper;
            wrapper.initObjectInterface();
        },
        "void qor::WAnsiCParser::initObjectInterface\\(\\): assert\\(interfaceAnsiCParser != NULL\\)");
}

} // namespace
