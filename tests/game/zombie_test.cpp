// Zombies: waking when seen, walking glued to the ground, the two throwing kinds, the part sets
// that replace a killed zombie, corpses and the self-destroying objects (the riding bird).
#include <cmath>
#include <string>

#include "GameTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/core/EngineAssembly.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "game/vehicle/CarController.h"
#include "game/world/DynamicObstacle.h"
#include "game/world/Zombie.h"
#include "game/world/ZombieCorpses.h"
#include "game/world/ZombieParts.h"
#include "game/world/ZombiePartsAccessor.h"
#include "game/world/objDestructor.h"
#include "game/world/objDestructorHints.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// A zombie as the templates build one: the root moves (ztr) and carries the car's trigger, the
// accessor and the animation; the Zombie sits on the torso, which the cameras see.
constexpr const char* kZombieTemplate = R"({
 "name": "zombie_unit", "id": 1, "layer": 11, "tag": "zombie",
 "components": [
  {"$type": "BoxCollider", "$id": 2, "$enabled": false, "isTrigger": true, "center": [0, 0.9, 0], "size": [0.6, 1.8, 0.6]},
  {"$type": "Animation", "$id": 3, "$enabled": false, "clips": ["walk", "barrel_throw", "big_throw"], "clip": "walk"},
  {"$type": "ZombiePartsAccessor", "$id": 4, "zombie": {"ref": 11}}
 ],
 "children": [
  {"name": "torso", "id": 10, "layer": 11, "transform": {"position": [0, 1.2, 0], "scale": [0.4, 0.5, 0.25]},
   "components": [
    {"$type": "MeshRenderer", "$id": 12, "mesh": "box"},
    {"$type": "Zombie", "$id": 11, "$enabled": false, "anim": {"ref": 1}, "ztr": {"ref": 1}, "barrel": {"ref": 20},
     "barrel_trans": {"ref": 20}, "go_OnVisible": {"ref": 30}}
   ]},
  {"name": "barrel", "id": 20, "layer": 13, "tag": "barrel_throw", "transform": {"position": [0, 1.2, 0.35]},
   "components": [{"$type": "BoxCollider", "$id": 21, "$enabled": false, "size": [0.4, 0.55, 0.4]}]},
  {"name": "sign", "id": 30, "active": false}
 ]
})";

class ZombieTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Physics::Reset();
        engine::AssembleEngine();  // the physics reset took its world out of the frame
        engine::Random::InitState(7);
        for (const char* clip : {"walk", "barrel_throw", "big_throw"})
            WriteContent(
                std::string("anim/") + clip + ".json",
                R"({"length": 1.0, "wrap": "loop", "curves": [{"path": "torso", "property": "localRotation",
                             "keys": [[0, 0, 0, 0], [1, 0, 10, 0]]}]})");
        WriteContent("templates/zombie_unit.json", kZombieTemplate);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Physics::Reset();
        GameTest::TearDown();
    }

    // The road: a slab whose top is at y = 0 (tilted by `pitch` degrees about x).
    GameObject* MakeGround(float pitch = 0, float z = 0) {
        GameObject* g = GameObject::Create("ground");
        g->set_layer(15);
        // The slab is 1 thick and centred at -0.5, which puts its top at 0. It reaches 200 to
        // either side of z.
        g->transform()->set_position(Vector3(0, -0.5f, z));
        g->transform()->set_rotation(engine::Quaternion::Euler(pitch, 0, 0));
        g->AddComponent<engine::BoxCollider>()->size = Vector3(20, 1, 400);
        return g;
    }

    // A side-view camera at +x looking across the road at `z`; `seeing` false turns it away.
    engine::Camera* MakeCamera(float z, bool seeing = true) {
        GameObject* go = GameObject::Create("camera");
        go->transform()->set_position(Vector3(14, 2, z));
        // With no turn an object looks along +z. A yaw of -90 points the camera along -x, from x =
        // 14 back over the road, and +90 points it away.
        go->transform()->set_rotation(engine::Quaternion::Euler(0, seeing ? -90.0f : 90.0f, 0));
        auto* cam = go->AddComponent<engine::Camera>();
        cam->isMain = true;
        return cam;
    }

    // A car that only stands or coasts at a set speed: its race code stays off.
    CarController* MakeCar(float z, float speed_kmh) {
        GameObject* go = GameObject::Create("car");
        go->transform()->set_position(Vector3(0, 1, z));
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // Gravity is off so that the car holds its height and speed even in tests that make no
        // ground.
        rb->useGravity = false;
        auto* car = go->AddComponent<CarController>();
        car->set_enabled(false);
        // Dividing by 3.6 turns km/h into units per second: 50 becomes 13.89.
        rb->set_velocity(Vector3(0, 0, speed_kmh / 3.6f));
        return car;
    }

    // The default yaw of 180 faces the zombie along -z. Type and speed are set before any frame
    // runs, so they are in place when it wakes. Returns null if the template cannot be loaded or
    // built.
    Zombie* MakeZombie(ZombieType type, Vector3 at, float speed, float yaw = 180) {
        auto tpl = engine::Resources::Load<engine::Template>("zombie_unit");
        if (!tpl) return nullptr;
        GameObject* go = engine::Instantiate(*tpl, at, engine::Quaternion::Euler(0, yaw, 0));
        if (!go) return nullptr;
        Zombie* z = go->GetComponentInChildren<Zombie>(true);
        z->type = type;
        z->speed = speed;
        return z;
    }

    // The Zombie component sits on the torso, 1.2 above the feet, so tests must reach the object
    // that moves, and its position, through ztr.
    static GameObject* Root(Zombie* z) { return z->ztr->gameObject(); }
    static Vector3 Pos(Zombie* z) { return z->ztr->position(); }
};

