/*
 * Tests the XML chain from both ends: text parsed into an element tree, and values written out as
 * text and read back. ParsedXml feeds a string through XmlParser and exposes the tree, whose
 * nameless root holds the top-level elements as children. WriterOutput collects what XmlWriter
 * produces, XmlSerializer is checked against an exact document, and OpenDocument opens a text for
 * XmlDeserializer. The deserializer works with a cursor: a begin step enters an element, reads
 * look up names inside it, and the matching end step leaves it. Many cases fix how lenient the
 * parser is, so a change in tolerance shows up here as a failure.
 */
#include "xml_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using xmlTest::outputOf;

// Used by the tests of the serializer and deserializer, the logged signatures and the nesting cap.
// The remaining parser and writer tests are plain TEST cases and run without a registry.
class XmlFormat : public xmlTest::XmlRegistry {};
using xmlTest::textOf;

namespace {

// Parses text with a parser of its own; the tree stays valid while the fixture lives.
class ParsedXml {
public:
    // The member order matters: m_text is initialised before its bytes are bound to the array, and
    // it is destroyed after the parser that holds that array.
    explicit ParsedXml(const std::string& text) : m_text(text)
    {
        m_input = new qor::Array<unsigned char>();
        m_input->bindFixedSizeData(const_cast<char*>(m_text.data()), m_text.size());
        m_parser.setInputData(m_input);
        // setInputData has taken a reference of its own, so after this release the parser keeps
        // the array alive and m_input is only a borrowed pointer.
        m_input->release();
        m_result = m_parser.parse();
    }

    qor::XmlElement* root() const { return m_parser.getElementTree(); }
    // The index counts among children of the same name, not among all children. The result is null
    // when there is no such child; parent itself must not be null, so callers assert it first.
    qor::XmlElement* child(const qor::XmlElement* parent, const char* name, unsigned long index = 0) const
    {
        return static_cast<qor::XmlElement*>(parent->findNode(qor::String(name).getWrapped(), index));
    }
    std::string attribute(const qor::XmlElement* element, const char* name) const
    {
        const qor::ElementAttributes& attributes = element->getAttributes();
        auto it = attributes.findConst(qor::String(name).getWrapped());
        // The marker keeps a missing attribute apart from one with an empty value, which comes
        // back as "".
        return it != attributes.endConst() ? textOf(it->m_second) : std::string("<absent>");
    }
    size_t attributeCount(const qor::XmlElement* element) const { return element->getAttributes().getSize(); }
    // Counts distinct child names, not children, because nodes are grouped by name: two "a" and
    // one "b" give 2. An element without children has no node table at all, hence the null check.
    size_t childNames(const qor::XmlElement* element) const
    {
        return element->getNodes() != nullptr ? element->getNodes()->getSize() : 0;
    }

    std::string m_text;
    qor::Array<unsigned char>* m_input;
    qor::XmlParser m_parser;
    bool_t m_result;
};

} // namespace

TEST(TextParserBase, IdentityAndParseWithoutLog)
{
    qor::TextParser parser;
    EXPECT_STREQ("TextParser", parser.getClassName().m_data);
    EXPECT_EQ(100u, parser.getClassVersion());
    EXPECT_EQ(QOR_TEXT_PARSER_CLASS_GUID, parser.getClassGUID());
    for (const guid_t& guid : {QOR_TEXT_PARSER_CLASS_GUID, QOR_PARSER_CLASS_GUID, QOR_OBJECT_CLASS_GUID}) {
        EXPECT_TRUE(parser.findClassGUID(guid));
        EXPECT_EQ(static_cast<qor::IObject*>(&parser), parser.findInterfaceObjectByClassGUID(guid));
    }
    EXPECT_FALSE(parser.findClassGUID(QOR_BINARY_PARSER_CLASS_GUID));
    EXPECT_NE(nullptr, parser.getTextParserReserved());

    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    input->pushBack('x');
    testing::internal::CaptureStdout();
    EXPECT_FALSE(parser.parse());
    parser.setInputData(input);
    // The base parser has no format of its own, so parsing fails with input just as it does
    // without, and in both cases silently.
    EXPECT_FALSE(parser.parse());
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    qor::IObject* copy = parser.clone();
    EXPECT_EQ(input, dynamic_cast<qor::TextParser*>(copy)->getInputData());
    // The clone shares the input: one reference from the parser and one from the clone, on top of
    // the creator's own, which the count leaves out.
    EXPECT_EQ(2u, input->m_refCount);
    copy->release();
    // With the clone gone too, the parser is now the last holder, and the clear below lets go of
    // the array.
    input->release();
    parser.clear();
    EXPECT_EQ(nullptr, parser.getInputData());
}

TEST(XmlParser, IdentityAndTreeLifetime)
{
    qor::XmlParser parser;
    EXPECT_STREQ("XmlParser", parser.getClassName().m_data);
    for (const guid_t& guid :
         {QOR_PARSER_XML_CLASS_GUID, QOR_TEXT_PARSER_CLASS_GUID, QOR_PARSER_CLASS_GUID, QOR_OBJECT_CLASS_GUID})
        EXPECT_TRUE(parser.findClassGUID(guid));
    EXPECT_EQ(nullptr, parser.getElementTree());

    ParsedXml twice("<a>x</a>");
    qor::XmlElement* first = twice.root();
    // Holding the first tree keeps its address in use. Without this the second parse could place
    // its new root at the same address and the inequality check would prove nothing.
    first->addRef();
    EXPECT_TRUE(twice.m_parser.parse());
    EXPECT_NE(first, twice.root());
    EXPECT_EQ("x", textOf(twice.child(twice.root(), "a")->getContent()));
    first->release();
    twice.m_parser.clear();
    EXPECT_EQ(nullptr, twice.m_parser.getElementTree());
}

