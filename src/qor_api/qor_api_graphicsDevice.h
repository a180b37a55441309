// Operation lists of the rendering interfaces: the graphics attributes of elements, the device and
// the context that drives it, rendering layers, device command buffers, drawables, the graphics
// engines, device font faces and lights. The interfaces are declared from these lists by the one
// table of qor_api_graphics.h; the operations follow qor_api_object.h's form.
#ifndef QOR_API_GRAPHICS_DEVICE_H
#define QOR_API_GRAPHICS_DEVICE_H

#include "qor_api_graphicsTypes.h"

// ---- graphics attributes (after qor::IGraphicsAttribute's)

// The device caches are counted: the setters take a reference on the new object and drop the old.
#define QOR_IMATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::IMaterial>, Material) \
    X(qor::IUniformBuffer*, getMaterialUniforms, (bool_t addRef), (addRef), const) \
    X(qor::IDeviceMaterial*, getDeviceMaterial, (bool_t addRef), (addRef), const) \
    X(void, setDeviceMaterial, (qor::IDeviceMaterial* material), (material), ) \
    X(qor::IDeviceUniformBuffer*, getDeviceMaterialUniforms, (bool_t addRef), (addRef), const) \
    X(void, setDeviceMaterialUniforms, (qor::IDeviceUniformBuffer* uniforms), (uniforms), ) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::IDeviceTexture*>, DeviceTextureSlots) \
    X(qor::MaterialGraphicsAttributeReserved*, getMaterialGraphicsAttributeReserved, (), (), const)

// Every entry hands X five arguments: result type, name, parenthesised parameters, the same
// parameter names without types, and a qualifier. An operation that isn't const leaves the
// qualifier empty but keeps the comma before it; without that comma X would get four arguments and
// not expand. The path buffer is a device cache like those of the material attribute, so a caller
// that passes true for addRef gets a reference of its own and has to release it.
#define QOR_IDRAWING_ATTRIBUTE_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isEnabled, Enabled) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, qor::CompositingOperatorEnum, CompositingOperator) \
    X(qor::IDevicePathBuffer*, getDevicePathBuffer, (bool_t addRef), (addRef), const) \
    X(void, setDevicePathBuffer, (qor::IDevicePathBuffer* pathBuffer), (pathBuffer), ) \
    X(qor::DrawingAttributeReserved*, getDrawingAttributeReserved, (), (), const)

// The texture wraps have two read paths. The const one takes no addRef, so its pointer is only
// borrowed from the attribute, while the mutable one can give the caller a counted reference. The
// vertex and index buffers are cached through separate setters, so replacing one leaves the other
// as it was; code that rebuilds a mesh has to set both when its vertex numbering changes, because
// old indices would then point at the wrong vertices.
#define QOR_IMESH_GRAPHICS_ATTRIBUTE_OPERATIONS(X) \
    X(const qor::IListOfObjects*, getTextureWraps, (), (), const) \
    X(qor::IListOfObjects*, getMutableTextureWraps, (bool_t addRef), (addRef), ) \
    X(void, clearTextureWraps, (), (), ) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasGenerateNormals, GenerateNormals) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, float, NormalsAngle) \
    X(qor::IDeviceVertexBuffer*, getDeviceVertexBuffer, (bool_t addRef), (addRef), const) \
    X(void, setDeviceVertexBuffer, (qor::IDeviceVertexBuffer* buffer), (buffer), ) \
    X(qor::IDeviceIndexBuffer*, getDeviceIndexBuffer, (bool_t addRef), (addRef), const) \
    X(void, setDeviceIndexBuffer, (qor::IDeviceIndexBuffer* buffer), (buffer), ) \
    X(qor::MeshGraphicsAttributeReserved*, getMeshGraphicsAttributeReserved, (), (), const)

// ---- what the device and the context share

// The rendering target: drawables and the frame capture.
#define QOR_GRAPHICS_DRAWABLE_OPERATIONS(X) \
    X(qor::IDeviceDrawable*, createWindowDrawable, (qor::IWindow* window), (window), ) \
    X(qor::IDeviceDrawable*, createOffscreenDrawable, (int32_t width, int32_t height, qor::PixelFormatEnum format), \
      (width, height, format), ) \
    X(bool_t, setDrawableForRendering, (qor::IDeviceDrawable* drawable), (drawable), ) \
    X(bool_t, prepareForRendering, (), (), ) \
    X(qor::IImage*, captureFramebufferToImage, (qor::IImage* image), (image), )

