/*
 * Implements three serializable records about data kept in other files or formats, and the
 * function that turns a stored path into one inside the document's folder. Each record makes its
 * own companion in the constructor and reads and writes its fields in the same order, base level
 * first. NativeFormatInfo extends DataFormatInfo by running that class's _Backwards step before
 * its own fields. The records keep paths exactly as set or read; qor_resolveDocumentPath is a
 * separate step working on strings alone.
 */
#include "qor_deferredFile.h"

#include "qor_constantNameMap.h"

namespace qor {

namespace {

// The filePath and readOnly keys serve both DeferredFileObject and NativeFormatInfo. Fields are
// looked up by these texts, so after renaming one, the field in streams saved earlier is no longer
// found.
QOR_SERIALIZED_KEY(filePathKey, "filePath")
QOR_SERIALIZED_KEY(readOnlyKey, "readOnly")
QOR_SERIALIZED_KEY(formatNameKey, "formatName")
QOR_SERIALIZED_KEY(accessTypeKey, "accessType")
QOR_SERIALIZED_KEY(originalFileKey, "originalFile")

} // namespace

// ---- DeferredFileObject

DeferredFileObject::DeferredFileObject() : m_readOnly(0), m_deferredFileObjectReserved(nullptr)
{
    // The companion gets a pointer back to its owner, so each object needs one of its own.
    m_deferredFileObjectReserved = new DeferredFileObjectReserved(this);
    DeferredFileObject::init_This();
}

DeferredFileObject::~DeferredFileObject()
{
    // The qualified call clears this level only; the base destructor sees to the rest afterwards.
    // The companion goes last, through release(), to match the new in the constructor.
    DeferredFileObject::release_This();
    m_deferredFileObjectReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(DeferredFileObject, Object, IDeferredFileObject, QOR_DEFERRED_FILE_OBJECT_CLASS_GUID)

void DeferredFileObject::init_This() { m_readOnly = 0; }

// Leaves m_readOnly alone, since init_This resets it; a full reset needs both.
void DeferredFileObject::release_This() { m_filePath.clear(); }

// Copies the base level first, then this level's fields. The companion pointer is left out on
// purpose: sharing it would tie two objects to one companion and release it twice.
void DeferredFileObject::copy_Backwards(const DeferredFileObject* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_filePath = p_src->m_filePath;
    m_readOnly = p_src->m_readOnly;
}

// Read onto the current state: a variable the stream lacks keeps its value.
bool_t DeferredFileObject::readSerialized(IDeserializer* deserializer)
{
    return DeferredFileObject::readSerialized_Backwards(deserializer);
}

bool_t DeferredFileObject::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    // The reader demands this flag, but it is overwritten by each call and not tested: a missing
    // field is no error, and false is returned only when a read itself fails.
    bool_t found = 0;
    if (!deserializer->readSingleStringVariable(filePathKey(), found, m_filePath, nullptr)) return 0;
    return deserializer->readSingleBooleanVariable(readOnlyKey(), found, m_readOnly, nullptr);
}

bool_t DeferredFileObject::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                     bool_t& headerFlag)
{
    // The pass flags go unchanged to each helper. The first failure ends the write, with whatever
    // was written before it left in the stream.
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    if (!writeSingleStringField(serializer, filePathKey(), m_filePath, propertyPass, headerPass, headerFlag))
        return 0;
    return writeSingleBooleanField(serializer, readOnlyKey(), m_readOnly, propertyPass, headerPass, headerFlag);
}

const String& DeferredFileObject::getFilePath() const { return m_filePath; }

// Stores the text as given, with no check or slash conversion; a path from a document still has to
// go through qor_resolveDocumentPath before it is used.
void DeferredFileObject::setFilePath(const String& path) { m_filePath = path; }

bool_t DeferredFileObject::isReadOnly() const { return m_readOnly; }

void DeferredFileObject::setReadOnly(bool_t readOnly) { m_readOnly = readOnly; }

DeferredFileObjectReserved* DeferredFileObject::getDeferredFileObjectReserved() const
{
    // No reference is added for the caller, and the destructor gives up the one held here.
    return m_deferredFileObjectReserved;
}

// ---- DataFormatInfo

DataFormatInfo::DataFormatInfo() : m_dataFormatInfoReserved(nullptr)
{
    m_dataFormatInfoReserved = new DataFormatInfoReserved(this);
    DataFormatInfo::init_This();
}

