// Road props: the four ramps, loose obstacles, the bus's blast event, and the real zombie and
// prop templates loaded from the game's content.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "GameTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/core/EngineAssembly.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "game/vehicle/CarController.h"
#include "game/world/Bats.h"
#include "game/world/BusDestroy.h"
#include "game/world/Checkpoint.h"
#include "game/world/DynamicAccessor.h"
#include "game/world/DynamicObstacle.h"
#include "game/world/FloatingObject.h"
#include "game/world/FuelCanisterObstacle.h"
#include "game/world/IceCrystal.h"
#include "game/world/MoonWitch.h"
#include "game/world/SnowMan.h"
#include "game/world/Tramplin.h"
#include "game/world/Zombie.h"
#include "game/world/ZombieCorpses.h"
#include "game/world/ZombieParts.h"
#include "game/world/ZombiePartsAccessor.h"
#include "game/world/objDestructor.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class PropsTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Physics::Reset();
        engine::AssembleEngine();  // the physics reset took its world out of the frame
        engine::Random::InitState(3);
        DynamicObstacle::ResetStatics();
    }
    void TearDown() override {
        DynamicObstacle::ResetStatics();
        engine::Physics::Reset();
        GameTest::TearDown();
    }

    static GameObject* Child(GameObject* parent, const std::string& name, Vector3 at = Vector3(0, 0, 0)) {
        GameObject* go = GameObject::Create(name);
        // With false the child keeps its local placement under the parent, so the position given
        // is relative to the parent; without a parent it is a world position.
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->transform()->set_localPosition(at);
        return go;
    }

    static engine::Rigidbody* Body(GameObject* go, float mass, bool kinematic) {
        go->AddComponent<engine::BoxCollider>()->size = Vector3(0.3f, 0.3f, 0.3f);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->mass = mass;
        rb->isKinematic = kinematic;
        // Without gravity, the speed a test reads comes from the prop's own push and not from
        // falling.
        rb->useGravity = false;
        // Comes after the last field is written, so that the body takes on the mass, the kinematic
        // flag and the gravity setting together.
        rb->ApplySettings();
        return rb;
    }

    engine::Camera* MakeCamera(float z, bool seeing = true) {
        GameObject* go = GameObject::Create("camera");
        go->transform()->set_position(Vector3(14, 2, z));
        // The camera stands 14 to the side of the road: a yaw of -90 looks back across it at x =
        // 0, and +90 looks away, so turning the camera is how the tests put a prop on or off
        // screen.
        go->transform()->set_rotation(engine::Quaternion::Euler(0, seeing ? -90.0f : 90.0f, 0));
        return go->AddComponent<engine::Camera>();
    }

    // Only good for pitches between 270 and 360, that is 0 to -90 degrees; beyond that the angle
    // read back folds over, and the tests compare quaternions instead.
    static float Pitch(engine::Transform* t) { return t->localEulerAngles().x; }
};

// --- Tramplin ------------------------------------------------------------------------------------

class TramplinTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        GameObject* root = Child(nullptr, "tramplin_crush", Vector3(0, 0, 50));
        ramp = root->AddComponent<Tramplin>();
        ramp->plane = Body(Child(root, "plane", Vector3(0, 1, 0)), 150, true);
        GameObject* palki = Child(root, "palki");
        ramp->palki_destructor = palki->AddComponent<objDestructor>();
        ramp->palki_destructor->timeToDestruct = 3;
        // The destructor counts only while enabled, so it starts switched off and StartCrush sets
        // the three seconds going.
        ramp->palki_destructor->set_enabled(false);
        for (float x : {-1.5f, 1.5f})
            ramp->for_destroy.push_back(Body(Child(palki, "palka", Vector3(x, 0.5f, 2)), 20, true));
        ramp->for_activate = Child(root, "dust");
        ramp->for_activate->SetActive(false);
    }
    Tramplin* ramp = nullptr;
};

TEST_F(TramplinTest, StartCrushDropsTheDeckAndBlowsTheSupportsAway) {
    ramp->StartCrush();
    EXPECT_FALSE(ramp->plane->isKinematic);
    EXPECT_TRUE(ramp->palki_destructor->enabled());
    EXPECT_TRUE(ramp->for_activate->activeSelf());
    // The push shows in the velocities only after the physics has stepped, hence a few frames
    // before reading them.
    RunFrames(3);
    for (auto& support : ramp->for_destroy) {
        EXPECT_FALSE(support->isKinematic);
        const Vector3 away = support->position() - ramp->transform()->position();
        // A positive dot product means the support moves away from the ramp's origin. For the one
        // at local (1.5, 0.5, 2) that is outward, up and forward, and 0.1 rules out a body that is
        // merely at rest.
        EXPECT_GT(Vector3::Dot(support->velocity(), away), 0.1f);
    }
}

TEST_F(TramplinTest, TheBrokenSupportsAreClearedAfterTheirTime) {
    engine::Ref<GameObject> palki = ramp->palki_destructor->gameObject();
    // Four seconds is longer than the three-second limit, so a countdown that ran from the start
    // would already have cleared the supports.
    RunFrames(60 * 4);
    EXPECT_TRUE(palki);  // nothing runs before the crush
    ramp->StartCrush();
    // 175 frames are about 2.92 s, just short of the limit; the ten frames after them bring it to
    // 185, about 3.08 s.
    RunFrames(60 * 3 - 5);
    EXPECT_TRUE(palki);
    RunFrames(10);
    EXPECT_FALSE(palki);
}

TEST_F(TramplinTest, ADeckThatIsAlreadyLooseDoesNotCrushAgain) {
    // A deck that is no longer kinematic counts as already crushed, so StartCrush leaves the
    // destructor, the dust and the supports alone.
    ramp->plane->isKinematic = false;
    ramp->plane->ApplySettings();
    ramp->StartCrush();
    EXPECT_FALSE(ramp->palki_destructor->enabled());
    EXPECT_FALSE(ramp->for_activate->activeSelf());
    for (auto& support : ramp->for_destroy) EXPECT_TRUE(support->isKinematic);
}

// --- TramplinBarrel --------------------------------------------------------------------------------

class TramplinBarrelTest : public PropsTest {
protected:
    TramplinBarrel* Make(float start_pitch) {
        GameObject* root = Child(nullptr, "tramplin_barrel", Vector3(0, 0, 30));
        auto* ramp = root->AddComponent<TramplinBarrel>();
        GameObject* hinge = Child(root, "hinge", Vector3(0, 1.7f, 2.5f));
        // The pitch is given in the 0 to 360 range: 300 is the deck tilted by -60 degrees, and
        // tipping lowers the number towards 280.
        hinge->transform()->set_localEulerAngles(Vector3(start_pitch, 0, 0));
        ramp->plane = hinge->transform();
        ramp->barrel = Child(root, "barrel");
        return ramp;
    }
};

