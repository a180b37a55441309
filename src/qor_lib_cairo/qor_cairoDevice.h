// qor::CairoGraphicsDevice: the software graphics device. It records 2D command buffers, replays
// them with cairo into image surfaces in main memory and presents each frame in the X11 window.
// Every cairo call goes through the module's function table (qor_cairoFunctions.h). Registered
// under "CairoGraphicsDevice" by the module's start-up.
#ifndef QOR_LIB_CAIRO_CAIRO_DEVICE_H
#define QOR_LIB_CAIRO_CAIRO_DEVICE_H

#include "qor_cairoObjectIdentity.h"
#include "qor_countedReference.h"
#include "qor_deviceRecords.h"
#include "qor_graphicsWrappers.h"
#include "qor_log.h"
#include "qor_pair.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_pattern cairo_pattern_t;
typedef struct _cairo_matrix cairo_matrix_t;

// Each resource operation of the device interface (QOR_GRAPHICS_RESOURCE_OPERATIONS), by name: a
// supported one expands to nothing here (the device declares it with its resource), an unsupported
// one calls F with the WARNING it logs before it answers false or null.
#define QOR_CAIRO_RESOURCE_ROW_updateDeviceTexture2DSubImageFromSystemData(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_createDeviceImageTexture2DFromImage(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_updateImageTexture2DFromSystemResource(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_createDeviceImageTexture2DFromSystemResource(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_deleteDeviceImageTexture2D(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_updateDeviceMaterialFromSystemResource(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_createDeviceMaterialFromSystemResource(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_deleteDeviceMaterial(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_updateDevicePathBufferFromShape2D(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_createDevicePathBufferFromShape2D(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_deleteDevicePathBuffer(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_updateDeviceVertexBufferSubDataFromSystemData(F, ...) \
    F("Vertex buffer not supported by Cairo device. Vertex buffer cannot be updated", __VA_ARGS__)
#define QOR_CAIRO_RESOURCE_ROW_createDeviceVertexBufferFromSystemData(F, ...) \
    F("Vertex buffer not supported by Cairo device. Vertex buffer cannot be created", __VA_ARGS__)
#define QOR_CAIRO_RESOURCE_ROW_deleteDeviceVertexBuffer(F, ...) \
    F("Vertex buffer not supported by Cairo device. Vertex buffer cannot be deleted", __VA_ARGS__)
#define QOR_CAIRO_RESOURCE_ROW_updateDeviceIndexBufferSubDataFromSystemData(F, ...) \
    F("Index buffer not supported by Cairo device. Index buffer cannot be updated", __VA_ARGS__)
#define QOR_CAIRO_RESOURCE_ROW_createDeviceIndexBufferFromSystemData(F, ...) \
    F("Index buffer not supported by Cairo device. Index buffer cannot be created", __VA_ARGS__)
#define QOR_CAIRO_RESOURCE_ROW_deleteDeviceIndexBuffer(F, ...) \
    F("Index buffer not supported by Cairo device. Index buffer cannot be deleted", __VA_ARGS__)
#define QOR_CAIRO_RESOURCE_ROW_updateDeviceUniformBufferFromUniformBuffer(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_createDeviceUniformBufferFromUniformBuffer(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_deleteDeviceUniformBuffer(F, ...)
#define QOR_CAIRO_RESOURCE_ROW_updateDeviceStorageBufferSubDataFromSystemData(F, ...) \
    F("Storage buffer not supported by Cairo device. Storage buffer cannot be updated", __VA_ARGS__)
#define QOR_CAIRO_RESOURCE_ROW_createDeviceStorageBufferFromSystemData(F, ...) \
    F("Storage buffer not supported by Cairo device. Storage buffer cannot be created", __VA_ARGS__)
#define QOR_CAIRO_RESOURCE_ROW_deleteDeviceStorageBuffer(F, ...) \
    F("Storage buffer not supported by Cairo device. Storage buffer cannot be delete", __VA_ARGS__)
#define QOR_CAIRO_UNSUPPORTED_ROW(F, result, name, parameters, arguments, qualifiers) \
    QOR_CAIRO_RESOURCE_ROW_##name(F, result, name, parameters, qualifiers)
