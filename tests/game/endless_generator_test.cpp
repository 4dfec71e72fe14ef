// The generated roads with the real content: the random level built from its stored recording is
// the same road with the same objects in the same places, the part rules hold over many drawn
// levels, a damaged recording is drawn afresh, and the survival road grows with checkpoints that
// refuel the car.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "RaceTest.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/world/EndlessLevel.h"

namespace game::test {
namespace {

constexpr int kRandomLevel = 9;
constexpr int kSurvivalLevel = 10;
constexpr float kPartLength = 20;
const char* const kRoads[] = {"desert_road", "city_road", "forest_road", "winter_road"};

struct Placed {
    std::string name;
    engine::Vector3 position;
};

class EndlessGeneratorTest : public RaceOn<> {
protected:
    void SetUp() override {
        RaceOn<>::SetUp();
        if (HasFatalFailure()) return;
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) errors_.push_back(e.text);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        RaceOn<>::TearDown();
    }

    Level& Random() { return *Menu::I->levels[kRandomLevel]; }

    // Races the random level in `setting` with the generator seeded; `path` is what the profile
    // holds for it beforehand.
    void BuildRandom(LvlSetting setting, uint32_t seed, const std::string& path) {
        Main::SET_SecurePlayersPrefs(keys::Level(kRandomLevel, keys::kLevelRandomSetting),
                                     static_cast<int>(setting));
        Random().SetRandomLevelPath(path);
        engine::Random::InitState(seed);
        if (CarController::I) {
            engine::SceneManager::LoadSceneNow("garage");
            Frames(3);
        }
        StartRace(kRandomLevel, "level_random", 0);
    }

    static EndlessLevel* Generator() { return engine::FindObjectOfType<EndlessLevel>(true); }

    // Every object the generator made or placed: the parts and what stands on them (one level
    // down), and what stands at the junctions, in creation order.
    static std::vector<Placed> Layout() {
        std::vector<Placed> out;
        for (engine::GameObject* go : engine::World::Get().Objects()) {
            if (!go->alive() || go->persistent()) continue;
            engine::Transform* parent = go->transform()->parent();
            const bool part = go->name().find("road_piece_") != std::string::npos && !parent;
            const bool on_part = parent && !parent->parent() &&
                                 parent->gameObject()->name().find("road_piece_") != std::string::npos;
            const std::string& n = go->name();
            const bool junction = !parent && (n == "prop_bus" || n == "prop_checkpoint" || n == "finish");
            if (part || on_part || junction) out.push_back({n, go->transform()->position()});
        }
        return out;
    }

    // The generated parts in road order.
    static std::vector<engine::GameObject*> Parts() {
        std::map<float, engine::GameObject*> by_z;
        for (engine::GameObject* go : engine::World::Get().Objects())
            if (go->alive() && !go->transform()->parent() &&
                go->name().find("_road_piece_") != std::string::npos &&
                go->name().find("road_piece_start") == std::string::npos)
                by_z[go->transform()->position().z] = go;
        std::vector<engine::GameObject*> out;
        for (auto& [z, go] : by_z) out.push_back(go);
        return out;
    }

    // Root objects named `name` standing at distance z (within a metre).
    static int RootsAt(const std::string& name, float z) {
        int n = 0;
        for (engine::GameObject* go : engine::World::Get().Objects())
            if (go->alive() && !go->transform()->parent() && go->name() == name &&
                std::abs(go->transform()->position().z - z) < 1)
                n++;
        return n;
    }
    static int ChildrenNamed(engine::GameObject* part, const std::string& prefix) {
        int n = 0;
        for (engine::Transform* c : part->transform()->children())
            if (c->gameObject()->name().rfind(prefix, 0) == 0) n++;
        return n;
    }

