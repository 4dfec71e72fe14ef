// What the car meets in a real race on the flat test road: the slow-down of an impact, the
// wreck and the revive offer, landing on the roof, the trigger table, the props it lands on,
// and the effect pools.
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "RaceTest.h"
#include "engine/io/WallClock.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/DynamicAccessor.h"
#include "game/world/Level.h"
#include "game/world/Tramplin.h"
#include "game/world/Zombie.h"
#include "game/world/ZombiePartsAccessor.h"

namespace game {
namespace {

using Damage = CarController::DamageType;

// The base is a parameter so that plain and parameterised tests share the same race. Names from a
// dependent base are not found by themselves, which is why car_ is brought in with a using
// declaration at the end.
template <class Base = ::testing::Test>
class RaceFixture : public test::BasicRaceTest<Base> {
protected:
    // The video provider is shared by all tests, so it is reset before the race and again
    // afterwards; one left in place could allow a revive in a test that expects none.
    void BeforeRace() override { RewardedVideo::Reset(); }
    void TearDown() override {
        RewardedVideo::Reset();
        test::LoadedGameTest<Base>::TearDown();
    }

    // Replaces the whole velocity, so sideways and vertical motion is lost too.
    void SetForwardSpeed(float metres_per_second) {
        car_->rb->set_velocity(car_->transform()->forward() * metres_per_second);
    }
    // The part of the velocity along the car's nose, in metres per second; falling or sliding does
    // not count on a level car.
    float ForwardSpeed() const {
        return engine::Vector3::Dot(car_->rb->velocity(), car_->transform()->forward());
    }
    // Changes the contact flags of wheels 0 and 2 alone. They are set by hand, so use them before
    // a frame runs.
    void SetAirborne(bool airborne) {
        car_->wheels[0].floorcontact = !airborne;
        car_->wheels[2].floorcontact = !airborne;
    }
    // The tag doubles as the object's name. By default the prop stands six metres along the road,
    // and its collider is a trigger, so the car would pass through it.
    static engine::GameObject* MakeProp(const std::string& tag, engine::Vector3 pos = {0, 0.5f, 6}) {
        engine::GameObject* go = engine::GameObject::Create(tag);
        go->set_tag(tag);
        go->transform()->set_position(pos);
        go->AddComponent<engine::BoxCollider>()->isTrigger = true;
        return go;
    }
    static std::string Tr(const char* key) {
        std::string s = Translate::I->DoTranslate(key);
        // Hints are compared in capitals. The conversion works byte by byte, and the unsigned char
        // parameter is needed because toupper must not be given a negative value.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
        return s;
    }
    bool Hinted(const std::string& text) const {
        return std::find(car_->race_hints.begin(), car_->race_hints.end(), text) != car_->race_hints.end();
    }
    // A contact with `other` at a point given in the car's own space.
    engine::Collision ContactAt(engine::GameObject* other, engine::Vector3 local) const {
        engine::Collision c;
        c.collider = other->GetComponent<engine::Collider>();
        c.gameObject = other;
        // The point is turned from car space into world space, while the normal points straight up
        // in world space whatever the car's angle.
        c.contacts.push_back({car_->transform()->TransformPoint(local), engine::Vector3(0, 1, 0), 0});
        return c;
    }