#define QOR_CAIRO_UNSUPPORTED_DELETE_ROW(F, Interface, kind) \
    QOR_CAIRO_RESOURCE_ROW_delete##kind(F, bool_t, delete##kind, (qor::Interface * object), )
#define QOR_CAIRO_DECLARE_UNSUPPORTED(message, result, name, parameters, qualifiers) \
    result name parameters qualifiers override;
#define QOR_CAIRO_DECLARE_UNSUPPORTED_OPERATION(...) QOR_CAIRO_UNSUPPORTED_ROW(QOR_CAIRO_DECLARE_UNSUPPORTED, __VA_ARGS__)
#define QOR_CAIRO_DECLARE_UNSUPPORTED_DELETE(X, Interface, kind) \
    QOR_CAIRO_UNSUPPORTED_DELETE_ROW(QOR_CAIRO_DECLARE_UNSUPPORTED, Interface, kind)

namespace qor {

class CairoCommandBuffer2D;
class CairoDraw2DTextCommand;
class CairoDrawableSurfaces;
class CairoFontFace;
class CairoGlyph;
class CairoImageTexture2D;
class CairoPathBuffer;

// The FreeType face and the cairo font face of one family and style, shared by every size; both
// owned by the device's font-face map and never null.
struct CairoFontFaceInfo {
    void* m_freeTypeFontFace;
    cairo_font_face_t* m_cairoFontFace;
};

class CairoGraphicsDevice : public WGraphicsDevice {
public:
    CairoGraphicsDevice();
    ~CairoGraphicsDevice() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

    // ---- set-up, drawables and frames
    bool_t initialize(IWindow* window, const GraphicsDeviceSettings& settings) override;
    void getCapabilities(HashMap<unsigned int, unsigned int>& capabilities) const override;
    IDeviceDrawable* createWindowDrawable(IWindow* window) override;
    IDeviceDrawable* createOffscreenDrawable(int32_t width, int32_t height, PixelFormatEnum format) override;
    bool_t setDrawableForRendering(IDeviceDrawable* drawable) override;
    bool_t prepareForRendering() override;
    IImage* captureFramebufferToImage(IImage* image) override;
    bool_t beginFrameRendering(const ColorRGBA<float>& clearColor, float clearDepth) override;
    void endFrameRendering(bool_t present) override;
    void setViewport(const Rect<int>& rect) override;
    void setScissor(const Rect<int>& rect) override;
    void clearColor(const ColorRGBA<float>& color) override;
    void clearDepth(float depth) override;

    // ---- what the device does not support: vertex, index and storage buffers, 3D drawing
    QOR_GRAPHICS_RESOURCE_OPERATIONS(QOR_CAIRO_DECLARE_UNSUPPORTED_OPERATION, QOR_CAIRO_DECLARE_UNSUPPORTED_DELETE)
    IDeviceCommandBuffer3D* beginCommandBuffer3D(IDeviceCommandBuffer3D* update,
                                                 const Draw3DEnvironment& environment) override;
    void endCommandBuffer3D(IDeviceCommandBuffer3D* commandBuffer) override;
    void cmdDraw3DVertexBuffer(IDeviceCommandBuffer3D* commandBuffer, IDeviceVertexBuffer* vertices,
                               IDeviceIndexBuffer* indices, uint32_t first, uint32_t count,
                               const Matrix4x4<float>* transform, IMaterialGraphicsAttribute* material,
                               IDeviceUniformBuffer* transformUniformBuffer, IDeviceStorageBuffer* storage) override;
    void execCommandBuffer3D(IDeviceCommandBuffer3D* commandBuffer) override;