TEST_F(TramplinBarrelTest, RestsUntilTheBarrelGoes) {
    TramplinBarrel* ramp = Make(300);
    RunFrames(30);
    // Without is_anim the component stays enabled but leaves the hinge where it was; the flag is
    // what starts the tipping.
    EXPECT_NEAR(Pitch(ramp->plane.get()), 300, 1e-3f);
    EXPECT_TRUE(ramp->enabled());
}

// A speed in degrees a second with the frames it needs for 20 degrees: 80 x 15 / 60 = 20, and 40 x
// 30 / 60 = 20.
struct TipCase {
    int anim_speed;
    int frames_to_tip;  // at 60 frames a second, 20 degrees
};

class TramplinBarrelTipTest : public TramplinBarrelTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TramplinBarrelTipTest, TipsDownToItsMaximumAngleAtItsSpeedThenStops) {
    TramplinBarrel* ramp = Make(300);
    ramp->anim_speed = GetParam().anim_speed;
    ramp->is_anim = true;
    // Integer division makes this 7 frames for the fast case, 9.3 degrees instead of 10, which the
    // 1.5 tolerance takes in.
    RunFrames(GetParam().frames_to_tip / 2);
    EXPECT_NEAR(Pitch(ramp->plane.get()), 290, 1.5f);
    EXPECT_TRUE(ramp->enabled());
    // Three spare frames cover the rounding of the two halves: the fast case runs 7 + 7 + 3 = 17
    // frames where 15 would do.
    RunFrames(GetParam().frames_to_tip / 2 + 3);
    EXPECT_FALSE(ramp->enabled());
    const float end = Pitch(ramp->plane.get());
    EXPECT_LE(end, 280.0f);
    // The deck stops after the step that crosses 280 and is not put back on it; at 80 degrees a
    // second a step is 1.33, so the fast case may end as low as 278.67.
    EXPECT_GT(end, 280.0f - GetParam().anim_speed / 60.0f - 1e-3f);  // one step past at most
}

// The car halves the speed on a slow hit: the deck takes twice as long.
INSTANTIATE_TEST_SUITE_P(Speeds, TramplinBarrelTipTest, ::testing::Values(TipCase{80, 15}, TipCase{40, 30}));

TEST_F(TramplinBarrelTest, ADeckThatStartsLevelSwitchesOffAtOnce) {
    TramplinBarrel* ramp = Make(0);
    ramp->is_anim = true;
    RunFrames(1);
    EXPECT_FALSE(ramp->enabled());
    // A w of 1 is the identity rotation: the deck was not turned at all before the component
    // switched itself off.
    EXPECT_NEAR(ramp->plane->localRotation().w, 1, 1e-5f);
}

TEST_F(TramplinBarrelTest, AWiderMaximumAngleTipsFurther) {
    TramplinBarrel* ramp = Make(300);
    // 40 degrees from 300 ends at 260, against 280 with the default angle in the tests above.
    ramp->max_angle = 40;
    ramp->is_anim = true;
    RunFrames(40);
    EXPECT_FALSE(ramp->enabled());
    // Past the -90 where read-back Euler angles fold.
    EXPECT_LT(engine::Quaternion::Angle(engine::Quaternion::Euler(260, 0, 0), ramp->plane->localRotation()),
              1.5f);
}

// --- TramplinCircle -----------------------------------------------------------------------------------

class TramplinCircleTest : public PropsTest {
protected:
    TramplinCircle* Make(int type) {
        GameObject* root = Child(nullptr, "tramplin_circle", Vector3(0, 0, 40));
        auto* c = root->AddComponent<TramplinCircle>();
        // Off from the start, so that a test can tell whether Activate switched it on (type 1) or
        // did its work at once (type 2).
        c->set_enabled(false);
        c->tramplin_type = type;
        GameObject* platform = Child(root, "platform", Vector3(0, 0.05f, 2));
        // A yaw other than zero shows that the swing changes the pitch and keeps the platform's
        // heading.
        platform->transform()->set_localEulerAngles(Vector3(0, 30, 0));
        c->platfrom_rotate = platform->transform();
        c->expl_point = Child(root, "expl_point")->transform();
        for (int i = 0; i < 2; ++i) c->objects_for_destroy.push_back(Child(root, "bolt"));
        return c;
    }
};

TEST_F(TramplinCircleTest, TypeOneSwingsThePlatformUpOverTime) {
    TramplinCircle* c = Make(1);
    // A separate list of Refs goes on watching the bolts whatever Activate does with its own list.
    std::vector<engine::Ref<GameObject>> bolts(c->objects_for_destroy.begin(), c->objects_for_destroy.end());
    c->Activate();
    EXPECT_TRUE(c->enabled());
    for (auto& b : bolts) EXPECT_FALSE(b);
    RunFrames(12);  // 0.2 s: (0.2 - 0.05) x 3 x 105, give or take a frame
    const float pitch =
        engine::Quaternion::Angle(engine::Quaternion::Euler(0, 30, 0), c->platfrom_rotate->localRotation());
    // The expected angle is 47.25 degrees. One frame is worth 3 x 105 / 60 = 5.25, so the
    // tolerance of 6 allows for one frame either way.
    EXPECT_NEAR(pitch, 0.15f * 3 * 105, 6);
    // By the same formula (0.5 - 0.05) x 3 is 1.35, past the full swing at 1, so the platform must
    // have stopped at 105 and not gone on.
    RunFrames(18);  // 0.5 s: all the way
    const engine::Quaternion up = engine::Quaternion::Euler(105, 30, 0);
    EXPECT_LT(engine::Quaternion::Angle(up, c->platfrom_rotate->localRotation()), 0.1f);
    // After the swing the component has to switch itself off and leave the platform up.
    RunFrames(60 * 2);
    EXPECT_FALSE(c->enabled());
    EXPECT_LT(engine::Quaternion::Angle(up, c->platfrom_rotate->localRotation()), 0.1f);
}

TEST_F(TramplinCircleTest, TypeTwoSnapsAtOnce) {
    TramplinCircle* c = Make(2);
    c->Activate();
    EXPECT_FALSE(c->enabled());
    EXPECT_LT(engine::Quaternion::Angle(engine::Quaternion::Euler(-133.6f, 30, 0),
                                        c->platfrom_rotate->localRotation()),
              0.1f);
    for (auto& b : c->objects_for_destroy) EXPECT_FALSE(b);
}

// --- TramplinJumper -----------------------------------------------------------------------------------

