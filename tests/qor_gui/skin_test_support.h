// The skin builders' tests: a registry with the gui module started (the system module stood in for,
// so that no display is opened), materials of their own, and a dump of a template's tree that names
// the materials and templates by what they stand for.
#ifndef QOR_TEST_SKIN_TEST_SUPPORT_H
#define QOR_TEST_SKIN_TEST_SUPPORT_H

#include "../qor_core/object_test_support.h"
#include "qor_api_graphics.h"
#include "qor_api_physics.h"
#include "qor_genericEngine2D.h"
#include "qor_guiMain.h"
#include "qor_memory.h"
#include "qor_multiAspect.h"
#include "qor_page.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesHandler.h"
#include "qor_resourcesPack.h"
#include "qor_utils.h"
#include "qor_widget.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace skinTest {

using Template = qor::ITemplate2D<float>;
using Element = qor::IElement2D<float>;

// Until the button widget class is registered, a widget answering to the button interface under
// the button's registered name stands in for it in the skins' embedded widgets.
class StandInButton : public qor::Widget2D<float>, public virtual qor::IButtonWidget2D<float> {
    typedef float T;

public:
    QOR_IBUTTON_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
    const qor::String& getClassName() const override
    {
        return qor_getNameAssociatedToType<qor::IButtonWidget2D<float> >(nullptr);
    }
    qor::IObject* clone() const override
    {
        StandInButton* copy = new StandInButton();
        copy->copyUnsafe(this);
        return copy;
    }
};

// A GUID as a map key.
inline std::string guidKey(const guid_t& guid) { return std::string(reinterpret_cast<const char*>(&guid), sizeof(guid)); }

// Likewise for the scroll bar widget class.
class StandInScrollBar : public qor::Widget2D<float>, public virtual qor::IScrollBarWidget2D<float> {
    typedef float T;

public:
    QOR_ISCROLL_BAR_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
    const qor::String& getClassName() const override
    {
        return qor_getNameAssociatedToType<qor::IScrollBarWidget2D<float> >(nullptr);
    }
    qor::IObject* clone() const override
    {
        StandInScrollBar* copy = new StandInScrollBar();
        copy->copyUnsafe(this);
        return copy;
    }
};

inline bool_t startSystemWithoutDisplay(qor::ApplicationData* data) { return data->coreInitialize(); }

class StartedSkins : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_GUI] = &qor::guiInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &startSystemWithoutDisplay;
        ASSERT_TRUE(m_data->guiInitialize());
        standIn<qor::IButtonWidget2D<float>, StandInButton>();
        standIn<qor::IScrollBarWidget2D<float>, StandInScrollBar>();
    }
    void TearDown() override
    {
        for (auto& held : m_materials) held.second->release();
        for (auto& held : m_templates) held.second->release();
        CurrentRegistry::TearDown();
    }

    // Registers the stand-in under the interface's name unless the real class is there.
    template <class Interface, class StandIn>
    void standIn()
    {
        const qor::String& name = qor_getNameAssociatedToType<Interface>(nullptr);
        if (m_data->m_objectAllocators.findConst(name) == m_data->m_objectAllocators.endConst())
            qor_addObjectAllocator<StandIn>();
    }

    // A material the test names; the dump shows the name for its GUID.
    qor::IMaterial* material(const std::string& name)
    {
        qor::IMaterial*& made = m_materials[name];
        if (made == nullptr) {
            made = qor_createObject<qor::IMaterial>();
            m_names[key(made->getGUID())] = name;
        }
        return made;
    }
    // A template passed in to be embedded, named likewise.
    Template* boundTemplate(const std::string& name)
    {
        Template*& made = m_templates[name];
        if (made == nullptr) {
            made = qor_createObject<qor::ITemplate2D<float> >();
            m_names[key(made->getGUID())] = name;
        }
        return made;
    }

    // The tree dump of the element, materials and templates by their names.
    std::string dump(const qor::IElement* element);
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }

    static std::string key(const guid_t& guid) { return guidKey(guid); }
    std::string nameOf(const guid_t& guid) const
    {
        auto found = m_names.find(key(guid));
        return found == m_names.end() ? "?" : found->second;
    }

    std::map<std::string, qor::IMaterial*> m_materials;
    std::map<std::string, Template*> m_templates;
    std::map<std::string, std::string> m_names;
};

