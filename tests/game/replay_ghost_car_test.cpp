// The ghost of a ghost race on the flat test road with the real car: a second car turned into
// one translucent mesh that neither drives nor sounds, standing still until the race starts and
// then on the downloaded path in time with the race, gone in a puff at the path's end; and a
// path that cannot be read leaves it standing while the race runs on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RaceTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/core/Main.h"
#include "game/online/ReplayController.h"
#include "game/online/SplineController.h"

namespace game {
namespace {

// Two seconds at 10 m/s a metre up: eleven samples 0.2 s apart.
std::string TwoSecondPath() {
    std::string path;
    for (int i = 0; i <= 10; ++i) path += (i ? "i" : "") + std::string("1i") + std::to_string(2 * i) + "i0";
    return path;
}

class GhostCarTest : public test::RaceOn<> {
protected:
    void StartGhostRace(const std::string& path) {
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) errors_.push_back(e.text);
        });
        Replay replay;
        replay.id = 7;
        replay.name = "Rival";
        replay.time = 6500;
        replay.path = path;
        ReplayController::current_replay = replay;
        CarController::is_play_with_ghost = true;
        StartRace(1, "test_flat_road", 0);
    }

    static engine::GameObject* Ghost() {
        for (engine::GameObject* go : engine::World::Get().Objects())
            if (go->alive() && go->GetComponent<SplineController>()) return go;
        return nullptr;
    }

    bool Logged(const std::string& start) const {
        return std::any_of(errors_.begin(), errors_.end(),
                           [&](const std::string& e) { return e.rfind(start, 0) == 0; });
    }

    void TearDown() override {
        if (sink_) engine::Log::RemoveSink(sink_);
        RaceOn::TearDown();
    }

    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST_F(GhostCarTest, TheSecondCarBecomesOneTranslucentMeshThatOnlyLooksLikeACar) {
    StartGhostRace(TwoSecondPath());
    engine::GameObject* ghost = Ghost();
    ASSERT_TRUE(ghost);
    EXPECT_NE(ghost, car_->gameObject());
    EXPECT_FALSE(ghost->GetComponent<CarController>());
    EXPECT_FALSE(ghost->GetComponent<engine::AudioSource>());
    EXPECT_EQ(ghost->transform()->childCount(), 0);
    ASSERT_TRUE(ghost->GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(ghost->GetComponent<engine::Rigidbody>()->isKinematic);
    const auto renderers = ghost->GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 1u);
    ASSERT_TRUE(Main::I->ghost_car);
    EXPECT_EQ(renderers[0]->sharedMaterial, Main::I->ghost_car);
    auto* filter = ghost->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter);
    // Body, wheels and the top parts: far more than one part's box.
    EXPECT_GT(filter->mesh()->triangleCount(), 100u);
    // The merged mesh is the car's size, not a part's: about as long as the car drives.
    const engine::Bounds b = filter->mesh()->bounds();
    EXPECT_GT(b.size().z, 2.5f);
    EXPECT_LT(b.size().z, 8.0f);
    EXPECT_EQ(SplineController::I.get(), ghost->GetComponent<SplineController>());
    EXPECT_EQ(SplineController::path.size(), 11u);
}

TEST_F(GhostCarTest, TheGhostWaitsForTheStartThenKeepsToThePathInTimeAndVanishesAtItsEnd) {
    StartGhostRace(TwoSecondPath());
    engine::GameObject* ghost = Ghost();
    ASSERT_TRUE(ghost);
    Frames(20);
    EXPECT_FALSE(CarController::is_started);
    EXPECT_NEAR(ghost->transform()->position().z, 0, 1e-4);

    Hold(Menu::I->butt_accel, true);
    Frames(1);
    ASSERT_TRUE(CarController::is_started);
    const float start = car_->start_time;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        const float t = engine::Time::time() - start;
        // On the path's straight line: 1 m up, 10 m/s along; the first piece eases out of the
        // standing first sample (its curve has no sample before it), a little behind.
        EXPECT_NEAR(ghost->transform()->position().y, 1, 1e-3) << t;
        if (t >= 0.2f)
            EXPECT_NEAR(ghost->transform()->position().z, 10 * t, 1e-2) << t;
        else
            EXPECT_NEAR(ghost->transform()->position().z, 10 * t, 0.2) << t;
    }
    Frames(40);  // 2.2 s into the race: past the last sample
    EXPECT_FALSE(Ghost());
    EXPECT_FALSE(SplineController::I);
    EXPECT_TRUE(engine::GameObject::Find("fx_wood_box_smoke") ||
                engine::GameObject::Find("fx_wood_box_smoke(Clone)"));
    Hold(Menu::I->butt_accel, false);
}

TEST_F(GhostCarTest, AnUnreadablePathLeavesTheGhostStandingAndTheRaceRuns) {
    StartGhostRace(TwoSecondPath() + "i1");  // 3n + 1 parts
    engine::GameObject* ghost = Ghost();
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(Logged("error replay!"));
    Hold(Menu::I->butt_accel, true);
    Frames(60);
    EXPECT_TRUE(CarController::is_started);
    EXPECT_GT(car_->transform()->position().z, 1);
    EXPECT_NEAR(ghost->transform()->position().z, 0, 1e-4);
    Hold(Menu::I->butt_accel, false);
}

}  // namespace
}  // namespace game
