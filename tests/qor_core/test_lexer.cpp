/*
 * Checks how a lexer cuts bytes into tokens, mostly by comparing a compact description of the
 * tokens with an expected string. A test sets fillers, punctuators, keywords and comment words,
 * binds an input, then pulls tokens through readAll() until a call fails. Reading fails both at
 * the end and on bad input, so hasStoppedOnInvalidInput() is asked to tell the two apart. The
 * bytes belong to the Input helper, which has to live for as long as the lexer reads. Further
 * tests cover exact log lines, copying, class identity and the asserts that end the process.
 */
#include "object_test_support.h"
#include "qor_lexer.h"
#include "qor_parserWrappers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Log lines start with the signature of the function that wrote them, so a change to the
// parameters of readToken() has to be repeated here.
const char* const READ_TOKEN = "virtual bool_t qor::Lexer::readToken(qor::Token&): ";

// Input bytes in a heap block of exactly their size, so that a read past the end is caught.
class Input {
public:
    explicit Input(const std::string& bytes) : m_bytes(new unsigned char[bytes.size() + 1]), m_array(new qor::Array<unsigned char>())
    {
        std::memcpy(m_bytes.get(), bytes.data(), bytes.size());
        m_array->bindFixedSizeData(m_bytes.get(), bytes.size());
    }
    // Gives up this helper's reference alone. A lexer may still hold the array while m_bytes is
    // freed here, so it needs a new input before it reads again.
    ~Input() { m_array->release(); }
    qor::Array<unsigned char>* get() const { return m_array; }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    qor::Array<unsigned char>* m_array;
};

// "K:if" and the like, one per token, with "@line:column" when asked.
std::string describe(const qor::Token& token, bool withPlace)
{
    // Indexed by the token type, so the letters must stay in the order of the enumeration:
    // identifier, keyword, punctuator, number, string, comment.
    static const char* const kinds = "IKPNSC";
    std::string text = std::string(1, kinds[token.m_type]) + ":" + std::string(token.m_text.m_data, token.m_text.m_length);
    if (withPlace) text += "@" + std::to_string(token.m_cursor.m_line) + ":" + std::to_string(token.m_cursor.m_column);
    return text;
}

// Continues from wherever the lexer stands, so a second call returns the remaining tokens. The
// guard ends the loop after 100 tokens should a lexer fail to advance; a longer input would be cut
// off there.
std::string readAll(qor::ILexer* lexer, bool withPlace = false)
{
    std::string all;
    qor::Token token;
    for (int guard = 0; guard < 100 && lexer->readToken(token); ++guard) {
        if (!all.empty()) all += " ";
        all += describe(token, withPlace);
    }
    return all;
}

// The order of the punctuators does not decide the match: "<<" stands before "<<=" in the list,
// yet "x<<=1" gives "<<=", the longest one that fits.
void configureCLike(qor::ILexer* lexer)
{
    for (const char* filler : {" ", "\n", "\r"}) lexer->pushBackFiller(filler);
    lexer->pushBackPunctuators("+ += = << <<= < . / * ; ,");
    lexer->pushBackKeywords("if int");
    lexer->setInlineCommentWord("//");
    lexer->setBeginCommentWord("/*");
    lexer->setEndCommentWord("*/");
}

// The point is no punctuator here, so it can start a number. "1.2.3" becomes 1.2 and .3, while the
// C-like setup gives 1.2, a point and 3.
void configureSVG(qor::ILexer* lexer)
{
    for (const char* filler : {" ", "\n", "\r"}) lexer->pushBackFiller(filler);
    lexer->pushBackPunctuators(", -");
    lexer->pushBackKeywords("M L H V C S Q T A Z m l h v c s q t a z");
}

// The input is a std::string, so a row can hold arbitrary bytes. With withPlace set, the expected
// text also carries line and column, both counted from 0.
struct LexerCase {
    const char* configuration;  // "c" or "svg"
    std::string input;
    const char* tokens;
    bool withPlace;
};

class LexerTokens : public objectTest::StartedCore, public testing::WithParamInterface<LexerCase> {};

} // namespace

