// qor::VulkanGraphicsDevice: the GPU graphics device over the Vulkan loader and the shaderc library
// that the vulkan and lib_shaderc modules load at run time. This file holds the device object, its
// identity, its state and initialisation; the other operations live in the qor_vulkanDevice* files
// named by their groups. Every Vulkan call goes through the module's function table
// (qor_vulkanFunctions.h), except the presentation entry points that initialize fetches itself.
// Registered under "VulkanGraphicsDevice" by the module's start-up.
#ifndef QOR_LIB_VULKAN_VULKAN_DEVICE_H
#define QOR_LIB_VULKAN_VULKAN_DEVICE_H

#include "qor_api_shader.h"
#include "qor_api_system.h"
#include "qor_deviceRecords.h"
#include "qor_graphicsWrappers.h"
#include "qor_hashmap.h"
#include "qor_list.h"
#include "qor_log.h"
#include "qor_pair.h"
#include "qor_vulkanHandles.h"
#include "qor_vulkanObjectIdentity.h"

#include <vector>

namespace qor {

class VulkanBuffer;
class VulkanCommandBuffer2D;
class VulkanFontFace;
class VulkanMaterial;

// The states that differ between the device's pipelines; the rest is fixed (triangle lists, dynamic
// viewport, scissor and stencil reference, depth LESS_OR_EQUAL, stencil EQUAL to the reference).
// By default: the 28-byte quad vertex, no culling, no colour written, the stencil kept.
struct VulkanPipelineDescription {
    VulkanPipelineDescription();

    uint32_t m_stride;
    std::vector<VkVertexInputAttributeDescription> m_attributes;
    VkCullModeFlags m_cullMode;
    // Per-sample shading (minimum 0.25) where the device enabled the feature.
    bool m_sampleShading;
    VkStencilOp m_stencilPassOp;
    // Alpha-blended RGBA writes; otherwise no colour channel is written.
    bool m_writesColor;
};

// A material pipeline's states: its vertex layout's attributes (the quad vertex without one), front
// faces culled, per-sample shading, alpha blending.
VulkanPipelineDescription vulkanMaterialPipelineDescription(IMaterial* material);
class VulkanFramebufferImage;
class VulkanImageTexture2D;
class VulkanGlyph;
class VulkanWindowDrawable;

class VulkanGraphicsDevice : public WGraphicsDevice {
public:
    VulkanGraphicsDevice();
    ~VulkanGraphicsDevice() override;

    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()

    // ---- set-up (qor_vulkanDevice.cpp)
    // Builds the instance, the first physical device's logical device and queues, the frame's
    // synchronisation objects and command buffer, the pipeline cache, the one descriptor-set and
    // pipeline layout and the two uniform-block layouts, for the window's X11 display.
    bool_t initialize(IWindow* window, const GraphicsDeviceSettings& settings) override;

    // ---- drawables and the rendering surface (qor_vulkanDeviceSurface.cpp)
    void getCapabilities(HashMap<unsigned int, unsigned int>& capabilities) const override;
    IDeviceDrawable* createWindowDrawable(IWindow* window) override;
    IDeviceDrawable* createOffscreenDrawable(int32_t width, int32_t height, PixelFormatEnum format) override;
    bool_t setDrawableForRendering(IDeviceDrawable* drawable) override;
    bool_t prepareForRendering() override;
    // Rebuilds the swapchain (or, while the window is resized, one image of the device's own), the
    // render targets, the sampler, the render pass when the format changed, the framebuffers, the
    // frame's command buffer and its fence, for the current window drawable.
    bool_t resizeRenderingSurface();
    // Destroys what the device built on the drawable's surface (swapchain, framebuffer records), so
    // that the surface can go; the drawable's release calls it.
    void releaseSurfaceObjects(VulkanWindowDrawable* drawable);

    // ---- frames (qor_vulkanDeviceFrame.cpp)
    bool_t beginFrameRendering(const ColorRGBA<float>& clearColor, float clearDepth) override;
    void endFrameRendering(bool_t present) override;
    void setViewport(const Rect<int>& rect) override;
    void setScissor(const Rect<int>& rect) override;
    void clearColor(const ColorRGBA<float>& color) override;
    void clearDepth(float depth) override;
    IImage* captureFramebufferToImage(IImage* image) override;
    // The current framebuffer image copied into a new host-visible linear image of width x height
    // (clamped to the built extent), its memory in memory; null on failure. The caller maps it,
    // then frees the memory and destroys the image.
    VkImage captureFramebufferToVkImage(uint32_t& width, uint32_t& height, VkDeviceMemory& memory);

