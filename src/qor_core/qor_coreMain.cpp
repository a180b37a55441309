#include "qor_coreMain.h"

#include "qor_api_core.h"
#include "qor_compression.h"
#include "qor_containerOfObjects.h"
#include "qor_deferredFile.h"
#include "qor_dynamicResource.h"
#include "qor_json.h"
#include "qor_lexer.h"
#include "qor_log.h"
#include "qor_object.h"
#include "qor_parser.h"
#include "qor_plugins.h"
#include "qor_programCompilers.h"
#include "qor_programTextParser.h"
#include "qor_programs.h"
#include "qor_qbf.h"
#include "qor_raw.h"
#include "qor_resource.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesPack.h"
#include "qor_stream.h"
#include "qor_variableRegistration.h"
#include "qor_writer.h"
#include "qor_xml.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const CORE_INITIALIZE_SIGNATURE = "bool_t qor::coreInitialize(ApplicationData*)";
const char* const CORE_DEINITIALIZE_SIGNATURE = "void qor::coreDeinitialize()";

// Classes created through the core function table, (class, interface whose position creates it),
// in registration order. The stream classes (positions 104-115) and the variable values and
// descriptors come from their own registration lists, at their places in the order.
#define QOR_CORE_OBJECT_CLASSES(X) \
    X(Object, IObject) \
    X(DeferredFileObject, IDeferredFileObject) \
    X(DataFormatInfo, IDataFormatInfo) \
    X(NativeFormatInfo, INativeFormatInfo) \
    X(CompressionInfo, ICompressionInfo) \
    X(Lz4CompressionInfo, ILz4CompressionInfo) \
    X(ZipCompressionInfo, IZipCompressionInfo) \
    X(CompressedObject, ICompressedObject)

#define QOR_CORE_PARSER_AND_WRITER_CLASSES(X) \
    X(Lexer, ILexer) \
    X(Parser, IParser) \
    X(BinaryParser, IBinaryParser) \
    X(TextParser, ITextParser) \
    X(Writer, IWriter) \
    X(BinaryWriter, IBinaryWriter) \
    X(TextWriter, ITextWriter) \
    X(JsonParser, IJsonParser) \
    X(JsonWriter, IJsonWriter) \
    X(XmlParser, IXmlParser) \
    X(XmlWriter, IXmlWriter)

// Positions 127-130.
#define QOR_CORE_RESOURCE_CLASSES(X) \
    X(Resource, IResource) \
    X(DynamicResource, IDynamicResource) \
    X(ResourcesCategory, IResourcesCategory) \
    X(ResourcesPack, IResourcesPack)

// Positions 131-133, after the resources.
#define QOR_CORE_DESCRIPTOR_AND_PLUGIN_CLASSES(X) \
    X(ObjectDescriptor, IObjectDescriptor) \
    X(PluginModule, IPluginModule) \
    X(PluginModulesManager, IPluginModulesManager)

// Positions 134-145: the language base that the language and shader modules extend.
#define QOR_CORE_PROGRAM_CLASSES(X) \
    X(Program, IProgram) \
    X(BinaryProgram, IBinaryProgram) \
    X(TextProgram, ITextProgram) \
    X(ProgramCompiler, IProgramCompiler) \
    X(ProgramBinaryParser, IProgramBinaryParser) \
    X(ProgramTextParser, IProgramTextParser) \
    X(ProgramBinaryWriter, IProgramBinaryWriter) \
    X(ProgramTextWriter, IProgramTextWriter) \
    X(Executor, IExecutor) \
    X(ASTExecutor, IASTExecutor) \
    X(RuntimeASTExecutor, IRuntimeASTExecutor) \
    X(ProgramExecutor, IProgramExecutor)

// The serialization classes, in the order of the table's last positions; no interface creation
// function reads these positions.
#define QOR_CORE_SERIALIZATION_CLASSES(X) \
    X(JsonSerializer) \
    X(JsonDeserializer) \
    X(RawSerializer) \
    X(RawDeserializer) \
    X(QbfSerializer) \
    X(QbfDeserializer) \
    X(XmlSerializer) \
    X(XmlDeserializer)

constexpr unsigned int CORE_POSITION_FIRST_SERIALIZATION_CLASS = 280;

// The serializer families, each registered as a file format of its own name.
const char* const g_coreFileFormats[] = {"raw", "qbf", "xml", "json"};

