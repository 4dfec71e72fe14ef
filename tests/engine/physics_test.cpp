// The physics layer on Bullet: bodies, queries, contact delivery and the wheel model's laws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        World::Reset();
        Physics::Reset();
        AssembleEngine();  // the physics reset took its world out of the frame
    }
    void TearDown() override {
        World::Reset();
        Physics::Reset();
        Log::SetEcho(true);
    }

    // The tests count 60 frames to a second while physics steps every 0.02 s, so frames and steps
    // do not pair up: 180 frames are 3 s, or about 150 steps.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame();
    }

    // A wide static floor whose top is at y = 0.
    static GameObject* Floor(int layer = 0) {
        GameObject* floor = GameObject::Create("floor");
        floor->set_layer(layer);
        floor->transform()->set_position(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->size = Vector3(40, 1, 400);
        return floor;
    }

    static Rigidbody* Crate(const Vector3& at, float mass = 10, float size = 1) {
        GameObject* crate = GameObject::Create("crate");
        crate->transform()->set_position(at);
        crate->AddComponent<BoxCollider>()->size = Vector3(size, size, size);
        auto* rb = crate->AddComponent<Rigidbody>();
        rb->mass = mass;
        // The mass is assigned after the component exists, so ApplySettings has to follow for the
        // body to take it. Tests that change useGravity or maxAngularVelocity later call it again
        // for the same reason.
        rb->ApplySettings();
        return rb;
    }
};

TEST_F(PhysicsTest, ACrateFallsAndComesToRestOnTheFloor) {
    Floor();
    Rigidbody* crate = Crate(Vector3(0, 3, 0));
    Frames(180);
    // A crate of edge 1 lying on a floor whose top is at y = 0 has its centre at 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_LT(crate->velocity().magnitude(), 0.05f);
    EXPECT_GT(Physics::stepCount(), 140);  // 3 s of 0.02 s steps
}

TEST_F(PhysicsTest, GravityIsTheWorldsAndCanChange) {
    Rigidbody* crate = Crate(Vector3(0, 100, 0));
    Physics::set_gravity(Vector3(0, -1.62f, 0));
    Frames(60);
    // One second of free fall under moon gravity.
    EXPECT_NEAR(crate->velocity().y, -1.62f, 0.05f);
}

TEST_F(PhysicsTest, RaysHitSolidCollidersInTheMaskAndNeverTriggers) {
    GameObject* near_wall = GameObject::Create("near");
    near_wall->set_layer(3);
    near_wall->transform()->set_position(Vector3(0, 0, 5));
    near_wall->AddComponent<BoxCollider>();
    GameObject* trigger = GameObject::Create("trigger");
    trigger->transform()->set_position(Vector3(0, 0, 2));
    trigger->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* far_wall = GameObject::Create("far");
    far_wall->transform()->set_position(Vector3(0, 0, 10));
    far_wall->AddComponent<BoxCollider>();

    RaycastHit hit;
    // The trigger at z = 2 comes first on the ray and is skipped. The box at z = 5 has its near
    // face at 5 − 0.5 = 4.5, and that face's normal points back towards the origin.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), &hit));
    EXPECT_EQ(hit.gameObject(), near_wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The mask clears only bit 3, the near wall's layer, so the ray carries on to the far wall.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), &hit, 100, ~(1u << 3)));
    EXPECT_EQ(hit.gameObject(), far_wall);
    // A reach of 4 ends half a metre short of the near face at 4.5.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), &hit, 4.0f));
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 0, 1)).size(), 2u);
}

