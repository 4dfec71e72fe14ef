// Every hand-made level of the catalogue raced with the real game and content, its own car on
// the throttle (and the tutorial's controls while its pages wait) for up to 30 s: the level
// carries one ground, one mountain and one sky tile of its landscape, and on every frame the
// ground and mountain strips span the whole width the race camera sees at their depth; and the
// same holds with the car carried along the whole road to the finish.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RaceTest.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/vehicle/CarController.h"
#include "game/world/MoveBackground.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Neighbouring tiles meet edge to edge; their float positions may part by a hair, never by this.
constexpr float kSeam = 0.01f;

struct MapLevel {
    int id;
    std::string scene;
    int car;
    int setting = -1;  // a generated road's landscape (LvlSetting); -1 for a hand-made level
};

engine::Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::ParseJson(text.str()).value_or(engine::Json());
}

// The catalogue's levels made from a description of content/levels (the generated roads of the
// random and survival levels have scenery of their own making).
std::vector<MapLevel> HandMadeLevels() {
    const fs::path source = RR_SOURCE_DIR;
    const engine::Json catalogue = ReadJson(source / "content/data/level_catalogue.json");
    std::vector<MapLevel> levels;
    if (!catalogue["levels"].is_array()) return levels;
    for (const auto& e : catalogue["levels"]) {
        const std::string scene = e.value("scene", "");
        if (fs::exists(source / "content/levels" / (scene + ".json")))
            levels.push_back({e["id"].get<int>(), scene, e.value("car", 0)});
    }
    return levels;
}

class LevelSceneryTest : public RaceOn<::testing::TestWithParam<MapLevel>> {
protected:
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

    static std::vector<MoveBackground*> Tiles(MoveType type) {
        std::vector<MoveBackground*> tiles;
        for (engine::GameObject* go : engine::World::Get().Objects())
            if (go->alive() && go->activeInHierarchy())
                if (auto* t = go->GetComponent<MoveBackground>(); t && t->type == type) tiles.push_back(t);
        return tiles;
    }

