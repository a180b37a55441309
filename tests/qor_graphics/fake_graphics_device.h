// A recording graphics device for the tests of everything that drives a device through the graphics
// context (context, layers, text layout, graphics engines, hit-tests): a qor::WGraphicsDevice that
// logs its calls, answers as scripted, records real command buffers and measures text with fixed
// glyph advances and font metrics. Also a window without X and the registration of the graphics
// core's device-side classes.
//
// The device keeps a counted reference to the drawable set for rendering and the drawable one to
// its device: hand the device a null drawable before releasing both.
#ifndef QOR_TEST_FAKE_GRAPHICS_DEVICE_H
#define QOR_TEST_FAKE_GRAPHICS_DEVICE_H

#include "../qor_core/object_test_support.h"
#include "graphics_test_support.h"
#include "qor_commandBuffer.h"
#include "qor_context.h"
#include "qor_countedReference.h"
#include "qor_device.h"
#include "qor_drawable.h"
#include "qor_font.h"
#include "qor_graphicsWrappers.h"
#include "qor_renderingLayer.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace graphicsTest {

// Lines of a captured log that contain the text (every line for an empty text).
inline size_t countLines(const std::string& log, const std::string& text)
{
    // Lines are cut at each newline, and a last line without one counts too. A newline at the end
    // adds no empty line: for "a\nb\n" the starts are 0 and 2, and the next one, 4, is the size of
    // the log and ends the loop. An empty log has no lines.
    size_t count = 0;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        if (log.substr(start, end - start).find(text) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

// ---- a window without X: every operation a stub but the client rect, resizing and scaling

class StubWindow : public qor::Object, public virtual qor::IWindow {
public:
    // The list macro applies the stub macro to the interface's operations, which makes the class
    // complete, so that FakeWindow overrides just those a test needs to control.
    QOR_IWINDOW_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class FakeWindow : public StubWindow {
public:
    const qor::Rect<int>& getClientRect() const override { return m_clientRect; }
    // Hands out the stored rect itself, so a write through it changes what getClientRect answers
    // without passing through setClientRect.
    qor::Rect<int>& getMutableClientRect() override { return m_clientRect; }
    void setClientRect(const qor::Rect<int>& rect) override { m_clientRect = rect; }
    bool_t isResizing() const override { return m_resizing; }
    double getDisplayScaling() const override { return m_displayScaling; }

    qor::Rect<int> m_clientRect{0, 0, 640, 480};
    // Tests set this and the scaling directly; nothing in the window changes them.
    bool_t m_resizing = 0;
    double m_displayScaling = 1.0;
};

// ---- the fake device's resources: its own classes over the graphics core's implementations

class FakeCommandBuffer2D : public qor::WDeviceCommandBuffer2D {
public:
    // A class of its own lets beginCommandBuffer2D tell by dynamic_cast whether a buffer passed
    // for reuse is one of this device's kind.
    FakeCommandBuffer2D() { initObjectInterface(); }
};
class FakeCommandBuffer3D : public qor::WDeviceCommandBuffer3D {
public:
    FakeCommandBuffer3D() { initObjectInterface(); }
};
class FakeWindowDrawable : public qor::WDeviceWindowDrawable {
public:
    FakeWindowDrawable() { initObjectInterface(); }
};
class FakeOffscreenDrawable : public qor::WDeviceOffscreenDrawable {
public:
    FakeOffscreenDrawable() { initObjectInterface(); }
};
class FakeFontFace : public qor::WDeviceFontFace {
public:
    FakeFontFace() { initObjectInterface(); }
};

// A recorded 2D command of the fake device, with the ID of its kind.
class FakeDraw2DCommand : public qor::DeviceDraw2DCommand {
public:
    // One class stands for several kinds of 2D command, so the ID is given at construction, unlike
    // the 3D command, whose ID is constant.
    explicit FakeDraw2DCommand(uint32_t id) : m_id(id) {}
    uint32_t getID() const override { return m_id; }
    uint32_t m_id;
};
class FakeDraw3DCommand : public qor::DeviceDraw3DCommand {
public:
    uint32_t getID() const override { return qor::DEVICE_DRAW_3D_COMMAND_VERTEX_BUFFER; }
};

// One text run as the layout handed it to the device.
struct FakeTextRun {
    // A copy of the run's bytes, as the device is given a pointer and a length and the caller's
    // buffer may be gone when the test looks.
    std::string m_text;
    float m_x;
    float m_y;
    // True for a run sent to path rendering, false for bitmap rendering.
    bool m_path;
    std::string m_passwordCharacter;  // empty without one
};

// ---- the device

class FakeGraphicsDevice : public qor::WGraphicsDevice {
public:
    FakeGraphicsDevice()
    {
        initObjectInterface();
        // The software device's answers: both text modes, no 3D vertex buffers.
        for (unsigned int key = 1; key <= 10; ++key) m_capabilities.push_back({key, key <= 8 ? 1u : 0u});
        // The descender is negative because it lies below the baseline, so measure answers a text
        // height of 10 - (-3) = 13, not the 14 of m_height.
        m_metrics.m_ascender = 10.0f;
        m_metrics.m_descender = -3.0f;
        m_metrics.m_height = 14.0f;
        m_metrics.m_maxAdvance = 12.0f;
    }
    // A drawable that counts the device has to be let go earlier than this, as TearDown of
    // ContextOverFakeDevice does; here the device drops what it still holds.
    ~FakeGraphicsDevice() override { m_drawable.clear(); }

    // ---- script and record

    // Calls in order, by operation name (some with their key argument: "setViewport 0 0 10 20").
    std::vector<std::string> m_calls;
    // Whether the drawing commands log themselves into m_calls: a bench measuring the engines
    // records them without formatting their numbers.
    bool m_logDrawCalls = true;
    // Operations answering false or null.
    std::set<std::string> m_refused;
    // What getCapabilities answers, in insertion order.
    std::vector<std::pair<unsigned int, unsigned int> > m_capabilities;
    // Metrics set on every face made, and the advance of each character (m_advance by default).
    qor::FontSizeMetrics m_metrics;
    float m_advance = 10.0f;
    // Keyed by code point. The space, 32, is narrower than the rest, so "a b" is 10 + 4 + 10 = 24
    // wide and a miscounted space shows in the sum.
    std::map<uint32_t, float> m_advances{{32, 4.0f}};
    // Bitmap and path runs share this list, in the order they were drawn.
    std::vector<FakeTextRun> m_runs;
    std::vector<qor::Vector2<float> > m_cursors;
    std::vector<qor::Rect<float> > m_selectionRects;
    std::vector<uint32_t> m_usedGlyphs;  // of the last update, sorted
    bool_t m_initialized = 0;
    // Set between beginFrameRendering and endFrameRendering, so that a second begin without an end
    // is answered with 0.
    bool_t m_inFrame = 0;
    qor::CountedReference<qor::IDeviceDrawable> m_drawable;

    // Works for the operations that ask here by their own name; a name that none of them asks for
    // has no effect.
    bool refused(const char* name) const { return m_refused.count(name) != 0; }
    size_t countCalls(const std::string& name) const
    {
        size_t count = 0;
        // Counts the bare name or the name followed by a space, so "cmdDraw2DText" doesn't count
        // "cmdDraw2DTextInsertCursor". Searching backwards from position 0 can match only at the
        // start, which makes rfind a test for a prefix. The comparison adds 1 or 0.
        for (const std::string& call : m_calls) count += call == name || call.rfind(name + " ", 0) == 0;
        return count;
    }
    // The calls with the given prefix, in order.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const
    {
        // A plain prefix test, looser than countCalls: "cmdDraw2DText" finds the cursor and
        // selection calls as well.
        std::vector<std::string> found;
        for (const std::string& call : m_calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    // The advance of one character, or of the password character standing for it.
    float advanceOf(const char* character, const char* end, const char* passwordCharacter) const
    {
        const char* source = passwordCharacter != nullptr ? passwordCharacter : character;
        // The password character comes without a length, so its span is bounded by 4 bytes, the
        // longest UTF-8 sequence.
        const char* sourceEnd = passwordCharacter != nullptr ? passwordCharacter + 4 : end;
        size_t span = qor::String::getUTF8CharacterSpan(source, sourceEnd);
        // The advance belongs to the decoded character and not to its bytes, so a two-byte letter
        // is looked up once and is as wide as any other without an entry.
        uint32_t code = uint32_t(qor::String::decodeUTF8Character(source, span));
        auto found = m_advances.find(code);
        return found != m_advances.end() ? found->second : m_advance;
    }
    // The advance of [text, end).
    float widthOf(const char* text, const char* end, const char* passwordCharacter = nullptr) const
    {
        float width = 0.0f;
        // Stops at the end or at a null character, whichever comes first. The steps follow the
        // real text even when a password character supplies the widths: "a b" shown as "*" is 3 *
        // 10 = 30 wide instead of 24.
        for (const char* walk = text; walk < end && *walk != '\0';) {
            width += advanceOf(walk, end, passwordCharacter);
            walk += qor::String::getUTF8CharacterSpan(walk, end);
        }
        return width;
    }

    // ---- set-up and frame

    bool_t initialize(qor::IWindow*, const qor::GraphicsDeviceSettings&) override
    {
        // Logged before the refusal is looked up, so a refused attempt still appears in m_calls.
        m_calls.push_back("initialize");
        if (refused("initialize")) return 0;
        m_initialized = 1;
        return 1;
    }
    void getCapabilities(qor::HashMap<unsigned int, unsigned int>& capabilities) const override
    {
        // Emptied first, so that the caller ends up with just the scripted pairs.
        capabilities.clear();
        for (const auto& entry : m_capabilities) capabilities.pushBack(entry.first, entry.second, nullptr);
    }
    qor::IDeviceDrawable* createWindowDrawable(qor::IWindow* window) override
    {
        m_calls.push_back("createWindowDrawable");
        // A null window fails even when nothing is scripted to fail.
        if (window == nullptr || refused("createWindowDrawable")) return nullptr;
        FakeWindowDrawable* drawable = new FakeWindowDrawable();
        drawable->setDevice(this);
        return drawable;
    }
    qor::IDeviceDrawable* createOffscreenDrawable(int32_t width, int32_t height, qor::PixelFormatEnum) override
    {
        // The log has the signed sizes as they were passed, before the casts to unsigned below.
        m_calls.push_back("createOffscreenDrawable " + std::to_string(width) + " " + std::to_string(height));
        if (refused("createOffscreenDrawable")) return nullptr;
        FakeOffscreenDrawable* drawable = new FakeOffscreenDrawable();
        drawable->setDevice(this);
        drawable->setWidth(uint32_t(width));
        drawable->setHeight(uint32_t(height));
        return drawable;
    }
    bool_t setDrawableForRendering(qor::IDeviceDrawable* drawable) override
    {
        m_calls.push_back("setDrawableForRendering");
        if (refused("setDrawableForRendering")) return 0;
        // Replaces the reference to the previous drawable, and null just lets go of it. A refused
        // call returns before this and keeps the old one.
        m_drawable.set(drawable);
        return 1;
    }
    bool_t prepareForRendering() override
    {
        m_calls.push_back("prepareForRendering");
        return !refused("prepareForRendering");
    }
    qor::IImage* captureFramebufferToImage(qor::IImage* image) override
    {
        m_calls.push_back("captureFramebufferToImage");
        // No pixels are written: the caller gets its own image back, or null if it passed none.
        return image;
    }
    bool_t beginFrameRendering(const qor::ColorRGBA<float>&, float) override
    {
        m_calls.push_back("beginFrameRendering");
        // An open frame refuses a second begin. The colour and the depth passed in aren't
        // recorded.
        if (m_inFrame || refused("beginFrameRendering")) return 0;
        m_inFrame = 1;
        return 1;
    }
    void endFrameRendering(bool_t present) override
    {
        // The logged text ends in 1 or 0, so a test can tell a presented frame from one that was
        // dropped.
        m_calls.push_back(std::string("endFrameRendering ") + (present ? "1" : "0"));
        m_inFrame = 0;
    }
    void setViewport(const qor::Rect<int>& rect) override { m_calls.push_back("setViewport " + rectText(rect)); }
    void setScissor(const qor::Rect<int>& rect) override { m_calls.push_back("setScissor " + rectText(rect)); }
    void clearColor(const qor::ColorRGBA<float>&) override { m_calls.push_back("clearColor"); }
    void clearDepth(float) override { m_calls.push_back("clearDepth"); }

    // ---- resources: recorded; the fake makes none but font faces

    bool_t updateDeviceFontFaceUsedGlyphs(qor::IDeviceFontFace* fontFace,
                                          const qor::HashMap<unsigned int, unsigned int>& usedGlyphs) override
    {
        m_calls.push_back("updateDeviceFontFaceUsedGlyphs");
        // Cleared before the null check, so a call without a font face leaves the list empty
        // instead of showing the glyphs of an earlier update.
        m_usedGlyphs.clear();
        if (fontFace == nullptr) return 0;
        for (auto it = usedGlyphs.beginConst(); it != usedGlyphs.endConst(); ++it) m_usedGlyphs.push_back(it->m_first);
        // Sorted so that tests can compare the list whatever order the map was walked in.
        std::sort(m_usedGlyphs.begin(), m_usedGlyphs.end());
        return 1;
    }
    qor::IDeviceFontFace* createDeviceFontFaceFromFontDescription(const qor::FontDescription& description) override
    {
        qor::String hash;
        description.getHash(hash);
        m_calls.push_back(std::string("createDeviceFontFace ") + hash.m_data);
        // The log uses the shorter name with the font's hash behind it, but m_refused must hold
        // the full operation name.
        if (refused("createDeviceFontFaceFromFontDescription")) return nullptr;
        FakeFontFace* face = new FakeFontFace();
        face->setDevice(this);
        // A test that wants other metrics on a face has to change m_metrics before the face is
        // made.
        face->setSizeMetrics(m_metrics);
        return face;
    }
// Turns an entry of the operation list into an override that logs the bare name and answers the
// stub value of its result type. The parameters are pasted in as a whole and not looked at, so
// nothing about them reaches the log.
#define QOR_FAKE_DEVICE_RECORDED_RESOURCE_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override \
    { \
        m_calls.push_back(#name); \
        return objectTest::StubResult<result>::get(); \
    }
    QOR_GRAPHICS_RESOURCE_OPERATIONS(QOR_FAKE_DEVICE_RECORDED_RESOURCE_OPERATION, QOR_GRAPHICS_DEVICE_DELETE_OPERATION)
#undef QOR_FAKE_DEVICE_RECORDED_RESOURCE_OPERATION

    // ---- recording

    qor::IDeviceCommandBuffer2D* beginCommandBuffer2D(qor::IDeviceCommandBuffer2D* update,
                                                      const qor::Draw2DEnvironment& environment) override
    {
        m_calls.push_back("beginCommandBuffer2D");
        if (refused("beginCommandBuffer2D")) return nullptr;
        // Without a buffer to reuse, a new one is made and passes to the caller. A buffer of
        // another class is answered with null by the check that follows, before its matrix is
        // touched.
        if (update == nullptr) update = new FakeCommandBuffer2D();
        if (dynamic_cast<FakeCommandBuffer2D*>(update) == nullptr) return nullptr;
        update->setWorldViewMatrix(environment.worldViewMatrix);
        return update;
    }
    void endCommandBuffer2D(qor::IDeviceCommandBuffer2D*) override { m_calls.push_back("endCommandBuffer2D"); }
    void cmdDraw2DSetClipRect(qor::IDeviceCommandBuffer2D* buffer, const qor::Rect<float>& rect,
                              const qor::Matrix3x3<float>& transform) override
    {
        record2D(buffer, "cmdDraw2DSetClipRect", &rect, qor::DEVICE_DRAW_2D_COMMAND_SET_CLIP_RECT, &transform);
    }
    void cmdDraw2DRestoreClipRect(qor::IDeviceCommandBuffer2D* buffer, const qor::Rect<float>& rect,
                                  const qor::Matrix3x3<float>& transform) override
    {
        record2D(buffer, "cmdDraw2DRestoreClipRect", &rect, qor::DEVICE_DRAW_2D_COMMAND_RESTORE_CLIP_RECT, &transform);
    }
    void cmdDraw2DRect(qor::IDeviceCommandBuffer2D* buffer, const qor::Rect<float>& rect,
                       const qor::Matrix3x3<float>* transform, qor::IDeviceUniformBuffer*, qor::IDrawingAttribute*,
                       qor::IDrawingAttribute*) override
    {
        // The transform may be null here, unlike in the clip calls, which receive a reference and
        // pass its address.
        record2D(buffer, "cmdDraw2DRect", &rect, qor::DEVICE_DRAW_2D_COMMAND_RECT, transform);
    }
    void cmdDraw2DFramedRect(qor::IDeviceCommandBuffer2D* buffer, const qor::Rect<float>& rect, bool_t,
                             const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&,
                             const qor::Rect<float>&, const qor::Rect<float>&, const qor::Matrix3x3<float>& transform,
                             qor::IDrawingAttribute*, qor::IDrawingAttribute*) override
    {
        // Recorded under the same ID as a plain rect, so in the buffer the two look alike; the
        // name in the log tells them apart. The inner rects and the paints aren't kept.
        record2D(buffer, "cmdDraw2DFramedRect", &rect, qor::DEVICE_DRAW_2D_COMMAND_RECT, &transform);
    }
    void cmdDraw2DPathBuffer(qor::IDeviceCommandBuffer2D* buffer, qor::IDevicePathBuffer* pathBuffer,
                             const qor::Matrix3x3<float>* transform, qor::IDeviceUniformBuffer*,
                             qor::IDrawingAttribute*, qor::IDrawingAttribute*) override
    {
        // Without a path there is nothing to record, so the call leaves a log entry of its own,
        // whatever m_logDrawCalls says, and no command.
        if (pathBuffer == nullptr) {
            m_calls.push_back("cmdDraw2DPathBuffer null");
            return;
        }
        record2D(buffer, "cmdDraw2DPathBuffer", nullptr, qor::DEVICE_DRAW_2D_COMMAND_PATH_BUFFER, transform);
    }
    qor::DeviceDraw2DTextCommand* cmdDraw2DText(qor::IDeviceCommandBuffer2D* buffer, const char* text, size_t length,
                                                qor::TextIndentationEnum indentation, const qor::FontDescription* font,
                                                const qor::TextPage* page, const qor::Rect<float>* rect,
                                                const qor::Matrix3x3<float>* transform,
                                                qor::IDeviceUniformBuffer* transformUniformBuffer,
                                                qor::IDrawingAttribute*, qor::IDrawingAttribute*,
                                                qor::IDrawingAttribute*, qor::IDrawingAttribute*) override
    {
        if (m_logDrawCalls) m_calls.push_back("cmdDraw2DText " + std::string(text, length));
        // The caller has to expect null, either for a missing buffer or because a test refused the
        // call.
        if (buffer == nullptr || refused("cmdDraw2DText")) return nullptr;
        qor::DeviceDraw2DTextCommand* command = new qor::DeviceDraw2DTextCommand();
        command->setTextData(text);
        command->setLength(length);
        command->setIndentation(indentation);
        command->setFont(font);
        command->setPage(page);
        command->setRect(rect);
        if (transform != nullptr) command->setTransform(*transform);
        command->setTransformUniformBuffer(transformUniformBuffer);
        // One reference for the buffer's list, one for the caller, as the devices answer.
        command->addRef();
        buffer->getMutableDrawCommands().pushBack(command);
        return command;
    }
    void cmdDraw2DTextPrepareResources(qor::IDeviceCommandBuffer2D*, qor::DeviceDraw2DTextCommand*,
                                       qor::IDeviceFontFace*, const qor::HashMap<unsigned int, unsigned int>&) override
    {
        m_calls.push_back("cmdDraw2DTextPrepareResources");
    }
    // The macro supplies the whole parameter list, so the names turn up only in the body. The last
    // statement mentions those that the recording doesn't use, which keeps the compiler from
    // warning about them.
    void cmdDraw2DTextBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS override
    {
        recordRun(false, position, text, length, passwordCharacter, cursor, trackCursor, cursorFound, cursorX,
                  trackSelection, selectionStart, selectionEnd, selectionMinX, selectionMaxX, selectionFound);
        (void)commandBuffer, (void)command, (void)rect, (void)drawCursor, (void)cursorTop, (void)cursorHeight;
    }
    // Same recording as for bitmap runs, but with the path flag set, so the log says "pathRun" and
    // m_path is true.
    void cmdDraw2DTextPathRendering QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS override
    {
        recordRun(true, position, text, length, passwordCharacter, cursor, trackCursor, cursorFound, cursorX,
                  trackSelection, selectionStart, selectionEnd, selectionMinX, selectionMaxX, selectionFound);
        (void)commandBuffer, (void)command, (void)rect, (void)drawCursor, (void)cursorTop, (void)cursorHeight;
    }
    void cmdDraw2DTextInsertCursor(qor::IDeviceCommandBuffer2D*, qor::DeviceDraw2DTextCommand*,
                                   const qor::Vector2<float>& position, const qor::Rect<float>&, bool_t, float,
                                   float) override
    {
        m_calls.push_back("cmdDraw2DTextInsertCursor");
        m_cursors.push_back(position);
    }
    void cmdDraw2DTextInsertSelectionRect(qor::IDeviceCommandBuffer2D*, qor::DeviceDraw2DTextCommand*,
                                          const qor::Rect<float>& rect) override
    {
        m_calls.push_back("cmdDraw2DTextInsertSelectionRect");
        m_selectionRects.push_back(rect);
    }
    // Both measuring calls go through measure, so a text has the same extents in either mode and
    // only the logged name differs.
    const char* calculateTextExtentsBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS override
    {
        return measure("calculateTextExtentsBitmapRendering", fontFace, text, length, passwordCharacter, maxWidth,
                       extents);
    }
    const char* calculateTextExtentsPathRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS override
    {
        return measure("calculateTextExtentsPathRendering", fontFace, text, length, passwordCharacter, maxWidth,
                       extents);
    }
    // The character whose advance holds the point's x, for a run starting at position.
    bool_t pointInTextToRender(qor::IDeviceFontFace*, const qor::Vector2<float>& position, const char* text,
                               size_t length, const char* passwordCharacter, const qor::Vector2<float>& point, float,
                               uint32_t& index) override
    {
        m_calls.push_back("pointInTextToRender " + std::string(text, length));
        float x = position.x;
        const char* end = text + length;
        for (const char* walk = text; walk < end;) {
            float advance = advanceOf(walk, end, passwordCharacter);
            // The ranges are half open, so a point on the border belongs to the character on its
            // right. For "ab" at x = 5, a covers 5 up to 15 and b covers 15 up to 25, so a point
            // at 15 finds b.
            if (point.x >= x && point.x < x + advance) {
                // The index is an offset in bytes, not a count of characters: after a two-byte
                // letter the next one has index 2.
                index = uint32_t(walk - text);
                return 1;
            }
            x += advance;
            walk += qor::String::getUTF8CharacterSpan(walk, end);
        }
        // The point lies left or right of the run, and index keeps what the caller had in it. The
        // point's y plays no part.
        return 0;
    }
    qor::IDeviceCommandBuffer3D* beginCommandBuffer3D(qor::IDeviceCommandBuffer3D* update,
                                                      const qor::Draw3DEnvironment& environment) override
    {
        m_calls.push_back("beginCommandBuffer3D");
        if (refused("beginCommandBuffer3D")) return nullptr;
        if (update == nullptr) update = new FakeCommandBuffer3D();
        if (dynamic_cast<FakeCommandBuffer3D*>(update) == nullptr) return nullptr;
        update->setWorldViewMatrix(environment.worldViewMatrix);
        // The 3D environment brings a projection as well; both matrices are set on new and reused
        // buffers alike.
        update->setProjectionMatrix(environment.projectionMatrix);
        return update;
    }
    void endCommandBuffer3D(qor::IDeviceCommandBuffer3D*) override { m_calls.push_back("endCommandBuffer3D"); }
    void cmdDraw3DVertexBuffer(qor::IDeviceCommandBuffer3D* buffer, qor::IDeviceVertexBuffer*,
                               qor::IDeviceIndexBuffer*, uint32_t, uint32_t, const qor::Matrix4x4<float>*,
                               qor::IMaterialGraphicsAttribute*, qor::IDeviceUniformBuffer*,
                               qor::IDeviceStorageBuffer*) override
    {
        m_calls.push_back("cmdDraw3DVertexBuffer");
        // The command carries none of the arguments and just shows that a draw was recorded. A new
        // object's count of 0 already stands for one holder, so it goes to the list without
        // addRef.
        if (buffer != nullptr) buffer->getMutableDrawCommands().pushBack(new FakeDraw3DCommand());
    }
    void execCommandBuffer2D(qor::IDeviceCommandBuffer2D* buffer) override
    {
        // Logs how many commands the buffer holds at playback, so a test can check that the
        // recording arrived. A null buffer counts as 0.
        m_calls.push_back("execCommandBuffer2D " +
                          std::to_string(buffer != nullptr ? buffer->getDrawCommands().getSize() : 0));
    }
    void execCommandBuffer3D(qor::IDeviceCommandBuffer3D*) override { m_calls.push_back("execCommandBuffer3D"); }

    static std::string numberText(float value)
    {
        char text[32];
        // The %g format drops trailing zeros, so 10.0f is logged as "10" and 0.5f as "0.5", and
        // expected lines are easy to write. It keeps six significant digits, so larger or finer
        // numbers are rounded in the log.
        std::snprintf(text, sizeof(text), "%g", double(value));
        return text;
    }
    // A template because viewport and scissor use integer rects and the drawing calls float ones;
    // going through float gives both the same form.
    template <typename T>
    static std::string rectText(const qor::Rect<T>& rect)
    {
        return numberText(float(rect.x)) + " " + numberText(float(rect.y)) + " " + numberText(float(rect.width)) + " " +
               numberText(float(rect.height));
    }

private:
    // Logged as "name x y width height" (the rect's numbers when there is one).
    void record2D(qor::IDeviceCommandBuffer2D* buffer, const char* name, const qor::Rect<float>* rect, uint32_t id,
                  const qor::Matrix3x3<float>* transform)
    {
        if (m_logDrawCalls) m_calls.push_back(rect != nullptr ? std::string(name) + " " + rectText(*rect) : name);
        // The call is logged even without a buffer, but then there is nowhere to put a command.
        if (buffer == nullptr) return;
        FakeDraw2DCommand* command = new FakeDraw2DCommand(id);
        // Without a transform the command keeps the one it was constructed with.
        if (transform != nullptr) command->setTransform(*transform);
        buffer->getMutableDrawCommands().pushBack(command);
    }

    // Widths add up character by character; with maxWidth the measure stops before the character
    // that would pass it and answers where it stopped.
    const char* measure(const char* name, qor::IDeviceFontFace* face, const char* text, size_t length,
                        const char* passwordCharacter, float maxWidth, qor::TextExtents& extents)
    {
        m_calls.push_back(std::string(name) + " " + std::string(text, length));
        // Without a face nothing is measured: the answer is the start of the text, and extents
        // keeps its old contents.
        if (face == nullptr) return text;
        const char* end = text + length;
        float width = 0.0f;
        const char* walk = text;
        while (walk < end && *walk != '\0') {
            float advance = advanceOf(walk, end, passwordCharacter);
            // A maxWidth of 0 or less means no limit. With 25, "abc" stops at c, since 10 + 10 +
            // 10 would pass the limit, and the width is 20. With 30 all three fit, because
            // reaching the limit exactly is allowed. If even the first character is too wide, the
            // answer is text itself with a width of 0.
            if (maxWidth > 0.0f && width + advance > maxWidth) break;
            width += advance;
            walk += qor::String::getUTF8CharacterSpan(walk, end);
        }
        extents.xBearing = 0.0f;
        // Negative because the top of the text lies above the baseline while y grows downwards.
        extents.yBearing = -m_metrics.m_ascender;
        extents.width = width;
        extents.height = m_metrics.m_ascender - m_metrics.m_descender;
        extents.xAdvance = width;
        extents.yAdvance = 0.0f;
        // Equal to the end of the text when everything fitted; otherwise the place where the
        // caller can go on with the next piece.
        return walk;
    }

    // Shared by the bitmap and path calls. Besides recording the run, it answers where the cursor
    // and the selection fall within it, through pointers that may each be null.
    void recordRun(bool path, const qor::Vector2<float>& position, const char* text, size_t length,
                   const char* passwordCharacter, const char* cursor, bool_t trackCursor, bool_t* cursorFound,
                   float* cursorX, bool_t trackSelection, const char* selectionStart, const char* selectionEnd,
                   float* selectionMinX, float* selectionMaxX, bool_t* selectionFound)
    {
        std::string run(text, length);
        m_calls.push_back(std::string(path ? "pathRun " : "bitmapRun ") + run + " " + numberText(position.x) + " " +
                          numberText(position.y));
        m_runs.push_back({run, position.x, position.y, path, passwordCharacter != nullptr ? passwordCharacter : ""});
        const char* end = text + length;
        // A cursor at the end of the run isn't found in it, so a cursor between two adjoining runs
        // is reported once, by the second. For "ab" at x = 5 with the cursor before b, the answer
        // is 5 + 10 = 15.
        if (trackCursor && cursor >= text && cursor < end) {
            if (cursorFound != nullptr) *cursorFound = 1;
            if (cursorX != nullptr) *cursorX = position.x + widthOf(text, cursor, passwordCharacter);
        }
        // The selection counts if it isn't empty and shares at least one byte with the run; merely
        // touching an end isn't enough.
        if (trackSelection && selectionStart < selectionEnd && selectionStart < end && selectionEnd > text) {
            // Cuts the selection to the run, as it may begin in an earlier run or go on into a
            // later one. For "abcd" at x = 0 with bytes 1 up to 3 selected, the edges are 10 and
            // 30.
            const char* from = selectionStart > text ? selectionStart : text;
            const char* to = selectionEnd < end ? selectionEnd : end;
            float minX = position.x + widthOf(text, from, passwordCharacter);
            float maxX = position.x + widthOf(text, to, passwordCharacter);
            // The edges are only ever widened, so calls for several runs add up to one range. The
            // caller has to start with a large minimum and a small maximum, and to clear the found
            // flag itself, as it is only set here.
            if (selectionMinX != nullptr && minX < *selectionMinX) *selectionMinX = minX;
            if (selectionMaxX != nullptr && maxX > *selectionMaxX) *selectionMaxX = maxX;
            if (selectionFound != nullptr) *selectionFound = 1;
        }
    }
};

// ---- paint: a drawing attribute whose only working part is its device material

class StubDeviceMaterial : public qor::Object, public virtual qor::IDeviceMaterial {
public:
    QOR_IDEVICE_MATERIAL_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// The drawing attribute interface builds on two wider ones, so it takes all three operation lists
// to leave nothing abstract.
class StubDrawingAttribute : public qor::Object, public virtual qor::IDrawingAttribute {
public:
    QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IMATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IDRAWING_ATTRIBUTE_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// Paint with a device material (and no uniforms), as a synchronised attribute has.
class FakePaint : public StubDrawingAttribute {
public:
    FakePaint() : m_material(new StubDeviceMaterial()) {}
    // Gives up the paint's own reference; a caller that asked for a counted one can still use the
    // material afterwards.
    ~FakePaint() override { m_material->release(); }
    qor::IDeviceMaterial* getDeviceMaterial(bool_t addRef) const override
    {
        // With addRef the caller gets a reference it must release. Without it the pointer is
        // borrowed and good for as long as the paint holds the material.
        if (addRef) m_material->addRef();
        return m_material;
    }
    qor::IDeviceMaterial* m_material;
};

// ---- registration of the graphics core's device-side classes

// The default device, command buffers, drawables, font face, context and layers by name and in the
// creation table.
inline void registerDeviceClasses(qor::ApplicationData* data)
{
    // Pairs an interface with the class made for it, which is what lets SetUp below ask
    // qor_createObject for an IGraphicsContext without naming a class.
    registerGraphicsClass<qor::IGraphicsContext, qor::GraphicsContext>(data);
    registerGraphicsClass<qor::IDraw2DRenderingLayer, qor::Draw2DRenderingLayer>(data);
    registerGraphicsClass<qor::IDraw3DRenderingLayer, qor::Draw3DRenderingLayer>(data);
    registerGraphicsClass<qor::IGraphicsDevice, qor::GraphicsDevice>(data);
    registerGraphicsClass<qor::IDeviceCommandBuffer2D, qor::DeviceCommandBuffer2D>(data);
    registerGraphicsClass<qor::IDeviceCommandBuffer3D, qor::DeviceCommandBuffer3D>(data);
    registerGraphicsClass<qor::IDeviceDrawable, qor::DeviceDrawable>(data);
    registerGraphicsClass<qor::IDeviceWindowDrawable, qor::DeviceWindowDrawable>(data);
    registerGraphicsClass<qor::IDeviceOffscreenDrawable, qor::DeviceOffscreenDrawable>(data);
    registerGraphicsClass<qor::IDeviceFontFace, qor::DeviceFontFace>(data);
}

// A started core with the device-side classes registered.
class StartedDeviceClasses : public StartedCore {
protected:
    void SetUp() override
    {
        // The base comes first because it starts the core and provides the m_data that the
        // registration needs.
        StartedCore::SetUp();
        registerDeviceClasses(m_data);
    }
};

// A context bound to a fake device and initialized for a fake window; both released at the end, the
// device's drawable handed back first.
class ContextOverFakeDevice : public StartedDeviceClasses {
protected:
    void SetUp() override
    {
        StartedDeviceClasses::SetUp();
        // Kept in a pointer of the test's own, so the log and the scripted answers stay within
        // reach while the context uses the device.
        m_device = new FakeGraphicsDevice();
        m_context = qor_createObject<qor::IGraphicsContext>();
        ASSERT_NE(nullptr, m_context);
        m_context->setDevice(m_device);
        ASSERT_TRUE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
        // Drops the calls made while the context was set up, so a test finds only its own in the
        // log.
        m_device->m_calls.clear();
    }
    void TearDown() override
    {
        // The device counts the drawable and the drawable counts the device, so neither would go
        // away by release alone. Clearing this side first breaks the circle.
        m_device->m_drawable.clear();
        m_context->release();
        // A count of 0 means the test is the last holder. Anything higher shows that a drawable,
        // buffer or other object still refers to the device.
        EXPECT_EQ(0u, m_device->getRefCount());
        m_device->release();
        StartedDeviceClasses::TearDown();
    }

    // Opens a 2D layer, runs the recording, closes it; answers the layer (the caller's reference).
    template <typename Record>
    qor::IDraw2DRenderingLayer* recordLayer(Record record)
    {
        // Null asks for a new layer instead of updating an old one. The callable takes no
        // arguments and draws through m_context while the layer is open.
        qor::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
        record();
        m_context->endDraw2DRenderingLayer();
        return layer;
    }
    // One whole frame: a recorded layer played back and presented.
    template <typename Record>
    void runFrame(Record record)
    {
        // Recording is finished before the frame begins, so the log has the drawing commands first
        // and the playback inside the frame.
        qor::IDraw2DRenderingLayer* layer = recordLayer(record);
        // An expectation and not an assertion, so after a failure the frame is still ended and the
        // layer released.
        EXPECT_TRUE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
        m_context->draw2DRenderingLayer(layer);
        m_context->endFrameRendering(1);
        if (layer != nullptr) layer->release();
    }

    // A plain member, so the window outlives the context that was initialized for it, which
    // TearDown releases.
    FakeWindow m_window;
    FakeGraphicsDevice* m_device = nullptr;
    qor::IGraphicsContext* m_context = nullptr;
};

} // namespace graphicsTest

#endif