// --- waking up --------------------------------------------------------------------------------

TEST_F(ZombieTest, StaysDormantUntilACameraSeesItThenWakesOnce) {
    MakeGround();
    engine::Camera* cam = MakeCamera(20, false);
    Zombie* z = MakeZombie(ZombieType::walk, Vector3(0, 0.05f, 20), 0.3f);
    ASSERT_NE(z, nullptr);
    // One second is long enough for a waking zombie to have covered 0.3, so an unchanged z shows
    // that it slept.
    RunFrames(60);
    EXPECT_FALSE(z->is_init());
    EXPECT_FALSE(z->enabled());
    EXPECT_FALSE(Root(z)->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(z->go_OnVisible->activeSelf());
    EXPECT_FLOAT_EQ(Pos(z).z, 20);

    cam->transform()->set_rotation(engine::Quaternion::Euler(0, -90, 0));
    RunFrames(2);
    EXPECT_TRUE(z->is_init());
    EXPECT_TRUE(z->enabled());
    EXPECT_TRUE(Root(z)->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(z->go_OnVisible->activeSelf());
    ASSERT_TRUE(z->anim);
    EXPECT_TRUE(z->anim->enabled());
    EXPECT_TRUE(z->anim->IsPlaying("walk"));
    EXPECT_LT(Pos(z).z, 20);

    // Out of sight again it keeps walking: only the first sight matters.
    cam->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    // The position is taken after the camera has turned away, so the later comparison measures
    // unseen walking alone.
    const float before = Pos(z).z;
    RunFrames(30);
    EXPECT_TRUE(z->enabled());
    EXPECT_LT(Pos(z).z, before);
}

// Speed 0 keeps both in place and in view, so the clip time is the one thing compared.
TEST_F(ZombieTest, StartsItsClipAtARandomPointOfIt) {
    MakeGround();
    MakeCamera(20);
    Zombie* a = MakeZombie(ZombieType::walk, Vector3(-1, 0.05f, 20), 0);
    Zombie* b = MakeZombie(ZombieType::walk, Vector3(1, 0.05f, 20), 0);
    RunFrames(1);
    ASSERT_TRUE(a->is_init() && b->is_init());
    // Two zombies seen in the same frame do not step in time.
    EXPECT_NE(a->anim->time("walk"), b->anim->time("walk"));
    EXPECT_GE(a->anim->time("walk"), 0);
    // The slack of 0.05 allows for the frame that may already have played after the random start.
    EXPECT_LE(a->anim->time("walk"), a->anim->Length("walk") + 0.05f);
}

// --- walking ------------------------------------------------------------------------------------

TEST_F(ZombieTest, WalksTowardsTheCarAtItsSpeedGluedToTheGround) {
    MakeGround();
    MakeCamera(20);
    // Placed a little above the road: the first frame puts it down.
    Zombie* z = MakeZombie(ZombieType::walk, Vector3(0, 0.8f, 20), 0.3f);
    RunFrames(2);  // seen at the end of the first, walking from the second
    EXPECT_NEAR(Pos(z).y, 0.05f, 1e-3f);
    // Measured after the zombie has been set down, so that waking and placing do not count as
    // walking.
    const float z0 = Pos(z).z;
    RunFrames(120);
    // 120 frames are two seconds, and 0.3 x 2 = 0.6 towards the car.
    EXPECT_NEAR(Pos(z).z, z0 - 0.3f * 2, 0.01f);
    EXPECT_NEAR(Pos(z).y, 0.05f, 1e-3f);
    EXPECT_NEAR(Pos(z).x, 0, 1e-4f);
}

// The bounds are for the dot product of the body's up with the ground normal: 1 means lying on the
// slope, and cos 12 degrees, about 0.978, means upright.
struct TiltCase {
    ZombieType type;
    // How far up has turned towards the ground normal a few frames after waking (cosine).
    float lo, hi;
};

class ZombieTiltTest : public ZombieTest, public ::testing::WithParamInterface<TiltCase> {};

// The speed is 0, so the ground under the body stays the same and only its turning is measured.
TEST_P(ZombieTiltTest, CrawlersAndRunnersLieOnTheSlopeOthersStayUpright) {
    const float slope = 12;
    // The slab tilts about its own centre, so it is centred under the zombie. Centred at z = 0,
    // its surface at z = 20 would lie about 4.25 away from height 0.
    MakeGround(-slope, 20);
    MakeCamera(20);
    Zombie* z = MakeZombie(GetParam().type, Vector3(0, 0.5f, 20), 0, 0);
    const Vector3 normal = engine::Quaternion::Euler(-slope, 0, 0) * Vector3(0, 1, 0);
    RunFrames(6);
    const float early = Vector3::Dot(z->ztr->up(), normal);
    EXPECT_GE(early, GetParam().lo);
    EXPECT_LE(early, GetParam().hi);
    // The crawler is still turning at the early check, so it gets four more seconds to show that
    // it does reach the slope.
    if (GetParam().type == ZombieType::crawl) {
        RunFrames(240);
        EXPECT_GT(Vector3::Dot(z->ztr->up(), normal), 0.9999f);
    }
    if (GetParam().type == ZombieType::crawl || GetParam().type == ZombieType::run) {
        // Whatever way it was placed, a tilting body ends up facing down the road.
        EXPECT_LT(z->ztr->forward().z, -0.9f);
    } else {
        EXPECT_NEAR(z->ztr->up().y, 1, 1e-5f);
    }
}

// The crawler's bounds, 0.983 and 0.992, are the cosines of about 10.6 and 7.3 degrees: it has
// left the 12 degrees of an upright body but has not reached 0.
INSTANTIATE_TEST_SUITE_P(Types, ZombieTiltTest,
                         ::testing::Values(
                             // 50 x frame time a frame: on the slope within a few frames.
                             TiltCase{ZombieType::run, 0.9999f, 1.0f},
                             // 3 x frame time a frame: still turning.
                             TiltCase{ZombieType::crawl, 0.983f, 0.992f},
                             // cos 12 degrees: upright.
                             TiltCase{ZombieType::walk, 0.9781f, 0.9782f},
                             TiltCase{ZombieType::fat, 0.9781f, 0.9782f}));

TEST_F(ZombieTest, OverAGapItIsMarkedAndStandsStill) {
    MakeCamera(20);
    Zombie* z = MakeZombie(ZombieType::walk, Vector3(0, 0.05f, 20), 0.3f);
    const std::string name = Root(z)->name();
    RunFrames(30);
    EXPECT_EQ(Root(z)->name(), "_!error_" + name);
    EXPECT_FALSE(z->enabled());
    EXPECT_FLOAT_EQ(Pos(z).z, 20);
}

// The argument true is what suppresses the mark and the switching off. The template leaves the
// component disabled, so it is enabled by hand first; otherwise the last check could not hold.
TEST_F(ZombieTest, TheEndlessRoadPlacesOverAGapWithoutMarking) {
    Zombie* z = MakeZombie(ZombieType::walk, Vector3(0, 0.05f, 20), 0.3f);
    z->set_enabled(true);
    const std::string name = Root(z)->name();
    z->SetPosition(true);
    EXPECT_EQ(Root(z)->name(), name);
    EXPECT_TRUE(z->enabled());
}

TEST_F(ZombieTest, TheGroundRayReachesSevenUnits) {
    MakeGround();
    Zombie* near = MakeZombie(ZombieType::walk, Vector3(-2, 6.9f, 20), 0);
    Zombie* far = MakeZombie(ZombieType::walk, Vector3(2, 7.1f, 20), 0);
    near->SetPosition(false);
    far->SetPosition(false);
    EXPECT_NEAR(Pos(near).y, 0.05f, 1e-3f);
    EXPECT_FALSE(far->enabled());
    EXPECT_FLOAT_EQ(Pos(far).y, 7.1f);
}

// Levels place zombies with their feet on the road (a mesh); the ray must not start in its surface.
TEST_F(ZombieTest, PlacedStandingOnTheRoadItFindsTheGround) {
    GameObject* road = GameObject::Create("road");
    road->set_layer(15);
    // A flat strip at height 0 forms the road here, in place of the box slab used elsewhere. The
    // mesh is set before the collider is added, as the collider is given none of its own.
    road->AddComponent<engine::MeshFilter>()->set_mesh(
        engine::Mesh::RoadStrip({engine::Vector2(-20, 0), engine::Vector2(100, 0)}, 12, 1));
    road->AddComponent<engine::MeshCollider>();
    // Height 0 lies exactly in the road's surface. Finding the ground must still lift the root to
    // its usual 0.05.
    Zombie* z = MakeZombie(ZombieType::walk, Vector3(0, 0, 20), 0);
    const std::string name = Root(z)->name();
    z->SetPosition(false);
    EXPECT_EQ(Root(z)->name(), name);
    EXPECT_NEAR(Pos(z).y, 0.05f, 1e-3f);
}

TEST_F(ZombieTest, NeitherMovesNorThrowsUnlessTimeRunsAtFullSpeed) {
    MakeGround();
    MakeCamera(5);
    MakeCar(0, 50);
    // At 50 km/h a barrel is thrown from 10.714 away, so at 8 this zombie is well within reach and
    // the time scale alone holds it back.
    Zombie* barrel = MakeZombie(ZombieType::with_barrel, Vector3(0, 0.05f, 8), 0.3f);
    RunFrames(1);  // seen and placed
    ASSERT_TRUE(barrel->is_init());
    // 0 stands for a pause and 0.5 for slow motion; both must block walking and throwing alike.
    for (float scale : {0.0f, 0.5f}) {
        engine::Time::SetTimeScale(scale);
        const Vector3 before = Pos(barrel);
        RunFrames(20);
        // Exact equality is meant: not even a scaled-down step is allowed.
        EXPECT_EQ(Pos(barrel).z, before.z) << "time scale " << scale;
        EXPECT_FALSE(barrel->starting_throw()) << "time scale " << scale;
    }
}

// --- throws -------------------------------------------------------------------------------------

struct DistanceCase {
    // The speed is in km/h; the other two are the distances from which each kind begins its throw
    // at that speed.
    float car_speed;
    float tank;
    float barrel;
};

// The distances come from static functions of the speed, so no scene is set up.
class ThrowDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ThrowDistanceTest, GrowsWithTheCarsSpeedAboveAFloor) {
    EXPECT_NEAR(Zombie::TankTriggerDistance(GetParam().car_speed), GetParam().tank, 1e-3f);
    EXPECT_NEAR(Zombie::BarrelTriggerDistance(GetParam().car_speed), GetParam().barrel, 1e-3f);
}

// The tank rows fit speed x 15/35 up to 30, x 12/35 up to 50 and x 10/35 above, never below 5, so
// the distance drops from 12.857 at 30 to 10.629 at 31. The barrel rows fit speed x 7.5/35, never
// below 7: 50 gives 10.714, while 31 would give 6.64 and so stays at 7.
INSTANTIATE_TEST_SUITE_P(Speeds, ThrowDistanceTest,
                         ::testing::Values(DistanceCase{0, 5, 7}, DistanceCase{10, 5, 7},
                                           DistanceCase{30, 12.857f, 7}, DistanceCase{31, 10.629f, 7},
                                           DistanceCase{50, 17.143f, 10.714f},
                                           DistanceCase{51, 14.571f, 10.929f}, DistanceCase{140, 40, 30}));

TEST_F(ZombieTest, ABarrelZombieTenAheadOfACarAtFiftyThrowsAndWalksOn) {
    MakeGround();
    MakeCamera(10);
    CarController* car = MakeCar(0, 50);
    Zombie* z = MakeZombie(ZombieType::with_barrel, Vector3(0, 0.05f, 10), 0.3f);
    Zombie* beyond = MakeZombie(ZombieType::with_barrel, Vector3(2, 0.05f, 11.5f), 0.3f);
    RunFrames(2);
    ASSERT_TRUE(z->is_init());
    EXPECT_TRUE(z->starting_throw());
    EXPECT_FLOAT_EQ(z->speed, 0);
    EXPECT_TRUE(z->anim->IsPlaying("barrel_throw"));
    EXPECT_FALSE(beyond->starting_throw());

    GameObject* barrel = z->barrel.get();
    ASSERT_NE(barrel, nullptr);
    RunFrames(19);  // 0.33 s: still in the hands
    EXPECT_FALSE(z->already_throw());
    EXPECT_EQ(barrel->transform()->parent(), Root(z)->transform());

    RunFrames(8);  // past 0.4 s
    EXPECT_TRUE(z->already_throw());
    EXPECT_EQ(barrel->transform()->parent(), nullptr);
    auto* col = barrel->GetComponent<engine::Collider>();
    EXPECT_TRUE(col->enabled());
    EXPECT_TRUE(col->isTrigger);
    auto* rb = barrel->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass, 20);
    EXPECT_EQ(rb->interpolation, engine::RigidbodyInterpolation::Interpolate);
    RunFrames(2);
    EXPECT_NEAR(rb->velocity().z, -15, 0.5f);  // an impulse of 300 on 20 kg: 15 m/s towards the car
    EXPECT_FLOAT_EQ(z->speed, 0.8f);           // it walks on at 0.8
    EXPECT_TRUE(z->anim->IsPlaying("walk"));
    (void)car;
}

