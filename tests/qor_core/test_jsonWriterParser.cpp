// The JSON writer's layout rules and the parser's state tables (malformed input pinned).
#include "qor_json.h"
#include "qor_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies by length, since the text need not end in a zero. A null pointer becomes an empty string,
// so a test that must tell null from empty has to look at m_data itself, as the one for the empty
// array "e" does.
std::string view(const qor::WrappedString& text)
{
    return text.m_data != nullptr ? std::string(text.m_data, text.m_length) : std::string();
}

// Takes exactly getSize() bytes of the output, so a missing terminator does no harm and stray
// bytes at the end would show up in the comparison.
std::string outputText(qor::JsonWriter& writer)
{
    qor::Array<unsigned char>* output = writer.getOutputData(0);
    return std::string(reinterpret_cast<const char*>(output->getData()), output->getSize());
}

// A writer bound to a fresh output array.
struct BoundWriter {
    // The array starts with the creator's reference and setOutputData() adds the writer's.
    // Releasing the first one afterwards leaves the writer as sole holder; releasing before the
    // call would destroy the array too early.
    BoundWriter()
    {
        qor::Array<unsigned char>* output = new qor::Array<unsigned char>();
        writer.setOutputData(output);
        output->release();
    }
    std::string text() { return outputText(writer); }
    qor::JsonWriter writer;
};

// Pins the exact text, blanks and line feeds included. The separator ", " is written in front of
// the next member, not after the finished one, so the last member of a level has none behind it.
TEST(JsonWriter, LayoutRules)
{
    {
        BoundWriter w;
        ASSERT_TRUE(w.writer.beginTag("a", 0));
        // A third argument of 1 writes the value bare, giving 1 and not "1". The string cases
        // below pass 0 and get quotes and escapes.
        ASSERT_TRUE(w.writer.addProperty("x", "1", 1, 0));
        ASSERT_TRUE(w.writer.addProperty("y", "2", 1, 0));
        ASSERT_TRUE(w.writer.endTag(0));
        EXPECT_EQ("\"a\":{\"x\":1, \"y\":2}", w.text());
    }
    {
        BoundWriter w;
        w.writer.beginTag("a", 0);
        w.writer.addProperty("x", "1", 1, 0);
        // The last argument of 1 puts the property on a line of its own, indented by four blanks
        // for one open level. The ", " stays at the end of the line before.
        w.writer.addProperty("y", "2", 1, 1);
        w.writer.endTag(0);
        EXPECT_EQ("\"a\":{\"x\":1, \n    \"y\":2}", w.text());
    }
    {
        // Objects inside an array have no key; the second follows ", " at the end of the line.
        BoundWriter w;
        // The second argument of beginTag() chooses an array and endTag() gets the same flag to
        // write the matching bracket. The name "item" is passed for the inner objects but does not
        // reach the output.
        w.writer.beginTag("l", 1);
        w.writer.beginTag("item", 0);
        w.writer.endTag(0);
        w.writer.beginTag("item", 0);
        w.writer.endTag(0);
        w.writer.endTag(1);
        // A second top-level tag starts on a new line after ", ". As nothing is put into this
        // array, its closing bracket follows at once, while "l" gets a line feed before its
        // bracket.
        w.writer.beginTag("e", 1);
        w.writer.endTag(1);
        EXPECT_EQ("\"l\":[\n    {}, \n    {}\n], \n\"e\":[]", w.text());
    }
    {
        BoundWriter w;
        w.writer.beginTag("o", 0);
        // The four characters a, quote, b, backslash come out as six, because the quote and the
        // backslash each gain a backslash in front.
        w.writer.addProperty("s", "a\"b\\", 0, 0);
        // A value with line breaks turns into an array holding one string per line. The second
        // string is indented by nine blanks, four of indentation plus the five characters of
        // "k":[, so that it stands under the first.
        w.writer.addProperty("k", "x\ny", 0, 1);
        // A carriage return with its line feed counts as one break and a lone carriage return as
        // another. The value therefore gives three strings, a, b and c, with no empty one between
        // a and b.
        w.writer.addProperty("c", "a\r\nb\rc", 0, 1);
        w.writer.endTag(0);
        EXPECT_EQ("\"o\":{\"s\":\"a\\\"b\\\\\", \n    \"k\":[\"x\",\n         \"y\"], \n    \"c\":[\"a\",\n         \"b\",\n         \"c\"]}",
                  w.text());
    }
}