// An unclosed string or comment is no error: its token runs to the end of the input, and the lexer
// must not claim to have stopped on invalid input.
TEST_P(LexerTokens, CutsTheInputAsConfigured)
{
    const LexerCase& c = GetParam();
    qor::ILexer* lexer = qor_createObject<qor::ILexer>();
    ASSERT_NE(nullptr, lexer);
    if (std::string(c.configuration) == "svg")
        configureSVG(lexer);
    else
        configureCLike(lexer);
    Input input(c.input);
    lexer->setInputData(input.get());
    EXPECT_EQ(c.tokens, readAll(lexer, c.withPlace));
    EXPECT_FALSE(lexer->hasStoppedOnInvalidInput());
    // Once used up, every call gives 0.
    qor::Token token;
    EXPECT_FALSE(lexer->readToken(token));
    // Released before `input` leaves its scope, so the lexer lets go of the array while the bytes
    // still exist.
    lexer->release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LexerTokens,
    testing::Values(LexerCase{"c", "a+=b", "I:a P:+= I:b", false}, LexerCase{"c", "x<<=1", "I:x P:<<= N:1", false},
                    LexerCase{"c", "x1.5", "I:x1 P:. N:5", false}, LexerCase{"c", "1.5", "N:1.5", false},
                    LexerCase{"c", "1.2.3", "N:1.2 P:. N:3", false}, LexerCase{"c", "12abc", "N:12 I:abc", false},
                    LexerCase{"c", "\"\"", "S:", false}, LexerCase{"c", "if iff If", "K:if I:iff I:If", false},
                    LexerCase{"c", "\"a\\\"b\"", "S:a\\\"b", false},
                    LexerCase{"c", "// c\r\nx", "C:// c@0:0 I:x@1:0", true},
                    LexerCase{"c", "//\nx", "C://@0:0 I:x@1:0", true}, LexerCase{"c", "/**/x", "C:/**/ I:x", false},
                    LexerCase{"c", "/*/x", "C:/*/x", false}, LexerCase{"c", "a /*", "I:a C:/*", false},
                    LexerCase{"c", "\"abc", "S:abc", false}, LexerCase{"c", "a\rb", "I:a@0:0 I:b@0:2", true},
                    LexerCase{"c", "a\\ b", "I:a\\ b", false}, LexerCase{"c", " \n\r ", "", false},
                    LexerCase{"c", "\xC3\xA9 x", "I:\xC3\xA9@0:0 I:x@0:2", true},
                    LexerCase{"c", "a\r\n\r\nb", "I:a@0:0 I:b@2:0", true}, LexerCase{"c", "a\\", "I:a\\", false},
                    LexerCase{"c", "/* a \\*/ b */c", "C:/* a \\*/ b */ I:c", false},
                    LexerCase{"c", "\"x\" 7", "S:x@0:1 N:7@0:4", true}, LexerCase{"c", "", "", false},
                    LexerCase{"svg", ".5", "N:.5", false}, LexerCase{"svg", "1.2.3", "N:1.2 N:.3", false},
                    LexerCase{"svg", "M10,-5", "I:M10 P:, P:- N:5", false},
                    LexerCase{"svg", "m 1 2z", "K:m N:1 N:2 K:z", false}));

namespace {

// Each test gets a lexer with nothing configured and sets up just what it needs.
class Lexer : public objectTest::StartedCore {
protected:
    void SetUp() override
    {
        // The base starts the core before the factory is asked for a lexer. TearDown() goes the
        // other way round and releases the lexer while the core is still up.
        StartedCore::SetUp();
        m_lexer = qor_createObject<qor::ILexer>();
        ASSERT_NE(nullptr, m_lexer);
    }
    void TearDown() override
    {
        m_lexer->release();
        StartedCore::TearDown();
    }

    // Reads the input to its end before returning, as the bytes are freed with the local Input.
    // The configuration stays, so successive calls see what was pushed in between.
    std::string read(const std::string& bytes, bool withPlace = false)
    {
        Input input(bytes);
        m_lexer->setInputData(input.get());
        return readAll(m_lexer, withPlace);
    }

    qor::ILexer* m_lexer = nullptr;
};

// Keys come in the order they were added, which the expected lists rely on. They are read as
// zero-terminated strings.
std::vector<std::string> keysOf(const qor::StringCodeMap& map)
{
    std::vector<std::string> keys;
    for (auto it = map.beginConst(); it != map.endConst(); ++it) keys.push_back(it->m_first.m_data);
    return keys;
}

} // namespace

// The steps build on one another: what is pushed for one check is still configured for the next.
TEST_F(Lexer, OtherConfigurations)
{
    m_lexer->pushBackFiller(" ");
    m_lexer->pushBackPunctuators("<< =");
    // Without "<<=" in the list the longest match at the run is "<<", and the "=" left over is
    // matched on its own.
    EXPECT_EQ("I:x P:<< P:= N:1", read("x<<=1"));
    // CR is no filler here: one identifier on line 0.
    EXPECT_EQ("I:a\rb@0:0", read("a\rb", true));
    // A two-character filler never matches.
    m_lexer->pushBackFiller("ab");
    EXPECT_EQ("I:ab", read("ab"));
    // An empty keyword text adds one empty keyword, which no token equals.
    m_lexer->pushBackKeywords("");
    EXPECT_EQ(std::vector<std::string>{""}, keysOf(m_lexer->getKeywords()));
    m_lexer->pushBackKeywords(" a  b");
    // Pushing appends to the keywords already there, so the empty one from the call before remains
    // in front.
    EXPECT_EQ((std::vector<std::string>{"", "a", "b"}), keysOf(m_lexer->getKeywords()));
}