TEST(XmlParser, DeclarationAndElementsAtTopLevel)
{
    ParsedXml xml("text before<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r />after");
    ASSERT_TRUE(xml.m_result);
    // The two names are "xml" and "r". Text before, between and after top-level elements is
    // dropped, so the root's content stays empty.
    EXPECT_EQ(2u, xml.childNames(xml.root()));
    qor::XmlElement* declaration = xml.child(xml.root(), "xml");
    ASSERT_NE(nullptr, declaration);
    EXPECT_TRUE(declaration->isProcessingInstruction());
    EXPECT_EQ("1.0", xml.attribute(declaration, "version"));
    EXPECT_EQ("utf-8", xml.attribute(declaration, "encoding"));
    EXPECT_EQ(nullptr, declaration->getNodes());
    EXPECT_NE(nullptr, xml.child(xml.root(), "r"));
    EXPECT_EQ("", textOf(xml.root()->getContent()));
}

TEST(XmlParser, AttributeForms)
{
    struct Case {
        const char* m_text;
        const char* m_name;
        const char* m_expected;
        size_t m_count;
    };
    // Only double quotes delimit a value, so a='1' yields nothing. A repeated name keeps its first
    // value, and a value without a name is skipped. m_count guards against stray extra attributes
    // that a lookup by name would not reveal.
    const Case cases[] = {
        {"<e a=\"1\" b=\"2\"/>", "b", "2", 2},
        {"<e a=\"1\"    b=\"2\"/>", "b", "2", 2},
        {"<e a=\"1\"b=\"2\"/>", "b", "2", 2},
        {"<e a = \"1\"/>", "a", "1", 1},
        {"<e a='1'/>", "a", "<absent>", 0},
        {"<e a/>", "a", "<absent>", 0},
        {"<e a=></e>", "a", "<absent>", 0},
        {"<e a=\"\"/>", "a", "", 1},
        {"<e a=\"1\" a=\"2\"/>", "a", "1", 1},
        {"<e a=\"1\" =\"2\"/>", "a", "1", 1},
        {"<e p=\"a/b/c = d\"/>", "p", "a/b/c = d", 1},
        {"<e a=\"x>y\"/></e>", "a", "<absent>", 0},
        // Shapes next to the plain name="value": a multi-byte value, a tab that joins the name,
        // a name without value, text between "=" and the quote.
        {"<e a=\"\xC3\xA9\" b=\"2\"/>", "a", "\xC3\xA9", 2},
        {"<e a=\"1\"\tb=\"2\"/>", "\tb", "2", 2},
        {"<e a b=\"2\"/>", "b", "2", 1},
        {"<e a=\"1\" b=x\"2\"/>", "b", "2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_text);
        ParsedXml xml(c.m_text);
        ASSERT_NE(nullptr, xml.root());
        qor::XmlElement* e = xml.child(xml.root(), "e");
        // Even the malformed forms must produce the element; only the attribute may be missing.
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(c.m_expected, xml.attribute(e, c.m_name));
        EXPECT_EQ(c.m_count, xml.attributeCount(e));
    }
    // ">" ends the start tag inside the value; the rest is the element's text.
    ParsedXml greater("<r><e a=\"x>y\"/></e></r>");
    qor::XmlElement* e = greater.child(greater.child(greater.root(), "r"), "e");
    ASSERT_NE(nullptr, e);
    // The start tag stops at the ">" after x, which leaves the value without its closing quote.
    // The attribute is dropped and y"/> is read as text up to </e>.
    EXPECT_EQ("y\"/>", textOf(e->getContent()));
}

TEST(XmlParser, SelfClosingEndTagsAndContent)
{
    // A blank between "/" and ">" is the character after the closing mark: ">" becomes text.
    ParsedXml blank("<r><a / >x</r>");
    qor::XmlElement* r = blank.child(blank.root(), "r");
    ASSERT_NE(nullptr, r);
    EXPECT_NE(nullptr, blank.child(r, "a"));
    EXPECT_EQ(">x", textOf(r->getContent()));

    ParsedXml forms("<r><a/><b /><c x=\"1\"/></r>");
    r = forms.child(forms.root(), "r");
    for (const char* name : {"a", "b", "c"}) EXPECT_NE(nullptr, forms.child(r, name)) << name;

    // An end tag with nothing to close is not an error. It becomes an element of its own, marked
    // by getEndTag.
    ParsedXml topEnd("</z>");
    qor::XmlElement* z = topEnd.child(topEnd.root(), "z");
    ASSERT_NE(nullptr, z);
    EXPECT_TRUE(z->getEndTag());

    // A stray end tag is a child; the element stays open until its own end tag.
    ParsedXml mismatched("<a><b></a></b></a>");
    qor::XmlElement* a = mismatched.child(mismatched.root(), "a");
    qor::XmlElement* b = mismatched.child(a, "b");
    ASSERT_NE(nullptr, b);
    qor::XmlElement* stray = mismatched.child(b, "a");
    ASSERT_NE(nullptr, stray);
    EXPECT_TRUE(stray->getEndTag());

    // A later run of text replaces the earlier one: "x" is stored first, then "y" after the child
    // takes its place.
    ParsedXml mixed("<a>x<b/>y</a>");
    EXPECT_EQ("y", textOf(mixed.child(mixed.root(), "a")->getContent()));

    // A tab does not end a tag name, only a blank does. The whole of a, tab, b="1" is therefore
    // the name, and the end tag has to repeat it to match.
    ParsedXml tab("<a\tb=\"1\">t</a\tb=\"1\">");
    qor::XmlElement* tabbed = tab.child(tab.root(), "a\tb=\"1\"");
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ("t", textOf(tabbed->getContent()));

    // The second "a" is found at index 1 although "b" stands between them in the text, because the
    // children are stored by name.
    ParsedXml grouped("<r><a>1</a><b>2</b><a>3</a></r>");
    r = grouped.child(grouped.root(), "r");
    EXPECT_EQ("1", textOf(grouped.child(r, "a", 0)->getContent()));
    EXPECT_EQ("3", textOf(grouped.child(r, "a", 1)->getContent()));
    EXPECT_EQ(nullptr, grouped.child(r, "a", 2));
    EXPECT_EQ("a", textOf(r->getNodes()->beginConst()->m_first));

    ParsedXml multiByte("<\xC3\xA9>\xC3\xA9\xC3\xA9</\xC3\xA9>");
    qor::XmlElement* accented = multiByte.child(multiByte.root(), "\xC3\xA9");
    ASSERT_NE(nullptr, accented);
    // Lengths are in bytes: two characters of two bytes each make 4.
    EXPECT_EQ(4u, accented->getContent().m_length);
}

// Runs of every length up to past two 16-byte blocks, with the characters that end them (special
// ones, multi-byte ones) at every offset, read exactly; end tags close their element whatever
// they carry.
TEST(XmlParser, LongRunsAndEndTags)
{
    for (size_t length = 0; length <= 40; ++length) {
        // The name starts with "n" so that it is never empty, even at length 0, where the runs
        // themselves are.
        const std::string run(length, 'v'), name = "n" + std::string(length, 'm');
        ParsedXml parsed("<" + name + " a=\"" + run + "/?=\" b=\"x\">" + run + "\xC3\xA9" + run + "<c/>" + run + " </" +
                         name + ">");
        const qor::XmlElement* element = parsed.child(parsed.root(), name.c_str());
        ASSERT_NE(nullptr, element) << length;
        EXPECT_EQ(run + "/?=", parsed.attribute(element, "a")) << length;
        EXPECT_EQ("x", parsed.attribute(element, "b")) << length;
        // The text before <c/> is overwritten by the run that follows it, so only that run and its
        // blank remain. At length 0 the content is a single blank.
        EXPECT_EQ(run + " ", textOf(element->getContent())) << length;
        EXPECT_EQ(1u, parsed.childNames(element)) << length;
        // One name at the root shows that the end tag closed the element and nothing spilled over
        // as a sibling.
        EXPECT_EQ(1u, parsed.childNames(parsed.root())) << length;
    }

    // An end tag with attributes still closes its element; one of another name stays as a child.
    ParsedXml closing("<a><b></b x=\"1\"><c></d></c></a>");
    qor::XmlElement* a = closing.child(closing.root(), "a");
    ASSERT_NE(nullptr, a);
    // Both "b" and "c" sit directly in "a". Had the end tag with an attribute failed to close "b",
    // "c" would have ended up inside it.
    EXPECT_EQ(2u, closing.childNames(a));
    EXPECT_EQ(0u, closing.childNames(closing.child(a, "b")));
    qor::XmlElement* stray = closing.child(closing.child(a, "c"), "d");
    ASSERT_NE(nullptr, stray);
    EXPECT_TRUE(stray->getEndTag());
    EXPECT_EQ(1u, closing.childNames(closing.root()));
}

// Input that ends inside a tag or an open element is a cut document: the parse fails (with a
// WARNING) and holds no tree; text after the last complete top-level element is accepted.
namespace {

// The whole tree below an element as one line: name ("/" end tag, "?" processing instruction),
// attributes, content, then the children in their order.
std::string treeOf(const qor::XmlElement* element)
{
    std::string out = "[" + textOf(element->getName()) + (element->getEndTag() ? "/" : "") +
                      (element->isProcessingInstruction() ? "?" : "");
    const qor::ElementAttributes& attributes = element->getAttributes();
    for (auto it = attributes.beginConst(); it != attributes.endConst(); ++it)
        out += " " + textOf(it->m_first) + "=" + textOf(it->m_second);
    // Content is printed ahead of the children even if it followed them in the text: <a>x</b>y</a>
    // gives [a 'y'[b/]].
    if (element->getContent().m_length != 0) out += " '" + textOf(element->getContent()) + "'";
    if (element->getNodes() != nullptr) {
        for (auto it = element->getNodes()->beginConst(); it != element->getNodes()->endConst(); ++it)
            for (unsigned long n = 0; n < it->m_second.getSize(); ++n)
                out += treeOf(static_cast<const qor::XmlElement*>(it->m_second.getData()[n]));
    }
    return out + "]";
}

} // namespace

// Tag openings next to the plain "<name>", "<name " and "</name>": blanks, closing marks and
// other characters where a name starts or ends.
TEST(XmlParser, TagOpenings)
{
    // A blank right after "<" or "</" leaves the name empty, so "< a>" and "</ a>" match each
    // other as nameless tags. A line break joins the name as a tab does. Comments have no handling
    // of their own: "<!--" opens an element that nothing closes, so the input counts as cut and
    // there is no tree.
    const struct {
        const char* m_text;
        const char* m_tree;
    } cases[] = {
        {"<r><>x</></r>", "[[r[ 'x']]]"},
        {"<r>< a>x</ a></r>", "[[r[ 'x']]]"},
        {"<r><a >x</a ></r>", "[[r[a 'x']]]"},
        {"<r><a\n>x</a\n></r>", "[[r[a\n 'x']]]"},
        {"<r><a b>x</a></r>", "[[r[a 'x']]]"},
        {"<r><a/ ><b></b/></r>", "[[r '>'[a][b]]]"},
        {"<r><?p q?></r>", "[[r[p?]]]"},
        {"<r><!-- c --></r>", "none"},
        {"<r><a\"b\">x</a\"b\"></r>", "[[r[a\"b\" 'x']]]"},
        {"<r></a></r>", "[[r[a/]]]"},
        // Ends of elements: text and the own end tag, none, another end tag, multi-byte text.
        {"<r><a> x y </a>\n</r>", "[[r '\n'[a ' x y ']]]"},
        {"<r><a></a></r>", "[[r[a]]]"},
        {"<r><a>x</b>y</a></r>", "[[r[a 'y'[b/]]]]"},
        {"<r><a>\xC3\xA9</a></r>", "[[r[a '\xC3\xA9']]]"},
        {"<r><a>x</ab></a></r>", "[[r[a 'x'[ab/]]]]"},
    };
    for (const auto& c : cases) {
        ParsedXml xml(c.m_text);
        // A failed parse has no root, which the table spells as "none".
        EXPECT_EQ(c.m_tree, xml.root() != nullptr ? treeOf(xml.root()) : "none") << c.m_text;
    }
}

TEST(XmlParser, CutInputs)
{
    // The inputs stop in different places: in text, a name, an attribute name or value, a closing
    // mark, a multi-byte character, an end tag. In the last one a complete <r> precedes the cut
    // element, and it is discarded along with the rest.
    const char* cut[] = {"<a>hello", "<a x=\"1\" y", "<abc", "<a/", "<a>\xE2\x82", "<a><b/>", "<a><b>x</b></a",
                         "<a x=\"1", "<a x=\"1\" y=\"", "<a x=", "<?xml version=\"1.0\"?", "<r><a/></r>\n<fileObject class=\"X\""};
    for (const char* text : cut) {
        // The constructor already parses, so the capture has to start before the object is
        // created.
        testing::internal::CaptureStdout();
        ParsedXml xml(text);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(xml.m_result) << text;
        EXPECT_EQ(nullptr, xml.root()) << text;
        EXPECT_NE(std::string::npos, log.find("The input ends inside an open element or tag. Unable to parse xml"))
            << text << log;
    }
    // Empty input is valid as well. It gives a root without children, not a missing tree.
    const char* complete[] = {"", "<a/>", "<a></a>\n", "<a/>trailing text", "<?xml version=\"1.0\"?>\n<a/>\n  "};
    for (const char* text : complete) {
        ParsedXml xml(text);
        EXPECT_TRUE(xml.m_result) << text;
        ASSERT_NE(nullptr, xml.root()) << text;
    }
    ParsedXml empty("");
    EXPECT_EQ(nullptr, empty.root()->getNodes());
}

TEST_F(XmlFormat, ParserLogsItsSignatures)
{
    qor::XmlParser parser;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(parser.parse());
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, log.find("virtual bool_t qor::XmlParser::parse()")) << log;
    EXPECT_NE(std::string::npos, log.find("Unable to parse. Input data is NULL")) << log;
    EXPECT_EQ(nullptr, parser.getElementTree());

    // A hex escape in a literal takes in every hex digit that follows it. These bytes are followed
    // by "/", "x" and "<", which end the escape; a letter from a to f in that place would change
    // the byte.
    for (const char* bad : {"<r><a \x80/></r>", "<r>te\xFFxt</r>", "<r><a/\x80</r>"}) {
        SCOPED_TRACE(bad);
        testing::internal::CaptureStdout();
        ParsedXml xml(bad);
        log = testing::internal::GetCapturedStdout();
        // Unlike a cut document, invalid UTF-8 does not make parse fail. Reading stops at the bad
        // byte, and the tree keeps what was attached up to then.
        EXPECT_TRUE(xml.m_result);
        EXPECT_NE(std::string::npos,
                  log.find("qor::XmlElement* qor::XmlParser::parseElement(const char*&, const char*, bool_t&, "
                           "qor::XmlElement*)"))
            << log;
        size_t first = log.find("Not a valid utf-8 format. Unable to parse xml");
        ASSERT_NE(std::string::npos, first);
        // The message must appear once only, not again for each enclosing element on the way out.
        EXPECT_EQ(std::string::npos, log.find("Not a valid utf-8", first + 1));
        qor::XmlElement* r = xml.child(xml.root(), "r");
        ASSERT_NE(nullptr, r);
        // The element being read when the bad byte turned up is not attached to its parent.
        EXPECT_EQ(nullptr, xml.child(r, "a"));
    }
}

