// The reasons of a device whose set-up fails: a Vulkan call that fails names its result. The calls
// are made to fail through the module's function table, on lavapipe under Xvfb, and the real loader
// is given a driver list it cannot read.
#include "qor_vulkanDevice.h"
#include "qor_vulkanResultNames.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include <unistd.h>

#include "vulkan_driver_support.h"

namespace {

const std::string INITIALIZE =
    "virtual bool_t qor::VulkanGraphicsDevice::initialize(qor::IWindow*, const qor::GraphicsDeviceSettings&): ";

// What a call made to fail answers.
VkResult g_answer = VK_SUCCESS;

template <typename Function>
struct Answering;
template <typename... Arguments>
struct Answering<VkResult (*)(Arguments...)> {
    static VkResult call(Arguments...) { return g_answer; }
};

// An enumeration whose count call succeeds and whose fill call answers g_answer.
VkResult fillFails(VkPhysicalDevice, const char*, uint32_t* count, VkExtensionProperties* items)
{
    if (items != nullptr) return g_answer;
    *count = 1;
    return VK_SUCCESS;
}

// The table's pointer for a call answers g_answer (or goes to fake) while this lives.
class FailingCall {
public:
    template <typename Function>
    explicit FailingCall(Function& pointer, Function fake = &Answering<Function>::call)
        : m_restore([&pointer, kept = pointer] { pointer = kept; })
    {
        pointer = fake;
    }
    ~FailingCall() { m_restore(); }

private:
    std::function<void()> m_restore;
};

// A case's way of making the call fail.
template <typename Function>
std::function<std::unique_ptr<FailingCall>()> failing(Function& pointer, Function fake = &Answering<Function>::call)
{
    return [&pointer, fake] { return std::make_unique<FailingCall>(pointer, fake); };
}

// A started module and an X window; each refusal is that of a fresh device.
class DeviceSetUp : public vulkanTest::StartedVulkan {
protected:
    void SetUp() override
    {
        StartedVulkan::SetUp();
        m_display = XOpenDisplay(nullptr);
        QOR_REQUIRE_ENVIRONMENT(m_display != nullptr, "no X display (set DISPLAY or run under Xvfb)");
        m_window = new vulkanTest::XlibWindow(m_display, 64, 48);
    }
    void TearDown() override
    {
        if (m_window != nullptr) m_window->release();
        if (m_display != nullptr) XCloseDisplay(m_display);
        StartedVulkan::TearDown();
    }

    // The log of a fresh device's initialize, which must fail, and the reason the device keeps.
    std::string refusal(qor::IWindow* window, std::string& reason)
    {
        auto* device = dynamic_cast<qor::VulkanGraphicsDevice*>(qor_createObjectFromName("VulkanGraphicsDevice"));
        if (device == nullptr) return "no device";
        bool_t initialized = 1;
        const std::string log = objectTest::logOf([&] { initialized = device->initialize(window, m_settings); });
        EXPECT_FALSE(initialized);
        reason = device->m_failureReason.m_data != nullptr ? device->m_failureReason.m_data : "";
        device->release();
        return log;
    }

    qor::GraphicsDeviceSettings m_settings;
    Display* m_display = nullptr;
    vulkanTest::XlibWindow* m_window = nullptr;
};

} // namespace