// A standing car leaves the tank at its smallest distance of 5, and the two are placed half a unit
// to either side of it.
TEST_F(ZombieTest, ATankOnlyThrowsWithinFiveOfAStandingCar) {
    MakeGround();
    MakeCamera(5);
    MakeCar(0, 0);
    Zombie* far = MakeZombie(ZombieType::tank, Vector3(-2, 0.05f, 5.5f), 0);
    Zombie* near = MakeZombie(ZombieType::tank, Vector3(2, 0.05f, 4.5f), 0);
    RunFrames(30);
    EXPECT_FALSE(far->starting_throw());
    EXPECT_TRUE(near->starting_throw());
    EXPECT_TRUE(near->anim->IsPlaying("big_throw"));
}

TEST_F(ZombieTest, ATanksThrowEndsInItsDeathAndTakesTheWheelsOffNearby) {
    MakeGround();
    MakeCamera(5);
    CarController* car = MakeCar(0, 0);
    Zombie* z = MakeZombie(ZombieType::tank, Vector3(0, 0.05f, 4), 0);
    // The Ref turns false once the object is destroyed. The plain pointer z must not be used after
    // that, so the later checks go through the Ref.
    engine::Ref<GameObject> root = Root(z);
    RunFrames(2);
    ASSERT_TRUE(z->starting_throw());
    RunFrames(49);  // 0.83 s
    EXPECT_TRUE(root);
    EXPECT_FALSE(car->is_wheels_destroyed);
    RunFrames(10);  // past 0.9 s: the car kills it, the load blows up next to the car
    EXPECT_FALSE(root);
    EXPECT_TRUE(car->is_wheels_destroyed);
}

