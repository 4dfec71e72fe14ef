// The generated road's helpers on small fixtures: which parts the road manager keeps switched on
// around the car, which bomb layout a mined rift shows, and how far a special part's ramps move.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/world/RazlomRoadBombs.h"
#include "game/world/RoadManager.h"
#include "game/world/SpecialRandomPart.h"

namespace game {
namespace {

class EndlessRoadPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        ResetStatics();
    }
    void TearDown() override {
        engine::World::Reset();
        ResetStatics();
    }
    static engine::GameObject* At(const char* name, float z, bool active) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->set_position(engine::Vector3(0, 0, z));
        go->SetActive(active);
        return go;
    }
};

TEST_F(EndlessRoadPartsTest, TheRoadManagerKeepsOnlyTheRoadAroundTheCarSwitchedOn) {
    struct Case {
        float part_z;
        bool was_on;
        bool is_last;
        bool on_after;
        const char* why;
    };
    // The car stands at z = 1000.
    const Case cases[] = {
        {1060, false, false, true, "60 ahead: on"},
        {1119, false, false, true, "just inside 120 ahead: on"},
        {1120, true, false, false, "120 ahead: off"},
        {1400, true, false, false, "far ahead: off"},
        {1000, false, false, false, "level with the car: left as it is (off)"},
        {1000, true, false, true, "level with the car: left as it is (on)"},
        {900, true, false, true, "100 behind: left on"},
        {780, true, false, true, "220 behind: left on"},
        {779, true, false, false, "more than 220 behind: off"},
        {100, true, true, true, "far behind but the last part: kept"},
    };
    for (const auto& c : cases) {
        engine::World::Reset();
        auto* manager = engine::GameObject::Create("_RoadManager")->AddComponent<RoadManager>();
        engine::GameObject* part = At("part", c.part_z, c.was_on);
        engine::GameObject* other = At("other", 5000, false);
        manager->road_parts = {nullptr, other->transform(), part->transform()};
        if (!c.is_last) manager->road_parts.push_back(At("after", 6000, false)->transform());
        manager->UpdateParts(1000);
        EXPECT_EQ(part->activeSelf(), c.on_after) << c.why;
    }
}

TEST_F(EndlessRoadPartsTest, AMinedRiftShowsTheBombLayoutOfItsDifficultyOnly) {
    auto* rift = engine::GameObject::Create("road_rift_bombs")->AddComponent<RazlomRoadBombs>();
    std::vector<engine::GameObject*> groups;
    for (const char* name : {"bombs_small", "bombs_normal", "bombs_big"})
        groups.push_back(At(name, 0, false));
    for (auto* g : groups) rift->gos.push_back(g);
    for (RazlomDifficulty d : {RazlomDifficulty::big, RazlomDifficulty::small, RazlomDifficulty::normal}) {
        rift->RespawnBombs(d);
        for (size_t i = 0; i < groups.size(); ++i)
            EXPECT_EQ(groups[i]->activeSelf(), static_cast<int>(i) == static_cast<int>(d))
                << engine::EnumToName(d) << " " << groups[i]->name();
    }
    // A layout missing from the rift leaves the others hidden, nothing else happens.
    rift->gos[2] = nullptr;
    rift->RespawnBombs(RazlomDifficulty::big);
    EXPECT_FALSE(groups[0]->activeSelf());
    EXPECT_FALSE(groups[1]->activeSelf());
}

TEST_F(EndlessRoadPartsTest, ASpecialPartsRampsMoveBackFurtherOnHarderLevels) {
    struct Case {
        RazlomDifficulty difficulty;
        float back;
    };
    const Case cases[] = {
        {RazlomDifficulty::small, 0}, {RazlomDifficulty::normal, 4}, {RazlomDifficulty::big, 7}};
    for (const auto& c : cases) {
        engine::World::Reset();
        auto* part = engine::GameObject::Create("road_piece_special_0")->AddComponent<SpecialRandomPart>();
        engine::GameObject* ramp = At("ramp_0", 40, true);
        engine::GameObject* second = At("ramp_1", 95, true);
        ramp->transform()->SetParent(part->transform());
        second->transform()->SetParent(part->transform());
        part->tramplins_for_move = {ramp->transform(), nullptr, second->transform()};
        part->MoveTramplins(c.difficulty);
        EXPECT_FLOAT_EQ(ramp->transform()->position().z, 40 - c.back) << engine::EnumToName(c.difficulty);
        EXPECT_FLOAT_EQ(second->transform()->position().z, 95 - c.back) << engine::EnumToName(c.difficulty);
        EXPECT_TRUE(ramp->activeSelf()) << "switched on again where it now stands";
        EXPECT_FLOAT_EQ(ramp->transform()->position().y, 0);
    }
}

}  // namespace
}  // namespace game