    // ---- font faces (qor_cairoFont.cpp)
    bool_t updateDeviceFontFaceUsedGlyphs(IDeviceFontFace* p_deviceFontFace,
                                          const HashMap<unsigned int, unsigned int>& usedGlyphs) override;
    IDeviceFontFace* createDeviceFontFaceFromFontDescription(const FontDescription& description) override;
    bool_t deleteDeviceFontFace(IDeviceFontFace* p_deviceFontFace) override;
    // The device's one glyph conversion: opened for a FreeType face at the description's size
    // (points at 96 dpi), glyphs converted, closed.
    bool_t beginGlyphsConvertion(const FontDescription& description, void*& fontFace);
    GlyphBitmapInfo* convertGlyphToBitmap(unsigned int charCode);
    void endGlyphsConvertion();
    // A new glyph of the code from the open conversion (owned by the caller), or null.
    CairoGlyph* getGlyphFromCharCode(unsigned int charCode);

    // ---- 2D command buffers and their replay (qor_cairoCommandBuffer.cpp)
    IDeviceCommandBuffer2D* beginCommandBuffer2D(IDeviceCommandBuffer2D* update,
                                                 const Draw2DEnvironment& environment) override;
    void endCommandBuffer2D(IDeviceCommandBuffer2D* commandBuffer) override;
    void cmdDraw2DSetClipRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                              const Matrix3x3<float>& transform) override;
    void cmdDraw2DRestoreClipRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                  const Matrix3x3<float>& transform) override;
    void cmdDraw2DRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                       const Matrix3x3<float>* transform, IDeviceUniformBuffer* transformUniformBuffer,
                       IDrawingAttribute* fill, IDrawingAttribute* stroke) override;
    void cmdDraw2DFramedRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect, bool_t stretchToCanvas,
                             const Rect<float>& cropRect, const Rect<float>& overRect, const Rect<float>& outerRect,
                             const Rect<float>& innerRect, const Rect<float>& filledRect,
                             const Matrix3x3<float>& transform, IDrawingAttribute* fill,
                             IDrawingAttribute* stroke) override;
    void cmdDraw2DPathBuffer(IDeviceCommandBuffer2D* commandBuffer, IDevicePathBuffer* p_pathBuffer,
                             const Matrix3x3<float>* transform, IDeviceUniformBuffer* transformUniformBuffer,
                             IDrawingAttribute* fill, IDrawingAttribute* stroke) override;
    void execCommandBuffer2D(IDeviceCommandBuffer2D* commandBuffer) override;

    // ---- text (qor_cairoDeviceText.cpp)
    DeviceDraw2DTextCommand* cmdDraw2DText(IDeviceCommandBuffer2D* commandBuffer, const char* text, size_t length,
                                           TextIndentationEnum indentation, const FontDescription* font,
                                           const TextPage* page, const Rect<float>* rect,
                                           const Matrix3x3<float>* transform,
                                           IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* fill,
                                           IDrawingAttribute* stroke, IDrawingAttribute* cursor,
                                           IDrawingAttribute* selection) override;
    void cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D* commandBuffer, DeviceDraw2DTextCommand* command,
                                       IDeviceFontFace* p_fontFace,
                                       const HashMap<unsigned int, unsigned int>& usedGlyphs) override;
    void cmdDraw2DTextBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS override;
    void cmdDraw2DTextPathRendering QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS override;
    void cmdDraw2DTextInsertCursor(IDeviceCommandBuffer2D* commandBuffer, DeviceDraw2DTextCommand* command,
                                   const Vector2<float>& position, const Rect<float>& rect, bool_t drawCursor,
                                   float cursorTop, float cursorHeight) override;
    void cmdDraw2DTextInsertSelectionRect(IDeviceCommandBuffer2D* commandBuffer, DeviceDraw2DTextCommand* command,
                                          const Rect<float>& rect) override;
    const char* calculateTextExtentsBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS override;
    const char* calculateTextExtentsPathRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS override;
    bool_t pointInTextToRender(IDeviceFontFace* fontFace, const Vector2<float>& position, const char* text,
                               size_t length, const char* passwordCharacter, const Vector2<float>& point,
                               float lineHeight, uint32_t& index) override;
    // Appends the glyph mask of the code at the pen unless the pen is past the rect's right edge;
    // the face's glyph (also when nothing was appended), or null.
    CairoGlyph* pushBackGlyphBitmapRendering(CairoFontFace* face, const Rect<float>& rect, const Vector2<float>& pen,
                                             unsigned int charCode,
                                             Array<Pair<cairo_surface_t*, Vector2<float> > >& masks);
    // Folds the glyph of the code into extents.
    void getGlyphExtentsBitmapRendering(CairoFontFace* face, unsigned int charCode, TextExtents& extents);

    // ---- textures and uniform buffers (qor_cairoTexture.cpp, qor_cairoUniformBuffer.cpp)
    bool_t updateDeviceTexture2DSubImageFromSystemData(IDeviceImageTexture2D* p_texture, const Rect<int>& srcRect,
                                                       int32_t dstX, int32_t dstY, IImage* image) override;
    IDeviceImageTexture2D* createDeviceImageTexture2DFromImage(int32_t width, int32_t height, PixelFormatEnum format,
                                                               IImage* image) override;
    bool_t updateImageTexture2DFromSystemResource(IDeviceImageTexture2D* p_deviceTexture,
                                                  IImageTexture2D* texture) override;
    IDeviceImageTexture2D* createDeviceImageTexture2DFromSystemResource(IImageTexture2D* texture) override;
    bool_t deleteDeviceImageTexture2D(IDeviceImageTexture2D* p_deviceTexture) override;
    bool_t updateDeviceUniformBufferFromUniformBuffer(IDeviceUniformBuffer* deviceBuffer, IUniformBuffer* buffer,
                                                      const IUniformBufferDescriptor* descriptor) override;
    IDeviceUniformBuffer* createDeviceUniformBufferFromUniformBuffer(IUniformBuffer* buffer,
                                                                     const IUniformBufferDescriptor* descriptor) override;
    bool_t deleteDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceUniformBuffer) override;

    // ---- materials (qor_cairoMaterial.cpp)
    bool_t updateDeviceMaterialFromSystemResource(IDeviceMaterial* p_deviceMaterial, IMaterial* material,
                                                  const IHashMapOfObjects<IObject*>* deviceObjects) override;
    IDeviceMaterial* createDeviceMaterialFromSystemResource(IMaterial* material,
                                                            const IHashMapOfObjects<IObject*>* deviceObjects) override;
    bool_t deleteDeviceMaterial(IDeviceMaterial* p_deviceMaterial) override;
    // Makes the attribute's material the source of cr, placed by the drawn record's matrix; false,
    // with the source left as it was, when the attribute yields no paint (no material, a disabled or
    // empty base colour stage, an unsupported node, a missing texture, a placement that cannot be
    // inverted, a pattern in cairo's error state).
    static bool_t setCairoMaterial(cairo_t* cr, const cairo_matrix_t* elementMatrix, IDrawingAttribute* attribute);

    // ---- path buffers (qor_cairoPathBuffer.cpp)
    bool_t updateDevicePathBufferFromShape2D(IDevicePathBuffer* p_pathBuffer, Shape2D<float>* shape,
                                             const Rect<float>& rect) override;
    IDevicePathBuffer* createDevicePathBufferFromShape2D(Shape2D<float>* shape, const Rect<float>& rect) override;
    bool_t deleteDevicePathBuffer(IDevicePathBuffer* p_pathBuffer) override;
    // Rebuilds the buffer's cached path from its shape and rect on m_cairo; false without a shape or
    // for a shape that is not a path (the old path stays).
    bool_t refreshPathBuffer(CairoPathBuffer* pathBuffer);

    // Rebuilds the path buffers on a new m_cairo: all of them, or those without a path yet.
    void refreshPathBuffers(bool_t all);

    // This device as its resources record it (the top-level object).
    IGraphicsDevice* getTopLevelDevice() const;
    // Whether the resource was made by this device.
    template <class Resource>
    bool_t ownsResource(const Resource* resource) const
    {
        return static_cast<const IObject*>(resource->getDevice(0)) == getTLIObject();
    }
    // The resource as this device's own Cairo class, or null after the WARNING for a null or a foreign
    // resource (logged under signature); a resource of this device of another class is a broken
    // invariant (assertion).
    template <class Cairo, class Resource>
    Cairo* ownCairoResource(Resource* resource, const char* signature, const char* nullMessage,
                            const char* foreignMessage, const char* assertion) const
    {
        if (resource == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", nullMessage);
            return nullptr;
        }
        if (!ownsResource(resource)) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", foreignMessage);
            return nullptr;
        }
        if (!resource->findClassGUID(Cairo::getCairoClassGUID())) qor_assertFailed(signature, assertion);
        return dynamic_cast<Cairo*>(resource);
    }

    void init_This();
    void release_This();

    GraphicsDeviceSettings m_settings;
    bool_t m_initialized;
    bool_t m_renderingStarted;
    Rect<int> m_viewport;
    Rect<int> m_scissor;
    // The scissor m_cairo is clipped to; all zeros whenever a new m_cairo is made.
    Rect<int> m_appliedScissor;
    // By the font's key text (family and style flags, no size).
    HashMap<String, CairoFontFaceInfo> m_fontFaces;
    // Draws into the render surface: the back surface in back-buffer mode, else the front surface.
    cairo_t* m_cairo;
    // Back-buffer mode: paints the back surface onto the front surface at presentation.
    cairo_t* m_cairoPresent;
    // Counted.
    IDeviceDrawable* m_drawable;
    // Made on demand for text measurement while m_cairo does not exist yet.
    cairo_surface_t* m_measureSurface;
    bool_t m_glyphsConversionStarted;
    FontDescription m_glyphsConversionFontDescription;
    void* m_glyphsConversionFontFace;
    // Every path buffer made and not deleted, in creation order; key and value alike, not counted.
    HashMap<CairoPathBuffer*, CairoPathBuffer*> m_pathBuffers;

