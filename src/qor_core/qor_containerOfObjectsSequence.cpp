// The sequences of objects: ArrayOfObjects and ListOfObjects.
#include "qor_containerOfObjects.h"

#include "qor_memory.h"

namespace qor {

namespace {

// Header pass: declares the items; property pass: nothing; else the items. The base level first.
bool_t writeSequenceItems(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag,
                          uint32_t count, IObject** items)
{
    if (headerPass) {
        headerFlag = 1;
        return writeHeaderMultipleObjects(serializer, containerKeys::objects(), count, items, headerFlag);
    }
    if (propertyPass) return 1;
    return writeMultipleObjects(serializer, containerKeys::objects(), count, items);
}

// Reads "objects" and hands each item (with the reference the reader made) to append, in order.
// A failed read hands over nothing.
template <class Append>
bool_t readSequenceItems(IDeserializer* deserializer, Append append)
{
    bool_t found = 0;
    uint32_t count = 0;
    IObject** items = nullptr;
    if (!readMultipleObjects<IObject>(deserializer, containerKeys::objects(), found, &count, &items,
                                      String::getConstEmpty()))
        return 0;
    if (found) {
        append(items, count);
        if (items != nullptr) qor_free(items);
    }
    return 1;
}

} // namespace

// ---- ArrayOfObjects

ArrayOfObjects::ArrayOfObjects() : m_arrayOfObjectsReserved(nullptr)
{
    m_arrayOfObjectsReserved = new ArrayOfObjectsReserved(this);
    ArrayOfObjects::init_This();
}

ArrayOfObjects::~ArrayOfObjects()
{
    ArrayOfObjects::release_This();
    m_arrayOfObjectsReserved->release();
}

void ArrayOfObjects::init_This() {}

void ArrayOfObjects::release_This()
{
    forEachHeldObject([](IObject* item) {
        if (item != nullptr) item->release();
    });
    // Frees the storage: size 0, capacity 0, power-of-two growth.
    m_items.clear();
}

void ArrayOfObjects::copy_Backwards(const IArrayOfObjects* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    copyObjectLevel(this, p_src);
    forEachItemOf(p_src, [&](IObject* item) { m_items.pushBack(copiedItem(item, deep)); });
}

bool_t ArrayOfObjects::readSerialized(IDeserializer* deserializer)
{
    clear();
    return ArrayOfObjects::readSerialized_Backwards(deserializer);
}

bool_t ArrayOfObjects::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    // One size change for all the items read.
    return readSequenceItems(deserializer, [&](IObject** items, uint32_t count) {
        if (count != 0) m_items.pushBackRange(items, count);
    });
}

bool_t ArrayOfObjects::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return ArrayOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
    });
}

bool_t ArrayOfObjects::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                 bool_t& headerFlag)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    return writeSequenceItems(serializer, propertyPass, headerPass, headerFlag,
                              static_cast<uint32_t>(m_items.getSize()), m_items.getData());
}

void ArrayOfObjects::resizeItems(unsigned long size)
{
    const unsigned long oldSize = m_items.getSize();
    m_items.resize(size, 0, 0);
    for (unsigned long index = oldSize; index < size; ++index) m_items.getData()[index] = nullptr;
}

void ArrayOfObjects::replace(uint32_t position, IObject* object)
{
    const unsigned long size = m_items.getSize();
    if (position < size) {
        IObject*& entry = m_items.getData()[position];
        // The new reference first: replacing an entry by itself keeps it alive.
        if (object != nullptr) object->addRef();
        if (entry != nullptr) entry->release();
        entry = object;
        if (object != nullptr || position + 1 != size) return;
        // The last entry became null: drop the trailing nulls, or the storage when nothing is left.
        unsigned long kept = position;
        while (kept > 0 && m_items.getData()[kept - 1] == nullptr) --kept;
        if (kept == 0)
            m_items.clear();
        else
            m_items.resize(kept, 0, 0);
        return;
    }
    if (object == nullptr) return;
    if (position - size > MAX_REPLACE_GAP) {
        QOR_LOG_WARNING("The array (size: %llu) is going to be too large after insertion in position %u",
                        static_cast<unsigned long long>(size), position);
        return;
    }
    resizeItems(static_cast<unsigned long>(position) + 1);
    object->addRef();
    m_items.getData()[position] = object;
}

IObject* ArrayOfObjects::get(unsigned int position)
{
    if (m_items.getData() == nullptr || position >= m_items.getSize()) return nullptr;
    return m_items.getData()[position];
}

void ArrayOfObjects::pushBack(IObject* object)
{
    if (object != nullptr) object->addRef();
    m_items.pushBack(object);
}

void ArrayOfObjects::popBack(IObject** out, unsigned long count)
{
    if (count == 0 || m_items.getSize() == 0) return;
    // A count above the size takes what there is.
    if (count > m_items.getSize()) count = m_items.getSize();
    m_items.popBackRange(out, count);
}

IObject** ArrayOfObjects::getData() const { return m_items.getData(); }

unsigned long ArrayOfObjects::getSize() const { return m_items.getSize(); }

unsigned long ArrayOfObjects::getAllocatedSize() const { return m_items.getAllocatedSize(); }

ArrayOfObjectsReserved* ArrayOfObjects::getArrayOfObjectsReserved() const { return m_arrayOfObjectsReserved; }

// ---- ListOfObjects

