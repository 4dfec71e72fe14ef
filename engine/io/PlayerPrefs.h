#pragma once
// The persistent key-value settings store that the game's profile lives in: integers and
// texts under text keys, on SQLite. Until Open is called it keeps values in memory only
// (tests, and a run whose data folder could not be opened).
//
// A profile file the process may not write is read into memory and played on there: the player
// keeps what they have, and nothing of the run is saved (KeepsProgress() is false). The game can
// also choose to play on such a copy of a file it must not change (UseMemoryCopy).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store file; false, with an in-memory store, when it cannot. A file
    // that can only be read gives false too, but its values are in the in-memory store.
    static bool Open(const std::filesystem::path& file);
    static void Close();  // back to a fresh in-memory store
    static std::filesystem::path Path();
    // Whether the run's writes reach the profile file.
    static bool KeepsProgress();
    // The profile file could only be read: its values were loaded into memory.
    static bool IsReadOnlyCopy();
    // Copies every value into a fresh in-memory store and lets go of the file, which is left as
    // it is from here on.
    static void UseMemoryCopy();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int default_value = 0);
    static std::string GetString(const std::string& key, const std::string& default_value = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    static std::vector<KeyValueStore::Entry> All();

    // Writes that settle together: a kill before the outermost commit keeps none of them.
    // Nests; see KeyValueStore::Begin.
    static bool Begin();
    static void Commit();
    static void Rollback();

    // One scope's writes in one transaction: committed when the scope ends normally, dropped
    // when an exception leaves it.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        int exceptions_;
        bool began_;
    };
};

}  // namespace engine