TEST_F(Lexer, MapsKeepTheirFirstValueAndDeriveThePunctuatorCharacters)
{
    qor::StringCodeMap keywords;
    // The codes 7 and 9 are there to show whose value survives when both maps hold the same key.
    keywords.pushBack("if", 7, nullptr);
    keywords.pushBack("do", 9, nullptr);
    m_lexer->pushBackKeywords("if");
    // Despite its name, this merges into the existing map. "if" was pushed before with the code 0
    // and keeps it; "do" is new and brings its 9.
    m_lexer->setKeywords(keywords);
    EXPECT_EQ((std::vector<std::string>{"if", "do"}), keysOf(m_lexer->getKeywords()));
    EXPECT_EQ(0, m_lexer->getKeywords().findConst("if")->m_second);
    EXPECT_EQ(9, m_lexer->getKeywords().findConst("do")->m_second);

    qor::StringCodeMap punctuators;
    punctuators.pushBack("<=", 1, nullptr);
    m_lexer->pushBackPunctuators("+=");
    m_lexer->setPunctuators(punctuators);
    qor::Lexer* lexer = dynamic_cast<qor::Lexer*>(m_lexer);
    ASSERT_NE(nullptr, lexer);
    // The single characters are derived from the punctuators, each kept once: "+=" gives + and =,
    // then "<=" adds just <. The set is read through the concrete class.
    EXPECT_EQ((std::vector<std::string>{"+", "=", "<"}), keysOf(lexer->m_punctuatorCharacters));
    // The derived characters must be emptied together with the punctuators, or the two would no
    // longer match.
    m_lexer->clearPunctuators();
    EXPECT_TRUE(lexer->m_punctuatorCharacters.isEmpty());
}

// A bad key stays in the punctuator map, but its characters are taken up to the invalid byte and
// no further. With 0xFF in front, "\xFF*" adds none, not even the star.
TEST_F(Lexer, InvalidBytesInPunctuatorsAreReportedAndTheRestIsKept)
{
    qor::StringCodeMap punctuators;
    punctuators.pushBack("\xFF+", 0, nullptr);
    punctuators.pushBack("-", 0, nullptr);
    EXPECT_EQ("virtual void qor::Lexer::pushBackPunctuators(const qor::String&): Invalid utf-8 character, unable to "
              "proceed\n",
              objectTest::logOf([&] { m_lexer->pushBackPunctuators("\xFF* /"); }));
    // Two lines although the new map has one bad key: the characters are derived again from the
    // merged map, so "\xFF*" from the earlier call is reported along with "\xFF+".
    EXPECT_EQ("virtual void qor::Lexer::setPunctuators(const qor::HashMap<qor::String, unsigned char>&): Invalid utf-8 "
              "character, unable to proceed\nvirtual void qor::Lexer::setPunctuators(const qor::HashMap<qor::String, "
              "unsigned char>&): Invalid utf-8 character, unable to proceed\n",
              objectTest::logOf([&] { m_lexer->setPunctuators(punctuators); }));
    EXPECT_EQ((std::vector<std::string>{"\xFF*", "/", "\xFF+", "-"}), keysOf(m_lexer->getPunctuators()));
    EXPECT_EQ((std::vector<std::string>{"/", "-"}), keysOf(dynamic_cast<qor::Lexer*>(m_lexer)->m_punctuatorCharacters));
}

