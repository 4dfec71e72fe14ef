// A profile file the store rejects is kept exactly as it was found (its bytes and those of its
// -wal), and a profile the process may not write is still read: the player plays on its values.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path WithSuffix(fs::path file, const char* suffix) {
    file += suffix;
    return file;
}

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
}

// Clears CAP_DAC_OVERRIDE from this process's effective capabilities (any process may lower
// its own), so file permissions hold for it even as root.
bool DropPermissionOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    data[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
    return syscall(SYS_capset, &header, data) == 0;
}

class StoreDamage : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-store-damage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "profile.db";
        Log::SetEcho(false);
        Log::AddSink([this](const LogEntry& e) {
            if (e.level == LogLevel::Error) errors_.push_back(e.text);
        });
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Log::Reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void MakeProfile() {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        ASSERT_TRUE(store.SetInt("co", 5295));
        ASSERT_TRUE(store.SetString("player_name", "Rosa"));
    }

    fs::path dir_, file_;
    std::vector<std::string> errors_;
};

// A -wal left by another database (same page size, valid frames): replayed, it would turn the
// profile into that database, and closing would fold it into the file that is then kept.
TEST_F(StoreDamage, AStrayLogFromAnotherDatabaseIsKeptAsideWithTheFileUntouched) {
    MakeProfile();
    const fs::path other = dir_ / "other.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
    Exec(db, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('from another program');");
    fs::copy_file(WithSuffix(other, "-wal"), WithSuffix(file_, "-wal"));
    sqlite3_close(db);
    const std::string file_bytes = ReadBytes(file_);
    const std::string wal_bytes = ReadBytes(WithSuffix(file_, "-wal"));
    ASSERT_FALSE(wal_bytes.empty());

    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(store.All().empty()) << "a fresh store starts";
    const fs::path aside = WithSuffix(file_, ".corrupt-1");
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadBytes(aside), file_bytes) << "the file is kept byte for byte";
    EXPECT_EQ(ReadBytes(WithSuffix(aside, "-wal")), wal_bytes) << "its -wal too";
    EXPECT_FALSE(errors_.empty());
}

// Files the store rejects, each written in the old rollback-journal form: switching one to WAL
// before the checks would change its header before it is moved aside.
struct RejectedCase {
    const char* name;
    const char* sql;
};

class StoreRejected : public StoreDamage, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(StoreRejected, IsMovedAsideExactlyAsItWas) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    Exec(db, GetParam().sql);
    sqlite3_close(db);
    const std::string before = ReadBytes(file_);

    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    const fs::path aside = WithSuffix(file_, ".corrupt-1");
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadBytes(aside), before);
    EXPECT_FALSE(fs::exists(WithSuffix(aside, "-wal")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreRejected,
    ::testing::Values(RejectedCase{"OtherTablesAtOurVersion",
                                   "CREATE TABLE notes (body TEXT); PRAGMA user_version=1;"},
                      RejectedCase{"OurTableAtAnotherVersion",
                                   "CREATE TABLE kv (key TEXT PRIMARY KEY, value); PRAGMA user_version=7;"},
                      RejectedCase{"NoVersionButTables", "CREATE TABLE kv (key TEXT PRIMARY KEY, value);"}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

// A profile left by a killed run: its -wal holds the last commits and is replayed.
TEST_F(StoreDamage, OurOwnLogIsReplayed) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KeyValueStore store;
        if (!store.Open(file_) || !store.SetInt("co", 40)) _exit(2);
        _exit(0);  // no close: the commit is only in the -wal
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GT(fs::file_size(WithSuffix(file_, "-wal")), 0u);
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("co"), 40);
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".corrupt-1")));
    EXPECT_TRUE(errors_.empty());
}

// A kill in the middle of a checkpoint leaves the file with pages of two moments; its -wal still
// holds the later ones, so the profile is whole once the -wal is replayed and must not be
// moved aside.
TEST_F(StoreDamage, AFileThatOnlyItsOwnLogCompletesIsOpened) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KeyValueStore store;
        if (!store.Open(file_)) _exit(2);
        for (int i = 0; i < 200; ++i)
            if (!store.SetInt("k" + std::to_string(i), i)) _exit(3);
        _exit(0);  // no close: every write is only in the -wal
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The table's page in the file itself is half written over, as an interrupted copy would.
    std::string bytes = ReadBytes(file_);
    ASSERT_GE(bytes.size(), 8192u);
    for (size_t i = 4096; i < 8192; i += 7) bytes[i] = static_cast<char>(0xA5);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;

    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".corrupt-1"))) << (errors_.empty() ? "" : errors_[0]);
    EXPECT_EQ(store.GetInt("k199"), 199);
    EXPECT_EQ(store.All().size(), 200u);
}

// The file may only be read (owned by another user, or a read-only disk, where not even its folder
// takes the lock files): its values are played on in memory, the file is not changed, and nothing
// claims it is saved.
TEST_F(StoreDamage, AProfileThatCanOnlyBeReadIsLoadedIntoMemory) {
    for (const bool folder_too : {false, true}) {
        SCOPED_TRACE(folder_too ? "file and folder read-only" : "file read-only");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        MakeProfile();
        const std::string before = ReadBytes(file_);
        ASSERT_EQ(chmod(file_.c_str(), 0444), 0);
        if (folder_too) {
            ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
        }
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Root writes any file while it may override permissions; the child gives that up.
            if (geteuid() == 0 && !DropPermissionOverride()) _exit(10);
            const bool opened = PlayerPrefs::Open(file_);
            int code = 0;
            if (opened) code |= 1;
            if (!PlayerPrefs::IsReadOnlyCopy()) code |= 2;
            if (PlayerPrefs::KeepsProgress()) code |= 4;
            if (PlayerPrefs::GetInt("co") != 5295 || PlayerPrefs::GetString("player_name") != "Rosa")
                code |= 8;
            PlayerPrefs::SetInt("co", 6000);  // plays on: the copy takes writes
            if (PlayerPrefs::GetInt("co") != 6000) code |= 16;
            PlayerPrefs::Save();
            PlayerPrefs::Close();
            _exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        chmod(dir_.c_str(), 0755);
        chmod(file_.c_str(), 0644);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "bits: 1 opened as writable, 2 not a read-only copy, 4 claims to "
               "save, 8 values lost, 16 no writes in memory, 10 cannot drop root's override";
        EXPECT_EQ(ReadBytes(file_), before);
        EXPECT_FALSE(fs::exists(WithSuffix(file_, ".corrupt-1")));
    }
}

}  // namespace
}  // namespace engine
