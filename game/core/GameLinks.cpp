#include "game/core/GameLinks.h"

#include "engine/core/Application.h"
#include "engine/io/Json.h"
#include "engine/resources/Resources.h"
#include "game/core/Main.h"

namespace game {

std::string GameLinks::Address(const std::string& name) {
    if (auto value = Main::UserConfig().Get("links", name); value && !value->empty()) return *value;
    bool ok = false;
    const std::string text =
        engine::Resources::ReadFile(engine::Resources::ContentRoot() / "data" / "links.json", &ok);
    if (!ok) return {};
    engine::Json links = engine::Json::parse(text, nullptr, false);
    if (!links.is_object() || !links.contains(name) || !links[name].is_string()) return {};
    return links[name].get<std::string>();
}

void GameLinks::Open(const std::string& name) {
    const std::string address = Address(name);
    if (address.empty()) {
        Main::DebugLogError("No address is configured for the link '" + name + "'");
        return;
    }
    // Only web addresses: the setting comes from a file the player edits, and anything else (a
    // local path, a custom scheme) would have the desktop run a program.
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
        Main::DebugLogError("The link '" + name + "' is not a web address: " + address);
        return;
    }
    engine::Application::OpenURL(address);
}

}  // namespace game