// A query between steps sees a static body where code last put it, also when the move came
// through a parent (the physics sync takes the moved transforms, not every body); a body nobody
// moved stays put. Moving bodies (triggers, kinematic ones) are where code put them from the
// next step on.
TEST_F(PhysicsTest, QueriesSeeBodiesWhereCodeMovedThemThroughTheirParents) {
    GameObject* rig = GameObject::Create("rig");
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetParent(rig->transform(), false);
    wall->transform()->set_localPosition(Vector3(0, 0, 5));
    wall->AddComponent<BoxCollider>();
    GameObject* sensor = GameObject::Create("sensor");
    sensor->transform()->SetParent(rig->transform(), false);
    sensor->transform()->set_localPosition(Vector3(0, 3, 0));
    sensor->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* still = GameObject::Create("still");
    still->transform()->set_position(Vector3(0, 0, 20));
    still->AddComponent<BoxCollider>();
    Rigidbody* crate = Crate(Vector3(30, 0, 0));
    crate->isKinematic = true;
    crate->ApplySettings();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), &hit));
    EXPECT_EQ(hit.gameObject(), wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    struct Case {
        Vector3 rig_at;
        float wall_distance;  // along +z from the origin; 0: the ray meets the still box first
    };
    for (const Case& c :
         {Case{Vector3(0, 0, 2), 6.5f}, Case{Vector3(5, 0, 0), 0}, Case{Vector3(0, 0, -3), 1.5f}}) {
        SCOPED_TRACE(c.rig_at.x + c.rig_at.z);
        rig->transform()->set_position(c.rig_at);
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), &hit));
        EXPECT_EQ(hit.gameObject(), c.wall_distance > 0 ? wall : still);
        EXPECT_NEAR(hit.distance, c.wall_distance > 0 ? c.wall_distance : 19.5f, 1e-3f);
    }
    rig->transform()->set_position(Vector3(5, 0, 0));
    crate->transform()->set_position(Vector3(0, 0, 10));
    Frames(3);
    const std::vector<Collider*> near_sensor = Physics::OverlapSphere(Vector3(5, 3, 0), 0.2f, ~0u);
    EXPECT_NE(std::find(near_sensor.begin(), near_sensor.end(), sensor->GetComponent<Collider>()),
              near_sensor.end());
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), &hit));
    EXPECT_EQ(hit.rigidbody, crate);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(crate->transform()->position().z, 10, 1e-5f);
}

// The body a collider belongs to is remembered between contacts; every change of the tree
// above it (a body gained, disabled, destroyed; the collider moved elsewhere) shows at once.
TEST_F(PhysicsTest, AColliderBelongsToTheNearestEnabledRigidbodyAboveItAfterEveryChange) {
    GameObject* top = GameObject::Create("top");
    auto* top_body = top->AddComponent<Rigidbody>();
    GameObject* mid = GameObject::Create("mid");
    mid->transform()->SetParent(top->transform(), false);
    GameObject* part = GameObject::Create("part");
    part->transform()->SetParent(mid->transform(), false);
    auto* collider = part->AddComponent<BoxCollider>();
    GameObject* other = GameObject::Create("other");
    auto* other_body = other->AddComponent<Rigidbody>();

    EXPECT_EQ(collider->attachedRigidbody(), top_body);
    auto* mid_body = mid->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), mid_body);
    mid_body->set_enabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), top_body);
    mid_body->set_enabled(true);
    EXPECT_EQ(collider->attachedRigidbody(), mid_body);
    Destroy(mid_body);
    EXPECT_EQ(collider->attachedRigidbody(), top_body);
    part->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(collider->attachedRigidbody(), other_body);
    part->transform()->SetParent(nullptr, false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    part->transform()->SetParent(other->transform(), false);
    other->SetActive(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
}

// Asks for a collider's body while its tree is being switched on, before the objects below
// are active.
struct BodyProbe : Component {
    Collider* collider = nullptr;
    Rigidbody* seen = nullptr;
    void OnEnable() override { seen = collider ? collider->attachedRigidbody() : nullptr; }
};

TEST_F(PhysicsTest, ABodyAskedForWhileItsTreeWakesIsFoundOnceTheTreeIsAwake) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    mid->transform()->SetParent(root->transform(), false);
    auto* body = mid->AddComponent<Rigidbody>();
    GameObject* part = GameObject::Create("part");
    part->transform()->SetParent(mid->transform(), false);
    auto* collider = part->AddComponent<BoxCollider>();
    root->SetActive(false);
    auto* probe = root->AddComponent<BodyProbe>();
    probe->collider = collider;

    root->SetActive(true);
    EXPECT_EQ(probe->seen, nullptr);  // the root wakes first: its body below is not active yet
    EXPECT_EQ(collider->attachedRigidbody(), body);
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    Physics::IgnoreLayerCollision(0, 9);
    Floor(9);
    Rigidbody* crate = Crate(Vector3(0, 1, 0));
    Frames(60);
    // The floor fills y from −1 to 0, so a centre below −1 means the crate went right through
    // instead of sinking in a little.
    EXPECT_LT(crate->transform()->position().y, -1.0f);
}