    // ---- the device-memory pool (qor_vulkanDeviceMemory.cpp)
    // The lowest memory type allowed by typeBits whose properties hold every required flag.
    bool_t memoryTypeFromProperties(uint32_t typeBits, VkMemoryPropertyFlags requiredFlags, uint32_t& typeIndex) const;
    // A block of at least size bytes of the memory type, bound by one resource at offset 0; null on
    // failure. Blocks of a given key are reused, last given back first out.
    VkDeviceMemory allocateDeviceMemory(VkDeviceSize size, uint32_t typeIndex);
    // Gives a block back to the pool; it stays allocated until the device is released.
    void freeDeviceMemory(VkDeviceMemory memory);

    // ---- vertex, index, uniform and storage buffers (qor_vulkanDeviceBufferOperations.cpp)
    bool_t updateDeviceVertexBufferSubDataFromSystemData(IDeviceVertexBuffer* buffer, size_t offset, size_t size,
                                                         void* data) override;
    IDeviceVertexBuffer* createDeviceVertexBufferFromSystemData(const VertexAttributeInfoMap& layout, size_t size,
                                                                void* data) override;
    bool_t deleteDeviceVertexBuffer(IDeviceVertexBuffer* buffer) override;
    bool_t updateDeviceIndexBufferSubDataFromSystemData(IDeviceIndexBuffer* buffer, size_t offset, size_t size,
                                                        void* data) override;
    IDeviceIndexBuffer* createDeviceIndexBufferFromSystemData(VariableTypeEnum indexType, size_t size,
                                                              void* data) override;
    bool_t deleteDeviceIndexBuffer(IDeviceIndexBuffer* buffer) override;
    bool_t updateDeviceUniformBufferFromUniformBuffer(IDeviceUniformBuffer* buffer, IUniformBuffer* source,
                                                      const IUniformBufferDescriptor* descriptor) override;
    IDeviceUniformBuffer* createDeviceUniformBufferFromUniformBuffer(IUniformBuffer* source,
                                                                     const IUniformBufferDescriptor* descriptor) override;
    bool_t deleteDeviceUniformBuffer(IDeviceUniformBuffer* buffer) override;
    bool_t updateDeviceStorageBufferSubDataFromSystemData(IDeviceStorageBuffer* buffer, size_t offset, size_t size,
                                                          void* data) override;
    IDeviceStorageBuffer* createDeviceStorageBufferFromSystemData(size_t size, void* data) override;
    bool_t deleteDeviceStorageBuffer(IDeviceStorageBuffer* buffer) override;

    // ---- image textures and path buffers (qor_vulkanDeviceTextures.cpp)
    bool_t updateDeviceTexture2DSubImageFromSystemData(IDeviceImageTexture2D* texture, const Rect<int>& rect,
                                                       int32_t dstX, int32_t dstY, IImage* image) override;
    IDeviceImageTexture2D* createDeviceImageTexture2DFromImage(int32_t width, int32_t height, PixelFormatEnum format,
                                                               IImage* image) override;
    bool_t updateImageTexture2DFromSystemResource(IDeviceImageTexture2D* deviceTexture,
                                                  IImageTexture2D* resource) override;
    IDeviceImageTexture2D* createDeviceImageTexture2DFromSystemResource(IImageTexture2D* resource) override;
    bool_t deleteDeviceImageTexture2D(IDeviceImageTexture2D* texture) override;
    bool_t updateDevicePathBufferFromShape2D(IDevicePathBuffer* pathBuffer, Shape2D<float>* shape,
                                             const Rect<float>& rect) override;
    IDevicePathBuffer* createDevicePathBufferFromShape2D(Shape2D<float>* shape, const Rect<float>& rect) override;
    bool_t deleteDevicePathBuffer(IDevicePathBuffer* pathBuffer) override;

