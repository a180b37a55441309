// The non-template part of the object variables (qor_serializerObjects.h): stand-in substitution
// for deferred-file and compressed objects, creation of the classes a document names, and the
// nesting bound.
#include "qor_serializerObjects.h"

#include "qor_classGUIDs.h"
#include "qor_compression.h"
#include "qor_deferredFile.h"
#include "qor_fileContainer.h"
#include "qor_log.h"
#include "qor_process.h"
#include "qor_serialization.h"

namespace qor {

namespace {

thread_local unsigned int t_objectNestingDepth = 0;

// Enters one nesting level for the lifetime of the scope, when the cap allows it.
class ObjectNestingScope {
public:
    ObjectNestingScope() : m_entered(enterObjectNesting()) {}
    ~ObjectNestingScope()
    {
        if (m_entered) leaveObjectNesting();
    }
    bool_t isEntered() const { return m_entered; }

private:
    bool_t m_entered;
};

const String& nullItemClassName()
{
    static const String name("NULL");
    return name;
}

IObject* topLevelOf(IObject* object)
{
    IObject* tli = object->getTLIObject();
    return tli != nullptr ? tli : object;
}

bool_t isDeferredFileStandIn(const IObject* object)
{
    return object->findClassGUID(QOR_DEFERRED_FILE_OBJECT_CLASS_GUID);
}

bool_t isCompressedStandIn(const IObject* object)
{
    return object->findClassGUID(QOR_COMPRESSED_OBJECT_CLASS_GUID);
}

// What an object is written as: itself, or a stand-in.
enum ObjectFormEnum { OBJECT_FORM_ITSELF, OBJECT_FORM_DEFERRED_FILE, OBJECT_FORM_COMPRESSED };

ObjectFormEnum getObjectForm(const IObject* object)
{
    if (object->getDeferredFile() != nullptr && !isDeferredFileStandIn(object)) return OBJECT_FORM_DEFERRED_FILE;
    if (object->getCompressionInfo(0) != nullptr && !isCompressedStandIn(object)) return OBJECT_FORM_COMPRESSED;
    return OBJECT_FORM_ITSELF;
}

// A path for the nested entry points: relative paths (a relative current directory) are taken
// below the working directory, so that the nested call does not join its directory twice.
String makeAbsolutePath(const String& path)
{
    if (path.isAbsolutePath()) return path;
    String workingDirectory;
    qor_getCurrentWorkingDirectory(workingDirectory);
    return workingDirectory + path;
}

// Saves object into its deferred file below the serializer's current directory; the object's
// deferred file is cleared for the time of the save so that it is written as itself.
bool_t saveDeferredFile(ISerializer* serializer, IObject* object)
{
    const String storedPath(*object->getDeferredFile());
    String resolved;
    if (!qor_resolveDocumentPath(storedPath, serializer->getCurrentDirectory(), resolved)) return 0;
    resolved = makeAbsolutePath(resolved);
    object->setDeferredFile(String::getConstEmpty());
    const bool_t saved = qor_saveToFile(object, resolved, String::getConstEmpty(), 1, resolved.getDirectoryName());
    object->setDeferredFile(storedPath);
    return saved;
}

// A new deferred-file stand-in for object (path and read-only flag), or null.
IDeferredFileObject* createDeferredFileStandIn(const IObject* object)
{
    IDeferredFileObject* standIn = qor_createObject<IDeferredFileObject>();
    if (standIn == nullptr) return nullptr;
    standIn->setFilePath(*object->getDeferredFile());
    standIn->setReadOnly(object->isDeferredFileReadOnly());
    return standIn;
}

// A new compressed stand-in holding object saved as a nested document of the serializer's family,
// compressed under the object's compression info; null (with a WARNING) when that fails.
ICompressedObject* createCompressedStandIn(ISerializer* serializer, IObject* object)
{
    const String& family = getSerializerFamilyName(serializer);
    ICompressionInfo* info = object->getCompressionInfo(1);
    if (family.m_size <= 1) {
        QOR_LOG_WARNING("Unable to compress object %s: no file format for serializer %s",
                        object->getClassName().m_data, serializer->getClassName().m_data);
        info->release();
        return nullptr;
    }
    // The info is detached for the nested save, which would otherwise compress the object again.
    Array<unsigned char> document;
    object->setCompressionInfo(nullptr);
    const bool_t saved = qor_saveToData(object, document, family, serializer->hasSaveDeferredFiles(),
                                        serializer->getCurrentDirectory());
    object->setCompressionInfo(info);
    ICompressedObject* standIn = saved ? qor_createObject<ICompressedObject>() : nullptr;
    if (standIn != nullptr && !qor_compressIntoObject(standIn, info, document.getData(), document.getSize())) {
        standIn->release();
        standIn = nullptr;
    }
    info->release();
    return standIn;
}

// Writes object, or the stand-in it is written as, between begin and end (the variable or item
// brackets); then saves a deferred object into its file when the serializer asks for it.
template <typename Begin, typename End>
bool_t writeObjectBracketed(ISerializer* serializer, IObject* object, Begin begin, End end)
{
    ObjectNestingScope nesting;
    if (!nesting.isEntered()) return 0;
    object = topLevelOf(object);
    const ObjectFormEnum form = getObjectForm(object);
    IObject* written = object;
    if (form == OBJECT_FORM_DEFERRED_FILE)
        written = createDeferredFileStandIn(object);
    else if (form == OBJECT_FORM_COMPRESSED)
        written = createCompressedStandIn(serializer, object);
    if (written == nullptr) return 0;

    bool_t result = begin(written->getClassName());
    if (result) {
        bool_t headerFlag = 0;
        result = written->writeSerialized(serializer, 0, headerFlag);
        end();
    }
    if (written != object) written->release();
    if (result && form == OBJECT_FORM_DEFERRED_FILE && serializer->hasSaveDeferredFiles() &&
        !object->isDeferredFileReadOnly())
        result = saveDeferredFile(serializer, object);
    return result;
}

// A new object of the class the data names when it is a framework class implementing the expected
// interface (or a stand-in, resolved later); else of the forced type; else null.
IObject* createObjectToRead(const String& className, const String& forceType, ObjectInterfaceTest_FUNC isExpected)
{
    if (className.m_size > 1) {
        IObject* named = qor_createObjectFromName(className);
        if (named != nullptr) {
            if (named->findClassGUID(QOR_OBJECT_CLASS_GUID) &&
                (isExpected(named) || isDeferredFileStandIn(named) || isCompressedStandIn(named)))
                return named;
            QOR_LOG_WARNING("The class %s read from the data is not of the expected kind; it is not created",
                            className.m_data);
            named->release();
        }
    }
    if (forceType.m_size <= 1) return nullptr;
    IObject* object = qor_createObjectFromName(forceType);
    QOR_ASSERT(object != NULL);
    if (!isExpected(object)) {
        QOR_LOG_WARNING("The forced class %s is not of the expected kind", forceType.m_data);
        object->release();
        return nullptr;
    }
    return object;
}

// Loads the object a deferred-file stand-in names, from inside the document's folder.
IObject* loadDeferredFile(IDeserializer* deserializer, const IDeferredFileObject* standIn)
{
    const String storedPath(standIn->getFilePath());
    String resolved;
    if (!qor_resolveDocumentPath(storedPath, deserializer->getCurrentDirectory(), resolved)) return nullptr;
    resolved = makeAbsolutePath(resolved);
    IObject* loaded = qor_loadFromFile(resolved, String::getConstEmpty(), resolved.getDirectoryName());
    if (loaded == nullptr) return nullptr;
    loaded->setDeferredFile(storedPath);
    loaded->setDeferredFileReadOnly(standIn->isReadOnly());
    return loaded;
}

// Restores the object a compressed stand-in holds, as a nested document of the deserializer's family.
IObject* loadCompressed(IDeserializer* deserializer, ICompressedObject* standIn)
{
    const String& family = getSerializerFamilyName(deserializer);
    Array<unsigned char> document;
    if (!qor_decompressFromObject(standIn, document)) return nullptr;
    IObject* loaded = qor_loadFromData(document, family, deserializer->getCurrentDirectory());
    if (loaded == nullptr) {
        QOR_LOG_WARNING("The object cannot be deserialized from data in %s: file object is null", family.m_data);
        return nullptr;
    }
    loaded->setCompressionInfo(standIn->getCompressionInfo(0));
    return loaded;
}

// Replaces a stand-in by the object it stands for and checks the result's interface; on failure
// the object is released and null.
IObject* resolveObjectRead(IDeserializer* deserializer, IObject* object, ObjectInterfaceTest_FUNC isExpected)
{
    IObject* resolved = object;
    if (IDeferredFileObject* deferred = isDeferredFileStandIn(object) ? dynamic_cast<IDeferredFileObject*>(object)
                                                                       : nullptr) {
        resolved = loadDeferredFile(deserializer, deferred);
        object->release();
    } else if (ICompressedObject* compressed =
                   isCompressedStandIn(object) ? dynamic_cast<ICompressedObject*>(object) : nullptr) {
        resolved = loadCompressed(deserializer, compressed);
        object->release();
    }
    if (resolved != nullptr && !isExpected(resolved)) {
        QOR_LOG_WARNING("The object %s restored from its file is not of the expected kind",
                        resolved->getClassName().m_data);
        resolved->release();
        resolved = nullptr;
    }
    return resolved;
}

// Whether the deserializer can step over an object it does not create: the text formats step over
// an element and qbf jumps by its schema, but a positional binary format without one has no
// lengths, and every later value would be read from the object's bytes.
bool_t canStepOverObjects(const IDeserializer* deserializer)
{
    return !deserializer->isBinaryFormat() || deserializer->isHeaderDependant();
}

// Creates the object the current class name gives, reads it and closes the bracket with end;
// stand-ins are then resolved. created receives the object (null for none, found then cleared).
template <typename End>
bool_t readObjectBracketed(IDeserializer* deserializer, bool_t& found, IObject*& created, const String& forceType,
                           ObjectInterfaceTest_FUNC isExpected, End end)
{
    const String className(deserializer->getLastClassName());
    created = createObjectToRead(className, forceType, isExpected);
    if (created == nullptr) {
        end();
        if (!canStepOverObjects(deserializer)) {
            QOR_LOG_WARNING("Unable to read the object of class %s: it is not created and the data cannot be "
                            "stepped over",
                            className.m_data);
            return 0;
        }
        found = 0;
        return 1;
    }
    const bool_t read = created->readSerialized(deserializer);
    end();
    if (!read) {
        created->release();
        created = nullptr;
        return 0;
    }
    created = resolveObjectRead(deserializer, created, isExpected);
    return created != nullptr;
}

} // namespace

bool_t enterObjectNesting()
{
    if (t_objectNestingDepth >= QOR_MAX_OBJECT_NESTING_DEPTH) {
        QOR_LOG_WARNING("Objects are nested deeper than %u levels: the object cannot be processed",
                        QOR_MAX_OBJECT_NESTING_DEPTH);
        return 0;
    }
    ++t_objectNestingDepth;
    return 1;
}

void leaveObjectNesting()
{
    QOR_ASSERT(t_objectNestingDepth > 0);
    --t_objectNestingDepth;
}

unsigned int getObjectNestingDepth() { return t_objectNestingDepth; }

ISerializer* getTopLevelSerializer(ISerializer* serializer)
{
    ISerializer* topLevel = dynamic_cast<ISerializer*>(serializer->getTLIObject());
    return topLevel != nullptr ? topLevel : serializer;
}

IDeserializer* getTopLevelDeserializer(IDeserializer* deserializer)
{
    IDeserializer* topLevel = dynamic_cast<IDeserializer*>(deserializer->getTLIObject());
    return topLevel != nullptr ? topLevel : deserializer;
}

uint64_t getDocumentSize(const IDeserializer* deserializer)
{
    const Deserializer* ours = dynamic_cast<const Deserializer*>(deserializer);
    return ours != nullptr ? ours->m_documentSize : 0;
}

bool_t declareObjectStructure(ISerializer* serializer, IObject* object, bool_t& headerFlag)
{
    if (object == nullptr) return 1;
    ObjectNestingScope nesting;
    if (!nesting.isEntered()) return 0;
    object = topLevelOf(object);
    // A stand-in declares its own structure; its contents do not matter in the header pass, but
    // the compressed one declares its compression info's class, so it gets the object's info.
    IObject* declared = object;
    ICompressedObject* compressed = nullptr;
    switch (getObjectForm(object)) {
    case OBJECT_FORM_DEFERRED_FILE:
        declared = qor_createObject<IDeferredFileObject>();
        break;
    case OBJECT_FORM_COMPRESSED:
        compressed = qor_createObject<ICompressedObject>();
        if (compressed != nullptr) compressed->setCompressionInfo(object->getCompressionInfo(0));
        declared = compressed;
        break;
    case OBJECT_FORM_ITSELF:
        break;
    }
    if (declared == nullptr) return 0;
    bool_t result = serializer->beginWriteHeaderStructure(declared->getClassName());
    if (result) {
        result = declared->writeSerialized(serializer, 1, headerFlag);
        serializer->endWriteHeaderStructure();
    }
    if (compressed != nullptr) compressed->setCompressionInfo(nullptr);
    if (declared != object) declared->release();
    return result;
}

bool_t writeObjectAsVariable(ISerializer* serializer, const String& name, IObject* object)
{
    return writeObjectBracketed(
        serializer, object, [&](const String& className) { return serializer->beginWriteObject(name, className); },
        [&] { serializer->endWriteObject(); });
}

bool_t writeObjectAsItem(ISerializer* serializer, uint32_t index, IObject* object)
{
    return writeObjectBracketed(
        serializer, object,
        [&](const String& className) { return serializer->beginWriteObjectItem(index, className); },
        [&] { serializer->endWriteObjectItem(); });
}

bool_t writeNullObjectItem(ISerializer* serializer, uint32_t index)
{
    if (serializer->isBinaryFormat()) return serializer->writeNullReference();
    if (!serializer->beginWriteObjectItem(index, nullItemClassName())) return 0;
    const bool_t written = serializer->writeNullReference();
    serializer->endWriteObjectItem();
    return written;
}

bool_t readObjectVariable(IDeserializer* deserializer, const String& name, bool_t& found, IObject*& object,
                          const String& forceType, ObjectInterfaceTest_FUNC isExpected)
{
    found = 0;
    deserializer = getTopLevelDeserializer(deserializer);
    if (!deserializer->beginReadSingleObject(name, found)) return 0;
    if (!found) return 1;
    // The object is one level deeper, as when it was written.
    ObjectNestingScope nesting;
    if (!nesting.isEntered()) {
        deserializer->endReadSingleObject();
        return 0;
    }
    IObject* created = nullptr;
    if (!readObjectBracketed(deserializer, found, created, forceType, isExpected,
                             [&] { deserializer->endReadSingleObject(); }))
        return 0;
    if (found) object = created;
    return 1;
}

bool_t readObjectArray(IDeserializer* deserializer, const String& name, bool_t& found, Array<IObject*>& objects,
                       const String& forceType, ObjectInterfaceTest_FUNC isExpected)
{
    found = 0;
    deserializer = getTopLevelDeserializer(deserializer);
    if (!deserializer->beginReadMultipleVariables(name, found, nullptr)) return 0;
    if (!found) return 1;
    // The count comes from the data: items are collected as they arrive, and a count the data
    // cannot hold ends at the first item that is not there.
    const uint32_t count = deserializer->getLastCount();
    Array<IObject*> items;
    bool_t result = 1;
    for (uint32_t index = 0; index < count && result; ++index) {
        bool_t itemFound = 0;
        if (!deserializer->beginReadSingleObjectItem(index, itemFound)) {
            result = 0;
            break;
        }
        IObject* item = nullptr;
        if (itemFound && deserializer->getLastClassName() != nullItemClassName()) {
            // Each item is one level deeper, as when it was written.
            ObjectNestingScope nesting;
            if (nesting.isEntered()) {
                result = readObjectBracketed(deserializer, itemFound, item, forceType, isExpected,
                                             [&] { deserializer->endReadSingleObjectItem(); });
            } else {
                deserializer->endReadSingleObjectItem();
                result = 0;
            }
        }
        if (result) items.pushBack(item);
    }
    deserializer->endReadMultipleVariables(RAW_TYPE_OBJECT);
    if (result && storeReadItems(name, objects, items)) return 1;
    for (unsigned long index = 0; index < items.getSize(); ++index)
        if (items[index] != nullptr) items[index]->release();
    return 0;
}

} // namespace qor