// Device resources made from system data, per kind update then create; DELETE(X, Interface, kind)
// adds the device's delete operation of the kind (the context has none).
#define QOR_GRAPHICS_RESOURCE_OPERATIONS(X, DELETE) \
    X(bool_t, updateDeviceTexture2DSubImageFromSystemData, \
      (qor::IDeviceImageTexture2D* texture, const qor::Rect<int>& sourceRect, int32_t x, int32_t y, \
       qor::IImage* subImage), \
      (texture, sourceRect, x, y, subImage), ) \
    X(qor::IDeviceImageTexture2D*, createDeviceImageTexture2DFromImage, \
      (int32_t width, int32_t height, qor::PixelFormatEnum format, qor::IImage* image), \
      (width, height, format, image), ) \
    X(bool_t, updateImageTexture2DFromSystemResource, \
      (qor::IDeviceImageTexture2D* texture, qor::IImageTexture2D* resource), (texture, resource), ) \
    X(qor::IDeviceImageTexture2D*, createDeviceImageTexture2DFromSystemResource, (qor::IImageTexture2D* resource), \
      (resource), ) \
    DELETE(X, IDeviceImageTexture2D, DeviceImageTexture2D) \
    X(bool_t, updateDeviceMaterialFromSystemResource, \
      (qor::IDeviceMaterial* material, qor::IMaterial* resource, \
       const qor::IHashMapOfObjects<qor::IObject*>* objects), \
      (material, resource, objects), ) \
    X(qor::IDeviceMaterial*, createDeviceMaterialFromSystemResource, \
      (qor::IMaterial* resource, const qor::IHashMapOfObjects<qor::IObject*>* objects), (resource, objects), ) \
    DELETE(X, IDeviceMaterial, DeviceMaterial) \
    X(bool_t, updateDevicePathBufferFromShape2D, \
      (qor::IDevicePathBuffer* pathBuffer, qor::Shape2D<float>* shape, const qor::Rect<float>& rect), \
      (pathBuffer, shape, rect), ) \
    X(qor::IDevicePathBuffer*, createDevicePathBufferFromShape2D, \
      (qor::Shape2D<float>* shape, const qor::Rect<float>& rect), (shape, rect), ) \
    DELETE(X, IDevicePathBuffer, DevicePathBuffer) \
    X(bool_t, updateDeviceVertexBufferSubDataFromSystemData, \
      (qor::IDeviceVertexBuffer* buffer, size_t offset, size_t size, void* data), (buffer, offset, size, data), ) \
    X(qor::IDeviceVertexBuffer*, createDeviceVertexBufferFromSystemData, \
      (const qor::VertexAttributeInfoMap& layout, size_t size, void* data), (layout, size, data), ) \
    DELETE(X, IDeviceVertexBuffer, DeviceVertexBuffer) \
    X(bool_t, updateDeviceIndexBufferSubDataFromSystemData, \
      (qor::IDeviceIndexBuffer* buffer, size_t offset, size_t size, void* data), (buffer, offset, size, data), ) \
    X(qor::IDeviceIndexBuffer*, createDeviceIndexBufferFromSystemData, \
      (qor::VariableTypeEnum indexType, size_t size, void* data), (indexType, size, data), ) \
    DELETE(X, IDeviceIndexBuffer, DeviceIndexBuffer) \
    X(bool_t, updateDeviceUniformBufferFromUniformBuffer, \
      (qor::IDeviceUniformBuffer* buffer, qor::IUniformBuffer* source, \
       const qor::IUniformBufferDescriptor* descriptor), \
      (buffer, source, descriptor), ) \
    X(qor::IDeviceUniformBuffer*, createDeviceUniformBufferFromUniformBuffer, \
      (qor::IUniformBuffer* source, const qor::IUniformBufferDescriptor* descriptor), (source, descriptor), ) \
    DELETE(X, IDeviceUniformBuffer, DeviceUniformBuffer) \
    X(bool_t, updateDeviceStorageBufferSubDataFromSystemData, \
      (qor::IDeviceStorageBuffer* buffer, size_t offset, size_t size, void* data), (buffer, offset, size, data), ) \
    X(qor::IDeviceStorageBuffer*, createDeviceStorageBufferFromSystemData, (size_t size, void* data), (size, data), ) \
    DELETE(X, IDeviceStorageBuffer, DeviceStorageBuffer)