TEST_F(PropsTest, AJumperThrowsItsPlatformUpAndItsBombsGo) {
    GameObject* root = Child(nullptr, "tramplin_jumper", Vector3(0, 0, 60));
    auto* j = root->AddComponent<TramplinJumper>();
    j->platform = Child(root, "platform", Vector3(0, 0.1f, 0));
    j->platform->AddComponent<engine::BoxCollider>()->size = Vector3(3, 0.2f, 2);
    for (int i = 0; i < 2; ++i) j->bombs.push_back(Child(root, "charge"));
    std::vector<engine::Ref<GameObject>> bombs(j->bombs.begin(), j->bombs.end());
    j->Activate();
    for (auto& b : bombs) EXPECT_FALSE(b);
    auto* rb = j->platform->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass, 100);
    EXPECT_EQ(rb->interpolation, engine::RigidbodyInterpolation::Interpolate);
    RunFrames(3);
    // 500 up on 100 kg, less what gravity took in the steps since.
    EXPECT_NEAR(rb->velocity().y, 5, 0.6f);
    EXPECT_GT(j->platform->transform()->position().y, 0.15f);
}

TEST_F(PropsTest, AJumperHitTwiceThrowsItsPlatformOnce) {
    GameObject* root = Child(nullptr, "tramplin_jumper", Vector3(0, 0, 60));
    auto* j = root->AddComponent<TramplinJumper>();
    j->platform = Child(root, "platform", Vector3(0, 0.1f, 0));
    j->platform->AddComponent<engine::BoxCollider>()->size = Vector3(3, 0.2f, 2);
    j->Activate();
    RunFrames(3);
    auto* rb = j->platform->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    const float once = rb->velocity().y;
    j->Activate();
    EXPECT_EQ(j->platform->GetComponents<engine::Rigidbody>().size(), 1u);
    RunFrames(1);
    EXPECT_LT(rb->velocity().y, once) << "no second push: gravity only";
    EXPECT_TRUE(j->activated());
}

TEST_F(TramplinCircleTest, APlatformHitTwiceSpringsOnce) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        TramplinCircle* c = Make(type);
        c->Activate();
        RunFrames(60 * 3);  // played out and switched off
        const engine::Quaternion pose = c->platfrom_rotate->localRotation();
        const bool enabled = c->enabled();
        c->Activate();
        RunFrames(5);  // a second swing would have the platform low again by now
        EXPECT_EQ(c->enabled(), enabled) << "no second swing";
        EXPECT_LT(engine::Quaternion::Angle(c->platfrom_rotate->localRotation(), pose), 0.01f);
        EXPECT_TRUE(c->activated());
    }
}

// --- DynamicObstacle ----------------------------------------------------------------------------------

class DynamicObstacleTest : public PropsTest {
protected:
    // A loose crate resting in the air (no ground needed: it sleeps until knocked).
    DynamicObstacle* MakeCrate(const std::string& tag, float z, bool wake_on_visible = false,
                               int layer = 13) {
        GameObject* go = GameObject::Create(tag);
        go->set_tag(tag);
        go->set_layer(layer);
        go->transform()->set_position(Vector3(0, 1, z));
        go->AddComponent<engine::MeshRenderer>();
        go->AddComponent<engine::BoxCollider>();
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->mass = 10;
        rb->ApplySettings();
        // Added last, because the obstacle looks at its collider and its layer as soon as it is
        // added: one without a collider is gone at once, and one on the car's layer has already
        // changed layer.
        auto* d = go->AddComponent<DynamicObstacle>();
        d->isWakeUpOnVisible = wake_on_visible;
        return d;
    }

    // A zombie as the car's hit logic needs it.
    engine::Collider* MakeZombie(float z) {
        GameObject* go = GameObject::Create("zombie");
        go->set_tag("zombie");
        go->transform()->set_position(Vector3(0, 0, z));
        auto* col = go->AddComponent<engine::BoxCollider>();
        col->isTrigger = true;
        GameObject* body = Child(go, "torso");
        auto* zombie = body->AddComponent<Zombie>();
        zombie->set_enabled(false);
        // The trigger is on the root and the Zombie on the torso below it; the accessor beside the
        // trigger is the link from one to the other.
        go->AddComponent<ZombiePartsAccessor>()->zombie = zombie;
        return col;
    }

    CarController* MakeCar() {
        GameObject* go = GameObject::Create("car");
        go->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* car = go->AddComponent<CarController>();
        // The car does not drive here. It has to exist because kills are counted on it, and the
        // obstacle finds it without being handed it.
        car->set_enabled(false);
        return car;
    }
};

TEST_F(DynamicObstacleTest, SleepsWithItsColliderOffUntilSeen) {
    engine::Camera* cam = MakeCamera(20, false);
    DynamicObstacle* d = MakeCrate("wood_box", 20);
    RunFrames(30);
    auto* col = d->gameObject()->GetComponent<engine::Collider>();
    EXPECT_FALSE(d->enabled());
    EXPECT_FALSE(col->enabled());
    ASSERT_NE(d->rig(), nullptr);
    EXPECT_TRUE(d->rig()->IsSleeping());
    EXPECT_NEAR(d->transform()->position().y, 1, 1e-4f);  // asleep in the air: nothing moved it

    cam->transform()->set_rotation(engine::Quaternion::Euler(0, -90, 0));
    RunFrames(2);
    EXPECT_TRUE(d->seen());
    EXPECT_TRUE(d->enabled());
    EXPECT_TRUE(col->enabled());
    // Being seen switches the component and the collider on, but without isWakeUpOnVisible the
    // body sleeps on until something hits it.
    EXPECT_TRUE(d->rig()->IsSleeping());
}

TEST_F(DynamicObstacleTest, OneThatWakesWhenSeenFalls) {
    MakeCamera(20);
    DynamicObstacle* d = MakeCrate("barrel", 20, true);
    RunFrames(20);
    EXPECT_FALSE(d->rig()->IsSleeping());
    // At 9.81, a third of a second of free fall is about half a metre, so the limit of 5 cm only
    // tells falling from sleeping.
    EXPECT_LT(d->transform()->position().y, 0.95f);
}

TEST_F(DynamicObstacleTest, AnObstacleWithoutAColliderRemovesItself) {
    GameObject* go = GameObject::Create("loose");
    // The Ref is taken before the component is added, since adding it destroys the object and no
    // frame runs in between.
    engine::Ref<GameObject> ref = go;
    go->AddComponent<DynamicObstacle>();
    EXPECT_FALSE(ref);
}