void registerCoreClasses()
{
#define QOR_REGISTER_TABLE_CLASS(Class, Interface) qor_addObjectAllocator<Class>();
#define QOR_REGISTER_SERIALIZATION_CLASS(Class) qor_addObjectAllocator<Class>();
    QOR_CORE_OBJECT_CLASSES(QOR_REGISTER_TABLE_CLASS)
    coreRegisterContainerClasses();
    coreRegisterStreamClasses();
    QOR_CORE_PARSER_AND_WRITER_CLASSES(QOR_REGISTER_TABLE_CLASS)
    QOR_CORE_RESOURCE_CLASSES(QOR_REGISTER_TABLE_CLASS)
    QOR_CORE_DESCRIPTOR_AND_PLUGIN_CLASSES(QOR_REGISTER_TABLE_CLASS)
    QOR_CORE_PROGRAM_CLASSES(QOR_REGISTER_TABLE_CLASS)
    // Also writes the variables' creators into the table, under its lock.
    qor_registerVariableClasses();
    QOR_CORE_SERIALIZATION_CLASSES(QOR_REGISTER_SERIALIZATION_CLASS)
#undef QOR_REGISTER_TABLE_CLASS
#undef QOR_REGISTER_SERIALIZATION_CLASS
}

// The caller holds the table's write lock. Positions of classes that do not exist stay null.
void setCoreCreators(ModuleFunctionTable* table)
{
#define QOR_SET_TABLE_CREATOR(Class, Interface) setCoreCreator<Interface, Class>(table);
    QOR_CORE_OBJECT_CLASSES(QOR_SET_TABLE_CREATOR)
    coreSetContainerCreators(table);
    coreSetStreamCreators(table);
    QOR_CORE_PARSER_AND_WRITER_CLASSES(QOR_SET_TABLE_CREATOR)
    QOR_CORE_RESOURCE_CLASSES(QOR_SET_TABLE_CREATOR)
    QOR_CORE_DESCRIPTOR_AND_PLUGIN_CLASSES(QOR_SET_TABLE_CREATOR)
    QOR_CORE_PROGRAM_CLASSES(QOR_SET_TABLE_CREATOR)
#undef QOR_SET_TABLE_CREATOR
    unsigned int position = CORE_POSITION_FIRST_SERIALIZATION_CLASS;
#define QOR_SET_SERIALIZATION_CREATOR(Class) table->m_entries[position++] = &qor_objectAllocator<Class>;
    QOR_CORE_SERIALIZATION_CLASSES(QOR_SET_SERIALIZATION_CREATOR)
#undef QOR_SET_SERIALIZATION_CREATOR
    QOR_ASSERT(position <= table->m_entryCount);
}

} // namespace

bool_t coreInitialize(ApplicationData* p_appData)
{
    if (p_appData == NULL) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CORE_INITIALIZE_SIGNATURE,
                     "Application data is NULL, cannot initialize component module: core");
        return 0;
    }
    qor_setApplicationData(p_appData);
    if (!p_appData->commonInitialize()) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CORE_INITIALIZE_SIGNATURE,
                     "Unable to initialize component module dependency: common");
        return 0;
    }
    registerCoreClasses();
    for (const char* format : g_coreFileFormats) qor_addSerializerFileFormat(format, format);
    // Front: modules started later are taken down first.
    p_appData->m_deinitializers.pushFront(&coreDeinitialize);
    if (p_appData->m_core == NULL) qor_assertFailed(CORE_INITIALIZE_SIGNATURE, "p_appData->m_core != NULL");
    p_appData->m_core->m_lock.writeLock();
    setCoreCreators(p_appData->m_core);
    p_appData->m_core->m_lock.unlock();
    return 1;
}

void coreDeinitialize() { checkDeinitializeRegistry(CORE_DEINITIALIZE_SIGNATURE, "core"); }

bool_t startModuleDependencies(ApplicationData* p_appData, const char* initializeSignature, const char* module,
                               const ModuleDependency* dependencies, size_t count)
{
    if (p_appData == NULL) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", initializeSignature,
                     "Application data is NULL, cannot initialize component module: %s", module);
        return 0;
    }
    qor_setApplicationData(p_appData);
    for (size_t index = 0; index < count; ++index) {
        const ModuleDependency& dependency = dependencies[index];
        if (dependency.m_entryPoint != nullptr && p_appData->m_moduleEntryPoints[dependency.m_module] == NULL)
            p_appData->m_moduleEntryPoints[dependency.m_module] = dependency.m_entryPoint;
        if (!(p_appData->*dependency.m_start)()) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", initializeSignature,
                         "Unable to initialize component module dependency: %s", dependency.m_name);
            return 0;
        }
    }
    return 1;
}

bool_t startCommonAndCore(ApplicationData* p_appData, const char* initializeSignature, const char* module)
{
    static const ModuleDependency commonAndCore[] = {
        {MODULE_COMMON, nullptr, &ApplicationData::commonInitialize, "common"},
        {MODULE_CORE, &coreInitialize, &ApplicationData::coreInitialize, "core"},
    };
    return startModuleDependencies(p_appData, initializeSignature, module, commonAndCore);
}

void checkDeinitializeRegistry(const char* deinitializeSignature, const char* module)
{
    if (qor_getApplicationData() == NULL)
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", deinitializeSignature,
                     "Application data is NULL, cannot deinitialize module: %s", module);
}

} // namespace qor
