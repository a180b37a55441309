// Fixtures of the object-container tests: a registry with the core module and the containers
// started, an object that records its destruction, a stand-in GUID map for the GUID tree nodes
// while no hash map of objects is registered, and a wrapper-like holder that is its node's
// top-level object (never registered).
#ifndef QOR_TEST_CONTAINER_OF_OBJECTS_TEST_SUPPORT_H
#define QOR_TEST_CONTAINER_OF_OBJECTS_TEST_SUPPORT_H

#include "object_test_support.h"
#include "qor_containerOfObjects.h"
#include "qor_coreMain.h"
#include "qor_wrapper.h"

#include <gtest/gtest.h>

#include <string>

namespace containerTest {

// An object that counts its live instances and the destructions of the instances it watches.
class TrackedObject : public qor::Object {
public:
    explicit TrackedObject(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~TrackedObject() override
    {
        if (m_destroyed != nullptr) ++*m_destroyed;
    }
    qor::IObject* clone() const override
    {
        TrackedObject* copied = new TrackedObject(m_destroyed);
        copied->copyUnsafe(this);
        return copied;
    }

    int* m_destroyed;
};

// Implements what the GUID tree nodes use of a hash map of objects keyed by GUID: one counted
// reference per stored object, a present key refused.
class StandInGUIDMap : public qor::Object, public virtual qor::IHashMapOfObjects<guid_t> {
public:
    typedef qor::HashMapOfObjectsIterator<guid_t> Iterator;

    ~StandInGUIDMap() override
    {
        for (Iterator it = m_map.begin(); it != m_map.end(); ++it)
            if (it->m_second != nullptr) it->m_second->release();
    }
    void setItems(const qor::IHashMapOfObjects<guid_t>*, bool_t) override {}
    Iterator begin() override { return m_map.begin(); }
    Iterator beginConst() const override { return m_map.beginConst(); }
    Iterator end() override { return m_map.end(); }
    Iterator endConst() const override { return m_map.endConst(); }
    bool_t isEmpty() const override { return m_map.getSize() == 0; }
    unsigned long getSize() const override { return m_map.getSize(); }
    qor::IObject* front() override { return nullptr; }
    qor::IObject* frontConst() const override { return nullptr; }
    qor::IObject* back() override { return nullptr; }
    qor::IObject* backConst() const override { return nullptr; }
    bool_t pushFront(const guid_t& key, qor::IObject* object, qor::IObject** out) override
    {
        return store(key, object, out, 1);
    }
    bool_t popFront() override { return 0; }
    bool_t pushBack(const guid_t& key, qor::IObject* object, qor::IObject** out) override
    {
        return store(key, object, out, 0);
    }
    bool_t popBack() override { return 0; }
    bool_t insert(const guid_t&, Iterator&, bool_t, qor::IObject*, qor::IObject**) override { return 0; }
    bool_t remove(Iterator&) override { return 0; }
    bool_t remove(const guid_t& key) override
    {
        Iterator it = m_map.find(key);
        if (it == m_map.end()) return 0;
        if (it->m_second != nullptr) it->m_second->release();
        return m_map.remove(key);
    }
    bool_t remove(Iterator&, Iterator&) override { return 0; }
    void swap(qor::IHashMapOfObjects<guid_t>*) override {}
    Iterator find(const guid_t& key) override { return m_map.find(key); }
    Iterator findConst(const guid_t& key) const override { return m_map.findConst(key); }
    unsigned int count(const guid_t& key) const override { return m_map.findConst(key) != m_map.endConst(); }
    qor::HashMapOfObjectsReserved<guid_t>* getHashMapOfObjectsReserved() const override { return nullptr; }

    qor::HashMap<guid_t, qor::IObject*> m_map;

private:
    bool_t store(const guid_t& key, qor::IObject* object, qor::IObject** out, bool_t atFront)
    {
        if (m_map.findConst(key) != m_map.endConst()) return 0;
        if (object != nullptr) object->addRef();
        if (atFront)
            m_map.pushFront(key, object, nullptr);
        else
            m_map.pushBack(key, object, nullptr);
        if (out != nullptr) *out = object;
        return 1;
    }
};

// Holds a list tree node and is its top-level object, as a wrapper does; never registered.
class NodeHolder : public qor::WObject, public virtual qor::ITreeNodeListOfObjects {
public:
    QOR_WRAPPER_CLASS_BODY(NodeHolder, qor::WObject, TreeNodeListOfObjects, new qor::TreeNodeListOfObjects(),
                           QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS)
};

// A registry with the core module and the container classes started; log lines go to standard output.
class ContainerRegistry : public objectTest::StartedCore {};

using objectTest::logOf;

// Inside a death statement: log lines (with their signatures) go to standard error.
inline void logToStandardError()
{
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        data = new qor::ApplicationData();
        qor_setApplicationData(data);
    }
    data->m_logFile = stderr;
    data->m_logFileOpened = 1;
}

inline guid_t guidOf(const char* text)
{
    guid_t guid;
    guid.fromString(text);
    return guid;
}

} // namespace containerTest

#endif