TEST_F(DynamicObstacleTest, APartThrownOffTheCarKeepsFlyingOnTheTriggersLayer) {
    DynamicObstacle* d = MakeCrate("Untagged", 20, false, 9);  // made on the car's layer
    EXPECT_EQ(d->gameObject()->layer(), 14);                   // moved to the triggers' layer
    EXPECT_TRUE(d->enabled());
    EXPECT_TRUE(d->gameObject()->GetComponent<engine::Collider>()->enabled());
    RunFrames(10);
    EXPECT_FALSE(d->rig()->IsSleeping());
    EXPECT_LT(d->transform()->position().y, 0.99f);
}

TEST_F(DynamicObstacleTest, KnockedLooseAndOffScreenItIsDestroyedButNotWhileAsleep) {
    engine::Camera* cam = MakeCamera(20);
    DynamicObstacle* asleep = MakeCrate("wood_box", 18);
    DynamicObstacle* knocked = MakeCrate("wood_box", 22);
    engine::Ref<GameObject> a = asleep->gameObject(), k = knocked->gameObject();
    // Both crates are seen first; the test is about leaving the screen, not about never having
    // been on it.
    RunFrames(2);
    knocked->rig()->WakeUp();
    knocked->rig()->set_velocity(Vector3(0, 0, 1));
    RunFrames(1);
    cam->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    // Both crates are now off screen and differ only in that one was woken and moves, so that is
    // what decides which is destroyed.
    RunFrames(2);
    EXPECT_TRUE(a);
    EXPECT_FALSE(k);
}

// One knock: the obstacle's tag and speed, then whether the zombie dies and whether the obstacle
// breaks with it. The speed that kills lies between 2 and 4; the boxes and the barrel break, the
// snowman and untagged parts survive.
struct KnockCase {
    std::string tag;
    float speed;
    bool kills;
    bool obstacle_destroyed;
};

class DynamicObstacleKnockTest : public DynamicObstacleTest,
                                 public ::testing::WithParamInterface<KnockCase> {};

TEST_P(DynamicObstacleKnockTest, KnockedIntoAZombieFastEnoughItKillsIt) {
    CarController* car = MakeCar();
    DynamicObstacle* d = MakeCrate(GetParam().tag, 20);
    d->rig()->useGravity = false;
    d->rig()->ApplySettings();
    engine::Collider* zombie = MakeZombie(21);
    engine::Ref<GameObject> z = zombie->gameObject(), self = d->gameObject();
    d->rig()->set_velocity(Vector3(0, 0, GetParam().speed));
    // The trigger is called directly instead of letting the two collide, so the obstacle meets the
    // zombie at exactly the speed of the case.
    d->OnTriggerEnter(zombie);
    EXPECT_EQ(!z, GetParam().kills);
    EXPECT_EQ(car->zombies_kill, GetParam().kills ? 1 : 0);
    EXPECT_EQ(!self, GetParam().obstacle_destroyed);
    EXPECT_EQ(zombie->enabled(), !GetParam().kills);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicObstacleKnockTest,
    ::testing::Values(KnockCase{"wood_box", 2, false, false}, KnockCase{"wood_box", 4, true, true},
                      KnockCase{"metal_box", 4, true, true}, KnockCase{"barrel", 4, true, true},
                      KnockCase{"snow_man", 4, true, false}, KnockCase{"Untagged", 4, true, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores and must differ. The cast turns
        // 2.0 into "2", where to_string on the float would give "2.000000", and the speed tells
        // the two wood_box cases apart.
        return info.param.tag + "_" + std::to_string(static_cast<int>(info.param.speed));
    });

TEST_F(DynamicObstacleTest, ASnowmanKnockedIntoAZombieIsPushedAcrossTheRoad) {
    MakeCar();
    DynamicObstacle* d = MakeCrate("snow_man", 20);
    d->rig()->useGravity = false;
    d->rig()->ApplySettings();
    RunFrames(1);
    d->rig()->WakeUp();
    d->rig()->set_velocity(Vector3(0, 0, 4));
    d->OnTriggerEnter(MakeZombie(21));
    // The push takes effect in the physics step. With a mass of 10 it is an impulse of 40, and 40
    // / 10 gives the 4 m/s.
    RunFrames(1);
    // 4 x its mass along the world's left: 4 m/s more that way.
    EXPECT_NEAR(d->rig()->velocity().x, -4, 0.05f);
}

TEST_F(DynamicObstacleTest, OneZombieColliderTouchedTwiceDiesOnce) {
    CarController* car = MakeCar();
    // Snowmen, because they outlive the hit; a wood box would be destroyed by the first touch.
    DynamicObstacle* first = MakeCrate("snow_man", 20);
    DynamicObstacle* second = MakeCrate("snow_man", 22);
    engine::Collider* zombie = MakeZombie(21);
    for (auto* d : {first, second}) {
        d->rig()->set_velocity(Vector3(0, 0, 5));
        d->OnTriggerEnter(zombie);
    }
    EXPECT_EQ(car->zombies_kill, 1);
    // The first touch destroyed the zombie; the second is still known as the same one.
    EXPECT_TRUE(DynamicObstacle::last_trigger_collider == engine::Ref<engine::Collider>(zombie));
    // The second crate recognises the collider through the static shared by all obstacles and
    // stops there, before it looks for an accessor on a zombie that is gone. Resetting that static
    // between tests keeps one test's collider out of the next.
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "accessor")) << ErrorText();
}

TEST_F(DynamicObstacleTest, OnlyZombiesCount) {
    CarController* car = MakeCar();
    DynamicObstacle* d = MakeCrate("wood_box", 20);
    engine::Ref<GameObject> self = d->gameObject();
    GameObject* post = GameObject::Create("post");
    auto* col = post->AddComponent<engine::BoxCollider>();
    // Faster than the speed that kills a zombie, so only the missing tag spares the post and the
    // crate.
    d->rig()->set_velocity(Vector3(0, 0, 6));
    d->OnTriggerEnter(col);
    EXPECT_TRUE(self);
    EXPECT_TRUE(col->enabled());
    EXPECT_EQ(car->zombies_kill, 0);
}

// --- the bus --------------------------------------------------------------------------------------------

// --- IceCrystal and SnowMan ----------------------------------------------------------------------

class IceCrystalTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        IceCrystal::last_crystal = nullptr;
        GameObject* root = Child(nullptr, "ice_crystal", Vector3(0, 0, 30));
        root->AddComponent<engine::BoxCollider>()->isTrigger = true;
        crystal = root->AddComponent<IceCrystal>();
        crystal->set_enabled(false);  // the flame switches it on
        for (int i = 0; i < 3; ++i) {
            GameObject* shard = Child(root, "shard", Vector3(0.4f * i, 1, 0));
            shard->transform()->set_localScale(Vector3(0.6f, 1.5f, 0.6f));
            Body(shard, 5, true);
            crystal->parts.push_back(shard->transform());
            crystal->angles.push_back(1.0f + i);  // 50, 100, 150 degrees a second
        }
        crystal->smoke = Child(root, "smoke");
        crystal->smoke->SetActive(false);
    }
    void TearDown() override {
        IceCrystal::last_crystal = nullptr;
        PropsTest::TearDown();
    }
    IceCrystal* crystal = nullptr;
};

