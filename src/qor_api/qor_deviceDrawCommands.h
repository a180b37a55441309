// The records that a graphics device appends to a command buffer for each drawing request and
// replays inside the frame: qor::DeviceDraw2DCommand, its text form qor::DeviceDraw2DTextCommand,
// and qor::DeviceDraw3DCommand. Each device derives its own command classes from them and tells
// them apart by getID.
//
// They are counted records, not framework objects: no companion, no serialization, no copy, no
// creation by name. A new record has count 0, which means one owner; release with count 0 deletes.
#ifndef QOR_API_DEVICE_DRAW_COMMANDS_H
#define QOR_API_DEVICE_DRAW_COMMANDS_H

#include "qor_api_graphics.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace qor {

// The kinds that a 2D command answers through getID; a 3D command answers 0 or 1 (vertex buffer).
enum DeviceDraw2DCommandIDEnum : uint32_t {
    DEVICE_DRAW_2D_COMMAND_NONE = 0,
    DEVICE_DRAW_2D_COMMAND_SET_CLIP_RECT = 1,
    DEVICE_DRAW_2D_COMMAND_RESTORE_CLIP_RECT = 2,
    DEVICE_DRAW_2D_COMMAND_RECT = 3,
    DEVICE_DRAW_2D_COMMAND_PATH_BUFFER = 4,
    DEVICE_DRAW_2D_COMMAND_TEXT = 5,
};
enum DeviceDraw3DCommandIDEnum : uint32_t {
    DEVICE_DRAW_3D_COMMAND_NONE = 0,
    DEVICE_DRAW_3D_COMMAND_VERTEX_BUFFER = 1,
};

// The 2D and 3D records differ only in their matrix and their identity (Self: the record class).
template <class Self, class Matrix>
class DeviceDrawCommandRecord {
public:
    DeviceDrawCommandRecord() : m_transformUniformBuffer(nullptr), m_refCount(0) { init_This(); }
    virtual ~DeviceDrawCommandRecord() { release_This(); }

    virtual const String& getClassName() const { return qor_getNameAssociatedToType<Self>(nullptr); }
    virtual unsigned int getClassVersion() const { return 100; }
    virtual const guid_t& getClassGUID() const { return Self::getClassGUIDStatic(); }
    virtual bool_t findClassGUID(const guid_t& guid) const { return guid == Self::getClassGUIDStatic(); }
    virtual uint32_t getID() const { return 0; }

    virtual Self* addRef()
    {
        ++m_refCount;
        return static_cast<Self*>(this);
    }
    // Deletes the command (through the device class's destructor) when it has no extra owner.
    virtual void release()
    {
        if (m_refCount.load() == 0) {
            delete this;
            return;
        }
        --m_refCount;
    }

    virtual const Matrix& getTransform() const { return m_transform; }
    virtual Matrix& getMutableTransform() { return m_transform; }
    virtual void setTransform(const Matrix& transform) { m_transform = transform; }

    // With addRef set and a buffer held, one reference is added for the caller.
    virtual IDeviceUniformBuffer* getTransformUniformBuffer(bool_t addRef) const
    {
        if (m_transformUniformBuffer == nullptr || !addRef) return m_transformUniformBuffer;
        return dynamic_cast<IDeviceUniformBuffer*>(m_transformUniformBuffer->addRef());
    }
    // The new buffer gains the command's reference before the old one loses it, so setting the
    // buffer already held changes nothing.
    virtual void setTransformUniformBuffer(IDeviceUniformBuffer* buffer)
    {
        if (buffer != nullptr) buffer->addRef();
        if (m_transformUniformBuffer != nullptr) m_transformUniformBuffer->release();
        m_transformUniformBuffer = buffer;
    }

    unsigned int getRefCount() const { return m_refCount.load(); }

protected:
    void init_This() { m_transformUniformBuffer = nullptr; }
    void release_This()
    {
        m_transform.setIdentity();
        if (m_transformUniformBuffer != nullptr) m_transformUniformBuffer->release();
    }

    Matrix m_transform;
    // Counted; null when the device binds its own buffer for the transform.
    IDeviceUniformBuffer* m_transformUniformBuffer;
    // Owners beyond the first.
    std::atomic<unsigned int> m_refCount;

private:
    DeviceDrawCommandRecord(const DeviceDrawCommandRecord&) = delete;
    DeviceDrawCommandRecord& operator=(const DeviceDrawCommandRecord&) = delete;
};

class DeviceDraw2DCommand : public DeviceDrawCommandRecord<DeviceDraw2DCommand, Matrix3x3<float> > {
public:
    static const guid_t& getClassGUIDStatic() { return QOR_DEVICE_DRAW_2D_COMMAND_CLASS_GUID; }
};

class DeviceDraw3DCommand : public DeviceDrawCommandRecord<DeviceDraw3DCommand, Matrix4x4<float> > {
public:
    static const guid_t& getClassGUIDStatic() { return QOR_DEVICE_DRAW_3D_COMMAND_CLASS_GUID; }
};

// A text to draw. The text bytes, font, page and rect belong to the recording side and are neither
// owned nor copied: they must stay unchanged until the command buffer is replayed and cleared.
class DeviceDraw2DTextCommand : public DeviceDraw2DCommand {
public:
    DeviceDraw2DTextCommand() { init_This(); }
    ~DeviceDraw2DTextCommand() override {}

    static const guid_t& getClassGUIDStatic() { return QOR_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID; }

    const String& getClassName() const override
    {
        return qor_getNameAssociatedToType<DeviceDraw2DTextCommand>(nullptr);
    }
    unsigned int getClassVersion() const override { return 100; }
    const guid_t& getClassGUID() const override { return getClassGUIDStatic(); }
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == getClassGUIDStatic() || DeviceDraw2DCommand::findClassGUID(guid);
    }
    uint32_t getID() const override { return DEVICE_DRAW_2D_COMMAND_TEXT; }

    virtual const char* getTextData() const { return m_textData; }
    virtual void setTextData(const char* textData) { m_textData = textData; }
    virtual size_t getLength() const { return m_length; }
    virtual void setLength(size_t length) { m_length = length; }
    virtual TextIndentationEnum getIndentation() const { return m_indentation; }
    virtual void setIndentation(TextIndentationEnum indentation) { m_indentation = indentation; }
    virtual const FontDescription* getFont() const { return m_font; }
    virtual void setFont(const FontDescription* font) { m_font = font; }
    virtual const TextPage* getPage() const { return m_page; }
    virtual void setPage(const TextPage* page) { m_page = page; }
    virtual const Rect<float>* getRect() const { return m_rect; }
    virtual void setRect(const Rect<float>* rect) { m_rect = rect; }

protected:
    void init_This()
    {
        m_textData = nullptr;
        m_length = 0;
        m_indentation = TextIndentationEnum(0);
        m_font = nullptr;
        m_page = nullptr;
        m_rect = nullptr;
    }

    const char* m_textData;
    size_t m_length;
    TextIndentationEnum m_indentation;
    const FontDescription* m_font;
    const TextPage* m_page;
    const Rect<float>* m_rect;
};

} // namespace qor

#endif