// Numbers as the dumps write them: integers without decimals.
inline std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

inline std::string rectText(const qor::Rect<float>& rect)
{
    return "(" + number(rect.x) + ", " + number(rect.y) + ", " + number(rect.width) + ", " + number(rect.height) + ")";
}

// "(x, y, w, h) xA yA wA hA" with the anchors as numbers, then the limits when not 0 / 65536 and the
// origin when not (0, 0) at 0 0.
inline std::string canvasText(const qor::ExtRect<float>& canvas)
{
    std::string text = rectText(canvas) + " " + std::to_string(canvas.xAnchor) + " " + std::to_string(canvas.yAnchor) +
                       " " + std::to_string(canvas.widthAnchor) + " " + std::to_string(canvas.heightAnchor);
    if (canvas.minWidth != 0 || canvas.minHeight != 0) text += " min " + number(canvas.minWidth) + "x" + number(canvas.minHeight);
    if (canvas.maxWidth != 65536 || canvas.maxHeight != 65536)
        text += " max " + number(canvas.maxWidth) + "x" + number(canvas.maxHeight);
    if (canvas.origin.x != 0 || canvas.origin.y != 0 || canvas.origin.xAnchor != 0 || canvas.origin.yAnchor != 0)
        text += " origin (" + number(canvas.origin.x) + ", " + number(canvas.origin.y) + ") " +
                std::to_string(canvas.origin.xAnchor) + " " + std::to_string(canvas.origin.yAnchor);
    return text;
}

// The children of an element, in order.
inline std::vector<Element*> childrenOf(const qor::IElement* element)
{
    std::vector<Element*> children;
    qor::IListOfObjects* nodes = element->getNodes();
    if (nodes == nullptr) return children;
    for (auto it = nodes->beginConst(); it != nodes->endConst(); ++it) children.push_back(dynamic_cast<Element*>(*it));
    return children;
}

// The aspects of a multi-aspect content in order: "action-state-feature".
inline std::vector<qor::IElementAspect*> aspectsOf(const qor::IElement* content)
{
    std::vector<qor::IElementAspect*> aspects;
    auto multi = dynamic_cast<const qor::MultiAspectElement2D<float>*>(content);
    if (multi == nullptr || multi->m_multiAspect.m_aspects == nullptr) return aspects;
    for (auto it = multi->m_multiAspect.m_aspects->beginConst(); it != multi->m_multiAspect.m_aspects->endConst(); ++it)
        aspects.push_back(dynamic_cast<qor::IElementAspect*>(it->m_second));
    return aspects;
}

inline std::string aspectName(const qor::IElementAspect* aspect)
{
    return std::string(aspect->getAction().m_data) + "-" + aspect->getState().m_data + "-" + aspect->getFeature().m_data;
}

// The count of the template content's elements whose names match the pattern ("*" any run).
inline size_t countMatching(const qor::ITemplate2D<float>* made, const char* pattern)
{
    qor::IListOfObjects* found =
        made->getContent(0)->findElementsByNameAndIndexRange(qor::String(pattern), 0, 0xFFFFFFFF, 1, nullptr);
    const size_t count = found != nullptr ? found->getSize() : 0;
    if (found != nullptr) found->release();
    return count;
}

// Every element below root (root included) whose name is exactly name.
inline void collectNamed(Element* root, const std::string& name, std::vector<Element*>& found)
{
    if (root == nullptr) return;
    if (name == root->getName().m_data) found.push_back(root);
    for (Element* child : childrenOf(root)) collectNamed(child, name, found);
}
inline std::vector<Element*> named(Element* root, const std::string& name)
{
    std::vector<Element*> found;
    collectNamed(root, name, found);
    return found;
}

