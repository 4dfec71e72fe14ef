// Every finish kind on its own test scene with the real game and content: the throttle held to
// the line, the race ends there, and then the set-piece plays out to its own end state (the
// doors shut behind the car, the balloon and the helicopter lift it, the barge and the plane
// take it away, the rocket climbs).
#include <string>

#include "RaceTest.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/AirBalloon.h"
#include "game/world/AirplaneFinish.h"
#include "game/world/Barge.h"
#include "game/world/Finish.h"
#include "game/world/Helicopter.h"
#include "game/world/SpaceRocket.h"
#include "game/world/Zombie.h"

namespace game::test {
namespace {

constexpr int kFps = 60;
constexpr int kVeteran = 0;
constexpr float kFinishZ = 140;  // where every test_finish scene puts its line

template <class Base = ::testing::Test>
class SetPieceRace : public RaceOn<Base> {
protected:
    // `canisters`: the fuel canisters the car still carries (the transport plane asks), or -1
    // to leave the race's own count.
    void Race(const std::string& kind, int canisters = -1) {
        this->StartRace(1, "test_finish_" + kind, kVeteran);
        ASSERT_FALSE(this->HasFatalFailure());
        if (canisters >= 0) CarController::fuel_canister_count = canisters;
        for (int i = 0; i < 40 * kFps && !CarController::is_gameover; ++i) {
            this->Hold(Menu::I->butt_accel, true);
            this->Frames(1);
        }
        this->Hold(Menu::I->butt_accel, false);
        ASSERT_TRUE(CarController::is_finished) << kind;
        ASSERT_TRUE(Car().finish_script) << kind;
    }

    static CarController& Car() { return *CarController::I; }
    static Finish& TheFinish() { return *Car().finish_script; }
    static engine::Vector3 CarAt() { return Car().transform()->position(); }