TEST_F(XmlFormat, NestingDepthIsCapped)
{
    std::string deep;
    // None of these elements is closed, yet the parse succeeds: the depth cap is reached first,
    // and stopping there is not treated as cut input.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    testing::internal::CaptureStdout();
    ParsedXml xml(deep);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(xml.m_result);
    EXPECT_NE(std::string::npos, log.find("nested deeper than 512 levels")) << log.substr(0, 300);
    int depth = 0;
    // Walks down the single chain of "a" elements, starting below the root. The root is therefore
    // not counted among the 512 levels.
    for (qor::XmlElement* e = xml.child(xml.root(), "a"); e != nullptr; e = xml.child(e, "a")) ++depth;
    EXPECT_EQ((int)qor::XmlParser::MAX_ELEMENT_DEPTH, depth);

    // Within the cap nothing is lost.
    std::string fits;
    for (int i = 0; i < 512; ++i) fits += "<a>";
    for (int i = 0; i < 512; ++i) fits += "</a>";
    ParsedXml within(fits);
    EXPECT_TRUE(within.m_result);
    depth = 0;
    for (qor::XmlElement* e = within.child(within.root(), "a"); e != nullptr; e = within.child(e, "a")) ++depth;
    EXPECT_EQ(512, depth);
}

// ---- writer

