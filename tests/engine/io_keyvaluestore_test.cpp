#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = KeyValueStore::Kind;

// Binary mode and stream-buffer iterators keep every byte, including NULs and white space. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream is closed on return, so the bytes are there for whatever
// opens the file next.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The generator's sequence is fixed by the C++ standard, so the same size and seed give the same
// bytes. Tests use this to build the expected content again instead of keeping it.
std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Appends to the file name itself: player.db with -wal becomes player.db-wal, where the / operator
// would have made a new path component.
fs::path WithSuffix(fs::path file, const char* suffix) {
    file += suffix;
    return file;
}

// A private folder per test, and the errors the store logs.
class IoKeyValueStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-kvstore-XXXXXX").string();
        // mkdtemp replaces the Xs in the string it is given, so the folder's real name can be
        // taken from it only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The profile folder is deliberately not created here; tests that plant a file have to
        // make it first.
        file_ = dir_ / "profile" / "player.db";
        Log::SetEcho(false);
        // The sink holds a pointer to this fixture, so it must not be called after the fixture is
        // gone.
        Log::AddSink([this](const LogEntry& e) {
            if (e.level == LogLevel::Error) errors_.push_back(e.text);
            if (e.level == LogLevel::Warning) warnings_.push_back(e.text);
        });
    }
    void TearDown() override {
        Log::Reset();
        // The overload with an error code does not throw for file system errors, so a leftover
        // that cannot be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    bool ErrorMentions(const std::string& text) const {
        for (const std::string& e : errors_)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

TEST_F(IoKeyValueStore, ValuesSurviveCloseAndReopen) {
    const std::string big(100000, 'x');
    // The length is given because the constructor for a plain literal would stop at the NUL and
    // keep only the first letter.
    const std::string with_nul("a\0b", 3);
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));  // creates the "profile" folder
        EXPECT_EQ(store.path(), file_);
        EXPECT_TRUE(store.SetInt("coins", 1234));
        EXPECT_TRUE(store.SetInt("min", INT_MIN));
        EXPECT_TRUE(store.SetInt("max", INT_MAX));
        EXPECT_TRUE(store.SetInt("zero", 0));
        EXPECT_TRUE(store.SetString("name", "Zo\xC3\xAB"));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetString("big", big));
        EXPECT_TRUE(store.SetString("nul", with_nul));
        // An empty key is an ordinary key.
        EXPECT_TRUE(store.SetInt("", 7));
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("coins"), 1234);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("zero"), 0);
    EXPECT_EQ(store.GetString("name"), "Zo\xC3\xAB");
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_EQ(store.GetString("big"), big);
    EXPECT_EQ(store.GetString("nul"), with_nul);
    EXPECT_EQ(store.GetInt(""), 7);
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), std::nullopt);
    EXPECT_EQ(store.GetString("missing"), std::nullopt);
    EXPECT_TRUE(errors_.empty());
}

// Writing a key with the other kind replaces the entry, so a key is never both. Reading with the
// wrong kind gives nullopt, even for text such as 5 that looks like a number.
TEST_F(IoKeyValueStore, AKeyHoldsOneKindAtATime) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetString("k", "text");
    EXPECT_EQ(store.GetInt("k"), std::nullopt);  // no conversion between kinds
    store.SetInt("k", 5);
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k"), 5);
    EXPECT_EQ(store.GetString("k"), std::nullopt);
    store.SetString("k", "5");
    EXPECT_EQ(store.GetString("k"), "5");
    EXPECT_EQ(store.GetInt("k"), std::nullopt);
    store.SetString("k", "again");
    // Four more writes to the same key still leave a single entry.
    ASSERT_EQ(store.All().size(), 1u);
    EXPECT_EQ(store.All()[0].value, "again");
}

TEST_F(IoKeyValueStore, AllListsEntriesSortedByKeyWithTheirKinds) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetString("b", "bee");
    store.SetInt("a", -3);
    store.SetInt("B", 2);
    store.SetString("aa", "");
    std::vector<KeyValueStore::Entry> all = store.All();
    ASSERT_EQ(all.size(), 4u);
    const char* keys[] = {"B", "a", "aa", "b"};  // byte order, keys are case-sensitive
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].key, keys[i]);
    EXPECT_EQ(all[0].kind, Kind::Int);
    // Values are listed as text whatever their kind, so an int shows up as its decimal digits.
    EXPECT_EQ(all[1].value, "-3");
    EXPECT_EQ(all[2].kind, Kind::String);
    EXPECT_EQ(all[3].value, "bee");
    EXPECT_STREQ(KeyValueStore::KindName(all[1].kind), "int");
    EXPECT_STREQ(KeyValueStore::KindName(all[3].kind), "string");
}

