// The driver environment of the Vulkan test program, set before any test loads the Vulkan loader:
// Mesa's lavapipe as the only driver and a private runtime directory.
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// The driver's allocations cannot be attributed once its library is unloaded: no leak check in this
// program (AddressSanitizer stays on).
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

const bool g_vulkanEnvironmentSet = [] {
    setenv("VK_ICD_FILENAMES", "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json", 1);
    // One directory per user, kept between runs: every process of the program (death-test children
    // included) shares it, and none has to clean it up.
    const std::string runtimeDirectory = "/tmp/qor_vulkan_test_runtime_" + std::to_string(getuid());
    mkdir(runtimeDirectory.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtimeDirectory.c_str(), 1);
    return true;
}();

} // namespace
