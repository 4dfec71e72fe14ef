#pragma once
// PlayerIdentity: the player's nickname and server id as the interface reads them. The server
// bridge owns them once it exists; until then they stay here (id 0: the server has not yet
// given the player a record, so the nickname cannot be changed).
#include <string>

#include "game/core/Platform.h"

namespace game {

struct PlayerIdentity {
    std::string name;
    int id = 0;

    static PlayerIdentity& player() {
        static PlayerIdentity identity;
        return identity;
    }
    static void ResetStatics() { player() = PlayerIdentity{}; }

    // The builds whose players may rename themselves in the settings.
    static constexpr bool IsCanChangeNickname(SN_PLATFORM platform = kBuildPlatform) {
        return platform == SN_PLATFORM::GOOGLE_PLAY || platform == SN_PLATFORM::APP_STORE ||
               platform == SN_PLATFORM::WEBGL_VK;
    }
};

}  // namespace game