// The dump of one element and its subtree, one line per element, two spaces per level:
// name kind rect canvas flags [fill/stroke material colour] [collision] [departure] [text].
class TreeDump {
public:
    explicit TreeDump(std::function<std::string(const guid_t&)> nameOf) : m_nameOf(std::move(nameOf)) {}

    std::string element(const qor::IElement* node, int depth = 0) const
    {
        std::ostringstream out;
        write(out, dynamic_cast<const Element*>(node), depth);
        return out.str();
    }

    std::string attribute(const qor::IElement* node, uint32_t index, const char* label = nullptr) const
    {
        auto drawing = dynamic_cast<qor::IDrawingAttribute*>(node->getGraphicsAttribute(index));
        if (drawing == nullptr) return "";
        std::string text = std::string(label != nullptr ? label : index == 0 ? " fill " : " stroke ") +
                           m_nameOf(drawing->getMaterial().m_guid);
        if (!drawing->isEnabled()) text += " disabled";
        auto colour = dynamic_cast<qor::IVariableValue<qor::ColorRGBA<float> >*>(drawing->getMaterialUniform(0));
        if (colour != nullptr) {
            const qor::ColorRGBA<float>& c = colour->getValue();
            text += " " + std::string(colour->getName().m_data) + "(" + number(c.r) + ", " + number(c.g) + ", " +
                    number(c.b) + ", " + number(c.a) + ")";
        }
        return text;
    }

private:
    void write(std::ostringstream& out, const Element* node, int depth) const
    {
        if (node == nullptr) {
            out << std::string(depth * 2, ' ') << "NULL\n";
            return;
        }
        out << std::string(depth * 2, ' ') << node->getName().m_data << " " << kindOf(node);
        if (auto rect = dynamic_cast<const qor::IRectElement2D<float>*>(node)) out << " rect " << rectText(rect->getRect());
        if (auto text = dynamic_cast<const qor::ITextElement2D<float>*>(node)) out << " rect " << rectText(text->getRect());
        if (auto framed = dynamic_cast<const qor::IFramedRectElement2D<float>*>(node))
            out << " crop " << rectText(node->getCropRect()) << " over " << rectText(framed->getOverRect()) << " outer "
                << rectText(framed->getOuterRect()) << " inner " << rectText(framed->getInnerRect()) << " filled "
                << rectText(framed->getFilledRect());
        out << " canvas " << canvasText(node->getCanvasRect());
        if (!node->hasUseCanvasRect()) out << " no-canvas";
        if (node->isStretchedToCanvas()) out << " stretch";
        if (node->hasClipContent()) out << " clip";
        if (node->isHidden(0)) out << " hidden";
        if (!node->isEnabled()) out << " disabled";
        if (auto rect = dynamic_cast<const qor::IRectElement2D<float>*>(node))
            if (rect->hasFitRectToCanvasSize()) out << " fit";
        out << attribute(node, 1) << attribute(node, 0);
        if (auto collision = dynamic_cast<qor::ICollisionAttribute*>(node->getPhysicsAttribute(0)))
            out << " collision " << collision->getEventString().m_data << "@" << collision->getEventParent();
        if (node->getShortcutDepartureTargetName().getLength() > 0)
            out << " departs " << node->getShortcutDepartureTargetParentKeyword().m_data << "/"
                << node->getShortcutDepartureTargetName().m_data << "/" << node->getShortcutDepartureTargetIndex();
        if (auto text = dynamic_cast<const qor::ITextElement2D<float>*>(node))
            out << " font " << text->getFont().m_family.m_data << " " << number(text->getFont().m_size) << " indent "
                << static_cast<int>(text->getIndentation()) << " page " << static_cast<int>(text->getPage().m_pageType)
                << " v " << text->getPage().m_vPlacement;
        if (auto text = dynamic_cast<const qor::ITextElement2D<float>*>(node)) {
            const qor::TextPage& page = text->getPage();
            if (page.m_pageType == qor::TextPageTypeEnum::MULTILINE)
                out << " margins " << number(page.m_marginLeft) << "," << number(page.m_marginRight) << " newline "
                    << int(page.m_marginNewline) << " cursor " << int(page.m_enableCursor) << " selection "
                    << int(page.m_enableSelection) << " feedback '" << node->getGraphicsFeedbackPath().m_data << "'@"
                    << node->getGraphicsFeedbackParentCount();
            out << attribute(node, 2, " cursor ") << attribute(node, 3, " selection ");
        }
        if (auto instance = dynamic_cast<const qor::IInstanceElement2D<float>*>(node)) {
            out << " template " << m_nameOf(const_cast<qor::IInstanceElement2D<float>*>(instance)->getMutableReference().m_guid);
            if (auto widget = dynamic_cast<const qor::IWidget2D<float>*>(node)) {
                out << " events " << widget->getEventParentCount();
                if (widget->hasForcedFocus()) out << " forced";
            }
        }
        out << "\n";
        for (Element* child : childrenOf(node)) write(out, child, depth + 1);
    }