// Builds one delete entry by pasting the kind onto the word delete: (X, IDeviceMaterial,
// DeviceMaterial) gives deleteDeviceMaterial taking a qor::IDeviceMaterial pointer. The interface
// is passed without its namespace because the macro adds it. The three parameters have to match
// those of the empty variant, since QOR_GRAPHICS_RESOURCE_OPERATIONS calls whichever of the two it
// was given under the name DELETE. Font faces don't pass through here; the device list spells out
// their create, update and delete entries itself.
#define QOR_GRAPHICS_DEVICE_DELETE_OPERATION(X, Interface, kind) \
    X(bool_t, delete##kind, (qor::Interface * object), (object), )
// Expands to nothing, so the context list keeps the updates and creates and loses the deletes.
// This works because entries follow each other without commas, so an empty one leaves no gap.
// Counted out, the shared resource list has 16 update and create entries, four for textures and
// two for each of the six other kinds. The context gets those 16, and the device gets 23 with its
// seven deletes. A new kind needs its own DELETE line, or the device can't delete it.
#define QOR_GRAPHICS_NO_DELETE_OPERATION(X, Interface, kind)

// The frame: opened on the current drawable, cleared, closed and presented.
#define QOR_GRAPHICS_FRAME_OPERATIONS(X) \
    X(bool_t, beginFrameRendering, (const qor::ColorRGBA<float>& clearColor, float clearDepth), \
      (clearColor, clearDepth), ) \
    X(void, endFrameRendering, (bool_t present), (present), ) \
    X(void, setViewport, (const qor::Rect<int>& rect), (rect), ) \
    X(void, setScissor, (const qor::Rect<int>& rect), (rect), ) \
    X(void, clearColor, (const qor::ColorRGBA<float>& color), (color), ) \
    X(void, clearDepth, (float depth), (depth), )

// ---- the device

// The two ways of laying out one text run into a device text command: glyph bitmaps or outlines.
#define QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS \
    (qor::IDeviceCommandBuffer2D * commandBuffer, qor::DeviceDraw2DTextCommand * command, \
     const qor::Vector2<float>& position, const qor::Rect<float>& rect, const char* text, size_t length, \
     const char* passwordCharacter, const char* cursor, bool_t drawCursor, bool_t trackCursor, bool_t* cursorFound, \
     float* cursorX, bool_t trackSelection, const char* selectionStart, const char* selectionEnd, \
     float* selectionMinX, float* selectionMaxX, bool_t* selectionFound, float cursorTop, float cursorHeight)
// The 20 names must stand in the same order as the 20 parameters above. A slip may still compile
// where neighbours share a type, as drawCursor and trackCursor or selectionMinX and selectionMaxX
// do, and would then pass the wrong value without a message. Both text run operations return void,
// so what they find about the cursor and the selection can come back only through the pointers
// cursorFound, cursorX, selectionMinX, selectionMaxX and selectionFound.
#define QOR_GRAPHICS_DEVICE_TEXT_RUN_ARGUMENTS \
    (commandBuffer, command, position, rect, text, length, passwordCharacter, cursor, drawCursor, trackCursor, \
     cursorFound, cursorX, trackSelection, selectionStart, selectionEnd, selectionMinX, selectionMaxX, \
     selectionFound, cursorTop, cursorHeight)
// Measuring needs no command buffer or text command, so the font face is passed directly and text
// can be measured before anything is recorded. The measured size comes back through extents,
// because the return value is a const char pointer. Bitmap and outline measuring share this one
// signature, which lets a caller switch between them without changing its arguments. Text should
// be measured the same way as it will be drawn, since glyph bitmaps and outlines need not give
// equal widths.
#define QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS \
    (qor::IDeviceFontFace * fontFace, const char* text, size_t length, const char* passwordCharacter, float maxWidth, \
     qor::TextExtents& extents)
// The outer parentheses are part of the list: they make the six names a single macro argument, so
// their commas don't split the entry. Used by both calculateTextExtents entries of the device.
#define QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_ARGUMENTS (fontFace, text, length, passwordCharacter, maxWidth, extents)

// The device works on explicit buffers. beginCommandBuffer2D or beginCommandBuffer3D returns the
// buffer to record into, each cmdDraw operation takes it as first argument, the matching end
// closes it, and the exec operation runs it later. Callers should go on with the returned pointer
// rather than the one passed as update. Text takes several steps: cmdDraw2DText returns the text
// command, which the prepare, run, cursor and selection operations then take as second argument,
// so it must come first. cmdDraw2DRect takes its transform by pointer, beside a uniform buffer for
// it, while cmdDraw2DFramedRect takes a reference and can't go without one.
#define QOR_IGRAPHICS_DEVICE_OPERATIONS(X) \
    X(bool_t, initialize, (qor::IWindow* window, const qor::GraphicsDeviceSettings& settings), (window, settings), ) \
    X(void, getCapabilities, (qor::HashMap<unsigned int, unsigned int>& capabilities), (capabilities), const) \
    QOR_GRAPHICS_DRAWABLE_OPERATIONS(X) \
    X(bool_t, updateDeviceFontFaceUsedGlyphs, \
      (qor::IDeviceFontFace* fontFace, const qor::HashMap<unsigned int, unsigned int>& usedGlyphs), \
      (fontFace, usedGlyphs), ) \
    X(qor::IDeviceFontFace*, createDeviceFontFaceFromFontDescription, (const qor::FontDescription& description), \
      (description), ) \
    X(bool_t, deleteDeviceFontFace, (qor::IDeviceFontFace* fontFace), (fontFace), ) \
    QOR_GRAPHICS_RESOURCE_OPERATIONS(X, QOR_GRAPHICS_DEVICE_DELETE_OPERATION) \
    X(qor::IDeviceCommandBuffer2D*, beginCommandBuffer2D, \
      (qor::IDeviceCommandBuffer2D* update, const qor::Draw2DEnvironment& environment), (update, environment), ) \
    X(void, endCommandBuffer2D, (qor::IDeviceCommandBuffer2D* commandBuffer), (commandBuffer), ) \
    X(void, cmdDraw2DSetClipRect, \
      (qor::IDeviceCommandBuffer2D* commandBuffer, const qor::Rect<float>& rect, \
       const qor::Matrix3x3<float>& transform), \
      (commandBuffer, rect, transform), ) \
    X(void, cmdDraw2DRestoreClipRect, \
      (qor::IDeviceCommandBuffer2D* commandBuffer, const qor::Rect<float>& rect, \
       const qor::Matrix3x3<float>& transform), \
      (commandBuffer, rect, transform), ) \
    X(void, cmdDraw2DRect, \
      (qor::IDeviceCommandBuffer2D* commandBuffer, const qor::Rect<float>& rect, \
       const qor::Matrix3x3<float>* transform, qor::IDeviceUniformBuffer* transformUniformBuffer, \
       qor::IDrawingAttribute* fill, qor::IDrawingAttribute* stroke), \
      (commandBuffer, rect, transform, transformUniformBuffer, fill, stroke), ) \
    X(void, cmdDraw2DFramedRect, \
      (qor::IDeviceCommandBuffer2D* commandBuffer, const qor::Rect<float>& rect, bool_t stretchToCanvas, \
       const qor::Rect<float>& cropRect, const qor::Rect<float>& overRect, const qor::Rect<float>& outerRect, \
       const qor::Rect<float>& innerRect, const qor::Rect<float>& filledRect, \
       const qor::Matrix3x3<float>& transform, qor::IDrawingAttribute* fill, qor::IDrawingAttribute* stroke), \
      (commandBuffer, rect, stretchToCanvas, cropRect, overRect, outerRect, innerRect, filledRect, transform, fill, \
       stroke), ) \
    X(void, cmdDraw2DPathBuffer, \
      (qor::IDeviceCommandBuffer2D* commandBuffer, qor::IDevicePathBuffer* pathBuffer, \
       const qor::Matrix3x3<float>* transform, qor::IDeviceUniformBuffer* transformUniformBuffer, \
       qor::IDrawingAttribute* fill, qor::IDrawingAttribute* stroke), \
      (commandBuffer, pathBuffer, transform, transformUniformBuffer, fill, stroke), ) \
    X(qor::DeviceDraw2DTextCommand*, cmdDraw2DText, \
      (qor::IDeviceCommandBuffer2D* commandBuffer, const char* text, size_t length, \
       qor::TextIndentationEnum indentation, const qor::FontDescription* font, const qor::TextPage* page, \
       const qor::Rect<float>* rect, const qor::Matrix3x3<float>* transform, \
       qor::IDeviceUniformBuffer* transformUniformBuffer, qor::IDrawingAttribute* fill, \
       qor::IDrawingAttribute* stroke, qor::IDrawingAttribute* cursor, qor::IDrawingAttribute* selection), \
      (commandBuffer, text, length, indentation, font, page, rect, transform, transformUniformBuffer, fill, stroke, \
       cursor, selection), ) \
    X(void, cmdDraw2DTextPrepareResources, \
      (qor::IDeviceCommandBuffer2D* commandBuffer, qor::DeviceDraw2DTextCommand* command, \
       qor::IDeviceFontFace* fontFace, const qor::HashMap<unsigned int, unsigned int>& usedGlyphs), \
      (commandBuffer, command, fontFace, usedGlyphs), ) \
    X(void, cmdDraw2DTextBitmapRendering, QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS, \
      QOR_GRAPHICS_DEVICE_TEXT_RUN_ARGUMENTS, ) \
    X(void, cmdDraw2DTextPathRendering, QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS, \
      QOR_GRAPHICS_DEVICE_TEXT_RUN_ARGUMENTS, ) \
    X(void, cmdDraw2DTextInsertCursor, \
      (qor::IDeviceCommandBuffer2D* commandBuffer, qor::DeviceDraw2DTextCommand* command, \
       const qor::Vector2<float>& position, const qor::Rect<float>& rect, bool_t drawCursor, float cursorTop, \
       float cursorHeight), \
      (commandBuffer, command, position, rect, drawCursor, cursorTop, cursorHeight), ) \
    X(void, cmdDraw2DTextInsertSelectionRect, \
      (qor::IDeviceCommandBuffer2D* commandBuffer, qor::DeviceDraw2DTextCommand* command, \
       const qor::Rect<float>& rect), \
      (commandBuffer, command, rect), ) \
    X(const char*, calculateTextExtentsBitmapRendering, QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS, \
      QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_ARGUMENTS, ) \
    X(const char*, calculateTextExtentsPathRendering, QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS, \
      QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_ARGUMENTS, ) \
    X(bool_t, pointInTextToRender, \
      (qor::IDeviceFontFace* fontFace, const qor::Vector2<float>& position, const char* text, size_t length, \
       const char* passwordCharacter, const qor::Vector2<float>& point, float lineHeight, uint32_t& index), \
      (fontFace, position, text, length, passwordCharacter, point, lineHeight, index), ) \
    X(qor::IDeviceCommandBuffer3D*, beginCommandBuffer3D, \
      (qor::IDeviceCommandBuffer3D* update, const qor::Draw3DEnvironment& environment), (update, environment), ) \
    X(void, endCommandBuffer3D, (qor::IDeviceCommandBuffer3D* commandBuffer), (commandBuffer), ) \
    X(void, cmdDraw3DVertexBuffer, \
      (qor::IDeviceCommandBuffer3D* commandBuffer, qor::IDeviceVertexBuffer* vertices, \
       qor::IDeviceIndexBuffer* indices, uint32_t first, uint32_t count, const qor::Matrix4x4<float>* transform, \
       qor::IMaterialGraphicsAttribute* material, qor::IDeviceUniformBuffer* transformUniformBuffer, \
       qor::IDeviceStorageBuffer* storage), \
      (commandBuffer, vertices, indices, first, count, transform, material, transformUniformBuffer, storage), ) \
    QOR_GRAPHICS_FRAME_OPERATIONS(X) \
    X(void, execCommandBuffer2D, (qor::IDeviceCommandBuffer2D* commandBuffer), (commandBuffer), ) \
    X(void, execCommandBuffer3D, (qor::IDeviceCommandBuffer3D* commandBuffer), (commandBuffer), ) \
    X(qor::GraphicsDeviceReserved*, getGraphicsDeviceReserved, (), (), const)

// ---- the context

// The text of a text command: a copy (cmdDraw2DText) or a kept reference (cmdDraw2DTextByRef).
#define QOR_GRAPHICS_CONTEXT_TEXT_PARAMETERS(TextType) \
    (TextType text, qor::TextIndentationEnum indentation, const qor::FontDescription& font, \
     const qor::TextPage& page, const qor::Rect<float>& rect, float displayScaling, \
     const qor::Matrix3x3<float>* transform, qor::IDeviceUniformBuffer* uniformBuffer, qor::IDrawingAttribute* fill, \
     qor::IDrawingAttribute* stroke, qor::IDrawingAttribute* cursor, qor::IDrawingAttribute* selection, \
     qor::Draw2DTextFeedbackCallback feedbackCallback, qor::IObject* feedbackObject, const qor::String& feedbackPath, \
     const qor::PointerFeedbackQuery* query)
// One argument list serves both text operations because only the type of text differs between
// them, not its name. The 16 names follow the parameter order, and fill, stroke, cursor and
// selection need special care: they are four neighbours of the same pointer type, so the compiler
// won't notice a swap. The display scaling and the feedback callback, object, path and query have
// no counterpart in the device's cmdDraw2DText, so they have to be dealt with at the level of the
// context.
#define QOR_GRAPHICS_CONTEXT_TEXT_ARGUMENTS \
    (text, indentation, font, page, rect, displayScaling, transform, uniformBuffer, fill, stroke, cursor, selection, \
     feedbackCallback, feedbackObject, feedbackPath, query)

// Here the drawing commands name no buffer or layer, and the two end operations take no argument,
// so they can act only on the layer that the context holds as current. Each command therefore
// belongs between begin and end of a layer of its own dimension. The finished layer is drawn later
// by passing it to draw2DRenderingLayer or draw3DRenderingLayer. setFramebuffer appears twice, for
// one color texture and for a list of them, so code generated from this list can't take the
// operation name as a unique key; it needs the parameters too.
#define QOR_IGRAPHICS_CONTEXT_OPERATIONS(X) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(bool_t, initialize, (qor::IWindow* window, const qor::GraphicsDeviceSettings& settings), (window, settings), ) \
    X(bool_t, deinitialize, (), (), ) \
    QOR_GRAPHICS_DRAWABLE_OPERATIONS(X) \
    X(bool_t, setFramebuffer, \
      (qor::IDeviceImageTexture2D * color, qor::IDeviceImageTexture2D * depth, qor::IDeviceImageTexture2D * stencil), \
      (color, depth, stencil), ) \
    X(bool_t, setFramebuffer, \
      (const qor::List<qor::IDeviceImageTexture2D*>& colors, qor::IDeviceImageTexture2D* depth, \
       qor::IDeviceImageTexture2D* stencil), \
      (colors, depth, stencil), ) \
    X(bool_t, calculateImageExtents, \
      (qor::IDrawingAttribute * attribute, qor::RectSize<float>& size, bool_t* needsUpdate), \
      (attribute, size, needsUpdate), ) \
    X(bool_t, calculateTextExtents, \
      (const qor::String& text, const qor::FontDescription& font, qor::Rect<float>& rect, \
       qor::Vector2<float>& advance), \
      (text, font, rect, advance), ) \
    QOR_GRAPHICS_RESOURCE_OPERATIONS(X, QOR_GRAPHICS_NO_DELETE_OPERATION) \
    X(qor::IDraw2DRenderingLayer*, beginDraw2DRenderingLayer, \
      (qor::IDraw2DRenderingLayer * layer, const qor::Draw2DEnvironment& environment), (layer, environment), ) \
    X(void, endDraw2DRenderingLayer, (), (), ) \
    X(void, cmdDraw2DSetClipRect, (const qor::Rect<float>& rect, const qor::Matrix3x3<float>& transform), \
      (rect, transform), ) \
    X(void, cmdDraw2DRestoreClipRect, (const qor::Rect<float>& rect, const qor::Matrix3x3<float>& transform), \
      (rect, transform), ) \
    X(void, cmdDraw2DRect, \
      (const qor::Rect<float>& rect, const qor::Matrix3x3<float>* transform, \
       qor::IDeviceUniformBuffer* transformUniformBuffer, qor::IDrawingAttribute* fill, \
       qor::IDrawingAttribute* stroke), \
      (rect, transform, transformUniformBuffer, fill, stroke), ) \
    X(void, cmdDraw2DFramedRect, \
      (const qor::Rect<float>& rect, bool_t stretchToCanvas, const qor::Rect<float>& cropRect, \
       const qor::Rect<float>& overRect, const qor::Rect<float>& outerRect, const qor::Rect<float>& innerRect, \
       const qor::Rect<float>& filledRect, const qor::Matrix3x3<float>& transform, qor::IDrawingAttribute* fill, \
       qor::IDrawingAttribute* stroke), \
      (rect, stretchToCanvas, cropRect, overRect, outerRect, innerRect, filledRect, transform, fill, stroke), ) \
    X(void, cmdDraw2DPathBuffer, \
      (qor::IDevicePathBuffer * pathBuffer, const qor::Matrix3x3<float>* transform, \
       qor::IDeviceUniformBuffer* transformUniformBuffer, qor::IDrawingAttribute* fill, \
       qor::IDrawingAttribute* stroke), \
      (pathBuffer, transform, transformUniformBuffer, fill, stroke), ) \
    X(void, cmdDraw2DText, QOR_GRAPHICS_CONTEXT_TEXT_PARAMETERS(const qor::String&), \
      QOR_GRAPHICS_CONTEXT_TEXT_ARGUMENTS, ) \
    X(void, cmdDraw2DTextByRef, QOR_GRAPHICS_CONTEXT_TEXT_PARAMETERS(qor::String*), \
      QOR_GRAPHICS_CONTEXT_TEXT_ARGUMENTS, ) \
    X(qor::IDraw3DRenderingLayer*, beginDraw3DRenderingLayer, \
      (qor::IDraw3DRenderingLayer * layer, const qor::Draw3DEnvironment& environment), (layer, environment), ) \
    X(void, endDraw3DRenderingLayer, (), (), ) \
    X(void, cmdDraw3DVertexBuffer, \
      (qor::IDeviceVertexBuffer * vertices, qor::IDeviceIndexBuffer * indices, uint32_t first, uint32_t count, \
       const qor::Matrix4x4<float>* transform, qor::IMaterialGraphicsAttribute* material, \
       qor::IDeviceUniformBuffer* transformUniformBuffer, qor::IDeviceStorageBuffer* storage), \
      (vertices, indices, first, count, transform, material, transformUniformBuffer, storage), ) \
    QOR_GRAPHICS_FRAME_OPERATIONS(X) \
    X(void, draw2DRenderingLayer, (qor::IDraw2DRenderingLayer * layer), (layer), ) \
    X(void, draw3DRenderingLayer, (qor::IDraw3DRenderingLayer * layer), (layer), ) \
    X(bool_t, pushBackRenderingBarrierQuery, (qor::RenderingBarrierCallback callback, qor::RefCountedData * data), \
      (callback, data), ) \
    X(qor::GraphicsContextReserved*, getGraphicsContextReserved, (), (), const)

// ---- rendering layers and device command buffers

// The materials and lights lists of the 3D layer and buffer, made on first use.
#define QOR_GRAPHICS_3D_SCENE_LISTS_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix4x4<float>, WorldViewMatrix) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix4x4<float>, ProjectionMatrix) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IListOfObjects, Materials) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IListOfObjects, Lights)

// The layer is what the context hands out and draws, and the command buffer is what the device
// records and runs; getCommandBuffer and setCommandBuffer join the two. A 3x3 matrix is enough in
// 2D, as it holds rotation and scale in its 2x2 part and the translation in the remaining row or
// column. The composed draw commands are a separate list of objects on the layer, not the list of
// device commands, which belongs to the command buffer.
#define QOR_IDRAW2D_RENDERING_LAYER_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix3x3<float>, WorldViewMatrix) \
    X(qor::IDeviceCommandBuffer2D*, getCommandBuffer, (bool_t addRef), (addRef), const) \
    X(void, setCommandBuffer, (qor::IDeviceCommandBuffer2D * commandBuffer), (commandBuffer), ) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IListOfObjects, ComposedDrawCommands) \
    X(qor::Draw2DRenderingLayerReserved*, getDraw2DRenderingLayerReserved, (), (), const)

