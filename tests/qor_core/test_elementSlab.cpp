// The memory of parsed element trees: one slab per parse, given back whole once the last block of
// it is freed, whichever node, tree or thread frees it last.
#include "qor_json.h"
#include "qor_memory.h"
#include "qor_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using qor::JsonElement;
using qor::WrappedString;
using qor::XmlElement;

std::string textOf(const WrappedString& view)
{
    return view.m_data != nullptr ? std::string(view.m_data, view.m_length) : std::string();
}

// A parser of either format over the bytes of `text`, which must outlive it.
template <class Parser>
class ParsedText {
public:
    explicit ParsedText(const std::string& text)
    {
        qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
        input->bindFixedSizeData(const_cast<char*>(text.data()), text.size());
        m_parser.setInputData(input);
        input->release();
        m_parsed = m_parser.parse();
    }

    Parser m_parser;
    bool_t m_parsed = 0;
};

// An XML document of `items` items with three attributes and two children each: many slab
// chunks. With distinctNames, every item has its own tag name, so the root's child map outgrows
// what a slab block holds.
std::string xmlDocument(int items, bool distinctNames = false)
{
    std::string text = "<?xml version=\"1.0\"?>\n<list>\n";
    for (int index = 0; index < items; ++index) {
        const std::string name = distinctNames ? "item" + std::to_string(index) : "item";
        const std::string number = std::to_string(index);
        text += "  <" + name + " id=\"" + number + "\" name=\"n" + number + "\" weight=\"1.5\">\n"
                "    <tags> " + number + " 1 2 </tags>\n    <label>caption</label>\n  </" + name + ">\n";
    }
    return text + "</list>";
}

std::string jsonDocument(int items)
{
    std::string text = "\"fileObject\":{\"class\":\"Catalog\", \"items\":[";
    for (int index = 0; index < items; ++index) {
        const std::string number = std::to_string(index);
        text += std::string(index == 0 ? "" : ",") + "\n  {\"id\":" + number + ", \"name\":\"n" + number +
                "\", \"tags\":[1, 2], \"child\":{\"a\":1}}";
    }
    return text + "\n]}";
}

// The amount of counted memory of the scope's start is back at its end.
class CountedMemoryBack {
public:
    CountedMemoryBack() : m_before(qor_getProcessMemoryAmount()) {}
    ~CountedMemoryBack() { EXPECT_EQ(m_before, qor_getProcessMemoryAmount()); }

    unsigned long m_before;
};

TEST(ElementSlab, EveryTreeGivesItsMemoryBack)
{
    // Document, and the number of distinct child names of its "list" element (-1: no such element).
    const struct {
        std::string m_text;
        int m_names;
    } documents[] = {{xmlDocument(400), 1}, {xmlDocument(300, true), 300}, {std::string(), -1}, {"<a></a>", -1}};
    for (const auto& document : documents) {
        CountedMemoryBack check;
        ParsedText<qor::XmlParser> parsed(document.m_text);
        ASSERT_TRUE(parsed.m_parsed);
        // Parsing again releases the first tree before building the second.
        ASSERT_TRUE(parsed.m_parser.parse());
        const qor::XmlElement::Base* list = parsed.m_parser.getElementTree()->findNode(WrappedString("list", 0), 0);
        EXPECT_EQ(document.m_names, list != nullptr ? (int)list->getNodes()->getSize() : -1);
    }
    for (int items : {0, 1, 500}) {
        CountedMemoryBack check;
        const std::string text = jsonDocument(items);
        ParsedText<qor::JsonParser> parsed(text);
        ASSERT_TRUE(parsed.m_parsed);
        const JsonElement* object = static_cast<JsonElement*>(parsed.m_parser.getElementTree()->findNode(WrappedString("fileObject", 0)));
        ASSERT_NE(object, nullptr);
        const JsonElement* items_ = static_cast<JsonElement*>(object->findNode(WrappedString("items", 0)));
        ASSERT_NE(items_, nullptr);
        EXPECT_EQ((unsigned int)items, items_->getNumOfItems());
    }
}