// The offset is signed along z: positive puts the tank in front of the car, negative behind it.
struct BlastCase {
    float ahead;
    bool wrecks;
};

// The death is called directly, with no camera, ground or frames, so the result depends on the
// distance alone.
class TankBlastTest : public ZombieTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(TankBlastTest, WrecksTheCarWithinFiveAheadOrBehind) {
    CarController* car = MakeCar(100, 0);
    Zombie* z = MakeZombie(ZombieType::tank, Vector3(0, 0.05f, 100 + GetParam().ahead), 0);
    z->ZombieTankDeath();
    EXPECT_TRUE(z->already_throw());
    EXPECT_EQ(car->is_wheels_destroyed, GetParam().wrecks);
}

// The limit of 5 is tested 0.1 to either side, both in front and behind, so the blast must measure
// the distance without its sign.
INSTANTIATE_TEST_SUITE_P(Distances, TankBlastTest,
                         ::testing::Values(BlastCase{4.9f, true}, BlastCase{-4.9f, true},
                                           BlastCase{5.1f, false}, BlastCase{-5.1f, false}));

// --- part sets ----------------------------------------------------------------------------------

class ZombiePartsTest : public ZombieTest {
protected:
    // An inactive set of `n` pieces in a row at `at`, facing +z (as the car turns it).
    ZombieParts* MakeSet(Vector3 at, int n = 4, int for_camera = 1) {
        GameObject* root = GameObject::Create("parts");
        // The set stays inactive while it is built, so a test can change its flags first;
        // switching it on is what starts the burst, the throw and the timer.
        root->SetActive(false);
        root->transform()->set_position(at);
        auto* set = root->AddComponent<ZombieParts>();
        for (int i = 0; i < n; ++i) {
            GameObject* piece = GameObject::Create("piece_" + std::to_string(i));
            piece->set_layer(12);
            piece->transform()->SetParent(root->transform(), false);
            // The pieces are stacked upwards from 0.3 in steps of 0.4. Their boxes are 0.25 high,
            // which leaves gaps of 0.15, so they do not push one another apart.
            piece->transform()->set_localPosition(Vector3(0, 0.3f + 0.4f * static_cast<float>(i), 0));
            piece->AddComponent<engine::MeshRenderer>();
            piece->AddComponent<engine::BoxCollider>()->size = Vector3(0.25f, 0.25f, 0.25f);
            auto* rb = piece->AddComponent<engine::Rigidbody>();
            set->rigs.push_back(rb);
            // The first pieces are entered in both lists, so those meant for the camera still
            // belong to the whole set.
            if (i < for_camera) set->rigs_for_camera.push_back(rb);
        }
        return set;
    }

