/*
 * Splits UTF-8 input bytes into tokens, one for each successful readToken call, by the fillers,
 * punctuators, keywords and comment words the client has set. readToken places the position on the
 * bound array when it is still null, then hands over to a TokenReader that lives for that one
 * call. The reader's loop measures the character at the position and lets the current mode consume
 * it, switch mode or finish the token. Position, line, column and stop flag stay in the Lexer, so
 * the next call goes on from there. The punctuator character set and the longest punctuator length
 * are derived from the punctuators and have to change with them.
 */
#include "qor_lexer.h"

#include <cstring>

namespace qor {

namespace {

// __PRETTY_FUNCTION__ would print the operation list's typedef name for the map parameter.
const char* const SET_PUNCTUATORS_SIGNATURE =
    "virtual void qor::Lexer::setPunctuators(const qor::HashMap<qor::String, unsigned char>&)";
const char* const INVALID_CHARACTER_MESSAGE = "Invalid utf-8 character, unable to proceed";

// Exactly the bytes [data, data + length), NULs included.
String textOf(const char* data, size_t length)
{
    WrappedString view;
    view.bindData(data, length);
    return String(view);
}

bool_t equalsText(const char* data, size_t length, const String& text)
{
    // The lengths are compared first, so memcmp reads only bytes that both sides have, and empty
    // texts match without a memcmp on pointers that may be null.
    return text.getLength() == length && (length == 0 || std::memcmp(data, text.m_data, length) == 0);
}

// Each piece of the text between blanks, empty pieces included (an empty text gives one).
template <class Add>
void forEachBlankSeparatedPiece(const String& words, Add&& add)
{
    const char* text = words.m_data;
    const size_t length = words.getLength();
    size_t start = 0;
    // The loop runs one step past the last byte so that the final piece is added too. With two
    // blanks in "a  b" (length 4), pieces are added at positions 1, 2 and 4: "a", "" and "b".
    for (size_t position = 0; position <= length; ++position) {
        if (position == length || text[position] == ' ') {
            add(textOf(text + start, position - start));
            start = position + 1;
        }
    }
}

// Adds to what the target already holds. A caller that wants to replace the entries has to clear
// the target first.
void addEntries(StringCodeMap& target, const StringCodeMap& source)
{
    for (auto it = source.beginConst(); it != source.endConst(); ++it) target.pushBack(it->m_first, it->m_second, nullptr);
}

bool_t isDigit(char character) { return character >= '0' && character <= '9'; }

} // namespace

// One call of readToken: the modes of the token being built over the lexer's position, which is
// the only state that outlives the call.
class Lexer::TokenReader {
public:
    // An open identifier or keyword has no mode of its own: it is START with m_wordOpen set, so
    // the characters that end a word are recognized by the same code that starts the next token.
    enum Mode { START, FILLER, PUNCTUATOR, STRING, NUMBER, INLINE_COMMENT, BLOCK_COMMENT };
    // CONTINUE lets the loop examine the character now at the position, which may be the same one
    // under a new mode. PRODUCED means the token is filled in. NOTHING means reading stopped on
    // input it cannot take.
    enum Step { CONTINUE, PRODUCED, NOTHING };

    TokenReader(Lexer& lexer, Token& token) : m_lexer(lexer), m_token(token) {}

    // A pass may switch the mode without consuming anything, but the new mode then consumes the
    // character or finishes the token, so the loop moves on. Leaving the loop means the input ran
    // out with a token possibly still open.
    bool_t read()
    {
        while (m_lexer.m_current < m_lexer.m_end) {
            size_t length = 0;
            if (!measureCharacter(m_lexer.m_current, length)) return stopOnInvalidInput(m_lexer.m_current);
            const Step step = examine(m_lexer.m_current, length);
            if (step == PRODUCED) return 1;
            if (step == NOTHING) return 0;
        }
        return finishAtEnd();
    }

private:
    // Length of the complete character at data; false for a byte that starts none, or a character
    // cut short by the end of the input.
    bool_t measureCharacter(const char* data, size_t& length) const
    {
        length = String::getUTF8SequenceLength(static_cast<unsigned char>(*data));
        if (length == 0) return 0;
        // The span helper never looks past the end; a NUL inside a sequence cuts it short too.
        if (length > 1 && String::getUTF8CharacterSpan(data, m_lexer.m_end) != length) return 0;
        return 1;
    }