TEST_F(DeviceSetUp, AFailedCallNamesItsResultAndOtherRefusalsKeepTheirText)
{
    const std::string LAYOUTS = "Unable to create the descriptor set and pipeline layouts: ";
    const std::string FRAME = "Unable to create the frame's fence, semaphores, command pools and pipeline cache: ";
    const struct {
        std::function<std::unique_ptr<FailingCall>()> m_fail;
        VkResult m_answer;
        std::string m_reason;
    } cases[] = {
        {failing(qor_lib_vkEnumerateInstanceExtensionProperties), VK_ERROR_INCOMPATIBLE_DRIVER,
         "vkEnumerateInstanceExtensionProperties failed: VK_ERROR_INCOMPATIBLE_DRIVER."},
        {failing(qor_lib_vkCreateInstance), VK_ERROR_LAYER_NOT_PRESENT,
         "vkCreateInstance failed: VK_ERROR_LAYER_NOT_PRESENT."},
        // The two results the device explains in words of its own.
        {failing(qor_lib_vkCreateInstance), VK_ERROR_INCOMPATIBLE_DRIVER,
         "Cannot find a compatible Vulkan installable client driver (ICD)."},
        {failing(qor_lib_vkCreateInstance), VK_ERROR_EXTENSION_NOT_PRESENT,
         "Cannot find a specified extension library. Make sure your layers path is set appropriately."},
        {failing(qor_lib_vkEnumeratePhysicalDevices), VK_ERROR_INITIALIZATION_FAILED,
         "vkEnumeratePhysicalDevices failed: VK_ERROR_INITIALIZATION_FAILED."},
        {failing(qor_lib_vkEnumerateDeviceExtensionProperties, &fillFails), VK_ERROR_OUT_OF_HOST_MEMORY,
         "vkEnumerateDeviceExtensionProperties failed: VK_ERROR_OUT_OF_HOST_MEMORY."},
        {failing(qor_lib_vkCreateXlibSurfaceKHR), VK_ERROR_NATIVE_WINDOW_IN_USE_KHR,
         "vkCreateXlibSurfaceKHR failed to create a surface for the window: VK_ERROR_NATIVE_WINDOW_IN_USE_KHR."},
        {failing(qor_lib_vkCreateDevice), VK_ERROR_DEVICE_LOST, "vkCreateDevice failed: VK_ERROR_DEVICE_LOST."},
        {failing(qor_lib_vkCreateDescriptorSetLayout), VK_ERROR_OUT_OF_DEVICE_MEMORY,
         LAYOUTS + "VK_ERROR_OUT_OF_DEVICE_MEMORY."},
        {failing(qor_lib_vkCreatePipelineLayout), VK_ERROR_OUT_OF_HOST_MEMORY,
         LAYOUTS + "VK_ERROR_OUT_OF_HOST_MEMORY."},
        {failing(qor_lib_vkCreateFence), VK_ERROR_OUT_OF_DEVICE_MEMORY, FRAME + "VK_ERROR_OUT_OF_DEVICE_MEMORY."},
        {failing(qor_lib_vkCreateSemaphore), VK_ERROR_OUT_OF_HOST_MEMORY, FRAME + "VK_ERROR_OUT_OF_HOST_MEMORY."},
        // VK_ERROR_VALIDATION_FAILED_EXT, of an extension the device never enables: its number.
        {failing(qor_lib_vkCreateCommandPool), static_cast<VkResult>(-1000011001), FRAME + "-1000011001."},
        {failing(qor_lib_vkAllocateCommandBuffers), VK_ERROR_OUT_OF_DEVICE_MEMORY,
         FRAME + "VK_ERROR_OUT_OF_DEVICE_MEMORY."},
        {failing(qor_lib_vkCreatePipelineCache), VK_ERROR_OUT_OF_HOST_MEMORY, FRAME + "VK_ERROR_OUT_OF_HOST_MEMORY."},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_reason);
        g_answer = entry.m_answer;
        const std::unique_ptr<FailingCall> failed = entry.m_fail();
        std::string reason;
        EXPECT_EQ(INITIALIZE + entry.m_reason + "\n", refusal(m_window, reason));
        EXPECT_EQ(entry.m_reason, reason);
    }
    // Without a display no surface call is made: the text alone.
    std::string reason;
    EXPECT_EQ(INITIALIZE + "vkCreateXlibSurfaceKHR failed to create a surface for the window.\n",
              refusal(nullptr, reason));
}

// The loader that cannot parse the driver list it is given fails the first enumeration: the reason
// names what the loader answered (this loader says VK_ERROR_OUT_OF_HOST_MEMORY).
TEST_F(DeviceSetUp, ADriverListOfInvalidJsonGivesTheLoadersResult)
{
    char pattern[] = "/tmp/qor_vulkan_driver_list_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string list = std::string(pattern) + "/driver.json";
    std::ofstream(list) << "{ \"file_format_version\": ";
    const char* kept = std::getenv("VK_ICD_FILENAMES");
    const std::string driver = kept != nullptr ? kept : "";
    setenv("VK_ICD_FILENAMES", list.c_str(), 1);
    std::string reason;
    const std::string log = refusal(m_window, reason);
    if (kept != nullptr)
        setenv("VK_ICD_FILENAMES", driver.c_str(), 1);
    else
        unsetenv("VK_ICD_FILENAMES");
    std::remove(list.c_str());
    rmdir(pattern);
    EXPECT_TRUE(std::regex_match(reason, std::regex("vkEnumerateInstanceExtensionProperties failed: VK_[A-Z_]+\\.")))
        << reason;
    EXPECT_EQ(INITIALIZE + reason + "\n", log);
}

TEST(VulkanResultNames, CoreAndSurfaceValuesByNameOthersByNumber)
{
    const struct {
        VkResult m_result;
        const char* m_name;
    } cases[] = {
        {VK_SUCCESS, "VK_SUCCESS"},
        {VK_INCOMPLETE, "VK_INCOMPLETE"},
        {VK_ERROR_UNKNOWN, "VK_ERROR_UNKNOWN"},
        {VK_ERROR_OUT_OF_POOL_MEMORY, "VK_ERROR_OUT_OF_POOL_MEMORY"},
        {VK_ERROR_INVALID_OPAQUE_CAPTURE_ADDRESS, "VK_ERROR_INVALID_OPAQUE_CAPTURE_ADDRESS"},
        {VK_PIPELINE_COMPILE_REQUIRED, "VK_PIPELINE_COMPILE_REQUIRED"},
        {VK_ERROR_SURFACE_LOST_KHR, "VK_ERROR_SURFACE_LOST_KHR"},
        {VK_SUBOPTIMAL_KHR, "VK_SUBOPTIMAL_KHR"},
        {VK_ERROR_OUT_OF_DATE_KHR, "VK_ERROR_OUT_OF_DATE_KHR"},
        {static_cast<VkResult>(-14), "-14"},
        {static_cast<VkResult>(7), "7"},
        {static_cast<VkResult>(INT_MIN), "-2147483648"},
    };
    for (const auto& entry : cases) EXPECT_STREQ(entry.m_name, qor::vulkanResultName(entry.m_result).m_data);
}