ListOfObjects::ListOfObjects() : m_listOfObjectsReserved(nullptr)
{
    m_listOfObjectsReserved = new ListOfObjectsReserved(this);
    ListOfObjects::init_This();
}

ListOfObjects::~ListOfObjects()
{
    ListOfObjects::release_This();
    m_listOfObjectsReserved->release();
}

void ListOfObjects::init_This() {}

void ListOfObjects::release_This()
{
    forEachHeldObject([](IObject* item) {
        if (item != nullptr) item->release();
    });
    m_items.clear();
}

void ListOfObjects::copy_Backwards(const IListOfObjects* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    copyObjectLevel(this, p_src);
    forEachItemOf(p_src, [&](IObject* item) { m_items.pushBack(copiedItem(item, deep)); });
}

bool_t ListOfObjects::readSerialized(IDeserializer* deserializer)
{
    clear();
    return ListOfObjects::readSerialized_Backwards(deserializer);
}

bool_t ListOfObjects::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    return readSequenceItems(deserializer, [&](IObject** items, uint32_t count) {
        for (uint32_t index = 0; index < count; ++index) m_items.pushBack(items[index]);
    });
}

bool_t ListOfObjects::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return ListOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
    });
}

bool_t ListOfObjects::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                bool_t& headerFlag)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // The items gathered in list order into a temporary block (none for an empty list).
    const uint32_t count = static_cast<uint32_t>(m_items.getSize());
    IObject** items = count != 0 ? static_cast<IObject**>(qor_malloc(sizeof(IObject*) * count)) : nullptr;
    uint32_t index = 0;
    forEachHeldObject([&](IObject* item) { items[index++] = item; });
    const bool_t result = writeSequenceItems(serializer, propertyPass, headerPass, headerFlag, count, items);
    if (items != nullptr) qor_free(items);
    return result;
}

ListOfObjectsIterator ListOfObjects::begin() { return m_items.begin(); }

ListOfObjectsIterator ListOfObjects::beginConst() const { return const_cast<List<IObject*>&>(m_items).begin(); }

ListOfObjectsIterator ListOfObjects::end() { return m_items.end(); }

ListOfObjectsIterator ListOfObjects::endConst() const { return const_cast<List<IObject*>&>(m_items).end(); }

bool_t ListOfObjects::isEmpty() const { return m_items.isEmpty(); }

unsigned long ListOfObjects::getSize() const { return m_items.getSize(); }

IObject* ListOfObjects::front() { return frontConst(); }

IObject* ListOfObjects::frontConst() const { return m_items.isEmpty() ? nullptr : m_items.frontConst(); }

IObject* ListOfObjects::back() { return backConst(); }

IObject* ListOfObjects::backConst() const { return m_items.isEmpty() ? nullptr : m_items.backConst(); }

bool_t ListOfObjects::pushFront(IObject* object)
{
    if (object != nullptr) object->addRef();
    m_items.pushFront(object);
    return 1;
}

void ListOfObjects::popFront() { m_items.popFront(); }

bool_t ListOfObjects::pushBack(IObject* object)
{
    if (object != nullptr) object->addRef();
    m_items.pushBack(object);
    return 1;
}

void ListOfObjects::popBack() { m_items.popBack(); }

void ListOfObjects::insert(ListOfObjectsIterator& position, bool_t after, IObject* object)
{
    if (object != nullptr) object->addRef();
    m_items.insert(position, after, object);
}

void ListOfObjects::remove(ListOfObjectsIterator& position)
{
    if (position.m_current != nullptr && position.m_current->m_item != nullptr) position.m_current->m_item->release();
    m_items.remove(position);
}

void ListOfObjects::removeRange(ListOfObjectsIterator& first, ListOfObjectsIterator& last)
{
    // last excluded; a last that the walk never meets stops it at the end of the list.
    ListOfObjectsIterator walking = first;
    while (walking.m_current != nullptr && walking.m_current != last.m_current) {
        ListOfObjectsIterator next = walking;
        ++next;
        if (*walking != nullptr) (*walking)->release();
        m_items.remove(walking);
        walking = next;
    }
}

void ListOfObjects::swap(IListOfObjects* other)
{
    // A wrapper stands for the list it holds; any other kind of list has no storage to exchange.
    ListOfObjects* list = other != nullptr
                              ? dynamic_cast<ListOfObjects*>(other->findInterfaceObjectByClassGUID(QOR_LIST_OF_OBJECTS_CLASS_GUID))
                              : nullptr;
    if (list == nullptr) {
        QOR_LOG_WARNING("The other list is not a %s, nothing is swapped", getClassName().m_data);
        return;
    }
    if (list != this) m_items.swap(list->m_items);
}

ListOfObjectsIterator ListOfObjects::find(IObject* object) { return findConst(object); }

ListOfObjectsIterator ListOfObjects::findConst(IObject* object) const
{
    ListOfObjectsIterator position = beginConst();
    const ListOfObjectsIterator last = endConst();
    while (position != last && *position != object) ++position;
    return position;
}

unsigned long ListOfObjects::count(IObject* object) const
{
    unsigned long found = 0;
    forEachHeldObject([&](IObject* item) {
        if (item == object) ++found;
    });
    return found;
}

ListOfObjectsReserved* ListOfObjects::getListOfObjectsReserved() const { return m_listOfObjectsReserved; }

} // namespace qor