    // A set lying still on the ground ten ahead of a camera that sees it, shown, with nothing
    // throwing it; `timer`: it goes after its time.
    ZombieParts* ShowStillSetInView(bool timer = true) {
        MakeGround();
        cam_ = MakeCamera(10);
        ZombieParts* set = MakeSet(Vector3(0, 0, 10));
        set->isExplosionOnStart = false;
        set->isTimerDestroy = timer;
        set->gameObject()->SetActive(true);
        return set;
    }
    engine::Camera* cam_ = nullptr;
};

TEST_F(ZombiePartsTest, ExplosionCentreIsAHeightAndADistanceAlongTheSetsForward) {
    ZombieParts* set = MakeSet(Vector3(1, 0, 10));
    // Turned by 180, the set faces -z, so a centre behind it lies at a larger z: 0.7 behind 10
    // gives 10.7.
    set->transform()->set_rotation(engine::Quaternion::Euler(0, 180, 0));
    set->isExplosionOnStart = false;
    set->gameObject()->SetActive(true);
    const Vector3 p = set->explosion_point();
    EXPECT_NEAR(p.x, 1, 1e-4f);  // the authored x is ignored
    EXPECT_NEAR(p.y, 0.9f, 1e-4f);
    EXPECT_NEAR(p.z, 10.7f, 1e-4f);
    // Switched on again, it bursts from the same place.
    set->gameObject()->SetActive(false);
    set->gameObject()->SetActive(true);
    EXPECT_NEAR(set->explosion_point().z, 10.7f, 1e-4f);
}