// A parse that ends cut releases what it built while its slab is still being filled.
TEST(ElementSlab, CutDocumentsGiveTheirMemoryBack)
{
    const std::string whole = xmlDocument(50);
    CountedMemoryBack check;
    ParsedText<qor::XmlParser> xml(whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(xml.m_parsed);
    EXPECT_EQ(xml.m_parser.getElementTree(), nullptr);
    const std::string json = jsonDocument(50);
    ParsedText<qor::JsonParser> cut(json.substr(0, json.size() / 2));
    EXPECT_FALSE(cut.m_parsed);
}

// End tags are elements freed during the parse: their blocks serve the elements that follow, so
// a document of element pairs holds no more memory than the same elements self-closed.
TEST(ElementSlab, BlocksFreedDuringTheParseServeAgain)
{
    std::string pairs = "<r>", selfClosed = "<r>";
    for (int index = 0; index < 2000; ++index) {
        pairs += "<a x=\"1\"></a>";
        selfClosed += "<a x=\"1\"/>";
    }
    pairs += "</r>";
    selfClosed += "</r>";
    const unsigned long before = qor_getProcessMemoryAmount();
    unsigned long heldByPairs = 0, heldBySelfClosed = 0;
    {
        ParsedText<qor::XmlParser> parsed(pairs);
        heldByPairs = qor_getProcessMemoryAmount() - before;
    }
    {
        ParsedText<qor::XmlParser> parsed(selfClosed);
        heldBySelfClosed = qor_getProcessMemoryAmount() - before;
    }
    EXPECT_GT(heldBySelfClosed, 0u);
    // One chunk of slack: the two parses may end in different places of their last chunk.
    EXPECT_LE(heldByPairs, heldBySelfClosed + 64 * 1024);
}

// A node kept beyond its tree and its parser keeps the memory it stands in; the memory goes when
// that node goes, from this thread or another one.
TEST(ElementSlab, NodesKeptBeyondTheirTreeStayUsable)
{
    const std::string text = xmlDocument(200);
    for (bool otherThread : {false, true}) {
        CountedMemoryBack check;
        XmlElement* kept = nullptr;
        unsigned long whileParsed = 0;
        {
            ParsedText<qor::XmlParser> parsed(text);
            whileParsed = qor_getProcessMemoryAmount();
            XmlElement* list = static_cast<XmlElement*>(parsed.m_parser.getElementTree()->findNode(WrappedString("list", 0), 0));
            ASSERT_NE(list, nullptr);
            kept = static_cast<XmlElement*>(list->findNode(WrappedString("item", 0), 7));
            kept->addRef();
        }
        EXPECT_GT(qor_getProcessMemoryAmount(), check.m_before);
        EXPECT_LE(qor_getProcessMemoryAmount(), whileParsed);
        const qor::ElementAttributes& attributes = kept->getAttributes();
        ASSERT_NE(attributes.findConst(WrappedString("id", 0)), attributes.endConst());
        EXPECT_EQ("7", textOf(attributes.findConst(WrappedString("id", 0))->m_second));
        EXPECT_EQ(" 7 1 2 ", textOf(static_cast<XmlElement*>(kept->findNode(WrappedString("tags", 0), 0))->getContent()));
        if (otherThread) {
            std::thread releaser([kept] { kept->release(); });
            releaser.join();
        } else {
            kept->release();
        }
    }
}

// The children of one name are listed in an array cut from the slab too; adding to it after the
// parse moves it out to the counted allocator, and both blocks go back.
TEST(ElementSlab, ChildListsGrowAfterTheParse)
{
    const std::string text = xmlDocument(30);
    CountedMemoryBack check;
    ParsedText<qor::XmlParser> parsed(text);
    XmlElement* list = static_cast<XmlElement*>(parsed.m_parser.getElementTree()->findNode(WrappedString("list", 0), 0));
    ASSERT_NE(list, nullptr);
    for (int index = 0; index < 200; ++index) {
        XmlElement* added = new XmlElement();
        list->pushBack(WrappedString("item", 0), added);
        added->release();
    }
    const XmlElement::NodeArray* items = list->findVectorOfNodes(WrappedString("item", 0));
    ASSERT_EQ(230u, items->getSize());
    const XmlElement* last = static_cast<const XmlElement*>(items->getData()[29]);
    EXPECT_EQ("29", textOf(last->getAttributes().findConst(WrappedString("id", 0))->m_second));
    EXPECT_EQ(0u, static_cast<const XmlElement*>(items->getData()[30])->getAttributes().getSize());
}

// Blocks given back one at a time after the parse, outside any tree release (attributes removed
// from parsed elements), count down their slab as a release does.
TEST(ElementSlab, SingleBlocksFreedAfterTheParse)
{
    const std::string text = xmlDocument(300);
    CountedMemoryBack check;
    ParsedText<qor::XmlParser> parsed(text);
    XmlElement* list = static_cast<XmlElement*>(parsed.m_parser.getElementTree()->findNode(WrappedString("list", 0), 0));
    ASSERT_NE(list, nullptr);
    const XmlElement::NodeArray* items = list->findVectorOfNodes(WrappedString("item", 0));
    ASSERT_EQ(300u, items->getSize());
    for (unsigned long index = 0; index < items->getSize(); ++index) {
        XmlElement* item = static_cast<XmlElement*>(items->getData()[index]);
        EXPECT_EQ(1u, item->getMutableAttributes().remove(WrappedString("id", 0)));
        EXPECT_EQ(2u, item->getAttributes().getSize());
    }
}

// One node may hold nodes of several parses and nodes made by hand: releasing it gives every
// slab back, and nodes made outside a parse come from the counted allocator one by one.
TEST(ElementSlab, TreesMixingSeveralParses)
{
    const std::string first = xmlDocument(30), second = jsonDocument(30);
    CountedMemoryBack check;
    XmlElement* holder = new XmlElement();
    JsonElement* jsonHolder = new JsonElement();
    {
        ParsedText<qor::XmlParser> xml(first);
        ParsedText<qor::XmlParser> again(first);
        ParsedText<qor::JsonParser> json(second);
        XmlElement* list = static_cast<XmlElement*>(xml.m_parser.getElementTree()->findNode(WrappedString("list", 0), 0));
        XmlElement* otherList = static_cast<XmlElement*>(again.m_parser.getElementTree()->findNode(WrappedString("list", 0), 0));
        holder->pushBack(WrappedString("first", 0), list);
        holder->pushBack(WrappedString("second", 0), otherList);
        // A hand-made node under a parsed one goes with that tree.
        XmlElement* handMade = new XmlElement();
        list->pushBack(WrappedString("extra", 0), handMade);
        handMade->release();
        JsonElement* object = static_cast<JsonElement*>(json.m_parser.getElementTree()->findNode(WrappedString("fileObject", 0)));
        jsonHolder->insertItem(object);
    }
    EXPECT_EQ(30u, holder->findNode(WrappedString("first", 0), 0)->findVectorOfNodes(WrappedString("item", 0))->getSize());
    ASSERT_EQ(1u, jsonHolder->getNumOfItems());
    EXPECT_EQ("Catalog", textOf(jsonHolder->getItem(0)->getAttributes().findConst(WrappedString("class", 0))->m_second));
    holder->release();
    jsonHolder->release();
}

} // namespace