    bool_t stopOnInvalidInput(const char* position)
    {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", "virtual bool_t qor::Lexer::readToken(qor::Token&)",
                     INVALID_CHARACTER_MESSAGE);
        // The position stays on the unreadable byte, so a later readToken on the same input stops
        // there again. The token under construction is dropped, since nothing has been written to
        // m_token.
        m_lexer.m_current = position;
        m_lexer.m_stoppedOnInvalidInput = 1;
        return 0;
    }

    bool_t isIn(const StringCodeMap& map, const char* data, size_t length) const
    {
        return map.count(textOf(data, length)) != 0;
    }

    // Has to run before the first character of the token is consumed, because the line and column
    // are taken from the lexer's current state.
    void beginToken(const char* position)
    {
        m_tokenStart = position;
        m_tokenLine = m_lexer.m_line;
        m_tokenColumn = m_lexer.m_column;
    }

    // The end is exclusive and the position is not moved: a caller whose token is followed by a
    // delimiter steps over that itself. The text points into the input bytes, so it is usable only
    // as long as they are.
    Step produce(TokenTypeEnum type, const char* end)
    {
        m_token.m_type = type;
        m_token.m_text.bindData(m_tokenStart, static_cast<size_t>(end - m_tokenStart));
        const char* begin = reinterpret_cast<const char*>(m_lexer.m_inputData->m_data);
        m_token.m_cursor = StringCursor(m_tokenLine, m_tokenColumn, begin, m_lexer.m_end, m_tokenStart);
        return PRODUCED;
    }

    // The whole word has to equal a keyword byte for byte: with the keyword "if", the word "iffy"
    // is an identifier, and so is "IF".
    Step produceWord(const char* end)
    {
        const size_t length = static_cast<size_t>(end - m_tokenStart);
        return produce(isIn(m_lexer.m_keywords, m_tokenStart, length) ? QOR_TOKEN_TYPE_KEYWORD : QOR_TOKEN_TYPE_IDENTIFIER,
                       end);
    }

    // Moves past one character, counting lines: an LF ends a line (so a CR LF pair ends one), any
    // other character, a lone CR included, is one column.
    void step(size_t length)
    {
        // Position and column move by different amounts: a three-byte character advances the
        // position by 3 but the column by 1. Lines and columns both count from 0.
        if (*m_lexer.m_current == '\n') {
            ++m_lexer.m_line;
            m_lexer.m_column = 0;
        } else {
            ++m_lexer.m_column;
        }
        m_lexer.m_current += length;
    }

    // Consumes the character; after a backslash the next character goes with it, unexamined.
    // False when that next character cannot be read.
    bool_t consume(size_t length)
    {
        const bool_t escape = length == 1 && *m_lexer.m_current == '\\';
        step(length);
        // A backslash that is the last byte of the input has nothing to take along and is consumed
        // alone.
        if (!escape || m_lexer.m_current >= m_lexer.m_end) return 1;
        size_t escapedLength = 0;
        // The backslash has been passed by now, so on failure the position is on the unreadable
        // byte after it, which is where consumeOrStop reports the stop.
        if (!measureCharacter(m_lexer.m_current, escapedLength)) return 0;
        step(escapedLength);
        return 1;
    }

    Step consumeOrStop(size_t length)
    {
        if (consume(length)) return CONTINUE;
        stopOnInvalidInput(m_lexer.m_current);
        return NOTHING;
    }

    Step examine(const char* character, size_t length)
    {
        switch (m_mode) {
        case START: return examineStart(character, length);
        case FILLER:
            // A run of fillers is skipped without a token. The first other character is not
            // consumed here but examined again in START mode.
            if (isIn(m_lexer.m_fillers, character, length)) return consumeOrStop(length);
            m_mode = START;
            return CONTINUE;
        case PUNCTUATOR: return examinePunctuator(character, length);
        case STRING:
            // An escaped quote does not get here, because consume took it along with its
            // backslash. The input "a\"b" therefore gives one string whose text is a\"b, backslash
            // included.
            if (*character == '"') {
                produce(QOR_TOKEN_TYPE_STRING, character);
                // The text ended before the closing quote, but the quote still has to be passed,
                // or the next call would take it for the start of another string.
                step(length);
                return PRODUCED;
            }
            return consumeOrStop(length);
        case NUMBER:
            // Only one point belongs to a number. With '.' not a punctuator, "1.2.3" gives "1.2"
            // and then ".3": the second point ends the first number unconsumed and starts the next
            // one.
            if (isDigit(*character) || (*character == '.' && !m_numberHasPoint)) {
                if (*character == '.') m_numberHasPoint = 1;
                step(length);
                return CONTINUE;
            }
            return produce(QOR_TOKEN_TYPE_NUMBER, character);
        case INLINE_COMMENT:
            if (*character == '\n' || *character == '\r') {
                produce(QOR_TOKEN_TYPE_COMMENT, character);
                step(length);
                // The LF of a CR LF pair is passed together with the CR, so the line count grows
                // once and the next token does not begin on the LF.
                if (*character == '\r' && m_lexer.m_current < m_lexer.m_end && *m_lexer.m_current == '\n') step(1);
                return PRODUCED;
            }
            // A backslash directly before an LF takes the LF with it, so the comment goes on over
            // the next line.
            return consumeOrStop(length);
        case BLOCK_COMMENT: return examineBlockComment(character, length);
        }
        return NOTHING;
    }

