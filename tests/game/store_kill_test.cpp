// The game killed (SIGKILL) at every write of a race end and of a purchase, and at random
// moments of a race end: every secure value is found either as it was or as it was settled,
// always with a matching hash, and the race's coins, points, attempts, wear and fuel land
// together or not at all.
//
// The parent races in memory up to the finish line; each child takes the profile to a file,
// arms the store's write hook (or is killed from outside) and settles. RR_RANDOM_KILLS sets how
// many random kills run (60 unless set).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RaceTest.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/Menu.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Profile = std::map<std::string, std::string>;  // key -> value as stored

constexpr int kVeteran = 0;
constexpr int kSecondCar = 1;

long kill_at = 0;
long writes_seen = 0;
void CountOrKill(long n) {
    writes_seen = n;
    if (n == kill_at) raise(SIGKILL);
}

Profile Read(const fs::path& file) {
    engine::KeyValueStore store;
    Profile profile;
    EXPECT_TRUE(store.Open(file)) << file;
    for (const auto& e : store.All()) profile[e.key] = e.value;
    return profile;
}

Profile InMemory() {
    Profile profile;
    for (const auto& e : engine::PlayerPrefs::All()) profile[e.key] = e.value;
    return profile;
}

class StoreKillTest : public RaceOn<> {
protected:
    void SetUp() override {
        LoadedGameTest::SetUp();
        if (HasFatalFailure()) return;
        std::string pattern = (fs::temp_directory_path() / "rr-store-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "profile.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        LoadedGameTest::TearDown();
    }

    void RemoveProfile() {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_.string() + suffix);
    }