TEST(JsonWriter, Refusals)
{
    // Without an output array the calls report failure through their result instead of writing
    // through a null pointer.
    qor::JsonWriter unbound;
    EXPECT_FALSE(unbound.beginTag("a", 0));
    EXPECT_FALSE(unbound.addSpecialCharacters("x"));

    BoundWriter w;
    // With an output but no open tag there is nothing to close and no level that could take a
    // property or content.
    EXPECT_FALSE(w.writer.endTag(0));
    EXPECT_FALSE(w.writer.addProperty("k", "v", 0, 1));
    EXPECT_FALSE(w.writer.addContent("x", 0));
    // Inside an array, raw content is accepted and a named property is refused, as array entries
    // carry no names.
    w.writer.beginTag("a", 1);
    ASSERT_TRUE(w.writer.addContent("1, 2", 1));
    EXPECT_FALSE(w.writer.addProperty("k", "v", 0, 0));
    EXPECT_TRUE(w.writer.endTag(1));
    // None of the refused calls left a trace in the output. Content gets the indentation but no
    // line feed before it; the closing bracket does go to a new line.
    EXPECT_EQ("\"a\":[    1, 2\n]", w.text());
    EXPECT_EQ(qor::String("JsonWriter"), w.writer.getClassName());
    EXPECT_TRUE(w.writer.findClassGUID(QOR_WRITER_JSON_CLASS_GUID));
}

// ---- parser

// Parses `text` (kept alive by the fixture) and exposes the root.
class JsonParse {
public:
    // Parsing happens in the constructor, so a test that wants the log must start capturing before
    // it creates the object. m_text is declared ahead of m_parser and is thus destroyed after it,
    // which keeps the bytes alive as long as the parser and its tree.
    explicit JsonParse(const std::string& text) : m_text(text)
    {
        m_input = new qor::Array<unsigned char>();
        // The length is passed explicitly and leaves out the string's terminating zero, so the
        // parser has to stop by size.
        m_input->bindFixedSizeData(const_cast<char*>(m_text.data()), m_text.size());
        m_parser.setInputData(m_input);
        // The parser took its own reference in setInputData(), so the array lives on for parse()
        // below.
        m_input->release();
        m_result = m_parser.parse();
    }
    // Null after a failed parse. The tree belongs to the parser, so the pointer must not be used
    // once this object is gone.
    qor::JsonElement* root() const { return m_parser.getElementTree(); }
    bool_t result() const { return m_result; }

    // The angle brackets keep an empty value apart from a missing one: "info":"" gives "<>", an
    // unknown name gives "absent". The value is shown with its blanks and escapes as stored.
    static std::string attribute(const qor::JsonElement* element, const char* name)
    {
        const qor::ElementAttributes& attributes = element->getAttributes();
        auto it = attributes.findConst(qor::WrappedString(name, 0));
        return it != attributes.endConst() ? "<" + view(it->m_second) + ">" : "absent";
    }
    // Gives null for an unknown name. The cast is unchecked and relies on the parser building its
    // tree from JsonElement nodes.
    static qor::JsonElement* child(const qor::JsonElement* element, const char* name)
    {
        return static_cast<qor::JsonElement*>(element->findNode(qor::WrappedString(name, 0)));
    }

private:
    std::string m_text;
    qor::Array<unsigned char>* m_input;
    qor::JsonParser m_parser;
    bool_t m_result;
};

