// qor::VariableDescriptorAbstract, the name map of qor::DescriptorTypeEnum, and the descriptors of
// the scalar, text, GUID and reference kinds.
#include "qor_variableDescriptor.h"

#include "qor_array.h"
#include "qor_constantNameMap.h"

namespace qor {

bool_t constantMapCallbackDescriptorTypeEnum(String& name, uint8_t& value, bool_t direction)
{
    // Built once under the thread-safe static initialisation, read without locks afterwards.
    static const ConstantNameMap<uint8_t>::Entry entries[] = {
        {"BOOL", DESCRIPTOR_TYPE_BOOL},
        {"SCALAR", DESCRIPTOR_TYPE_SCALAR},
        {"VECTOR", DESCRIPTOR_TYPE_VECTOR},
        {"MATRIX", DESCRIPTOR_TYPE_MATRIX},
        {"RECT", DESCRIPTOR_TYPE_RECT},
        {"BOX", DESCRIPTOR_TYPE_BOX},
        {"EXT_RECT", DESCRIPTOR_TYPE_EXT_RECT},
        {"EXT_BOX", DESCRIPTOR_TYPE_EXT_BOX},
        {"STRING", DESCRIPTOR_TYPE_STRING},
        {"COLOR", DESCRIPTOR_TYPE_COLOR},
        {"OBJECT_GUID", DESCRIPTOR_TYPE_OBJECT_GUID},
        {"TEXTURE_GUID", DESCRIPTOR_TYPE_TEXTURE_GUID},
        {"SUB_IMAGE_ID", DESCRIPTOR_TYPE_SUB_IMAGE_ID},
        {"UNKNOWN", DESCRIPTOR_TYPE_UNKNOWN},
    };
    // Never destroyed: serializers may convert from other static destructors.
    static const ConstantNameMap<uint8_t>& map = *new ConstantNameMap<uint8_t>(entries);
    return map.convert(name, value, direction);
}

VariableDescriptorAbstract::VariableDescriptorAbstract()
    : m_name(), m_type(DESCRIPTOR_TYPE_UNKNOWN), m_category(), m_label(), m_description(), m_propagationPaths(),
      m_variableDescriptorAbstractReserved(nullptr)
{
    m_variableDescriptorAbstractReserved = new VariableDescriptorAbstractReserved(this);
    VariableDescriptorAbstract::init_This();
}

VariableDescriptorAbstract::~VariableDescriptorAbstract()
{
    VariableDescriptorAbstract::release_This();
    m_variableDescriptorAbstractReserved->release();
}

void VariableDescriptorAbstract::init_This()
{
    m_name = "unknown";
    m_type = DESCRIPTOR_TYPE_UNKNOWN;
    m_category.clear();
    m_label.clear();
    m_description.clear();
}

void VariableDescriptorAbstract::release_This()
{
    m_name.clear();
    m_category.clear();
    m_label.clear();
    m_description.clear();
    m_propagationPaths.clear();
}

void VariableDescriptorAbstract::copy_Backwards(const VariableDescriptorAbstract* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_name = p_src->m_name;
    m_type = p_src->m_type;
    m_category = p_src->m_category;
    m_label = p_src->m_label;
    m_description = p_src->m_description;
    // Replaced, never appended to.
    m_propagationPaths.clear();
    for (auto path = p_src->m_propagationPaths.beginConst(); path != p_src->m_propagationPaths.endConst(); ++path)
        m_propagationPaths.pushBack(*path);
}

void VariableDescriptorAbstract::copyUnsafe(const IObject* source)
{
    if (source == static_cast<const IObject*>(this)) return;
    const VariableDescriptorAbstract* descriptorSource = dynamic_cast<const VariableDescriptorAbstract*>(source);
    // A bare Object has none of the fields to read.
    if (source != nullptr && descriptorSource == nullptr) return;
    VariableDescriptorAbstract::clear();
    copy_Backwards(descriptorSource);
}

IObject* VariableDescriptorAbstract::clone() const
{
    VariableDescriptorAbstract* copied = new VariableDescriptorAbstract();
    copied->copyUnsafe(this);
    return copied;
}

void VariableDescriptorAbstract::clear()
{
    VariableDescriptorAbstract::release_This();
    Object::clear();
    VariableDescriptorAbstract::init_This();
}

const String& VariableDescriptorAbstract::getClassName() const
{
    return qor_getNameAssociatedToType<IVariableDescriptorAbstract>(nullptr);
}

const guid_t& VariableDescriptorAbstract::getClassGUID() const { return QOR_VARIABLE_DESCRIPTOR_ABSTRACT_CLASS_GUID; }

bool_t VariableDescriptorAbstract::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_VARIABLE_DESCRIPTOR_ABSTRACT_CLASS_GUID ? 1 : Object::findClassGUID(classGUID);
}