    using test::RaceOn<Base>::car_;
};

using ImpactsTest = RaceFixture<>;

// --- the slow-down ------------------------------------------------------------------------

TEST_F(ImpactsTest, AnImpactTakesItsShareOfTheForwardSpeedAndArmourTheSmallerOne) {
    // The share kept is 1 - force * decrease, with the second force used under armour: 0.5 * 0.5
    // leaves 0.75, so 10 becomes 7.5. A force of exactly 1 stops the car, but 1.5 is outside the
    // range and changes nothing.
    struct Case {
        float force, force_with_armor;
        bool armor;
        float decrease;
        float left;  // share of the forward speed kept
    } cases[] = {
        {0.5f, 0.3f, false, 1, 0.5f},     {0.5f, 0.3f, true, 1, 0.7f},  {0.3f, 0.1f, true, 1, 0.9f},
        {0.5f, 0.3f, false, 0.5f, 0.75f}, {1.5f, 1.5f, false, 1, 1.0f},  // above 1 slows nothing
        {1.0f, 1.0f, false, 1, 0.0f},
    };
    for (const auto& c : cases) {
        car_->is_armor = c.armor;
        car_->impulse_decrease = c.decrease;
        // The upward 2 is there to show that the vertical part survives. Armour, factor and
        // velocity are set again for every row because the car keeps them.
        car_->rb->set_velocity(engine::Vector3(0, 2, 10));
        car_->Impulse(c.force, c.force_with_armor, false);
        EXPECT_NEAR(car_->rb->velocity().z, 10 * c.left, 1e-3f) << c.force << " armour " << c.armor;
        EXPECT_NEAR(car_->rb->velocity().y, 2, 1e-3f) << "only the forward part is lost";
    }
}

TEST_F(ImpactsTest, APlainBarrelAtFiftyStaysAndHalvesTheSpeedUnlessTheArmourBlowsItUp) {
    // Speeds in these tests are thought of in km/h; dividing by 3.6 gives metres per second, here
    // about 13.9.
    const float v = 50 / 3.6f;
    // A Ref turns false once its object is destroyed, so it can be asked safely afterwards whether
    // the barrel is still there.
    engine::Ref<engine::GameObject> barrel = MakeProp("barrel");
    SetForwardSpeed(v);
    car_->KillBarrel(Damage::Melee, barrel.get(), barrel->transform());
    EXPECT_TRUE(barrel) << "left to the physics";
    EXPECT_NEAR(ForwardSpeed(), v * 0.5f, 1e-3f);

    car_->is_armor = true;
    SetForwardSpeed(v);
    // The same barrel can be used again because the first hit left it standing. With armour it is
    // destroyed and the car keeps 0.7 of its speed instead of 0.5.
    car_->KillBarrel(Damage::Melee, barrel.get(), barrel->transform());
    EXPECT_FALSE(barrel);
    EXPECT_NEAR(ForwardSpeed(), v * 0.7f, 1e-3f);
}

TEST_F(ImpactsTest, ABigBarrelExplodesAboveTenWithoutArmour) {
    engine::Ref<engine::GameObject> barrel = MakeProp("barrel_big");
    SetForwardSpeed(20 / 3.6f);
    car_->KillBarrel(Damage::Melee, barrel.get(), barrel->transform());
    EXPECT_FALSE(barrel);
    // At 20 km/h, about 5.6 metres per second, the blast leaves three tenths, about 1.7.
    EXPECT_NEAR(ForwardSpeed(), 20 / 3.6f * 0.3f, 1e-3f);
}

// --- the wreck ------------------------------------------------------------------------------

TEST_F(ImpactsTest, ABombWrecksTheCarAndEndsTheRaceWithoutAVideo) {
    engine::Ref<engine::GameObject> bomb = MakeProp("bomb");
    // The bomb itself would allow a revive; with no video provider set, the offer must still not
    // come.
    bomb->AddComponent<DynamicAccessor>()->is_can_revive = true;
    std::vector<engine::Ref<engine::Transform>> wheels;
    // Collected before the blast, so that the wheels can be followed once they have left the car.
    for (auto& w : car_->wheels) wheels.push_back(w.transform);
    car_->KillBomb(bomb.get(), bomb->transform()->position(), true);
    EXPECT_FALSE(bomb);
    EXPECT_TRUE(car_->is_wheels_destroyed);
    EXPECT_TRUE(car_->is_gameover_with_crush);
    EXPECT_TRUE(CarController::is_gameover);
    EXPECT_EQ(car_->end_cause, "crash");
    EXPECT_FALSE(car_->revive_offered);
    EXPECT_TRUE(Hinted(Tr("CRASH_1")));
    EXPECT_TRUE(car_->instance_expl_big) << "the big blast follows the wreck";
    // The wheels fly off on bodies of their own; the body is burnt.
    for (auto& w : wheels) {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->parent(), nullptr);
        EXPECT_NE(w->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    }
    // The wheel colliders are switched off separately from the wheels that fly away, so the wreck
    // no longer rolls on them.
    for (auto& w : car_->wheels) EXPECT_FALSE(w.col->enabled());
    ASSERT_TRUE(Main::I->crashed_car);
    for (auto* r : car_->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Renderers on layer 10 are left out of the check, so the burnt material is not required
        // there.
        if (r->gameObject()->layer() == 10) continue;
        EXPECT_EQ(r->sharedMaterial, Main::I->crashed_car) << r->gameObject()->name();
    }
    // A wreck happens once.
    car_->DestroyWheels(true);
    // The repeated call must return early; otherwise the crash hint would be in the list twice.
    EXPECT_EQ(std::count(car_->race_hints.begin(), car_->race_hints.end(), Tr("CRASH_1")), 1);
}

// Runs the whole path through physics, from the pedal to the contact, where the test above calls
// KillBomb directly.
TEST_F(ImpactsTest, DrivingIntoABombOnTheRoadWrecksTheCar) {
    auto tpl = engine::Resources::Load<engine::Template>("prop_bomb");
    ASSERT_TRUE(tpl);
    engine::Ref<engine::GameObject> bomb =
        engine::Instantiate(*tpl, engine::Vector3(0, 0, 25), engine::Quaternion::identity);
    // At most ten seconds of driving at sixty frames a second, so a car that never arrives fails
    // the checks instead of hanging the test.
    for (int i = 0; i < 60 * 10 && !car_->is_wheels_destroyed; ++i) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
    }
    // Releases the pedal, which is otherwise still held after the loop.
    Hold(Menu::I->butt_accel, false);
    EXPECT_TRUE(car_->is_wheels_destroyed);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(car_->end_cause, "crash");
    // The nose touches the bomb before the car's centre gets there, hence the room of five metres.
    EXPECT_NEAR(car_->transform()->position().z, 25, 5);
}

// The first fields set up the situation, and offered is the expected answer. A revive needs all
// the conditions at once, so the refusing rows each spoil a single one.
struct ReviveCase {
    const char* name;
    bool video;
    float fuel;
    bool can_revive;
    bool cooldown_running;
    bool offered;
};

class ReviveOfferTest : public RaceFixture<::testing::TestWithParam<ReviveCase>> {};

TEST_P(ReviveOfferTest, ABombThatAllowsItOffersARevive) {
    const ReviveCase& c = GetParam();
    RewardedVideo::Set(std::make_unique<LocalRewardedVideo>(c.video));
    car_->fuel = c.fuel;
    // The profile holds the time at which the waiting ends, so a moment 60 seconds ahead means
    // that the cooldown is still running.
    if (c.cooldown_running)
        Main::SET_NormalPlayersPrefsString(keys::kReviveReward,
                                           engine::WallClock::Now().AddSeconds(60).ToString());
    engine::GameObject* bomb = MakeProp("bomb");
    bomb->AddComponent<DynamicAccessor>()->is_can_revive = c.can_revive;
    car_->KillBomb(bomb, bomb->transform()->position(), true);
    EXPECT_TRUE(car_->is_wheels_destroyed);
    EXPECT_EQ(car_->is_revive_available, c.offered);
    EXPECT_EQ(car_->revive_offered, c.offered);
    EXPECT_TRUE(CarController::is_gameover) << "the race stops either way";
    if (!c.offered) {
        EXPECT_EQ(car_->end_cause, "crash");
        return;
    }
    EXPECT_EQ(car_->end_cause, "none") << "the race waits for the player's answer";
    EXPECT_FALSE(car_->car_materials_for_revive.empty()) << "the paint comes back with a revive";
    EXPECT_FALSE(car_->car_destroy_parts_go.empty()) << "copies fly, the parts stay";
    // With an offer open the wheels stay attached and are merely hidden, so that a revive can show
    // them again. Without one they are detached and fly off.
    for (auto& w : car_->wheels) {
        EXPECT_NE(w.transform->parent(), nullptr);
        EXPECT_FALSE(w.transform->gameObject()->activeSelf());
    }
    // Left alone, the offer runs out and the race ends as a crash.
    Frames(60 * 8);
    // After eight seconds the offer is still open and after ten it has lapsed, so its time limit
    // lies between the two.
    EXPECT_EQ(car_->end_cause, "none");
    Frames(60 * 2);
    EXPECT_EQ(car_->end_cause, "crash");
}

// The fuel limit is strict: 250 is refused and 251 is enough. The names become part of the test
// names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Conditions, ReviveOfferTest,
                         ::testing::Values(ReviveCase{"ready", true, 1000, true, false, true},
                                           ReviveCase{"no_video", false, 1000, true, false, false},
                                           ReviveCase{"fuel_250", true, 250, true, false, false},
                                           ReviveCase{"fuel_251", true, 251, true, false, true},
                                           ReviveCase{"bomb_forbids", true, 1000, false, false, false},
                                           ReviveCase{"cooldown", true, 1000, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImpactsTest, LandingOnTheRoofWrecksTheCarWithoutARevive) {
    // Video and fuel match the row that does get an offer, so the refusal comes from the way the
    // car crashed.
    RewardedVideo::Set(std::make_unique<LocalRewardedVideo>(true));
    car_->fuel = 1000;
    engine::Vector3 p = car_->transform()->position();
    // Lifted by 2.5 metres so that it can fall onto the road upside down, and with both velocities
    // cleared so that it drops without drifting or spinning.
    car_->transform()->set_position(engine::Vector3(p.x, p.y + 2.5f, p.z));
    car_->transform()->set_rotation(engine::Quaternion::Euler(180, 0, 0));
    car_->rb->set_velocity(engine::Vector3(0, 0, 0));
    car_->rb->set_angularVelocity(engine::Vector3(0, 0, 0));
    // Up to three seconds for the fall, checked after each frame.
    for (int i = 0; i < 180 && !car_->is_wheels_destroyed; ++i) Frames(1);
    EXPECT_TRUE(car_->is_wheels_destroyed);
    EXPECT_FALSE(car_->revive_offered);
    EXPECT_EQ(car_->end_cause, "crash");
}

TEST_F(ImpactsTest, ARoadContactBelowTheCarOrWithTheCarUprightIsNoRoofCrash) {
    engine::GameObject* road = engine::GameObject::Find("road");
    ASSERT_NE(road, nullptr);
    // A roof crash needs both a tilted car and a contact above its origin. Here the tilt is 150
    // but the contact is at -0.2; next the contact is at 0.5 but the tilt only 90.
    car_->angle_forward = 150;
    car_->OnCollisionEnter(ContactAt(road, engine::Vector3(0, -0.2f, 0)));
    EXPECT_FALSE(car_->is_wheels_destroyed);
    car_->angle_forward = 90;
    car_->OnCollisionEnter(ContactAt(road, engine::Vector3(0, 0.5f, 0)));
    EXPECT_FALSE(car_->is_wheels_destroyed);
    car_->angle_forward = 150;
    // With both conditions met the car is wrecked, which shows that the two calls before could
    // have failed. It comes through OnCollisionStay, so a contact that lasts counts as well. It
    // must be last, since a wreck is final.
    car_->OnCollisionStay(ContactAt(road, engine::Vector3(0, 0.5f, 0)));
    EXPECT_TRUE(car_->is_wheels_destroyed);
}

// --- triggers -------------------------------------------------------------------------------

TEST_F(ImpactsTest, TriggersActByTheirTagOnceEach) {
    const float v = 10;  // 36 km/h
    // prepare adds what a tag needs before the contact and may be null; expect checks the effect
    // right after it.
    struct Case {
        const char* tag;
        std::function<void(engine::GameObject*)> prepare;
        std::function<void()> expect;
    } cases[] = {
        {"zombie",
         [](engine::GameObject* go) {
             // This row needs real components: a Zombie, and the accessor that points to it. The
             // other rows get by with the tag alone.
             auto* z = go->AddComponent<Zombie>();
             z->set_enabled(false);
             go->AddComponent<ZombiePartsAccessor>()->zombie = z;
         },
         [&] { EXPECT_EQ(car_->zombies_kill, 1); }},
        {"bird", nullptr, [&] { EXPECT_EQ(car_->birds_kill, 1); }},
        {"pumpkin", nullptr, [&] { EXPECT_EQ(car_->pumpkins_kill, 1); }},
        {"barrel", nullptr, [&] { EXPECT_NEAR(ForwardSpeed(), v * 0.5f, 1e-3f); }},
        {"wood_box_pack", nullptr, [&] { EXPECT_NEAR(ForwardSpeed(), v * 0.7f, 1e-3f); }},
        {"snow_man", nullptr, [&] { EXPECT_NEAR(ForwardSpeed(), v * 0.5f, 1e-3f); }},
        {"bus", nullptr, [&] { EXPECT_NEAR(ForwardSpeed(), v * 0.2f, 1e-3f); }},
        {"tramplin_circle", [&](engine::GameObject*) { car_->flips_temp = 2; },
         [&] { EXPECT_EQ(car_->flips_temp, 0); }},
        {"finish_stop", [&](engine::GameObject*) { CarController::is_finished = true; },
         [&] {
             EXPECT_FLOAT_EQ(CarController::accel, -1);
             // The flag is shared, so it is cleared here or the next row would run as a finished
             // race.
             CarController::is_finished = false;
         }},
        {"some_scenery", nullptr, [&] { EXPECT_NEAR(ForwardSpeed(), v, 1e-3f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::GameObject* go = MakeProp(c.tag);
        auto* trigger = go->GetComponent<engine::Collider>();
        if (c.prepare) c.prepare(go);
        // Set afresh for each row, so that the -1 from finish_stop cannot come from an earlier
        // one.
        CarController::accel = 0;
        SetForwardSpeed(v);
        // Called directly with no frame in between, so physics cannot change the speed before it
        // is checked.
        car_->OnTriggerEnter(trigger);
        c.expect();
        // Some props are destroyed by the hit and have no collider left to look at.
        if (!go->alive()) continue;
        EXPECT_FALSE(trigger->enabled());
        EXPECT_TRUE(car_->last_trigger_collider == trigger);
        SetForwardSpeed(v);
        // A direct call gets past the disabled collider, so what is tested is the car's own memory
        // of the last trigger. The speed was restored just before; a barrel counted twice would
        // halve it again.
        car_->OnTriggerEnter(trigger);  // the same collider again
        EXPECT_NEAR(ForwardSpeed(), v, 1e-3f);
    }
    EXPECT_FALSE(car_->is_wheels_destroyed);
    EXPECT_FALSE(CarController::is_gameover);
}

TEST_F(ImpactsTest, APitEndsTheRace) {
    engine::Ref<engine::GameObject> pit = MakeProp("yama");
    car_->OnTriggerEnter(pit->GetComponent<engine::Collider>());
    // The pit object is removed by the contact, and the cause is recorded as pit, not crash,
    // although the same crush flag is set.
    EXPECT_FALSE(pit);
    EXPECT_TRUE(car_->is_gameover_with_crush);
    EXPECT_EQ(car_->end_cause, "pit");
    EXPECT_TRUE(Hinted(Tr("CRASH_2")));
}

TEST_F(ImpactsTest, ABombTriggerWrecksTheCar) {
    // This bomb carries no DynamicAccessor, so the wreck has to work without one.
    engine::GameObject* bomb = MakeProp("bomb");
    car_->OnTriggerEnter(bomb->GetComponent<engine::Collider>());
    EXPECT_TRUE(car_->is_wheels_destroyed);
    EXPECT_EQ(car_->end_cause, "crash");
}

TEST_F(ImpactsTest, TheJumperLaunchesOnlyACarAlreadyInTheAir) {
    engine::GameObject* go = MakeProp("tramplin_jumper");
    auto* jumper = go->AddComponent<TramplinJumper>();
    engine::Ref<engine::GameObject> bomb = engine::GameObject::Create("bomb_on_pad");
    jumper->bombs.push_back(bomb);
    // Contact of wheel 0 is what decides here between ground and air.
    car_->wheels[0].floorcontact = true;
    car_->rb->set_velocity(engine::Vector3(0, -3, 10));
    car_->OnTriggerEnter(go->GetComponent<engine::Collider>());
    EXPECT_TRUE(bomb) << "on the ground nothing happens";
    EXPECT_NEAR(car_->rb->velocity().y, -3, 1e-3f);

    // The first pad has already been used up by its trigger, so the jump needs a fresh one. Both
    // pads list the same bomb, which shows that only the launch clears it.
    engine::GameObject* second = MakeProp("tramplin_jumper");
    second->AddComponent<TramplinJumper>()->bombs.push_back(bomb);
    car_->wheels[0].floorcontact = false;
    car_->OnTriggerEnter(second->GetComponent<engine::Collider>());
    EXPECT_FALSE(bomb);
    // From -3 the result is 12 and not 9, because the falling speed is removed before the push;
    // the forward 10 is untouched.
    EXPECT_NEAR(car_->rb->velocity().y, 12, 1e-3f) << "the fall is cancelled, then 12 straight up";
    EXPECT_NEAR(car_->rb->velocity().z, 10, 1e-3f);
}

// --- props the car lands on ----------------------------------------------------------------

TEST_F(ImpactsTest, OffTheGroundTheCarSmashesWhatItHitsInItsFrontZone) {
    // The rows mark out the zone. Boxes break at z 0 and 0.7 but not at 1.5 or -0.9, and not at
    // height 0.5. A barrel at z -1 stays, while a big barrel goes off even at height 1 and z -1.5.
    // A car on the ground or a race not yet started smashes nothing.
    struct Case {
        const char* tag;
        engine::Vector3 local;
        bool airborne, started, smashed;
    } cases[] = {
        {"metal_box", {0, 0, 0}, true, true, true},      {"metal_box", {0, 0, 0.7f}, true, true, true},
        {"metal_box", {0, 0, 1.5f}, true, true, false},  {"metal_box", {0, 0, -0.9f}, true, true, false},
        {"metal_box", {0, 0.5f, 0}, true, true, false},  {"metal_box", {0, 0, 0}, false, true, false},
        {"metal_box", {0, 0, 0}, true, false, false},    {"wood_box", {0, 0.2f, 0.3f}, true, true, true},
        {"barrel", {0, 0, 0.5f}, true, true, true},      {"barrel", {0, 0, -1}, true, true, false},
        {"barrel_big", {0, 1, -1.5f}, true, true, true}, {"some_rock", {0, 0, 0}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " z " + std::to_string(c.local.z) + " y " +
                     std::to_string(c.local.y));
        engine::Ref<engine::GameObject> prop = MakeProp(c.tag);
        // MakeProp creates triggers, but this is a contact between solid bodies.
        prop->GetComponent<engine::Collider>()->isTrigger = false;
        SetAirborne(c.airborne);
        CarController::is_started = c.started;
        car_->CheckCollision(ContactAt(prop.get(), c.local));
        EXPECT_EQ(!prop, c.smashed);
        // Survivors are removed so that they do not pile up on the road for the following rows.
        if (prop) engine::Destroy(prop.get());
    }
}

// --- breaking props and the pools -----------------------------------------------------------

TEST_F(ImpactsTest, APropBreaksAsItsAccessorSays) {
    engine::GameObject* prop = engine::GameObject::Create("box_pack");
    // Each field asks for one thing when the prop breaks: obj is switched on, trans is detached
    // and turned to the given rotation, rigs are let loose and thrown, and is_destroy_self removes
    // the prop.
    auto* da = prop->AddComponent<DynamicAccessor>();
    engine::GameObject* shown = engine::GameObject::Create("broken");
    shown->SetActive(false);
    da->obj = shown;
    engine::GameObject* lid = engine::GameObject::Create("lid");
    lid->transform()->SetParent(prop->transform());
    da->trans = lid->transform();
    engine::GameObject* plank = engine::GameObject::Create("plank");
    plank->transform()->SetParent(prop->transform());
    // About a metre from the blast at (0, 0.5, 7), close enough to be thrown.
    plank->transform()->set_position(engine::Vector3(0, 1, 8));
    plank->AddComponent<engine::BoxCollider>();
    auto* plank_body = plank->AddComponent<engine::Rigidbody>();
    da->rigs.push_back(plank_body);
    da->is_destroy_self = true;
    engine::Ref<engine::GameObject> prop_ref = prop;

    const engine::Quaternion yaw = engine::Quaternion::Euler(0, 90, 0);
    car_->ActivateSelfEffect(prop, engine::Vector3(0, 0.5f, 7), yaw);
    EXPECT_TRUE(shown->activeSelf());
    // The lid has to leave its parent before the prop is destroyed, or it would be destroyed along
    // with it.
    EXPECT_EQ(lid->transform()->parent(), nullptr);
    // A dot product close to 1 means that the two rotations are practically the same.
    EXPECT_GT(engine::Quaternion::Dot(lid->transform()->rotation(), yaw), 0.9999f);
    EXPECT_EQ(plank->transform()->parent(), nullptr) << "loose bodies leave the broken prop";
    EXPECT_FALSE(prop_ref);
    // The push becomes a velocity only once physics has stepped.
    Frames(3);
    EXPECT_GT(plank_body->velocity().magnitude(), 1.0f) << "thrown apart from the blast";
}

TEST_F(ImpactsTest, ThePlusExplosionsTakeAFreeInstanceAndFreeItWhenPlayed) {
    ASSERT_EQ(car_->instance_expl_plus_small.size(), 2u);
    for (auto& e : car_->instance_expl_plus_small) EXPECT_FALSE(e->activeSelf()) << "free at the start";
    const engine::Quaternion rot = engine::Quaternion::identity;
    car_->ShowExplosion(ObjectPullType::Expl_Plus_Small, engine::Vector3(0, 1, 10), rot);
    car_->ShowExplosion(ObjectPullType::Expl_Plus_Small, engine::Vector3(0, 1, 20), rot);
    car_->ShowExplosion(ObjectPullType::Expl_Plus_Small, engine::Vector3(0, 1, 30), rot);  // all busy
    EXPECT_TRUE(car_->instance_expl_plus_small[0]->activeSelf());
    EXPECT_TRUE(car_->instance_expl_plus_small[1]->activeSelf());
    // The third request found no free instance and was dropped: the two keep 10 and 20, and
    // neither was moved to 30.
    EXPECT_NEAR(car_->instance_expl_plus_small[0]->transform()->position().z, 10, 1e-4f);
    EXPECT_NEAR(car_->instance_expl_plus_small[1]->transform()->position().z, 20, 1e-4f);
    Frames(60);  // longer than the effect plays
    for (auto& e : car_->instance_expl_plus_small) EXPECT_FALSE(e->activeSelf());
    // With both free again the search starts from the front, so instance 0 is reused.
    car_->ShowExplosion(ObjectPullType::Expl_Plus_Small, engine::Vector3(0, 1, 30), rot);
    EXPECT_NEAR(car_->instance_expl_plus_small[0]->transform()->position().z, 30, 1e-4f);
}

TEST_F(ImpactsTest, BloodUsesSixSmallSplashesAndAMeleeSplashFacesTheCamera) {
    ASSERT_EQ(car_->blood_small_instances.size(), 6u);
    // Seven requests for six splashes. They land at z 10 to 15, and the seventh, at 16, is dropped
    // without taking over one that is playing.
    for (int i = 0; i < 7; ++i) car_->ShowBlood(true, Damage::Fire, engine::Vector3(-0.5f, 1, 10.0f + i));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(car_->blood_small_instances[i]->activeSelf());
        EXPECT_NEAR(car_->blood_small_instances[i]->transform()->position().z, 10.0f + i, 1e-4f);
        EXPECT_NEAR(car_->blood_small_instances[i]->transform()->position().x, -0.5f, 1e-4f);
    }
    // The first argument chooses the size, true for small and false for the single big splash.
    car_->ShowBlood(false, Damage::Melee, engine::Vector3(-0.5f, 1, 40));
    ASSERT_TRUE(car_->blood_big_instance);
    EXPECT_TRUE(car_->blood_big_instance->activeSelf());
    // Asked for at x -0.5 but shown at x 1: a melee splash is moved sideways, while the fire
    // splashes above kept their x.
    EXPECT_NEAR(car_->blood_big_instance->transform()->position().x, 1, 1e-4f);
}

}  // namespace
}  // namespace game