    Step examineStart(const char* character, size_t length)
    {
        // The order of the tests sets the priority: a character configured as both counts as a
        // filler, and a quote opens a string only when it is neither filler nor punctuator.
        const bool_t filler = isIn(m_lexer.m_fillers, character, length);
        const bool_t punctuator = !filler && isIn(m_lexer.m_punctuatorCharacters, character, length);
        if (filler || punctuator || *character == '"') {
            // The character that ends the word is left unconsumed; the next readToken starts on
            // it.
            if (m_wordOpen) return produceWord(character);
            if (filler) {
                m_mode = FILLER;
            } else if (punctuator) {
                m_mode = PUNCTUATOR;
                beginToken(character);
            } else {
                m_mode = STRING;
                // The opening quote is passed before beginToken, so text, line and column all
                // start at the first character inside the string.
                step(length);
                beginToken(m_lexer.m_current);
                return CONTINUE;
            }
            return consumeOrStop(length);
        }
        // A digit inside an open word belongs to the word: "a1" is one identifier, while "1a"
        // gives the number "1" and then the word "a". The character is not consumed here, so that
        // NUMBER mode handles it and notes a leading point.
        if ((isDigit(*character) || *character == '.') && !m_wordOpen) {
            m_mode = NUMBER;
            beginToken(character);
            return CONTINUE;
        }
        if (!m_wordOpen) {
            m_wordOpen = 1;
            beginToken(character);
        }
        // An escaped character stays in the word even when it would otherwise end it, such as a
        // blank filler after a backslash.
        return consumeOrStop(length);
    }

    Step examinePunctuator(const char* character, size_t length)
    {
        // The run covers the bytes before the current character, at least one, since START
        // consumed the first. Each call thus judges the run so far before deciding whether this
        // character extends it.
        const size_t runLength = static_cast<size_t>(character - m_tokenStart);
        // Comment words are tested before the run can grow, so they win over a longer punctuator
        // that begins with them. They are looked for only in punctuator runs, so the first
        // character of a comment word has to belong to some punctuator.
        if (enterComment(runLength)) return CONTINUE;
        // A run longer than every punctuator and comment word can only end in its longest
        // punctuator prefix: stop walking it.
        if (runLength > m_lexer.m_longestPunctuator && runLength > m_lexer.m_inlineCommentWord.getLength() &&
            runLength > m_lexer.m_beginCommentWord.getLength())
            return endPunctuatorRun(0, character);
        const bool_t runIsPunctuator = isIn(m_lexer.m_punctuators, m_tokenStart, runLength);
        if (isIn(m_lexer.m_punctuatorCharacters, character, length)) {
            // Keeps the longest punctuator seen so far as a fallback. With punctuators "<" and
            // "<<=", the input "<<a" remembers the end of the first "<"; the run "<<" then fails,
            // the token is "<", and the next call starts at the second "<".
            if (runIsPunctuator) remember(character);
            return consumeOrStop(length);
        }
        return endPunctuatorRun(runIsPunctuator, character);
    }

    // The run equals a comment word: the comment starts at the run's first byte.
    bool_t enterComment(size_t runLength)
    {
        // When one comment word begins with the other, the shorter one wins, because the run
        // reaches it first: with "--" as inline word, "--[[" opens an inline comment after two
        // bytes.
        if (m_lexer.m_inlineCommentWord.getLength() != 0 &&
            equalsText(m_tokenStart, runLength, m_lexer.m_inlineCommentWord)) {
            m_mode = INLINE_COMMENT;
            return 1;
        }
        if (m_lexer.m_beginCommentWord.getLength() != 0 && equalsText(m_tokenStart, runLength, m_lexer.m_beginCommentWord)) {
            m_mode = BLOCK_COMMENT;
            m_windowStart = m_tokenStart;
            return 1;
        }
        return 0;
    }