    static std::string kindOf(const Element* node)
    {
        if (dynamic_cast<const qor::IButtonWidget2D<float>*>(node)) return "button";
        if (dynamic_cast<const qor::IMultiAspectElement2D<float>*>(node)) return "multi";
        if (dynamic_cast<const qor::IFramedRectElement2D<float>*>(node)) return "framed";
        if (dynamic_cast<const qor::ITextElement2D<float>*>(node)) return "text";
        if (dynamic_cast<const qor::IClientAreaElement2D<float>*>(node)) return "client";
        if (dynamic_cast<const qor::IRectElement2D<float>*>(node)) return "rect";
        if (dynamic_cast<const qor::IDockingLayoutElement2D<float>*>(node)) return "docking";
        return "element";
    }

    std::function<std::string(const guid_t&)> m_nameOf;
};

inline std::string StartedSkins::dump(const qor::IElement* element)
{
    TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
    return dumper.element(element);
}

// "name type: path; path" of each descriptor of the template, in order.
inline std::vector<std::string> descriptorsOf(const Template* made)
{
    std::vector<std::string> rows;
    auto dynamic = dynamic_cast<const qor::IDynamicTemplate2D<float>*>(made);
    if (dynamic == nullptr) return rows;
    const qor::IHashMapOfObjects<qor::String>* descriptors = dynamic->getVariableDescriptors();
    if (descriptors == nullptr) return rows;
    for (auto it = descriptors->beginConst(); it != descriptors->endConst(); ++it) {
        auto descriptor = dynamic_cast<qor::IVariableDescriptorAbstract*>(it->m_second);
        std::string row = std::string(descriptor->getName().m_data) + " " + descriptor->getClassName().m_data + ":";
        const qor::List<qor::String>& paths = descriptor->getPropagationPaths();
        for (auto path = paths.beginConst(); path != paths.endConst(); ++path) row += std::string(" ") + path->m_data;
        rows.push_back(row);
    }
    return rows;
}

// A new widget of the class registered for I, shown through the template and unfolded, as a page
// does when it lays the widget out; null when the class is missing.
template <class I>
I* unfoldedWidget(Template* shown)
{
    I* widget = dynamic_cast<I*>(qor_createObjectFromName(qor_getNameAssociatedToType<I>(nullptr)));
    if (widget == nullptr) return nullptr;
    widget->getMutableReference().refObject(shown, shown->getGUID());
    // Resolved, as a page's look-up by GUID leaves it.
    widget->getMutableReference().setDirty(0);
    widget->setUnfoldedAspect(dynamic_cast<Element*>(shown->getContent(0)));
    return widget;
}

// The one element of the widget's unfolded tree named name, or null.
inline Element* unfoldedPart(const qor::IInstanceElement2D<float>* widget, const std::string& name)
{
    std::vector<Element*> found = named(widget->getUnfoldedAspect(), name);
    return found.size() == 1 ? found[0] : nullptr;
}

