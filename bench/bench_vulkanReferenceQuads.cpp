// The reference for the Vulkan device's frames: an independent Vulkan program, with nothing of the
// framework, drawing N quads of one colour per frame on Mesa's lavapipe into targets like the
// device's (a 4-sample colour image resolved into a single-sample one, a 24/8 depth-stencil image,
// depth and stencil tested and colours blended as its material pipelines do)
// of W x H pixels, off screen; at a page's size the first quad is a background over the whole
// target. Everything is made once and the frame's command buffer is recorded once; a frame submits
// it and waits for it, as the device's frame waits for its queue. The quads are drawn in one of the
// shapes of Shape. Their fragments take a constant colour, or at a page's size a texel of
// a bilinear texture as the device's image materials do. A page scene repeats the application page's
// frame in kind: its quads, fills, shader programs and stencil clips, one draw each.
#include <benchmark/benchmark.h>
#include <shaderc/shaderc.h>
#include <vulkan/vulkan.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace {

const char* const VERTEX_SHADER = R"(#version 450
layout(location = 0) in vec2 position;
layout(push_constant) uniform Push { vec2 offset; vec2 scale; } push;
void main() { gl_Position = vec4(position * push.scale + push.offset * push.scale - 1.0, 0.0, 1.0); }
)";
const char* const FRAGMENT_SHADER = R"(#version 450
layout(location = 0) out vec4 color;
void main() { color = vec4(0.2, 0.4, 0.8, 1.0); }
)";
// A texel per fragment, as the device's image materials sample theirs.
const char* const TEXTURED_FRAGMENT_SHADER = R"(#version 450
layout(binding = 0) uniform sampler2D image;
layout(location = 0) out vec4 color;
void main() { color = texture(image, gl_FragCoord.xy / vec2(textureSize(image, 0)), 0); }
)";
const uint32_t TEXTURE_SIZE = 256;

// The page's two shader programs (their sources, read by pageProgram), as its windows show them: a
// picture of 1920 x 1080 design pixels fitted to the quad, at a fixed time.
const char* const PROGRAM_HEAD = R"(#version 450
layout(push_constant) uniform Push { layout(offset = 16) vec2 origin; vec2 designScale; float time; } environment;
layout(location = 0) out vec4 color;
)";
const char* const PROGRAM_MAIN = R"(
void main() { color = mainImage((gl_FragCoord.xy - environment.origin) * environment.designScale, vec2(1920, 1080)); }
)";

