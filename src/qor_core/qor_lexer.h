// qor::Lexer: the configurable tokenizer. A client gives it fillers, punctuators, keywords and
// comment words, binds UTF-8 input bytes (shared by reference counting, never copied) and reads
// tokens, whose texts are views into those bytes, until readToken returns 0.
#ifndef QOR_CORE_LEXER_H
#define QOR_CORE_LEXER_H

#include "qor_api_parser.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"

#include <cstdint>

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED(LexerReserved, Lexer, ILexer)

class Lexer : public Object, public virtual ILexer {
public:
    Lexer();
    ~Lexer() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_ILEXER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    // The configuration and a shared reference to the source's input; the copy reads from the start.
    void copy_Backwards(const Lexer* p_src);
    // Only the Object level: the configuration and the input are never stored.
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    StringCodeMap m_keywords;
    StringCodeMap m_punctuators;
    // Every character of some punctuator, one character per key; derived from m_punctuators.
    StringCodeMap m_punctuatorCharacters;
    // Bytes of the longest punctuator: a longer run of punctuator characters cannot be one, so
    // reading a run stops there instead of walking runs of any length.
    size_t m_longestPunctuator = 0;
    StringCodeMap m_fillers;
    String m_inlineCommentWord;
    String m_beginCommentWord;
    String m_endCommentWord;
    Array<unsigned char>* m_inputData;
    // Null until the first readToken after binding.
    const char* m_current;
    const char* m_end;
    uint64_t m_line;
    uint64_t m_column;
    // Set when reading stopped on input it cannot read (not at the end of the input).
    bool_t m_stoppedOnInvalidInput;
    LexerReserved* m_lexerReserved;

private:
    class TokenReader;

    // Adds the characters of one punctuator to m_punctuatorCharacters; function names the caller in
    // the WARNING for a byte that starts no character.
    void addPunctuatorCharacters(const String& punctuator, const char* function);

    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;
};

} // namespace qor

#endif
