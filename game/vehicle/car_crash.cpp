// CarController: what an impact costs the car — the slow-down, and the wreck that throws the
// wheels and parts off and ends the race or offers a revive.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/DynamicObstacle.h"
#include "game/world/Level.h"
#include "game/world/objDestructorHints.h"

namespace game {
namespace {

// Handles light hits and the final wreck. Impulse() takes away part of the forward speed, while
// DestroyWheels() runs the wreck once: it decides whether a revive can be offered, throws the
// wheels, repaints the body, throws the add-ons, then opens the revive window or finishes the
// race. The decision has to come first, because is_revive_available tells ExplForce() whether to
// throw the real part or a copy, and whether the old materials are recorded.
constexpr int kWheelsLayer = 10;

std::string Tr(const char* key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string(key);
}

// The box a thrown part gets when it has no collider of its own: its renderers' extent.
void FitBox(engine::GameObject* go, engine::BoxCollider* box) {
    engine::Transform* t = go->transform();
    // Until the first renderer sets lo and hi they hold no real bounds, and merging with them
    // could stretch the box to the origin. A renderer at x = 1 with scale 2 spans 0 to 2, giving
    // centre 1 and size 2.
    bool any = false;
    engine::Vector3 lo, hi;
    for (auto* r : go->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Vector3 p = t->InverseTransformPoint(r->transform()->position());
        const engine::Vector3 s = r->transform()->lossyScale();
        const engine::Vector3 half(std::abs(s.x) * 0.5f, std::abs(s.y) * 0.5f, std::abs(s.z) * 0.5f);
        const engine::Vector3 a = p - half, b = p + half;
        lo = any ? engine::Vector3(std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)) : a;
        hi = any ? engine::Vector3(std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)) : b;
        any = true;
    }
    if (!any) return;
    box->center = (lo + hi) * 0.5f;
    const engine::Vector3 size = hi - lo;
    // A flat part still gets some thickness, at least 0.05 on each axis.
    box->size = engine::Vector3(std::max(size.x, 0.05f), std::max(size.y, 0.05f), std::max(size.z, 0.05f));
    box->Refresh();
}

}  // namespace

void CarController::Impulse(float force, float force_with_armor, bool is_vibro) {
    if (is_vibro) ImpulseVibro();
    // A force up to 1 is a share of the forward speed, and sideways and vertical motion stay as
    // they are. With impulse_decrease 0.5 and force 0.4, k is 0.2 and a forward speed of 20 drops
    // to 16. Armour changes the share, but the limit of 1 is tested on the plain force.
    if (force <= 1 && rb) {
        const float k = impulse_decrease * (is_armor ? force_with_armor : force);
        const engine::Vector3 v = rb->velocity();
        const engine::Vector3 forward = transform()->forward();
        rb->set_velocity(v - forward * (engine::Vector3::Dot(v, forward) * k));
    }
    if (force > 0.1f) ImpulsePseudoBody(impulse_decrease * 1.5f);
}

void CarController::DestroyWheels(bool is_can_revive) {
    if (is_wheels_destroyed) return;
    const Level* level = Main::current_level.get();
    // After the finish a wreck is allowed on level 0 alone; with no level loaded it is refused
    // too.
    if (is_finished && !(level && level->id == 0)) return;
    // The offer needs fuel left to go on with, a video to pay for it and the cooldown passed.
    is_revive_available = is_can_revive && fuel > 250 && Menu::I &&
                          RewardedVideo::Get().IsRewardAvailable(RewardType::Revive) &&
                          RewardedVideo::ReviveCooldown();
    if (is_revive_available) revive_offered = true;
    // From here HandleMotor() returns early and FixedUpdate() stops applying steer.
    is_wheels_destroyed = true;
    is_gameover_with_crush = true;
    if (smoke_damage_low_hp) smoke_damage_low_hp->SetActive(false);

    ShowHint(Tr("CRASH_1"), static_cast<int>(HintType::big), false, true);
    SoundScript::PlayVoice(SoundScript::Crush1Voice);
    if (Main::GraphicsQuality > GFX::LOW) ShowHint("", static_cast<int>(HintType::blood));
    StartRoutine(CameraShake());
    VibroExplosion();

    if (Main::I && Main::I->expl_big)
        instance_expl_big = engine::Instantiate(*Main::I->expl_big, transform()->position(),
                                                engine::Quaternion::Euler(0, -50, 0));
    SoundScript::PlaySound(SoundScript::Explosion);
    if (engine_sound) engine_sound->Stop();

    if (is_transport_mode) DestroyFuelCanisters();

    for (auto& w : wheels) {
        if (w.transform) ExplForce(w.transform->gameObject(), 150, 500, false, true);
        if (w.col) w.col->set_enabled(false);
    }

    // The old material must be recorded before it is overwritten, or a revive would have nothing
    // to restore. Painting comes before the add-ons are thrown, so those attached to the car fly
    // off already burnt, copies included.
    car_materials_for_revive.clear();
    if (Main::I && Main::I->crashed_car)
        for (auto* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (r->gameObject()->layer() == kWheelsLayer) continue;
            if (is_revive_available) car_materials_for_revive.emplace_back(r, r->sharedMaterial);
            r->sharedMaterial = Main::I->crashed_car;
        }

    if (is_nitro && is_nitro_destroy && nitro_go) ExplForce(nitro_go.get(), 30, 60, true, false);
    if (is_armor && armor_go) {
        ExplForce(armor_go.get(), 300, 400, true, false);
        // The spinning part flies on its own unless it went with the armour.
        if (armor_rotate && !armor_rotate->IsChildOf(armor_go->transform()))
            ExplForce(armor_rotate->gameObject(), 150, 200, true, false);
    }
    if (is_gun) {
        if (gun_go) ExplForce(gun_go.get(), 100, 200, true, false);
        if (gun_go_2) ExplForce(gun_go_2.get(), 100, 200, true, false);
    }

    // A race with a ghost finishes even when a revive was available. If the race is already over,
    // neither branch does anything, so it isn't finished twice.
    if (is_revive_available && !is_play_with_ghost) {
        if (!is_gameover) StartRoutine(ReviveWindow());
    } else if (!is_gameover) {
        FinishVoid("crash");
    }
}

