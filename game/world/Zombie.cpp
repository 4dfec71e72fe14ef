// Zombie: waking up when seen, walking glued to the ground, and the two throwing kinds.
#include "game/world/Zombie.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/vehicle/CarController.h"
#include "game/world/DynamicAccessor.h"
#include "game/world/Level.h"
#include "game/world/PhysicsSync.h"
#include "game/world/ZombiePartsAccessor.h"

namespace game {

namespace {
engine::Collider* ColliderOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<engine::Collider>() : nullptr;
}
}  // namespace

// The transform that really moves: ztr when set, otherwise the component's own. Ground checks,
// steps and distances to the car all go through it.
engine::Transform* Zombie::body() const {
    return ztr ? ztr.get() : transform();
}

float Zombie::TankTriggerDistance(float car_speed) {
    // The base shrinks as speed grows, so the distance drops at each threshold: speed 50 gives 24
    // * 50 / 70, about 17.1, while 51 gives about 14.6. At speed 10 the result is 4.3 and the
    // floor of 5 applies.
    const float base = car_speed > 50 ? 20.0f : car_speed > 30 ? 24.0f : 30.0f;
    return std::max(5.0f, base * car_speed / 70);
}

float Zombie::BarrelTriggerDistance(float car_speed) {
    // Speed 70 gives 15; below about 33 the floor of 7 takes over.
    return std::max(7.0f, car_speed / 70 * 15);
}

void Zombie::OnBecameVisible() {
    if (!is_init_) Init();
}

void Zombie::Init() {
    is_init_ = true;
    if (anim) {
        anim->set_enabled(true);
        const std::string clip = anim->currentClip().empty() ? anim->clip : anim->currentClip();
        // A random starting time keeps zombies that share a clip from moving in step.
        if (!clip.empty() && anim->Play(clip))
            anim->set_time(clip, engine::Random::Range(0.0f, anim->Length(clip)));
    }
    // Must come before SetPosition, which switches the component off again when it finds no
    // ground.
    set_enabled(true);
    if (engine::Collider* col = ColliderOf(body())) col->set_enabled(true);
    if (Main::current_level && Main::current_level->is_playable_with_ghost) SetPosition(false);
    if (go_OnVisible) go_OnVisible->SetActive(true);
}

void Zombie::SetPosition(bool is_start_from_endless) {
    engine::Transform* t = body();
    const engine::Vector3 down = t->up() * -1.0f;
    // From a little above the body: a zombie placed standing on the road would start the ray in
    // the road's surface, which the ray does not see. The reach below the body stays kGroundRay.
    constexpr float kLift = 0.5f;
    const engine::Vector3 from = t->position() + t->up() * kLift;
    if (engine::Physics::Raycast(from, down, &rayInf1_, kGroundRay + kLift, raycastLayers_.value)) {
        t->set_position(rayInf1_.point + t->up() * height);
        if (type != ZombieType::crawl && type != ZombieType::run) return;
        const float rate = type == ZombieType::crawl ? 3.0f : 50.0f;
        // The share of the way to the new normal covered this frame: at 60 frames per second 0.05
        // for crawl and 0.83 for run. From 0.02 s per frame a runner snaps to it fully.
        const float k = std::clamp(engine::Time::deltaTime() * rate, 0.0f, 1.0f);
        // intNormal_ holds the normal negated, pointing into the ground, hence the sign change
        // below.
        intNormal_ = engine::Vector3::Lerp(intNormal_, rayInf1_.normal * -1.0f, k);
        // Up along the ground normal (which drops the body's yaw, as setting an up direction
        // does), then forward across it: the body faces down the road, towards the car.
        const engine::Vector3 up = intNormal_ * -1.0f;
        const engine::Vector3 right =
            engine::Quaternion::FromToRotation(engine::Vector3::up, up) * engine::Vector3::right;
        // On flat ground right is (1, 0, 0) and intNormal_ (0, -1, 0), which gives forward (0, 0,
        // -1), the direction of falling z.
        const engine::Vector3 forward = engine::Vector3::Cross(right, intNormal_);
        t->set_rotation(engine::Quaternion::LookRotation(forward, up));
        return;
    }
    // With this flag a miss changes nothing: the zombie keeps its place, name and enabled state.
    if (is_start_from_endless) return;
    // The moving body carries the name a level shows, so that is the one marked.
    t->gameObject()->set_name(kErrorPrefix + t->gameObject()->name());
    set_enabled(false);
}