TEST_F(IceCrystalTest, BurntItShrinksSpinsAndSinksThenGoes) {
    engine::Ref<GameObject> go = crystal->gameObject();
    engine::Transform* shard = crystal->parts[1].get();
    RunFrames(30);
    EXPECT_EQ(shard->localScale(), Vector3(0.6f, 1.5f, 0.6f)) << "nothing happens before the flame";
    crystal->set_enabled(true);
    crystal->StartDestroy();
    EXPECT_EQ(IceCrystal::last_crystal.get(), crystal);
    EXPECT_TRUE(crystal->smoke->activeSelf());
    EXPECT_EQ(crystal->smoke->transform()->parent(), nullptr) << "the steam stays where it was";
    RunFrames(2);
    EXPECT_FALSE(go->GetComponent<engine::Collider>());
    EXPECT_FALSE(shard->gameObject()->GetComponent<engine::Rigidbody>());
    RunFrames(60);  // past the first second: a third smaller, turned about its up axis
    EXPECT_NEAR(shard->localScale().y, 1.0f, 1e-3);
    EXPECT_NEAR(shard->localScale().x, 0.4f, 1e-3);
    EXPECT_NEAR(engine::Quaternion::Angle(shard->localRotation(), engine::Quaternion::identity), 100, 4)
        << "100 degrees a second for the first second, then no more";
    EXPECT_NEAR(go->transform()->position().y, -1.0f, 0.1f) << "one unit a second into the ground";
    RunFrames(60 * 2 + 10);
    EXPECT_FALSE(go);
}

TEST_F(IceCrystalTest, ASecondFlameDoesNotStartItAgain) {
    engine::Ref<GameObject> go = crystal->gameObject();
    crystal->set_enabled(true);
    crystal->StartDestroy();
    RunFrames(90);
    crystal->StartDestroy();
    RunFrames(60 + 20);  // 2.8 s after the first flame
    ASSERT_TRUE(go);
    RunFrames(20);  // 3.2 s
    EXPECT_FALSE(go) << "gone on the first flame's clock";
}

TEST_F(PropsTest, ASmashedSnowmanFliesApartAndItsPiecesHalveInAThirdOfASecond) {
    GameObject* root = Child(nullptr, "snowman_broken", Vector3(0, 0, 40));
    auto* sm = root->AddComponent<SnowMan>();
    sm->set_enabled(false);
    sm->col = root->AddComponent<engine::BoxCollider>();
    sm->force_min = 199;
    sm->force_max = 200;  // Range(199, 200) is 199: a known push
    for (int i = 0; i < 3; ++i) {
        GameObject* piece = Child(root, "piece", Vector3(0, 0.5f + 0.8f * i, 0));
        piece->set_layer(13);
        piece->transform()->set_localScale(Vector3(1.0f - 0.2f * i, 1.0f - 0.2f * i, 1.0f - 0.2f * i));
        sm->trans.push_back(piece->transform());
        sm->rigs.push_back(Body(piece, 2, false));
    }
    sm->smoke = Child(root, "smoke");
    sm->smoke->SetActive(false);
    RunFrames(5);
    EXPECT_EQ(sm->trans[0]->localScale(), Vector3(1, 1, 1)) << "switched off, it waits";

    sm->set_enabled(true);
    RunFrames(1);
    // No explosion point: behind and above its middle.
    EXPECT_NEAR(sm->expl_pos().z, 40 - 0.7f, 1e-4);
    EXPECT_NEAR(sm->expl_pos().y, 0.9f, 1e-4);
    EXPECT_TRUE(sm->smoke->activeSelf());
    for (auto& rig : sm->rigs) EXPECT_EQ(rig->gameObject()->layer(), 0);
    engine::Ref<SnowMan> alive = sm;
    engine::Transform* top = sm->trans[2].get();
    engine::Rigidbody* top_body = sm->rigs[2].get();
    const Vector3 blast = sm->expl_pos();
    RunFrames(19);  // 20 steps of 1/60 s: a third of a second
    EXPECT_NEAR(top->localScale().x, 0.3f, 0.02f);
    RunFrames(2);
    EXPECT_FALSE(alive) << "done once the pieces are at half size";
    EXPECT_NEAR(top->localScale().x, 0.3f, 1e-4);
    EXPECT_GT(Vector3::Dot(top_body->velocity(), top->position() - blast), 0.5f)
        << "blown away from the middle";
}

// --- bats and the witch --------------------------------------------------------------------------------

TEST_F(PropsTest, AFlyingBatRisesAlongItsUpAxisForSevenSeconds) {
    GameObject* go = Child(nullptr, "bat", Vector3(0, 2, 10));
    go->transform()->set_rotation(engine::Quaternion::Euler(180, 0, 0));  // hanging: its up is down
    auto* bat = go->AddComponent<TheBat>();
    RunFrames(60);
    EXPECT_NEAR(go->transform()->position().y, 2 - 3, 0.06f) << "a hanging bat drops";
    RunFrames(60 * 6 + 10);
    EXPECT_FALSE(bat->enabled());
    const float y = go->transform()->position().y;
    RunFrames(30);
    EXPECT_EQ(go->transform()->position().y, y);
}

class MoonWitchTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        moon = Child(nullptr, "moon", Vector3(-200, 80, 0));
        GameObject* go = Child(moon, "witch");
        // Its right axis runs against the moon's x.
        go->transform()->set_localRotation(engine::Quaternion::Euler(0, 180, 0));
        witch = go->AddComponent<MoonWitch>();
    }
    GameObject* moon = nullptr;
    MoonWitch* witch = nullptr;
};