// The shared scene entries come first, so both matrices, the materials and the lights are declared
// ahead of the command buffer; an entry added to the shared list moves those after it here and in
// the 3D command buffer alike. The 3D layer has a projection matrix that the 2D one lacks, and
// both of its matrices are 4x4. Its command buffer accessors have the same names as in 2D but
// another pointer type, so code for both kinds of layer has to treat them apart.
#define QOR_IDRAW3D_RENDERING_LAYER_OPERATIONS(X) \
    QOR_GRAPHICS_3D_SCENE_LISTS_OPERATIONS(X) \
    X(qor::IDeviceCommandBuffer3D*, getCommandBuffer, (bool_t addRef), (addRef), const) \
    X(void, setCommandBuffer, (qor::IDeviceCommandBuffer3D * commandBuffer), (commandBuffer), ) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IListOfObjects, ComposedDrawCommands) \
    X(qor::Draw3DRenderingLayerReserved*, getDraw3DRenderingLayerReserved, (), (), const)

// The buffer owns one reference of every recorded command; clearing releases each once.
#define QOR_GRAPHICS_DRAW_COMMANDS_OPERATIONS(X, Command) \
    X(const qor::List<qor::Command*>&, getDrawCommands, (), (), const) \
    X(qor::List<qor::Command*>&, getMutableDrawCommands, (), (), ) \
    X(void, clearDrawCommands, (), (), )