DataFormatInfo::~DataFormatInfo()
{
    DataFormatInfo::release_This();
    m_dataFormatInfoReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(DataFormatInfo, Object, IDataFormatInfo, QOR_DATA_FORMAT_INFO_CLASS_GUID)

void DataFormatInfo::init_This() {}

void DataFormatInfo::release_This() { m_formatName.clear(); }

void DataFormatInfo::copy_Backwards(const DataFormatInfo* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_formatName = p_src->m_formatName;
}

bool_t DataFormatInfo::readSerialized(IDeserializer* deserializer)
{
    // No clear() comes first, so a stream without "formatName" leaves the earlier name in place.
    // NativeFormatInfo differs here.
    return DataFormatInfo::readSerialized_Backwards(deserializer);
}

bool_t DataFormatInfo::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    return deserializer->readSingleStringVariable(formatNameKey(), found, m_formatName, nullptr);
}

bool_t DataFormatInfo::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                 bool_t& headerFlag)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    return writeSingleStringField(serializer, formatNameKey(), m_formatName, propertyPass, headerPass, headerFlag);
}

const String& DataFormatInfo::getFormatName() const { return m_formatName; }

void DataFormatInfo::setFormatName(const String& formatName) { m_formatName = formatName; }

DataFormatInfoReserved* DataFormatInfo::getDataFormatInfoReserved() const { return m_dataFormatInfoReserved; }

// ---- NativeFormatInfo

bool_t constantMapCallbackNativeFormatAccessTypeEnum(String& name, unsigned char& value, bool_t nameToValue)
{
    // One table serves both directions: with nameToValue set, "FILE_PATH" becomes 2, otherwise 2
    // becomes "FILE_PATH". Being static, the table and map are built on the first call and reused.
    // A new enum value needs an entry here to have a name in streams.
    static const ConstantNameMap<unsigned char>::Entry entries[] = {
        {"DATA", static_cast<unsigned char>(NativeFormatAccessTypeEnum::DATA)},
        {"ORIGINAL_FILE", static_cast<unsigned char>(NativeFormatAccessTypeEnum::ORIGINAL_FILE)},
        {"FILE_PATH", static_cast<unsigned char>(NativeFormatAccessTypeEnum::FILE_PATH)},
    };
    static const ConstantNameMap<unsigned char> map(entries);
    return map.convert(name, value, nameToValue);
}

NativeFormatInfo::NativeFormatInfo()
    : m_accessType(NativeFormatAccessTypeEnum::DATA), m_readOnly(0), m_nativeFormatInfoReserved(nullptr)
{
    // The base constructor has already made the DataFormatInfo companion, so a native info owns
    // two, one for each level.
    m_nativeFormatInfoReserved = new NativeFormatInfoReserved(this);
    NativeFormatInfo::init_This();
}

NativeFormatInfo::~NativeFormatInfo()
{
    NativeFormatInfo::release_This();
    m_nativeFormatInfoReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(NativeFormatInfo, DataFormatInfo, INativeFormatInfo,
                                 QOR_NATIVE_FORMAT_INFO_CLASS_GUID)

void NativeFormatInfo::init_This()
{
    // The access type and the flag are reset only here, and the original file's bytes only in
    // release_This, so neither function alone gives an empty object.
    m_accessType = NativeFormatAccessTypeEnum::DATA;
    m_filePath.clear();
    m_readOnly = 0;
}

void NativeFormatInfo::release_This()
{
    m_filePath.clear();
    m_originalFile.clear();
}

void NativeFormatInfo::copy_Backwards(const NativeFormatInfo* p_src)
{
    QOR_ASSERT(p_src != NULL);
    // Brings the format name and the Object level along, so Object::copy_This must not be called
    // again here.
    DataFormatInfo::copy_Backwards(p_src);
    m_accessType = p_src->m_accessType;
    m_filePath = p_src->m_filePath;
    m_readOnly = p_src->m_readOnly;
    // If the source array is bound to bytes it does not own, so is this one afterwards, and those
    // bytes must outlive both objects.
    m_originalFile = p_src->m_originalFile;
}

bool_t NativeFormatInfo::readSerialized(IDeserializer* deserializer)
{
    // Without this, a stream lacking "filePath" or "originalFile" would leave the values of an
    // earlier read mixed with the new ones.
    clear();
    return NativeFormatInfo::readSerialized_Backwards(deserializer);
}

bool_t NativeFormatInfo::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!DataFormatInfo::readSerialized_Backwards(deserializer)) return 0;
    bool_t found = 0;
    // A stream without "accessType" gives DATA, whatever the object held.
    unsigned char accessType = 0;
    // The callback lets the stream hold a name in place of a number, so "ORIGINAL_FILE" is read as
    // 1.
    if (!deserializer->readSingleUInt8Variable(accessTypeKey(), found, accessType,
                                               constantMapCallbackNativeFormatAccessTypeEnum))
        return 0;
    m_accessType = static_cast<NativeFormatAccessTypeEnum>(accessType);
    if (!deserializer->readSingleStringVariable(filePathKey(), found, m_filePath, nullptr)) return 0;
    if (!deserializer->readSingleBooleanVariable(readOnlyKey(), found, m_readOnly, nullptr)) return 0;
    return deserializer->readMultipleUInt8Variables(originalFileKey(), found, m_originalFile, nullptr);
}

