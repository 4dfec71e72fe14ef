#include "engine/services/Share.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::filesystem::path FromUserDirs(const std::filesystem::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

std::filesystem::path PicturesFolder() {
    if (const std::string direct = Env("XDG_PICTURES_DIR"); !direct.empty()) return direct;
    const std::string home = Env("HOME");
    const std::string config = !Env("XDG_CONFIG_HOME").empty() ? Env("XDG_CONFIG_HOME")
                               : !home.empty()                 ? home + "/.config"
                                                               : "";
    if (!config.empty())
        if (auto named = FromUserDirs(std::filesystem::path(config) / "user-dirs.dirs", home); !named.empty())
            return named;
    if (home.empty()) return {};
    return std::filesystem::path(home) / "Pictures";
}

std::filesystem::path SaveToPictures(const std::filesystem::path& file, const std::string& stem) {
    const std::filesystem::path folder = PicturesFolder();
    if (folder.empty()) {
        Log::Error("No pictures folder: neither XDG_PICTURES_DIR nor HOME is set");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("The pictures folder " + folder.string() + " cannot be made: " + ec.message());
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path target = folder / (stem + "-" + when + ".png");
    for (int n = 2; std::filesystem::exists(target) && n < 1000; ++n)
        target = folder / (stem + "-" + when + "-" + std::to_string(n) + ".png");
    std::filesystem::copy_file(file, target, std::filesystem::copy_options::none, ec);
    if (ec) {
        Log::Error("The picture could not be saved to " + target.string() + ": " + ec.message());
        return {};
    }
    Log::Info("Picture saved to " + target.string());
    return target;
}

std::string UrlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
