#pragma once
// The persistent key-value settings store that the game's profile lives in: integers and
// texts under text keys, on SQLite. Until Open is called it keeps values in memory only
// (tests, and a run whose data folder could not be opened).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store file; false, with an in-memory store, when it cannot.
    static bool Open(const std::filesystem::path& file);
    static void Close();  // back to a fresh in-memory store
    static std::filesystem::path Path();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int default_value = 0);
    static std::string GetString(const std::string& key, const std::string& default_value = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    static std::vector<KeyValueStore::Entry> All();
};

}  // namespace engine