TEST_F(ZombiePartsTest, PiecesBurstAwayFromTheCentre) {
    MakeGround();
    MakeCamera(10);
    ZombieParts* set = MakeSet(Vector3(0, 0, 10));
    set->gameObject()->SetActive(true);
    RunFrames(3);
    const Vector3 centre = set->explosion_point();
    for (auto& rig : set->rigs) {
        const Vector3 v = rig->velocity();
        EXPECT_GT(v.magnitude(), 0.2f) << rig->gameObject()->name();
        // Away from the centre (0.7 behind the set): every piece moves forward, along +z.
        EXPECT_GT(Vector3::Dot(v, rig->position() - centre), 0) << rig->gameObject()->name();
    }
}

TEST_F(ZombiePartsTest, SleepingSetsWithoutABurstStayPut) {
    MakeGround();
    MakeCamera(10);
    ZombieParts* set = MakeSet(Vector3(0, 0, 10));
    set->isExplosionOnStart = false;
    set->isSleepOnStart = true;
    set->gameObject()->SetActive(true);
    // Half a second of free fall would give about 4.9 units per second, so speeds near zero show
    // that the pieces really sleep and do not fall.
    RunFrames(30);
    for (auto& rig : set->rigs) EXPECT_LT(rig->velocity().magnitude(), 1e-3f);
}

TEST_F(ZombiePartsTest, SomePiecesFlyAtTheCameraWhenAsked) {
    MakeGround();
    MakeCamera(10);
    CarController* car = MakeCar(0, 70);
    (void)car;
    // The two sets differ in the camera flag alone; the plain one shows what the pieces do without
    // it.
    ZombieParts* plain = MakeSet(Vector3(-2, 0, 10), 2, 1);
    ZombieParts* thrown = MakeSet(Vector3(2, 0, 10), 2, 1);
    plain->isExplosionOnStart = thrown->isExplosionOnStart = false;
    thrown->isExplosionToCamera = true;
    plain->gameObject()->SetActive(true);
    thrown->gameObject()->SetActive(true);
    RunFrames(3);
    // Above 60 km/h the target is 15 in front of the camera (at +x) and 2 above it.
    const Vector3 cam(14, 2, 10);
    // This gives (-1, 4, 10), a point on the far side of the road's middle as the camera sees it.
    const Vector3 target = cam + Vector3(-15, 2, 0);
    const Vector3 v = thrown->rigs_for_camera[0]->velocity();
    const Vector3 expected_dir = (target - thrown->explosion_point()).normalized();
    EXPECT_GT(v.magnitude(), 2);
    EXPECT_GT(Vector3::Dot(v.normalized(), expected_dir), 0.95f);
    // Three frames of gravity add about 0.49, so a limit of 0.5 still tells falling from being
    // thrown.
    EXPECT_LT(plain->rigs_for_camera[0]->velocity().magnitude(), 0.5f);
    // The other piece of the thrown set is not thrown.
    EXPECT_LT(thrown->rigs[1]->velocity().magnitude(), 0.5f);
}

TEST_F(ZombiePartsTest, NoCameraThrowOnceTheGameIsOver) {
    MakeCamera(10);
    MakeCar(0, 70);
    // The camera, the speed of 70 and the throwing flag match the test above, so the finished game
    // is what prevents the throw.
    CarController::is_gameover = true;
    ZombieParts* set = MakeSet(Vector3(0, 3, 10), 1, 1);
    set->isExplosionOnStart = false;
    set->isExplosionToCamera = true;
    // Without gravity any speed the piece gained would have to come from a throw.
    for (auto& rig : set->rigs) rig->useGravity = false;
    set->gameObject()->SetActive(true);
    RunFrames(1);
    EXPECT_LT(set->rigs[0]->velocity().magnitude(), 1e-3f);
}

TEST_F(ZombiePartsTest, VanishesAfterItsTime) {
    engine::Ref<GameObject> root = ShowStillSetInView()->gameObject();
    RunFrames(60 * 4 - 6);
    EXPECT_TRUE(root);
    RunFrames(12);
    EXPECT_FALSE(root);
}

TEST_F(ZombiePartsTest, WithoutTheTimerItStaysWhileSeen) {
    engine::Ref<GameObject> root = ShowStillSetInView(false)->gameObject();
    RunFrames(60 * 6);
    EXPECT_TRUE(root);
}

TEST_F(ZombiePartsTest, LeavingTheScreenDestroysItAtOnce) {
    engine::Ref<GameObject> root = ShowStillSetInView()->gameObject();
    RunFrames(3);
    ASSERT_TRUE(root);
    cam_->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    RunFrames(2);
    EXPECT_FALSE(root);
}

// The set asks its pieces' renderers every frame; a piece put under it later counts as much as
// the first ones.
TEST_F(ZombiePartsTest, APieceAddedLaterKeepsTheSetWhileItIsSeen) {
    ZombieParts* set = ShowStillSetInView();
    engine::Ref<GameObject> root = set->gameObject();
    RunFrames(3);
    ASSERT_TRUE(root);
    GameObject* late = GameObject::Create("late_piece");
    late->transform()->SetParent(root->transform(), false);
    late->transform()->set_localPosition(Vector3(0, 0.5f, 0));
    late->AddComponent<engine::MeshRenderer>();
    for (const auto& rb : set->rigs) rb->transform()->set_position(Vector3(500, 0.5f, 10));
    RunFrames(3);
    EXPECT_TRUE(root);
    Destroy(late);
    RunFrames(3);
    EXPECT_FALSE(root);  // no piece is seen any more
}