    // In the child: the profile as it stands moves to a fresh file (one commit), then `act` runs.
    // With `kill_at` > 0 the child dies at that write; it reports how many writes `act` made.
    template <class Act>
    int Child(long kill_write, Act act) {
        RemoveProfile();
        pid_t child = fork();
        if (child == 0) {
            const auto entries = engine::PlayerPrefs::All();
            if (!engine::PlayerPrefs::Open(file_)) _exit(20);
            engine::PlayerPrefs::Begin();
            for (const auto& e : entries)
                if (e.kind == engine::KeyValueStore::Kind::Int)
                    engine::PlayerPrefs::SetInt(e.key, std::stoi(e.value));
                else
                    engine::PlayerPrefs::SetString(e.key, e.value);
            engine::PlayerPrefs::Commit();
            kill_at = kill_write;
            engine::KeyValueStore::SetWriteHook(&CountOrKill);
            act();
            engine::KeyValueStore::SetWriteHook(nullptr);
            std::ofstream(dir_ / "writes") << writes_seen;
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    long WritesOfLastRun() const {
        long n = -1;
        std::ifstream(dir_ / "writes") >> n;
        return n;
    }

    // Every secure value of the file has its hash; each value is the old or the new one; the keys
    // of `together` are all old or all new.
    static void ExpectOldOrNew(const Profile& seen, const Profile& before, const Profile& after,
                               const std::vector<std::string>& together, const std::string& what) {
        for (const auto& [key, value] : seen) {
            if (keys::KindOf(key) != keys::KeyKind::SecureInt) continue;
            auto hash = seen.find(keys::Hash(key));
            ASSERT_NE(hash, seen.end()) << what << ": " << key << " has no hash";
            EXPECT_EQ(hash->second, Main::SecureHashOf(std::stoi(value)))
                << what << ": " << key << "=" << value;
        }
        auto state = [](const Profile& p, const std::string& key) {
            auto it = p.find(key);
            return it == p.end() ? std::string("<absent>") : it->second;
        };
        std::set<std::string> keys_seen;
        for (const auto* p : {&seen, &before, &after})
            for (const auto& [key, value] : *p) keys_seen.insert(key);
        for (const std::string& key : keys_seen) {
            const std::string v = state(seen, key);
            EXPECT_TRUE(v == state(before, key) || v == state(after, key))
                << what << ": " << key << " is " << v << ", neither " << state(before, key) << " nor "
                << state(after, key);
        }
        int settled = 0;
        for (const std::string& key : together) settled += state(seen, key) == state(after, key) ? 1 : 0;
        EXPECT_TRUE(settled == 0 || settled == static_cast<int>(together.size()))
            << what << ": " << settled << " of " << together.size() << " settled";
    }

    // Runs `act` once to its end, then once killed at each of its writes.
    template <class Act>
    void KillAtEveryWrite(Act act, const std::vector<std::string>& together, long* writes) {
        const Profile before = InMemory();
        int status = Child(0, act);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        const Profile after = Read(file_);
        *writes = WritesOfLastRun();
        ASSERT_GT(*writes, 0);
        for (const std::string& key : together)
            ASSERT_NE(before.count(key) ? before.at(key) : "", after.at(key)) << key;
        for (long n = 1; n <= *writes; ++n) {
            status = Child(n, act);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "write " << n << " status " << status;
            ExpectOldOrNew(Read(file_), before, after, together, "killed at write " + std::to_string(n));
            if (HasFailure()) return;
        }
    }

    void RaceToTheLine() {
        Main::SET_SecurePlayersPrefs(keys::kCoins, 5295);
        Main::SET_SecurePlayersPrefs(keys::Car(kVeteran, keys::kCarHp), 45);
        Fuel::SetGlobalFuel(10);
        StartRace(1, "test_flat_road", kVeteran);
        ASSERT_FALSE(HasFatalFailure());
        Drive(Menu::I->butt_accel, 10);
        car_->points = 840;
        car_->zombies_kill = 12;
    }

    static void CrossTheLine() {
        CarController::is_finished = true;
        CarController::I->FinishVoid("finish");
        for (int i = 0; i < 60; ++i) engine::World::Get().Frame();
    }

    fs::path dir_, file_;
};

std::vector<std::string> RaceSettlementKeys() {
    return {keys::kCoins, keys::Level(1), keys::Level(1, keys::kLevelAttempts),
            keys::Car(kVeteran, keys::kCarHp), keys::kGlobalFuel};
}

TEST_F(StoreKillTest, AKillAtAnyWriteOfARaceEndLosesNothing) {
    RaceToTheLine();
    ASSERT_FALSE(HasFatalFailure());
    long writes = 0;
    KillAtEveryWrite(&CrossTheLine, RaceSettlementKeys(), &writes);
    RecordProperty("race_end_writes", std::to_string(writes));
    std::printf("race end: killed at each of its %ld writes\n", writes);
}

TEST_F(StoreKillTest, AKillAtAnyWriteOfAPurchaseLosesNothing) {
    Menu::I->levels[0]->SetPoints(100);  // past the tutorial, so the garage shows the chosen car
    Main::SET_SecurePlayersPrefs(keys::kCoins, 90000);
    Main::current_car_id = kSecondCar;
    Menu::I->RefreshGarage();
    ASSERT_EQ(Main::current_car_id, kSecondCar);
    ASSERT_FALSE(Car::CurrentAvailable());
    long writes = 0;
    KillAtEveryWrite([] { Menu::I->BuyShownCar(); }, {keys::kCoins, keys::Car(kSecondCar)}, &writes);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("car purchase: killed at each of its %ld writes\n", writes);
    Main::current_car_id = kVeteran;
    Main::SET_SecurePlayersPrefs(keys::Car(kVeteran), 1);
    Menu::I->RefreshGarage();
    KillAtEveryWrite(
        [] {
            Menu::I->PreBuyItem(keys::kItemArmor);
            Menu::I->BuyItem(false);
        },
        {keys::kCoins, keys::Car(kVeteran, keys::kItemArmor)}, &writes);
    std::printf("upgrade purchase: killed at each of its %ld writes\n", writes);
}

// Killed from outside at a random instant of the race end, as a crash or a closed laptop would.
// The child says when its profile is on disk; the kill comes at a random moment after that,
// within the time a settlement takes.
TEST_F(StoreKillTest, RandomKillsDuringARaceEndLoseNothing) {
    RaceToTheLine();
    ASSERT_FALSE(HasFatalFailure());
    const Profile before = InMemory();
    auto settle_in_child = [&](int ready) {
        RemoveProfile();
        pid_t child = fork();
        if (child == 0) {
            const auto entries = engine::PlayerPrefs::All();
            if (!engine::PlayerPrefs::Open(file_)) _exit(20);
            engine::PlayerPrefs::Begin();
            for (const auto& e : entries)
                if (e.kind == engine::KeyValueStore::Kind::Int)
                    engine::PlayerPrefs::SetInt(e.key, std::stoi(e.value));
                else
                    engine::PlayerPrefs::SetString(e.key, e.value);
            engine::PlayerPrefs::Commit();
            if (write(ready, "r", 1) != 1) _exit(21);
            CrossTheLine();
            _exit(0);
        }
        return child;
    };
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    char byte = 0;
    pid_t dry = settle_in_child(pipe_ends[1]);
    ASSERT_EQ(read(pipe_ends[0], &byte, 1), 1);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(dry, &status, 0);
    const auto span = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const Profile after = Read(file_);

    const char* env = std::getenv("RR_RANDOM_KILLS");
    const int trials = env ? std::atoi(env) : 60;
    std::mt19937 random(17);
    std::uniform_int_distribution<long> at(
        0, std::chrono::duration_cast<std::chrono::microseconds>(span).count());
    int old_seen = 0, new_seen = 0;
    for (int t = 0; t < trials; ++t) {
        pid_t child = settle_in_child(pipe_ends[1]);
        ASSERT_NE(child, -1);
        ASSERT_EQ(read(pipe_ends[0], &byte, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(at(random)));
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        const Profile seen = Read(file_);
        ExpectOldOrNew(seen, before, after, RaceSettlementKeys(), "random kill " + std::to_string(t));
        if (HasFailure()) break;
        (seen.at(keys::kCoins) == after.at(keys::kCoins) ? new_seen : old_seen)++;
    }
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    RecordProperty("random_kills", std::to_string(trials));
    RecordProperty("found_unsettled", std::to_string(old_seen));
    RecordProperty("found_settled", std::to_string(new_seen));
    std::printf("random kills: %d, found unsettled %d, settled %d, nothing else\n", trials, old_seen,
                new_seen);
}

}  // namespace
}  // namespace game::test
