// Main: the default graphics level and the device identifiers.
#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/services/DeviceInfo.h"
#include "game/core/Main.h"

namespace game {

// Chooses the default graphics level from the hardware and supplies the identifiers and app checks
// that other parts of Main ask DeviceInfo for. Lookups that may throw are caught here and turned
// into a fallback: an empty optional, the device's unique id, or false. The optional android_id
// also feeds SecureHashOf, so the secure profile calls run InitAndroidID before they hash.
GFX Main::GFXDefault() {
    if (engine::Application::isEditor()) return GFX::ULTRA;
    const engine::DeviceInfo& device = engine::DeviceInfo::Get();
    if (device.systemMemorySize() <= 3400) return GFX::HIGH;
    std::string gpu = device.graphicsDeviceVersion();
    // The lambda takes unsigned char because std::tolower is undefined for negative values.
    std::transform(gpu.begin(), gpu.end(), gpu.begin(), [](unsigned char c) { return std::tolower(c); });
    // Both parts must appear: "OpenGL ES 3.2" qualifies, while a string with neither "3.2" nor
    // "vulkan" ends at HIGH.
    bool gl32 = gpu.find("opengl") != std::string::npos && gpu.find("3.2") != std::string::npos;
    if (gl32 || gpu.find("vulkan") != std::string::npos) return GFX::ULTRA;
    return GFX::HIGH;
}

void Main::InitAndroidID() {
    if (android_id_init) return;
    // Raised before the lookup, so a failed read is not repeated while the flag stays set.
    android_id_init = true;
    try {
        android_id = engine::DeviceInfo::Get().AndroidSecureSetting("ANDROID_ID");
        DebugLog("Android ID: " + *android_id);
    } catch (...) {
        android_id.reset();
        DebugLog("Android ID - Error");
    }
}

std::string Main::GetGoogleAdvertisingID() {
    std::string id;
    try {
        id = engine::DeviceInfo::Get().AdvertisingId();
        DebugLog("advertisingID: " + id);
    } catch (const std::exception& e) {
        DebugLogError(std::string("GetGoogleAdvertisingID FAILED: ") + e.what());
        id.clear();
    }
    // A failed lookup leaves an empty id, which takes this same path as one that is too short.
    if (id.size() < 20) return GetDeviceUniqueID();
    return id;
}

std::string Main::GetDeviceUniqueID() {
    return engine::DeviceInfo::Get().deviceUniqueIdentifier();
}

int Main::GetAndroidAPI() {
    std::string os = engine::DeviceInfo::Get().operatingSystem();
    size_t at = os.find("API-");
    if (at == std::string::npos || at == 0) return -1;
    std::string digits = os.substr(at + 4, 2);
    // Checking both digits keeps std::stoi from throwing: "API-33" gives 33, while "API-9 " gives
    // -1.
    if (digits.size() != 2 || !std::isdigit(static_cast<unsigned char>(digits[0])) ||
        !std::isdigit(static_cast<unsigned char>(digits[1])))
        return -1;
    return std::stoi(digits);
}

bool Main::checkPackageAppIsPresent(const std::string& package_name) {
    try {
        for (const auto& package : engine::DeviceInfo::Get().InstalledPackages())
            if (package == package_name) return true;
    } catch (const std::exception& e) {
        DebugLog(std::string("checkPackageAppIsPresent: ") + e.what());
    }
    return false;
}

bool Main::IsRunningOnMobile() {
    return engine::Application::isMobilePlatform();
}

}  // namespace game