TEST_F(MoonWitchTest, ItWaitsCrossesToTheOtherSpawnLeavesTheViewAndStartsOver) {
    RunFrames(1);
    const int dir = witch->dir();
    const Vector3 from = dir == -1 ? witch->spawn_pos_right : witch->spawn_pos_left;
    const Vector3 to = dir == -1 ? witch->spawn_pos_left : witch->spawn_pos_right;
    EXPECT_EQ(witch->transform()->localPosition(), from);
    EXPECT_EQ(witch->transform()->localScale().x < 0, dir == 1) << "mirrored on the left-hand start";
    EXPECT_GE(witch->start_time, 3);
    EXPECT_LE(witch->start_time, 6);
    const int wait_frames = static_cast<int>(witch->start_time * 60);
    RunFrames(wait_frames - 2);
    EXPECT_EQ(witch->transform()->localPosition(), from) << "still waiting";
    // Then it flies towards the far spawn every frame until it is past it, and starts over.
    float last_x = from.x, last_timer = witch->timer();
    bool restarted = false;
    for (int i = 0; i < 60 && !restarted; ++i) {
        RunFrames(1);
        const float x = witch->transform()->localPosition().x;
        if (witch->timer() < last_timer) {
            restarted = true;
            EXPECT_TRUE(dir == -1 ? last_x >= to.x : last_x <= to.x) << "left the view past the far spawn";
            break;
        }
        EXPECT_TRUE(dir == -1 ? x >= last_x : x <= last_x) << "always on its way";
        last_x = x;
        last_timer = witch->timer();
    }
    ASSERT_TRUE(restarted) << "it never left the moon";
    const Vector3 again = witch->transform()->localPosition();
    EXPECT_TRUE(again == witch->spawn_pos_left || again == witch->spawn_pos_right) << "back at a spawn";
    EXPECT_GE(witch->start_time, 3);
}

// --- floating debris and falling canisters ------------------------------------------------------------

TEST_F(PropsTest, FloatingDebrisBobsDriftsBackAndIsPutBackWhenItsTileRecycles) {
    GameObject* tile = Child(nullptr, "water_tile", Vector3(0, 0, 100));
    GameObject* go = Child(tile, "crate", Vector3(-8, 0.2f, 5));
    auto* f = go->AddComponent<FloatingObject>();
    RunFrames(1);
    EXPECT_GE(f->random_speed(), 1.5f);  // a bobbing speed drawn between 1.5 and 2.5
    EXPECT_LE(f->random_speed(), 2.5f);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 240; ++i) {
        RunFrames(1);
        low = std::min(low, go->transform()->position().y);
        high = std::max(high, go->transform()->position().y);
    }
    EXPECT_NEAR(high - low, 0.2f, 0.02f);
    EXPECT_NEAR(go->transform()->position().z, 105 - 0.5f * 241 / 60.0f, 0.02f);
    tile->transform()->set_position(Vector3(0, 0, 660));  // the tile jumped a strip ahead
    f->ResetPosition();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(-8, 0.2f, 5));
}

class FuelCanisterTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        GameObject* road = GameObject::Create("road");
        road->set_layer(FuelCanisterObstacle::kRoadLayer);
        road->transform()->set_position(Vector3(0, -0.5f, 50));
        road->AddComponent<engine::BoxCollider>()->size = Vector3(12, 1, 200);
    }
    GameObject* Canister(Vector3 at) {
        GameObject* go = GameObject::Create("canister");
        go->set_layer(13);
        go->transform()->set_position(at);
        go->AddComponent<engine::BoxCollider>()->size = Vector3(0.4f, 0.6f, 0.3f);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->mass = 5;
        rb->ApplySettings();
        go->AddComponent<FuelCanisterObstacle>();
        return go;
    }
    // A car-sized block on the car's layer, standing on the road.
    GameObject* CarRoof(float z) {
        GameObject* go = GameObject::Create("car");
        go->set_layer(9);
        go->transform()->set_position(Vector3(0, 1, z));
        go->AddComponent<engine::BoxCollider>()->size = Vector3(2, 2, 4);
        return go;
    }
};

TEST_F(FuelCanisterTest, ItBlowsUpOnTheRoad) {
    engine::Ref<GameObject> c = Canister(Vector3(0, 4, 50));
    RunFrames(20);
    EXPECT_TRUE(c) << "still falling";
    RunFrames(60);
    EXPECT_FALSE(c);
}

TEST_F(FuelCanisterTest, FallingOnTheCarItBouncesOffAndBlowsUpOnlyWhenItReachesTheRoad) {
    CarRoof(30);
    engine::Ref<GameObject> c = Canister(Vector3(0.6f, 5, 30));
    bool touched_roof = false;
    for (int i = 0; i < 60 && c; ++i) {
        RunFrames(1);
        if (c && c->transform()->position().y < 2.6f && c->transform()->position().y > 1.8f)
            touched_roof = true;
    }
    ASSERT_TRUE(c) << "the car's roof is not the road";
    EXPECT_TRUE(touched_roof);
    EXPECT_GT(c->transform()->position().y, 1.9f) << "it rests on the roof";
    c->GetComponent<engine::Rigidbody>()->set_velocity(Vector3(6, 0, 0));  // slides off the side
    for (int i = 0; i < 180 && c; ++i) RunFrames(1);
    EXPECT_FALSE(c);
}

TEST_F(FuelCanisterTest, AfterTheFinishItOnlyFalls) {
    CarController::is_finished = true;
    engine::Ref<GameObject> c = Canister(Vector3(0, 3, 60));
    RunFrames(120);
    EXPECT_TRUE(c);
    EXPECT_LT(c->transform()->position().y, 0.5f);
    CarController::is_finished = false;
}

TEST_F(PropsTest, TheBusBlowsUpOnItsAnimationsEvent) {
    GameObject* go = GameObject::Create("crash");
    auto* bus = go->AddComponent<BusDestroy>();
    bus->expl = Child(go, "explosion");
    bus->expl->SetActive(false);
    // The handler goes by the event's name: any other event in the clip must leave the explosion
    // hidden.
    bus->OnAnimationEvent("Step");
    EXPECT_FALSE(bus->expl->activeSelf());
    bus->OnAnimationEvent("Explosion");
    EXPECT_TRUE(bus->expl->activeSelf());
}

// --- the real content ----------------------------------------------------------------------------------

class PropTemplatesTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        UseRepoContent();
        // Cleared after the switch to the repository's content, so that nothing cached from the
        // test content is handed out; TearDown clears it again for the tests that follow.
        engine::Resources::ClearCache();
        ASSERT_TRUE(engine::Physics::LoadSettings(RepoContent() / "physics.json"));
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        PropsTest::TearDown();
    }

    GameObject* Load(const std::string& name, Vector3 at = Vector3(0, 0, 0)) {
        auto tpl = engine::Resources::Load<engine::Template>(name);
        // A missing template gives null, which the callers either assert on or skip.
        if (!tpl) return nullptr;
        // Turned by 180 degrees to face down the road towards smaller z, the way the zombies walk.
        return engine::Instantiate(*tpl, at, engine::Quaternion::Euler(0, 180, 0));
    }

    static void CollectTags(GameObject* go, std::set<std::string>& out) {
        out.insert(go->tag());
        // Goes through the whole tree, and the set keeps one entry per tag however many objects or
        // templates share it.
        for (auto* child : go->transform()->children()) CollectTags(child->gameObject(), out);
    }
};

