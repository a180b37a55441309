// The 2D graphics engine's walk of a scene into recorded commands: refusals and the pending pointer
// query, clip regions (inside a text page's margins), the usable attributes of rects, framed rects,
// shapes and texts, path buffers cached on the fill or stroke attribute, hidden elements, and the
// text feedback written back into named text elements.
#include "qor_descriptorElement2D.h"
#include "qor_framedRectElement2D.h"
#include "qor_graphicsEngine2D.h"
#include "qor_rectElement2D.h"
#include "qor_textElement2D.h"
#include "recording_graphics_context.h"

#include <string>
#include <vector>

namespace {

using graphicsEngineTest::Calls;
using qor::UnfoldedSceneElementTypeEnum;

const char* const DRAW_SCENE = "virtual bool_t qor::GraphicsEngine2D::drawScene(): ";

class GraphicsEngines2D : public graphicsEngineTest::EngineBench<qor::GraphicsEngine2D> {
protected:
    void SetUp() override
    {
        EngineBench::SetUp();
        m_scene = qor_createObject<qor::IScene2D<float> >();
        m_engine->setCurrentScene(m_scene);
    }
    void TearDown() override
    {
        m_engine->setCurrentScene(nullptr);
        m_scene->release();
        EngineBench::TearDown();
    }

    // A visible element under the scene's root with its layout results; the root holds it.
    template <class Element>
    Element* addElement(const char* name, const qor::Rect<float>& unfolded, qor::IElement* parent = nullptr)
    {
        Element* element = new Element();
        element->setName(name);
        element->getElementReserved()->setTempVisible(1);
        element->getElement2DReserved()->setUnfoldedRect(unfolded);
        element->getElement2DReserved()->setDisplayScaling(1);
        (parent != nullptr ? parent : m_scene->getMutableRoot(0))->pushBack(element);
        element->release();
        return element;
    }

    // Slot index of element gets a drawing attribute (no material: always usable) or, when not
    // drawing, a plain material attribute that no command may use. The element holds it (an element
    // without that slot drops it: the result is then not to be used).
    static qor::IDrawingAttribute* paint(qor::IElement* element, uint32_t index, bool drawing = true)
    {
        qor::MaterialGraphicsAttribute* attribute =
            drawing ? new qor::DrawingAttribute() : new qor::MaterialGraphicsAttribute();
        qor::IDrawingAttribute* drawingAttribute = dynamic_cast<qor::IDrawingAttribute*>(attribute);
        element->setGraphicsAttribute(index, attribute);
        attribute->release();
        return drawingAttribute;
    }

    void entry(UnfoldedSceneElementTypeEnum type, qor::IElement* element)
    {
        element->addRef();
        m_scene->getSceneReserved()->getMutableUnfoldedScene().pushBack({type, element, nullptr});
    }

    // One frame drawing the scene: its result and the recorded calls.
    Calls drawFrame(bool_t expected = 1)
    {
        m_context->takeCalls();
        EXPECT_TRUE(m_engine->beginIteration());
        EXPECT_EQ(expected, m_engine->drawScene());
        m_engine->endIteration();
        return m_context->takeCalls();
    }

    qor::IScene2D<float>* m_scene = nullptr;
};

} // namespace

