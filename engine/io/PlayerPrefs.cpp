#include "engine/io/PlayerPrefs.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct PrefsState {
    KeyValueStore store;
    bool file_backed = false;
};

PrefsState& S() {
    static PrefsState state;
    return state;
}

KeyValueStore& Store() {
    PrefsState& s = S();
    if (!s.store.IsOpen()) s.store.Open(":memory:");
    return s.store;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    PrefsState& s = S();
    s.store.Close();
    s.file_backed = s.store.Open(file);
    if (!s.file_backed) {
        Log::Error("The profile store " + file.string() + " could not be opened; progress will not be kept");
        s.store.Open(":memory:");
    }
    return s.file_backed;
}

void PlayerPrefs::Close() {
    S().store.Close();
    S().file_backed = false;
}

std::filesystem::path PlayerPrefs::Path() {
    return S().file_backed ? S().store.path() : std::filesystem::path();
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}

int PlayerPrefs::GetInt(const std::string& key, int default_value) {
    return Store().GetInt(key).value_or(default_value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& default_value) {
    return Store().GetString(key).value_or(default_value);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Save();
}
std::vector<KeyValueStore::Entry> PlayerPrefs::All() {
    return Store().All();
}

}  // namespace engine