    void remember(const char* end)
    {
        // Line and column are kept with the position, so that going back restores all three
        // together.
        m_rememberedEnd = end;
        m_rememberedLine = m_lexer.m_line;
        m_rememberedColumn = m_lexer.m_column;
    }

    // The run of punctuator characters ends before end: the run itself when it is a punctuator,
    // else its longest punctuator prefix, after which reading resumes. A run without one stops
    // reading at its first byte.
    Step endPunctuatorRun(bool_t runIsPunctuator, const char* end)
    {
        if (runIsPunctuator) return produce(QOR_TOKEN_TYPE_PUNCTUATOR, end);
        if (m_rememberedEnd != nullptr) {
            // The characters after the remembered end were already consumed as part of the run;
            // going back makes them available to the next token.
            m_lexer.m_current = m_rememberedEnd;
            m_lexer.m_line = m_rememberedLine;
            m_lexer.m_column = m_rememberedColumn;
            return produce(QOR_TOKEN_TYPE_PUNCTUATOR, m_rememberedEnd);
        }
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", "virtual bool_t qor::Lexer::readToken(qor::Token&)",
                     "Unknown punctuator, unable to proceed");
        // Back to the first byte of the run, with its line and column, so a later readToken meets
        // the same run again instead of skipping it.
        m_lexer.m_current = m_tokenStart;
        m_lexer.m_line = m_tokenLine;
        m_lexer.m_column = m_tokenColumn;
        m_lexer.m_stoppedOnInvalidInput = 1;
        return NOTHING;
    }

    // Compares the window (the previous character and this one) with the end comment word.
    Step examineBlockComment(const char* character, size_t length)
    {
        const size_t windowLength = static_cast<size_t>(character + length - m_windowStart);
        // An empty end word cannot equal a window of at least one byte, so without one a block
        // comment runs to the end of the input.
        if (equalsText(m_windowStart, windowLength, m_lexer.m_endCommentWord)) {
            step(length);
            // Unlike a string, the comment keeps its delimiters: its text runs from the first byte
            // of the opening word through the last byte of the end word.
            return produce(QOR_TOKEN_TYPE_COMMENT, m_lexer.m_current);
        }
        m_windowStart = character;
        const Step result = consumeOrStop(length);
        // An escaped character never closes the comment: the window restarts after it.
        if (m_lexer.m_current != character + length) m_windowStart = m_lexer.m_current;
        return result;
    }

    // The end of the input closes whatever is open, so an unterminated string or comment still
    // becomes a token. Fillers at the end give none, and the stop flag stays unset.
    bool_t finishAtEnd()
    {
        const char* end = m_lexer.m_end;
        switch (m_mode) {
        case START: return m_wordOpen ? produceWord(end) == PRODUCED : 0;
        case FILLER: return 0;
        case PUNCTUATOR: {
            const size_t runLength = static_cast<size_t>(end - m_tokenStart);
            // examinePunctuator recognizes a comment word only when another character follows. A
            // comment word that ends exactly with the input is caught here.
            if ((m_lexer.m_inlineCommentWord.getLength() != 0 &&
                 equalsText(m_tokenStart, runLength, m_lexer.m_inlineCommentWord)) ||
                (m_lexer.m_beginCommentWord.getLength() != 0 &&
                 equalsText(m_tokenStart, runLength, m_lexer.m_beginCommentWord)))
                return produce(QOR_TOKEN_TYPE_COMMENT, end) == PRODUCED;
            // The fallback may move the position back from the end, in which case later calls read
            // the rest of the run.
            return endPunctuatorRun(isIn(m_lexer.m_punctuators, m_tokenStart, runLength), end) == PRODUCED;
        }
        case STRING: return produce(QOR_TOKEN_TYPE_STRING, end) == PRODUCED;
        case NUMBER: return produce(QOR_TOKEN_TYPE_NUMBER, end) == PRODUCED;
        case INLINE_COMMENT:
        case BLOCK_COMMENT: return produce(QOR_TOKEN_TYPE_COMMENT, end) == PRODUCED;
        }
        return 0;
    }

    Lexer& m_lexer;
    Token& m_token;
    Mode m_mode = START;
    // Set while an identifier or keyword is being collected in START mode.
    bool_t m_wordOpen = 0;
    bool_t m_numberHasPoint = 0;
    const char* m_tokenStart = nullptr;
    uint64_t m_tokenLine = 0;
    uint64_t m_tokenColumn = 0;
    // Null until some proper prefix of the run has proved to be a punctuator.
    const char* m_rememberedEnd = nullptr;
    uint64_t m_rememberedLine = 0;
    uint64_t m_rememberedColumn = 0;
    // First byte of the previous character in a block comment, or of the whole opening word before
    // the first comparison.
    const char* m_windowStart = nullptr;
};

