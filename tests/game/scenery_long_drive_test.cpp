// The long flat scenery scene raced with the real game and content: 3 km on the throttle, and on
// every frame the ground tiles and the mountain tiles span the whole width the race camera sees at
// their depth (its left and right screen edges), on a 4:3, a 16:9 and a 21:9 screen.
#include <algorithm>
#include <string>
#include <vector>

#include "RaceTest.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"
#include "game/world/MoveBackground.h"

namespace game::test {
namespace {

constexpr int kVeteran = 0;
// Neighbouring tiles meet edge to edge; their float positions may part by a hair, never by this.
constexpr float kSeam = 0.01f;

struct Screen {
    const char* name;
    int width, height;
};

class SceneryLongDriveTest : public RaceOn<::testing::TestWithParam<Screen>> {
protected:
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720);
        RaceOn::TearDown();
    }

    // The z range the camera shows on the plane x = `x`, between its left and right screen edges.
    static std::pair<float, float> SeenAt(const engine::Camera& cam, float x) {
        float lo = 1e9f, hi = -1e9f;
        for (float sx : {0.0f, static_cast<float>(engine::Screen::width())})
            for (float sy : {0.0f, static_cast<float>(engine::Screen::height()) / 2}) {
                const engine::Ray ray = cam.ScreenPointToRay(engine::Vector3(sx, sy, 0));
                if (std::abs(ray.direction().x) < 1e-4f) continue;
                const float t = (x - ray.origin.x) / ray.direction().x;
                if (t <= 0) continue;
                const float z = ray.origin.z + ray.direction().z * t;
                lo = std::min(lo, z);
                hi = std::max(hi, z);
            }
        return {lo, hi};
    }

    // True when the tiles of `type` (centred on their z) cover [lo, hi] without a hole.
    static bool Covered(MoveType type, float lo, float hi) {
        std::vector<std::pair<float, float>> spans;
        for (engine::GameObject* go : engine::World::Get().Objects())
            if (go->alive() && go->activeInHierarchy())
                if (auto* t = go->GetComponent<MoveBackground>(); t && t->type == type) {
                    const float c = t->transform()->position().z, h = static_cast<float>(t->length) / 2;
                    spans.emplace_back(c - h, c + h);
                }
        std::sort(spans.begin(), spans.end());
        float reach = lo;
        for (auto [a, b] : spans) {
            if (a > reach + kSeam) break;
            reach = std::max(reach, b);
        }
        return reach >= hi;
    }
};

TEST_P(SceneryLongDriveTest, ThreeKilometresWithNoGapInTheGroundOrTheMountains) {
    const Screen& screen = GetParam();
    engine::Screen::SetResolution(screen.width, screen.height);
    Main::aspect_ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    StartRace(1, "test_scenery_long", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    car_->fuel = car_->max_fuel = 1e7f;  // a long way on one tank
    // The far edges of the ground band and the mountains' foot.
    const struct {
        MoveType type;
        float x;
    } layers[] = {{MoveType::ground, -60}, {MoveType::mountain, -120}};
    int frames = 0, gaps = 0;
    std::string first_gap;
    while (car_->transform()->position().z < 3000 && frames < 300 * 60) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
        ++frames;
        engine::Camera* cam = engine::Camera::main();
        ASSERT_TRUE(cam);
        for (const auto& layer : layers) {
            auto [lo, hi] = SeenAt(*cam, layer.x);
            if (lo > hi) continue;
            if (!Covered(layer.type, lo, hi)) {
                if (gaps++ == 0)
                    first_gap = std::string(engine::EnumToName(layer.type)) + " at car z " +
                                std::to_string(car_->transform()->position().z) + ", view " +
                                std::to_string(lo) + ".." + std::to_string(hi);
            }
        }
    }
    Hold(Menu::I->butt_accel, false);
    EXPECT_GE(car_->transform()->position().z, 3000) << "drove " << frames << " frames";
    EXPECT_EQ(gaps, 0) << "first: " << first_gap;
    EXPECT_FALSE(CarController::is_gameover);
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneryLongDriveTest,
                         ::testing::Values(Screen{"4x3", 1024, 768}, Screen{"16x9", 1280, 720},
                                           Screen{"21x9", 2520, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game::test