TEST_F(GraphicsEngines2D, RefusalsAndThePendingPointerQuery)
{
    EXPECT_STREQ("GraphicsEngine2D", m_engine->getClassName().m_data);
    EXPECT_TRUE(m_engine->findClassGUID(QOR_GRAPHICS_ENGINE_CLASS_GUID));
    EXPECT_TRUE(m_engine->findClassGUID(QOR_GRAPHICS_ENGINE_2D_CLASS_GUID));

    // Only the second of two pushed queries reaches the walk, which consumes it.
    EXPECT_TRUE(m_engine->pushBackPointerFeedbackQuery(qor::Vector2<float>(1, 2), 0, 0));
    EXPECT_TRUE(m_engine->pushBackPointerFeedbackQuery(qor::Vector2<float>(3, 4), 5, 1));
    qor::IElement* text = addElement<qor::TextElement2D<float> >("text", qor::Rect<float>(0, 0, 10, 10));
    paint(text, 0);
    entry(UnfoldedSceneElementTypeEnum::ITERATE, text);
    EXPECT_EQ(Calls{"text '' 0,0,10,10 fill - - - query"}, drawFrame());
    EXPECT_EQ(3.0f, m_context->m_lastQuery.m_position.x);
    EXPECT_EQ(5, m_context->m_lastQuery.m_lineOffset);
    EXPECT_EQ(nullptr, m_engine->frontPointerFeedbackQuery());

    // A double scene is walked and consumes the query, recording nothing; a scene of no scalar type is
    // refused and leaves the query pending.
    qor::IScene* doubleScene = qor_createObject<qor::IScene2D<double> >();
    m_engine->setCurrentScene(doubleScene);
    m_engine->pushBackPointerFeedbackQuery(qor::Vector2<float>(0, 0), 0, 0);
    EXPECT_EQ(Calls(), drawFrame());
    EXPECT_EQ(nullptr, m_engine->frontPointerFeedbackQuery());
    qor::IScene* plainScene = qor_createObject<qor::IScene>();
    m_engine->setCurrentScene(plainScene);
    m_engine->pushBackPointerFeedbackQuery(qor::Vector2<float>(0, 0), 0, 0);
    char expected[160];
    std::snprintf(expected, sizeof(expected), "Current scene:0x%" PRIxPTR " class variable type:0x4E is not supported\n",
                  reinterpret_cast<uintptr_t>(plainScene));
    EXPECT_EQ(std::string(DRAW_SCENE) + expected, objectTest::logOf([&] { EXPECT_FALSE(m_engine->drawScene()); }));
    EXPECT_NE(nullptr, m_engine->frontPointerFeedbackQuery());
    m_engine->setCurrentScene(nullptr);
    EXPECT_EQ(std::string(DRAW_SCENE) + "Current scene is NULL. Cannot do anything.\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_engine->drawScene()); }));
    m_engine->setContext(nullptr);
    m_engine->setCurrentScene(m_scene);
    EXPECT_EQ(std::string(DRAW_SCENE) +
                  "Graphics engine doesn't have a graphics context and a resources handler. Cannot do anything.\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_engine->drawScene()); }));
    EXPECT_FALSE(m_engine->pushBackRenderingBarrierQuery(nullptr, nullptr));
    m_engine->setResourcesHandler(nullptr);
    EXPECT_EQ(std::string(DRAW_SCENE) + "Graphics engine doesn't have a resources handler. Cannot do anything.\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_engine->drawScene()); }));
    doubleScene->release();
    plainScene->release();
}

TEST_F(GraphicsEngines2D, ElementsClipsAndTheirUsableAttributes)
{
    // A rect whose fill is no drawing attribute: stroke only.
    qor::IElement* rect = addElement<qor::RectElement2D<float> >("rect", qor::Rect<float>(1, 2, 3, 4));
    paint(rect, 0, false);
    paint(rect, 1);
    // A framed rect with both, inside a text element's clip region (page margins 2, 3, 4, 5).
    qor::TextElement2D<float>* clip = addElement<qor::TextElement2D<float> >("clip", qor::Rect<float>(10, 10, 100, 50));
    clip->m_page.m_marginLeft = 2;
    clip->m_page.m_marginRight = 3;
    clip->m_page.m_marginTop = 4;
    clip->m_page.m_marginBottom = 5;
    qor::FramedRectElement2D<float>* framed =
        addElement<qor::FramedRectElement2D<float> >("framed", qor::Rect<float>(0, 0, 8, 8), clip);
    framed->setOuterRect(qor::Rect<float>(1, 1, 6, 6));
    paint(framed, 0);
    paint(framed, 1);
    // Nothing usable, and a kind that is never drawn: both recorded as nothing.
    qor::IElement* bare = addElement<qor::RectElement2D<float> >("bare", qor::Rect<float>(0, 0, 1, 1));
    qor::IElement* plain = addElement<qor::Element2D<float> >("plain", qor::Rect<float>(0, 0, 1, 1));
    paint(plain, 0);
    // A hidden rect keeps its dirty canvas flag.
    qor::IElement2D<float>* hidden = addElement<qor::RectElement2D<float> >("hidden", qor::Rect<float>(0, 0, 2, 2));
    paint(hidden, 0);
    hidden->getElementReserved()->setTempVisible(0);
    hidden->setCanvasRectDirty(1);
    // A text with only a cursor paint still records its text.
    qor::TextElement2D<float>* cursorOnly = addElement<qor::TextElement2D<float> >("cursor", qor::Rect<float>(0, 0, 5, 5));
    cursorOnly->setText("abc");
    paint(cursorOnly, 2);

    entry(UnfoldedSceneElementTypeEnum::ITERATE, rect);
    entry(UnfoldedSceneElementTypeEnum::COLOR, clip);
    entry(UnfoldedSceneElementTypeEnum::ITERATE, framed);
    entry(UnfoldedSceneElementTypeEnum::RESTORE, clip);
    for (qor::IElement* element : {bare, plain, static_cast<qor::IElement*>(hidden), static_cast<qor::IElement*>(cursorOnly)})
        entry(UnfoldedSceneElementTypeEnum::ITERATE, element);
    EXPECT_EQ((Calls{"rect 1,2,3,4 - stroke", "clip 12,14,95,41", "framed 0,0,8,8 outer 1,1,6,6 fill stroke",
                     "restore 12,14,95,41", "text 'abc' 0,0,5,5 - - cursor -"}),
              drawFrame());
    EXPECT_TRUE(hidden->isCanvasRectDirty());
    hidden->getElementReserved()->setTempVisible(1);
    EXPECT_EQ((Calls{"rect 1,2,3,4 - stroke", "clip 12,14,95,41", "framed 0,0,8,8 outer 1,1,6,6 fill stroke",
                     "restore 12,14,95,41", "rect 0,0,2,2 fill -", "text 'abc' 0,0,5,5 - - cursor -"}),
              drawFrame());
    EXPECT_FALSE(hidden->isCanvasRectDirty());
}

TEST_F(GraphicsEngines2D, PathBuffersAreCachedOnTheFillElseTheStrokeAttribute)
{
    qor::PathElement2D<float>* path = addElement<qor::PathElement2D<float> >("path", qor::Rect<float>(0, 0, 9, 9));
    path->setWidth(30);
    path->setHeight(20);
    path->getMutablePath2D(0)->m_origin.x = 4;
    path->getMutablePath2D(0)->m_origin.y = 5;
    qor::IDrawingAttribute* fill = paint(path, 0);
    paint(path, 1);
    qor::IElement2D<float>* rounded =
        addElement<qor::RoundedRectElement2D<float> >("rounded", qor::Rect<float>(0, 0, 9, 9));
    qor::IDrawingAttribute* stroke = paint(rounded, 1);
    entry(UnfoldedSceneElementTypeEnum::ITERATE, path);
    entry(UnfoldedSceneElementTypeEnum::ITERATE, rounded);

    EXPECT_EQ((Calls{"create path 4,5,30,20", "path buffer fill stroke", "create path 0,0,0,0", "path buffer - stroke"}),
              drawFrame());
    EXPECT_NE(nullptr, fill->getDevicePathBuffer(0));
    EXPECT_NE(nullptr, stroke->getDevicePathBuffer(0));
    // Unchanged elements reuse their buffers; a dirty canvas rect rebuilds one, from the solved rect
    // when the element is stretched to its canvas.
    EXPECT_EQ((Calls{"path buffer fill stroke", "path buffer - stroke"}), drawFrame());
    rounded->setCanvasRectDirty(1);
    rounded->setStretchToCanvas(1);
    rounded->getElement2DReserved()->setSolvedRect(qor::Rect<float>(1, 1, 7, 7));
    m_context->m_create = 0;
    EXPECT_EQ((Calls{"path buffer fill stroke", "create path 1,1,7,7", "path none - stroke"}), drawFrame());
    EXPECT_EQ(nullptr, stroke->getDevicePathBuffer(0));
}

TEST_F(GraphicsEngines2D, TextFeedbackReachesTheNamedTextElements)
{
    // widget > panel > { caption (text), label (text) }: the caption feeds back to "nodes[label]" two
    // levels up; a parent count past the root gives no callback.
    qor::IElement* widget = addElement<qor::Element2D<float> >("widget", qor::Rect<float>(0, 0, 1, 1));
    qor::IElement* panel = addElement<qor::Element2D<float> >("panel", qor::Rect<float>(0, 0, 1, 1), widget);
    qor::TextElement2D<float>* caption =
        addElement<qor::TextElement2D<float> >("caption", qor::Rect<float>(0, 0, 50, 10), panel);
    qor::TextElement2D<float>* label = addElement<qor::TextElement2D<float> >("label", qor::Rect<float>(0, 0, 1, 1), panel);
    paint(caption, 0);
    caption->setGraphicsFeedbackPath("nodes[label]");
    caption->setGraphicsFeedbackParentCount(2);
    entry(UnfoldedSceneElementTypeEnum::ITERATE, caption);
    EXPECT_EQ(Calls{"text '' 0,0,50,10 fill - - - feedback"}, drawFrame());
    EXPECT_EQ(static_cast<qor::IObject*>(widget), m_context->m_lastFeedbackObject);

    qor::Draw2DTextFeedback feedback;
    feedback.m_screenLines = 3;
    feedback.m_totalLines = 7;
    feedback.m_cursorXPositionInScreenCoords = 12.5f;
    feedback.m_pointerOnCharInBytes = 4;
    feedback.m_pointerFeedback = 1;
    qor::GraphicsEngine2D::draw2DTextFeedback(widget, "nodes[label]", feedback);
    qor::TextElement2DReserved<float>* reserved = label->getTextElement2DReserved();
    EXPECT_EQ(3u, reserved->getTempScreenLines());
    EXPECT_EQ(7u, reserved->getTempTotalLines());
    EXPECT_EQ(12.5f, reserved->getTempCursorXPositionInScreenCoords());
    EXPECT_EQ(4u, reserved->getTempPointerOnCharInBytes());
    EXPECT_TRUE(reserved->getTempPointerFeedback());
    // Nothing named, no object, a path of another form: nothing written, nothing crashes.
    feedback.m_screenLines = 9;
    for (const char* path : {"", "nodes[missing]", "label"}) qor::GraphicsEngine2D::draw2DTextFeedback(widget, path, feedback);
    qor::GraphicsEngine2D::draw2DTextFeedback(nullptr, "nodes[label]", feedback);
    EXPECT_EQ(3u, reserved->getTempScreenLines());

    caption->setGraphicsFeedbackParentCount(5);
    EXPECT_EQ(Calls{"text '' 0,0,50,10 fill - - -"}, drawFrame());
}