// Counts each kind of trigger callback. One sits on the gate and one on the moving body, which
// shows that both sides are told.
struct TriggerCounter : Component {
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider*) override { enters++; }
    void OnTriggerStay(Collider*) override { stays++; }
    void OnTriggerExit(Collider*) override { exits++; }
};

TEST_F(PhysicsTest, ATriggerIsEnteredOncePerEntryAndLeftOnce) {
    GameObject* gate = GameObject::Create("gate");
    gate->transform()->set_position(Vector3(0, 0, 5));
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    auto* gate_counter = gate->AddComponent<TriggerCounter>();

    Rigidbody* ball = Crate(Vector3(0, 0, 0), 5, 0.5f);
    ball->useGravity = false;
    ball->ApplySettings();
    auto* ball_counter = ball->gameObject()->AddComponent<TriggerCounter>();
    // The gate spans z 4.5 to 5.5 and the body is 0.5 wide, so they overlap while its centre goes
    // from 4.25 to 5.75. At 5 m/s that takes 0.3 s, about 15 steps, which leaves plenty of room
    // for stay callbacks between the single enter and exit.
    ball->set_velocity(Vector3(0, 0, 5));
    Frames(150);  // through the gate and well past it
    EXPECT_EQ(gate_counter->enters, 1);
    EXPECT_EQ(gate_counter->exits, 1);
    EXPECT_GT(gate_counter->stays, 0);
    EXPECT_EQ(ball_counter->enters, 1);
    EXPECT_EQ(ball_counter->exits, 1);
    EXPECT_GT(ball->transform()->position().z, 6.0f);  // a trigger pushes nothing
}

// Destroys the other object from inside the callback, while the contacts of that step are still
// being handed out.
struct Crusher : Component {
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
        hits++;
        Destroy(c.gameObject);
    }
};

// Placed on a crate that is about to be destroyed, so the doomed object is itself a receiver of
// the contact that ends it.
struct HitCounter : Component {
    int hits = 0;
    void OnCollisionEnter(const Collision&) override { hits++; }
    void OnCollisionStay(const Collision&) override { hits++; }
};

TEST_F(PhysicsTest, AHandlerMayDestroyWhatItHit) {
    GameObject* floor = Floor();
    auto* crusher = floor->AddComponent<Crusher>();
    // Both crates start with their undersides 0.1 above the floor and land after about 0.14 s,
    // well within the 30 frames.
    Rigidbody* a = Crate(Vector3(-2, 0.6f, 0));
    Rigidbody* b = Crate(Vector3(2, 0.6f, 0));
    auto* counter = b->gameObject()->AddComponent<HitCounter>();
    // A Ref turns false once its object is gone. The raw pointers a and b must not be used after
    // the frames below, because their objects have been destroyed by then.
    Ref<GameObject> a_ref(a->gameObject());
    Ref<GameObject> b_ref(b->gameObject());
    Frames(30);
    EXPECT_FALSE(a_ref);
    EXPECT_FALSE(b_ref);
    EXPECT_EQ(crusher->hits, 2);
    (void)counter;  // it died with its object; the frame went on without touching it
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 5, 0), Vector3(0, -1, 0), &hit));
    EXPECT_EQ(hit.gameObject(), floor);  // the crate left physics at once
}