// The command type is passed without its namespace, since the shared macro writes qor:: in front
// of it. The list holds plain pointers, so code that adds a command through getMutableDrawCommands
// has to give the buffer a reference along with it. To empty the list, call clearDrawCommands:
// taking the pointers out by hand releases nothing, and the references of those commands would be
// lost. The const accessor returns a reference to the list, so it shows later changes too.
#define QOR_IDEVICE_COMMAND_BUFFER2D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix3x3<float>, WorldViewMatrix) \
    QOR_GRAPHICS_DRAW_COMMANDS_OPERATIONS(X, DeviceDraw2DCommand) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::DeviceCommandBuffer2DReserved*, getDeviceCommandBuffer2DReserved, (), (), const)

// The buffer has its own matrices, materials and lights beside the 3D layer's, because
// execCommandBuffer3D is given nothing but the buffer and has to reach everything for drawing from
// there. A change made to the layer's matrices after recording is therefore not by itself a change
// to the buffer. As in 2D, the buffer owns its commands, here of type DeviceDraw3DCommand.
#define QOR_IDEVICE_COMMAND_BUFFER3D_OPERATIONS(X) \
    QOR_GRAPHICS_3D_SCENE_LISTS_OPERATIONS(X) \
    QOR_GRAPHICS_DRAW_COMMANDS_OPERATIONS(X, DeviceDraw3DCommand) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::DeviceCommandBuffer3DReserved*, getDeviceCommandBuffer3DReserved, (), (), const)

