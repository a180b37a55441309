#include "qor_materialNodes.h"

#include "qor_recordSerialization.h"

namespace qor {

namespace {
QOR_SERIALIZED_KEY(valueKey, "value")
} // namespace

// ---- qor::MaterialNode

MaterialNode::MaterialNode() : m_materialNodeReserved(nullptr)
{
    WObject::initObjectInterface();
    m_materialNodeReserved = new MaterialNodeBackwardsReserved(this);
    MaterialNode::init_This();
}

MaterialNode::~MaterialNode()
{
    MaterialNode::release_This();
    m_materialNodeReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(MaterialNode, WObject, IMaterialNode, QOR_MATERIAL_NODE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(MaterialNode)

void MaterialNode::init_This() {}
void MaterialNode::release_This() {}

void MaterialNode::copy_Backwards(const MaterialNode* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
}

bool_t MaterialNode::readSerialized_Backwards(IDeserializer* deserializer)
{
    return WObject::readSerialized_This(deserializer);
}

bool_t MaterialNode::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                               bool_t& headerFlag)
{
    return WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
}

MaterialNodeReserved* MaterialNode::getMaterialNodeReserved() const { return m_materialNodeReserved; }

// ---- the value nodes

#define QOR_DEFINE_VALUE_MATERIAL_NODE(Name, ValueType, OPERATIONS, classGUID) \
    Name::Name() : m_valueNodeReserved(nullptr) \
    { \
        m_valueNodeReserved = new Name##BackwardsReserved(this); \
        Name::init_This(); \
    } \
    Name::~Name() \
    { \
        Name::release_This(); \
        m_valueNodeReserved->release(); \
    } \
    QOR_DEFINE_OBJECT_CLASS_IDENTITY(Name, MaterialNode, I##Name, classGUID) \
    QOR_DEFINE_OBJECT_CLEARING_READ(Name) \
    void Name::init_This() { m_value = UniformControl<ValueType>(ValueType(), VALUE_CONTROL_UNBOUND); } \
    void Name::release_This() { m_value.clear(); } \
    void Name::copy_Backwards(const Name* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        MaterialNode::copy_Backwards(p_src); \
        m_value = p_src->m_value; \
    } \
    bool_t Name::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        return MaterialNode::readSerialized_Backwards(deserializer) && \
               readMemberField(deserializer, valueKey(), m_value); \
    } \
    bool_t Name::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                           bool_t& headerFlag) \
    { \
        return MaterialNode::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) && \
               writeMemberField(serializer, valueKey(), m_value, propertyPass, headerPass, headerFlag); \
    } \
    const UniformControl<ValueType>& Name::getValue() const { return m_value; } \
    UniformControl<ValueType>& Name::getMutableValue() { return m_value; } \
    void Name::setValue(const UniformControl<ValueType>& value) { m_value = value; } \
    Name##Reserved* Name::get##Name##Reserved() const { return m_valueNodeReserved; }
QOR_VALUE_MATERIAL_NODES(QOR_DEFINE_VALUE_MATERIAL_NODE)
#undef QOR_DEFINE_VALUE_MATERIAL_NODE

} // namespace qor