// The text has the form the writer produces, without outer braces: fileHeader and fileObject are
// members of the root itself, and the input simply ends at the top level.
TEST(JsonParser, DocumentAsWritten)
{
    JsonParse p("\"fileHeader\":{\"format\":\"json\", \"version\":100, \n    \"info\":\"\"}, \n"
                "\"fileObject\":{\"class\":\"Object\", \"guid\":\"\", \"version\":100}");
    ASSERT_TRUE(p.result());
    qor::JsonElement* root = p.root();
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, root->getNodes());
    // Iterating over the nodes follows the order in the document, which code that reads the header
    // first can build on.
    auto it = root->getNodes()->begin();
    EXPECT_EQ("fileHeader", view(it->m_first));
    ++it;
    EXPECT_EQ("fileObject", view(it->m_first));
    qor::JsonElement* header = JsonParse::child(root, "fileHeader");
    EXPECT_EQ("<json>", JsonParse::attribute(header, "format"));
    EXPECT_EQ("<100>", JsonParse::attribute(header, "version"));
    EXPECT_EQ("<>", JsonParse::attribute(header, "info"));
    EXPECT_EQ("fileHeader", view(header->getName()));
    EXPECT_EQ(root, header->getParent());
    EXPECT_EQ("<100>", JsonParse::attribute(JsonParse::child(root, "fileObject"), "version"));
}

// What member texts become, one case per row: the attribute "a" of the root (or "absent").
TEST(JsonParser, MemberStateTable)
{
    // One row is a text, the name to look up and the result in the form of attribute(). Names are
    // matched as written in the input, so an escaped quote keeps its backslash in the key as well.
    struct Case {
        const char* text;
        const char* name;
        const char* expected;
    };
    // An unquoted value runs up to the comma or brace that ends it, so 12 followed by a blank is
    // stored as "12 ". That same character also commits the value: "a":1} stores 1, while "a":1 at
    // the end of the input stores nothing. A quoted value is the text between its quotes, in which
    // commas and braces have no meaning.
    const Case cases[] = {
        {"\"a\":12 , \"b\":1}", "a", "<12 >"},                       // blank before the comma kept
        {"\"a\":12\n    }", "a", "<12\n    >"},                      // line feed and indentation kept
        {"\"a\":\"x\\\"y\\\\\"}", "a", "<x\\\"y\\\\>"},              // escapes kept as written
        {"\"a\":\"1,}2\", \"b\":3}", "a", "<1,}2>"},                 // "," and "}" inside quotes
        {"\"a\":1, \"a\":2}", "a", "<1>"},                           // first duplicate wins
        {"\"a\":\"\xC3\xA9t\xC3\xA9\"}", "a", "<\xC3\xA9t\xC3\xA9>"}, // multi-byte kept
        {"\"a\":+.5}", "a", "<5>"},                                  // sign and point skipped
        {"\"a\":TRUE}", "a", "<TRUE>"},
        {"\"a\":1", "a", "absent"},                                  // uncommitted last value
        {"{\"a\":1}", "a", "absent"},                                // the brace joins the name
        {"{\"a\":1}", "{\"", "<1>"},                             // the run stops short
        {"\"x\":1}, \"a\":2}", "a", "absent"},                       // top-level "}" stops
        {"\ta:1}", "\ta", "<1>"},                                  // a tab belongs to the name
        {" \n\r\"a\":1}", "a", "<1>"},
        {"\"\": 1, \"a\":2}", ": 1,", "<2>"},                         // the empty-name quirk
        {"\"a\":\"\"}", "a", "<>"},
        // Runs longer than a few bytes, ended by an escaped quote, by the brace, by the input.
        {"\"a\":\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\\\"yyyyyyyyyyyyyyyyyyyy\"}", "a",
         "<xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\\\"yyyyyyyyyyyyyyyyyyyy>"},
        {"\"a\":123456789012345678901234567890}", "a", "<123456789012345678901234567890>"},
        {"\"a\":123456789012345678901234567890", "a", "absent"},
        {"\"long name with blanks\":1}", "long name with blanks", "<1>"},
        {"\"a\":1,                                  \"b\":2}", "b", "<2>"},
        // Names next to the plain quoted one: a blank before the colon, an escaped quote, a
        // multi-byte name, a brace inside the quotes.
        {"\"a\" :1}", "a", "<1>"},
        {"\"a\\\"b\":1}", "a\\\"b", "<1>"},
        {"\"\xC3\xA9\":1}", "\xC3\xA9", "<1>"},
        {"\"a}\":1, \"b\":2}", "b", "<2>"},
    };
    for (const Case& c : cases) {
        JsonParse p(c.text);
        // The parse succeeds for each row, even where the member is missing. Odd input at the top
        // level shows in what is stored, not in the result.
        ASSERT_TRUE(p.result()) << c.text;
        EXPECT_EQ(c.expected, JsonParse::attribute(p.root(), c.name)) << c.text;
    }
}