TEST_F(PhysicsTest, ExplosionForceFallsOffWithDistanceAndStopsAtTheRadius) {
    Rigidbody* near_crate = Crate(Vector3(1, 0, 0));
    Rigidbody* far_crate = Crate(Vector3(4, 0, 0));
    Rigidbody* outside = Crate(Vector3(12, 0, 0));
    for (Rigidbody* rb : {near_crate, far_crate, outside}) {
        rb->useGravity = false;
        rb->ApplySettings();
    }
    Frames(1);
    for (Rigidbody* rb : {near_crate, far_crate, outside})
        rb->AddExplosionForce(100, Vector3(0, 0, 0), 10, 0, ForceMode::Impulse);
    Frames(1);
    // Impulse 100 × (1 − d/10) on 10 kg.
    EXPECT_NEAR(near_crate->velocity().x, 9.0f, 0.2f);
    // Distance counts to the crate's centre, not to its nearest face: for d = 4 that is 100 × 0.6
    // / 10 = 6 m/s.
    EXPECT_NEAR(far_crate->velocity().x, 6.0f, 0.2f);
    // The crate at 12 lies past the radius. Without the cut-off the formula would give 1 − 1.2 =
    // −0.2 and pull it inwards at 2 m/s.
    EXPECT_NEAR(outside->velocity().magnitude(), 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ForceModesScaleByMassAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float expected_dv;  // after one 0.02 s step, for 10 N (or 10 m/s²...) on 5 kg
    } cases[] = {
        {ForceMode::Force, 10.0f / 5 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 5},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const auto& c : cases) {
        World::Reset();
        Physics::Reset();
        AssembleEngine();  // the physics reset took its world out of the frame
        Rigidbody* rb = Crate(Vector3(0, 0, 0), 5);
        rb->useGravity = false;
        rb->ApplySettings();
        Frames(1);
        rb->AddForce(Vector3(10, 0, 0), c.mode);
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, c.expected_dv, 1e-3f) << static_cast<int>(c.mode);
    }
}

// A body rebuilt this frame (a setting applied, a collider switched) takes the pushes and the
// sleep given to it in the same frame: they reach the body that goes on being simulated.
TEST_F(PhysicsTest, APushOrASleepInTheFrameOfARebuildIsNotLost) {
    struct Case {
        const char* what;
        void (*change)(Rigidbody*);
    } cases[] = {
        {"settings applied", [](Rigidbody* rb) { rb->ApplySettings(); }},
        {"collider switched off and on",
         [](Rigidbody* rb) {
             auto* box = rb->gameObject()->GetComponent<BoxCollider>();
             box->set_enabled(false);
             box->set_enabled(true);
         }},
        {"kinematic and back",
         [](Rigidbody* rb) {
             rb->isKinematic = true;
             rb->ApplySettings();
             rb->isKinematic = false;
             rb->ApplySettings();
         }},
    };
    for (const auto& c : cases) {
        World::Reset();
        Physics::Reset();
        AssembleEngine();  // the physics reset took its world out of the frame
        Rigidbody* rb = Crate(Vector3(0, 0, 0), 5);
        rb->useGravity = false;
        rb->ApplySettings();
        Frames(1);
        c.change(rb);
        rb->AddForce(Vector3(10, 0, 0), ForceMode::Force);  // 10 N on 5 kg for one 0.02 s step
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, 0.04f, 1e-3f) << c.what;

        // Put to sleep in the frame of a rebuild, it stays asleep in the air.
        rb->useGravity = true;
        rb->ApplySettings();
        rb->Sleep();
        Frames(3);
        EXPECT_NEAR(rb->transform()->position().y, 0.0f, 1e-4f) << c.what;
    }
}

TEST_F(PhysicsTest, AnglularVelocityIsClampedToTheBodysLimit) {
    Rigidbody* rb = Crate(Vector3(0, 0, 0));
    rb->useGravity = false;
    rb->maxAngularVelocity = 3;
    rb->ApplySettings();
    Frames(1);
    // The request is far over the limit of 3, and the length of the vector is what gets cut down.
    rb->set_angularVelocity(Vector3(0, 50, 0));
    Frames(1);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, ARoadMeshCarriesABody) {
    GameObject* road = GameObject::Create("road");
    auto* filter = road->AddComponent<MeshFilter>();
    // Each point is a distance along z and a height: level from −20 to 0, then rising 2 m over 20
    // m, a slope of 0.1.
    filter->set_mesh(Mesh::RoadStrip({Vector2(-20, 0), Vector2(0, 0), Vector2(20, 2)}, 6, 1));
    road->AddComponent<MeshCollider>();
    Rigidbody* flat = Crate(Vector3(0, 2, -5));
    Rigidbody* slope = Crate(Vector3(0, 3, 10));
    Frames(120);
    EXPECT_NEAR(flat->transform()->position().y, 0.5f, 0.05f);
    // At z = 10 the surface is 1 m high, so a crate that had fallen through would be below that.
    EXPECT_GT(slope->transform()->position().y, 1.0f);  // held up by the rising part
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 5, 10), Vector3(0, -1, 0), &hit));  // beside the crate
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);                                      // halfway up the 0..2 m rise
    EXPECT_GT(hit.normal.y, 0.99f * std::cos(std::atan(0.1f)));
}

