/*
 * Holds one block of raw per-vertex bytes with the type, size and item count that describe them,
 * and saves and loads the four fields together. Construction ends in init_This and destruction
 * begins with release_This; copying takes the three numbers directly and hands the bytes to
 * setData, whose Array copy decides between copying and sharing. Reading and writing run the
 * WObject level first and then use the same four keys, so the two methods must change together.
 */
#include "qor_meshVertexAttributes.h"

#include "qor_serializedField.h"
#include "qor_valueTypes.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(type, "type")
QOR_SERIALIZED_KEY(size, "size")
QOR_SERIALIZED_KEY(items, "items")
QOR_SERIALIZED_KEY(data, "data")
} // namespace keys

// The type a new or cleared block holds: the framework's "any type".
const VariableTypeEnum DEFAULT_TYPE = VariableTypeEnum(78);

} // namespace

MeshVertexAttributes::MeshVertexAttributes() : m_type(DEFAULT_TYPE), m_size(0), m_items(0), m_meshVertexAttributesReserved(nullptr)
{
    WObject::initObjectInterface();
    m_meshVertexAttributesReserved = new Companion(this);
    MeshVertexAttributes::init_This();
}

MeshVertexAttributes::~MeshVertexAttributes()
{
    // The class-qualified call runs this level's cleanup, which clears the bytes before the
    // companion's reference is released.
    MeshVertexAttributes::release_This();
    m_meshVertexAttributesReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(MeshVertexAttributes, WObject, IMeshVertexAttributes,
                                 QOR_MESH_VERTEX_ATTRIBUTES_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(MeshVertexAttributes)

unsigned int MeshVertexAttributes::getClassVersion() const { return 100; }

void MeshVertexAttributes::init_This()
{
    // Resets the three descriptive fields but leaves m_data alone; emptying the bytes is the work
    // of release_This.
    m_type = DEFAULT_TYPE;
    m_size = 0;
    m_items = 0;
}

// Storage the block does not own is left to its owner.
void MeshVertexAttributes::release_This() { m_data.clear(); }

void MeshVertexAttributes::copy_Backwards(const MeshVertexAttributes* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_type = p_src->m_type;
    m_size = p_src->m_size;
    m_items = p_src->m_items;
    setData(p_src->m_data);
}

bool_t MeshVertexAttributes::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The chain stops at the first failure, so a failed read can leave earlier fields already
    // replaced. The found flag is not examined, so an absent field is not by itself an error here.
    if (!WObject::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    // A missing type reads as 0, not as the default.
    short type = 0;
    if (!deserializer->readSingleInt16Variable(keys::type(), found, type, &constantMapCallbackVariableTypeEnum)) return 0;
    m_type = VariableTypeEnum(type);
    return deserializer->readSingleUInt32Variable(keys::size(), found, m_size, nullptr) &&
           deserializer->readSingleUInt32Variable(keys::items(), found, m_items, nullptr) &&
           deserializer->readMultipleUInt8Variables(keys::data(), found, m_data, nullptr);
}

bool_t MeshVertexAttributes::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                       bool_t headerPass, bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // Narrowed to the 16 bits the field carries: 78 survives the round trip, while 65614 (65536 +
    // 78) would also be written as 78.
    const short type = static_cast<short>(m_type);
    return writeSingleInt16Field(serializer, keys::type(), type, propertyPass, headerPass, headerFlag,
                                 &constantMapCallbackVariableTypeEnum) &&
           writeSingleUInt32Field(serializer, keys::size(), m_size, propertyPass, headerPass, headerFlag) &&
           writeSingleUInt32Field(serializer, keys::items(), m_items, propertyPass, headerPass, headerFlag) &&
           writeBytesField(serializer, keys::data(), m_data, propertyPass, headerPass, headerFlag);
}

VariableTypeEnum MeshVertexAttributes::getType() const { return m_type; }
void MeshVertexAttributes::setType(VariableTypeEnum type) { m_type = type; }
uint32_t MeshVertexAttributes::getSize() const { return m_size; }
// Changes the description only. With size 4 and items 3 a vertex takes 12 bytes, but neither
// setter resizes m_data to match.
void MeshVertexAttributes::setSize(uint32_t size) { m_size = size; }
uint32_t MeshVertexAttributes::getItems() const { return m_items; }
void MeshVertexAttributes::setItems(uint32_t items) { m_items = items; }
const Array<unsigned char>& MeshVertexAttributes::getData() const { return m_data; }
// Gives direct access to the stored array; edits through it leave type, size and items as they
// were.
Array<unsigned char>& MeshVertexAttributes::getMutableData() { return m_data; }

// The Array's own copy: owned bytes are copied, bound ones shared; the block's own data (a
// self-assignment) stays as it is rather than being freed first.
void MeshVertexAttributes::setData(const Array<unsigned char>& data) { m_data.copy(&data); }

MeshVertexAttributesReserved* MeshVertexAttributes::getMeshVertexAttributesReserved() const
{
    return m_meshVertexAttributesReserved;
}

} // namespace qor