namespace {

// Binds a fresh array to a writer and hands ownership over, so m_output stays valid only as long
// as m_writer holds it.
class WriterOutput {
public:
    WriterOutput()
    {
        m_output = new qor::Array<unsigned char>();
        m_writer.setOutputData(m_output);
        m_output->release();
    }
    std::string text() const
    {
        // Built from pointer and size because the array holds plain bytes without a terminator.
        return std::string(reinterpret_cast<const char*>(m_output->getData()), m_output->getSize());
    }

    qor::Array<unsigned char>* m_output;
    qor::XmlWriter m_writer;
};

} // namespace

TEST(XmlWriter, TagsDeclarationsAndRefusals)
{
    {
        WriterOutput out;
        // The second argument selects a processing instruction. It changes both ends of the tag:
        // "<?" here and "?>" when endTag closes it.
        EXPECT_TRUE(out.m_writer.beginTag("xml", 1));
        EXPECT_TRUE(out.m_writer.addProperty("version", "1.0"));
        EXPECT_TRUE(out.m_writer.addProperty("encoding", "utf-8"));
        EXPECT_TRUE(out.m_writer.endTag(1));
        EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\"?>", out.text());
    }
    // An element without content collapses to the short form, so the line break flag has no effect
    // on it.
    for (bool_t lineBreak : {0, 1}) {
        WriterOutput out;
        out.m_writer.beginTag("a", 0);
        out.m_writer.endTag(lineBreak);
        EXPECT_EQ("<a />", out.text());
    }
    {
        WriterOutput out;
        out.m_writer.beginTag("a", 0);
        // Starting a child first closes the start tag of "a", then begins a new line indented by
        // four blanks per level.
        out.m_writer.beginTag("b", 0);
        out.m_writer.endTag(1);
        out.m_writer.endTag(1);
        EXPECT_EQ("<a>\n    <b />\n</a>", out.text());
        // With no tag left open the call is refused and must not add a single byte, which the
        // repeated comparison confirms.
        EXPECT_FALSE(out.m_writer.endTag(1));
        EXPECT_EQ("<a>\n    <b />\n</a>", out.text());
    }
    {
        WriterOutput out;
        out.m_writer.beginTag("a<&\"", 0);
        // Names and values are both escaped, so "a<&" with a quote turns into the same entities in
        // the start tag and the end tag. A line break inside a value is written as it is.
        out.m_writer.addProperty("v", "x<y&\"z\nw");
        out.m_writer.addNumberContent("1", 0);
        // The content above has closed the start tag, and after that there is no place left for an
        // attribute.
        EXPECT_FALSE(out.m_writer.addProperty("late", "1"));
        out.m_writer.endTag(0);
        EXPECT_EQ("<a&lt;&amp;&quot; v=\"x&lt;y&amp;&quot;z\nw\">1</a&lt;&amp;&quot;>", out.text());
    }
    {
        qor::XmlWriter unbound;
        EXPECT_FALSE(unbound.beginTag("a", 0));
        EXPECT_FALSE(unbound.addSpecialCharacters("x"));
    }
}