// --- the wheel -------------------------------------------------------------------------------

class WheelTest : public PhysicsTest {
protected:
    // A 400 kg chassis on four wheels, 2.6 m apart, springs of 40 kN/m.
    Rigidbody* Cart(float y = 0.9f) {
        GameObject* cart = GameObject::Create("cart");
        cart->transform()->set_position(Vector3(0, y, 0));
        cart->AddComponent<BoxCollider>()->size = Vector3(1.6f, 0.4f, 3.0f);
        auto* rb = cart->AddComponent<Rigidbody>();
        rb->mass = 400;
        rb->ApplySettings();
        for (float x : {-0.8f, 0.8f})
            for (float z : {-1.3f, 1.3f}) {
                GameObject* w = GameObject::Create("wheel");
                // Parenting comes first so that the position set next is an offset from the
                // chassis. The four offsets are symmetric about its centre, so each wheel carries
                // a quarter of the weight, 981 N.
                w->transform()->SetParent(cart->transform(), false);
                w->transform()->set_localPosition(Vector3(x, -0.2f, z));
                auto* wheel = w->AddComponent<WheelCollider>();
                wheel->radius = 0.35f;
                wheel->suspensionDistance = 0.3f;
                wheel->suspensionSpring.spring = 40000;
                // For the 100 kg on each wheel this is critical damping, 2 × √(40000 × 100) =
                // 4000, so the cart settles without bouncing.
                wheel->suspensionSpring.damper = 4000;
                // These pointers do not own the wheels; they are good only until the world is
                // reset.
                wheels.push_back(wheel);
            }
        return rb;
    }
    void SetTorques(float motor, float brake) {
        for (auto* w : wheels) {
            w->motorTorque = motor;
            w->brakeTorque = brake;
        }
    }
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelTest, StaticSagIsTheLoadOverTheSpring) {
    Floor();
    Cart();
    Frames(180);
    const float expected = 400 * 9.81f / 4 / 40000;  // 2.45 cm per wheel
    for (auto* w : wheels) {
        ASSERT_TRUE(w->isGrounded());
        // The tolerance of 4 mm stands for 160 N of spring force.
        EXPECT_NEAR(w->compression(), expected, 0.004f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(&hit));
        EXPECT_NEAR(hit.force, 400 * 9.81f / 4, 60.0f);
    }
}

// Past the top of its 30 cm travel a wheel rests on its bump stop, ten times stiffer than the
// spring: an 8 t load (19.62 kN a wheel) takes the 12 kN the spring gives at full travel and
// presses the stop the remaining 7.62 kN / 400 kN/m = 1.9 cm further.
TEST_F(WheelTest, AnOverloadedWheelRestsOnItsBumpStop) {
    struct Case {
        float mass;
        float compression;
    };
    for (const Case c :
         {Case{2000, 2000 * 9.81f / 4 / 40000}, Case{8000, 0.3f + (8000 * 9.81f / 4 - 12000) / 400000}}) {
        SCOPED_TRACE(c.mass);
        wheels.clear();
        World::Reset();
        Physics::Reset();
        AssembleEngine();  // the physics reset took its world out of the frame
        Floor();
        Rigidbody* rb = Cart();
        rb->mass = c.mass;
        rb->ApplySettings();
        Frames(300);
        for (auto* w : wheels) {
            ASSERT_TRUE(w->isGrounded());
            EXPECT_NEAR(w->compression(), c.compression, 0.003f);
        }
    }
}