private:
    // The cairo buffer a recording operation appends to, or null after its refusal (none for a
    // sized rect under one unit).
    CairoCommandBuffer2D* recordingBuffer(IDeviceCommandBuffer2D* commandBuffer, const char* signature,
                                          const char* duringFrame, const Rect<float>* sizedRect);
    CairoDraw2DTextCommand* recordingTextCommand(IDeviceCommandBuffer2D* commandBuffer,
                                                 DeviceDraw2DTextCommand* command, const char* signature);
    void appendRect(CairoCommandBuffer2D* buffer, const Rect<float>& rect, const Matrix3x3<float>& transform,
                    IDrawingAttribute* fill, IDrawingAttribute* stroke);
    // What the replay of one buffer knows of m_cairo between records (defined with the replay).
    struct ReplayState;
    // Sets the pending end matrix, if any, on m_cairo.
    void settleEndMatrix(ReplayState& state);
    void replayCommand(DeviceDraw2DCommand* command, ReplayState& state);
    void replaySelection(CairoDraw2DTextCommand* text, const cairo_matrix_t& K, ReplayState& state);
    // A solid fill of the rect under the record's matrix, its colour set only when the source holds
    // another; false, with nothing done, when the fill is not a solid colour.
    bool fillSolidRect(const Rect<float>& rect, IDrawingAttribute* fill, ReplayState& state);
    // setCairoMaterial on m_cairo; the source is unknown to the state afterwards.
    bool_t paint(const cairo_matrix_t& K, IDrawingAttribute* attribute, ReplayState& state);
    // Drops the contexts after a cairo error; the next prepareForRendering makes them again.
    void dropContexts();
    // The face of this device, or null after the WARNING ending in "Unable to <unable>".
    CairoFontFace* measuringFontFace(IDeviceFontFace* p_fontFace, const char* signature, const char* unable);
    // The image pattern of an image node (texture, atlas entry, source rect, placement), or null.
    static cairo_pattern_t* createImagePattern(IImageTexture2DMaterialNode* node, IDeviceMaterial* deviceMaterial,
                                               IDrawingAttribute* attribute, const cairo_matrix_t* elementMatrix);
    bool_t makeContexts(CairoDrawableSurfaces* surfaces, const char* signature);
    void paintColor(const ColorRGBA<float>& color);
    void presentFrame();

    CairoGraphicsDevice(const CairoGraphicsDevice&) = delete;
    CairoGraphicsDevice& operator=(const CairoGraphicsDevice&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoGraphicsDevice, "CairoGraphicsDevice")

#endif
