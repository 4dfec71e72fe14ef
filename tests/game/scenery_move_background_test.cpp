// The scrolling scenery: strips of tiles follow the car, jump a whole strip ahead once left behind
// (the ground jumps back for a reversing car), grow longer on wide screens, widen the sky on
// very wide ones, and over a 3 km drive always cover what the camera sees on any screen shape.
#include <algorithm>
#include <cmath>
#include <vector>

#include "GameTestSupport.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"
#include "game/world/MoveBackground.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class MoveBackgroundTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MoveBackground::ResetStatics();
        car = GameObject::Create("car");
        MoveBackground::SetTargetTransform(car->transform());
    }
    void TearDown() override {
        MoveBackground::ResetStatics();
        Main::current_level.reset();
        GameTest::TearDown();
    }

    MoveBackground* Tile(MoveType type, float z, int length, int max_parts, float speed = 0) {
        GameObject* go = GameObject::Create(engine::EnumToName(type));
        go->transform()->set_position(Vector3(-40, 0, z));
        auto* tile = go->AddComponent<MoveBackground>();
        tile->type = type;
        tile->is_constructor = true;
        tile->length = length;
        tile->max_parts = max_parts;
        tile->speed = speed;
        return tile;
    }

    // Every tile of that kind, by its place in the strip.
    static std::vector<MoveBackground*> Strip(MoveType type) {
        std::vector<MoveBackground*> out;
        for (GameObject* go : engine::World::Get().Objects())
            if (go->alive())
                if (auto* t = go->GetComponent<MoveBackground>(); t && t->type == type) out.push_back(t);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->index < b->index; });
        return out;
    }

    void DriveTo(float z) {
        car->transform()->set_position(Vector3(0, 0, z));
        RunFrames(1);
    }

    void InLevel(LvlSetting setting, float aspect) {
        GameObject* go = GameObject::Create("level");
        Level* level = go->AddComponent<Level>();
        level->lvl_setting = setting;
        Main::current_level = level;
        Main::aspect_ratio = aspect;
    }

    GameObject* car = nullptr;
};

TEST_F(MoveBackgroundTest, TwoGroundTilesJumpAStripAheadAndBackAsTheCarPassesAndReverses) {
    // From z 20: nearer the start the second tile is more than 237 ahead and waits a strip back.
    car->transform()->set_position(Vector3(0, 0, 20));
    Tile(MoveType::ground, -28, 280, 2);
    RunFrames(3);  // the first tile clones the second, which counts itself in as place 2
    auto strip = Strip(MoveType::ground);
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_FLOAT_EQ(strip[0]->transform()->position().z, -28);
    EXPECT_FLOAT_EQ(strip[1]->transform()->position().z, 252);
    DriveTo(296);
    EXPECT_FLOAT_EQ(strip[0]->transform()->position().z, -28);
    DriveTo(298);
    DriveTo(298);  // the jump shows on the frame after it is decided
    EXPECT_FLOAT_EQ(strip[0]->transform()->position().z, 532);
    EXPECT_FLOAT_EQ(strip[1]->transform()->position().z, 252);
    DriveTo(296);
    EXPECT_FLOAT_EQ(strip[0]->transform()->position().z, 532) << "not yet: it comes back below 295";
    DriveTo(294);
    DriveTo(294);
    EXPECT_FLOAT_EQ(strip[0]->transform()->position().z, -28);
    EXPECT_EQ(strip[0]->move_index, 0);
}

