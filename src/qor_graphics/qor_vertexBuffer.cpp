/*
 * Keeps the attributes of one vertex in a map sorted by key and derives from them each attribute's
 * offset and the stride. An insertion first checks in 64 bits that the resulting stride fits, then
 * stores the attribute, and for a standard format walks the whole map to lay it out again. Writing
 * stores the bare attribute records; reading passes them through the same insertion, so offsets
 * and stride are derived again. The device buffer accessors at the end hold their own copy of such
 * a map and compute no layout.
 */
#include "qor_vertexBuffer.h"

#include "qor_graphicsFields.h"

#include <limits>

namespace qor {

namespace {

const char* const INSERT_VERTEX_ATTRIBUTE_SIGNATURE =
    "virtual void qor::VertexAttributesLayout::insertVertexAttribute(qor::VertexAttributeFormatEnum, "
    "qor::VariableTypeEnum, uint32_t, uint32_t)";
const char* const READ_LAYOUT_SIGNATURE =
    "virtual bool_t qor::VertexAttributesLayout::readSerialized(qor::IDeserializer*)";

QOR_SERIALIZED_KEY(vertexAttributesDescriptorsKey, "vertexAttributesDescriptors")

// Bytes per item of the types with a fixed element size; every other type keeps its stored size.
struct ElementSize {
    VariableTypeEnum m_type;
    uint32_t m_bytes;
};
// A size covers the whole vector, colour or matrix, not one component: VECTOR3_FLOAT is 3 x 4 = 12
// bytes, so an attribute of that type with 2 items takes 24. A type with no row here is not an
// error; its attribute is measured by the size it already carries.
constexpr ElementSize ELEMENT_SIZES[] = {
    {VARIABLE_TYPE_BOOL, 1},
    {VARIABLE_TYPE_INT32, 4},
    {VARIABLE_TYPE_UINT32, 4},
    {VARIABLE_TYPE_FLOAT, 4},
    {VARIABLE_TYPE_DOUBLE, 8},
    {VARIABLE_TYPE_VECTOR2_UINT32, 8},
    {VARIABLE_TYPE_VECTOR2_INT32, 8},
    {VARIABLE_TYPE_VECTOR2_FLOAT, 8},
    {VARIABLE_TYPE_VECTOR3_UINT32, 12},
    {VARIABLE_TYPE_VECTOR3_INT32, 12},
    {VARIABLE_TYPE_VECTOR3_FLOAT, 12},
    {VARIABLE_TYPE_COLOR_RGB_FLOAT, 12},
    {VARIABLE_TYPE_VECTOR2_DOUBLE, 16},
    {VARIABLE_TYPE_VECTOR4_UINT32, 16},
    {VARIABLE_TYPE_VECTOR4_INT32, 16},
    {VARIABLE_TYPE_VECTOR4_FLOAT, 16},
    {VARIABLE_TYPE_COLOR_RGBA_FLOAT, 16},
    {VARIABLE_TYPE_VECTOR3_DOUBLE, 24},
    {VARIABLE_TYPE_COLOR_RGB_DOUBLE, 24},
    {VARIABLE_TYPE_VECTOR4_DOUBLE, 32},
    {VARIABLE_TYPE_COLOR_RGBA_DOUBLE, 32},
    {VARIABLE_TYPE_MATRIX3x3_FLOAT, 36},
    {VARIABLE_TYPE_MATRIX4x4_FLOAT, 64},
};

// Held in 64 bits so that a computed sum is compared with it before anything is narrowed.
constexpr uint64_t MAX_STRIDE = std::numeric_limits<uint32_t>::max();

// Bytes of the attribute in a vertex, in 64 bits: item counts come from files.
uint64_t attributeBytes(const VertexAttributeInfo& attribute)
{
    // The cast comes before the multiplication: 8 bytes times 600000000 items is 4800000000, which
    // 32 bits would wrap to 505032704 and let through the stride check.
    return static_cast<uint64_t>(getVertexAttributeElementSize(attribute.type, attribute.size)) * attribute.items;
}

// Whether the stride still fits 32 bits once attribute is stored under key. A CUSTOM insertion lays
// nothing out and always fits.
bool_t strideFitsWith(const VertexAttributeInfoMap& map, uint32_t key, const VertexAttributeInfo& attribute)
{
    if (attribute.format == VERTEX_ATTRIBUTE_FORMAT_CUSTOM) return 1;
    uint64_t stride = attributeBytes(attribute);
    // The entry already under key is left out because the new attribute takes its place. With 12
    // bytes at key 0 and 8 at key 1, putting 16 bytes at key 1 gives 16 + 12 = 28, not 36.
    for (auto entry = map.beginConst(); entry != map.endConst(); ++entry)
        if (entry->m_first != key) stride += attributeBytes(entry->m_second);
    return stride <= MAX_STRIDE;
}

// Sizes from the table, offsets in key order; the caller checked that the stride fits.
uint32_t layOut(VertexAttributeInfoMap& map)
{
    uint64_t stride = 0;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        VertexAttributeInfo& attribute = entry->m_second;
        // Repeating this on a later layout changes nothing: a type in the table ignores the stored
        // size, and another type gets its stored size back.
        attribute.size = getVertexAttributeElementSize(attribute.type, attribute.size);
        // The offset is the sum of the entries before this one. A VECTOR3_FLOAT followed in key
        // order by a VECTOR2_FLOAT, one item each, get offsets 0 and 12, and the stride ends at
        // 20.
        attribute.offset = static_cast<uint32_t>(stride);
        stride += attributeBytes(attribute);
    }
    return static_cast<uint32_t>(stride);
}

void replaceDescriptors(VertexAttributeInfoMap& target, const VertexAttributeInfoMap& source)
{
    // The source can be the target itself, for example when a caller passes the result of the
    // getter back to the setter; the map is then left alone.
    if (&target != &source) target = source;
}

} // namespace

