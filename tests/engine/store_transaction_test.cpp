// Transactions of the profile store: nested Begin/Commit commit once at the outermost level, a
// rollback anywhere drops the whole transaction, and a process killed at any write of an open
// transaction leaves none of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StoreTransaction : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-store-tx-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "profile.db";
        Log::SetEcho(false);
        Log::AddSink([this](const LogEntry& e) {
            if (e.level == LogLevel::Error) errors_.push_back(e.text);
        });
    }
    void TearDown() override {
        KeyValueStore::SetWriteHook(nullptr);
        PlayerPrefs::Close();
        Log::Reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // What another connection sees in the file.
    std::vector<std::string> KeysOnDisk() const {
        KeyValueStore other;
        EXPECT_TRUE(other.Open(file_));
        std::vector<std::string> keys;
        for (const auto& e : other.All()) keys.push_back(e.key);
        return keys;
    }

    fs::path dir_, file_;
    std::vector<std::string> errors_;
};

// One step of a sequence run against the store: B begin, C commit, R rollback, or a key to set.
struct NestingCase {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> kept;  // keys in the file afterwards
    bool last_commit_ok;
};

class StoreNesting : public StoreTransaction, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(StoreNesting, CommitsOnlyAtTheOutermostLevel) {
    const NestingCase& c = GetParam();
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    bool last_commit = true;
    for (const std::string& step : c.steps) {
        if (step == "B") {
            ASSERT_TRUE(store.Begin());
        } else if (step == "C") {
            last_commit = store.Commit();
        } else if (step == "R") {
            store.Rollback();
        } else {
            ASSERT_TRUE(store.SetInt(step, 1));
            EXPECT_EQ(store.GetInt(step), 1) << "a transaction reads its own writes";
            if (store.TransactionDepth() > 0) {
                EXPECT_TRUE(KeysOnDisk().empty()) << "nothing is visible outside before the commit";
            }
        }
    }
    EXPECT_EQ(store.TransactionDepth(), 0);
    EXPECT_EQ(last_commit, c.last_commit_ok);
    EXPECT_EQ(KeysOnDisk(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreNesting,
    ::testing::Values(NestingCase{"Flat", {"B", "a", "b", "C"}, {"a", "b"}, true},
                      NestingCase{"Nested", {"B", "a", "B", "b", "C", "c", "C"}, {"a", "b", "c"}, true},
                      NestingCase{"InnerRollbackDropsAll", {"B", "a", "B", "b", "R", "c", "C"}, {}, false},
                      NestingCase{"OuterRollback", {"B", "a", "B", "b", "C", "R"}, {}, true},
                      NestingCase{
                          "AfterADroppedOneTheNextCommits", {"B", "a", "R", "B", "b", "C"}, {"b"}, true}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return info.param.name; });

TEST_F(StoreTransaction, ACommitWithoutABeginIsRefusedAndSaid) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(errors_.empty());
    // The store still works one write at a time.
    EXPECT_TRUE(store.SetInt("a", 3));
    EXPECT_EQ(KeysOnDisk(), std::vector<std::string>{"a"});
}

TEST_F(StoreTransaction, ClosingWithAnOpenTransactionKeepsNoneOfIt) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        ASSERT_TRUE(store.SetInt("before", 1));
        ASSERT_TRUE(store.Begin());
        ASSERT_TRUE(store.SetInt("inside", 2));
    }
    EXPECT_EQ(KeysOnDisk(), std::vector<std::string>{"before"});
}

TEST_F(StoreTransaction, TheScopeGuardCommitsAndAnExceptionDropsIt) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    {
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("kept", 1);
    }
    try {
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("dropped", 1);
        throw std::runtime_error("settlement failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(KeysOnDisk(), std::vector<std::string>{"kept"});
    EXPECT_FALSE(PlayerPrefs::HasKey("dropped"));
}

// The child changes one key and writes kKeys new ones in one transaction, and is killed at its
// Nth write (the commit is the last, kKeys + 2); killed anywhere, the file has none of them.
constexpr int kKeys = 20;

long kill_at = 0;
void KillAt(long n) {
    if (n == kill_at) raise(SIGKILL);
}

TEST_F(StoreTransaction, AKillAtAnyWriteOfATransactionLeavesAllOrNothing) {
    {
        KeyValueStore seed;
        ASSERT_TRUE(seed.Open(file_));
        ASSERT_TRUE(seed.SetInt("old", 7));
    }
    for (long n = 1; n <= kKeys + 2; ++n) {
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            KeyValueStore store;
            if (!store.Open(file_)) _exit(2);
            kill_at = n;
            KeyValueStore::SetWriteHook(&KillAt);
            store.Begin();
            for (int i = 0; i < kKeys; ++i) store.SetInt("k" + std::to_string(i), i);
            store.SetInt("old", 8);
            store.Commit();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_EQ(killed, n <= kKeys + 2) << "write " << n;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        const auto entries = store.All();
        EXPECT_EQ(entries.size(), 1u) << "killed at write " << n;
        EXPECT_EQ(store.GetInt("old"), 7) << "killed at write " << n;
    }
    // Not killed: every write is there.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KeyValueStore store;
        if (!store.Open(file_)) _exit(2);
        store.Begin();
        for (int i = 0; i < kKeys; ++i) store.SetInt("k" + std::to_string(i), i);
        store.SetInt("old", 8);
        _exit(store.Commit() ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.All().size(), static_cast<size_t>(kKeys) + 1);
    EXPECT_EQ(store.GetInt("old"), 8);
}

}  // namespace
}  // namespace engine