// The fragment shader of the page's program in the named source; empty when it cannot be read.
std::string pageProgram(const char* name)
{
    std::ifstream file(std::string(QOR_PAGE_SHADERS_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return file ? PROGRAM_HEAD + text.str() + PROGRAM_MAIN : std::string();
}

// How the quads are drawn: by one draw call; by one draw call each with its own push constant (the
// shape of a command list replayed record by record); or as the device's 2D layers draw them, one
// indexed draw each, recorded into a secondary command buffer that the frame's render pass executes.
enum Shape { ONE_DRAW, DRAW_EACH, LAYER };

// How a quad of the page scene is filled: a colour, a texel, one of the two programs, or only the
// stencil raised or lowered where it equals the clip level (a clip opened or closed).
enum Fill { SOLID, TEXTURED, BALL, LANDSCAPE, CLIP_IN, CLIP_OUT, FILLS };

struct PageQuad {
    float x, y, w, h;
    Fill fill;
};

// A frame with the application page's pixel work: the wallpaper over the whole target; two windows
// of frame pieces, each with a clipped client area painted a colour and then a program over it, and
// three caption buttons; 70 small skinned widgets; 13 small clips around a widget each. 136 draws
// (the page's frame: some 150, text included), 3.9 million pixels shaded and 1.7 million stencilled.
std::vector<PageQuad> pageQuads()
{
    std::vector<PageQuad> quads = {{0, 0, 1920, 1080, TEXTURED}};
    for (int window = 0; window < 2; ++window) {
        const float left = 94 + 900.0f * float(window);
        const PageQuad frame[] = {{left, 113, 835, 15, TEXTURED}, {left, 128, 835, 22, TEXTURED},
                                  {left, 150, 11, 526, TEXTURED}, {left + 821, 150, 14, 526, TEXTURED},
                                  {left, 676, 835, 14, TEXTURED}};
        quads.insert(quads.end(), frame, frame + 5);
        const PageQuad client[] = {{left + 11, 150, 810, 526, CLIP_IN}, {left + 11, 150, 810, 526, SOLID},
                                   {left + 11, 150, 810, 526, window == 0 ? BALL : LANDSCAPE},
                                   {left + 11, 150, 810, 526, CLIP_OUT}};
        quads.insert(quads.end(), client, client + 4);
        for (int button = 0; button < 3; ++button) quads.push_back({left + 750 + 23.0f * float(button), 125, 21, 21, TEXTURED});
    }
    for (int widget = 0; widget < 70; ++widget)
        quads.push_back({100 + 26.0f * float(widget % 35), 760 + 30.0f * float(widget / 35), 24, 24, TEXTURED});
    for (int clip = 0; clip < 13; ++clip) {
        const PageQuad clipped[] = {{100 + 60.0f * float(clip), 840, 40, 20, CLIP_IN},
                                    {95 + 60.0f * float(clip), 835, 50, 30, TEXTURED},
                                    {100 + 60.0f * float(clip), 840, 40, 20, CLIP_OUT}};
        quads.insert(quads.end(), clipped, clipped + 3);
    }
    return quads;
}

const VkFormat COLOR_FORMAT = VK_FORMAT_B8G8R8A8_UNORM;
const VkFormat DEPTH_FORMAT = VK_FORMAT_D24_UNORM_S8_UINT;
const VkSampleCountFlagBits SAMPLES = VK_SAMPLE_COUNT_4_BIT;

bool check(VkResult result, const char* what)
{
    if (result == VK_SUCCESS) return true;
    std::fprintf(stderr, "bench_vulkanReferenceQuads: %s failed: %d\n", what, int(result));
    return false;
}

// shaderc as the build packs it beside the benches (the system's library cannot be opened alone),
// opened the way a loader opens it; the entry points used here.
struct Shaderc {
    decltype(&shaderc_compiler_initialize) initialize = nullptr;
    decltype(&shaderc_compile_into_spv) compile = nullptr;
    decltype(&shaderc_result_get_compilation_status) status = nullptr;
    decltype(&shaderc_result_get_length) length = nullptr;
    decltype(&shaderc_result_get_bytes) bytes = nullptr;
    decltype(&shaderc_result_release) releaseResult = nullptr;
    decltype(&shaderc_compiler_release) releaseCompiler = nullptr;

    bool open()
    {
        char executable[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", executable, sizeof(executable) - 1);
        std::string path = length > 0 ? std::string(executable, size_t(length)) : std::string();
        path = path.substr(0, path.rfind('/') + 1) + "libshaderc_shared.so.1";
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return false;
        initialize = reinterpret_cast<decltype(initialize)>(dlsym(library, "shaderc_compiler_initialize"));
        compile = reinterpret_cast<decltype(compile)>(dlsym(library, "shaderc_compile_into_spv"));
        status = reinterpret_cast<decltype(status)>(dlsym(library, "shaderc_result_get_compilation_status"));
        this->length = reinterpret_cast<decltype(this->length)>(dlsym(library, "shaderc_result_get_length"));
        bytes = reinterpret_cast<decltype(bytes)>(dlsym(library, "shaderc_result_get_bytes"));
        releaseResult = reinterpret_cast<decltype(releaseResult)>(dlsym(library, "shaderc_result_release"));
        releaseCompiler = reinterpret_cast<decltype(releaseCompiler)>(dlsym(library, "shaderc_compiler_release"));
        return initialize && compile && status && this->length && bytes && releaseResult && releaseCompiler;
    }
};

std::vector<uint32_t> spirv(const char* source, shaderc_shader_kind kind)
{
    static Shaderc shaderc;
    static const bool opened = shaderc.open();
    std::vector<uint32_t> words;
    if (!opened) return words;
    shaderc_compiler_t compiler = shaderc.initialize();
    shaderc_compilation_result_t result =
        shaderc.compile(compiler, source, std::strlen(source), kind, "reference", "main", nullptr);
    if (shaderc.status(result) == shaderc_compilation_status_success) {
        const size_t bytes = shaderc.length(result);
        words.resize(bytes / 4);
        std::memcpy(words.data(), shaderc.bytes(result), bytes);
    }
    shaderc.releaseResult(result);
    shaderc.releaseCompiler(compiler);
    return words;
}

// The instance, device, targets, pipeline and vertex buffer of one size; made once per size.
class Renderer {
public:
    bool start(uint32_t width, uint32_t height, bool textured)
    {
        m_width = width;
        m_height = height;
        m_textured = textured;
        VkApplicationInfo application = {VK_STRUCTURE_TYPE_APPLICATION_INFO};
        application.apiVersion = VK_API_VERSION_1_0;
        VkInstanceCreateInfo instanceInfo = {VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
        instanceInfo.pApplicationInfo = &application;
        if (!check(vkCreateInstance(&instanceInfo, nullptr, &m_instance), "vkCreateInstance")) return false;
        uint32_t count = 1;
        VkResult listed = vkEnumeratePhysicalDevices(m_instance, &count, &m_physical);
        if (count == 0 || (listed != VK_SUCCESS && listed != VK_INCOMPLETE)) return false;
        vkGetPhysicalDeviceMemoryProperties(m_physical, &m_memory);
        const float priority = 1.0f;
        VkDeviceQueueCreateInfo queueInfo = {VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
        queueInfo.queueCount = 1;
        queueInfo.pQueuePriorities = &priority;
        VkDeviceCreateInfo deviceInfo = {VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
        deviceInfo.queueCreateInfoCount = 1;
        deviceInfo.pQueueCreateInfos = &queueInfo;
        if (!check(vkCreateDevice(m_physical, &deviceInfo, nullptr, &m_device), "vkCreateDevice")) return false;
        vkGetDeviceQueue(m_device, 0, 0, &m_queue);
        if (!makeTargets() || !makeFrameObjects() || (textured && !makeTexture()) || !makeLayout()) return false;
        m_pipeline = makePipeline(m_textured ? TEXTURED_FRAGMENT_SHADER : FRAGMENT_SHADER, true, VK_STENCIL_OP_KEEP);
        return m_pipeline != VK_NULL_HANDLE;
    }

    // The page scene's pipelines besides the textured one: a colour, the two programs, the clips.
    bool startPage()
    {
        if (!start(1920, 1080, true)) return false;
        const std::string ball = pageProgram("cyber_ball.glsl");
        const std::string landscape = pageProgram("landscape_river.glsl");
        if (ball.empty() || landscape.empty()) return false;
        m_fills[TEXTURED] = m_pipeline;
        m_fills[SOLID] = makePipeline(FRAGMENT_SHADER, true, VK_STENCIL_OP_KEEP);
        m_fills[BALL] = makePipeline(ball.c_str(), true, VK_STENCIL_OP_KEEP);
        m_fills[LANDSCAPE] = makePipeline(landscape.c_str(), true, VK_STENCIL_OP_KEEP);
        m_fills[CLIP_IN] = makePipeline(FRAGMENT_SHADER, false, VK_STENCIL_OP_INCREMENT_AND_CLAMP);
        m_fills[CLIP_OUT] = makePipeline(FRAGMENT_SHADER, false, VK_STENCIL_OP_DECREMENT_AND_CLAMP);
        for (VkPipeline pipeline : m_fills)
            if (pipeline == VK_NULL_HANDLE) return false;
        return true;
    }

    ~Renderer()
    {
        if (m_device == VK_NULL_HANDLE) {
            if (m_instance != VK_NULL_HANDLE) vkDestroyInstance(m_instance, nullptr);
            return;
        }
        vkDeviceWaitIdle(m_device);
        vkDestroyFence(m_device, m_fence, nullptr);
        vkDestroyCommandPool(m_device, m_pool, nullptr);
        vkDestroyBuffer(m_device, m_vertices, nullptr);
        vkDestroyBuffer(m_device, m_indices, nullptr);
        vkDestroyPipeline(m_device, m_pipeline, nullptr);
        for (VkPipeline pipeline : m_fills)
            if (pipeline != m_pipeline) vkDestroyPipeline(m_device, pipeline, nullptr);
        vkDestroyPipelineLayout(m_device, m_layout, nullptr);
        vkDestroyDescriptorPool(m_device, m_descriptorPool, nullptr);
        vkDestroyDescriptorSetLayout(m_device, m_setLayout, nullptr);
        vkDestroySampler(m_device, m_sampler, nullptr);
        vkDestroyFramebuffer(m_device, m_framebuffer, nullptr);
        vkDestroyRenderPass(m_device, m_renderPass, nullptr);
        for (VkImageView view : m_views) vkDestroyImageView(m_device, view, nullptr);
        for (VkImage image : m_images) vkDestroyImage(m_device, image, nullptr);
        for (VkDeviceMemory memory : m_allocations) vkFreeMemory(m_device, memory, nullptr);
        vkDestroyDevice(m_device, nullptr);
        vkDestroyInstance(m_instance, nullptr);
    }

    // Records the frame: the quads of a 16-wide grid of 12 x 12 cells (as the device's bench lays its
    // rects out), by one draw or by one draw each.
    bool record(uint32_t quads, Shape shape)
    {
        vkResetCommandBuffer(m_commands, 0);
        VkCommandBufferBeginInfo begin = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
        vkBeginCommandBuffer(m_commands, &begin);
        VkClearValue clears[3] = {};
        clears[2].depthStencil = {1.0f, 0};
        VkRenderPassBeginInfo pass = {VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
        pass.renderPass = m_renderPass;
        pass.framebuffer = m_framebuffer;
        pass.renderArea.extent = {m_width, m_height};
        pass.clearValueCount = 3;
        pass.pClearValues = clears;
        vkCmdBeginRenderPass(m_commands, &pass,
                             shape == LAYER ? VK_SUBPASS_CONTENTS_SECONDARY_COMMAND_BUFFERS : VK_SUBPASS_CONTENTS_INLINE);
        const VkCommandBuffer draws = shape == LAYER ? m_layer : m_commands;
        if (shape == LAYER) {
            vkResetCommandBuffer(m_layer, 0);
            VkCommandBufferInheritanceInfo inheritance = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_INFO};
            inheritance.renderPass = m_renderPass;
            inheritance.framebuffer = m_framebuffer;
            VkCommandBufferBeginInfo layerBegin = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
            layerBegin.flags = VK_COMMAND_BUFFER_USAGE_RENDER_PASS_CONTINUE_BIT;
            layerBegin.pInheritanceInfo = &inheritance;
            vkBeginCommandBuffer(m_layer, &layerBegin);
        }
        vkCmdBindPipeline(draws, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipeline);
        vkCmdSetStencilReference(draws, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
        const VkDeviceSize offset = 0;
        vkCmdBindVertexBuffers(draws, 0, 1, &m_vertices, &offset);
        if (shape == LAYER) vkCmdBindIndexBuffer(draws, m_indices, 0, VK_INDEX_TYPE_UINT32);
        if (m_textured)
            vkCmdBindDescriptorSets(draws, VK_PIPELINE_BIND_POINT_GRAPHICS, m_layout, 0, 1, &m_set, 0, nullptr);
        float push[4] = {0, 0, 2.0f / float(m_width), 2.0f / float(m_height)};
        vkCmdPushConstants(draws, m_layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof(push), push);
        if (!m_page.empty()) {
            recordPage(draws);
        } else if (shape == ONE_DRAW) {
            vkCmdDraw(draws, 6 * quads, 1, 0, 0);
        } else {
            for (uint32_t quad = 0; quad < quads; ++quad) {
                // Each quad's own corner lies in the vertex buffer; the offset only changes the data pushed.
                push[0] = float(quad % 2);
                vkCmdPushConstants(draws, m_layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof(push), push);
                if (shape == LAYER)
                    vkCmdDrawIndexed(draws, 6, 1, 6 * quad, 0, 0);
                else
                    vkCmdDraw(draws, 6, 1, 6 * quad, 0);
            }
        }
        if (shape == LAYER) {
            vkEndCommandBuffer(m_layer);
            vkCmdExecuteCommands(m_commands, 1, &m_layer);
        }
        vkCmdEndRenderPass(m_commands);
        return check(vkEndCommandBuffer(m_commands), "vkEndCommandBuffer");
    }

    // The page scene's draws, one each as the device draws its commands: the pipeline of each fill,
    // the stencil reference at the clip level, a program's placement pushed.
    void recordPage(VkCommandBuffer draws)
    {
        VkPipeline bound = m_pipeline;
        int32_t level = 0;
        for (size_t index = 0; index < m_page.size(); ++index) {
            const PageQuad& quad = m_page[index];
            if (m_fills[quad.fill] != bound) {
                bound = m_fills[quad.fill];
                vkCmdBindPipeline(draws, VK_PIPELINE_BIND_POINT_GRAPHICS, bound);
            }
            vkCmdSetStencilReference(draws, VK_STENCIL_FACE_FRONT_AND_BACK, uint32_t(level));
            if (quad.fill == BALL || quad.fill == LANDSCAPE) {
                const float placement[5] = {quad.x, quad.y, 1920 / quad.w, 1080 / quad.h, 1.0f};
                vkCmdPushConstants(draws, m_layout, VK_SHADER_STAGE_FRAGMENT_BIT, 16, sizeof(placement), placement);
            }
            vkCmdDraw(draws, 6, 1, 6 * uint32_t(index), 0);
            level += quad.fill == CLIP_IN ? 1 : quad.fill == CLIP_OUT ? -1 : 0;
        }
    }

    void frame()
    {
        VkSubmitInfo submit = {VK_STRUCTURE_TYPE_SUBMIT_INFO};
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &m_commands;
        vkQueueSubmit(m_queue, 1, &submit, m_fence);
        vkWaitForFences(m_device, 1, &m_fence, VK_TRUE, UINT64_MAX);
        vkResetFences(m_device, 1, &m_fence);
    }

    // Fills a vertex buffer with the quads: 12 x 12 squares on a grid of 16-pixel cells, 16 x 16
    // cells to a block and the blocks across the target; with a background, the first quad covers
    // the whole target instead (as a page's wallpaper does).
    bool fillQuads(uint32_t quads, bool background)
    {
        std::vector<float> corners;
        for (const PageQuad& quad : m_page) {
            const float square[6][2] = {{quad.x, quad.y}, {quad.x + quad.w, quad.y}, {quad.x, quad.y + quad.h},
                                        {quad.x + quad.w, quad.y + quad.h}, {quad.x, quad.y + quad.h},
                                        {quad.x + quad.w, quad.y}};
            for (const auto& corner : square) corners.insert(corners.end(), corner, corner + 2);
        }
        for (uint32_t quad = 0; quad < quads && m_page.empty(); ++quad) {
            float x = float(quad % 16 * 16 + 2 + quad / 256 % 8 * 256 % m_width);
            float y = float(quad / 16 % 16 * 16 + 2 + quad / 2048 * 256 % m_height);
            float w = 12, h = 12;
            if (background && quad == 0) {
                x = y = 0;
                w = float(m_width);
                h = float(m_height);
            }
            const float square[6][2] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}, {x, y + h}, {x + w, y}};
            for (const auto& corner : square) corners.insert(corners.end(), corner, corner + 2);
        }
        // The layer shape draws the same corners through indices 0, 1, 2, ...
        std::vector<uint32_t> indices(corners.size() / 2);
        for (size_t index = 0; index < indices.size(); ++index) indices[index] = uint32_t(index);
        return hostBuffer(corners.data(), corners.size() * sizeof(float), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, m_vertices) &&
               hostBuffer(indices.data(), indices.size() * sizeof(uint32_t), VK_BUFFER_USAGE_INDEX_BUFFER_BIT, m_indices);
    }

private:
    // A buffer of host-visible memory holding the bytes, in place of the one made before.
    bool hostBuffer(const void* data, size_t size, VkBufferUsageFlags usage, VkBuffer& made)
    {
        if (made != VK_NULL_HANDLE) {
            vkDeviceWaitIdle(m_device);
            vkDestroyBuffer(m_device, made, nullptr);
            made = VK_NULL_HANDLE;
        }
        VkBufferCreateInfo info = {VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
        info.size = size;
        info.usage = usage;
        if (!check(vkCreateBuffer(m_device, &info, nullptr, &made), "vkCreateBuffer")) return false;
        VkMemoryRequirements needs;
        vkGetBufferMemoryRequirements(m_device, made, &needs);
        VkDeviceMemory memory = allocate(needs, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
        if (memory == VK_NULL_HANDLE) return false;
        vkBindBufferMemory(m_device, made, memory, 0);
        void* mapped = nullptr;
        vkMapMemory(m_device, memory, 0, size, 0, &mapped);
        std::memcpy(mapped, data, size);
        vkUnmapMemory(m_device, memory);
        return true;
    }

    VkDeviceMemory allocate(const VkMemoryRequirements& needs, VkMemoryPropertyFlags properties)
    {
        for (uint32_t type = 0; type < m_memory.memoryTypeCount; ++type) {
            if (!(needs.memoryTypeBits & (1u << type)) ||
                (m_memory.memoryTypes[type].propertyFlags & properties) != properties)
                continue;
            VkMemoryAllocateInfo info = {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
            info.allocationSize = needs.size;
            info.memoryTypeIndex = type;
            VkDeviceMemory memory = VK_NULL_HANDLE;
            if (!check(vkAllocateMemory(m_device, &info, nullptr, &memory), "vkAllocateMemory")) return VK_NULL_HANDLE;
            m_allocations.push_back(memory);
            return memory;
        }
        return VK_NULL_HANDLE;
    }

    // The description of a single-level 2D image.
    static VkImageCreateInfo image2DInfo(VkFormat format, uint32_t width, uint32_t height,
                                         VkSampleCountFlagBits samples, VkImageTiling tiling,
                                         VkImageUsageFlags usage)
    {
        VkImageCreateInfo info = {VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
        info.imageType = VK_IMAGE_TYPE_2D;
        info.format = format;
        info.extent = {width, height, 1};
        info.mipLevels = 1;
        info.arrayLayers = 1;
        info.samples = samples;
        info.tiling = tiling;
        info.usage = usage;
        return info;
    }

    // An image kept for release, with memory of the given properties bound to it; null on failure.
    VkDeviceMemory createBoundImage(const VkImageCreateInfo& info, VkMemoryPropertyFlags properties, VkImage& made)
    {
        if (!check(vkCreateImage(m_device, &info, nullptr, &made), "vkCreateImage")) return VK_NULL_HANDLE;
        m_images.push_back(made);
        VkMemoryRequirements needs;
        vkGetImageMemoryRequirements(m_device, made, &needs);
        VkDeviceMemory memory = allocate(needs, properties);
        if (memory != VK_NULL_HANDLE) vkBindImageMemory(m_device, made, memory, 0);
        return memory;
    }

    bool image(VkFormat format, VkSampleCountFlagBits samples, VkImageUsageFlags usage, VkImageAspectFlags aspect)
    {
        const VkImageCreateInfo info =
            image2DInfo(format, m_width, m_height, samples, VK_IMAGE_TILING_OPTIMAL, usage);
        VkImage made = VK_NULL_HANDLE;
        if (createBoundImage(info, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, made) == VK_NULL_HANDLE) return false;
        VkImageViewCreateInfo view = {VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        view.image = made;
        view.viewType = VK_IMAGE_VIEW_TYPE_2D;
        view.format = format;
        view.subresourceRange = {aspect, 0, 1, 0, 1};
        VkImageView madeView = VK_NULL_HANDLE;
        if (!check(vkCreateImageView(m_device, &view, nullptr, &madeView), "vkCreateImageView")) return false;
        m_views.push_back(madeView);
        return true;
    }

    bool makeTargets()
    {
        if (!image(COLOR_FORMAT, SAMPLES, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                   VK_IMAGE_ASPECT_COLOR_BIT) ||
            !image(COLOR_FORMAT, VK_SAMPLE_COUNT_1_BIT,
                   VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT, VK_IMAGE_ASPECT_COLOR_BIT) ||
            !image(DEPTH_FORMAT, SAMPLES,
                   VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                   VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT))
            return false;
        VkAttachmentDescription attachments[3] = {};
        attachments[0] = {0, COLOR_FORMAT, SAMPLES, VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_DONT_CARE,
                          VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_STORE_OP_DONT_CARE,
                          VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        attachments[1] = {0, COLOR_FORMAT, VK_SAMPLE_COUNT_1_BIT, VK_ATTACHMENT_LOAD_OP_CLEAR,
                          VK_ATTACHMENT_STORE_OP_STORE, VK_ATTACHMENT_LOAD_OP_DONT_CARE,
                          VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_IMAGE_LAYOUT_UNDEFINED,
                          VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL};
        attachments[2] = {0, DEPTH_FORMAT, SAMPLES, VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_DONT_CARE,
                          VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_DONT_CARE,
                          VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
        const VkAttachmentReference color = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        const VkAttachmentReference resolve = {1, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        const VkAttachmentReference depth = {2, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass = {};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.colorAttachmentCount = 1;
        subpass.pColorAttachments = &color;
        subpass.pResolveAttachments = &resolve;
        subpass.pDepthStencilAttachment = &depth;
        VkRenderPassCreateInfo passInfo = {VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
        passInfo.attachmentCount = 3;
        passInfo.pAttachments = attachments;
        passInfo.subpassCount = 1;
        passInfo.pSubpasses = &subpass;
        if (!check(vkCreateRenderPass(m_device, &passInfo, nullptr, &m_renderPass), "vkCreateRenderPass")) return false;
        VkFramebufferCreateInfo framebufferInfo = {VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
        framebufferInfo.renderPass = m_renderPass;
        framebufferInfo.attachmentCount = 3;
        framebufferInfo.pAttachments = m_views.data();
        framebufferInfo.width = m_width;
        framebufferInfo.height = m_height;
        framebufferInfo.layers = 1;
        return check(vkCreateFramebuffer(m_device, &framebufferInfo, nullptr, &m_framebuffer), "vkCreateFramebuffer");
    }

    VkShaderModule module(const std::vector<uint32_t>& words)
    {
        VkShaderModuleCreateInfo info = {VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
        info.codeSize = words.size() * 4;
        info.pCode = words.data();
        VkShaderModule made = VK_NULL_HANDLE;
        return words.empty() || vkCreateShaderModule(m_device, &info, nullptr, &made) != VK_SUCCESS ? VK_NULL_HANDLE : made;
    }

    // The placement of the quads for the vertex stage; a program's placement for the fragment stage.
    bool makeLayout()
    {
        const VkPushConstantRange ranges[2] = {{VK_SHADER_STAGE_VERTEX_BIT, 0, 16}, {VK_SHADER_STAGE_FRAGMENT_BIT, 16, 20}};
        VkPipelineLayoutCreateInfo layoutInfo = {VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
        layoutInfo.pushConstantRangeCount = 2;
        layoutInfo.setLayoutCount = m_textured ? 1 : 0;
        layoutInfo.pSetLayouts = &m_setLayout;
        layoutInfo.pPushConstantRanges = ranges;
        return check(vkCreatePipelineLayout(m_device, &layoutInfo, nullptr, &m_layout), "vkCreatePipelineLayout");
    }

    // A pipeline of the fragment shader with the device's fixed states: blended colour writes, or
    // none (a clip); the stencil compared for equality with the dynamic reference and, where it
    // passes, kept or stepped by stencilPass. Null on failure.
    VkPipeline makePipeline(const char* fragmentSource, bool writesColor, VkStencilOp stencilPass)
    {
        const VkShaderModule vertex = module(spirv(VERTEX_SHADER, shaderc_vertex_shader));
        const VkShaderModule fragment = module(spirv(fragmentSource, shaderc_fragment_shader));
        if (vertex == VK_NULL_HANDLE || fragment == VK_NULL_HANDLE) {
            if (vertex != VK_NULL_HANDLE) vkDestroyShaderModule(m_device, vertex, nullptr);
            if (fragment != VK_NULL_HANDLE) vkDestroyShaderModule(m_device, fragment, nullptr);
            return VK_NULL_HANDLE;
        }
        VkPipelineShaderStageCreateInfo stages[2] = {{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO},
                                                     {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO}};
        stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
        stages[0].module = vertex;
        stages[0].pName = "main";
        stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
        stages[1].module = fragment;
        stages[1].pName = "main";
        const VkVertexInputBindingDescription binding = {0, 8, VK_VERTEX_INPUT_RATE_VERTEX};
        const VkVertexInputAttributeDescription attribute = {0, 0, VK_FORMAT_R32G32_SFLOAT, 0};
        VkPipelineVertexInputStateCreateInfo input = {VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
        input.vertexBindingDescriptionCount = 1;
        input.pVertexBindingDescriptions = &binding;
        input.vertexAttributeDescriptionCount = 1;
        input.pVertexAttributeDescriptions = &attribute;
        VkPipelineInputAssemblyStateCreateInfo assembly = {VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
        assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
        const VkViewport viewport = {0, 0, float(m_width), float(m_height), 0, 1};
        const VkRect2D scissor = {{0, 0}, {m_width, m_height}};
        VkPipelineViewportStateCreateInfo viewportState = {VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
        viewportState.viewportCount = 1;
        viewportState.pViewports = &viewport;
        viewportState.scissorCount = 1;
        viewportState.pScissors = &scissor;
        VkPipelineRasterizationStateCreateInfo raster = {VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
        raster.polygonMode = VK_POLYGON_MODE_FILL;
        raster.cullMode = VK_CULL_MODE_NONE;
        raster.lineWidth = 1.0f;
        VkPipelineMultisampleStateCreateInfo multisample = {VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
        multisample.rasterizationSamples = SAMPLES;
        // Depth and stencil tested as the device's material pipelines test them.
        VkPipelineDepthStencilStateCreateInfo depth = {VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
        depth.depthTestEnable = VK_TRUE;
        depth.depthWriteEnable = VK_TRUE;
        depth.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
        depth.stencilTestEnable = VK_TRUE;
        depth.front = {VK_STENCIL_OP_KEEP, stencilPass, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_EQUAL, 0xFF, 0xFF, 0};
        depth.back = depth.front;
        // Blended as the device's material pipelines blend.
        VkPipelineColorBlendAttachmentState blend = {};
        blend.blendEnable = writesColor ? VK_TRUE : VK_FALSE;
        blend.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
        blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.colorBlendOp = VK_BLEND_OP_ADD;
        blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
        blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.alphaBlendOp = VK_BLEND_OP_SUBTRACT;
        blend.colorWriteMask = writesColor ? 0xF : 0;
        VkPipelineColorBlendStateCreateInfo blending = {VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
        blending.attachmentCount = 1;
        blending.pAttachments = &blend;
        VkGraphicsPipelineCreateInfo info = {VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
        info.stageCount = 2;
        info.pStages = stages;
        info.pVertexInputState = &input;
        info.pInputAssemblyState = &assembly;
        info.pViewportState = &viewportState;
        info.pRasterizationState = &raster;
        info.pMultisampleState = &multisample;
        info.pDepthStencilState = &depth;
        info.pColorBlendState = &blending;
        const VkDynamicState stencilReference = VK_DYNAMIC_STATE_STENCIL_REFERENCE;
        VkPipelineDynamicStateCreateInfo dynamic = {VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
        dynamic.dynamicStateCount = 1;
        dynamic.pDynamicStates = &stencilReference;
        info.pDynamicState = &dynamic;
        info.layout = m_layout;
        info.renderPass = m_renderPass;
        VkPipeline pipeline = VK_NULL_HANDLE;
        if (!check(vkCreateGraphicsPipelines(m_device, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline),
                   "vkCreateGraphicsPipelines"))
            pipeline = VK_NULL_HANDLE;
        vkDestroyShaderModule(m_device, vertex, nullptr);
        vkDestroyShaderModule(m_device, fragment, nullptr);
        return pipeline;
    }

    // A linear image of TEXTURE_SIZE squared texels written by the host, made shader-readable by
    // one submission, with a bilinear sampler and the one set that binds them.
    bool makeTexture()
    {
        VkImageCreateInfo info = image2DInfo(VK_FORMAT_R8G8B8A8_UNORM, TEXTURE_SIZE, TEXTURE_SIZE,
                                             VK_SAMPLE_COUNT_1_BIT, VK_IMAGE_TILING_LINEAR,
                                             VK_IMAGE_USAGE_SAMPLED_BIT);
        info.initialLayout = VK_IMAGE_LAYOUT_PREINITIALIZED;
        VkImage texture = VK_NULL_HANDLE;
        VkDeviceMemory memory = createBoundImage(
            info, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, texture);
        if (memory == VK_NULL_HANDLE) return false;
        const VkImageSubresource subresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
        VkSubresourceLayout layout;
        vkGetImageSubresourceLayout(m_device, texture, &subresource, &layout);
        void* mapped = nullptr;
        vkMapMemory(m_device, memory, 0, VK_WHOLE_SIZE, 0, &mapped);
        for (uint32_t y = 0; y < TEXTURE_SIZE; ++y) {
            uint8_t* row = static_cast<uint8_t*>(mapped) + layout.offset + y * layout.rowPitch;
            for (uint32_t x = 0; x < TEXTURE_SIZE; ++x) {
                const uint8_t texel[4] = {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255};
                std::memcpy(row + 4 * x, texel, 4);
            }
        }
        vkUnmapMemory(m_device, memory);
        VkCommandBufferBeginInfo begin = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
        vkBeginCommandBuffer(m_commands, &begin);
        VkImageMemoryBarrier barrier = {VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
        barrier.srcAccessMask = VK_ACCESS_HOST_WRITE_BIT;
        barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
        barrier.oldLayout = VK_IMAGE_LAYOUT_PREINITIALIZED;
        barrier.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = texture;
        barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        vkCmdPipelineBarrier(m_commands, VK_PIPELINE_STAGE_HOST_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, 0,
                             nullptr, 0, nullptr, 1, &barrier);
        vkEndCommandBuffer(m_commands);
        frame();
        VkImageViewCreateInfo view = {VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        view.image = texture;
        view.viewType = VK_IMAGE_VIEW_TYPE_2D;
        view.format = info.format;
        view.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        VkImageView textureView = VK_NULL_HANDLE;
        if (!check(vkCreateImageView(m_device, &view, nullptr, &textureView), "vkCreateImageView")) return false;
        m_views.push_back(textureView);
        VkSamplerCreateInfo samplerInfo = {VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
        samplerInfo.magFilter = VK_FILTER_LINEAR;
        samplerInfo.minFilter = VK_FILTER_LINEAR;
        samplerInfo.addressModeU = samplerInfo.addressModeV = samplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_REPEAT;
        if (!check(vkCreateSampler(m_device, &samplerInfo, nullptr, &m_sampler), "vkCreateSampler")) return false;
        const VkDescriptorSetLayoutBinding binding = {0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1,
                                                      VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
        VkDescriptorSetLayoutCreateInfo setLayoutInfo = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
        setLayoutInfo.bindingCount = 1;
        setLayoutInfo.pBindings = &binding;
        if (!check(vkCreateDescriptorSetLayout(m_device, &setLayoutInfo, nullptr, &m_setLayout),
                   "vkCreateDescriptorSetLayout"))
            return false;
        const VkDescriptorPoolSize size = {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1};
        VkDescriptorPoolCreateInfo poolInfo = {VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
        poolInfo.maxSets = 1;
        poolInfo.poolSizeCount = 1;
        poolInfo.pPoolSizes = &size;
        if (!check(vkCreateDescriptorPool(m_device, &poolInfo, nullptr, &m_descriptorPool), "vkCreateDescriptorPool"))
            return false;
        VkDescriptorSetAllocateInfo allocateInfo = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
        allocateInfo.descriptorPool = m_descriptorPool;
        allocateInfo.descriptorSetCount = 1;
        allocateInfo.pSetLayouts = &m_setLayout;
        if (!check(vkAllocateDescriptorSets(m_device, &allocateInfo, &m_set), "vkAllocateDescriptorSets")) return false;
        const VkDescriptorImageInfo imageInfo = {m_sampler, textureView, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
        VkWriteDescriptorSet write = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
        write.dstSet = m_set;
        write.descriptorCount = 1;
        write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        write.pImageInfo = &imageInfo;
        vkUpdateDescriptorSets(m_device, 1, &write, 0, nullptr);
        return true;
    }

    bool makeFrameObjects()
    {
        VkCommandPoolCreateInfo poolInfo = {VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
        poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
        if (!check(vkCreateCommandPool(m_device, &poolInfo, nullptr, &m_pool), "vkCreateCommandPool")) return false;
        VkCommandBufferAllocateInfo bufferInfo = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
        bufferInfo.commandPool = m_pool;
        bufferInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        bufferInfo.commandBufferCount = 1;
        if (!check(vkAllocateCommandBuffers(m_device, &bufferInfo, &m_commands), "vkAllocateCommandBuffers"))
            return false;
        bufferInfo.level = VK_COMMAND_BUFFER_LEVEL_SECONDARY;
        if (!check(vkAllocateCommandBuffers(m_device, &bufferInfo, &m_layer), "vkAllocateCommandBuffers"))
            return false;
        VkFenceCreateInfo fenceInfo = {VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
        return check(vkCreateFence(m_device, &fenceInfo, nullptr, &m_fence), "vkCreateFence");
    }

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    VkInstance m_instance = VK_NULL_HANDLE;
    VkPhysicalDevice m_physical = VK_NULL_HANDLE;
    VkPhysicalDeviceMemoryProperties m_memory = {};
    VkDevice m_device = VK_NULL_HANDLE;
    VkQueue m_queue = VK_NULL_HANDLE;
    std::vector<VkDeviceMemory> m_allocations;
    std::vector<VkImage> m_images;
    std::vector<VkImageView> m_views;
    VkRenderPass m_renderPass = VK_NULL_HANDLE;
    VkFramebuffer m_framebuffer = VK_NULL_HANDLE;
    VkPipelineLayout m_layout = VK_NULL_HANDLE;
    VkPipeline m_pipeline = VK_NULL_HANDLE;
    VkBuffer m_vertices = VK_NULL_HANDLE;
    VkBuffer m_indices = VK_NULL_HANDLE;
    VkCommandPool m_pool = VK_NULL_HANDLE;
    VkCommandBuffer m_commands = VK_NULL_HANDLE;
    VkCommandBuffer m_layer = VK_NULL_HANDLE;
    VkFence m_fence = VK_NULL_HANDLE;
    bool m_textured = false;
    VkSampler m_sampler = VK_NULL_HANDLE;
    VkDescriptorSetLayout m_setLayout = VK_NULL_HANDLE;
    VkDescriptorPool m_descriptorPool = VK_NULL_HANDLE;
    VkDescriptorSet m_set = VK_NULL_HANDLE;
    VkPipeline m_fills[FILLS] = {};

public:
    // The page scene's quads, drawn instead of the grid when not empty.
    std::vector<PageQuad> m_page;
};

void measureQuads(benchmark::State& state, uint32_t width, uint32_t height, Shape shape, bool textured)
{
    // lavapipe as the only driver, as the device's benches run.
    setenv("VK_ICD_FILENAMES", "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json", 0);
    const uint32_t quads = uint32_t(state.range(0));
    // At a page's size, a page's background.
    const bool background = width > 256;
    Renderer renderer;
    if (!renderer.start(width, height, textured) || !renderer.fillQuads(quads, background) ||
        !renderer.record(quads, shape))
        return state.SkipWithError("no Vulkan driver, or a Vulkan object could not be made");
    renderer.frame();
    for (auto _ : state) renderer.frame();
    state.SetItemsProcessed(state.iterations() * quads);
}

void BM_ReferenceQuads(benchmark::State& state, uint32_t width, uint32_t height)
{
    measureQuads(state, width, height, ONE_DRAW, false);
}

void BM_ReferenceQuadsDrawEach(benchmark::State& state, uint32_t width, uint32_t height)
{
    measureQuads(state, width, height, DRAW_EACH, false);
}

void BM_ReferenceQuadsAsLayer(benchmark::State& state, uint32_t width, uint32_t height)
{
    measureQuads(state, width, height, LAYER, false);
}

void BM_ReferenceTexturedQuads(benchmark::State& state, uint32_t width, uint32_t height)
{
    measureQuads(state, width, height, ONE_DRAW, true);
}

void BM_ReferencePage(benchmark::State& state)
{
    setenv("VK_ICD_FILENAMES", "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json", 0);
    Renderer renderer;
    renderer.m_page = pageQuads();
    if (!renderer.startPage() || !renderer.fillQuads(0, false) || !renderer.record(0, DRAW_EACH))
        return state.SkipWithError("no Vulkan driver, or a Vulkan object could not be made");
    renderer.frame();
    for (auto _ : state) renderer.frame();
    state.SetItemsProcessed(state.iterations() * int64_t(renderer.m_page.size()));
}

} // namespace

// At the device bench's window size, and at the application's (with a background quad, and with
// every fragment a texel as the page's skins and wallpaper draw theirs). The rows at the page's size
// that no compare-table row names count the CPU time of the whole process (the driver's rasterising
// threads too): a figure that a loaded machine does not stretch as it does the wall time.
BENCHMARK_CAPTURE(BM_ReferenceQuads, 256, 256, 256)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReferenceQuadsDrawEach, 256, 256, 256)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReferenceQuadsAsLayer, 256, 256, 256)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReferenceQuads, 1920x1080, 1920, 1080)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReferenceQuadsDrawEach, 1920x1080, 1920, 1080)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReferenceTexturedQuads, 1920x1080, 1920, 1080)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
// The application page's pixel work and shader programs (see pageQuads).
BENCHMARK(BM_ReferencePage)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