engine::Routine CarController::ReviveOfferRunOut() {
    // As the revive window: the race stops at once, the offer opens 3 s later and counts 6 s.
    is_gameover = true;
    // Controls() no longer writes these once is_gameover is set, so the last gas and steer would
    // otherwise go on working.
    accel = 0;
    steer = 0;
    co_await engine::WaitSeconds(3);
    co_await engine::WaitSeconds(6);
    // A revive during the 9 s may have cleared either flag, and then the race must not be
    // finished.
    if (is_revive_available && is_wheels_destroyed) {
        is_revive_available = false;
        FinishVoid("crash");
    }
}

void CarController::ExplForce(engine::GameObject* part, int min_force, int max_force,
                              bool is_add_DynamicObstacle, bool is_wheels) {
    if (!part || !part->alive()) return;
    engine::GameObject* thrown = part;
    if (is_revive_available) {
        // A revive puts the car back together: throw a copy and keep the part hidden.
        engine::Transform* holder = is_wheels || !visShakeTransform ? transform() : visShakeTransform.get();
        thrown =
            engine::Instantiate(part, part->transform()->position(), part->transform()->rotation(), holder);
        // If the copy fails, the original stays visible on the car.
        if (!thrown) return;
        thrown->SetActive(true);
        part->SetActive(false);
        car_destroy_parts_go.push_back(thrown);
    }
    // Loose from the car, or its body would ride along with the car's.
    thrown->transform()->SetParent(nullptr, true);
    auto* body = thrown->GetComponent<engine::Rigidbody>();
    if (!body) body = thrown->AddComponent<engine::Rigidbody>();
    if (auto* col = thrown->GetComponent<engine::Collider>()) {
        col->set_enabled(true);
    } else {
        engine::Transform* t = thrown->transform();
        engine::Vector3 s = t->localScale();
        // A mirrored part gets a positive scale and a half turn in its place: x = -1 becomes 1,
        // rotated by 180 degrees. This precedes FitBox(), which measures in the part's own space.
        if (s.x < 0) {
            s.x = -s.x;
            t->set_localScale(s);
            t->Rotate(engine::Vector3(0, 180, 0));
        }
        FitBox(thrown, thrown->AddComponent<engine::BoxCollider>());
    }
    if (is_add_DynamicObstacle) thrown->AddComponent<DynamicObstacle>();
    // The blast sits 1 below the car's position, so parts are pushed up as well as outwards, and
    // the radius of 1000 takes in the whole car.
    const engine::Vector3 centre = transform()->position() - engine::Vector3(0, 1, 0);
    body->AddExplosionForce(static_cast<float>(engine::Random::Range(min_force, max_force)), centre, 1000);
    body->interpolation = engine::RigidbodyInterpolation::Interpolate;
    body->ApplySettings();
}

void CarController::DestroyFuelCanisters() {
    for (auto& canister : fuel_canisters)
        if (canister) engine::Destroy(canister->gameObject());
}

}  // namespace game
