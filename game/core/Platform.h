#pragma once
// The distribution platform a build is made for. This build is the Google Play one.

namespace game {

enum class SN_PLATFORM {
    NONE = 0,
    GOOGLE_PLAY = 1,
    APP_STORE = 2,
    TIZEN = 3,
    AMAZON = 4,
    PREMIUM = 5,
    WIN_STORE = 6,
    WEBGL_VK = 7,
    WEBGL_KONG = 8,
    IFREE = 9,
    WEBGL_PORTALS = 10,
    PC_INTEL = 11,
    PC_GAMETOP = 12,
    UNDERGROUND = 13,
    PC_STEAM = 14,
    PC_PLUG_IN_DIGITAL = 15,
    SBERDEVICE = 16,
    XBOX_CONSOLE = 17,
    NINTENDO_SWITCH = 18,
    PLAY_STATION = 19,
    PREMIUM_NO_WWW = 100,
};

inline constexpr SN_PLATFORM kBuildPlatform = SN_PLATFORM::GOOGLE_PLAY;
inline constexpr const char* kGameVersion = "0.9.0";

// Premium, portal, PC and console builds sell everything cheaper (no adverts to pay for it).
constexpr bool IsRebalancedPlatform(SN_PLATFORM p) {
    switch (p) {
        case SN_PLATFORM::PREMIUM:
        case SN_PLATFORM::WIN_STORE:
        case SN_PLATFORM::WEBGL_PORTALS:
        case SN_PLATFORM::PC_INTEL:
        case SN_PLATFORM::PC_GAMETOP:
        case SN_PLATFORM::UNDERGROUND:
        case SN_PLATFORM::PC_STEAM:
        case SN_PLATFORM::PC_PLUG_IN_DIGITAL:
        case SN_PLATFORM::SBERDEVICE:
        case SN_PLATFORM::XBOX_CONSOLE:
        case SN_PLATFORM::NINTENDO_SWITCH:
        case SN_PLATFORM::PLAY_STATION:
        case SN_PLATFORM::PREMIUM_NO_WWW:
            return true;
        default:
            return false;
    }
}

// Builds whose global fuel pool is unlimited (and hidden): the re-balanced ones and Kongregate.
constexpr bool HasUnlimitedGlobalFuel(SN_PLATFORM p) {
    return IsRebalancedPlatform(p) || p == SN_PLATFORM::WEBGL_KONG;
}

// Builds whose map shows the ghost-race marker.
constexpr bool ShowsGhostMarker(SN_PLATFORM p) {
    return p == SN_PLATFORM::GOOGLE_PLAY || p == SN_PLATFORM::APP_STORE || p == SN_PLATFORM::WEBGL_VK ||
           p == SN_PLATFORM::WEBGL_KONG;
}

}  // namespace game
