// Baked light put back on a placed piece: each listed renderer takes its lightmap index (or the
// piece's override) and its placement in the lightmap, and a piece with a lightmap of its own
// makes the scene's table its first lightmap and that one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/world/LightingSetting.h"

namespace game::test {
namespace {

class LightingSettingTest : public GameTest {
protected:
    engine::MeshRenderer* Renderer(const char* name) {
        auto* go = engine::GameObject::Create(name);
        return go->AddComponent<engine::MeshRenderer>();
    }
    engine::RenderSettings* Scene(std::vector<std::string> lightmaps) {
        auto* settings = engine::GameObject::Create("settings")->AddComponent<engine::RenderSettings>();
        settings->lightmaps = std::move(lightmaps);
        return settings;
    }
};

TEST_F(LightingSettingTest, EachRendererTakesItsLightmapOrThePiecesOverride) {
    struct Case {
        const char* name;
        int new_index;
        int wall_index, roof_index;
    };
    for (const Case& c : {Case{"own indices", -1, 0, 2}, Case{"the piece's override", 3, 3, 3}}) {
        SCOPED_TRACE(c.name);
        engine::MeshRenderer* wall = Renderer("wall");
        engine::MeshRenderer* roof = Renderer("roof");
        auto* piece = engine::GameObject::Create("piece")->AddComponent<LightingSetting>();
        piece->lm_new_index = c.new_index;
        piece->baked_objects = {{engine::Ref<engine::MeshRenderer>(wall), 0, {0.5f, 0.25f, 0.1f, 0.6f}},
                                {engine::Ref<engine::MeshRenderer>(roof), 2, {1, 1, 0, 0}}};
        piece->LoadLightMapSettings();
        EXPECT_EQ(wall->lightmapIndex, c.wall_index);
        EXPECT_EQ(roof->lightmapIndex, c.roof_index);
        EXPECT_FLOAT_EQ(wall->lightmapScale.x, 0.5f);
        EXPECT_FLOAT_EQ(wall->lightmapScale.y, 0.25f);
        EXPECT_FLOAT_EQ(wall->lightmapOffset.x, 0.1f);
        EXPECT_FLOAT_EQ(wall->lightmapOffset.y, 0.6f);
    }
}

TEST_F(LightingSettingTest, APieceWithItsOwnLightmapMakesTheTableTheScenesFirstAndItsOwn) {
    engine::RenderSettings* scene = Scene({"lm_scene_0", "lm_scene_1", "lm_scene_2"});
    auto* piece = engine::GameObject::Create("piece")->AddComponent<LightingSetting>();
    piece->lm_new_index = 1;
    piece->additional_lm_texture = "lm_piece";
    piece->LoadLightMapSettings();
    EXPECT_EQ(scene->lightmaps, (std::vector<std::string>{"lm_scene_0", "lm_piece"}));

    // Only with the override 1: with its own indices the table is left alone.
    engine::RenderSettings* other = Scene({"lm_a", "lm_b"});
    scene->gameObject()->SetActive(false);
    auto* own = engine::GameObject::Create("own")->AddComponent<LightingSetting>();
    own->additional_lm_texture = "lm_piece";
    own->LoadLightMapSettings();
    EXPECT_EQ(other->lightmaps, (std::vector<std::string>{"lm_a", "lm_b"}));
}

TEST_F(LightingSettingTest, WhatIsMissingIsSkippedAndSaid) {
    // A scene without lightmaps cannot take the piece's: said, and the table stays empty.
    engine::RenderSettings* scene = Scene({});
    engine::MeshRenderer* kept = Renderer("kept");
    auto* piece = engine::GameObject::Create("piece")->AddComponent<LightingSetting>();
    piece->lm_new_index = 1;
    piece->additional_lm_texture = "lm_piece";
    piece->baked_objects = {{engine::Ref<engine::MeshRenderer>(), 4, {1, 1, 0, 0}},  // no renderer
                            {engine::Ref<engine::MeshRenderer>(kept), 0, {1, 1}}};   // two values only
    piece->LoadLightMapSettings();
    EXPECT_TRUE(scene->lightmaps.empty());
    EXPECT_EQ(kept->lightmapIndex, 1);  // the override still applies
    EXPECT_FLOAT_EQ(kept->lightmapScale.x, 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "not 4, on kept"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "has no lightmap to add lm_piece"));
}

TEST_F(LightingSettingTest, SavingRecordsWhatTheRenderersCarry) {
    engine::MeshRenderer* wall = Renderer("wall");
    wall->lightmapIndex = 5;
    wall->lightmapScale = engine::Vector2(0.3f, 0.4f);
    wall->lightmapOffset = engine::Vector2(0.5f, 0.6f);
    auto* piece = engine::GameObject::Create("piece")->AddComponent<LightingSetting>();
    piece->baked_objects = {{engine::Ref<engine::MeshRenderer>(wall), -1, {1, 1, 0, 0}}};
    piece->SaveLightMapSetting();
    EXPECT_EQ(piece->baked_objects[0].lm_index, 5);
    EXPECT_EQ(piece->baked_objects[0].lm_offset, (std::vector<float>{0.3f, 0.4f, 0.5f, 0.6f}));
}

}  // namespace
}  // namespace game::test