    // ---- 2D layers (qor_vulkanDevice2D.cpp)
    IDeviceCommandBuffer2D* beginCommandBuffer2D(IDeviceCommandBuffer2D* update,
                                                 const Draw2DEnvironment& environment) override;
    void endCommandBuffer2D(IDeviceCommandBuffer2D* commandBuffer) override;
    void cmdDraw2DSetClipRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                              const Matrix3x3<float>& transform) override;
    void cmdDraw2DRestoreClipRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                  const Matrix3x3<float>& transform) override;
    void cmdDraw2DRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect, const Matrix3x3<float>* transform,
                       IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* fill,
                       IDrawingAttribute* stroke) override;
    void cmdDraw2DFramedRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect, bool_t stretchToCanvas,
                             const Rect<float>& cropRect, const Rect<float>& overRect, const Rect<float>& outerRect,
                             const Rect<float>& innerRect, const Rect<float>& filledRect,
                             const Matrix3x3<float>& transform, IDrawingAttribute* fill,
                             IDrawingAttribute* stroke) override;
    void cmdDraw2DPathBuffer(IDeviceCommandBuffer2D* commandBuffer, IDevicePathBuffer* pathBuffer,
                             const Matrix3x3<float>* transform, IDeviceUniformBuffer* transformUniformBuffer,
                             IDrawingAttribute* fill, IDrawingAttribute* stroke) override;
    void execCommandBuffer2D(IDeviceCommandBuffer2D* commandBuffer) override;
    // The stencil-only pipeline of set clip (0: increment where the stencil equals the reference)
    // or restore clip (1: decrement); null on failure.
    VkPipeline createScissorLevelPipeline(uint8_t decrement);
    // Both clip pipelines, where missing (a new render pass).
    void createScissorLevelPipelines();
    // The device's viewport and scissor into a layer's command buffer: dynamic state is not inherited.
    void recordViewportAndScissor(VkCommandBuffer commandBuffer) const;
    // The shared tests of the recording operations (initialised, no frame, a buffer, check(), a
    // Vulkan 2D layer); null after the WARNING.
    template <class Check>
    VulkanCommandBuffer2D* recordingLayer(IDeviceCommandBuffer2D* commandBuffer, const char* signature, Check&& check);

    // ---- materials and their pipelines (qor_vulkanDeviceMaterials.cpp)
    bool_t updateDeviceMaterialFromSystemResource(IDeviceMaterial* deviceMaterial, IMaterial* material,
                                                  const IHashMapOfObjects<IObject*>* textures) override;
    IDeviceMaterial* createDeviceMaterialFromSystemResource(IMaterial* material,
                                                            const IHashMapOfObjects<IObject*>* textures) override;
    bool_t deleteDeviceMaterial(IDeviceMaterial* deviceMaterial) override;
    // The update's numbering of material's image-texture nodes into deviceMaterial's three records,
    // emptied first. textures maps each system texture to the device texture made for it; a static
    // texture it lacks is passed over, and null numbers nothing. A ninth texture is the update's
    // WARNING and false, with the records left empty. Reads no device state.
    static bool_t numberImageTextures(VulkanMaterial* deviceMaterial, IMaterial* material,
                                      const IHashMapOfObjects<IObject*>* textures);
    // A new sampler and pipeline for the material, from the material it holds; true with a pipeline.
    bool_t refreshMaterial(VulkanMaterial* material);
    // Appends the GLSL of the material's two shaders (qor_vulkanDeviceGLSL.cpp): the graph of the
    // material it holds over its texture slots, in the device's shader interface. A null material,
    // or one without a material, gives the empty material's text. Reads no device state; always true.
    static bool_t convertMaterialToGLSLCode(VulkanMaterial* material, String& vertexShader, String& fragmentShader);
    // The fragment shader of convertMaterialToGLSLCode without its glyph-mask step, for the draws
    // that push useTextureMask 0: on a software rasteriser the branch costs its texture read on every
    // fragment, taken or not. False, with nothing appended, when the material's shader has no such step.
    static bool_t convertMaterialToUnmaskedFragmentGLSL(VulkanMaterial* material, String& fragmentShader);
    // Every registered material, in registration order (a new render pass).
    void refreshMaterials();
    // A pipeline of the two modules on the device's layout and render pass; null on failure.
    VkPipeline createPipeline(VkShaderModule vertex, VkShaderModule fragment,
                              const VulkanPipelineDescription& description) const;

    // The device through its top-level interface: what a derived device overrides runs.
    IGraphicsDevice* topLevelDevice() const { return dynamic_cast<IGraphicsDevice*>(getTLIObject()); }

    // The resource test of every update and delete: initialised, not null, made by this device (each
    // a WARNING under signature, null), then of the Vulkan class (a broken invariant otherwise).
    // notInitialized is the whole message (null: the caller has tested it); resource and verb build the others ("<resource> is NULL.
    // Unable to <verb>", "<resource> has been created by a different graphics device. Unable to <verb>").
    template <class Vulkan, class Resource>
    Vulkan* checkResource(Resource* resource, const char* signature, const char* notInitialized,
                          const char* resourceName, const char* verb, const char* assertion) const
    {
        if (!m_initialized && notInitialized != nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", notInitialized);
            return nullptr;
        }
        if (resource == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s is NULL. Unable to %s",
                         resourceName, verb);
            return nullptr;
        }
        if (static_cast<const IObject*>(resource->getDevice(0)) != getTLIObject()) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                         "%s has been created by a different graphics device. Unable to %s", resourceName, verb);
            return nullptr;
        }
        if (!resource->findClassGUID(Vulkan::getVulkanClassGUID())) qor_assertFailed(signature, assertion);
        return dynamic_cast<Vulkan*>(resource);
    }

    // ---- uploads and deferred destruction (qor_vulkanDeviceMemory.cpp)
    // A new VulkanBuffer of the usage and memory properties, holding this device; empty until resized.
    VulkanBuffer* createBuffer(VkBufferUsageFlags usage, VkMemoryPropertyFlags memoryProperties);
    // A host-visible staging buffer of size bytes with its pool block bound; false after the WARNING.
    bool_t createStagingBuffer(VkDeviceSize size, VkBuffer& buffer, VkDeviceMemory& memory, const char* signature);
    void destroyStagingBuffer(VkBuffer buffer, VkDeviceMemory memory);
    // The upload command buffer of the next frame, allocated and begun on first use; null after the
    // WARNING (a buffer that failed to begin is freed, so the next write makes a new one).
    VkCommandBuffer getUploadCommandBuffer(const char* signature);
    // Orders a second copy into the same buffer of one upload after the first.
    void recordUploadBarrier(VkBuffer target);
    // Destroys the buffer and returns its pool block once no recorded work can name them: after the
    // next frame's idle wait (or the device's teardown).
    void destroyAfterFrame(VkBuffer buffer, VkDeviceMemory poolMemory);
    void destroyAfterFrame(VkImage image, VkImageView view, VkDeviceMemory poolMemory);
    void destroyAfterFrame(VkPipeline pipeline, VkSampler sampler);
    void destroyRetiredObjects();

    // ---- shader compilation (qor_shadercCompiler.cpp's client)
    // A new shader module of the GLSL source compiled as stage, owned by the caller; null when the
    // source does not compile or the module cannot be made.
    VkShaderModule compileShaderToSPIRV(ShaderStageEnum stage, const String& source);

    // ---- 3D layers (qor_vulkanDevice3D.cpp)
    IDeviceCommandBuffer3D* beginCommandBuffer3D(IDeviceCommandBuffer3D* update,
                                                 const Draw3DEnvironment& environment) override;
    void endCommandBuffer3D(IDeviceCommandBuffer3D* commandBuffer) override;
    void cmdDraw3DVertexBuffer(IDeviceCommandBuffer3D* commandBuffer, IDeviceVertexBuffer* vertices,
                               IDeviceIndexBuffer* indices, uint32_t first, uint32_t count,
                               const Matrix4x4<float>* transform, IMaterialGraphicsAttribute* material,
                               IDeviceUniformBuffer* transformUniformBuffer, IDeviceStorageBuffer* storage) override;
    void execCommandBuffer3D(IDeviceCommandBuffer3D* commandBuffer) override;

    // ---- font faces and glyphs (qor_vulkanFontFace.cpp)
    bool_t updateDeviceFontFaceUsedGlyphs(IDeviceFontFace* p_deviceFontFace,
                                          const HashMap<unsigned int, unsigned int>& usedGlyphs) override;
    IDeviceFontFace* createDeviceFontFaceFromFontDescription(const FontDescription& description) override;
    bool_t deleteDeviceFontFace(IDeviceFontFace* p_deviceFontFace) override;
    // One conversion at a time: begin sets the system face's character size, each conversion
    // rasterises one code with one pixel of padding, end closes it.
    bool_t beginGlyphsConvertion(const FontDescription& description, void*& fontFace);
    GlyphBitmapInfo* convertGlyphToBitmap(uint32_t charCode);
    void endGlyphsConvertion();
    // A new glyph of the open conversion, with its texture when it has pixels; null on failure.
    VulkanGlyph* getGlyphFromCharCode(uint32_t charCode);
    // Deletes the cached system font faces (the device's release).
    void releaseSystemFontFaces();

    // ---- text recording, measuring and hit testing (qor_vulkanDeviceText.cpp)
    DeviceDraw2DTextCommand* cmdDraw2DText(IDeviceCommandBuffer2D* commandBuffer, const char* text, size_t length,
                                           TextIndentationEnum indentation, const FontDescription* font,
                                           const TextPage* page, const Rect<float>* rect,
                                           const Matrix3x3<float>* transform,
                                           IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* fill,
                                           IDrawingAttribute* stroke, IDrawingAttribute* cursor,
                                           IDrawingAttribute* selection) override;
    // The font face, a descriptor pool of the command's own and one set per used code with a texture
    // (the fill's material and the glyph at the mask binding), the cursor's and the selection's.
    void cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D* commandBuffer, DeviceDraw2DTextCommand* command,
                                       IDeviceFontFace* fontFace,
                                       const HashMap<unsigned int, unsigned int>& usedGlyphs) override;
    void cmdDraw2DTextBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS override;
    // Path-rendered text is not supported here: the interface slot stays the wrapper's, and this
    // member of the class (without a clip rect) does nothing either.
    using WGraphicsDevice::cmdDraw2DTextPathRendering;
    virtual void cmdDraw2DTextPathRendering(IDeviceCommandBuffer2D* commandBuffer, DeviceDraw2DTextCommand* command,
                                            const Vector2<float>& position, const char* text, size_t length,
                                            const char* passwordCharacter, const char* cursor, bool_t drawCursor,
                                            bool_t trackCursor, bool_t* cursorFound, float* cursorX,
                                            bool_t trackSelection, const char* selectionStart,
                                            const char* selectionEnd, float* selectionMinX, float* selectionMaxX,
                                            bool_t* selectionFound, float cursorTop, float cursorHeight);
    void cmdDraw2DTextInsertCursor(IDeviceCommandBuffer2D* commandBuffer, DeviceDraw2DTextCommand* command,
                                   const Vector2<float>& position, const Rect<float>& rect, bool_t drawCursor,
                                   float cursorTop, float cursorHeight) override;
    void cmdDraw2DTextInsertSelectionRect(IDeviceCommandBuffer2D* commandBuffer, DeviceDraw2DTextCommand* command,
                                          const Rect<float>& rect) override;
    const char* calculateTextExtentsBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS override;
    const char* calculateTextExtentsPathRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS override;
    bool_t pointInTextToRender(IDeviceFontFace* fontFace, const Vector2<float>& origin, const char* text, size_t length,
                               const char* passwordCharacter, const Vector2<float>& point, float lineHeight,
                               uint32_t& byteIndex) override;
    // The Vulkan face of a measuring call: a face of another device is refused with the WARNING
    // ending in "Unable to <verb>", one of another class is a broken invariant.
    VulkanFontFace* measuringFontFace(IDeviceFontFace* p_fontFace, const char* signature, const char* verb) const;

    void init_This();
    void release_This();

    // Whether initialize succeeded; otherwise logs "This graphics device has not been initialized
    // yet" under signature.
    bool_t checkInitialized(const char* signature) const;

    // The field "failureReason": the reason of the last set-up step that failed. The application
    // knows the device by its interface only, and reads the field by name.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    // A set-up step that fails (initialize, createWindowDrawable): its WARNING under signature, and
    // the reason kept until the next step starts; returns 0.
    bool_t refuseSetUp(const char* signature, const String& reason);
    String m_failureReason;

    GraphicsDeviceSettings m_settings;
    bool_t m_initialized;
    bool_t m_renderingStarted;
    Rect<int> m_viewport;
    Rect<int> m_scissor;
    VkInstance m_instance;
    VkPhysicalDevice m_physicalDevice;
    VkDevice m_device;
    VkPhysicalDeviceMemoryProperties m_memoryProperties;
    uint32_t m_queueFamilyCount;
    VkQueueFamilyProperties* m_queueFamilyProperties;
    uint32_t m_graphicsQueueFamilyIndex;
    VkQueue m_graphicsQueue;
    uint32_t m_presentQueueFamilyIndex;
    VkQueue m_presentQueue;
    bool_t m_separatePresentQueue;
    // Features enabled on the logical device where the physical device offers them.
    bool_t m_sampleRateShading;
    bool_t m_vertexPipelineStoresAndAtomics;
    PFN_vkGetPhysicalDeviceSurfaceSupportKHR m_fpGetPhysicalDeviceSurfaceSupportKHR;
    PFN_vkGetPhysicalDeviceSurfaceCapabilitiesKHR m_fpGetPhysicalDeviceSurfaceCapabilitiesKHR;
    PFN_vkGetPhysicalDeviceSurfaceFormatsKHR m_fpGetPhysicalDeviceSurfaceFormatsKHR;
    PFN_vkGetPhysicalDeviceSurfacePresentModesKHR m_fpGetPhysicalDeviceSurfacePresentModesKHR;
    PFN_vkCreateSwapchainKHR m_fpCreateSwapchainKHR;
    PFN_vkDestroySwapchainKHR m_fpDestroySwapchainKHR;
    PFN_vkGetSwapchainImagesKHR m_fpGetSwapchainImagesKHR;
    PFN_vkAcquireNextImageKHR m_fpAcquireNextImageKHR;
    PFN_vkQueuePresentKHR m_fpQueuePresentKHR;
    // Counted.
    IUniformBufferDescriptor* m_environmentDescriptor;
    IUniformBufferDescriptor* m_transformDescriptor;
    VkFence m_frameFence;
    VkSemaphore m_imageAcquiredSemaphore;
    VkSemaphore m_renderingFinishedSemaphore;
    VkSemaphore m_imageOwnershipSemaphore;
    VkCommandPool m_commandPool;
    VkCommandPool m_presentCommandPool;
    VkCommandBuffer m_frameCommandBuffer;
    VkCommandBuffer m_uploadCommandBuffer;
    VkPipelineCache m_pipelineCache;
    VkPipelineLayout m_pipelineLayout;
    VkDescriptorSetLayout m_descriptorSetLayout;
    // Counted: the "transform" buffer of two identity matrices, bound where a draw has none.
    IDeviceUniformBuffer* m_defaultTransformUniformBuffer;
    // Counted; made by the first compileShaderToSPIRV.
    IShaderProgramCompiler* m_shaderProgramCompiler;

    // ---- the rendering surface
    VkSwapchainKHR m_swapchain;
    // Whether the swapchain images can be read back (the surface offers them as transfer sources).
    bool_t m_swapchainCanCapture;
    VulkanFramebufferImage* m_framebufferImages;
    uint32_t m_framebufferImageCount;
    uint32_t m_currentImageIndex;
    VkFormat m_renderPassFormat;
    VkRenderPass m_renderPass;
    VkSampleCountFlagBits m_sampleCount;
    VkImage m_msaaColorImage;
    VkDeviceMemory m_msaaColorMemory;
    VkImageView m_msaaColorImageView;
    VkFormat m_depthFormat;
    VkImage m_depthImage;
    VkMemoryAllocateInfo m_depthMemoryAllocateInfo;
    VkDeviceMemory m_depthMemory;
    VkImageView m_depthImageView;
    VkSampler m_sampler;
    VkPipeline m_scissorIncrementPipeline;
    VkPipeline m_scissorDecrementPipeline;
    // The extent the render targets were built for.
    VkExtent2D m_surfaceExtent;
    // Counted.
    IDeviceDrawable* m_drawable;
    bool_t m_offscreenRendering;
    // The swapchain answered suboptimal: the next prepareForRendering rebuilds it.
    bool_t m_surfaceRebuildNeeded;
    // A swapchain image was acquired for the open frame (its semaphore will be signalled).
    bool_t m_imageAcquired;

    // ---- the device-memory pool: free blocks per key (lists owned), and the key of every block
    HashMap<uint64_t, List<VkDeviceMemory>*> m_freeMemoryBlocks;
    HashMap<VkDeviceMemory, uint64_t> m_memoryBlockKeys;
    // Staging buffers of the pending upload command buffer, freed after the frame that ran it.
    List<Pair<VkBuffer, VkDeviceMemory> > m_pendingStagingBuffers;
    // The buffers the pending upload command buffer copies into.
    HashMap<VkBuffer, unsigned char> m_uploadTargets;
    // Objects destroyed after the frame: buffers, images with their views, pool blocks, pipelines,
    // samplers (any handle may be null).
    struct RetiredObjects {
        VkBuffer m_buffer;
        VkImage m_image;
        VkImageView m_view;
        VkDeviceMemory m_poolMemory;
        VkPipeline m_pipeline;
        VkSampler m_sampler;
    };
    List<RetiredObjects> m_retiredObjects;

    // ---- image textures and the 2D drawing core
    // A 1x1 opaque white texture made at initialize: every sampler binding a descriptor set does not
    // otherwise write gets it (a set with an unwritten sampler binding is invalid). Counted.
    VulkanImageTexture2D* m_dummyTexture;
    void createDummyTexture();
    // Resources the device makes for itself (the default transform buffer, the white texture) hold
    // it like any other resource; make runs their creation and the device gives those references
    // back, so that its last outside owner still ends it. The destructor takes them again before
    // it releases the resources.
    template <class Make>
    void makeOwnResources(Make&& make)
    {
        const unsigned int before = m_refCount;
        make();
        for (; m_refCount > before; ++m_ownResourceReferences) release();
    }
    unsigned int m_ownResourceReferences;
    // Every material this device made and has not deleted, in creation order; not counted.
    HashMap<VulkanMaterial*, VulkanMaterial*> m_deviceMaterials;

    // ---- fonts: system font faces by face key (owned), and the open glyph conversion
    HashMap<String, void*> m_systemFontFaces;
    bool_t m_glyphsConversionStarted;
    FontDescription m_glyphsConversionFontDescription;
    FontFace m_glyphsConversionFontFace;

