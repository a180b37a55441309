/*
 * Implements the description of a uniform block and the block of values that goes with it. Both
 * keep their entries in an object list indexed by uniform ID, in which a null entry is a gap. The
 * list is created on the first insertion, and the small helpers at the top hold the rules that
 * both classes share for creating, copying, bounds and ownership. An accepted insertion consumes
 * the caller's reference and marks the object dirty, while a refused one leaves the reference with
 * the caller. Copying clones the lists, and serializing writes them as single objects next to the
 * names.
 */
#include "qor_uniformBuffer.h"

#include "qor_graphicsFields.h"
#include "qor_interfaceCast.h"

namespace qor {

namespace {

const char* const INSERT_UNIFORM_VALUE_SIGNATURE =
    "virtual bool_t qor::UniformBuffer::insertUniformValue(uint32_t, qor::IVariableValueAbstract*)";

QOR_SERIALIZED_KEY(nameKey, "name")
QOR_SERIALIZED_KEY(typeNameKey, "typeName")
QOR_SERIALIZED_KEY(bindingPointKey, "bindingPoint")
QOR_SERIALIZED_KEY(descriptorsKey, "descriptors")
QOR_SERIALIZED_KEY(uniformsKey, "uniforms")
QOR_SERIALIZED_KEY(arrayOfObjectsType, "ArrayOfObjects")

void releaseList(IArrayOfObjects*& list)
{
    // The pointer is taken by reference so that the member itself becomes null. Releasing twice is
    // then harmless, and listOf can create a new list afterwards.
    if (list != nullptr) list->release();
    list = nullptr;
}

IArrayOfObjects& listOf(IArrayOfObjects*& list)
{
    // Only the inserting methods come through here; readers test for null instead, so looking at
    // an empty buffer creates nothing.
    if (list == nullptr) list = qor_createObject<IArrayOfObjects>();
    QOR_ASSERT(list != NULL);
    return *list;
}

// The list of the source, cloned element by element (gaps stay gaps); none without one.
void copyList(IArrayOfObjects*& list, const IArrayOfObjects* source)
{
    // The old list goes first, so a source without a list also leaves the target without one.
    releaseList(list);
    if (source != nullptr) list = dynamic_cast<IArrayOfObjects*>(source->clone());
}

// The list takes its own reference, then the caller's is dropped: the list ends up holding exactly
// the reference the caller handed in.
void takeOver(IArrayOfObjects& list, uint32_t position, IObject* object)
{
    // A position at or past the end appends exactly one entry and does not fill the space between.
    // Callers that need the entry at its own index must pad the list beforehand, as
    // insertUniformValue does.
    if (position < list.getSize())
        list.replace(position, object);
    else
        list.pushBack(object);
    // A null object is a valid entry, a gap, and has no reference to drop. The release has to come
    // after the insertion, or the object could be destroyed before the list holds it.
    if (object != nullptr) object->release();
}

IObject* entryAt(IArrayOfObjects* list, uint32_t position)
{
    // Gives null for a missing list, a position past the end and a gap alike, so callers cannot
    // tell these cases apart.
    return list != nullptr && position < list->getSize() ? list->get(position) : nullptr;
}

bool_t readListField(IDeserializer* deserializer, const String& key, IArrayOfObjects*& list)
{
    bool_t found = 0;
    // The key's presence is not passed on: a stored object without this list reads successfully.
    // The last argument names the type to read the entry as.
    return readSingleObject(deserializer, key, found, &list, arrayOfObjectsType());
}

} // namespace

// ---- qor::UniformBufferDescriptor

UniformBufferDescriptor::UniformBufferDescriptor()
    : m_bindingPoint(0), m_descriptors(nullptr), m_uniformBufferDescriptorReserved(nullptr)
{
    // The WObject part is set up before the companion, which is given this object, and before the
    // fields of this level.
    WObject::initObjectInterface();
    m_uniformBufferDescriptorReserved = new UniformBufferDescriptorBackwardsReserved(this);
    UniformBufferDescriptor::init_This();
}

UniformBufferDescriptor::~UniformBufferDescriptor()
{
    UniformBufferDescriptor::release_This();
    // The companion goes last and by release, as it is reference counted.
    m_uniformBufferDescriptorReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(UniformBufferDescriptor, WObject, IUniformBufferDescriptor,
                                 QOR_UNIFORM_BUFFER_DESCRIPTOR_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(UniformBufferDescriptor)

void UniformBufferDescriptor::init_This()
{
    m_bindingPoint = 0;
    // Nulls the list without releasing it, so this may only run while no list is held.
    m_descriptors = nullptr;
}

void UniformBufferDescriptor::release_This()
{
    m_name.clear();
    m_typeName.clear();
    releaseList(m_descriptors);
}

void UniformBufferDescriptor::copy_Backwards(const UniformBufferDescriptor* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    m_typeName = p_src->m_typeName;
    m_bindingPoint = p_src->m_bindingPoint;
    // A clone, not a shared list: inserting into the copy later does not change the source.
    copyList(m_descriptors, p_src->m_descriptors);
}

const String& UniformBufferDescriptor::getName() const { return m_name; }
void UniformBufferDescriptor::setName(const String& value) { m_name = value; }
const String& UniformBufferDescriptor::getTypeName() const { return m_typeName; }
void UniformBufferDescriptor::setTypeName(const String& value) { m_typeName = value; }
uint32_t UniformBufferDescriptor::getBindingPoint() const { return m_bindingPoint; }
void UniformBufferDescriptor::setBindingPoint(uint32_t value) { m_bindingPoint = value; }

void UniformBufferDescriptor::pushUniformDescriptor(IVariableDescriptorAbstract* descriptor)
{
    IArrayOfObjects& list = listOf(m_descriptors);
    // The current size as position makes takeOver append, so the new descriptor's ID is the number
    // of entries before the call. The caller's reference is consumed.
    takeOver(list, static_cast<uint32_t>(list.getSize()), descriptor);
    setDirty(1);
}

// Never extends the list; a refused descriptor stays the caller's.
bool_t UniformBufferDescriptor::replaceUniformDescriptor(uint32_t uniformID, IVariableDescriptorAbstract* descriptor)
{
    // Checked before takeOver, which would otherwise append. With 3 descriptors the IDs 0 to 2 can
    // be replaced and 3 is refused.
    if (m_descriptors == nullptr || uniformID >= m_descriptors->getSize()) return 0;
    takeOver(*m_descriptors, uniformID, descriptor);
    setDirty(1);
    return 1;
}

IVariableDescriptorAbstract* UniformBufferDescriptor::getUniformDescriptor(uint32_t uniformID) const
{
    // Null also when the entry is an object of another class.
    return dynamic_cast<IVariableDescriptorAbstract*>(entryAt(m_descriptors, uniformID));
}

// Drops the list as a whole, so getUniformDescriptors gives null afterwards and the next push
// starts again at ID 0.
void UniformBufferDescriptor::clearUniformDescriptors() { releaseList(m_descriptors); }
IArrayOfObjects* UniformBufferDescriptor::getUniformDescriptors() const { return m_descriptors; }

// Back to back, without alignment; gaps add nothing.
uint32_t UniformBufferDescriptor::getBufferSize() const
{
    if (m_descriptors == nullptr) return 0;
    // Summed in 64 bits and cut to 32 only on return. Entries of 16 bytes, a gap and 4 bytes give
    // 20.
    uint64_t size = 0;
    for (unsigned long index = 0; index < m_descriptors->getSize(); ++index) {
        const IObject* descriptor = m_descriptors->get(static_cast<unsigned int>(index));
        if (descriptor != nullptr) size += descriptor->getClassVariableTypeSize();
    }
    return static_cast<uint32_t>(size);
}

UniformBufferDescriptorReserved* UniformBufferDescriptor::getUniformBufferDescriptorReserved() const
{
    return m_uniformBufferDescriptorReserved;
}

bool_t UniformBufferDescriptor::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                          bool_t headerPass, bool_t& headerFlag)
{
    // The chain stops at the first part that fails, and the base part is written first. Names and
    // binding point come before the descriptor list, the order in which readSerialized_Backwards
    // asks for them.
    return WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag) &&
           writeSingleStringField(serializer, nameKey(), m_name, propertyPass, headerPass, headerFlag) &&
           writeSingleStringField(serializer, typeNameKey(), m_typeName, propertyPass, headerPass, headerFlag) &&
           writeSingleUInt32Field(serializer, bindingPointKey(), m_bindingPoint, propertyPass, headerPass,
                                  headerFlag) &&
           writeObjectField(serializer, descriptorsKey(), m_descriptors, propertyPass, headerPass, headerFlag);
}

bool_t UniformBufferDescriptor::readSerialized_Backwards(IDeserializer* deserializer)
{
    bool_t found = 0;
    // One found flag serves all the reads and is never examined, so only a failing read ends the
    // chain, not a missing key. Fields read before a failure keep their new values.
    return WObject::readSerialized_This(deserializer) &&
           deserializer->readSingleStringVariable(nameKey(), found, m_name, nullptr) &&
           deserializer->readSingleStringVariable(typeNameKey(), found, m_typeName, nullptr) &&
           deserializer->readSingleUInt32Variable(bindingPointKey(), found, m_bindingPoint, nullptr) &&
           readListField(deserializer, descriptorsKey(), m_descriptors);
}

// ---- qor::UniformBuffer

UniformBuffer::UniformBuffer() : m_values(nullptr), m_uniformBufferReserved(nullptr)
{
    // Same order as in the descriptor: the base part, the companion, then this level's fields.
    WObject::initObjectInterface();
    m_uniformBufferReserved = new UniformBufferBackwardsReserved(this);
    UniformBuffer::init_This();
}

UniformBuffer::~UniformBuffer()
{
    UniformBuffer::release_This();
    m_uniformBufferReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(UniformBuffer, WObject, IUniformBuffer, QOR_UNIFORM_BUFFER_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(UniformBuffer)

void UniformBuffer::init_This() { m_values = nullptr; }

void UniformBuffer::release_This()
{
    m_name.clear();
    // Gives up the buffer's reference on the list; a value that someone else also holds lives on.
    releaseList(m_values);
}

void UniformBuffer::copy_Backwards(const UniformBuffer* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    // The values are cloned with the list, so the two buffers can be changed independently.
    copyList(m_values, p_src->m_values);
}

const String& UniformBuffer::getName() const { return m_name; }
void UniformBuffer::setName(const String& value) { m_name = value; }

// Past the end the list grows with gaps up to the ID. IDs above the cap are refused: the value stays
// the caller's and nothing changes.
bool_t UniformBuffer::insertUniformValue(uint32_t uniformID, IVariableValueAbstract* value)
{
    // The cap bounds the padding below, as a single huge ID would otherwise make the list grow to
    // that many entries. The limit itself is still accepted.
    if (uniformID > MAX_UNIFORM_ID) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", INSERT_UNIFORM_VALUE_SIGNATURE,
                     "Uniform ID %u is above the limit of %u, nothing is inserted", uniformID, MAX_UNIFORM_ID);
        return 0;
    }
    // Fetched only after the cap check, so a refused ID does not even create the list.
    IArrayOfObjects& list = listOf(m_values);
    while (list.getSize() < uniformID) list.pushBack(nullptr);
    // The list now has at least uniformID entries. With 2 entries and ID 5, gaps fill 2 to 4 and
    // the value is appended at 5; with 6 entries the one at 5 is replaced.
    takeOver(list, uniformID, value);
    setDirty(1);
    return 1;
}

IVariableValueAbstract* UniformBuffer::getUniformValue(uint32_t uniformID)
{
    // An ID that was never set gives null, whether it is a gap or lies past the end.
    return interfaceCast<IVariableValueAbstract*>(entryAt(m_values, uniformID));
}

void UniformBuffer::clearUniformValues() { releaseList(m_values); }
IArrayOfObjects* UniformBuffer::getUniformValues() const { return m_values; }
UniformBufferReserved* UniformBuffer::getUniformBufferReserved() const { return m_uniformBufferReserved; }

bool_t UniformBuffer::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                bool_t& headerFlag)
{
    // Base part, name and values in this order, ending at the first failure; gaps are left for the
    // list to write.
    return WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag) &&
           writeSingleStringField(serializer, nameKey(), m_name, propertyPass, headerPass, headerFlag) &&
           writeObjectField(serializer, uniformsKey(), m_values, propertyPass, headerPass, headerFlag);
}

bool_t UniformBuffer::readSerialized_Backwards(IDeserializer* deserializer)
{
    bool_t found = 0;
    // As with the descriptor, absent keys are accepted and only a failing read gives 0.
    return WObject::readSerialized_This(deserializer) &&
           deserializer->readSingleStringVariable(nameKey(), found, m_name, nullptr) &&
           readListField(deserializer, uniformsKey(), m_values);
}

// ---- qor::DeviceUniformBuffer

QOR_DEVICE_UNIFORM_BUFFER_HANDLE(QOR_DEFINE_DEVICE_HANDLE)

} // namespace qor
