// The driver environment of the Vulkan test program, set before any test loads the Vulkan loader:
// Mesa's lavapipe as the only driver and a private runtime directory.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const LAVAPIPE_ICD = "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json";

// The driver library a driver manifest names ("library_path"), as the loader opens it: a relative
// path with a folder is taken from the manifest's folder. Empty when the manifest names none.
std::string driverLibraryOf(const std::string& manifest)
{
    std::ifstream file(manifest);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string key = "\"library_path\"";
    const size_t found = text.find(key);
    if (found == std::string::npos) return "";
    const size_t colon = text.find(':', found + key.size());
    const size_t open = colon == std::string::npos ? colon : text.find('"', colon);
    const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos) return "";
    const std::string library = text.substr(open + 1, close - open - 1);
    if (library.empty() || library[0] == '/' || library.find('/') == std::string::npos) return library;
    return manifest.substr(0, manifest.rfind('/') + 1) + library;
}

const bool g_vulkanEnvironmentSet = [] {
    setenv("VK_ICD_FILENAMES", LAVAPIPE_ICD, 1);
    // One directory per user, kept between runs: every process of the program (death-test children
    // included) shares it, and none has to clean it up.
    const std::string runtimeDirectory = "/tmp/qor_vulkan_test_runtime_" + std::to_string(getuid());
    mkdir(runtimeDirectory.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtimeDirectory.c_str(), 1);
    // The loader unloads the driver with each instance, and the driver keeps blocks for the life of
    // the process: mapped to the end, they stay reachable from its globals, and the leak check sees
    // the program's own blocks only. Without the driver there is nothing to keep.
    const std::string driver = driverLibraryOf(LAVAPIPE_ICD);
    if (!driver.empty()) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

} // namespace
