#include "qor_template.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(compatibleClassGUIDKey, "compatibleClassGUID")
QOR_SERIALIZED_KEY(compatibleItemClassGUIDKey, "compatibleItemClassGUID")
QOR_SERIALIZED_KEY(contentKey, "content")
QOR_SERIALIZED_KEY(variableDescriptorsKey, "variableDescriptors")
QOR_SERIALIZED_KEY(programKey, "program")
QOR_SERIALIZED_KEY(listOfObjectsType, "ListOfObjects")

// A GUID of the template level: its text ("" for the zero GUID) as a value of the element pass,
// not an attribute.
bool_t writeTemplateGUIDField(ISerializer* serializer, const String& key, const guid_t& guid, bool_t propertyPass,
                              bool_t headerPass, bool_t& headerFlag)
{
    return writeContentStringField(serializer, key, guidToSerializedText(guid), propertyPass, headerPass, headerFlag);
}

} // namespace

// ---- qor::TemplateVariableDescriptors

bool_t TemplateVariableDescriptors::pushBack(IVariableDescriptorAbstract* descriptor)
{
    IHashMapOfObjects<String>* map = getMutableMember(m_map, 0);
    if (map == nullptr || descriptor == nullptr) return 0;
    return map->pushBack(descriptor->getName(), descriptor, nullptr);
}

bool_t TemplateVariableDescriptors::remove(const String& name)
{
    IHashMapOfObjects<String>* map = getMutableMember(m_map, 0);
    return map != nullptr && map->remove(name);
}

void TemplateVariableDescriptors::copyFrom(const TemplateVariableDescriptors& source)
{
    clear();
    m_map = cloneMember(source.m_map);
}

bool_t TemplateVariableDescriptors::read(IDeserializer* deserializer, const char* function)
{
    IListOfObjects* list = nullptr;
    if (!readMemberObject(deserializer, variableDescriptorsKey(), list, listOfObjectsType())) return 0;
    if (list == nullptr) return 1;
    clear();
    m_map = qor_createObject<IHashMapOfObjects<String> >();
    for (ListOfObjectsIterator it = list->begin(); m_map != nullptr && it != list->end(); ++it) {
        IObject* item = *it;
        if (item == nullptr) continue;
        IVariableDescriptorAbstract* descriptor = dynamic_cast<IVariableDescriptorAbstract*>(item);
        if (descriptor == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                         "The item of class %s in variableDescriptors is not a variable descriptor, it is skipped",
                         item->getClassName().m_data);
            continue;
        }
        // The first descriptor of a name wins.
        m_map->pushBack(descriptor->getName(), descriptor, nullptr);
    }
    list->release();
    return 1;
}

bool_t TemplateVariableDescriptors::write(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                          bool_t& headerFlag) const
{
    IListOfObjects* list = nullptr;
    if (m_map != nullptr) {
        list = qor_createObject<IListOfObjects>();
        if (list == nullptr) return 0;
        for (HashMapOfObjectsIterator<String> it = m_map->beginConst(); it != m_map->endConst(); ++it)
            list->pushBack(it->m_second);
    }
    const bool_t written = writeMemberObject(serializer, variableDescriptorsKey(), list, propertyPass, headerPass,
                                             headerFlag);
    releaseMember(list);
    return written;
}

// ---- qor::TemplateProgram

ILanguageTextProgram* TemplateProgram::get(bool_t addRef) const
{
    if (addRef && m_program != nullptr) m_program->addRef();
    return m_program;
}

void TemplateProgram::setClone(ILanguageTextProgram* clone)
{
    clearMember(m_program);
    m_program = clone;
}

bool_t TemplateProgram::read(IDeserializer* deserializer)
{
    clear();
    return readMemberObject(deserializer, programKey(), m_program, String::getConstEmpty());
}

bool_t TemplateProgram::write(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                              bool_t& headerFlag) const
{
    return writeMemberObject(serializer, programKey(), m_program, propertyPass, headerPass, headerFlag);
}

// ---- qor::Template

Template::Template() : m_compatibleClassGUID(), m_compatibleItemClassGUID(), m_content(nullptr), m_templateReserved(nullptr)
{
    WResource::initObjectInterface();
    m_templateReserved = new BackwardsReserved<Template, ITemplate, TemplateReserved>(this);
    init_This();
}

Template::~Template()
{
    Template::release_This();
    m_templateReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(Template, WResource, ITemplate, QOR_TEMPLATE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(Template)
QOR_DEFINE_OBJECT_WRITE_FRAME(Template)

unsigned int Template::getClassVersion() const { return 100; }

// The walks reach into the content, so regenerating a template's GUIDs renews its tree's too.
void Template::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    WResource::collectResourceGUIDReferences(recursive, references);
    if (m_content != nullptr) m_content->collectResourceGUIDReferences(recursive, references);
}

void Template::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WResource::collectGUIDsWhereAvailable(recursive, guids);
    if (m_content != nullptr) m_content->collectGUIDsWhereAvailable(recursive, guids);
}

void Template::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WResource::replaceGUIDsWhereAvailable(recursive, oldToNew);
    if (m_content != nullptr) m_content->replaceGUIDsWhereAvailable(recursive, oldToNew);
}

void Template::init_This()
{
    m_compatibleClassGUID = guid_t();
    m_compatibleItemClassGUID = guid_t();
    m_content = nullptr;
}

void Template::release_This()
{
    m_compatibleClassGUID = guid_t();
    m_compatibleItemClassGUID = guid_t();
    releaseMember(m_content);
}

void Template::copy_Backwards(const Template* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WResource::copy_Backwards(p_src);
    m_compatibleClassGUID = p_src->m_compatibleClassGUID;
    m_compatibleItemClassGUID = p_src->m_compatibleItemClassGUID;
    IElement* content = cloneMember(p_src->m_content);
    clearMember(m_content);
    m_content = content;
}

