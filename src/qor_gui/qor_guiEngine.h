// qor::GuiEngine2D: the engine-independent half of the GUI engine. It holds the layout, drawing and
// hit-test engines of a GUI page (one counted reference each), the current page, the application's
// widget-event callbacks and the page-refresh callback, and forwards the pointer-feedback and
// rendering-barrier queries to the graphics engine. Registered as "GuiEngine2D"; the screen engine
// derives from it and does the event routing.
#ifndef QOR_GUI_GUI_ENGINE_H
#define QOR_GUI_GUI_ENGINE_H

#include "qor_api_graphics.h"
#include "qor_api_gui.h"
#include "qor_api_physics.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_countedReference.h"
#include "qor_wrapper.h"

namespace qor {

class GuiEngine2D;

// The engine's companion: its release; the engine has no level of its own to reset.
class GuiEngine2DCompanion : public GuiEngine2DReserved {
public:
    explicit GuiEngine2DCompanion(GuiEngine2D* engine);
    void init_This() override {}
    void release_This() override {}
    void release() override;

    GuiEngine2D* m_object;
};

class GuiEngine2D : public WObject, public virtual IGuiEngine2D {
public:
    GuiEngine2D();
    ~GuiEngine2D() override;

    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;
    QOR_IGUI_ENGINE2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    CountedReference<IGenericEngine2D> m_genericEngine2D;
    CountedReference<IGraphicsEngine2D> m_graphicsEngine2D;
    CountedReference<IPhysicsEngine2D> m_physicsEngine2D;
#define QOR_DECLARE_GUI_ENGINE_CALLBACK(X, Event, Callback) Callback m_event##Event = nullptr;
    QOR_GUI_ENGINE_EVENTS(QOR_DECLARE_GUI_ENGINE_CALLBACK, )
#undef QOR_DECLARE_GUI_ENGINE_CALLBACK
    CountedReference<IGuiPage2D<float> > m_currentPage;
    GuiEngine2DCompanion* m_guiEngine2DReserved;

private:
    GuiEngine2D(const GuiEngine2D&) = delete;
    GuiEngine2D& operator=(const GuiEngine2D&) = delete;
};

} // namespace qor

#endif