uint32_t getVertexAttributeKey(const VertexAttributeInfo& attribute)
{
    // Location 0 gives key 15 and location 3 gives 18, so two CUSTOM attributes with the same
    // location share one key. The sum wraps in 32 bits: location 4294967281 gives key 0.
    if (attribute.format == VERTEX_ATTRIBUTE_FORMAT_CUSTOM) return attribute.location + 15u;
    return static_cast<uint32_t>(attribute.format);
}

uint32_t getVertexAttributeElementSize(VariableTypeEnum type, uint32_t storedSize)
{
    for (const ElementSize& row : ELEMENT_SIZES)
        if (row.m_type == type) return row.m_bytes;
    return storedSize;
}

VertexAttributesLayout::VertexAttributesLayout() : m_stride(0), m_vertexAttributesLayoutReserved(nullptr)
{
    WObject::initObjectInterface();
    m_vertexAttributesLayoutReserved = new VertexAttributesLayoutBackwardsReserved(this);
    VertexAttributesLayout::init_This();
}

VertexAttributesLayout::~VertexAttributesLayout()
{
    VertexAttributesLayout::release_This();
    // The reserved object made in the constructor goes last, after the descriptors are cleared.
    m_vertexAttributesLayoutReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(VertexAttributesLayout, WObject, IVertexAttributesLayout,
                                 QOR_VERTEX_ATTRIBUTES_LAYOUT_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(VertexAttributesLayout)

void VertexAttributesLayout::init_This() { m_stride = 0; }
// The stride keeps its value here; init_This is what sets it to zero.
void VertexAttributesLayout::release_This() { m_vertexAttributesDescriptors.clear(); }

void VertexAttributesLayout::copy_Backwards(const VertexAttributesLayout* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    // Descriptors and stride are copied together as they stand, with no new layout, so the copied
    // offsets agree with the stride just as they do in the source. The reserved object is not
    // copied: it belongs to the layout that created it.
    replaceDescriptors(m_vertexAttributesDescriptors, p_src->m_vertexAttributesDescriptors);
    m_stride = p_src->m_stride;
}

// Offsets and the stride are computed in 64 bits: an insertion whose stride would not fit 32 bits is
// refused and leaves the layout as it was.
void VertexAttributesLayout::insertVertexAttribute(VertexAttributeFormatEnum format, VariableTypeEnum type,
                                                   uint32_t location, uint32_t items)
{
    VertexAttributeInfo attribute;
    attribute.format = format;
    attribute.type = type;
    attribute.location = location;
    attribute.items = items;
    const uint32_t key = getVertexAttributeKey(attribute);
    // The check has to come before the map is touched, since layOut narrows offsets and stride to
    // 32 bits without testing them.
    if (!strideFitsWith(m_vertexAttributesDescriptors, key, attribute)) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", INSERT_VERTEX_ATTRIBUTE_SIGNATURE,
                     "The stride of the layout with %u items at key %u would exceed %u bytes, the attribute is "
                     "not inserted",
                     items, key, static_cast<uint32_t>(MAX_STRIDE));
        return;
    }
    m_vertexAttributesDescriptors.insert(key, attribute);
    // CUSTOM entries wait for the next standard insertion to be laid out.
    if (format != VERTEX_ATTRIBUTE_FORMAT_CUSTOM) m_stride = layOut(m_vertexAttributesDescriptors);
}

