#include "qor_object.h"

#include "qor_api_variableValue.h"
#include "qor_dataFormatInfo.h"
#include "qor_guid.h"
#include "qor_threading.h"
#include "qor_variableReference.h"

namespace {

bool isZeroGUID(const guid_t& guid)
{
    for (unsigned char byte : guid.m_bytes)
        if (byte != 0) return false;
    return true;
}

// GUID of the n-th collected entry: n in bytes 0 to 7, least significant first.
guid_t makeCounterGUID(uint64_t counter)
{
    guid_t guid{};
    for (unsigned int i = 0; i < 8; ++i) guid.m_bytes[i] = static_cast<unsigned char>(counter >> (8 * i));
    return guid;
}

// Collects the GUIDs of the structure, maps each to a new one (the first occurrence of a GUID
// keeps its mapping; repeats still use up a counter value) and writes the new GUIDs back.
void replaceCollectedGUIDs(qor::IObject* tli, bool_t recursive, bool_t fakeCounter)
{
    qor::List<guid_t> guids;
    tli->collectGUIDsWhereAvailable(recursive, guids);
    qor::HashMap<guid_t, guid_t> oldToNew;
    uint64_t counter = 0;
    for (auto it = guids.begin(); it != guids.end(); ++it) {
        guid_t fresh;
        if (fakeCounter)
            fresh = makeCounterGUID(++counter);
        else
            qor_generateGUID(fresh);
        oldToNew.pushBack(*it, fresh, nullptr);
    }
    tli->replaceGUIDsWhereAvailable(recursive, oldToNew);
}

const qor::String& guidKey()
{
    static const qor::String key("guid");
    return key;
}

const qor::String& versionKey()
{
    static const qor::String key("version");
    return key;
}

} // namespace

namespace qor {

String getSerializedGUIDText(const guid_t& guid)
{
    if (isZeroGUID(guid)) return String("");
    return qor_getGUIDString(guid);
}

Object::Object()
    : m_version(0), m_compressionInfo(nullptr), m_objectReserved(nullptr), m_guid(), m_deferredFile(nullptr),
      m_deferredFileReadOnly(0), m_refCount(0), m_dirty(1), m_deletePending(0), m_tli(this)
{
    m_objectReserved = new ObjectReserved(this);
    init_This();
}

Object::~Object()
{
    Object::release_This();
    m_objectReserved->release();
}

void Object::init_This()
{
    m_version = 0;
    m_deferredFile = nullptr;
    m_deferredFileReadOnly = 0;
    m_compressionInfo = nullptr;
    m_dirty = 1;
}

void Object::release_This()
{
    delete m_deferredFile;
    m_deferredFile = nullptr;
    if (m_compressionInfo != nullptr) m_compressionInfo->release();
    m_compressionInfo = nullptr;
}

void Object::copy_This(const Object* p_src)
{
    QOR_ASSERT(p_src != NULL);
    if (isZeroGUID(m_guid) && !isZeroGUID(p_src->m_guid)) m_guid = p_src->m_guid;
    m_version = p_src->m_version;
    delete m_deferredFile;
    m_deferredFile = p_src->m_deferredFile != nullptr ? new String(*p_src->m_deferredFile) : nullptr;
    m_deferredFileReadOnly = p_src->m_deferredFileReadOnly;
    if (p_src->m_compressionInfo != nullptr) {
        // A level that was not cleared first would otherwise leak the info it held.
        if (m_compressionInfo != nullptr) m_compressionInfo->release();
        m_compressionInfo = dynamic_cast<ICompressionInfo*>(p_src->m_compressionInfo->clone());
    }
    m_dirty = 1;
}

bool_t Object::readSerialized_This(IDeserializer* deserializer)
{
    bool_t found = 0;
    String guidText;
    if (!deserializer->readSingleStringVariable(guidKey(), found, guidText, nullptr)) return 0;
    if (guidText.m_size > 1) m_guid.fromString(guidText.m_data);
    uint32_t version = m_version;
    bool_t result = deserializer->readSingleUInt32Variable(versionKey(), found, version, nullptr);
    m_version = version;
    return result;
}

bool_t Object::writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& out)
{
    const String guidText = getSerializedGUIDText(m_guid);
    const uint32_t classVersion = getClassVersion();
    if (headerPass) {
        if (!serializer->writeHeaderSingleStringVariable(guidKey(), guidText, out)) return 0;
        return serializer->writeHeaderSingleUInt32Variable(versionKey(), classVersion, out);
    }
    // Single values go in the binary pass and the property pass; the element pass has none here.
    if (!serializer->isBinaryFormat() && !propertyPass) return 1;
    if (!serializer->writeSingleStringVariable(guidKey(), guidText, 1, nullptr)) return 0;
    return serializer->writeSingleUInt32Variable(versionKey(), classVersion, 0, 1, nullptr);
}

void Object::copy(const IObject* source)
{
    IObject* srcTLIObject = source->getTLIObject();
    QOR_ASSERT(srcTLIObject != NULL);
    const guid_t& sourceClass = srcTLIObject->getClassGUID();
    IObject* level = queryInterfaceObject(sourceClass, nullptr);
    if (level == nullptr) return;
    // A plain wrapper stands for the object it holds: the copy levels read that object, which is
    // what the wrapper's class lookup gives. A class of its own (or a derived wrapper) answers itself.
    const IObject* sourceLevel = srcTLIObject->findInterfaceObjectByClassGUID(sourceClass);
    level->copyUnsafe(sourceLevel != nullptr ? sourceLevel : srcTLIObject);
}