TEST(XmlWriter, StringContentLines)
{
    {
        WriterOutput out;
        out.m_writer.beginTag("s", 0);
        qor::String text("x\ny");
        out.m_writer.addSpecialCharacters("\n");
        // The last argument points at the "\n" inside the text, here at offset 1. The text is
        // split there and each line gets its own pair of quotes.
        out.m_writer.addStringContent(text, 1, text.m_data + 1);
        out.m_writer.endTag(1);
        EXPECT_EQ("<s>\n    \"x\"\n    \"y\"\n</s>", out.text());
    }
    {
        WriterOutput out;
        out.m_writer.beginTag("s", 0);
        qor::String text("\r\n");
        out.m_writer.addStringContent(text, 0, text.m_data + 1);
        // "\r\n" counts as one break between two empty lines, giving two empty pairs of quotes.
        // With 0 as the second argument the lines are not indented.
        EXPECT_EQ("<s>\"\"\n\"\"", out.text());
    }
    {
        WriterOutput out;
        out.m_writer.beginTag("a", 0);
        // The tag was never ended, so clear has to reset the depth, the indent and the open tag
        // mark by itself, or the next document would start nested.
        out.m_writer.clear();
        EXPECT_EQ(0, out.m_writer.m_depth);
        EXPECT_EQ(0u, out.m_writer.m_indent.getLength());
        EXPECT_FALSE(out.m_writer.m_isTagOpen);
    }
}

// ---- serializer

namespace {

// Reports success but leaves no text. This drives the serializer into its check for an empty value
// string, which a failing converter might not reach.
bool_t emptyConverter(qor::String& text, int32_t&, bool_t)
{
    text = "";
    return 1;
}

} // namespace

