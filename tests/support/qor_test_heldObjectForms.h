// The object and record forms a test object carries next to its own fields: a child object, an
// array of objects (null entries kept), one record (a file header record) and an array of records
// (name references, a type no document declares by itself). Shared by the test programs and the
// fuzz harnesses; the reads go through the same templates as the framework's own levels.
#ifndef QOR_TEST_HELD_OBJECT_FORMS_H
#define QOR_TEST_HELD_OBJECT_FORMS_H

#include "qor_fileContainer.h"
#include "qor_objectReference.h"
#include "qor_serializerObjects.h"

#include <vector>

namespace qorTest {

struct HeldObjectForms {
    HeldObjectForms() = default;
    HeldObjectForms(const HeldObjectForms&) = delete;
    HeldObjectForms& operator=(const HeldObjectForms&) = delete;
    ~HeldObjectForms() { releaseHeld(); }

    void setChild(qor::IObject* child)
    {
        if (m_child != nullptr) m_child->release();
        m_child = child;
    }
    void addItem(qor::IObject* item) { m_items.push_back(item); }

    void releaseHeld()
    {
        setChild(nullptr);
        for (qor::IObject* item : m_items)
            if (item != nullptr) item->release();
        m_items.clear();
        m_records.clear();
    }

    // The header pass and the data pass of the four forms, in this order.
    bool_t declareHeld(qor::ISerializer* serializer, bool_t& flag) const
    {
        const uint32_t count = static_cast<uint32_t>(m_items.size());
        const uint32_t recordCount = static_cast<uint32_t>(m_records.size());
        return qor::writeHeaderSingleObject(serializer, "child", m_child, flag) &&
               qor::writeHeaderMultipleObjects(serializer, "items", count, items(), flag) &&
               qor::writeHeaderSingleStructureTypeVariable(serializer, "record", m_record, flag) &&
               qor::writeHeaderMultipleStructureTypeVariables(serializer, "records", recordCount, records(), flag);
    }
    bool_t writeHeld(qor::ISerializer* serializer) const
    {
        const uint32_t count = static_cast<uint32_t>(m_items.size());
        const uint32_t recordCount = static_cast<uint32_t>(m_records.size());
        return qor::writeSingleObject(serializer, "child", m_child) &&
               qor::writeMultipleObjects(serializer, "items", count, items()) &&
               qor::writeSingleStructureTypeVariable(serializer, "record", m_record, 0) &&
               qor::writeMultipleStructureTypeVariables(serializer, "records", recordCount, records());
    }

    // Stops at the first refused read, as a real level does; the forms read before it stay.
    bool_t readHeld(qor::IDeserializer* deserializer)
    {
        bool_t found = 0;
        qor::IObject* child = nullptr;
        if (!qor::readSingleObject<qor::IObject>(deserializer, "child", found, &child, "")) return 0;
        if (found) setChild(child);
        uint32_t count = 0;
        qor::IObject** items = nullptr;
        if (!qor::readMultipleObjects<qor::IObject>(deserializer, "items", found, &count, &items, "")) return 0;
        if (found) {
            m_items.assign(items, items + count);
            qor_free(items);
        }
        if (!qor::readSingleStructureTypeVariable(deserializer, "record", found, m_record)) return 0;
        qor::Array<qor::ObjectNameReference> records;
        if (!qor::readMultipleStructureTypeVariables(deserializer, "records", found, records)) return 0;
        m_records.assign(records.getData(), records.getData() + records.getSize());
        return 1;
    }

    qor::IObject* m_child = nullptr;
    std::vector<qor::IObject*> m_items;
    qor::FileFormatHeader m_record;
    std::vector<qor::ObjectNameReference> m_records;

private:
    qor::IObject** items() const { return m_items.empty() ? nullptr : const_cast<qor::IObject**>(m_items.data()); }
    const qor::ObjectNameReference* records() const { return m_records.empty() ? nullptr : m_records.data(); }
};

} // namespace qorTest

#endif
