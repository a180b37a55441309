// The driver environment of the Vulkan test program, set before any test loads the Vulkan loader:
// Mesa's lavapipe as the only driver and a private runtime directory.
#include <cstdlib>
#include <string>

#include <unistd.h>

// The driver's allocations cannot be attributed once its library is unloaded: no leak check in this
// program (AddressSanitizer stays on).
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

const bool g_vulkanEnvironmentSet = [] {
    setenv("VK_ICD_FILENAMES", "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json", 1);
    static std::string runtimeDirectory = "/tmp/qor_vulkan_test_XXXXXX";
    if (mkdtemp(&runtimeDirectory[0]) != nullptr) {
        setenv("XDG_RUNTIME_DIR", runtimeDirectory.c_str(), 1);
        std::atexit([] { rmdir(runtimeDirectory.c_str()); });
    }
    return true;
}();

} // namespace