TEST_F(Lexer, StopsOnBadInputWithoutReadingPastIt)
{
    configureCLike(m_lexer);
    qor::Token token;
    // `before` lists the tokens delivered ahead of the stop.
    struct BadCase {
        std::string input;
        const char* before;
    };
    // A token in progress is lost when the stop comes inside it. "ab" followed by a cut character
    // gives nothing, while the "a" before a blank was already complete and is delivered.
    const BadCase cases[] = {
        {"a \xFF b", "I:a"},           // a byte that starts no character
        {"ab\xC3", ""},                // the last character announces more bytes than remain
        {"x \xE2\x82", "I:x"},         // likewise, three bytes announced
        {"a\\\xC3", ""},               // an escaped character cut short
        {"\"s\\\xF0\x9F", ""},         // inside a string
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.input);
        Input input(c.input);
        m_lexer->setInputData(input.get());
        EXPECT_EQ(c.before, readAll(m_lexer));
        EXPECT_TRUE(m_lexer->hasStoppedOnInvalidInput());
        // Every later call stops the same way.
        EXPECT_EQ(std::string(READ_TOKEN) + "Invalid utf-8 character, unable to proceed\n",
                  objectTest::logOf([&] { EXPECT_FALSE(m_lexer->readToken(token)); }));
    }
    // The end of the input is no stop.
    Input clean("a");
    // Binding and reading a good input also shows that the stop left by the last bad case does not
    // stick to the lexer.
    m_lexer->setInputData(clean.get());
    EXPECT_EQ("I:a", readAll(m_lexer));
    EXPECT_FALSE(m_lexer->hasStoppedOnInvalidInput());

    // A run of punctuator characters of which no prefix is a punctuator stops at the run.
    m_lexer->clearPunctuators();
    // With "<=" alone, "<" still counts as a punctuator character, so it ends the identifier "a".
    // The run "<" then matches no punctuator and the lexer stops, without skipping ahead to "b".
    m_lexer->pushBackPunctuators("<=");
    Input run("a<b");
    m_lexer->setInputData(run.get());
    EXPECT_TRUE(m_lexer->readToken(token));
    EXPECT_EQ(std::string(READ_TOKEN) + "Unknown punctuator, unable to proceed\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_lexer->readToken(token)); }));
    EXPECT_TRUE(m_lexer->hasStoppedOnInvalidInput());
    EXPECT_FALSE(m_lexer->readToken(token));
}