void Object::copyUnsafe(const IObject* source)
{
    copyFromResolvedSource(this, source, __PRETTY_FUNCTION__, [this](const Object* resolved) {
        clear();
        copy_This(resolved);
    });
}

IObject* Object::clone() const
{
    Object* copied = new Object();
    copied->copyUnsafe(this);
    return copied;
}

void Object::clear()
{
    Object::release_This();
    Object::init_This();
}

const String& Object::getClassName() const { return qor_getNameAssociatedToType<IObject>(nullptr); }

unsigned int Object::getClassVersion() const { return 100; }

VariableTypeEnum Object::getClassVariableTypeEnum() const { return VARIABLE_TYPE_NONE; }

unsigned long Object::getClassVariableTypeSize() const { return 0; }

const guid_t& Object::getClassGUID() const { return QOR_OBJECT_CLASS_GUID; }

bool_t Object::findClassGUID(const guid_t& classGUID) const { return classGUID == QOR_OBJECT_CLASS_GUID; }

IObject* Object::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_OBJECT_CLASS_GUID ? const_cast<Object*>(this) : nullptr;
}

void Object::collectResourceGUIDReferences(bool_t, HashMultiSet<String, guid_t>&) const {}

void Object::collectGUIDsWhereAvailable(bool_t, List<guid_t>& guids) const
{
    if (!isZeroGUID(m_guid)) guids.pushBack(m_guid);
}

void Object::replaceGUIDsWhereAvailable(bool_t, HashMap<guid_t, guid_t>& oldToNew)
{
    if (isZeroGUID(m_guid)) return;
    auto it = oldToNew.find(m_guid);
    if (it != oldToNew.end()) m_guid = it->m_second;
}

VariableReferenceAbstract* Object::getVariableReference(const String& name)
{
    return getTLIObject()->getVariableReferenceByPath(name);
}

VariableReferenceAbstract* Object::getVariableReferenceByPath(const String&) { return nullptr; }

bool_t Object::setVariableValue(const String& name, IVariableValueAbstract* value)
{
    IObject* tli = getTLIObject();
    if (tli->setVariableValueByPath(name, value)) return 1;
    VariableReferenceAbstract* reference = tli->getVariableReference(name);
    if (reference == nullptr) return 0;
    const bool_t copied = value != nullptr ? value->copyValueToVariableReference(reference) : 0;
    reference->release();
    return copied;
}

bool_t Object::setVariableValueByPath(const String&, IVariableValueAbstract*) { return 0; }

bool_t Object::readSerialized(IDeserializer* deserializer)
{
    clear();
    return Object::readSerialized_This(deserializer);
}

bool_t Object::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& out)
{
    // Binary formats take one pass; text formats a property pass, then an element pass.
    if (serializer->isBinaryFormat()) return Object::writeSerialized_This(serializer, 0, headerPass, out);
    if (!Object::writeSerialized_This(serializer, 1, headerPass, out)) return 0;
    return Object::writeSerialized_This(serializer, 0, headerPass, out);
}

void Object::clearGUID(bool_t) { m_guid = guid_t(); }

const guid_t& Object::getGUID() const
{
    if (isZeroGUID(m_guid)) qor_generateGUID(m_guid);
    return m_guid;
}

void Object::regenerateGUIDsWhereAvailable(bool_t recursive) { replaceCollectedGUIDs(getTLIObject(), recursive, 0); }

void Object::replaceGUIDsWithFakeCounterGUIDs(bool_t recursive)
{
    replaceCollectedGUIDs(getTLIObject(), recursive, 1);
}

unsigned int Object::getRefCount() const { return m_refCount; }

IObject* Object::addRef()
{
    qor_interlockedIncrementUInt32(&m_refCount);
    return this;
}

void Object::release()
{
    if (m_refCount == 0)
        delete this;
    else
        qor_interlockedDecrementUInt32(&m_refCount);
}

bool_t Object::isDirty() const { return m_dirty; }

void Object::setDirty(bool_t dirty) { m_dirty = dirty; }

bool_t Object::isDeletePending() const { return m_deletePending; }

void Object::setDeletePending() { m_deletePending = 1; }

const String* Object::getDeferredFile() const { return m_deferredFile; }

void Object::setDeferredFile(const String& path)
{
    // The text is taken first: the path may be this object's own deferred file.
    String* replacement = path.m_size > 1 ? new String(path) : nullptr;
    delete m_deferredFile;
    m_deferredFile = replacement;
}

bool_t Object::isDeferredFileReadOnly() const { return m_deferredFileReadOnly; }

void Object::setDeferredFileReadOnly(bool_t readOnly) { m_deferredFileReadOnly = readOnly; }

ICompressionInfo* Object::getCompressionInfo(bool_t addReference) const
{
    if (addReference && m_compressionInfo != nullptr) m_compressionInfo->addRef();
    return m_compressionInfo;
}

void Object::setCompressionInfo(ICompressionInfo* info)
{
    // The new reference first, so that setting the info already held keeps it alive.
    if (info != nullptr) info->addRef();
    if (m_compressionInfo != nullptr) m_compressionInfo->release();
    m_compressionInfo = info;
}

IObject* Object::getTLIObject() const { return m_tli; }

void Object::setTLIObject(IObject* tli) { m_tli = tli != nullptr ? tli : this; }

IObject* Object::queryInterfaceObject(const guid_t& classGUID, IObject** tliOut) const
{
    QOR_ASSERT(m_tli != NULL);
    if (tliOut != nullptr) *tliOut = m_tli;
    return m_tli->findInterfaceObjectByClassGUID(classGUID);
}

ObjectReserved* Object::getObjectReserved() const { return m_objectReserved; }

} // namespace qor