// One document covers the shapes an array can take: plain values, nothing, strings and objects.
// The duplicate "o" in the middle checks that a dropped member does not throw the parser off for
// those after it.
TEST(JsonParser, ArraysAndNestedObjects)
{
    JsonParse p("\"n\":[1, 2], \n\"e\":[], \n\"s\":[\"a,]\", \"b\"], \n"
                "\"o\":[\n    {\"x\":1}, \n    {\"x\":2}\n], \n\"o\":{\"dup\":1}, \n\"d\":{\"y\":1}}");
    qor::JsonElement* root = p.root();
    qor::JsonElement* numbers = JsonParse::child(root, "n");
    ASSERT_NE(nullptr, numbers);
    // An array of plain values is not split. It is kept as the raw text between the brackets and
    // has no items; splitting 1 from 2 is left to the reader of the content.
    EXPECT_EQ("1, 2", view(numbers->getContent()));
    EXPECT_EQ(0u, numbers->getNumOfItems());
    qor::JsonElement* empty = JsonParse::child(root, "e");
    ASSERT_NE(nullptr, empty);
    // Nothing between the brackets leaves the content pointer null, which view() would hide by
    // returning an empty string.
    EXPECT_EQ(nullptr, empty->getContent().m_data);
    // The bracket and comma inside the quotes do not end the array. The quotes stay in the
    // content, unlike those around an attribute value.
    EXPECT_EQ("\"a,]\", \"b\"", view(JsonParse::child(root, "s")->getContent()));
    qor::JsonElement* objects = JsonParse::child(root, "o");
    // Objects in an array become items, reached by index and without a name, with the array
    // element as their parent.
    ASSERT_EQ(2u, objects->getNumOfItems());
    EXPECT_EQ("<1>", JsonParse::attribute(objects->getItem(0), "x"));
    EXPECT_EQ("<2>", JsonParse::attribute(objects->getItem(1), "x"));
    EXPECT_EQ(objects, objects->getItem(1)->getParent());
    EXPECT_EQ("", view(objects->getItem(0)->getName()));
    // The second "o" (an object) was dropped; "d" after it still parsed.
    EXPECT_EQ(nullptr, JsonParse::child(objects, "dup"));
    EXPECT_EQ("absent", JsonParse::attribute(objects, "dup"));
    EXPECT_EQ("<1>", JsonParse::attribute(JsonParse::child(root, "d"), "y"));
    // The flag stays unset even though the last brace of the text closes the root.
    EXPECT_FALSE(root->getEndTag());
}

// Input that ends inside an object, an array or a string is a cut document: the parse fails
// (with a WARNING) and holds no tree. A top level that ends between or inside unquoted members is
// complete, as the document's own outer object has no braces.
TEST(JsonParser, InputCutInsideAnOpenLevelFailsTheParse)
{
    // Some rows look closed but are not: in "x\" the last quote is escaped, in "x} the brace
    // belongs to the string, and in [{"a":1} the object is finished while its array is still open.
    const char* cut[] = {
        "\"o\":{\"a\":1, \"b\":2, \"c\":3", "\"x\":1, \"o\":{", "\"o\":{\"a\":{\"b\":1}", "\"l\":[1, 2",
        "\"l\":[{\"a\":1}", "\"l\":[", "\"a\":\"unterminated", "\"a\":\"x\\\"", "\"unterminated name",
        "\"o\":{\"a\":\"x}",
    };
    for (const char* text : cut) {
        testing::internal::CaptureStdout();
        JsonParse p(text);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(p.result()) << text;
        // The whole tree is dropped, including members already read, such as "x":1 in the second
        // row. A caller cannot pick up partial results from a cut document.
        EXPECT_EQ(nullptr, p.root()) << text;
        EXPECT_NE(std::string::npos,
                  log.find("The input ends inside an open object, array or string. Unable to parse json"))
            << text << log;
    }
    // Even the empty text gives a root, so an empty document has to be recognised by its lack of
    // members and not by a null tree.
    const char* complete[] = {"", "\"a\":1", "\"x\":1, \"o\":{\"a\":[1]}", "\"x\":1, ", "\"x\"", "\"o\":{}}"};
    for (const char* text : complete) {
        JsonParse p(text);
        EXPECT_TRUE(p.result()) << text;
        EXPECT_NE(nullptr, p.root()) << text;
    }
    // The comma commits "x", and the inner bracket and brace close "a" and "o", so nothing is lost
    // although no brace closes the root.
    JsonParse p("\"x\":1, \"o\":{\"a\":[1]}");
    EXPECT_EQ("<1>", JsonParse::attribute(p.root(), "x"));
    EXPECT_EQ("1", view(JsonParse::child(JsonParse::child(p.root(), "o"), "a")->getContent()));
}