// Scripts read a wheel's hit between physics steps; ground destroyed in the meantime (a prop
// smashed under the wheel) reads as no collider, never as the freed one.
TEST_F(WheelTest, TheHitForgetsGroundDestroyedSinceTheStep) {
    GameObject* floor = Floor();
    Cart();
    Frames(60);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(&hit));
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    Destroy(floor);
    // Carries out the pending destroy without running a physics step, so the wheel still holds the
    // contact of the last step while its ground is already gone.
    World::Get().FlushDestroys();
    ASSERT_TRUE(wheels[0]->GetGroundHit(&hit));  // still the last step's contact
    EXPECT_EQ(hit.collider, nullptr);
    Frames(30);  // and the cart falls
    EXPECT_FALSE(wheels[0]->isGrounded());
}

TEST_F(WheelTest, DriveForceNeverExceedsTheGripLimit) {
    Floor();
    Rigidbody* cart = Cart();
    Frames(120);
    // Extremum and asymptote are both 0.5, so beyond a slip of 0.4 the grip stays at 0.5 however
    // fast the wheels spin, and the limit is a single number: 0.5 × 9.81 = 4.9 m/s².
    for (auto* w : wheels) w->forwardFriction = WheelFrictionCurve{0.4f, 0.5f, 0.8f, 0.5f, 1.0f};
    SetTorques(100000, 0);  // far beyond what the tyres can put down
    float v0 = cart->velocity().z;
    Frames(30);  // half a second
    float accel = (cart->velocity().z - v0) / 0.5f;
    EXPECT_LE(accel, 0.5f * 9.81f + 0.3f);  // µ·g
    // The lower bound, about 3.9 m/s², makes sure the tyres really push near their limit; a cart
    // that stood still would pass the upper bound alone.
    EXPECT_GT(accel, 0.5f * 9.81f * 0.8f);
}

TEST_F(WheelTest, BrakesStopARollingCartAndDoNotReverseIt) {
    Floor();
    Rigidbody* cart = Cart();
    Frames(60);
    cart->set_velocity(Vector3(0, 0, 10));
    // At a radius of 0.35 this is about 8.6 kN per wheel, far more than the 981 N each one
    // carries.
    SetTorques(0, 3000);
    Frames(180);
    EXPECT_NEAR(cart->velocity().z, 0.0f, 0.05f);
    // A second look after one more second catches slow creep: 0.05 m/s would pass the speed check
    // but move the cart 5 cm, and only 2 cm are allowed.
    float z = cart->transform()->position().z;
    Frames(60);
    EXPECT_NEAR(cart->transform()->position().z, z, 0.02f);
}

TEST_F(WheelTest, RollingResistanceBringsACoastingCartToRest) {
    Floor();
    Rigidbody* cart = Cart();
    Frames(60);
    cart->set_velocity(Vector3(0, 0, 3));
    // No torque is set, so only resistance can slow the cart. At a steady 3 m/s it would cover 60
    // m in these 20 s and still be moving.
    Frames(60 * 20);
    EXPECT_LT(std::abs(cart->velocity().z), 0.05f);
    EXPECT_GT(cart->transform()->position().z, 5.0f);  // it rolled before it stopped
}

TEST_F(WheelTest, InTheAirNoWheelIsGrounded) {
    Cart(50);
    Frames(2);
    for (auto* w : wheels) EXPECT_FALSE(w->isGrounded());
}

TEST(WheelFrictionCurveTest, RisesToTheExtremumThenFallsToTheAsymptote) {
    // Slip 0.4 gives the peak of 1 and slip 0.8 the floor of 0.5, with straight lines between: 0.2
    // gives 0.5 and 0.6 gives 0.75. The sign of the slip is ignored, and beyond 0.8 the value
    // stays at 0.5.
    WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    struct Case {
        float slip, value;
    } cases[] = {{0, 0}, {0.2f, 0.5f}, {0.4f, 1.0f}, {-0.4f, 1.0f}, {0.6f, 0.75f}, {0.8f, 0.5f}, {5, 0.5f}};
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-5f) << c.slip;
}

}  // namespace
}  // namespace engine
