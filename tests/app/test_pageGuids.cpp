// The element GUIDs of both generated pages as the application loads them: the widget tree and the
// skins of the page's embedded pack. A neighbour link is looked up among its element's siblings, so
// a GUID shared by copies of one node is harmless only while each copy sits under its own parent and
// every link names a sibling.
#include "app_test_support.h"
#include "pallimex_resources.h"
#include "qor_api_core.h"
#include "qor_graphicsWrappers.h"
#include "qor_guiWrappers.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pageGuidsTests {

namespace {

struct Placed {
    const qor::IElement* element;
    const qor::IElement* parent;
};

std::vector<const qor::IElement*> childrenOf(const qor::IElement* element)
{
    std::vector<const qor::IElement*> children;
    const qor::IListOfObjects* nodes = element->getNodes();
    if (nodes == nullptr) return children;
    for (auto it = nodes->beginConst(); it != nodes->endConst(); ++it)
        if (auto* child = dynamic_cast<const qor::IElement*>(*it)) children.push_back(child);
    return children;
}

void collect(const qor::IElement* element, const qor::IElement* parent, std::vector<Placed>& placed)
{
    placed.push_back({element, parent});
    for (const qor::IElement* child : childrenOf(element)) collect(child, element, placed);
}

std::string nameOf(const qor::IElement* element) { return element->getName().m_data; }

// The GUID's text as the log writes it.
std::string guidText(const guid_t& guid)
{
    char text[40];
    const unsigned char* bytes = guid.m_bytes;
    snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
             bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
             bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

class PageGuids : public appTest::StartedFramework {};

} // namespace

TEST_F(PageGuids, AGuidIsOneNodesOrItsCopiesAndEveryNeighbourLinkNamesASibling)
{
    const std::string directory = appTest::applicationDirectory();
    if (directory.empty()) return;
    for (const char* path : {"data\\testcpu_guipage.qgp", "data\\testgpu_guipage.qgp"}) {
        SCOPED_TRACE(path);
        qor::IObject* object = qor_loadFromFile(path, qor::String(), qor::String(directory.c_str()));
        auto* page = dynamic_cast<qor::IGuiPage2D<float>*>(object);
        ASSERT_NE(nullptr, page) << "the generated page did not load (build the tree first)";

        std::vector<Placed> placed;
        collect(page->getRoot(), nullptr, placed);
        size_t skins = 0;
        const qor::IResourcesPack* pack = page->getEmbeddedResourcesPack();
        const qor::IResourcesCategory* templates =
            pack != nullptr ? pack->getCategory(0, pallimex::TEMPLATES_CATEGORY_NAME) : nullptr;
        ASSERT_NE(nullptr, templates);
        const qor::IHashMapOfObjects<guid_t>* resources = templates->getResources();
        ASSERT_NE(nullptr, resources);
        for (auto it = resources->beginConst(); it != resources->endConst(); ++it) {
            auto* skin = dynamic_cast<const qor::ITemplate2D<float>*>(it->m_second);
            if (skin == nullptr || skin->getContent(0) == nullptr) continue;
            collect(skin->getContent(0), nullptr, placed);
            ++skins;
        }
        EXPECT_GT(skins, 30u);

        // Copies of one node share its GUID: each copy under a parent of its own.
        std::map<std::string, std::vector<Placed> > byGuid;
        for (const Placed& node : placed)
            if (node.element->getGUID() != guid_t()) byGuid[guidText(node.element->getGUID())].push_back(node);
        std::set<std::string> shared;
        for (const auto& entry : byGuid) {
            if (entry.second.size() < 2) continue;
            std::set<const qor::IElement*> parents;
            for (const Placed& copy : entry.second) {
                EXPECT_EQ(nameOf(entry.second[0].element), nameOf(copy.element)) << entry.first;
                EXPECT_TRUE(parents.insert(copy.parent).second)
                    << nameOf(copy.element) << " twice under one parent with " << entry.first;
            }
            shared.insert(nameOf(entry.second[0].element));
        }
        // The menu box puts its one pair of scroll bars into the client container of every aspect.
        EXPECT_EQ((std::set<std::string>{"MenuBoxHScrollBar", "MenuBoxVScrollBar"}), shared);

        for (const Placed& node : placed) {
            const auto* element = dynamic_cast<const qor::IElement2D<float>*>(node.element);
            if (element == nullptr || node.parent == nullptr) continue;
            const struct {
                const char* name;
                guid_t guid;
            } links[4] = {{"hConstraintPrev", element->getHConstraintPrev().getGUID()},
                          {"vConstraintPrev", element->getVConstraintPrev().getGUID()},
                          {"hConstraintNext", element->getHConstraintNext().getGUID()},
                          {"vConstraintNext", element->getVConstraintNext().getGUID()}};
            for (const auto& link : links) {
                if (link.guid == guid_t()) continue;
                size_t siblings = 0;
                for (const qor::IElement* sibling : childrenOf(node.parent))
                    siblings += sibling->getGUID() == link.guid;
                EXPECT_EQ(1u, siblings) << nameOf(node.element) << "'s " << link.name << " " << guidText(link.guid)
                                        << " under " << nameOf(node.parent);
            }
        }
        page->release();
    }
}

} // namespace pageGuidsTests
