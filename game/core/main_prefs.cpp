// Main: the profile wrappers and the tamper-evident secure integers.
//
// A secure integer v is stored with a companion text under key + "_hash": the fast hash
// of v in decimal, the game secret and (on Android) the device id. A value edited outside the
// game, one whose hash is missing, and a profile copied to another device all fall back
// silently to their defaults on first read.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/TextFormat.h"
#include "engine/render/RichText.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"

namespace game {

namespace {
// Fixed for this game: changing either invalidates every saved profile.
constexpr uint64_t kHashSeed = 0x526F7474656E5264ull;
constexpr uint64_t kHashMultiplier = 0x00000100000001B3ull;
}  // namespace

std::string Main::CalculateFastHash(std::string_view read) {
    uint64_t h = kHashSeed;
    // UTF-16 code units, so a text hashes the same however it came in.
    for (char32_t cp : engine::DecodeUtf8(read)) {
        if (cp >= 0x10000) {
            uint32_t v = static_cast<uint32_t>(cp) - 0x10000;
            h = (h + (0xD800 + (v >> 10))) * kHashMultiplier;
            h = (h + (0xDC00 + (v & 0x3FF))) * kHashMultiplier;
        } else {
            h = (h + cp) * kHashMultiplier;
        }
    }
    return std::to_string(h);
}

std::string Main::SecureHashOf(int value) {
    return CalculateFastHash(std::to_string(value) + secret_my + android_id.value_or(""));
}

int Main::GET_SecurePlayersPrefs(const std::string& key, int default_value) {
    if (secret_my.empty()) LoadMainMenu();
    if (!engine::PlayerPrefs::HasKey(key)) return default_value;
    int v = engine::PlayerPrefs::GetInt(key, default_value);
    InitAndroidID();
    std::string stored = engine::PlayerPrefs::GetString(keys::Hash(key), "");
    if (stored == SecureHashOf(v)) return v;
    SET_SecurePlayersPrefs(key, default_value);
    return default_value;
}

void Main::SET_SecurePlayersPrefs(const std::string& key, int value) {
    // The value and its check text land together or not at all: a value beside the hash of its
    // old value would read as tampered and fall back to the default.
    engine::PlayerPrefs::Transaction transaction;
    engine::PlayerPrefs::SetInt(key, value);
    InitAndroidID();
    engine::PlayerPrefs::SetString(keys::Hash(key), SecureHashOf(value));
}

int Main::GET_NormalPlayersPrefsInt(const std::string& key, int default_value) {
    return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key, default_value) : default_value;
}

std::string Main::GET_NormalPlayersPrefsString(const std::string& key, const std::string& default_value) {
    // A text written by another tool may hold bytes that are not UTF-8; the game shows, sends and
    // reports texts, so they are cleaned here.
    return engine::CleanUtf8(engine::PlayerPrefs::HasKey(key)
                                 ? engine::PlayerPrefs::GetString(key, default_value)
                                 : default_value);
}

void Main::SET_NormalPlayersPrefsString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

bool Main::CheckProfileSecret() {
    if (secret_my.empty()) return true;  // start-up refuses to run without one
    InitAndroidID();
    int checked = 0, valid = 0, without_secret = 0;
    std::vector<std::pair<std::string, int>> values;
    for (const auto& entry : engine::PlayerPrefs::All()) {
        if (entry.kind != engine::KeyValueStore::Kind::Int ||
            keys::KindOf(entry.key) != keys::KeyKind::SecureInt)
            continue;
        auto hash = engine::PlayerPrefs::GetString(keys::Hash(entry.key), "");
        if (hash.empty()) continue;  // never sealed: says nothing about the secret
        const int v = static_cast<int>(std::stoll(entry.value));
        values.emplace_back(entry.key, v);
        checked++;
        if (hash == SecureHashOf(v)) valid++;
        if (hash == CalculateFastHash(std::to_string(v) + android_id.value_or(""))) without_secret++;
    }
    // One value alone may simply be tampered with; two or more all failing is the secret.
    if (checked < 2 || valid > 0) return true;
    // Sealed without any secret: an older build ran with its content's secret missing and
    // resealed everything so. Those values are the player's; they are sealed again properly.
    if (without_secret == checked) {
        DebugLogError("The profile's " + std::to_string(checked) +
                      " secure values were sealed without the game secret; they are sealed with it again");
        engine::PlayerPrefs::Transaction reseal;
        for (const auto& [key, v] : values) SET_SecurePlayersPrefs(key, v);
        return true;
    }
    DebugLogError("The profile's " + std::to_string(checked) +
                  " secure values all fail their check: the game secret is not the one they were saved "
                  "with. They are left as they are; this run plays on a copy and saves nothing");
    engine::PlayerPrefs::UseMemoryCopy();
    return false;
}

bool Main::HAS_KeyPlayersPrefs(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}
void Main::DELETE_KeyPlayerPrefs(const std::string& key) {
    engine::PlayerPrefs::DeleteKey(key);
}
void Main::DELETE_ALLPlayerPrefs() {
    engine::PlayerPrefs::DeleteAll();
}
void Main::SAVE_PlayerPrefs() {
    engine::PlayerPrefs::Save();
}

}  // namespace game