const VertexAttributeInfoMap& VertexAttributesLayout::getVertexAttributesDescriptors() const
{
    return m_vertexAttributesDescriptors;
}
// Changes made through this reference do not update offsets or stride; the next standard insertion
// lays out the whole map.
VertexAttributeInfoMap& VertexAttributesLayout::getMutableVertexAttributesDescriptors()
{
    return m_vertexAttributesDescriptors;
}
// Takes the offsets in value as given and leaves the stride alone, so a caller that replaces the
// descriptors sets the matching stride itself.
void VertexAttributesLayout::setVertexAttributesDescriptors(const VertexAttributeInfoMap& value)
{
    replaceDescriptors(m_vertexAttributesDescriptors, value);
}
uint32_t VertexAttributesLayout::getStride() const { return m_stride; }
// The value is not compared with the descriptors, and the next standard insertion overwrites it.
void VertexAttributesLayout::setStride(uint32_t value) { m_stride = value; }

VertexAttributesLayoutReserved* VertexAttributesLayout::getVertexAttributesLayoutReserved() const
{
    return m_vertexAttributesLayoutReserved;
}

// The records in key order; the stride, offsets and sizes are never written.
bool_t VertexAttributesLayout::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                         bool_t headerPass, bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // The writer takes a pointer and a count, so the records are first gathered from the map into
    // one array.
    Array<VertexAttributeInfo> records;
    for (auto entry = m_vertexAttributesDescriptors.beginConst(); entry != m_vertexAttributesDescriptors.endConst();
         ++entry)
        records.pushBack(entry->m_second);
    return writeRecordListField(serializer, vertexAttributesDescriptorsKey(), static_cast<uint32_t>(records.getSize()),
                                records.getData(), propertyPass, headerPass, headerFlag);
}

// The records read are inserted in file order through the interface, so the layout is computed
// anew. A record whose insertion would overflow the stride fails the read with an empty layout.
bool_t VertexAttributesLayout::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    Array<VertexAttributeInfo> records;
    bool_t found = 0;
    if (!readMultipleStructureTypeVariables(deserializer, vertexAttributesDescriptorsKey(), found, records)) return 0;
    // Insertion goes through the object getTLIObject returns, so an override of
    // insertVertexAttribute there sees the records; if that object lacks the interface, this one
    // is used.
    IVertexAttributesLayout* layout = dynamic_cast<IVertexAttributesLayout*>(getTLIObject());
    if (layout == nullptr) layout = this;
    for (unsigned long index = 0; index < records.getSize(); ++index) {
        const VertexAttributeInfo& record = records[index];
        // insertVertexAttribute returns nothing and would just log a refusal, so the same test
        // runs here first to turn an overflow into a failed read.
        if (!strideFitsWith(m_vertexAttributesDescriptors, getVertexAttributeKey(record), record)) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", READ_LAYOUT_SIGNATURE,
                         "The stride of the layout would exceed %u bytes at attribute %lu",
                         static_cast<uint32_t>(MAX_STRIDE), index);
            clear();
            return 0;
        }
        layout->insertVertexAttribute(record.format, record.type, record.location, record.items);
    }
    return 1;
}

// ---- the device vertex and index buffers

QOR_DEVICE_BUFFER_HANDLES(QOR_DEFINE_DEVICE_HANDLE)

const VertexAttributeInfoMap& DeviceVertexBuffer::getVertexAttributesDescriptors() const
{
    return m_vertexAttributesDescriptors;
}
VertexAttributeInfoMap& DeviceVertexBuffer::getMutableVertexAttributesDescriptors()
{
    return m_vertexAttributesDescriptors;
}
// Stores a separate copy, so a layout that changes afterwards has to be set here again.
void DeviceVertexBuffer::setVertexAttributesDescriptors(const VertexAttributeInfoMap& value)
{
    replaceDescriptors(m_vertexAttributesDescriptors, value);
}

uint32_t DeviceIndexBuffer::getNumOfIndices() { return 0; }

} // namespace qor