TEST_F(XmlFormat, SerializerLayouts)
{
    qor::XmlSerializer serializer;
    // Before begin the serializer has no output: its size is 0, and end and the write calls are
    // refused. A second begin is refused as well while the first is open.
    EXPECT_EQ(0u, serializer.getOutputSize());
    EXPECT_FALSE(serializer.end());
    EXPECT_FALSE(serializer.writeSingleInt32Variable("x", 1, 0, 0, nullptr));
    ASSERT_TRUE(serializer.begin());
    EXPECT_FALSE(serializer.begin());

    const int32_t events[12] = {1, 2, 3, 4, 5, 6, -7, 8, 9, 10, 11, 12};
    EXPECT_TRUE(serializer.beginWriteObject("fileObject", "Recorded"));
    // The 1 in front of the callback asks for an attribute. Such calls have to come before the
    // first child element, while the start tag is still open.
    EXPECT_TRUE(serializer.writeSingleUInt32Variable("framerate", 60, 0, 1, nullptr));
    EXPECT_TRUE(serializer.writeSingleBooleanVariable("on", 0, 0, nullptr));
    // Six values per line turn twelve values into two lines. The 0 in the next call puts all
    // values on a single line.
    EXPECT_TRUE(serializer.writeMultipleInt32Variables("mouseEvents", 12, events, 6, 0, nullptr));
    EXPECT_TRUE(serializer.writeMultipleInt32Variables("oneLine", 3, events, 0, 0, nullptr));
    EXPECT_TRUE(serializer.writeMultipleInt32Variables("none", 0, events, 6, 0, nullptr));
    EXPECT_TRUE(serializer.writeMultipleBooleanVariables("flags", 0, nullptr, 0, nullptr));
    EXPECT_TRUE(serializer.writeMultipleStringVariables("texts", 0, nullptr, 0, nullptr));
    EXPECT_TRUE(serializer.writeSingleInt8Variable("i8", -1, 0, 0, nullptr));
    // The 8-bit -1 is widened to 32 bits before the hex output and appears as 0xFFFFFFFF. The
    // 64-bit call next to it prints 255 in lower case as 0xff.
    EXPECT_TRUE(serializer.writeSingleInt8Variable("h8", -1, 1, 0, nullptr));
    EXPECT_TRUE(serializer.writeSingleUInt64Variable("h64", 255, 1, 0, nullptr));
    EXPECT_TRUE(serializer.writeSingleStringVariable("s", "a<b", 0, nullptr));
    EXPECT_TRUE(serializer.writeSingleStringVariable("m", "x\r\ny", 0, nullptr));
    EXPECT_TRUE(serializer.beginWriteMultipleVariables("objects", 1, qor::RAW_TYPE_OBJECT));
    EXPECT_TRUE(serializer.beginWriteObjectItem(0, "NULL"));
    serializer.endWriteObjectItem();
    serializer.endWriteMultipleVariables();
    testing::internal::CaptureStdout();
    // The refused variable leaves no trace: the expected document has no "bad" element, and the
    // object can still be ended normally.
    EXPECT_FALSE(serializer.writeSingleInt32Variable("bad", 1, 0, 0, &emptyConverter));
    std::string log = testing::internal::GetCapturedStdout();
    serializer.endWriteObject();

    EXPECT_EQ("<fileObject class=\"Recorded\" framerate=\"60\">\n"
              "    <on> FALSE </on>\n"
              "    <mouseEvents>\n"
              "        1 2 3 4 5 6 \n"
              "        -7 8 9 10 11 12 \n"
              "    </mouseEvents>\n"
              "    <oneLine>\n"
              "        1 2 3 \n"
              "    </oneLine>\n"
              "    <none />\n"
              "    <i8> -1 </i8>\n"
              "    <h8> 0xFFFFFFFF </h8>\n"
              "    <h64> 0xff </h64>\n"
              "    <s> \"a&lt;b\" </s>\n"
              "    <m>\n"
              "        \"x\"\n"
              "        \"y\"\n"
              "    </m>\n"
              "    <objects>\n"
              "        <item class=\"NULL\" />\n"
              "    </objects>\n"
              "</fileObject>",
              outputOf(serializer));
    EXPECT_NE(std::string::npos, log.find("Value string length is 0, it shouldn't happen.")) << log;
    EXPECT_NE(std::string::npos,
              log.find("virtual bool_t qor::XmlSerializer::writeSingleInt32Variable(const qor::String&, const "
                       "int32_t&, bool_t, bool_t, qor::NameMappingCallback<int>)"))
        << log;
    // The output is compared before this call because end discards it, as the size of 0 afterwards
    // shows.
    EXPECT_TRUE(serializer.end());
    EXPECT_EQ(0u, serializer.getOutputSize());
}

// ---- deserializer

namespace {

// Keeps the text in a member declared ahead of the deserializer, so the bytes given to begin
// outlive it. Tests check m_opened before reading.
class OpenDocument {
public:
    explicit OpenDocument(const std::string& text) : m_text(text)
    {
        m_opened = m_deserializer.begin(m_text.data(), m_text.size());
    }
    std::string m_text;
    qor::XmlDeserializer m_deserializer;
    bool_t m_opened;
};

} // namespace

TEST_F(XmlFormat, DeserializerReadsTheRecordedEvents)
{
    // The document written as the save path lays it out: framerate as element here, attribute below.
    const std::string document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<fileHeader format=\"xml\" version=\"100\">\n"
                                 "    <info> \"\" </info>\n"
                                 "</fileHeader>\n"
                                 "<fileObject class=\"Events\">\n"
                                 "    <framerate> 60 </framerate>\n"
                                 "    <mouseEvents>\n"
                                 "        1 2 3 4 5 6 \n"
                                 "        -7 8 9 10 11 0x7FFFFFFF \n"
                                 "    </mouseEvents>\n"
                                 "</fileObject>";
    OpenDocument doc(document);
    ASSERT_TRUE(doc.m_opened);
    qor::XmlDeserializer& in = doc.m_deserializer;
    // A document is already open, so a second begin is refused. The reads below show that the
    // first one stays usable.
    EXPECT_FALSE(in.begin(document.data(), document.size()));
    bool_t found = 0;
    // The declaration is entered like any other element, and its version attribute is then read
    // like a variable. Leaving it again is necessary before "fileObject" can be found, as names
    // are looked up below the current element.
    in.beginReadSingleVariable("xml", found);
    ASSERT_TRUE(found);
    qor::String version;
    in.readSingleStringVariable("version", found, version, nullptr);
    EXPECT_STREQ("1.0", version.m_data);
    in.endReadSingleVariable();

    in.beginReadSingleObject("fileObject", found);
    ASSERT_TRUE(found);
    EXPECT_STREQ("Events", in.getLastClassName().m_data);
    uint32_t framerate = 0;
    in.readSingleUInt32Variable("framerate", found, framerate, nullptr);
    EXPECT_TRUE(found);
    EXPECT_EQ(60u, framerate);
    qor::Array<int32_t> events;
    in.readMultipleInt32Variables("mouseEvents", found, events, nullptr);
    // Line breaks and indentation only separate values, so two lines of six become twelve entries.
    ASSERT_EQ(12u, events.getSize());
    EXPECT_EQ(-7, events.getData()[6]);
    // Hex is recognised by its prefix alone; the caller does not announce it. 0x7FFFFFFF is
    // 2147483647, the largest int32_t.
    EXPECT_EQ(2147483647, events.getData()[11]);
    in.endReadSingleObject();
    EXPECT_TRUE(in.end());
    EXPECT_FALSE(in.end());
}