// ---- drawables, font faces, lights

#define QOR_IDEVICE_DRAWABLE_OPERATIONS(X) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::DeviceDrawableReserved*, getDeviceDrawableReserved, (), (), const)

// A window drawable has no size of its own in this list, unlike the offscreen one; it is created
// from a window alone, which already has a size.
#define QOR_IDEVICE_WINDOW_DRAWABLE_OPERATIONS(X) \
    X(qor::DeviceWindowDrawableReserved*, getDeviceWindowDrawableReserved, (), (), const)

// Width and height are unsigned here, while createOffscreenDrawable takes them as int32_t, so
// comparing the two needs a conversion. The pixel format is given at creation too but has no
// accessor in this list, so a caller that needs it later has to remember it.
#define QOR_IDEVICE_OFFSCREEN_DRAWABLE_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Width) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Height) \
    X(qor::DeviceOffscreenDrawableReserved*, getDeviceOffscreenDrawableReserved, (), (), const)

// The flag macro takes two names because the question and the property differ: isKeptAlive asks,
// KeepAlive names what is set. The glyphs in use are not part of this list. They go to the device
// through updateDeviceFontFaceUsedGlyphs, or through cmdDraw2DTextPrepareResources while text is
// being recorded, each time as a hash map beside the font face.
#define QOR_IDEVICE_FONT_FACE_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isKeptAlive, KeepAlive) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::FontSizeMetrics, SizeMetrics) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::DeviceFontFaceReserved*, getDeviceFontFaceReserved, (), (), const)

