#include "engine/io/PlayerPrefs.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct PrefsState {
    KeyValueStore store;
    bool file_backed = false;
    bool read_only_copy = false;
};

PrefsState& S() {
    // Built on first use, so calls made during static initialisation elsewhere find it ready.
    static PrefsState state;
    return state;
}

KeyValueStore& Store() {
    PrefsState& s = S();
    if (!s.store.IsOpen()) s.store.Open(":memory:");
    return s.store;
}

// A fresh in-memory store holding these entries, in one commit.
void OpenMemoryWith(const std::vector<KeyValueStore::Entry>& entries) {
    KeyValueStore& store = S().store;
    store.Close();
    store.Open(":memory:");
    store.Begin();
    for (const auto& e : entries) {
        if (e.kind == KeyValueStore::Kind::Int)
            store.SetInt(e.key, static_cast<int>(std::stoll(e.value)));
        else
            store.SetString(e.key, e.value);
    }
    store.Commit();
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    PrefsState& s = S();
    s.store.Close();
    s.read_only_copy = false;
    s.file_backed = s.store.Open(file);
    if (s.file_backed) return true;
    if (s.store.ReadOnlyRefused()) {
        KeyValueStore reader;
        if (reader.Open(file, KeyValueStore::Sync::Normal, KeyValueStore::Access::ReadOnly)) {
            OpenMemoryWith(reader.All());
            s.read_only_copy = true;
            Log::Error("The profile store " + file.string() +
                       " can only be read: playing on its values, but progress cannot be saved");
            return false;
        }
    }
    Log::Error("The profile store " + file.string() + " could not be opened; progress will not be kept");
    s.store.Open(":memory:");
    return false;
}

void PlayerPrefs::Close() {
    S().store.Close();
    S().file_backed = false;
    S().read_only_copy = false;
}

std::filesystem::path PlayerPrefs::Path() {
    return S().file_backed ? S().store.path() : std::filesystem::path();
}

bool PlayerPrefs::KeepsProgress() {
    return S().file_backed;
}

bool PlayerPrefs::IsReadOnlyCopy() {
    return S().read_only_copy;
}

void PlayerPrefs::UseMemoryCopy() {
    PrefsState& s = S();
    OpenMemoryWith(Store().All());
    s.file_backed = false;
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

bool PlayerPrefs::Begin() {
    return Store().Begin();
}
void PlayerPrefs::Commit() {
    Store().Commit();
}
void PlayerPrefs::Rollback() {
    Store().Rollback();
}

PlayerPrefs::Transaction::Transaction()
    : exceptions_(std::uncaught_exceptions()), began_(PlayerPrefs::Begin()) {}

PlayerPrefs::Transaction::~Transaction() {
    if (!began_) return;  // the store refused (and said so); the writes went one by one
    if (std::uncaught_exceptions() > exceptions_)
        PlayerPrefs::Rollback();
    else
        PlayerPrefs::Commit();
}

}  // namespace engine