TEST_F(XmlFormat, DeserializerRoundTripsTheSerializer)
{
    qor::XmlSerializer out;
    ASSERT_TRUE(out.begin());
    const int32_t events[12] = {10, 20, 30, 40, 50, 60, -1, -2, -3, -4, -5, -6};
    // INT64_MIN has no positive counterpart in 64 bits, so it exposes a conversion that reads the
    // digits first and negates afterwards.
    const int64_t int64Values[2] = {-1, INT64_MIN};
    const qor::String strings[2] = {qor::String("a&b"), qor::String("q\"uote")};
    out.beginWriteObject("fileObject", "Events");
    out.writeSingleUInt32Variable("framerate", 60, 0, 1, nullptr);
    // The attribute carries a markup character and a line break, and both have to survive the
    // trip.
    out.writeSingleStringVariable("attr", "a<b\nc", 1, nullptr);
    out.writeSingleBooleanVariable("flag", 1, 1, nullptr);
    out.writeMultipleInt32Variables("mouseEvents", 12, events, 6, 0, nullptr);
    out.writeMultipleInt64Variables("big", 2, int64Values, 0, 1, nullptr);
    out.writeSingleDoubleVariable("d", -0.25, 0, nullptr);
    out.writeSingleStringVariable("title", "line1\nline2 <&>", 0, nullptr);
    out.writeMultipleStringVariables("names", 2, strings, 1, nullptr);
    EXPECT_FALSE(out.writeSingleBooleanVariable("late", 1, 1, nullptr));  // attributes precede content
    out.endWriteObject();
    const std::string text = outputOf(out);

    OpenDocument doc(text);
    ASSERT_TRUE(doc.m_opened);
    qor::XmlDeserializer& in = doc.m_deserializer;
    bool_t found = 0;
    in.beginReadSingleObject("fileObject", found);
    ASSERT_TRUE(found);
    uint32_t framerate = 0;
    // Attributes and elements are read through the same calls, so the reader need not know which
    // form was written. The order is free too: "flag" was written early and is read last.
    in.readSingleUInt32Variable("framerate", found, framerate, nullptr);
    EXPECT_EQ(60u, framerate);
    qor::Array<int32_t> readEvents;
    in.readMultipleInt32Variables("mouseEvents", found, readEvents, nullptr);
    ASSERT_EQ(12u, readEvents.getSize());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(events[i], readEvents.getData()[i]);
    int64_t big[2] = {0, 0};
    // The fixed variant fills a buffer owned by the caller, with the capacity of 2 passed in,
    // instead of sizing an array.
    in.readFixedMultipleInt64Variables("big", found, 2, big, nullptr);
    EXPECT_EQ(-1, big[0]);
    EXPECT_EQ(INT64_MIN, big[1]);
    double d = 0;
    in.readSingleDoubleVariable("d", found, d, nullptr);
    EXPECT_EQ(-0.25, d);
    qor::String title;
    in.readSingleStringVariable("title", found, title, nullptr);
    // The title was written as two quoted lines because of its line break; reading joins them with
    // "\n" again.
    EXPECT_STREQ("line1\nline2 <&>", title.m_data);
    qor::String attr;
    in.readSingleStringVariable("attr", found, attr, nullptr);
    EXPECT_STREQ("a<b\nc", attr.m_data);
    qor::Array<qor::String> names;
    in.readMultipleStringVariables("names", found, names, nullptr);
    ASSERT_EQ(2u, names.getSize());
    EXPECT_STREQ("a&b", names.getData()[0].m_data);
    EXPECT_STREQ("q\"uote", names.getData()[1].m_data);
    bool_t flag = 0;
    in.readSingleBooleanVariable("flag", found, flag, nullptr);
    EXPECT_EQ(1, flag);
    in.endReadSingleObject();
}