    // True when the tiles of `type` (centred on their z) cover [lo, hi] without a hole.
    static bool Covered(MoveType type, float lo, float hi) {
        std::vector<std::pair<float, float>> spans;
        for (MoveBackground* t : Tiles(type)) {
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

    // Carries the car along the road at 30 m/s up to `until_z` (its crowd and props put away, the
    // road's height under it, the throttle held), counting every frame on which the ground or the
    // mountain strip leaves part of the camera's view uncovered. Returns where the car got to.
    float CarryAlong(float until_z) {
        car_->fuel = car_->max_fuel = 1e7f;
        for (const char* layer : {"Zombie", "ZombieParts", "Props"}) {
            const int n = engine::Physics::NameToLayer(layer);
            for (engine::GameObject* go : engine::World::Get().Objects())
                if (go->alive() && go->layer() == n) go->SetActive(false);
        }
        auto* rb = car_->gameObject()->GetComponent<engine::Rigidbody>();
        EXPECT_TRUE(rb);
        if (!rb) return 0;
        const engine::Quaternion facing = car_->transform()->rotation();
        const uint32_t ground = 1u << engine::Physics::NameToLayer("Ground");
        const struct {
            MoveType type;
            float x;
        } layers[] = {{MoveType::ground, -60}, {MoveType::mountain, -120}};
        float z = car_->transform()->position().z, y = car_->transform()->position().y;
        for (int frame = 0; z < until_z && frame < 200 * 60 && !CarController::is_gameover; ++frame) {
            Hold(Menu::I->butt_accel, true);
            z += 0.5f;
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(engine::Vector3(0, 300, z), engine::Vector3(0, -1, 0), &hit, 600,
                                         ground))
                y = hit.point.y;  // over a rift the car keeps the height of its lip
            rb->MovePosition(engine::Vector3(0, y + 0.8f, z));
            car_->transform()->set_position(engine::Vector3(0, y + 0.8f, z));
            car_->transform()->set_rotation(facing);
            rb->set_velocity(engine::Vector3(0, 0, 30));
            rb->set_angularVelocity(engine::Vector3(0, 0, 0));
            Frames(1);
            // The rocket's level holds its landscape still for the launch: its final scene.
            if (MoveBackground::is_final_scene_stopper) break;
            engine::Camera* cam = engine::Camera::main();
            EXPECT_TRUE(cam);
            if (!cam) break;
            for (const auto& layer : layers) {
                auto [lo, hi] = SeenAt(*cam, layer.x);
                if (lo > hi || Covered(layer.type, lo, hi)) continue;
                if (gaps_++ == 0)
                    first_gap_ = std::string(engine::EnumToName(layer.type)) + " at car z " +
                                 std::to_string(z) + ", view " + std::to_string(lo) + ".." +
                                 std::to_string(hi);
            }
        }
        Hold(Menu::I->butt_accel, false);
        return z;
    }

    int gaps_ = 0;
    std::string first_gap_;
};

TEST_P(LevelSceneryTest, ItsLandscapeScrollsBehindTheRoadWithNoGap) {
    const MapLevel& level = GetParam();
    for (int page = 0; page < 8; ++page) Main::SET_SecurePlayersPrefs(keys::Help(page), 1);
    // Placed once each: the first tile of a strip clones the rest of it as the race begins.
    int placed[3] = {};
    const engine::Json scene = ReadJson(fs::path(RR_SOURCE_DIR) / "content/scenes" / (level.scene + ".json"));
    for (const auto& o : scene["objects"]) {
        const std::string t = o.value("template", "");
        if (t.rfind("bg_", 0) != 0) continue;
        for (int k = 0; k < 3; ++k)
            if (t.size() > 4 && t.ends_with(std::array{"_ground", "_mountain", "_sky"}[k])) ++placed[k];
    }
    EXPECT_EQ(placed[0], 1) << "ground tiles";
    EXPECT_EQ(placed[1], 1) << "mountain tiles";
    EXPECT_EQ(placed[2], 1) << "sky tiles";

    // The car at its top upgrades, as the level is made for.
    const int car = level.id == 0 ? static_cast<int>(CarName::HarvesterVR1) : level.car;
    for (auto [item, top] : {std::pair{"fuel", 4}, {"gun", 3}, {"nit", 3}, {"arm", 1}, {"wh", 2}})
        Main::SET_SecurePlayersPrefs(keys::Car(car, item), top);
    StartRace(level.id, level.scene, car);
    ASSERT_FALSE(HasFatalFailure());
    car_->fuel = car_->max_fuel = 1e7f;  // as far as the road and the zombies let it
    EXPECT_EQ(Tiles(MoveType::skybox).size(), 1u);
    const struct {
        MoveType type;
        float x;  // the far edge of the ground band, the mountains' foot
    } layers[] = {{MoveType::ground, -60}, {MoveType::mountain, -120}};
    const float start_z = car_->transform()->position().z;
    int gaps = 0;
    std::string first_gap;
    const Button* page_actions[] = {&Menu::I->butt_accel, &Menu::I->butt_fire, &Menu::I->butt_nitro,
                                    &Menu::I->butt_tilt_left};
    for (int frame = 0; frame < 30 * 60 && !CarController::is_gameover; ++frame) {
        // The tutorial's pages pause the race until their control is used (one finger at a
        // time): each is tried in turn while the race stands still.
        const bool paused = engine::Time::timeScale() == 0;
        Hold(*page_actions[paused ? (frame / 20) % 4 : 0], true);
        Frames(1);
        engine::Camera* cam = engine::Camera::main();
        ASSERT_TRUE(cam);
        for (const auto& layer : layers) {
            auto [lo, hi] = SeenAt(*cam, layer.x);
            if (lo > hi || Covered(layer.type, lo, hi)) continue;
            if (gaps++ == 0)
                first_gap = std::string(engine::EnumToName(layer.type)) + " at car z " +
                            std::to_string(car_->transform()->position().z) + ", view " + std::to_string(lo) +
                            ".." + std::to_string(hi);
        }
    }
    Hold(Menu::I->butt_accel, false);
    EXPECT_GT(car_->transform()->position().z - start_z, 50) << "the car hardly moved";
    EXPECT_EQ(gaps, 0) << "first: " << first_gap;
}

// The whole road, not only as far as the throttle takes the car in 30 s: the car is carried
// along it at 30 m/s (its crowd and props put away, the road's height under it, the throttle
// held) from the start to just short of the finish, and the strips must cover the view on every
// frame of the way.
TEST_P(LevelSceneryTest, ItsLandscapeCoversTheWholeRoadUpToTheFinish) {
    const MapLevel& level = GetParam();
    for (int page = 0; page < 8; ++page) Main::SET_SecurePlayersPrefs(keys::Help(page), 1);
    const int car = level.id == 0 ? static_cast<int>(CarName::HarvesterVR1) : level.car;
    StartRace(level.id, level.scene, car);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(car_->finish_collider);
    const float finish_z = car_->finish_collider->transform()->position().z;
    const float z = CarryAlong(finish_z - 8);
    EXPECT_FALSE(CarController::is_gameover) << "the race ended " << car_->end_cause << " at z " << z;
    // A landscape held still long before the finish leaves the rest of the road without one: the
    // final scene begins within the last 60 m.
    EXPECT_GE(z, finish_z - (MoveBackground::is_final_scene_stopper ? 60 : 8))
        << "carried up to the finish at " << finish_z;
    EXPECT_EQ(gaps_, 0) << "first: " << first_gap_;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSceneryTest, ::testing::ValuesIn(HandMadeLevels()),
                         [](const ::testing::TestParamInfo<MapLevel>& info) {
                             return std::to_string(info.param.id) + "_" + info.param.scene;
                         });

// The generated roads carry the scenery of every landscape and keep the one they draw; the kept
// strips must still lay themselves out along the whole road: the random level in each of its four
// landscapes carried to its finish, the survival level carried 1200 m.
class GeneratedSceneryTest : public LevelSceneryTest {};

TEST_P(GeneratedSceneryTest, TheDrawnLandscapeCoversTheWholeRoad) {
    const MapLevel& level = GetParam();
    for (int page = 0; page < 8; ++page) Main::SET_SecurePlayersPrefs(keys::Help(page), 1);
    if (level.setting >= 0)
        Main::SET_SecurePlayersPrefs(keys::Level(level.id, keys::kLevelRandomSetting), level.setting);
    StartRace(level.id, level.scene, level.car);
    ASSERT_FALSE(HasFatalFailure());
    const float start_z = car_->transform()->position().z;
    const float end_z =
        car_->finish_collider ? car_->finish_collider->transform()->position().z - 8 : start_z + 1200;
    const float z = CarryAlong(end_z);
    EXPECT_GE(z, std::min(end_z, start_z + 200))
        << "the race ended " << car_->end_cause << " gameover " << CarController::is_gameover << " stopper "
        << MoveBackground::is_final_scene_stopper << " end " << end_z << " start " << start_z;
    EXPECT_EQ(gaps_, 0) << "first: " << first_gap_;
}

INSTANTIATE_TEST_SUITE_P(Generated, GeneratedSceneryTest,
                         ::testing::Values(MapLevel{9, "level_random", 5, 0},
                                           MapLevel{9, "level_random", 5, 1},
                                           MapLevel{9, "level_random", 5, 2},
                                           MapLevel{9, "level_random", 5, 3}, MapLevel{10, "_survive", 7}),
                         [](const ::testing::TestParamInfo<MapLevel>& info) {
                             return std::to_string(info.param.id) + "_" +
                                    (info.param.id == 10 ? std::string("survive")
                                                         : "setting_" + std::to_string(info.param.setting));
                         });

}  // namespace
}  // namespace game::test
