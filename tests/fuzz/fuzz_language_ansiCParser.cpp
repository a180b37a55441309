// The C parser of the language module on arbitrary bytes: the parse and the printing of its tree
// must end without a crash, whatever the input.
#include "qor_ansiC.h"
#include "qor_applicationData.h"
#include "qor_json.h"
#include "qor_languageMain.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    data->m_logFile = stderr;
    data->m_logFileOpened = 1;
    const char* warnings = std::getenv("QOR_FUZZ_WARNINGS");
    data->m_logLevel = warnings != nullptr && warnings[0] == '1' ? qor::LOG_LEVEL_WARNING : qor::LOG_LEVEL_ERROR;
    data->m_moduleEntryPoints[qor::MODULE_LANGUAGE] = &qor::languageInitialize;
    if (!data->languageInitialize()) {
        std::fprintf(stderr, "the language module does not start\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the input's bytes, in a block of their size: a read past them is caught.
    unsigned char* bytes = static_cast<unsigned char*>(std::malloc(size == 0 ? 1 : size));
    for (size_t i = 0; i < size; ++i) bytes[i] = data[i];
    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    input->bindFixedSizeData(bytes, size);

    qor::AnsiCParser* parser = new qor::AnsiCParser();
    parser->setInputData(input);
    input->release();
    if (parser->parse()) {
        qor::JsonWriter writer;
        qor::Array<unsigned char>* output = new qor::Array<unsigned char>();
        writer.setOutputData(output);
        output->release();
        const qor::TranslationUnitASTNode* unit = parser->getParsedTranslationUnit();
        unit->beginPrintJson(&writer);
        unit->printJson(&writer);
        unit->endPrintJson(&writer);
    }
    parser->release();
    std::free(bytes);
    return 0;
}