// ---- Lexer

Lexer::Lexer()
    : m_inputData(nullptr), m_current(nullptr), m_end(nullptr), m_line(0), m_column(0), m_stoppedOnInvalidInput(0),
      m_lexerReserved(nullptr)
{
    m_lexerReserved = new LexerReserved(this);
    Lexer::init_This();
}

Lexer::~Lexer()
{
    Lexer::release_This();
    m_lexerReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(Lexer, Object, ILexer, QOR_LEXER_CLASS_GUID)

void Lexer::init_This()
{
    // Resets the comment words, the input and the reading state only; the maps are emptied by
    // release_This. The input pointer is overwritten without a release, so on a lexer that has
    // input release_This has to run first.
    m_inlineCommentWord.clear();
    m_beginCommentWord.clear();
    m_endCommentWord.clear();
    m_inputData = nullptr;
    m_current = nullptr;
    m_end = nullptr;
    m_line = 0;
    m_column = 0;
    m_stoppedOnInvalidInput = 0;
}

// Leaves m_current and m_end as they are; init_This has to follow before new input is read.
void Lexer::release_This()
{
    m_keywords.clear();
    m_punctuators.clear();
    m_punctuatorCharacters.clear();
    m_longestPunctuator = 0;
    m_fillers.clear();
    if (m_inputData != nullptr) m_inputData->release();
    m_inputData = nullptr;
}

void Lexer::copy_Backwards(const Lexer* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    // The array is shared by raising its count. The reference is kept in a local because init_This
    // nulls m_inputData, and the field takes it over at the end.
    Array<unsigned char>* shared = p_src->m_inputData != nullptr ? p_src->m_inputData->addRef() : nullptr;
    Lexer::release_This();
    Lexer::init_This();
    addEntries(m_keywords, p_src->m_keywords);
    addEntries(m_punctuators, p_src->m_punctuators);
    addEntries(m_punctuatorCharacters, p_src->m_punctuatorCharacters);
    // Copied along with the character set: both describe the punctuators just added.
    m_longestPunctuator = p_src->m_longestPunctuator;
    addEntries(m_fillers, p_src->m_fillers);
    m_inlineCommentWord = p_src->m_inlineCommentWord;
    m_beginCommentWord = p_src->m_beginCommentWord;
    m_endCommentWord = p_src->m_endCommentWord;
    m_inputData = shared;
}

bool_t Lexer::readSerialized(IDeserializer* deserializer) { return Lexer::readSerialized_Backwards(deserializer); }

bool_t Lexer::readSerialized_Backwards(IDeserializer* deserializer) { return Object::readSerialized_This(deserializer); }

bool_t Lexer::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                        bool_t& headerFlag)
{
    return Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
}

const StringCodeMap& Lexer::getKeywords() const { return m_keywords; }

void Lexer::pushBackKeywords(const String& words)
{
    // Only the key matters to the lexer, whose lookups ask just whether the map contains it, so
    // the mapped value is 0.
    forEachBlankSeparatedPiece(words, [this](const String& piece) { m_keywords.pushBack(piece, 0, nullptr); });
}

// Adds to the keywords already present; clearKeywords empties the map for a fresh set.
void Lexer::setKeywords(const StringCodeMap& keywords) { addEntries(m_keywords, keywords); }

void Lexer::clearKeywords() { m_keywords.clear(); }

const StringCodeMap& Lexer::getPunctuators() const { return m_punctuators; }