void Zombie::Update() {
    // Any other time scale, a pause or slow motion, freezes both walking and throwing.
    if (engine::Time::timeScale() != 1.0f) return;
    SetPosition(false);
    if (!enabled()) return;  // no ground under it
    engine::Transform* t = body();
    // The step follows the forward just aligned to the ground; the next frame's SetPosition
    // corrects the height it leaves.
    t->set_position(t->position() + t->forward() * (speed * engine::Time::deltaTime()));
    if (CarController::I && !CarController::is_gameover) Throws();
}

// Each throw has two latches: starting_throw_ records the wind-up and its time, already_throw_ the
// release, so neither happens twice. The caller must have checked that the car exists, since it is
// used here without a test.
void Zombie::Throws() {
    CarController* car = CarController::I.get();
    const float car_speed = car->CurrentSpeed();
    // Signed: it turns negative once the car has passed, which also counts as within the trigger
    // distance.
    const float ahead = body()->position().z - car->transform()->position().z;
    const float now = engine::Time::time();
    if (type == ZombieType::tank) {
        if (!starting_throw_ && ahead < TankTriggerDistance(car_speed)) {
            starting_throw_ = true;
            start_time_ = now;
            if (anim) anim->CrossFade("big_throw");
        }
        if (starting_throw_ && !already_throw_ && now - start_time_ > kTankThrowSeconds) {
            // Marked here too, so a kill that leaves the zombie standing is not repeated.
            already_throw_ = true;
            // The kill goes to the object holding the parts accessor, looked for upwards from this
            // object, then on the moving body; failing both, this object itself is passed.
            auto* zpa = gameObject()->GetComponentInParent<ZombiePartsAccessor>();
            if (!zpa) zpa = body()->gameObject()->GetComponent<ZombiePartsAccessor>();
            car->KillZombie(CarController::DamageType::Melee, zpa ? zpa->gameObject() : gameObject());
        }
    } else if (type == ZombieType::with_barrel) {
        if (!starting_throw_ && ahead < BarrelTriggerDistance(car_speed)) {
            starting_throw_ = true;
            start_time_ = now;
            // It stands still during the wind-up and walks on at kWalkOnSpeed after the release,
            // even when there is no barrel to throw.
            speed = 0;
            if (anim) anim->CrossFade("barrel_throw");
        }
        if (starting_throw_ && !already_throw_ && now - start_time_ > kBarrelThrowSeconds) {
            already_throw_ = true;
            if (barrel) {
                if (auto* col = barrel->GetComponent<engine::Collider>()) {
                    col->isTrigger = true;
                    col->set_enabled(true);
                    col->Refresh();
                }
                // Detached first, so the flying barrel does not follow the zombie's own movement.
                barrel->transform()->SetParent(nullptr);
                auto* rb = barrel->GetComponent<engine::Rigidbody>();
                if (!rb) rb = barrel->AddComponent<engine::Rigidbody>();
                rb->mass = kBarrelMass;
                rb->interpolation = engine::RigidbodyInterpolation::Interpolate;
                rb->ApplySettings();
                // The impulse has to reach the body built from the settings above; given before
                // the sync it would be lost.
                SyncPhysics();
                rb->AddForce(engine::Vector3(0, 0, -kBarrelImpulse), engine::ForceMode::Impulse);
            }
            speed = kWalkOnSpeed;
            if (anim) anim->CrossFade("walk", 0.7f);
        }
    }
}

void Zombie::ZombieTankDeath() {
    // Cancels a throw still winding up, as Throws releases only while this is false.
    already_throw_ = true;
    CarController* car = CarController::I.get();
    if (car && barrel_trans)
        car->ShowExplosion(ObjectPullType::Expl_Fast_Big, barrel_trans->position(),
                           engine::Quaternion::identity);
    SoundScript::PlaySound(SoundScript::Explosion);
    if (!car) return;
    const float dz = body()->position().z - car->transform()->position().z;
    // Only the distance along z counts, in front or behind, and a car exactly at kTankBlastReach
    // keeps its wheels.
    if (dz < kTankBlastReach && dz > -kTankBlastReach) car->DestroyWheels(is_can_revive);
}

}  // namespace game