IObject* VariableDescriptorAbstract::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_VARIABLE_DESCRIPTOR_ABSTRACT_CLASS_GUID) return const_cast<VariableDescriptorAbstract*>(this);
    return Object::findInterfaceObjectByClassGUID(classGUID);
}

void VariableDescriptorAbstract::collectResourceGUIDReferences(bool_t recursive,
                                                               HashMultiSet<String, guid_t>& references) const
{
    Object::collectResourceGUIDReferences(recursive, references);
}

void VariableDescriptorAbstract::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Object::collectGUIDsWhereAvailable(recursive, guids);
}

void VariableDescriptorAbstract::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Object::replaceGUIDsWhereAvailable(recursive, oldToNew);
}

bool_t VariableDescriptorAbstract::readSerialized(IDeserializer* deserializer)
{
    return readSerialized_Backwards(deserializer);
}

bool_t VariableDescriptorAbstract::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return VariableDescriptorAbstract::writeSerialized_Backwards(serializer, propertyPass, headerPass,
                                                                     headerFlag);
    });
}

bool_t VariableDescriptorAbstract::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    if (!deserializer->readSingleStringVariable(descriptorKeys::name(), found, m_name, nullptr)) return 0;
    uint8_t type = 0;
    if (!deserializer->readSingleUInt8Variable(descriptorKeys::type(), found, type,
                                               constantMapCallbackDescriptorTypeEnum))
        return 0;
    m_type = static_cast<DescriptorTypeEnum>(type);
    if (!deserializer->readSingleStringVariable(descriptorKeys::category(), found, m_category, nullptr)) return 0;
    if (!deserializer->readSingleStringVariable(descriptorKeys::label(), found, m_label, nullptr)) return 0;
    if (!deserializer->readSingleStringVariable(descriptorKeys::description(), found, m_description, nullptr))
        return 0;
    Array<String> paths;
    if (!deserializer->readMultipleStringVariables(descriptorKeys::propagationPaths(), found, paths, nullptr))
        return 0;
    // Appended after the paths already held.
    for (unsigned long index = 0; index < paths.getSize(); ++index) m_propagationPaths.pushBack(paths.getData()[index]);
    return 1;
}