TEST_F(XmlFormat, DeserializerValueRules)
{
    // "n" exists both as attribute and as element so that the precedence can be checked, and the
    // lists contain words and separators at the edge of what the readers accept.
    OpenDocument doc("<o n=\"5\" t=\"TRUE\" t1=\"1\" s=\"a&lt;b\">\n"
                     "<n> 7 </n><list>1 2 3</list><tab>1\t2</tab><b>TRUE ab FALSE True</b>"
                     "<f>1 2</f><str>\"&amp;lt;\" \"a&amp;\"</str><empty />"
                     "<objs><item class=\"NULL\" /><item /></objs></o>");
    ASSERT_TRUE(doc.m_opened);
    qor::XmlDeserializer& in = doc.m_deserializer;
    // Starts at 1 so that the check below proves the call itself resets it.
    bool_t found = 1;
    int32_t value = -1;
    // Before any begin step nothing is read.
    in.readSingleInt32Variable("o", found, value, nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(-1, value);

    in.beginReadSingleObject("o", found);
    ASSERT_TRUE(found);
    // The element has no class attribute, which yields an empty class name and not a failure.
    EXPECT_STREQ("", in.getLastClassName().m_data);
    in.readSingleInt32Variable("n", found, value, nullptr);
    EXPECT_EQ(5, value);  // the attribute wins over the element
    in.readSingleInt32Variable("list", found, value, nullptr);
    // A single read takes the first number and ignores the rest. The next case shows that a tab
    // ends a number just as a blank does.
    EXPECT_EQ(1, value);
    in.readSingleInt32Variable("tab", found, value, nullptr);
    EXPECT_EQ(1, value);
    bool_t flag = 0;
    in.readSingleBooleanVariable("t", found, flag, nullptr);
    EXPECT_EQ(1, flag);
    in.readSingleBooleanVariable("t1", found, flag, nullptr);
    // The flag was 1 from the previous read, so 0 shows the call wrote it. The text "1" is not
    // accepted as true.
    EXPECT_EQ(0, flag);
    // bool_t and uint8_t share a type but not a rule.
    uint8_t byte = 0;
    in.readSingleUInt8Variable("n", found, byte, nullptr);
    EXPECT_EQ(5, byte);

    qor::Array<bool_t> flags;
    in.readMultipleBooleanVariables("b", found, flags, nullptr);
    ASSERT_EQ(4u, flags.getSize());
    EXPECT_EQ(1, flags.getData()[0]);
    EXPECT_EQ(0, flags.getData()[1]);
    EXPECT_EQ(0, flags.getData()[2]);
    EXPECT_EQ(0, flags.getData()[3]);  // the count includes "ab": the last entry starts at zero

    float fixed[3] = {9, 9, 9};
    in.readFixedMultipleFloatVariables("f", found, 3, fixed, nullptr);
    EXPECT_EQ(1.0f, fixed[0]);
    EXPECT_EQ(2.0f, fixed[1]);
    // The text has two numbers for three places. The third keeps the caller's 9 instead of being
    // zeroed.
    EXPECT_EQ(9.0f, fixed[2]);

    qor::Array<qor::String> strings;
    in.readMultipleStringVariables("str", found, strings, nullptr);
    ASSERT_EQ(2u, strings.getSize());
    // Entities are decoded exactly once: &amp;lt; becomes &lt; and is not turned into "<" by a
    // second pass.
    EXPECT_STREQ("&lt;", strings.getData()[0].m_data);
    EXPECT_STREQ("a&", strings.getData()[1].m_data);
    qor::String s;
    in.readSingleStringVariable("s", found, s, nullptr);
    EXPECT_STREQ("a<b", s.m_data);
    in.readSingleStringVariable("missing", found, s, nullptr);
    EXPECT_FALSE(found);
    // A missing string empties the target, which held "a<b" before. The integer read ahead of the
    // first begin step left its target alone instead.
    EXPECT_STREQ("", s.m_data);

    qor::Array<int32_t> kept;
    kept.pushBack(42);
    in.readMultipleInt32Variables("empty", found, kept, nullptr);
    // An element without content counts as found, but the array is not touched and keeps its 42.
    // Callers cannot take found as a sign that the array was refilled.
    EXPECT_TRUE(found);
    ASSERT_EQ(1u, kept.getSize());
    EXPECT_EQ(42, kept.getData()[0]);
    in.readMultipleInt32Variables("absent", found, kept, nullptr);
    EXPECT_FALSE(found);

    in.beginReadMultipleVariables("objs", found, nullptr);
    ASSERT_TRUE(found);
    // The count comes from the item elements of the list, including the one without a class.
    EXPECT_EQ(2u, in.getLastCount());
    in.beginReadSingleObjectItem(0, found);
    EXPECT_TRUE(found);
    EXPECT_STREQ("NULL", in.getLastClassName().m_data);
    in.beginReadSingleObjectItem(1, found);  // still opened from the list element
    EXPECT_TRUE(found);
    EXPECT_STREQ("", in.getLastClassName().m_data);
    in.endReadSingleObjectItem();
    // Valid indexes are 0 and 1. Index 2 is not found and opens nothing, so no end step follows
    // it.
    in.beginReadSingleObjectItem(2, found);
    EXPECT_FALSE(found);
    in.endReadMultipleVariables(255);
    in.endReadSingleObject();

    // Unbalanced end steps leave the cursor nowhere: reads find nothing and nothing breaks.
    in.endReadSingleObject();
    in.endReadSingleObject();
    in.readSingleInt32Variable("n", found, value, nullptr);
    EXPECT_FALSE(found);
    in.beginReadSingleVariable("o", found);
    EXPECT_FALSE(found);
}

TEST_F(XmlFormat, TruncatedAndGarbageInputsNeverCrash)
{
    qor::XmlSerializer out;
    ASSERT_TRUE(out.begin());
    const int32_t events[6] = {1, 2, 3, 4, 5, 6};
    out.beginWriteVariable("xml", 1);
    out.writeSingleStringVariable("version", "1.0", 1, nullptr);
    out.endWriteVariable();
    out.beginWriteObject("fileObject", "Events");
    out.writeSingleUInt32Variable("framerate", 60, 0, 0, nullptr);
    out.writeMultipleInt32Variables("mouseEvents", 6, events, 6, 0, nullptr);
    out.writeSingleStringVariable("s", "x\ny", 0, nullptr);
    out.endWriteObject();
    const std::string text = outputOf(out);

    // A prefix that ends inside an element logs a WARNING, so the threshold is raised to keep the
    // loop from printing one after another.
    m_data->m_logLevel = qor::LOG_LEVEL_ERROR;
    // The bound is inclusive: the last round reads the complete document, and the first one passes
    // a size of 0, where the pointer of the empty vector may be null.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        // A heap copy of exactly the prefix: ASan sees any read past it.
        std::vector<char> prefix(text.begin(), text.begin() + cut);
        qor::XmlDeserializer in;
        if (!in.begin(prefix.data(), prefix.size())) continue;
        bool_t found = 0;
        in.beginReadSingleObject("fileObject", found);
        uint32_t framerate = 0;
        qor::Array<int32_t> values;
        qor::String s;
        // The results are not checked here. The reads run whether or not the object was found,
        // since a missing element has to be harmless as well.
        in.readSingleUInt32Variable("framerate", found, framerate, nullptr);
        in.readMultipleInt32Variables("mouseEvents", found, values, nullptr);
        in.readSingleStringVariable("s", found, s, nullptr);
        if (found) in.endReadSingleObject();
        in.end();
    }
    // A fixed seed makes the same inputs come up in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition.
    uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 1 to 37 and then start over: round 36 gives 37 bytes and round 37 gives
        // 1 again.
        std::vector<char> garbage(1 + round % 37);
        for (char& c : garbage) {
            seed = seed * 1103515245u + 12345u;
            // The literal has twelve characters, so the remainder never selects its terminator.
            // Anyone changing the set has to change the 12 with it. Markup characters dominate,
            // and the two high bytes add broken UTF-8.
            c = "<>/?=\" \nab\x80\xC3"[(seed >> 16) % 12];
        }
        ParsedXml xml(std::string(garbage.begin(), garbage.end()));
        // The rule for any input: a tree is present exactly when parse reports success.
        EXPECT_EQ(xml.m_result != 0, xml.root() != nullptr);
    }
}