// A light has only the link to its device and its companion. The shared resource list has no
// update, create or delete for it, so unlike the buffers and textures it can't be obtained through
// the device or context operations above.
#define QOR_IDEVICE_LIGHT_OPERATIONS(X) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::DeviceLightReserved*, getDeviceLightReserved, (), (), const)

// ---- graphics engines

// The handler, context and scene setters take a reference on the new object and drop the old.
#define QOR_IGRAPHICS_ENGINE_OPERATIONS(X) \
    X(bool_t, setResourcesHandler, (qor::IResourcesHandler * handler), (handler), ) \
    X(qor::IGraphicsContext*, getContext, (bool_t addRef), (addRef), const) \
    X(void, setContext, (qor::IGraphicsContext * context), (context), ) \
    X(bool_t, checkUpdateForTexturesAssociatedToMaterial, (qor::IMaterial * material, bool_t * removedFlag), \
      (material, removedFlag), ) \
    X(void, updateTexturesAssociatedToMaterial, (qor::IMaterial * material), (material), ) \
    X(bool_t, updateMaterialAssociatedToAttribute, (qor::IMaterialGraphicsAttribute * attribute, const char* name), \
      (attribute, name), ) \
    X(bool_t, beginIteration, (), (), ) \
    X(void, endIteration, (), (), ) \
    X(qor::IScene*, getCurrentScene, (bool_t addRef), (addRef), const) \
    X(void, setCurrentScene, (qor::IScene * scene), (scene), ) \
    X(qor::GraphicsEngineReserved*, getGraphicsEngineReserved, (), (), const)