    std::string Errors() const {
        std::string all;
        for (const auto& e : errors_) all += e + "\n";
        return all;
    }

    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST_F(EndlessGeneratorTest, TheStoredRandomLevelIsBuiltAgainWithTheSameObjectsInTheSamePlaces) {
    BuildRandom(LvlSetting::LVL_DESERT, 21, "");
    const std::vector<Placed> first = Layout();
    const std::vector<int> first_parts = EndlessLevel::built_parts;
    const std::string stored = Random().GetRandomLevelPath();
    // The stored text begins with the part count and the boss flag (level 3 has no points yet).
    const int max_parts = Generator()->max_parts;
    ASSERT_GT(first.size(), 4u * static_cast<size_t>(max_parts))
        << "a whole road with its zombies and obstacles";
    EXPECT_EQ(stored.rfind("[" + std::to_string(max_parts) + ",0,", 0), 0u) << stored.substr(0, 40);
    EXPECT_EQ(static_cast<int>(first_parts.size()), max_parts);

    // Another generator seed: a replay takes nothing from it.
    BuildRandom(LvlSetting::LVL_DESERT, 977, stored);
    const std::vector<Placed> second = Layout();
    EXPECT_EQ(EndlessLevel::built_parts, first_parts);
    EXPECT_EQ(Random().GetRandomLevelPath(), stored) << "replaying keeps the recording as it was";
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].name, first[i].name) << i;
        EXPECT_LT((second[i].position - first[i].position).magnitude(), 1e-3f)
            << i << " " << first[i].name << " at z " << first[i].position.z;
    }
    EXPECT_TRUE(errors_.empty()) << Errors();

    // Redrawn (the path cleared, as the daily timer does), the same seed gives another road only
    // if the generator moved on; a different seed gives a different recording.
    BuildRandom(LvlSetting::LVL_DESERT, 978, "");
    EXPECT_NE(Random().GetRandomLevelPath(), stored);

    // Back in the garage the road is gone: a later race reports no parts and no draws of it.
    engine::SceneManager::LoadSceneNow("garage");
    Frames(2);
    EXPECT_TRUE(EndlessLevel::built_parts.empty());
    EXPECT_TRUE(EndlessLevel::random_values.empty());
}

TEST_F(EndlessGeneratorTest, ADamagedOrShortRecordingIsSaidAndTheLevelIsDrawnAfresh) {
    struct Case {
        const char* stored;
        const char* said;
    };
    const Case cases[] = {
        {"[20,1,", "Failed  Deserialize GetRandomLevelPath: "},
        {"[20]", "has no valid part count and boss flag"},
        {"[0,1,4,4]", "has no valid part count and boss flag"},
        {"[20,1,3]", "ran out after 3 values"},
        {"[20,0,5000]", "is outside 0..21"},
    };
    for (const auto& c : cases) {
        errors_.clear();
        BuildRandom(LvlSetting::LVL_DESERT, 5, c.stored);
        ASSERT_TRUE(CarController::I) << c.stored;
        bool said = false;
        for (const auto& e : errors_) said |= e.find(c.said) != std::string::npos;
        EXPECT_TRUE(said) << c.stored << " logged:\n" << Errors();
        EndlessLevel* generator = Generator();
        ASSERT_TRUE(generator);
        EXPECT_EQ(static_cast<int>(EndlessLevel::built_parts.size()), generator->max_parts) << c.stored;
        EXPECT_TRUE(engine::GameObject::Find("finish")) << c.stored;
        // What is stored now replays the road just built, without another error.
        std::vector<int> values;
        std::string error;
        ASSERT_TRUE(EndlessLevel::ParsePath(Random().GetRandomLevelPath(), &values, &error)) << error;
        EXPECT_GT(values.size(), 100u) << c.stored;
        EXPECT_EQ(values[0], generator->max_parts);
        const std::vector<int> parts = EndlessLevel::built_parts;
        errors_.clear();
        BuildRandom(LvlSetting::LVL_DESERT, 6, Random().GetRandomLevelPath());
        EXPECT_EQ(EndlessLevel::built_parts, parts) << c.stored;
        EXPECT_TRUE(errors_.empty()) << c.stored << ":\n" << Errors();
    }
}