bool_t Template::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WResource::readSerialized_Backwards(deserializer)) return 0;
    // Each GUID from a zero start: a missing or empty text leaves it zero.
    guid_t compatibleClassGUID = guid_t();
    if (!readGUIDField(deserializer, compatibleClassGUIDKey(), compatibleClassGUID)) return 0;
    m_compatibleClassGUID = compatibleClassGUID;
    guid_t compatibleItemClassGUID = guid_t();
    if (!readGUIDField(deserializer, compatibleItemClassGUIDKey(), compatibleItemClassGUID)) return 0;
    m_compatibleItemClassGUID = compatibleItemClassGUID;
    clearMember(m_content);
    return readMemberObject(deserializer, contentKey(), m_content, String::getConstEmpty());
}

bool_t Template::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                           bool_t& headerFlag)
{
    return WResource::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) &&
           writeTemplateGUIDField(serializer, compatibleClassGUIDKey(), m_compatibleClassGUID, propertyPass,
                                  headerPass, headerFlag) &&
           writeTemplateGUIDField(serializer, compatibleItemClassGUIDKey(), m_compatibleItemClassGUID, propertyPass,
                                  headerPass, headerFlag) &&
           writeMemberObject(serializer, contentKey(), m_content, propertyPass, headerPass, headerFlag);
}

const guid_t& Template::getCompatibleClassGUID() const { return m_compatibleClassGUID; }
void Template::setCompatibleClassGUID(const guid_t& classGUID) { m_compatibleClassGUID = classGUID; }
const guid_t& Template::getCompatibleItemClassGUID() const { return m_compatibleItemClassGUID; }
void Template::setCompatibleItemClassGUID(const guid_t& classGUID) { m_compatibleItemClassGUID = classGUID; }

IElement* Template::getContent(bool_t addRef) const
{
    if (addRef && m_content != nullptr) m_content->addRef();
    return m_content;
}

void Template::setContent(IElement* content) { setMember(m_content, content); }
TemplateReserved* Template::getTemplateReserved() const { return m_templateReserved; }

// ---- qor::DynamicTemplate

DynamicTemplate::DynamicTemplate() : m_dynamicTemplateReserved(nullptr)
{
    m_dynamicTemplateReserved = new BackwardsReserved<DynamicTemplate, IDynamicTemplate, DynamicTemplateReserved>(this);
    DynamicTemplate::init_This();
}

DynamicTemplate::~DynamicTemplate()
{
    DynamicTemplate::release_This();
    m_dynamicTemplateReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(DynamicTemplate, Template, IDynamicTemplate, QOR_DYNAMIC_TEMPLATE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(DynamicTemplate)

void DynamicTemplate::init_This() {}
void DynamicTemplate::release_This() { m_variableDescriptors.clear(); }

void DynamicTemplate::copy_Backwards(const DynamicTemplate* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Template::copy_Backwards(p_src);
    m_variableDescriptors.copyFrom(p_src->m_variableDescriptors);
}

bool_t DynamicTemplate::readSerialized_Backwards(IDeserializer* deserializer)
{
    return Template::readSerialized_Backwards(deserializer) &&
           m_variableDescriptors.read(deserializer, __PRETTY_FUNCTION__);
}

bool_t DynamicTemplate::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                  bool_t& headerFlag)
{
    return Template::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) &&
           m_variableDescriptors.write(serializer, propertyPass, headerPass, headerFlag);
}

DynamicTemplateReserved* DynamicTemplate::getDynamicTemplateReserved() const { return m_dynamicTemplateReserved; }

// ---- qor::ProgrammableTemplate

ProgrammableTemplate::ProgrammableTemplate() : m_programmableTemplateReserved(nullptr)
{
    m_programmableTemplateReserved =
        new BackwardsReserved<ProgrammableTemplate, IProgrammableTemplate, ProgrammableTemplateReserved>(this);
    ProgrammableTemplate::init_This();
}

ProgrammableTemplate::~ProgrammableTemplate()
{
    ProgrammableTemplate::release_This();
    m_programmableTemplateReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(ProgrammableTemplate, DynamicTemplate, IProgrammableTemplate,
                                 QOR_PROGRAMMABLE_TEMPLATE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(ProgrammableTemplate)

void ProgrammableTemplate::init_This() {}
void ProgrammableTemplate::release_This() { m_program.clear(); }

void ProgrammableTemplate::copy_Backwards(const ProgrammableTemplate* p_src)
{
    QOR_ASSERT(p_src != NULL);
    DynamicTemplate::copy_Backwards(p_src);
    m_program.copyFrom(p_src->m_program);
}

bool_t ProgrammableTemplate::readSerialized_Backwards(IDeserializer* deserializer)
{
    return DynamicTemplate::readSerialized_Backwards(deserializer) && m_program.read(deserializer);
}

bool_t ProgrammableTemplate::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                       bool_t headerPass, bool_t& headerFlag)
{
    return DynamicTemplate::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) &&
           m_program.write(serializer, propertyPass, headerPass, headerFlag);
}

ProgrammableTemplateReserved* ProgrammableTemplate::getProgrammableTemplateReserved() const
{
    return m_programmableTemplateReserved;
}

#define QOR_INSTANTIATE_TEMPLATE_CLASS(Class) \
    template class Class<float>; \
    template class Class<double>;
QOR_TEMPLATE_CLASSES_OVER_T(QOR_INSTANTIATE_TEMPLATE_CLASS)
#undef QOR_INSTANTIATE_TEMPLATE_CLASS

} // namespace qor
