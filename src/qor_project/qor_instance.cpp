#include "qor_instance.h"

#include "qor_projectMembers.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(descriptorKey, "descriptor")
QOR_SERIALIZED_KEY(valueKey, "value")

} // namespace

// ---- qor::AspectVariable

AspectVariable::AspectVariable() : m_value(nullptr), m_aspectVariableReserved(nullptr)
{
    WObject::initObjectInterface();
    m_aspectVariableReserved = new BackwardsReserved<AspectVariable, IAspectVariable, AspectVariableReserved>(this);
    init_This();
}

AspectVariable::~AspectVariable()
{
    AspectVariable::release_This();
    m_aspectVariableReserved->release();
}

// The value is not walked: GUIDs inside it belong to whoever reads them out.
QOR_DEFINE_OBJECT_CLASS_IDENTITY(AspectVariable, WObject, IAspectVariable, QOR_ASPECT_VARIABLE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(AspectVariable)

unsigned int AspectVariable::getClassVersion() const { return 100; }

void AspectVariable::init_This() { m_value = nullptr; }

void AspectVariable::release_This()
{
    m_descriptor.clear();
    releaseMember(m_value);
}

void AspectVariable::copy_Backwards(const AspectVariable* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_descriptor = p_src->m_descriptor;
    IVariableValueAbstract* value = cloneMember(p_src->m_value);
    clearMember(m_value);
    m_value = value;
}

bool_t AspectVariable::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    if (!readSingleStructureTypeVariable(deserializer, descriptorKey(), found, m_descriptor)) return 0;
    clearMember(m_value);
    return readMemberObject(deserializer, valueKey(), m_value, String::getConstEmpty());
}

// "descriptor" as an ObjectNameReference structure, then "value" as an object; nothing in the
// first pass of a text format.
bool_t AspectVariable::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                 bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    const ObjectNameReference& descriptor = m_descriptor;
    if (headerPass) {
        const String& structure = qor_getNameAssociatedToType<ObjectNameReference>(nullptr);
        if (serializer->beginWriteHeaderStructure(structure)) {
            bool_t descriptorFlag = 0;
            const_cast<ObjectNameReference&>(descriptor).writeSerialized(serializer, 1, descriptorFlag);
            serializer->endWriteHeaderStructure();
        }
        if (!serializer->writeHeaderVariable(descriptorKey(), RAW_TYPE_STRUCTURE, 0, structure)) return 0;
    } else if (isElementPass(propertyPass)) {
        if (!writeSingleStructureTypeVariable(serializer, descriptorKey(), descriptor, 0)) return 0;
    }
    return writeMemberObject(serializer, valueKey(), m_value, propertyPass, headerPass, headerFlag);
}

const NameReference<IVariableDescriptorAbstract>& AspectVariable::getDescriptor() const { return m_descriptor; }
NameReference<IVariableDescriptorAbstract>& AspectVariable::getMutableDescriptor() { return m_descriptor; }

void AspectVariable::setDescriptor(const NameReference<IVariableDescriptorAbstract>& descriptor)
{
    m_descriptor = descriptor;
}

IVariableValueAbstract* AspectVariable::getValue() const { return m_value; }

// The caller's owner passes to the aspect variable on success only; a refused value stays the
// caller's.
bool_t AspectVariable::setValue(IVariableValueAbstract* value)
{
    const IObject* descriptor = m_descriptor.getObject();
    if (descriptor == nullptr || value == nullptr) return 0;
    if (value->getClassVariableTypeEnum() != descriptor->getClassVariableTypeEnum()) return 0;
    releaseMember(m_value);
    m_value = value;
    return 1;
}

AspectVariableReserved* AspectVariable::getAspectVariableReserved() const { return m_aspectVariableReserved; }

} // namespace qor