TEST_F(ZombiePartsTest, ExplosionPushesEveryPieceAgain) {
    ZombieParts* set = MakeSet(Vector3(0, 5, 10), 3, 0);
    set->isExplosionOnStart = false;
    for (auto& rig : set->rigs) rig->useGravity = false;
    set->gameObject()->SetActive(true);
    RunFrames(1);
    // Rest is checked first, so that the speed found later can come from the explicit call alone.
    for (auto& rig : set->rigs) EXPECT_LT(rig->velocity().magnitude(), 1e-4f);
    // The call works although the burst on start is switched off, so the flag governs the
    // automatic one and not this.
    set->Explosion();
    RunFrames(1);
    for (auto& rig : set->rigs) EXPECT_GT(rig->velocity().magnitude(), 0.2f);
}

// --- corpses ------------------------------------------------------------------------------------

TEST_F(ZombieTest, CorpsesSwitchTheirCollidersOnWhenFirstSeen) {
    engine::Camera* cam = MakeCamera(30, false);
    GameObject* heap = GameObject::Create("corpses");
    heap->transform()->set_position(Vector3(0, 0.2f, 30));
    // The heap itself carries the renderer the camera can see; the bodies below it have colliders
    // only.
    heap->AddComponent<engine::MeshRenderer>();
    auto* corpses = heap->AddComponent<ZombieCorpses>();
    for (int i = 0; i < 2; ++i) {
        GameObject* body = GameObject::Create("body");
        body->transform()->SetParent(heap->transform(), false);
        auto* col = body->AddComponent<engine::BoxCollider>();
        col->set_enabled(false);
        corpses->colliders.push_back(col);
    }
    // Some frames pass while the camera looks away, to show that being in the scene is not enough
    // to switch the colliders on.
    RunFrames(5);
    for (auto& c : corpses->colliders) EXPECT_FALSE(c->enabled());
    cam->transform()->set_rotation(engine::Quaternion::Euler(0, -90, 0));
    RunFrames(2);
    EXPECT_TRUE(corpses->seen());
    for (auto& c : corpses->colliders) EXPECT_TRUE(c->enabled());
}

// --- self-destroying objects and the bird ----------------------------------------------------------