    template <class T>
    static T* Find(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->template GetComponentInChildren<T>(true) : nullptr;
    }
    static engine::Transform* Part(const std::string& set_piece, const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(set_piece);
        return go ? go->transform()->Find(path) : nullptr;
    }
    static void Seconds(float s) { RaceOn<Base>::Frames(static_cast<int>(s * kFps)); }
};

using FinishSetPieceTest = SetPieceRace<>;
class DrivenOnFinishTest : public SetPieceRace<::testing::TestWithParam<const char*>> {};

// The kinds without a set-piece of their own: the car rolls on past the line under the race
// end's throttle and the dressing stands where the level put it.
TEST_P(DrivenOnFinishTest, EndsAtTheLineAndRollsOn) {
    const std::string kind = GetParam();
    Race(kind);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine::EnumToName(TheFinish().type), kind);
    Seconds(3);
    EXPECT_GT(CarAt().z, kFinishZ + 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrivenOnFinishTest,
                         ::testing::Values("tunnel", "forest_camp", "forest_water", "transport_mode"));

TEST_F(FinishSetPieceTest, TheBunkerOpensForTheCarAndClosesBehindIt) {
    Race("bunker_standart");
    ASSERT_FALSE(HasFatalFailure());
    engine::Transform* door = Part("finish_bunker", "door_left");
    ASSERT_TRUE(door);
    const float door_z = door->position().z;
    Seconds(1.5f);  // the doors open 0.8 s after the line
    ASSERT_TRUE(TheFinish().anim_1);
    EXPECT_TRUE(TheFinish().anim_1->IsInState("Open"));
    EXPECT_NEAR(door->localEulerAngles().y, 100, 1);
    Seconds(3);  // closed 2 s after opening
    EXPECT_TRUE(TheFinish().anim_1->IsInState("Closed"));
    EXPECT_TRUE(TheFinish().anim_2->IsInState("Closed"));
    EXPECT_NEAR(door->localEulerAngles().y, 0, 1);
    EXPECT_GT(CarAt().z, door_z) << "the car is inside when the doors shut";
}

TEST_F(FinishSetPieceTest, TheBalloonWaitsForTheCarToStopThenLiftsItAway) {
    Race("air_balloon");
    ASSERT_FALSE(HasFatalFailure());
    auto* balloon = Find<AirBalloon>("finish_air_balloon");
    ASSERT_TRUE(balloon);
    engine::Transform* body = balloon->Body();
    const float start_y = body->position().y;
    Seconds(2.5f);
    EXPECT_FALSE(balloon->is_animate) << "still rolling: the balloon waits";
    EXPECT_NEAR(body->position().y, start_y, 1e-3);
    Seconds(12);
    EXPECT_TRUE(balloon->is_animate);
    EXPECT_TRUE(balloon->is_move_up);
    EXPECT_GT(body->position().y, start_y + 6);
    EXPECT_GT(CarAt().y, 5) << "the car rose in the basket";
    EXPECT_NEAR(balloon->door_trans->localEulerAngles().z, 100, 2) << "the door swung shut";
    EXPECT_TRUE(balloon->collider_kostyl->enabled());
}

TEST_F(FinishSetPieceTest, TheBargeCastsOffWithTheCarOnDeck) {
    Race("barge");
    ASSERT_FALSE(HasFatalFailure());
    auto* barge = Find<Barge>("finish_barge");
    ASSERT_TRUE(barge);
    const float start_z = barge->Body()->position().z;
    Seconds(15);
    EXPECT_TRUE(barge->is_animate());
    EXPECT_GT(barge->Body()->position().z, start_z + 10);
    EXPECT_GT(CarAt().z, start_z + 10) << "the car went with it";
    EXPECT_GT(CarAt().y, -0.5f) << "on the deck, not in the water";
    EXPECT_TRUE(barge->collider_kostyl->enabled());
}

TEST_F(FinishSetPieceTest, TheHelicopterCarriesTheCarAway) {
    Race("mi6");
    ASSERT_FALSE(HasFatalFailure());
    auto* heli = Find<Helicopter>("finish_helicopter");
    ASSERT_TRUE(heli);
    const float start_y = heli->Body()->position().y;
    Seconds(12);
    EXPECT_TRUE(heli->is_parented());
    EXPECT_GE(heli->Body()->position().y, Helicopter::kCeiling - 1);
    EXPECT_GT(CarAt().y, start_y + 20);
    EXPECT_FALSE(heli->dust->emissionEnabled) << "the dust stops after 4.5 s";
}

TEST_F(FinishSetPieceTest, TheRocketLaunchesOnItsOwnCamerasAndBurnsThePadZombies) {
    Race("space_rocket");
    ASSERT_FALSE(HasFatalFailure());
    auto* rocket = Find<SpaceRocket>("finish_space_rocket");
    ASSERT_TRUE(rocket);
    const float start_y = rocket->Body()->position().y;
    Seconds(25);
    EXPECT_TRUE(rocket->is_start_fire());
    EXPECT_TRUE(rocket->is_kill_zombies());
    EXPECT_GT(rocket->Body()->position().y, start_y + 100);
    EXPECT_TRUE(rocket->camera_3->gameObject()->activeInHierarchy());
    EXPECT_FALSE(rocket->camera_1->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Car().main_camera->gameObject()->activeInHierarchy());
    for (auto& z : rocket->zombies) EXPECT_FALSE(z && z->activeInHierarchy()) << "burnt at lift-off";
}

TEST_F(FinishSetPieceTest, ThePlaneTakesOffWhenACanisterWasDelivered) {
    Race("plane_an_72");
    ASSERT_FALSE(HasFatalFailure());
    auto* plane = Find<AirplaneFinish>("finish_plane");
    ASSERT_TRUE(plane);
    const float start_z = plane->plane_trans->position().z;
    Seconds(12);
    EXPECT_TRUE(plane->is_success());
    ASSERT_EQ(plane->zombies().size(), 5u);
    for (auto& z : plane->zombies()) EXPECT_EQ(z->speed, AirplaneFinish::kZombieSprint);
    EXPECT_TRUE(plane->is_take_off());
    EXPECT_GT(plane->plane_trans->position().z, start_z + 5);
    EXPECT_TRUE(Car().fuel_canisters.empty() || !Car().fuel_canisters[0]) << "the canisters were unloaded";
}

TEST_F(FinishSetPieceTest, ThePlaneStaysWithoutACanisterAndTheZombiesVanishAtItsRamp) {
    Race("plane_an_72", 0);
    ASSERT_FALSE(HasFatalFailure());
    auto* plane = Find<AirplaneFinish>("finish_plane");
    ASSERT_TRUE(plane);
    const float start_z = plane->plane_trans->position().z;
    Seconds(1);
    EXPECT_FALSE(plane->is_success());
    ASSERT_EQ(plane->zombies().size(), 5u);
    for (auto& z : plane->zombies()) EXPECT_LT(z->speed, AirplaneFinish::kZombieSprint) << "they walk in";
    Seconds(13);
    EXPECT_FALSE(plane->is_take_off());
    EXPECT_NEAR(plane->plane_trans->position().z, start_z, 1e-3);
    for (auto& z : plane->zombies()) EXPECT_FALSE(z) << "gone at the stop point";
    Seconds(2);
    EXPECT_FALSE(plane->gameObject()->activeSelf()) << "the set-piece ends after 15 s";
}

TEST_F(FinishSetPieceTest, TheTankFiresAfterTheLine) {
    Race("tank");
    ASSERT_FALSE(HasFatalFailure());
    Seconds(0.5f);
    ASSERT_TRUE(TheFinish().anim_1);
    EXPECT_FALSE(TheFinish().anim_1->enabled());
    Seconds(1.5f);
    EXPECT_TRUE(TheFinish().anim_1->enabled());
    EXPECT_TRUE(TheFinish().anim_1->IsInState("Fire") || TheFinish().anim_1->IsInState("Idle"));
    ASSERT_TRUE(TheFinish().obj_for_activate);
    EXPECT_TRUE(TheFinish().obj_for_activate->activeInHierarchy());
}

TEST_F(FinishSetPieceTest, TheTutorialPoolSplashesWhereTheCarGoesIn) {
    Race("tutorial");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TheFinish().obj_for_activate);
    engine::GameObject* splash = TheFinish().obj_for_activate.get();
    EXPECT_FALSE(splash->activeSelf()) << "dry until the car reaches the pool";
    Seconds(4);
    EXPECT_TRUE(splash->activeSelf());
    // Moved from where it waits (under the pool) to the car's way in, at the water's height.
    const engine::Vector3 at = splash->transform()->position();
    EXPECT_NEAR(at.y, 0.6f, 1e-3);
    EXPECT_GT(at.z, kFinishZ + 10);
    EXPECT_LT(at.z, kFinishZ + 20);
    EXPECT_NEAR(at.x, 0, 1);
}

}  // namespace
}  // namespace game::test