TEST_F(Lexer, WithoutInputItWarns)
{
    qor::Token token;
    EXPECT_EQ(std::string(READ_TOKEN) + "Unable to read token. Input data is NULL\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_lexer->readToken(token)); }));
    // Binding null releases the former input and leaves none.
    Input input("a");
    m_lexer->pushBackFiller(" ");
    m_lexer->setInputData(input.get());
    // The count covers holders beyond the first: 1 while the helper and the lexer share the array,
    // 0 once the helper alone has it.
    EXPECT_EQ(1u, input.get()->m_refCount);
    EXPECT_EQ("virtual void qor::Lexer::setInputData(qor::Array<unsigned char>*): Input data is NULL, the lexer has no "
              "input now\n",
              objectTest::logOf([&] { m_lexer->setInputData(nullptr); }));
    EXPECT_EQ(0u, input.get()->m_refCount);
    EXPECT_EQ(nullptr, m_lexer->getInputData());
    EXPECT_EQ(std::string(READ_TOKEN) + "Unable to read token. Input data is NULL\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_lexer->readToken(token)); }));
}

TEST_F(Lexer, ClearCopyAndClone)
{
    configureSVG(m_lexer);
    // A comment word is set in addition so that the copy can be checked for more than its maps.
    m_lexer->setInlineCommentWord("#");
    Input input("M 1 2");
    m_lexer->setInputData(input.get());
    qor::Token token;
    // Taking "M" first moves the source off the start, which makes it visible whether the clone
    // inherits the position. It does not: the clone reads three tokens, the source the two that
    // remain.
    ASSERT_TRUE(m_lexer->readToken(token));

    // A clone shares the input and reads it from the start.
    qor::ILexer* copy = dynamic_cast<qor::ILexer*>(m_lexer->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(input.get(), copy->getInputData());
    EXPECT_EQ(keysOf(m_lexer->getKeywords()), keysOf(copy->getKeywords()));
    EXPECT_STREQ("#", copy->getInlineCommentWord().m_data);
    EXPECT_EQ("K:M N:1 N:2", readAll(copy));
    EXPECT_EQ("N:1 N:2", readAll(m_lexer));

    // A wrapper copies its source through the same rule; a foreign source is refused.
    qor::WLexer wrapper;
    wrapper.initObjectInterface();
    // The source is used up by now, yet the wrapper reads all three tokens, so copy() takes the
    // configuration and the input but starts over.
    wrapper.copy(m_lexer);
    EXPECT_EQ("K:M N:1 N:2", readAll(&wrapper));
    // copyUnsafe() accepts any IObject and must therefore check the type at run time.
    qor::IObject* plain = qor_createObject<qor::IObject>();
    EXPECT_EQ("virtual void qor::Lexer::copyUnsafe(const qor::IObject*): The object to copy from is not a Lexer "
              "object, nothing is copied\n",
              objectTest::logOf([&] { copy->copyUnsafe(plain); }));
    // A refused copy must leave the target as it was, not cleared in preparation.
    EXPECT_FALSE(copy->getKeywords().isEmpty());
    plain->release();
    copy->release();

    // Clearing also unbinds the input, so the next read gives the same warning as a lexer that
    // never had one.
    m_lexer->clear();
    EXPECT_TRUE(m_lexer->getKeywords().isEmpty());
    EXPECT_TRUE(m_lexer->getFillers().isEmpty());
    EXPECT_EQ(0u, m_lexer->getInlineCommentWord().getLength());
    EXPECT_EQ(std::string(READ_TOKEN) + "Unable to read token. Input data is NULL\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_lexer->readToken(token)); }));
}

TEST_F(Lexer, IdentityAndRegistration)
{
    EXPECT_STREQ("Lexer", m_lexer->getClassName().m_data);
    EXPECT_EQ(100u, m_lexer->getClassVersion());
    EXPECT_EQ(QOR_LEXER_CLASS_GUID, m_lexer->getClassGUID());
    EXPECT_TRUE(m_lexer->findClassGUID(QOR_LEXER_CLASS_GUID));
    EXPECT_TRUE(m_lexer->findClassGUID(QOR_OBJECT_CLASS_GUID));
    // The lookup must hand back the very same object for its own class, not a copy.
    EXPECT_EQ(m_lexer, m_lexer->findInterfaceObjectByClassGUID(QOR_LEXER_CLASS_GUID));
    // Creating by name works only if the class is registered under exactly this text. The result
    // belongs to the caller and is released below.
    qor::IObject* byName = qor_createObjectFromName("Lexer");
    ASSERT_NE(nullptr, byName);
    EXPECT_NE(nullptr, dynamic_cast<qor::ILexer*>(byName));
    byName->release();
}

TEST_F(Lexer, TokenRecord)
{
    const char text[] = "abc";
    // The cursor takes line, column, begin, end and position in this order. Distinct values for
    // each make a mix-up show in the checks that follow.
    qor::Token token(qor::QOR_TOKEN_TYPE_NUMBER, qor::WrappedString("x", 1), qor::WrappedString(text, 2),
                     qor::StringCursor(3, 4, text, text + 3, text + 1));
    qor::Token copied(token);
    // Copying a token copies the pointer, not the characters, so a token is valid no longer than
    // the text it points into.
    EXPECT_EQ(text, copied.m_text.m_data);
    EXPECT_EQ(2u, copied.m_text.m_length);
    EXPECT_EQ(text + 1, copied.m_cursor.m_position);
    // clear() resets the type, both texts and the position but keeps the begin and end of the
    // cursor, so a cleared token still knows its text range.
    copied.clear();
    EXPECT_EQ(qor::QOR_TOKEN_TYPE_IDENTIFIER, copied.m_type);
    EXPECT_EQ(0u, copied.m_text.m_length);
    EXPECT_EQ(0u, copied.m_auxiliaryText.m_length);
    EXPECT_EQ(nullptr, copied.m_cursor.m_position);
    EXPECT_EQ(text, copied.m_cursor.m_begin);
    EXPECT_EQ(text + 3, copied.m_cursor.m_end);
    EXPECT_STREQ("Token", copied.getClassName().m_data);
    // The addresses are compared: all tokens return one shared name object.
    EXPECT_EQ(&copied.getClassName(), &token.getClassName());
    EXPECT_EQ(100u, qor::Token().getClassVersion());
}

// Each statement runs in a child process, so neither its exit nor the application data it sets
// reaches the other tests. The log goes to stderr because that is the stream a death test matches
// against.
TEST(LexerDeathTest, BrokenInvariantsEndTheProcess)
{
    // The expected text is a regular expression, hence the escaped parentheses and stars.
    EXPECT_EXIT(
        {
            qor::ApplicationData* data = new qor::ApplicationData();
            qor_setApplicationData(data);
            data->m_logFile = stderr;
            data->m_logFileOpened = 1;
            qor::Lexer lexer;
            lexer.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure, "void qor::Lexer::copy_Backwards\\(const qor::Lexer\\*\\): assert\\(p_src != NULL\\)");
    // Here the check sits in the constructor, so an object without its lexer cannot come into
    // being.
    EXPECT_EXIT(
        {
            qor::ApplicationData* data = new qor::ApplicationData();
            qor_setApplicationData(data);
            data->m_logFile = stderr;
            data->m_logFileOpened = 1;
            qor::LexerReserved reserved(nullptr);
        },
        objectTest::exitedWithFailure, "qor::LexerReserved::LexerReserved\\(qor::Lexer\\*\\): assert\\(m_object != NULL\\)");
}