bool_t NativeFormatInfo::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                   bool_t& headerFlag)
{
    if (!DataFormatInfo::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    const unsigned char accessType = static_cast<unsigned char>(m_accessType);
    // The name callback is withheld in the header pass and given in the others, where it can turn
    // 1 into "ORIGINAL_FILE".
    if (!writeSingleUInt8Field(serializer, accessTypeKey(), accessType, propertyPass, headerPass, headerFlag,
                               headerPass ? nullptr : constantMapCallbackNativeFormatAccessTypeEnum))
        return 0;
    if (!writeSingleStringField(serializer, filePathKey(), m_filePath, propertyPass, headerPass, headerFlag))
        return 0;
    if (!writeSingleBooleanField(serializer, readOnlyKey(), m_readOnly, propertyPass, headerPass, headerFlag))
        return 0;
    return writeBytesField(serializer, originalFileKey(), m_originalFile, propertyPass, headerPass, headerFlag);
}

NativeFormatAccessTypeEnum NativeFormatInfo::getAccessType() const { return m_accessType; }

void NativeFormatInfo::setAccessType(NativeFormatAccessTypeEnum accessType) { m_accessType = accessType; }

const String& NativeFormatInfo::getFilePath() const { return m_filePath; }

void NativeFormatInfo::setFilePath(const String& path) { m_filePath = path; }

bool_t NativeFormatInfo::isReadOnly() const { return m_readOnly; }

void NativeFormatInfo::setReadOnly(bool_t readOnly) { m_readOnly = readOnly; }

const Array<unsigned char>& NativeFormatInfo::getOriginalFile() const { return m_originalFile; }

// Gives direct access for filling or editing the bytes in place; the reference is good only while
// this object lives.
Array<unsigned char>& NativeFormatInfo::getMutableOriginalFile() { return m_originalFile; }

void NativeFormatInfo::setOriginalFile(const Array<unsigned char>& bytes) { m_originalFile = bytes; }

NativeFormatInfoReserved* NativeFormatInfo::getNativeFormatInfoReserved() const { return m_nativeFormatInfoReserved; }

} // namespace qor

namespace {

// True when one "/"-separated component of the path is exactly "..".
bool_t hasParentComponent(const qor::String& path)
{
    // Only "/" separates components, so the caller converts backslashes first. For "a/../b" the
    // components start at 0, 2 and 5; the second spans 2 to 4 and matches. A name such as "a..b"
    // is four characters long and does not.
    const char* text = path.m_data;
    const size_t length = path.getLength();
    size_t start = 0;
    // The bound includes length so that an empty path or a trailing "/" yields one last empty
    // component. No character is read for it, and start then passes length, which ends the loop.
    while (start <= length) {
        size_t end = start;
        while (end < length && text[end] != '/') ++end;
        if (end - start == 2 && text[start] == '.' && text[start + 1] == '.') return 1;
        start = end + 1;
    }
    return 0;
}

} // namespace

bool_t qor_resolveDocumentPath(const qor::String& path, const qor::String& documentDirectory, qor::String& resolved)
{
    // The checks run on a converted copy: in "a\..\b" the ".." becomes a component only once the
    // backslashes are "/". The caller's path stays as it was for the log messages.
    qor::String normalized(path);
    normalized.setCoherentPathSlashes();
    // A size of 1 counts as empty as well as 0, because the terminator alone can make up the size.
    if (normalized.m_size <= 1) {
        QOR_LOG_WARNING("Refused empty file path: a nested file must be named inside the document's folder");
        return 0;
    }
    // Must be tested before the join, since a root at the start of the path would be hidden behind
    // the folder's name.
    if (normalized.isAbsolutePath()) {
        QOR_LOG_WARNING("Refused absolute file path %s: a nested file must stay inside the document's folder",
                        path.m_data);
        return 0;
    }
    // Refuses every ".." component, even where the path would end up inside again, as in "a/../b".
    if (hasParentComponent(normalized)) {
        QOR_LOG_WARNING("Refused file path %s: \"..\" would leave the document's folder", path.m_data);
        return 0;
    }
    // The folder is put in front without adding a separator, so it must end in one: "docs/" and
    // "a.bin" give "docs/a.bin", while "docs" would give "docsa.bin". resolved is first written
    // here, so a refused path leaves it unchanged.
    resolved = documentDirectory + normalized;
    resolved.setCoherentPathSlashes();
    return 1;
}