// drawScene takes no argument, so the context and the scene have to be set beforehand through the
// setters of the general engine. Pointer queries form a queue: they enter at the back and leave at
// the front, so of two queries A and B pushed in that order, A is popped first.
// frontPointerFeedbackQuery looks at the next one, and popFrontPointerFeedbackQuery takes it out.
// The context's text commands accept a query of the same type. The barrier query has the same
// signature as the context's.
#define QOR_IGRAPHICS_ENGINE2D_OPERATIONS(X) \
    X(bool_t, drawScene, (), (), ) \
    X(bool_t, pushBackPointerFeedbackQuery, \
      (const qor::Vector2<float>& position, int32_t lineOffset, bool_t screenCoordinates), \
      (position, lineOffset, screenCoordinates), ) \
    X(qor::PointerFeedbackQuery*, popFrontPointerFeedbackQuery, (), (), ) \
    X(qor::PointerFeedbackQuery*, frontPointerFeedbackQuery, (), (), ) \
    X(bool_t, pushBackRenderingBarrierQuery, (qor::RenderingBarrierCallback callback, qor::RefCountedData * data), \
      (callback, data), ) \
    X(qor::GraphicsEngine2DReserved*, getGraphicsEngine2DReserved, (), (), const)

// Has neither the pointer nor the barrier queue of the 2D engine. Its drawScene also depends on
// the context and the scene set before the call, and reports its outcome only as a bool_t.
#define QOR_IGRAPHICS_ENGINE3D_OPERATIONS(X) \
    X(bool_t, drawScene, (), (), ) \
    X(qor::GraphicsEngine3DReserved*, getGraphicsEngine3DReserved, (), (), const)

#endif
