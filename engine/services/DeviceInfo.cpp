#include "engine/services/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/io/Md5.h"

namespace engine {
namespace {

// Created on first use, so Get works before any Set. A reference from Get is valid only until Set
// or Reset replaces the object.
std::unique_ptr<DeviceInfo>& Current() {
    static std::unique_ptr<DeviceInfo> device = std::make_unique<DesktopDeviceInfo>();
    return device;
}

}  // namespace

DeviceInfo& DeviceInfo::Get() {
    return *Current();
}

void DeviceInfo::Set(std::unique_ptr<DeviceInfo> device) {
    // Null is ignored, so Get has an object to return.
    if (device) Current() = std::move(device);
}

void DeviceInfo::Reset() {
    Current() = std::make_unique<DesktopDeviceInfo>();
}

int DesktopDeviceInfo::systemMemorySize() const {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long kb = 0;
    // Reads a label and a number, then drops the rest of the line: "MemTotal: 16384000 kB" gives
    // 16000. A missing file or a line of another form ends the loop, and the fallback is returned.
    while (meminfo >> label >> kb) {
        if (label == "MemTotal:") return static_cast<int>(kb / 1024);
        meminfo.ignore(256, '\n');
    }
    return 4096;
}

std::string DesktopDeviceInfo::graphicsDeviceVersion() const {
    return graphics_;
}

std::string DesktopDeviceInfo::operatingSystem() const {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string DesktopDeviceInfo::deviceUniqueIdentifier() const {
    // A digest of the machine id: stable for this machine, and the id itself never leaves it.
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    // Machines without a readable id hash the same fixed text and so share one identifier.
    if (id.empty()) id = "rotten-road-desktop";
    return Md5Hex("rotten-road:" + id);
}

std::string DesktopDeviceInfo::systemLanguage() const {
    if (!language_.empty()) return language_;
    // In order of precedence; the first variable that is set and not empty decides, even if its
    // language is unknown.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageNameFromLocale(v);
    }
    return "English";
}

std::string DesktopDeviceInfo::AndroidSecureSetting(const std::string&) const {
    throw PlatformUnavailable("Android services are not available on this system");
}

std::string DesktopDeviceInfo::AdvertisingId() const {
    throw PlatformUnavailable("the advertising identifier service is not available on this system");
}

std::vector<std::string> DesktopDeviceInfo::InstalledPackages() const {
    throw PlatformUnavailable("Android package manager is not available on this system");
}

std::string LanguageNameFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},   {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},
        {"it", "Italian"},   {"pt", "Portuguese"}, {"pl", "Polish"},  {"ru", "Russian"},
        {"uk", "Ukrainian"}, {"tr", "Turkish"},    {"nl", "Dutch"},   {"cs", "Czech"},
        {"ja", "Japanese"},  {"ko", "Korean"},     {"zh", "Chinese"}, {"sv", "Swedish"},
    };
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (auto& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto it = names.find(code);
    return it == names.end() ? "English" : it->second;
}

}  // namespace engine
