#include "qor_guiEngine.h"

namespace qor {

namespace {

const char* const COMPANION_SIGNATURE = "qor::GuiEngine2DReserved::GuiEngine2DReserved(qor::GuiEngine2D*)";

} // namespace

GuiEngine2DCompanion::GuiEngine2DCompanion(GuiEngine2D* engine) : m_object(engine)
{
    if (m_object == nullptr) qor_assertFailed(COMPANION_SIGNATURE, "m_object != NULL");
}

void GuiEngine2DCompanion::release() { delete this; }

GuiEngine2D::GuiEngine2D() : m_guiEngine2DReserved(nullptr)
{
    WObject::initObjectInterface();
    m_guiEngine2DReserved = new GuiEngine2DCompanion(this);
}

// The engines and the page go with their holders; the callbacks are not called.
GuiEngine2D::~GuiEngine2D() { m_guiEngine2DReserved->release(); }

const String& GuiEngine2D::getClassName() const { return qor_getNameAssociatedToType<IGuiEngine2D>(nullptr); }

unsigned int GuiEngine2D::getClassVersion() const { return 100; }

const guid_t& GuiEngine2D::getClassGUID() const { return QOR_GUI_ENGINE_2D_CLASS_GUID; }

bool_t GuiEngine2D::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_GUI_ENGINE_2D_CLASS_GUID ? 1 : WObject::findClassGUID(classGUID);
}

IObject* GuiEngine2D::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_GUI_ENGINE_2D_CLASS_GUID) return const_cast<GuiEngine2D*>(this);
    return WObject::findInterfaceObjectByClassGUID(classGUID);
}

bool_t GuiEngine2D::setGenericEngine2D(IGenericEngine2D* engine)
{
    m_genericEngine2D.set(engine);
    return 1;
}

bool_t GuiEngine2D::setGraphicsEngine2D(IGraphicsEngine2D* engine)
{
    m_graphicsEngine2D.set(engine);
    return 1;
}

bool_t GuiEngine2D::setPhysicsEngine2D(IPhysicsEngine2D* engine)
{
    m_physicsEngine2D.set(engine);
    return 1;
}

bool_t GuiEngine2D::isConfigured() const
{
    return m_genericEngine2D.peek() != nullptr && m_graphicsEngine2D.peek() != nullptr &&
           m_physicsEngine2D.peek() != nullptr;
}

#define QOR_DEFINE_GUI_ENGINE_CALLBACK_SETTER(X, Event, Callback) \
    void GuiEngine2D::setEvent##Event(Callback callback) { m_event##Event = callback; }
QOR_GUI_ENGINE_EVENTS(QOR_DEFINE_GUI_ENGINE_CALLBACK_SETTER, )
#undef QOR_DEFINE_GUI_ENGINE_CALLBACK_SETTER

bool_t GuiEngine2D::pushBackPointerFeedbackQuery(const Vector2<float>& point, int value, bool_t flag)
{
    IGraphicsEngine2D* engine = m_graphicsEngine2D.peek();
    return engine != nullptr ? engine->pushBackPointerFeedbackQuery(point, value, flag) : 0;
}

PointerFeedbackQuery* GuiEngine2D::popFrontPointerFeedbackQuery()
{
    IGraphicsEngine2D* engine = m_graphicsEngine2D.peek();
    return engine != nullptr ? engine->popFrontPointerFeedbackQuery() : nullptr;
}

PointerFeedbackQuery* GuiEngine2D::frontPointerFeedbackQuery() const
{
    IGraphicsEngine2D* engine = m_graphicsEngine2D.peek();
    return engine != nullptr ? engine->frontPointerFeedbackQuery() : nullptr;
}

// Without a graphics engine the payload is neither run nor released: it stays the caller's.
bool_t GuiEngine2D::pushBackRenderingBarrierQuery(RenderingBarrier_FUNC callback, RefCountedData* data)
{
    IGraphicsEngine2D* engine = m_graphicsEngine2D.peek();
    return engine != nullptr ? engine->pushBackRenderingBarrierQuery(callback, data) : 0;
}

IGuiPage2D<float>* GuiEngine2D::getCurrentPage(bool_t addRef) const { return m_currentPage.get(addRef); }

// The page is the current scene of every engine linked, a null page too.
void GuiEngine2D::setCurrentPage(IGuiPage2D<float>* page)
{
    m_currentPage.set(page);
    if (IGenericEngine2D* engine = m_genericEngine2D.peek()) engine->setCurrentScene(page);
    if (IGraphicsEngine2D* engine = m_graphicsEngine2D.peek()) engine->setCurrentScene(page);
    if (IPhysicsEngine2D* engine = m_physicsEngine2D.peek()) engine->setCurrentScene(page);
}

GuiEngine2DReserved* GuiEngine2D::getGuiEngine2DReserved() const { return m_guiEngine2DReserved; }

} // namespace qor