TEST_F(ZombieTest, ADestructorEndsItsObjectAfterItsTimeFromBeingSwitchedOn) {
    GameObject* go = GameObject::Create("effect");
    go->SetActive(false);
    auto* d = go->AddComponent<objDestructor>();
    d->timeToDestruct = 0.5f;
    engine::Ref<GameObject> ref = go;
    RunFrames(60);  // switched off, the clock waits
    EXPECT_TRUE(ref);
    go->SetActive(true);
    // 29 frames are 0.48 s and two more make 0.52 s, so the half second ends between the checks.
    // It is counted from the switching on, not from the creation.
    RunFrames(29);
    EXPECT_TRUE(ref);
    RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(ZombieTest, ABirdHidesUntilHitThenRidesAlongAndFliesOff) {
    CarController* car = MakeCar(50, 36);  // 10 m/s
    GameObject* bird = GameObject::Create("bird");
    bird->SetActive(false);  // as a scene builds it: fields first, then it wakes
    bird->transform()->set_position(Vector3(-3, 2.5f, 80));
    auto* d = bird->AddComponent<objDestructor>();
    d->is_bird = true;
    d->timeToDestruct = 9.5f;
    engine::Ref<GameObject> ref = bird;
    bird->SetActive(true);
    // The first switching on merely wakes the bird, which hides itself again at once. The second
    // one, further down, starts the ride.
    EXPECT_FALSE(bird->activeSelf());
    // Twenty seconds are more than twice its lifetime of 9.5, so the clock cannot be running while
    // it is hidden.
    RunFrames(60 * 20);  // hidden, it waits
    EXPECT_TRUE(ref);
    EXPECT_FLOAT_EQ(d->start_height(), 2.5f);

    bird->SetActive(true);  // a prop's hit sends it off
    RunFrames(60);
    const Vector3 p = bird->transform()->position();
    // The bird leaves its own x of -3 for 0, where the car is, and takes the car's z, but keeps
    // the height it was placed at.
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_NEAR(p.z, car->transform()->position().z, 1e-3f);
    EXPECT_NEAR(p.y, 2.5f, 1e-4f);

    RunFrames(60 * 7);  // 8 s: half way up
    EXPECT_NEAR(bird->transform()->position().y, 2.5f + 7.5f, 0.3f);
    RunFrames(60);  // 9 s: all the way
    EXPECT_NEAR(bird->transform()->position().y, 2.5f + 15, 0.01f);
    // The 40 frames bring the ride to about 9.67 s, just past its lifetime.
    RunFrames(40);
    EXPECT_FALSE(ref);
}

// --- hint labels --------------------------------------------------------------------------------

class HintLabelTest : public ZombieTest {
protected:
    // All parts are wired before the label is switched off, and Animate then shows it. The text
    // has ten characters, a length the background test relies on.
    objDestructorHints* MakeHint(HintType type, float life) {
        GameObject* go = GameObject::Create("hint");
        auto* hint = go->AddComponent<objDestructorHints>();
        hint->type = type;
        hint->timeToDestruct = life;
        hint->tm = go->AddComponent<engine::TextMesh>();
        hint->tm->set_text("COMBO (X2)");
        GameObject* back = GameObject::Create("back");
        back->transform()->SetParent(go->transform(), false);
        hint->ren_back = back->AddComponent<engine::MeshRenderer>();
        hint->ren_transform = back->transform();
        go->SetActive(false);
        return hint;
    }
};

TEST_F(HintLabelTest, AComboLabelLastsAsLongAsTheComboWindow) {
    objDestructorHints* open = MakeHint(HintType::combo, 5);
    // The combo runs out one second from now, and that replaces the authored life of 5. The checks
    // at 0.92 s and 1.08 s lie on either side of it.
    CarController::zombie_kill_last_time = engine::Time::time() + 1;
    open->Animate();
    EXPECT_NEAR(open->timeToDestruct, 1, 1e-4f);
    RunFrames(55);
    EXPECT_TRUE(open->showing());
    RunFrames(10);
    EXPECT_FALSE(open->showing());

    objDestructorHints* late = MakeHint(HintType::combo, 5);
    // The combo ended two seconds ago, which would give a life of -2; the label gets 0.3 instead,
    // so it can still be seen briefly.
    CarController::zombie_kill_last_time = engine::Time::time() - 2;
    late->Animate();
    EXPECT_NEAR(late->timeToDestruct, 0.3f, 1e-4f);
}

TEST_F(HintLabelTest, TheBackgroundStretchesToTheText) {
    objDestructorHints* hint = MakeHint(HintType::standart, 1);
    hint->Animate();
    // Ten characters at 2.8 each give a width of 28.
    EXPECT_NEAR(hint->ren_transform->localScale().x, 10 * 2.8f, 1e-4f);
}

TEST_F(HintLabelTest, BigLabelsFadeTheirBackingStandardOnesDoNot) {
    objDestructorHints* big = MakeHint(HintType::big, 1);
    objDestructorHints* standart = MakeHint(HintType::standart, 1);
    big->Animate();
    standart->Animate();
    RunFrames(50);  // 0.83 s: past 0.6 of its life for the big one, past 0.8 for the other
    // The backing of the big label fades with it, while the standard one keeps a full backing and
    // fades its text alone.
    EXPECT_LT(big->ren_back->activeMaterial()->data.color.a, 0.9f);
    EXPECT_FLOAT_EQ(standart->ren_back->activeMaterial()->data.color.a, 1);
    EXPECT_LT(standart->tm->color.a, 1);
    // Shown again, both come back at full strength.
    big->Animate();
    // The fade writes into the material and the text colour, so showing the label again has to
    // restore both or it would come back half transparent.
    EXPECT_FLOAT_EQ(big->ren_back->activeMaterial()->data.color.a, 1);
    EXPECT_FLOAT_EQ(big->tm->color.a, 1);
}

TEST_F(HintLabelTest, ADamageLabelDriftsFromTheCarsPivotAndShrinksWhenTheCameraIsNear) {
    CarController* car = MakeCar(10, 0);
    GameObject* pivot = GameObject::Create("damage_label_pivot");
    pivot->transform()->set_position(Vector3(0, 2, 10));
    car->damage_label_pivot = pivot->transform();
    // The scale depends on how far out the car's distance is within this range: 5 of 10 is a half,
    // which gives 0.6 + 0.2 = 0.8.
    CarController::max_dist = 10;
    car->distance = 5;  // half way out: c = 0.6 + 0.4 x 0.5
    objDestructorHints* hint = MakeHint(HintType::damage, 1);
    // The drift goes against this vector, so one that points down makes the label rise above the
    // pivot at height 2.
    hint->vector_damage = Vector3(0, -1, 0);
    hint->speed_damage = 2;
    hint->Animate();
    RunFrames(30);  // t = 0.5: 0.5 x 2 x 0.5 along -vector
    EXPECT_NEAR(hint->transform()->position().y, 2 + 0.5f, 0.05f);
    EXPECT_NEAR(hint->transform()->localScale().x, 0.8f, 0.01f);
    // Sending the label to the back darkens its red to a half but leaves it opaque, even in the
    // middle of its life.
    hint->SetDamageToBack();
    EXPECT_FLOAT_EQ(hint->tm->color.r, 0.5f);
    EXPECT_FLOAT_EQ(hint->tm->color.a, 1);
}

}  // namespace
}  // namespace game