const char* const kZombies[] = {"zombie_walk",        "zombie_with_barrel", "zombie_crawl",
                                "zombie_run",         "zombie_fat",         "zombie_tank",
                                "zombie_with_shield", "zombie_run_reverse"};

TEST_F(PropTemplatesTest, EveryZombieTemplateIsWiredForTheCarAndItsClips) {
    std::set<ZombieType> types;
    for (const char* name : kZombies) {
        SCOPED_TRACE(name);
        GameObject* go = Load(name, Vector3(0, 0, 10));
        ASSERT_NE(go, nullptr) << ErrorText();
        EXPECT_TRUE(go->CompareTag("zombie"));
        auto* zpa = go->GetComponent<ZombiePartsAccessor>();
        ASSERT_NE(zpa, nullptr);
        ASSERT_TRUE(zpa->zombie);
        Zombie* z = zpa->zombie.get();
        types.insert(z->type);
        // Zombie, animation and trigger all start switched off in the template; the zombie wakes
        // when a camera sees it.
        EXPECT_FALSE(z->enabled());
        EXPECT_EQ(z->ztr.get(), go->transform());
        ASSERT_TRUE(z->anim);
        EXPECT_FALSE(z->anim->enabled());
        // The Zombie hears the cameras: it sits on something they can see.
        EXPECT_NE(z->gameObject()->GetComponent<engine::Renderer>(), nullptr);
        auto* trigger = go->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_FALSE(trigger->enabled());
        // A length above zero shows that the clip named in the template was found; the name is
        // printed if not.
        EXPECT_GT(z->anim->Length(z->anim->clip), 0) << z->anim->clip;
        if (z->type == ZombieType::with_barrel) {
            EXPECT_GT(z->anim->Length("barrel_throw"), 0.4f);
            ASSERT_TRUE(z->barrel);
            EXPECT_TRUE(z->barrel->CompareTag("barrel_throw"));
            EXPECT_NE(z->barrel->GetComponent<engine::Collider>(), nullptr);
        }
        if (z->type == ZombieType::with_barrel || z->type == ZombieType::tank) {
            EXPECT_GT(z->anim->Length("walk"), 0);
        }
        if (z->type == ZombieType::tank) {
            EXPECT_GT(z->anim->Length("big_throw"), 0.9f);
            EXPECT_TRUE(z->barrel_trans);
            EXPECT_TRUE(zpa->barrel_fire);
            EXPECT_GT(z->health, 1);
        }
        if (zpa->parts_type == ZombieTypeParts::zombie_crawl_parts ||
            zpa->parts_type == ZombieTypeParts::zombie_run_parts) {
            EXPECT_TRUE(zpa->parts_spawn_pivot);
        }
    }
    // Eight templates must give eight different types; if two shared a type, the set would hold
    // seven.
    EXPECT_EQ(types.size(), 8u);
}