TEST_F(MoveBackgroundTest, TheFirstTileOfAStripClonesTheRestOnce) {
    Tile(MoveType::mountain, -28, 160, 4, 0.5f);
    RunFrames(10);
    auto strip = Strip(MoveType::mountain);
    ASSERT_EQ(strip.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(strip[static_cast<size_t>(i)]->index, i + 1);
    EXPECT_TRUE(strip[0]->is_first_part());
    EXPECT_TRUE(strip[0]->already_copypaste());
    EXPECT_FALSE(strip[1]->already_copypaste());
    EXPECT_EQ(MoveBackground::count_parts[static_cast<int>(MoveType::mountain)], 4);
}

struct WideCase {
    const char* name;
    MoveType type;
    LvlSetting setting;
    int length, authored, aspect_x100, expected;
};

class MoveBackgroundWideTest : public MoveBackgroundTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(MoveBackgroundWideTest, WideScreensGetLongerStrips) {
    const WideCase& c = GetParam();
    InLevel(c.setting, static_cast<float>(c.aspect_x100) / 100);
    Tile(c.type, -28, c.length, c.authored);
    RunFrames(4);
    auto strip = Strip(c.type);
    ASSERT_FALSE(strip.empty());
    EXPECT_EQ(strip[0]->max_parts, c.expected);
    EXPECT_EQ(static_cast<int>(strip.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveBackgroundWideTest,
    ::testing::Values(
        WideCase{"mountain_5_at_2_0", MoveType::mountain, LvlSetting::LVL_DESERT, 280, 5, 200, 6},
        WideCase{"mountain_5_at_1_78", MoveType::mountain, LvlSetting::LVL_DESERT, 280, 5, 178, 5},
        WideCase{"mountain_4_at_2_0", MoveType::mountain, LvlSetting::LVL_CITY, 280, 4, 200, 6},
        WideCase{"mountain_3_of_160", MoveType::mountain, LvlSetting::LVL_CITY, 160, 3, 200, 4},
        WideCase{"mountain_3_of_280", MoveType::mountain, LvlSetting::LVL_CITY, 280, 3, 200, 3},
        WideCase{"winter_ground_at_1_9", MoveType::ground, LvlSetting::LVL_WINTER, 280, 2, 190, 3},
        WideCase{"winter_ground_at_1_8", MoveType::ground, LvlSetting::LVL_WINTER, 280, 2, 180, 2},
        WideCase{"forest_ground_at_2_0", MoveType::ground, LvlSetting::LVL_FOREST, 280, 2, 200, 2}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

TEST_F(MoveBackgroundTest, OutsideALevelTheAuthoredStripStands) {
    Main::aspect_ratio = 2.4f;
    Tile(MoveType::mountain, -28, 280, 5);
    RunFrames(4);
    EXPECT_EQ(Strip(MoveType::mountain).size(), 5u);
}

TEST(MoveBackgroundSky, TheSkyWidensInStepsOnVeryWideScreens) {
    const struct {
        float aspect, factor;
    } cases[] = {{2.2499f, 1},   {2.25f, 1.12f}, {2.3499f, 1.12f},
                 {2.35f, 1.18f}, {2.45f, 1.25f}, {3.5f, 1.25f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MoveBackground::SkyboxScaleFactor(c.aspect), c.factor) << c.aspect;
}

TEST_F(MoveBackgroundTest, ASkyTileWidensItsWidthOnlyAndFollowsAtItsParallax) {
    Main::aspect_ratio = 2.4f;
    GameObject* go = GameObject::Create("sky");
    go->transform()->set_position(Vector3(-500, 50, 10));
    go->transform()->set_localScale(Vector3(10, 4, 2));
    auto* sky = go->AddComponent<MoveBackground>();
    sky->type = MoveType::skybox;
    sky->speed = 0.9f;
    RunFrames(1);
    EXPECT_EQ(go->transform()->localScale(), Vector3(10, 4, 2)) << "no car: nobody asked for the width";
    sky->ChangeSkyboxScale();  // what the menu does on a new screen shape
    EXPECT_EQ(go->transform()->localScale(), Vector3(11.8f, 4, 2));
    DriveTo(100);
    EXPECT_NEAR(go->transform()->position().z, 0.9f * (100 + 10 + 9), 1e-3);
}

TEST_F(MoveBackgroundTest, AtTheStartTheSecondGroundTileWaitsAStripBackUntilTheCarMovesOn) {
    Tile(MoveType::ground, -28, 280, 2);
    RunFrames(3);
    auto strip = Strip(MoveType::ground);
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_FLOAT_EQ(strip[1]->transform()->position().z, 252 - 560);
    DriveTo(17);  // 325 behind it is still not past it
    DriveTo(17);
    EXPECT_FLOAT_EQ(strip[1]->transform()->position().z, 252 - 560);
    DriveTo(18);
    DriveTo(18);
    EXPECT_FLOAT_EQ(strip[1]->transform()->position().z, 252);
}

TEST_F(MoveBackgroundTest, DecorationShowsOnEveryThirdPlace) {
    MoveBackground* tile = Tile(MoveType::ground, -28, 280, 2);
    GameObject* deco = GameObject::Create("ruin");
    tile->additional_object = deco;
    const struct {
        int index, move_index;
        bool shown;
    } cases[] = {{1, 0, false}, {1, 2, true}, {2, 4, true}, {1, -4, true}, {2, -1, false}, {3, 0, true}};
    for (const auto& c : cases) {
        tile->index = c.index;
        tile->move_index = c.move_index;
        tile->Decor();
        EXPECT_EQ(deco->activeSelf(), c.shown) << c.index << " + " << c.move_index;
    }
}

// Tiles are centred on their position. A 3 km drive at 30 m/s: on each frame the ground strip
// (near, 30 m from the camera) and the mountain strip (80 m, half the car's movement) cover the
// stretch of z the camera sees at their depth, for the narrowest and the widest screens we ship.
class SceneryCoverageTest : public MoveBackgroundTest, public ::testing::WithParamInterface<float> {};

TEST_P(SceneryCoverageTest, ThreeKilometresWithoutAGap) {
    const float aspect = GetParam();
    Main::aspect_ratio = aspect;
    Tile(MoveType::ground, -28, 280, 2);
    Tile(MoveType::mountain, -28, 160, 5, 0.5f);
    const float half_fov = std::tan(30 * engine::Mathf::Deg2Rad);  // a 60-degree camera
    const struct {
        MoveType type;
        float depth;
    } layers[] = {{MoveType::ground, 30}, {MoveType::mountain, 80}};
    RunFrames(3);
    float worst_margin = 1e9f;
    for (float z = 0; z <= 3000; z += 0.5f) {
        DriveTo(z);
        for (const auto& layer : layers) {
            const float half = layer.depth * half_fov * aspect;
            std::vector<std::pair<float, float>> spans;
            for (auto* t : Strip(layer.type)) {
                const float c = t->transform()->position().z, h = static_cast<float>(t->length) / 2;
                spans.emplace_back(c - h, c + h);
            }
            std::sort(spans.begin(), spans.end());
            // The union must reach from z - half to z + half without a hole.
            float covered_to = z - half;
            bool started = false;
            for (auto [a, b] : spans) {
                if (a > covered_to + 1e-3f) break;
                started = true;
                covered_to = std::max(covered_to, b);
            }
            ASSERT_TRUE(started && covered_to >= z + half)
                << engine::EnumToName(layer.type) << " leaves a gap at car z " << z << " on aspect "
                << aspect;
            worst_margin = std::min(worst_margin, covered_to - (z + half));
        }
    }
    EXPECT_GE(worst_margin, 0);
}

INSTANTIATE_TEST_SUITE_P(Aspects, SceneryCoverageTest, ::testing::Values(4.0f / 3, 16.0f / 9, 21.0f / 9));

}  // namespace
}  // namespace game
