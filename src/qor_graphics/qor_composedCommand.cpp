/*
 * Fills and releases the composed 2D draw commands, which hold counted references to the device
 * objects of a draw. ComposedPaint draws its material and uniforms from a drawing attribute, and
 * the text command adds its own state to the plain command's. Destruction runs the text level's
 * release_This first, then the base level's.
 */
#include "qor_composedCommand.h"

namespace qor {

void ComposedPaint::takeFrom(IDrawingAttribute* attribute)
{
    // A null attribute leaves the paint's present references as they are; it does not clear them.
    if (attribute == nullptr) return;
    // The argument 1 asks for a reference for the caller, and adopt takes it over without adding
    // another.
    m_material.adopt(attribute->getDeviceMaterial(1));
    m_uniforms.adopt(attribute->getDeviceMaterialUniforms(1));
}

// The composed commands have no interface of their own: their names are constants.
#define QOR_DEFINE_COMPOSED_COMMAND_NAMES(Class, Base, classGUID) \
    const String& Class::getClassName() const \
    { \
        static const String name(#Class); \
        return name; \
    } \
    const guid_t& Class::getClassGUID() const { return classGUID; } \
    bool_t Class::findClassGUID(const guid_t& guid) const { return guid == classGUID ? 1 : Base::findClassGUID(guid); } \
    IObject* Class::findInterfaceObjectByClassGUID(const guid_t& guid) const \
    { \
        if (guid == classGUID) return const_cast<Class*>(this); \
        return Base::findInterfaceObjectByClassGUID(guid); \
    }

// ---- qor::ComposedDraw2DCommand

ComposedDraw2DCommand::ComposedDraw2DCommand()
{
    WObject::initObjectInterface();
    ComposedDraw2DCommand::init_This();
}

ComposedDraw2DCommand::~ComposedDraw2DCommand() { ComposedDraw2DCommand::release_This(); }

QOR_DEFINE_COMPOSED_COMMAND_NAMES(ComposedDraw2DCommand, WObject, QOR_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID)

void ComposedDraw2DCommand::init_This() {}

void ComposedDraw2DCommand::release_This()
{
    m_transform.setIdentity();
    m_uniformBuffer.clear();
    m_fill.clear();
    m_stroke.clear();
}

// ---- qor::ComposedDraw2DTextCommand

ComposedDraw2DTextCommand::ComposedDraw2DTextCommand() { ComposedDraw2DTextCommand::init_This(); }

ComposedDraw2DTextCommand::~ComposedDraw2DTextCommand() { ComposedDraw2DTextCommand::release_This(); }

// A GUID lookup tries the text GUID, then the base's, so a text command also answers as a
// ComposedDraw2DCommand.
QOR_DEFINE_COMPOSED_COMMAND_NAMES(ComposedDraw2DTextCommand, ComposedDraw2DCommand,
                                  QOR_COMPOSED_DRAW_2D_TEXT_COMMAND_CLASS_GUID)

void ComposedDraw2DTextCommand::init_This()
{
    m_indentation = TextIndentationEnum::LEFT;
    // The raw pointers must start null, because release_This deletes or releases whatever they
    // hold.
    m_pointerFeedbackQuery = nullptr;
    m_feedbackCallback = nullptr;
    m_deviceCommand = nullptr;
}

void ComposedDraw2DTextCommand::release_This()
{
    m_font.clear();
    m_page.clear();
    m_rect = Rect<float>();
    m_text.clear();
    m_cursor.clear();
    m_selection.clear();
    m_feedbackObject.clear();
    // The query is owned outright and deleted, while the device command only loses one reference;
    // nulling both makes a repeated call harmless.
    delete m_pointerFeedbackQuery;
    m_pointerFeedbackQuery = nullptr;
    if (m_deviceCommand != nullptr) m_deviceCommand->release();
    m_deviceCommand = nullptr;
}

} // namespace qor
