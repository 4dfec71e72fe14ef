// Country flags for the player's name and the leaderboard rows, from the flag images Debian's
// famfamfam-flag-png installs.
#include <cctype>
#include <map>

#include "engine/resources/Resources.h"
#include "game/core/Main.h"
#include "game/online/BridgePHP.h"
#include "protocol/Countries.h"

namespace game {

std::filesystem::path& BridgePHP::FlagFolder() {
    static std::filesystem::path folder = "/usr/share/flags/countries/16x11";
    return folder;
}

std::shared_ptr<engine::Texture> BridgePHP::GetCountryTextureFromID(int id) {
    std::string code(protocol::CountryCode(id));
    if (code.empty()) return nullptr;
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static std::map<std::string, std::shared_ptr<engine::Texture>> cache;
    const std::string key = (FlagFolder() / code).string();
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    std::string error;
    std::shared_ptr<engine::Texture> texture;
    const auto file = FlagFolder() / (code + ".png");
    if (std::filesystem::exists(file)) {
        texture = engine::Texture::Read(file, &error);
        if (!texture) Main::DebugLogError("Flag " + file.string() + " is unreadable: " + error);
    }
    cache[key] = texture;
    return texture;
}

}  // namespace game