// Over drawn levels in every landscape: the parts with rules of their own keep them.
TEST_F(EndlessGeneratorTest, ThePartRulesHoldOverDrawnLevelsInEveryLandscape) {
    int seen_19 = 0, seen_21 = 0, seen_3 = 0, seen_special = 0;
    for (LvlSetting setting :
         {LvlSetting::LVL_DESERT, LvlSetting::LVL_CITY, LvlSetting::LVL_FOREST, LvlSetting::LVL_WINTER}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(engine::EnumToName(setting)) + " seed " + std::to_string(seed));
            BuildRandom(setting, seed, "");
            EndlessLevel* generator = Generator();
            ASSERT_TRUE(generator);
            const int max_parts = generator->max_parts;
            const std::vector<int>& built = EndlessLevel::built_parts;
            const std::vector<engine::GameObject*> parts = Parts();
            ASSERT_EQ(static_cast<int>(built.size()), max_parts);
            ASSERT_EQ(parts.size(), built.size());
            const int last_index = static_cast<int>(generator->parts.size()) - 1;
            ASSERT_GE(last_index, 21) << "indexes 3, 19 and 21 exist";

            int specials = 0;
            for (int k = 0; k < max_parts; ++k) {
                const int index = built[static_cast<size_t>(k)];
                engine::GameObject* part = parts[static_cast<size_t>(k)];
                const float junction = part->transform()->position().z + kPartLength;
                const bool before_finish = k + 2 == max_parts;
                if (index >= 100) {
                    specials++;
                    seen_special++;
                    // Never among the first five, never the last two.
                    EXPECT_GE(k, 5);
                    EXPECT_LT(k, max_parts - 1);
                    continue;
                }
                if (setting != LvlSetting::LVL_DESERT) {
                    EXPECT_NE(index, 3) << "part " << k;
                }
                if (setting == LvlSetting::LVL_CITY || setting == LvlSetting::LVL_FOREST) {
                    EXPECT_NE(index, 19) << "part " << k;
                    EXPECT_NE(index, last_index) << "part " << k;
                }
                if (index == 3) {
                    seen_3++;
                    // The dunes keep their own sand.
                    auto* road = part->GetComponent<engine::MeshRenderer>();
                    ASSERT_TRUE(road && road->sharedMaterial);
                    EXPECT_EQ(road->sharedMaterial->resource_name(), "desert_sand");
                }
                if (index != 3) {
                    // Every other part takes the landscape's road surface.
                    auto* road = part->GetComponent<engine::MeshRenderer>();
                    ASSERT_TRUE(road && road->sharedMaterial);
                    EXPECT_EQ(road->sharedMaterial->resource_name(), kRoads[static_cast<int>(setting)]) << k;
                }
                if (k + 1 == max_parts || before_finish) continue;
                if (index == 21) {
                    seen_21++;
                    EXPECT_EQ(RootsAt("prop_bus", junction), 1) << "a bus after part 21 (part " << k << ")";
                }
                if (index == 19) {
                    seen_19++;
                    // Its gap is mined (or a bus crosses it); never a pit, never a boss.
                    EXPECT_EQ(ChildrenNamed(part, "road_rift_yama"), 0) << "part " << k;
                    EXPECT_EQ(ChildrenNamed(part, "road_rift_bombs") + RootsAt("prop_bus", junction), 1)
                        << "part " << k;
                }
            }
            EXPECT_LE(specials, 1) << "at most one special part";

            // Rifts: at most max_parts / 2.5, ties to even (8 for 20 parts).
            int rifts = 0;
            for (engine::GameObject* part : parts)
                rifts += ChildrenNamed(part, "road_rift_yama") + ChildrenNamed(part, "road_rift_bombs");
            EXPECT_LE(rifts, static_cast<int>(std::nearbyint(max_parts / 2.5)));

            // The finish stands at the junction before the last part, which carries no zombies.
            const float finish_z =
                parts[static_cast<size_t>(max_parts - 2)]->transform()->position().z + kPartLength;
            EXPECT_EQ(RootsAt("finish", finish_z), 1);
            EXPECT_EQ(ChildrenNamed(parts.back(), "zombie"), 0);
            // The race takes the road's length from the finish.
            EXPECT_EQ(car_->level_length, static_cast<int>(finish_z));

            // No boss while level 3 has no points.
            for (engine::GameObject* part : parts) EXPECT_EQ(ChildrenNamed(part, "zombie_tank"), 0);

            // The fat zombie is added to the choice after parts 6, 12 and 18 of twenty.
            if (max_parts == 20) {
                ASSERT_EQ(generator->zombies.size(), 10u);
                for (size_t i = 7; i < 10; ++i)
                    EXPECT_EQ(generator->zombies[i]->resource_name(), "zombie_fat");
            }
            EXPECT_EQ(EndlessLevel::count_all_zombies, car_->count_all_zombie_on_level);
            EXPECT_GT(EndlessLevel::count_all_zombies, max_parts * 3);
        }
    }
    // Twelve levels of twenty parts: each rule was met at least once.
    EXPECT_GT(seen_3, 0);
    EXPECT_GT(seen_19, 0);
    EXPECT_GT(seen_21, 0);
    EXPECT_GT(seen_special, 0);
    EXPECT_TRUE(errors_.empty()) << Errors();
}

// Bosses standing on a part's own road (its spawn window); a boss at the junction after it
// stands just past its end.
int OwnBosses(engine::GameObject* part) {
    const float start = part->transform()->position().z;
    int n = 0;
    for (engine::Transform* c : part->transform()->children()) {
        const float z = c->position().z - start;
        if (c->gameObject()->name() == "zombie_tank" && z > 0 && z < kPartLength) n++;
    }
    return n;
}