bool_t VariableDescriptorAbstract::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                             bool_t headerPass, bool_t& headerFlag)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    const uint8_t type = static_cast<uint8_t>(m_type);
    // The paths travel as one multiple-text variable, in list order.
    Array<String> paths;
    for (auto path = m_propagationPaths.beginConst(); path != m_propagationPaths.endConst(); ++path)
        paths.pushBack(*path);
    const uint32_t pathCount = static_cast<uint32_t>(paths.getSize());
    const String* pathData = pathCount != 0 ? paths.getData() : nullptr;

    if (headerPass) {
        return serializer->writeHeaderSingleStringVariable(descriptorKeys::name(), m_name, headerFlag) &&
               serializer->writeHeaderSingleUInt8Variable(descriptorKeys::type(), type, headerFlag) &&
               serializer->writeHeaderSingleStringVariable(descriptorKeys::category(), m_category, headerFlag) &&
               serializer->writeHeaderSingleStringVariable(descriptorKeys::label(), m_label, headerFlag) &&
               serializer->writeHeaderSingleStringVariable(descriptorKeys::description(), m_description,
                                                           headerFlag) &&
               serializer->writeHeaderMultipleStringVariables(descriptorKeys::propagationPaths(), pathCount,
                                                              pathData, headerFlag);
    }
    const bool_t attributes = isSingleValuePass(serializer, propertyPass);
    const bool_t elements = isElementPass(propertyPass);
    if (attributes && !serializer->writeSingleStringVariable(descriptorKeys::name(), m_name, 1, nullptr)) return 0;
    if (elements && !serializer->writeSingleUInt8Variable(descriptorKeys::type(), type, 0, 0,
                                                          constantMapCallbackDescriptorTypeEnum))
        return 0;
    if (attributes && !serializer->writeSingleStringVariable(descriptorKeys::category(), m_category, 1, nullptr))
        return 0;
    if (attributes && !serializer->writeSingleStringVariable(descriptorKeys::label(), m_label, 1, nullptr)) return 0;
    if (elements && !serializer->writeSingleStringVariable(descriptorKeys::description(), m_description, 0, nullptr))
        return 0;
    if (elements && !serializer->writeMultipleStringVariables(descriptorKeys::propagationPaths(), pathCount, pathData,
                                                              1, nullptr))
        return 0;
    return 1;
}

const String& VariableDescriptorAbstract::getName() const { return m_name; }

void VariableDescriptorAbstract::setName(const String& name) { m_name = name; }

DescriptorTypeEnum VariableDescriptorAbstract::getType() const { return m_type; }

void VariableDescriptorAbstract::setType(DescriptorTypeEnum type) { m_type = type; }

const String& VariableDescriptorAbstract::getCategory() const { return m_category; }

void VariableDescriptorAbstract::setCategory(const String& category) { m_category = category; }

const String& VariableDescriptorAbstract::getLabel() const { return m_label; }

void VariableDescriptorAbstract::setLabel(const String& label) { m_label = label; }

const String& VariableDescriptorAbstract::getDescription() const { return m_description; }

void VariableDescriptorAbstract::setDescription(const String& description) { m_description = description; }

const List<String>& VariableDescriptorAbstract::getPropagationPaths() const { return m_propagationPaths; }

void VariableDescriptorAbstract::pushBackPropagationPath(const String& path) { m_propagationPaths.pushBack(path); }

void VariableDescriptorAbstract::clearPropagationPaths() { m_propagationPaths.clear(); }

VariableDescriptorAbstractReserved* VariableDescriptorAbstract::getVariableDescriptorAbstractReserved() const
{
    return m_variableDescriptorAbstractReserved;
}

} // namespace qor

// Every kind but the structures (qor_variableDescriptorStructure.cpp).
#define QOR_VARIABLE_DESCRIPTOR_INSTANTIATE_PLAIN(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_PLAIN_DESCRIPTOR_KIND_##kind(template class qor::VariableDescriptor<Type>;)
#define QOR_IF_PLAIN_DESCRIPTOR_KIND_NONE(...)
#define QOR_IF_PLAIN_DESCRIPTOR_KIND_SCALAR(...) __VA_ARGS__
#define QOR_IF_PLAIN_DESCRIPTOR_KIND_TEXT(...) __VA_ARGS__
#define QOR_IF_PLAIN_DESCRIPTOR_KIND_STRUCTURE(...)
#define QOR_IF_PLAIN_DESCRIPTOR_KIND_GUID(...) __VA_ARGS__
#define QOR_IF_PLAIN_DESCRIPTOR_KIND_GUID_REFERENCE(...) __VA_ARGS__
#define QOR_IF_PLAIN_DESCRIPTOR_KIND_STRING_REFERENCE(...) __VA_ARGS__
#define QOR_IF_PLAIN_DESCRIPTOR_KIND_OBJECT_REFERENCE(...) __VA_ARGS__
QOR_VALUE_TYPES(QOR_VARIABLE_DESCRIPTOR_INSTANTIATE_PLAIN)