// Log lines carry the function text when application data is set.
class JsonParserLog : public ::testing::Test {
protected:
    // The log file is stdout and is marked as opened, so that log lines land where CaptureStdout()
    // collects them.
    void SetUp() override
    {
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
    }
    // The application data is global. Resetting it lets the plain JsonParser tests run without it,
    // whatever the order.
    void TearDown() override { qor_setApplicationData(nullptr); }

    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    static size_t occurrences(const std::string& text, const std::string& part)
    {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    qor::ApplicationData* m_data;
};

TEST_F(JsonParserLog, InvalidUtf8AndMissingInput)
{
    // The signature in front of a message tells which of the two functions stopped. These texts
    // must follow any change to the parameters of those functions.
    const std::string memberText = "void qor::JsonParser::parseElement(const char*&, const char*, qor::JsonElement*)";
    const std::string arrayText =
        "void qor::JsonParser::parseElementArray(const char*&, const char*, qor::JsonElement*)";
    const std::string message = "Not a valid utf-8 format. Unable to parse json";
    {
        testing::internal::CaptureStdout();
        // 0xFF can start no UTF-8 character. The parser stops there on both levels but reports
        // success: "b" was committed by its comma and stays, "z" comes after the stop and is
        // missing.
        JsonParse p("\"a\":1, \"o\":{\"b\":2, \"c\":\xFF\"}, \"z\":3}");
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(p.result());
        // One message in total, and the next check shows it came from parseElement(). The
        // enclosing level does not report the same byte again.
        EXPECT_EQ(1u, occurrences(log, message)) << log;
        EXPECT_EQ(1u, occurrences(log, memberText + ": " + message)) << log;
        qor::JsonElement* object = JsonParse::child(p.root(), "o");
        ASSERT_NE(nullptr, object);
        EXPECT_EQ("<2>", JsonParse::attribute(object, "b"));
        EXPECT_EQ("absent", JsonParse::attribute(p.root(), "z"));
    }
    {
        testing::internal::CaptureStdout();
        // 0x80 is a continuation byte without a lead byte. The array it stands in is still
        // attached to the root.
        JsonParse p("\"l\":[1, \x80]");
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(1u, occurrences(log, arrayText + ": " + message)) << log;
        EXPECT_NE(nullptr, JsonParse::child(p.root(), "l"));
    }
    {
        // A continuation byte after a valid lead byte is part of that character.
        testing::internal::CaptureStdout();
        JsonParse p("\"a\":\"\xC3\xFF\"}");
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(0u, occurrences(log, message)) << log;
        EXPECT_EQ("<\xC3\xFF>", JsonParse::attribute(p.root(), "a"));
    }
    {
        // A parser that was never given input must fail with a log line and hold no tree.
        qor::JsonParser parser;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(parser.parse());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(1u, occurrences(log, "virtual bool_t qor::JsonParser::parse(): Unable to parse. Input data is NULL"))
            << log;
        EXPECT_EQ(nullptr, parser.getElementTree());
    }
}

TEST_F(JsonParserLog, NestingDepthIsCapped)
{
    // Objects and arrays are read by different functions, so the cap has to be tested for both.
    for (const char* open : {"\"a\":{", "\"a\":["}) {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += open;
        testing::internal::CaptureStdout();
        JsonParse p(text);
        const std::string log = testing::internal::GetCapturedStdout();
        // None of the levels is closed, yet the result is success. Reaching the cap counts as a
        // stop like the invalid byte above, not as a cut document.
        EXPECT_TRUE(p.result());
        EXPECT_EQ(1u, occurrences(log, "Nesting deeper than 512 levels")) << log.substr(0, 300);
        // The enclosing levels are kept as built.
        unsigned int depth = 0;
        // Goes down through the child named "a", or through the first item where there is no such
        // child, as in nested arrays. The root is not counted, so depth is the number of levels
        // built below it.
        for (const qor::JsonElement* e = JsonParse::child(p.root(), "a"); e != nullptr; ++depth) {
            const qor::JsonElement* next = JsonParse::child(e, "a");
            e = next != nullptr ? next : (e->getNumOfItems() != 0 ? e->getItem(0) : nullptr);
        }
        EXPECT_EQ(qor::JsonParser::MAX_DEPTH, depth);
    }
}

// Every prefix of a document and a few garbage texts parse without a crash or an over-read.
TEST(JsonParser, PrefixesAndGarbageNeverCrash)
{
    const std::string document = "\"fileHeader\":{\"format\":\"json\", \"version\":100, \n    \"info\":\"\"}, \n"
                                 "\"fileObject\":{\"class\":\"X\", \"s\":[\"a\\\"\", \"\xC3\xA9\"], \n"
                                 "    \"l\":[\n        {\"class\":\"NULL\"}, \n        [1, [2]]\n    ]}";
    // The bound is inclusive: cut 0 gives the empty text and the last round the whole document.
    for (size_t cut = 0; cut <= document.size(); ++cut) {
        // A heap copy of exactly the prefix lets the sanitizer catch any read past it.
        std::vector<char> bytes(document.begin(), document.begin() + cut);
        JsonParse p(std::string(bytes.begin(), bytes.end()));
        // Which prefixes succeed is left open. What must hold for each is that a tree exists
        // exactly when the parse succeeded.
        EXPECT_EQ(p.result() != 0, p.root() != nullptr) << cut;
    }
    // The last two entries are lead bytes that announce four and three bytes where the input has
    // one and two, so trusting the announced length would read past the end.
    const char* garbage[] = {"}", "]", "[", "{", "\"", "\\", ":", ",,,", "\"a\":[}", "\"a\":{]", "\xF0", "\xE2\x82"};
    for (const char* text : garbage) {
        JsonParse p(text);
        EXPECT_EQ(p.result() != 0, p.root() != nullptr) << text;
    }
}

TEST(JsonParser, IdentityAndCopy)
{
    JsonParse p("\"a\":1}");
    qor::JsonParser parser;
    EXPECT_EQ(qor::String("JsonParser"), parser.getClassName());
    EXPECT_TRUE(parser.findClassGUID(QOR_PARSER_JSON_CLASS_GUID));
    EXPECT_TRUE(parser.findClassGUID(QOR_TEXT_PARSER_CLASS_GUID));
    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    const char text[] = "\"a\":1}";
    // Subtracting 1 leaves the literal's terminating zero out of the input.
    input->bindFixedSizeData(const_cast<char*>(text), sizeof(text) - 1);
    parser.setInputData(input);
    input->release();
    ASSERT_TRUE(parser.parse());
    // A clone shares the input array but not the tree, so it returns null from getElementTree()
    // until its own parse() has run. It is a separate object that the caller must release.
    qor::JsonParser* copied = dynamic_cast<qor::JsonParser*>(parser.clone());
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(nullptr, copied->getElementTree());
    EXPECT_EQ(parser.getInputData(), copied->getInputData());
    ASSERT_TRUE(copied->parse());
    EXPECT_EQ("<1>", JsonParse::attribute(copied->getElementTree(), "a"));
    copied->release();
}

} // namespace
