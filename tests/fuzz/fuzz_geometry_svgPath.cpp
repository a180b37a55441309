// The SVG path reader of qor::Path2D and the lexer under its two configurations (the SVG one and a
// C-like one with comment words) on arbitrary bytes.
#include "qor_api_parser.h"
#include "qor_applicationData.h"
#include "qor_geometryMain.h"
#include "qor_path2D.h"

#include <cstdio>
#include <cstdlib>

// Starts the geometry module once, then runs each input through two lexer set-ups and two path
// readers. One private copy of the bytes feeds them all: first as the array that the SVG lexer,
// the C-like lexer and a clone of the latter read in turn, then as the text parsed into a float
// and a double path. Parse results are not checked; a failed start or a misplaced token ends the
// process with abort.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    data->m_logFile = stderr;
    data->m_logFileOpened = 1;
    const char* warnings = std::getenv("QOR_FUZZ_WARNINGS");
    data->m_logLevel = warnings != nullptr && warnings[0] == '1' ? qor::LOG_LEVEL_WARNING : qor::LOG_LEVEL_ERROR;
    data->m_moduleEntryPoints[qor::MODULE_GEOMETRY] = &qor::geometryInitialize;
    if (!data->geometryInitialize()) {
        std::fprintf(stderr, "the geometry module does not start\n");
        std::abort();
    }
    return 0;
}

namespace {

// Reads every token; each token must lie inside the input and every produced token must advance.
void readAllTokens(qor::ILexer* lexer, qor::Array<unsigned char>* input)
{
    lexer->setInputData(input);
    qor::Token token;
    const char* begin = reinterpret_cast<const char*>(input->m_data);
    const char* end = begin + input->getSize();
    const char* previous = nullptr;
    while (lexer->readToken(token)) {
        // Empty tokens skip the bounds test, whatever their text pointer holds.
        if (token.m_text.m_length != 0 && (token.m_text.m_data < begin || token.m_text.m_data + token.m_text.m_length > end))
            std::abort();
        // Only a step backwards aborts: a token at the same position as the previous one passes,
        // and null positions are left out of the comparison.
        if (previous != nullptr && token.m_cursor.m_position != nullptr && token.m_cursor.m_position < previous) std::abort();
        if (token.m_cursor.m_position != nullptr) previous = token.m_cursor.m_position;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the input's bytes, in a block of their size: a read past them is caught.
    unsigned char* bytes = static_cast<unsigned char*>(std::malloc(size == 0 ? 1 : size));
    for (size_t i = 0; i < size; ++i) bytes[i] = data[i];
    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    input->bindFixedSizeData(bytes, size);

    qor::ILexer* svg = qor_createObject<qor::ILexer>();
    for (const char* filler : {" ", "\n", "\r"}) svg->pushBackFiller(filler);
    svg->pushBackPunctuators(", -");
    svg->pushBackKeywords("M L H V C S Q T A Z m l h v c s q t a z");
    readAllTokens(svg, input);
    svg->release();

    qor::ILexer* cLike = qor_createObject<qor::ILexer>();
    for (const char* filler : {" ", "\n", "\r", "\t"}) cLike->pushBackFiller(filler);
    cLike->pushBackPunctuators("+ ++ += - -- -= < << <<= = == ! != . , ; ( ) { } [ ] / * \\ #");
    cLike->pushBackKeywords("if else int return");
    cLike->setInlineCommentWord("//");
    cLike->setBeginCommentWord("/*");
    cLike->setEndCommentWord("*/");
    readAllTokens(cLike, input);
    qor::IObject* copy = cLike->clone();
    // The clone is taken after its source has read the whole input, so what gets copied is a used
    // lexer, not a fresh one.
    readAllTokens(dynamic_cast<qor::ILexer*>(copy), input);
    copy->release();
    cLike->release();
    input->release();

    qor::WrappedString view;
    // The length is passed explicitly because the copied bytes have no terminating zero.
    view.bindData(reinterpret_cast<const char*>(bytes), size);
    const qor::String text(view);
    qor::Path2D<float> path;
    path.pushBackSVGPath(text);
    qor::Path2D<double> pathDouble;
    pathDouble.pushBackSVGPath(text);
    qor::Path2D<float> copied(path);
    // The array and the view were both bound to this block, so it is freed after the last use of
    // either.
    std::free(bytes);
    return 0;
}
