#pragma once
// What the game may ask about the device. The desktop implementation reads the machine;
// tests and headless runs inject their own values.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Thrown by the calls that only a phone's operating system can answer.
struct PlatformUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    virtual int systemMemorySize() const = 0;  // MB
    virtual std::string graphicsDeviceVersion() const = 0;
    virtual std::string operatingSystem() const = 0;
    virtual std::string deviceUniqueIdentifier() const = 0;
    // The language's English name as the system reports it ("English", "German", ...).
    virtual std::string systemLanguage() const = 0;
    // The maker's model name ("Galaxy Nexus"); empty where the system does not say.
    virtual std::string deviceModel() const { return {}; }

    // Android services; on other systems they throw PlatformUnavailable.
    virtual std::string AndroidSecureSetting(const std::string& name) const = 0;
    virtual std::string AdvertisingId() const = 0;
    virtual std::vector<std::string> InstalledPackages() const = 0;

    static DeviceInfo& Get();
    static void Set(std::unique_ptr<DeviceInfo> device);
    static void Reset();  // back to the desktop
};

// The machine the game runs on.
class DesktopDeviceInfo : public DeviceInfo {
public:
    int systemMemorySize() const override;
    std::string graphicsDeviceVersion() const override;
    std::string operatingSystem() const override;
    std::string deviceUniqueIdentifier() const override;
    std::string systemLanguage() const override;
    std::string AndroidSecureSetting(const std::string& name) const override;
    std::string AdvertisingId() const override;
    std::vector<std::string> InstalledPackages() const override;

    void set_graphics_device(std::string description) { graphics_ = std::move(description); }
    void set_system_language(std::string language) { language_ = std::move(language); }

private:
    std::string graphics_ = "Null Device";
    std::string language_;
};

// Maps a locale like "de_DE.UTF-8" to the language's English name; "English" when unknown.
std::string LanguageNameFromLocale(const std::string& locale);

}  // namespace engine