// Splits a punctuator into its characters: ">>=" contributes ">" and "=" and a length of 3. An
// empty punctuator contributes nothing.
void Lexer::addPunctuatorCharacters(const String& punctuator, const char* function)
{
    const char* character = punctuator.m_data;
    const char* end = punctuator.m_data + punctuator.getLength();
    while (character < end) {
        const size_t length = String::getUTF8SequenceLength(static_cast<unsigned char>(*character));
        if (length == 0 || String::getUTF8CharacterSpan(character, end) != length) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function, INVALID_CHARACTER_MESSAGE);
            return;
        }
        m_punctuatorCharacters.pushBack(textOf(character, length), 0, nullptr);
        character += length;
    }
    // Measured in bytes, not characters, because examinePunctuator compares it with a run length
    // in bytes.
    if (punctuator.getLength() > m_longestPunctuator) m_longestPunctuator = punctuator.getLength();
}

void Lexer::pushBackPunctuators(const String& words)
{
    forEachBlankSeparatedPiece(words, [this](const String& piece) {
        m_punctuators.pushBack(piece, 0, nullptr);
        addPunctuatorCharacters(piece, "virtual void qor::Lexer::pushBackPunctuators(const qor::String&)");
    });
}

void Lexer::setPunctuators(const StringCodeMap& punctuators)
{
    addEntries(m_punctuators, punctuators);
    // The given entries join the existing punctuators, so the derived data is rebuilt from the
    // complete map rather than from the argument.
    m_punctuatorCharacters.clear();
    m_longestPunctuator = 0;
    for (auto it = m_punctuators.beginConst(); it != m_punctuators.endConst(); ++it)
        addPunctuatorCharacters(it->m_first, SET_PUNCTUATORS_SIGNATURE);
}

void Lexer::clearPunctuators()
{
    // All three go together: leftover characters would still start punctuator runs that no
    // punctuator could match.
    m_punctuators.clear();
    m_punctuatorCharacters.clear();
    m_longestPunctuator = 0;
}

const StringCodeMap& Lexer::getFillers() const { return m_fillers; }

// The text is not split at blanks, unlike keywords and punctuators, so a blank can itself be a
// filler. Input is compared one character at a time, so each filler has to be a single character.
void Lexer::pushBackFiller(const String& words) { m_fillers.pushBack(words, 0, nullptr); }

void Lexer::setFillers(const StringCodeMap& fillers) { addEntries(m_fillers, fillers); }

void Lexer::clearFillers() { m_fillers.clear(); }

const String& Lexer::getInlineCommentWord() const { return m_inlineCommentWord; }

void Lexer::setInlineCommentWord(const String& word) { m_inlineCommentWord = word; }

const String& Lexer::getBeginCommentWord() const { return m_beginCommentWord; }

void Lexer::setBeginCommentWord(const String& word) { m_beginCommentWord = word; }

const String& Lexer::getEndCommentWord() const { return m_endCommentWord; }

void Lexer::setEndCommentWord(const String& word) { m_endCommentWord = word; }

Array<unsigned char>* Lexer::getInputData() const { return m_inputData; }

void Lexer::setInputData(Array<unsigned char>* data)
{
    if (data == nullptr) QOR_LOG_WARNING("Input data is NULL, the lexer has no input now");
    // The new reference first: binding the array already held keeps it alive.
    if (data != nullptr) data->addRef();
    if (m_inputData != nullptr) m_inputData->release();
    m_inputData = data;
    // A null position makes the next readToken start at the first byte, so binding the same array
    // again rereads it from the beginning. The configuration is kept.
    m_current = nullptr;
    m_end = nullptr;
    m_line = 0;
    m_column = 0;
    m_stoppedOnInvalidInput = 0;
}

bool_t Lexer::readToken(Token& token)
{
    if (m_inputData == nullptr) {
        QOR_LOG_WARNING("Unable to read token. Input data is NULL");
        return 0;
    }
    // The bounds are taken from the array once, at the first read. The array must not be resized
    // or reallocated while tokens are still being read from it.
    if (m_current == nullptr || m_end == nullptr) {
        m_current = reinterpret_cast<const char*>(m_inputData->m_data);
        m_end = m_current + m_inputData->m_size;
        m_line = 0;
        m_column = 0;
        // With no data both pointers are null, so the test below reports the end of the input.
        if (m_current == nullptr) m_end = nullptr;
    }
    if (m_current == m_end) return 0;
    TokenReader reader(*this, token);
    return reader.read();
}

// Tells apart the two ways reading ends with 0: set after unreadable input or an unknown
// punctuator, unset at the normal end. Binding input clears it.
bool_t Lexer::hasStoppedOnInvalidInput() const { return m_stoppedOnInvalidInput; }

LexerReserved* Lexer::getLexerReserved() const { return m_lexerReserved; }

} // namespace qor