private:
    bool_t createInstance(const char* signature);
    bool_t chooseQueueFamilies(IWindow* window, const char* signature);
    bool_t createLogicalDevice();
    void fetchDeviceEntryPoints(const char* signature);
    bool_t createLayouts();
    bool_t createFrameObjects();
    void createUniformBlockLayouts();
    void createDefaultTransformBuffer();
    // Waits for the GPU and destroys every Vulkan object the device made, in teardown order.
    void destroyVulkanObjects();
    void destroyFramebufferImages();
    void destroyRenderTargets();
    void releaseMemoryPool();
    // The parts of resizeRenderingSurface.
    bool_t buildOffscreenImage(VulkanWindowDrawable* drawable, VkExtent2D extent, const char* signature);
    bool_t buildSwapchain(VulkanWindowDrawable* drawable, const VkSurfaceCapabilitiesKHR& capabilities,
                          const VkPresentModeKHR* modes, uint32_t modeCount, VkExtent2D extent, const char* signature);
    bool_t createColorView(VkImage image, VkFormat format, VkImageView& view, const char* signature);
    // A 2D image with its own driver memory (device-local) and a view; false after the WARNING.
    bool_t createTargetImage(VkFormat format, VkExtent2D extent, VkSampleCountFlagBits samples, VkImageUsageFlags usage,
                             VkImageAspectFlags aspect, VkImage& image, VkDeviceMemory& memory, VkImageView* view,
                             const char* signature, VkMemoryAllocateInfo* allocation = nullptr);
    bool_t createRenderPass(VkFormat format);
    // The window rect of the drawable's window: the dragged one while it is resized.
    Rect<int> windowRect(VulkanWindowDrawable* drawable) const;
    // The depth of the window's screen when the device's frames cannot be shown there, after the
    // set-up refusal that names it; 0 for a screen of the presented depth or a window without a display.
    int reportUnpresentedScreenDepth(IWindow* window, const char* signature);
    // Acquires the frame's swapchain image, rebuilding once when the swapchain is out of date.
    bool_t acquireFrameImage(const char* signature);
    // Frees the upload buffer and its staging buffers (after the frame that ran them).
    void releaseUploads();

    VulkanGraphicsDevice(const VulkanGraphicsDevice&) = delete;
    VulkanGraphicsDevice& operator=(const VulkanGraphicsDevice&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanGraphicsDevice, "VulkanGraphicsDevice")

#endif