TEST_F(PropTemplatesTest, MainListsNinePartSetsThatComeApartIntoBodies) {
    auto main_data = engine::Resources::Load<engine::Template>("_MainData");
    ASSERT_TRUE(main_data);
    GameObject* main_go = engine::Instantiate(*main_data);
    ASSERT_NE(main_go, nullptr) << ErrorText();
    auto* main = main_go->GetComponent<Main>();
    // In the order a killed zombie's part type indexes them.
    const char* const in_order[] = {"zombie1_full_v1_parts", "zombie1_full_v2_parts", "zombie1_full_v3_parts",
                                    "zombie1_full_v4_parts", "zombie_barrel_parts",   "zombie_crawl_parts",
                                    "zombie_fat_parts",      "zombie_run_parts",      "zombie_tank_parts"};
    ASSERT_EQ(main->zombie_parts_array.size(), std::size(in_order));
    for (size_t i = 0; i < main->zombie_parts_array.size(); ++i) {
        const std::string& name = main->zombie_parts_array[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(name, in_order[i]);
        GameObject* set_go = Load(name, Vector3(0, 0, 10));
        ASSERT_NE(set_go, nullptr) << ErrorText();
        EXPECT_FALSE(set_go->activeSelf());  // it bursts when switched on
        auto* set = set_go->GetComponent<ZombieParts>();
        ASSERT_NE(set, nullptr);
        EXPECT_GE(set->rigs.size(), 6u);
        EXPECT_FALSE(set->rigs_for_camera.empty());
        for (auto& rig : set->rigs) {
            ASSERT_TRUE(rig);
            EXPECT_EQ(rig->gameObject()->layer(), 12);
            EXPECT_NE(rig->gameObject()->GetComponent<engine::Collider>(), nullptr);
            EXPECT_FALSE(rig->gameObject()->GetComponentsInChildren<engine::Renderer>(true).empty());
        }
        for (auto& rig : set->rigs_for_camera)
            EXPECT_NE(std::find(set->rigs.begin(), set->rigs.end(), rig), set->rigs.end());
    }
}

TEST_F(PropTemplatesTest, APartSetFromTheContentBurstsOnTheRoad) {
    GameObject* ground = GameObject::Create("ground");
    ground->set_layer(15);
    // A box one high centred at -0.5 puts the road's surface at y = 0, level with the point where
    // the set is placed.
    ground->transform()->set_position(Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->size = Vector3(20, 1, 400);
    MakeCamera(10);
    GameObject* set_go = Load("zombie1_full_v1_parts", Vector3(0, 0, 10));
    ASSERT_NE(set_go, nullptr);
    // Activation is the trigger: the set was loaded inactive and bursts now.
    set_go->SetActive(true);
    RunFrames(3);
    auto* set = set_go->GetComponent<ZombieParts>();
    int moving = 0;
    for (auto& rig : set->rigs) moving += rig->velocity().magnitude() > 0.3f ? 1 : 0;
    // One body may stay below 0.3 m/s without failing the test; the rest must be flying.
    EXPECT_GE(moving, static_cast<int>(set->rigs.size()) - 1);
}

TEST_F(PropTemplatesTest, EveryPropTemplateLoadsWithItsReferencesSet) {
    const char* const props[] = {"prop_barrel",
                                 "prop_barrel_big",
                                 "prop_barrel_corpses",
                                 "prop_corpses",
                                 "prop_wood_box_pack",
                                 "prop_wood_barrier",
                                 "prop_bird",
                                 "prop_bird_spawn",
                                 "prop_bus",
                                 "prop_bomb",
                                 "prop_yama",
                                 "prop_pumpkin",
                                 "prop_bat",
                                 "prop_ramp",
                                 "prop_tramplin_crush",
                                 "prop_tramplin_barrel",
                                 "prop_tramplin_circle",
                                 "prop_tramplin_jumper",
                                 "prop_checkpoint"};
    for (const char* name : props) {
        SCOPED_TRACE(name);
        GameObject* go = Load(name, Vector3(0, 0, 30));
        ASSERT_NE(go, nullptr) << ErrorText();
        for (auto* a : go->GetComponentsInChildren<DynamicAccessor>(true))
            for (auto& rig : a->rigs) EXPECT_TRUE(rig);
        // Each block applies only to templates that carry the component, so one loop serves all
        // the props and the others pass through.
        if (auto* t = go->GetComponent<Tramplin>()) {
            EXPECT_TRUE(t->plane);
            // StartCrush ignores a deck that is already loose, so a template saved without the
            // kinematic flag would never collapse.
            EXPECT_TRUE(t->plane->isKinematic);
            EXPECT_TRUE(t->palki_destructor);
            EXPECT_FALSE(t->for_destroy.empty());
        }
        if (auto* t = go->GetComponent<TramplinBarrel>()) {
            EXPECT_TRUE(t->plane);
            EXPECT_TRUE(t->barrel);
            // The same starting pitch as in the tipping tests, so their 300 to 280 holds for the
            // real ramp too.
            EXPECT_NEAR(t->plane->localEulerAngles().x, 300, 0.01f);
        }
        if (auto* t = go->GetComponent<TramplinCircle>()) {
            EXPECT_TRUE(t->platfrom_rotate);
            EXPECT_TRUE(t->expl_point);
            // Activate does the switching on; the template must not come with it running.
            EXPECT_FALSE(t->enabled());
        }
        if (auto* t = go->GetComponent<TramplinJumper>()) {
            EXPECT_TRUE(t->platform && t->expl_pivot_1 && t->expl_pivot_2);
            EXPECT_EQ(t->bombs.size(), 2u);
        }
        if (auto* c = go->GetComponent<Checkpoint>()) {
            EXPECT_TRUE(c->lamp && c->turnpike && c->marker && c->coins);
            EXPECT_FALSE(c->lamp->activeSelf());
        }
        for (auto* bus : go->GetComponentsInChildren<BusDestroy>(true)) EXPECT_TRUE(bus->expl);
    }
}

TEST_F(PropTemplatesTest, EveryTagTheTemplatesUseIsKnown) {
    const auto& known = engine::Physics::tags();
    std::set<std::string> used;
    for (const auto& entry : std::filesystem::directory_iterator(RepoContent() / "templates")) {
        const std::string name = entry.path().stem().string();
        if (!name.starts_with("zombie") && !name.starts_with("prop_")) continue;
        // A template that fails to load is passed over here; the tests above assert that the ones
        // they list do load.
        if (GameObject* go = Load(name)) CollectTags(go, used);
    }
    // Plain objects carry this default tag, which need not be in the list.
    used.erase("Untagged");
    // An empty set would let the loop below pass without checking anything.
    ASSERT_FALSE(used.empty());
    for (const auto& tag : used) EXPECT_NE(std::find(known.begin(), known.end(), tag), known.end()) << tag;
}

TEST_F(PropTemplatesTest, ARealZombieWakesWhenSeenAndWalksTheRoad) {
    GameObject* ground = GameObject::Create("ground");
    ground->set_layer(15);
    ground->transform()->set_position(Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->size = Vector3(20, 1, 400);
    engine::Camera* cam = MakeCamera(20, false);
    GameObject* go = Load("zombie_walk", Vector3(0, 0.05f, 20));
    ASSERT_NE(go, nullptr);
    Zombie* z = go->GetComponent<ZombiePartsAccessor>()->zombie.get();
    RunFrames(10);
    // Ten frames with the camera turned away must not move it at all.
    EXPECT_FLOAT_EQ(go->transform()->position().z, 20);
    cam->transform()->set_rotation(engine::Quaternion::Euler(0, -90, 0));
    // One frame for the zombie to be seen and sixty to walk: one second, so the distance covered
    // equals its speed.
    RunFrames(61);
    EXPECT_TRUE(z->is_init());
    EXPECT_NEAR(go->transform()->position().z, 20 - z->speed, 0.02f);
    EXPECT_TRUE(z->anim->IsPlaying("walk"));
}

TEST_F(PropTemplatesTest, TheHangingBatFluttersOnceSeenAndDropsWhenHit) {
    auto tpl = engine::Resources::Load<engine::Template>("prop_bat_hanging");
    ASSERT_TRUE(tpl);
    GameObject* root = engine::Instantiate(*tpl, Vector3(0, 0, 20), engine::Quaternion::identity);
    ASSERT_TRUE(root);
    auto* rest = root->GetComponentInChildren<TheBatOnVisible>(true);
    auto* flight = root->GetComponentInChildren<TheBat>(true);
    ASSERT_TRUE(rest && flight && rest->anim && rest->col);
    engine::Camera* cam = MakeCamera(20, false);
    RunFrames(5);
    EXPECT_FALSE(rest->is_woken());
    EXPECT_FALSE(rest->col->enabled()) << "asleep until seen";
    cam->transform()->set_rotation(engine::Quaternion::Euler(0, -90, 0));
    RunFrames(2);
    EXPECT_TRUE(rest->is_woken());
    EXPECT_TRUE(rest->col->enabled());
    EXPECT_TRUE(rest->anim->IsPlaying("bat_idle"));
    // From a random point no later than three quarters into the clip.
    EXPECT_LE(rest->anim->time("bat_idle"), 0.75f * rest->anim->Length("bat_idle") + 0.05f);
    // Hit: the car switches its flight on, and a hanging bat's up points down.
    const float y = flight->transform()->position().y;
    flight->set_enabled(true);
    RunFrames(30);
    EXPECT_NEAR(flight->transform()->position().y, y - 1.5f, 0.06f);
    EXPECT_TRUE(rest->anim->IsPlaying("bat_fly"));
}

TEST_F(PropTemplatesTest, TheTestRoadLoads) {
    ASSERT_TRUE(engine::SceneLoader::LoadFile(RepoContent() / "scenes" / "test_zombies.json", 0))
        << ErrorText();
    EXPECT_NE(GameObject::Find("finish"), nullptr);
    // Inactive and disabled objects are counted too, since the zombies start switched off.
    EXPECT_EQ(engine::FindObjectsOfType<Zombie>(true).size(), 8u);
    EXPECT_NE(engine::FindObjectOfType<Tramplin>(true), nullptr);
    EXPECT_NE(engine::FindObjectOfType<TramplinJumper>(true), nullptr);
}

}  // namespace
}  // namespace game