TEST_F(IoKeyValueStore, DeletesPersist) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        EXPECT_TRUE(store.DeleteKey("b"));
        // The result tells whether the store could do the work, not whether the key was there.
        EXPECT_TRUE(store.DeleteKey("never there"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("c"), "3");
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.All().empty());
    store.Close();
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(store.All().empty());
    store.SetInt("after", 1);  // still usable after DeleteAll
    EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(IoKeyValueStore, KeysAreDataNotSql) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    // Pasted into a statement, this key would end the string and drop a table; as a bound value it
    // is only an odd name.
    const std::string evil = "x'); DROP TABLE kv; --";
    EXPECT_TRUE(store.SetString(evil, "still here"));
    store.SetInt("other", 1);
    EXPECT_EQ(store.GetString(evil), "still here");
    // Pasted into a condition, this would match every row. Both entries have to remain.
    EXPECT_TRUE(store.DeleteKey("x' OR '1'='1"));
    EXPECT_EQ(store.All().size(), 2u);
}

TEST_F(IoKeyValueStore, AClosedStoreReadsNothingAndRefusesWrites) {
    KeyValueStore store;
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SetInt("a", 1));
    EXPECT_FALSE(errors_.empty());  // a write going nowhere is a bug worth seeing
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("a", 1);
    store.Close();
    // After Close, reads answer as if the key did not exist, while writes, DeleteAll and Save
    // report failure. The same object can be opened again.
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a"), std::nullopt);
    EXPECT_FALSE(store.SetString("a", "x"));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.All().empty());
}

TEST_F(IoKeyValueStore, InMemoryStoreWorksAndLeavesNoFile) {
    const fs::path cwd = fs::current_path();
    // The working folder is moved into the empty test folder, so a file literally named :memory:
    // would turn up there.
    fs::current_path(dir_);
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(":memory:"));
        EXPECT_TRUE(store.SetInt("a", 1));
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_TRUE(store.Save());
        store.Close();
        ASSERT_TRUE(store.Open(":memory:"));
        EXPECT_FALSE(store.HasKey("a"));  // nothing outlives Close
    }
    // The result is taken first and checked only after the old working folder is back, since
    // TearDown deletes this one.
    const bool empty = fs::is_empty(dir_);
    fs::current_path(cwd);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(IoKeyValueStore, MovedStoreKeepsTheConnection) {
    KeyValueStore first;
    ASSERT_TRUE(first.Open(file_));
    first.SetInt("a", 1);
    // Covers move construction, then move assignment into a store that was never opened. The
    // moved-from objects are not used again.
    KeyValueStore second = std::move(first);
    EXPECT_EQ(second.GetInt("a"), 1);
    EXPECT_TRUE(second.SetInt("b", 2));
    KeyValueStore third;
    third = std::move(second);
    EXPECT_EQ(third.GetInt("b"), 2);
}

// Save moves everything into the main file: a copy of that file alone has the data.
TEST_F(IoKeyValueStore, SaveCheckpointsIntoTheMainFile) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("coins", 99);
    ASSERT_TRUE(store.Save());
    const fs::path copy = dir_ / "copy.db";
    // The store is still open during the copy, so closing it cannot be what put the data into the
    // main file.
    fs::copy_file(file_, copy);
    // Without a log beside the copy, the value read below can only have come from the main file.
    ASSERT_FALSE(fs::exists(WithSuffix(copy, "-wal")));
    KeyValueStore reader;
    ASSERT_TRUE(reader.Open(copy));
    EXPECT_EQ(reader.GetInt("coins"), 99);
}

TEST_F(IoKeyValueStore, GarbageFileIsKeptAsideAndAFreshStoreStarts) {
    fs::create_directories(file_.parent_path());
    const std::string garbage = Garbage(8192, 1);
    WriteBytes(file_, garbage);
    // A log left behind would sit next to the fresh database of the same name, although it belongs
    // to the old one. It therefore has to move along, as player.db.corrupt-1-wal.
    WriteBytes(WithSuffix(file_, "-wal"), "stale log");

    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    const fs::path aside = WithSuffix(file_, ".corrupt-1");
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadBytes(aside), garbage);  // the player's bytes are kept untouched
    EXPECT_EQ(ReadBytes(WithSuffix(aside, "-wal")), "stale log");
    // One error for the whole incident, naming both the original path and where the file went.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(ErrorMentions(file_.string()));
    EXPECT_TRUE(ErrorMentions(aside.string()));

    EXPECT_TRUE(store.SetInt("coins", 5));
    store.Close();
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(errors_.size(), 1u);  // the fresh file opens cleanly
}

TEST_F(IoKeyValueStore, EachCorruptFileGetsItsOwnName) {
    fs::create_directories(file_.parent_path());
    KeyValueStore store;
    WriteBytes(file_, Garbage(4096, 1));
    ASSERT_TRUE(store.Open(file_));
    store.Close();
    WriteBytes(file_, Garbage(4096, 2));
    ASSERT_TRUE(store.Open(file_));
    // The number rises until a name is free, so the second bad file does not overwrite the first.
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".corrupt-1")), Garbage(4096, 1));
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".corrupt-2")), Garbage(4096, 2));
    EXPECT_TRUE(store.SetInt("ok", 1));
}

