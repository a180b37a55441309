// Fixtures of the engine tests: a registry with the project and engine modules started, a page (a
// 2D scene) with a resources handler and a generic 2D engine bound to it, element builders, a
// graphics context answering fixed sizes and a graphics engine recording its calls.
#ifndef QOR_TEST_ENGINE_TEST_SUPPORT_H
#define QOR_TEST_ENGINE_TEST_SUPPORT_H

#include "../qor_core/wrapper_test_support.h"
#include "../qor_project/project_test_support.h"
#include "qor_element2D.h"
#include "qor_engineMain.h"
#include "qor_framedRectElement2D.h"
#include "qor_genericEngine2D.h"
#include "qor_instance.h"
#include "qor_multiAspect.h"
#include "qor_rectElement2D.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesHandler.h"
#include "qor_resourcesPack.h"
#include "qor_scene.h"
#include "qor_template.h"

#include <string>
#include <vector>

namespace engineTest {

using objectTest::logOf;

// A registry with the project and the engine modules started through their memoised starts.
class StartedEngine : public projectTest::StartedProject {
protected:
    void SetUp() override
    {
        StartedProject::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        ASSERT_TRUE(m_data->engineInitialize());
    }
};

// ---- graphics stand-ins

class RecordingGraphicsContext : public qor::Object, public virtual qor::IGraphicsContext {
public:
    mutable std::vector<std::string> m_calls;
    QOR_IGRAPHICS_CONTEXT_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
};

// Every text measures m_textSize, every image m_imageSize; the first image measure asks for a
// material refresh when m_imageNeedsUpdate is set.
class FixedSizeGraphicsContext : public RecordingGraphicsContext {
public:
    bool_t calculateTextExtents(const qor::String& text, const qor::FontDescription&, qor::Rect<float>& rect,
                                qor::Vector2<float>&) override
    {
        m_calls.push_back(std::string("text:") + text.m_data);
        rect = qor::Rect<float>(0, 0, m_textSize.width, m_textSize.height);
        return 1;
    }
    bool_t calculateImageExtents(qor::IDrawingAttribute*, qor::RectSize<float>& size, bool_t* needsUpdate) override
    {
        m_calls.push_back("image");
        size = m_imageSize;
        if (needsUpdate != nullptr) *needsUpdate = m_imageNeedsUpdate;
        m_imageNeedsUpdate = 0;
        return 1;
    }

    qor::RectSize<float> m_textSize{40, 12};
    qor::RectSize<float> m_imageSize{64, 32};
    bool_t m_imageNeedsUpdate = 0;
};

class RecordingGraphicsEngine : public qor::Object, public virtual qor::IGraphicsEngine {
public:
    mutable std::vector<std::string> m_calls;
    QOR_IGRAPHICS_ENGINE_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
};

// ---- pages

template <typename T>
qor::ExtRect<T> canvasRect(T x, T y, T width, T height, unsigned char xAnchor = 0, unsigned char yAnchor = 0,
                           unsigned char widthAnchor = 0, unsigned char heightAnchor = 0)
{
    return qor::ExtRect<T>(qor::Rect<T>(x, y, width, height), xAnchor, yAnchor, widthAnchor, heightAnchor, 0, 65536, 0,
                           65536, qor::ExtVector2<T>());
}

// Appends a new element of class E to parent (which then holds the only reference), named name.
template <class E>
E* addElement(qor::IElement* parent, const char* name)
{
    E* element = new E();
    element->setName(qor::String(name));
    EXPECT_TRUE(parent->pushBack(element));
    element->release();
    return element;
}

// The same, placed by a canvas rect.
template <class E, typename T>
E* addCanvasElement(qor::IElement* parent, const char* name, const qor::ExtRect<T>& canvas)
{
    E* element = addElement<E>(parent, name);
    element->setUseCanvasRect(1);
    element->setCanvasRect(canvas);
    return element;
}

// A scene of T with viewport (0, 0, 800, 600), a resources handler with one pack holding a
// "Templates" category, and a generic 2D engine bound to both.
template <typename T>
class Page {
public:
    Page()
    {
        m_scene = new qor::Scene2D<T>();
        m_scene->setViewport(qor::Rect<T>(0, 0, 800, 600));
        m_root = m_scene->getMutableRoot(0);
        m_handler = new qor::ResourcesHandler();
        qor::ResourcesPack* pack = new qor::ResourcesPack();
        m_templates = new qor::ResourcesCategory();
        m_templates->setName(qor::String("Templates"));
        pack->insertCategory(m_templates);
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        m_engine = new qor::GenericEngine2D();
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }
    ~Page()
    {
        m_engine->release();
        m_templates->release();
        m_handler->release();
        m_scene->release();
    }

    // One frame: beginIteration then endIteration; the result of beginIteration.
    bool_t frame()
    {
        const bool_t begun = m_engine->beginIteration();
        m_engine->endIteration();
        return begun;
    }

    const qor::List<qor::UnfoldedSceneElement>& entries() const
    {
        return m_scene->getSceneReserved()->getUnfoldedScene();
    }

    // The flattened list as "KIND name" words, parents as "<name" after ITERATE entries.
    std::string listing() const
    {
        static const char* const kinds[] = {"ITERATE", "COLOR", "RESTORE"};
        std::string text;
        for (auto it = entries().beginConst(); it != entries().endConst(); ++it) {
            if (!text.empty()) text += " ";
            text += std::string(kinds[static_cast<int>(it->m_type)]) + ":" + it->m_element->getName().m_data;
            if (it->m_parent != nullptr) text += std::string("<") + it->m_parent->getName().m_data;
        }
        return text;
    }

    qor::Scene2D<T>* m_scene;
    qor::IElement* m_root;
    qor::ResourcesHandler* m_handler;
    qor::ResourcesCategory* m_templates;
    qor::GenericEngine2D* m_engine;
};

template <typename T>
const qor::Rect<T>& solvedRect(qor::IElement2D<T>* element)
{
    return element->getElement2DReserved()->getSolvedRect();
}

template <typename T>
std::string rectText(const qor::Rect<T>& rect)
{
    char text[128];
    std::snprintf(text, sizeof(text), "(%g, %g, %g, %g)", static_cast<double>(rect.x), static_cast<double>(rect.y),
                  static_cast<double>(rect.width), static_cast<double>(rect.height));
    return text;
}

} // namespace engineTest

#endif