// Sends the value (taken over) down every propagation path of the template's descriptor of that
// name into the template's own content, as an instance does into its unfolded tree; the count of
// elements that took it.
inline size_t applyVariable(const Template* made, const char* name, qor::IVariableValueAbstract* value)
{
    size_t reached = 0;
    auto dynamic = dynamic_cast<const qor::IDynamicTemplate2D<float>*>(made);
    const qor::IHashMapOfObjects<qor::String>* descriptors = dynamic != nullptr ? dynamic->getVariableDescriptors() : nullptr;
    auto found = descriptors != nullptr ? descriptors->findConst(qor::String(name)) : qor::HashMapOfObjectsIterator<qor::String>();
    qor::IElement* content = made->getContent(0);
    if (descriptors != nullptr && found != descriptors->endConst() && content != nullptr) {
        auto descriptor = dynamic_cast<qor::IVariableDescriptorAbstract*>(found->m_second);
        const qor::List<qor::String>& paths = descriptor->getPropagationPaths();
        for (auto path = paths.beginConst(); path != paths.endConst(); ++path) {
            std::string text = path->m_data;
            size_t close = text.find("].");
            if (text.compare(0, 6, "nodes[") == 0 && close != std::string::npos) {
                qor::IListOfObjects* listed = content->findElementsByNameAndIndexRange(
                    qor::String(text.substr(6, close - 6).c_str()), 0, 0xFFFFFFFF, 1, nullptr);
                if (listed != nullptr) {
                    for (auto it = listed->beginConst(); it != listed->endConst(); ++it) {
                        auto element = dynamic_cast<qor::IElement*>(*it);
                        if (element != nullptr &&
                            element->setVariableValue(qor::String(text.substr(close + 2).c_str()), value))
                            ++reached;
                    }
                    listed->release();
                }
            } else if (content->setVariableValue(*path, value)) {
                ++reached;
            }
        }
    }
    value->release();
    return reached;
}

// A page laid out by the generic engine (the engine module started before it is made), the templates
// found by GUID in its "Templates" category.
class LaidOutPage {
public:
    explicit LaidOutPage(const qor::Rect<float>& viewport)
        : m_handler(new qor::ResourcesHandler()), m_templates(new qor::ResourcesCategory()),
          m_page(new qor::GuiPage2D<float>()), m_engine(new qor::GenericEngine2D())
    {
        qor::ResourcesPack* pack = new qor::ResourcesPack();
        m_templates->setName(qor::String("Templates"));
        pack->insertCategory(m_templates);
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        m_page->setViewport(viewport);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_page);
    }
    ~LaidOutPage()
    {
        m_engine->release();
        m_page->release();
        m_templates->release();
        m_handler->release();
    }
    LaidOutPage(const LaidOutPage&) = delete;
    LaidOutPage& operator=(const LaidOutPage&) = delete;

    // A template the page's widgets find by GUID.
    void addTemplate(Template* made) { m_templates->pushBackResource(made); }
    // The widget (taken over), bound to the template and placed at the rect.
    template <class W>
    W* add(W* widget, Template* made, const qor::Rect<float>& rect)
    {
        addTemplate(made);
        widget->setCanvasRect(qor::ExtRect<float>(rect, 0, 0, 0, 0, 0, 65536, 0, 65536, qor::ExtVector2<float>()));
        widget->setUseCanvasRect(1);
        widget->getMutableReference().setGUID(made->getGUID());
        push(widget);
        widget->release();
        return widget;
    }
    // An element on the page as it comes (the page takes a reference of its own).
    void push(qor::IElement* element) { m_page->getMutableRoot(0)->pushBack(element); }
    // Two frames: the first unfolds the skins, the second lays out what the widgets wrote.
    bool_t layOut()
    {
        for (int frame = 0; frame < 2; ++frame) {
            if (!m_engine->beginIteration()) return 0;
            m_engine->endIteration();
        }
        return 1;
    }

private:
    qor::ResourcesHandler* m_handler;
    qor::ResourcesCategory* m_templates;
    qor::GuiPage2D<float>* m_page;
    qor::GenericEngine2D* m_engine;
};

} // namespace skinTest

#endif