TEST_F(EndlessGeneratorTest, BossesComeOnceLevelThreeHasPointsNeverMoreThanTwoAPartAndNeverOnTheDunes) {
    Menu::I->levels[3]->SetPoints(500);
    int bosses = 0;
    for (uint32_t seed : {7u, 8u, 9u, 10u}) {
        BuildRandom(LvlSetting::LVL_DESERT, seed, "");
        std::vector<int> values;
        std::string error;
        ASSERT_TRUE(EndlessLevel::ParsePath(Random().GetRandomLevelPath(), &values, &error));
        EXPECT_EQ(values[1], 1) << "the boss flag is stored";
        const std::vector<engine::GameObject*> parts = Parts();
        ASSERT_EQ(parts.size(), EndlessLevel::built_parts.size());
        for (size_t k = 0; k < parts.size(); ++k) {
            const int own = OwnBosses(parts[k]);
            EXPECT_LE(own, 2) << "part " << k;
            if (EndlessLevel::built_parts[k] == 3) {
                EXPECT_EQ(own, 0) << "the dunes, part " << k;
            }
            for (engine::Transform* c : parts[k]->transform()->children())
                bosses += c->gameObject()->name() == "zombie_tank";
        }
    }
    EXPECT_GT(bosses, 0);
}

TEST_F(EndlessGeneratorTest, TheSurvivalRoadGrowsAheadOfTheCarAndEachCheckpointRefuelsIt) {
    engine::Random::InitState(3);  // the road it grows, so the drive is the same each time
    StartRace(kSurvivalLevel, "_survive", 0);
    ASSERT_TRUE(car_);
    EndlessLevel* generator = Generator();
    ASSERT_TRUE(generator);
    EXPECT_TRUE(generator->is_endless);
    int refuels = 0;
    float last_fuel = car_->fuel;
    std::vector<float> refuel_at;
    for (int frame = 0; frame < 60 * 120 && refuels < 2 && !CarController::is_gameover; ++frame) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
        if (car_->fuel > last_fuel + 50) {
            refuels++;
            refuel_at.push_back(car_->transform()->position().z);
        }
        last_fuel = car_->fuel;
    }
    Hold(Menu::I->butt_accel, false);
    ASSERT_EQ(refuels, 2) << "reached z " << car_->transform()->position().z << ", end " << car_->end_cause;
    // Each refuel happened at a checkpoint: one stands within a few metres behind the car there.
    for (float z : refuel_at) {
        bool near = false;
        for (engine::GameObject* go : engine::World::Get().Objects())
            if (go->alive() && go->name() == "prop_checkpoint")
                near |= std::abs(go->transform()->position().z - z) < 8;
        EXPECT_TRUE(near) << z;
    }
    // Past the start of the last part the road grows by three more, ahead of the car.
    const size_t grown = EndlessLevel::built_parts.size();
    ASSERT_GE(grown, 3u);
    ASSERT_EQ(grown % 3, 0u) << "three parts at a time";
    const float last_start = generator->current_part->transform()->position().z;
    for (int frame = 0; frame < 60 * 10 && car_->transform()->position().z <= last_start + 5; ++frame) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
    }
    Hold(Menu::I->butt_accel, false);
    EXPECT_EQ(EndlessLevel::built_parts.size(), grown + 3);
    // On until the first parts are more than 220 m behind: they are switched off with their zombies.
    for (int frame = 0;
         frame < 60 * 60 && !CarController::is_gameover && car_->transform()->position().z < 280; ++frame) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
    }
    Hold(Menu::I->butt_accel, false);
    for (int frame = 0; frame < 60 * 3; ++frame) Frames(1);
    int behind = 0;
    for (engine::GameObject* go : engine::World::Get().Objects())
        if (go->alive() && !go->transform()->parent() &&
            go->name().find("road_piece_") != std::string::npos &&
            go->transform()->position().z < car_->transform()->position().z - 220) {
            behind++;
            EXPECT_FALSE(go->activeSelf()) << go->name() << " at z " << go->transform()->position().z;
        }
    EXPECT_GT(behind, 0);
    EXPECT_GT(generator->current_part->transform()->position().z, car_->transform()->position().z);
    EXPECT_TRUE(EndlessLevel::random_values.empty()) << "the survival road is not recorded";
    EXPECT_TRUE(errors_.empty()) << Errors();
}

}  // namespace
}  // namespace game::test