TEST_F(IoKeyValueStore, ADirectoryInItsPlaceIsMovedAside) {
    // Creates a folder named player.db where the file should be. It is renamed with its contents
    // instead of being deleted.
    fs::create_directories(file_);
    WriteBytes(file_ / "inside.txt", "keep me");
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".corrupt-1") / "inside.txt"), "keep me");
    EXPECT_TRUE(ErrorMentions(file_.string()));
    EXPECT_TRUE(store.SetString("works", "yes"));
    EXPECT_EQ(store.GetString("works"), "yes");
}

TEST_F(IoKeyValueStore, AnotherProgramsDatabaseIsMovedAside) {
    fs::create_directories(file_.parent_path());
    // This is a sound SQLite file, just with someone else's table. Checking for damage alone would
    // accept it, so Open also has to recognise its own layout.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Read after the other connection is closed, so this is the final content to compare with.
    const std::string original = ReadBytes(file_);

    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".corrupt-1")), original);
    EXPECT_TRUE(ErrorMentions(file_.string()));
    EXPECT_TRUE(store.SetInt("coins", 1));
    EXPECT_EQ(store.GetInt("coins"), 1);
}

TEST_F(IoKeyValueStore, DamagedPagesAreCaughtOnOpen) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        // 2000 values of 100 bytes make at least 200000 bytes, enough to spread the table over
        // many pages.
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store.Save());
    }
    std::string bytes = ReadBytes(file_);
    // Makes sure that the overwritten range, bytes 8192 to 12287, lies inside the file, so the
    // replacement does not change its length.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    const std::string damage = Garbage(4096, 3);
    bytes.replace(2 * 4096, damage.size(), damage);  // a page inside the table, header intact
    WriteBytes(file_, bytes);

    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    // The aside copy is the damaged file as planted; no attempt at repair has touched it.
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".corrupt-1")), bytes);
    EXPECT_TRUE(ErrorMentions(file_.string()));
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(store.SetInt("fresh", 1));
}

// A lock held by another process is not damage: the file must stay where it is.
TEST_F(IoKeyValueStore, ABusyFileIsNotMovedAside) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("coins", 10);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);

    // The lock stays held: waiting out the game's two seconds would prove nothing more.
    const int timeout = KeyValueStore::BusyTimeout();
    KeyValueStore::SetBusyTimeout(50);
    KeyValueStore store;
    EXPECT_FALSE(store.Open(file_));
    KeyValueStore::SetBusyTimeout(timeout);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".corrupt-1")));
    EXPECT_TRUE(ErrorMentions(file_.string()));

    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("coins"), 10);
}

TEST_F(IoKeyValueStore, OpenFailsCleanlyWhenTheFolderCannotExist) {
    // A regular file stands where a parent folder is needed, so the path cannot be created. The
    // failure has to be logged and that file left alone.
    WriteBytes(dir_ / "a-file", "not a folder");
    KeyValueStore store;
    EXPECT_FALSE(store.Open(dir_ / "a-file" / "player.db"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(ErrorMentions("a-file"));
    EXPECT_EQ(ReadBytes(dir_ / "a-file"), "not a folder");
}

// A write is committed when Set returns: the process dying at once must not lose it.
struct KillCase {
    const char* name;
    // How hard each commit is pushed to disk, passed on to Open in the child.
    KeyValueStore::Sync sync;
    bool sigkill;  // else _exit without closing
};

// Adds a parameter to the store fixture, so each case gets its own folder and log capture.
class IoKeyValueStoreKill : public IoKeyValueStore, public ::testing::WithParamInterface<KillCase> {};

TEST_P(IoKeyValueStoreKill, CommittedWritesSurviveTheProcessDying) {
    const KillCase& c = GetParam();
    constexpr int kKeys = 300;
    // The child gets its own copy of the fixture, so what it logs or fails never reaches the
    // parent's vectors. Only its exit status comes back: 2 for a failed Open, 3 for a failed
    // write.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KeyValueStore store;
        if (!store.Open(file_, c.sync)) _exit(2);
        for (int i = 0; i < kKeys; ++i)
            if (!store.SetInt("n" + std::to_string(i), i)) _exit(3);
        if (!store.SetString("last", "written just before dying")) _exit(3);
        // SIGKILL cannot be caught, so nothing runs after it. The other case goes on to _exit,
        // which skips destructors and the test framework's own shutdown; in both the store is
        // never closed.
        if (c.sigkill) raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    // Waits until the child is gone, so its locks are released before the parent opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.sigkill) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    // Nothing closed the store, so the commits are still in the log, not the main file.
    EXPECT_GT(fs::file_size(WithSuffix(file_, "-wal")), 0u);
    EXPECT_TRUE(warnings_.empty());

    KeyValueStore store;
    // Opening has to recover the commits from the log the child left behind.
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetString("last"), "written just before dying");
    // Stops at the first lost key instead of reporting up to 300.
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store.GetInt("n" + std::to_string(i)), i) << i;
    EXPECT_TRUE(errors_.empty());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, IoKeyValueStoreKill,
                         ::testing::Values(KillCase{"NormalSigkill", KeyValueStore::Sync::Normal, true},
                                           KillCase{"NormalExit", KeyValueStore::Sync::Normal, false},
                                           KillCase{"FullSigkill", KeyValueStore::Sync::Full, true}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
