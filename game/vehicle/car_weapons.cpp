// CarController: the gun, the flamethrower and the electric arc. A press of the fire button
// fires one burst: a fan of rays picks the nearest target ahead, the road may block the line of
// fire, the target dies through the kill operations, and the weapon plays its effect.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/F3DLightningEasy.h"
#include "game/world/objDestructorHints.h"
#include "game/world/objDestructorTrail.h"

namespace game {
namespace {

constexpr int kBurstShots = 3;
constexpr float kAimRange = 20;          // the fan of rays and the ground ray
constexpr float kShotInterval = 0.1f;    // real seconds between the machine gun's shots
constexpr float kBeamVibroDelay = 0.1f;  // the beam's vibration starts this late
constexpr float kBeamAfterVibro = 0.2f;  // and the beam shows this much longer
constexpr uint32_t kRoadMask = 1u << CarController::kRoadLayer;

// Zombies, props, the trigger volumes (bats, buses and ramp barrels live there) and the road.
constexpr uint32_t kDefaultFireLayers = (1u << 11) | (1u << 13) | (1u << 14) | kRoadMask;

bool NameHas(const engine::GameObject* go, const char* part) {
    return go->name().find(part) != std::string::npos;
}

// Shows an effect object and restarts every particle system in it.
void PlayEffect(engine::GameObject* go) {
    go->SetActive(true);
    for (auto* particles : go->GetComponentsInChildren<engine::ParticleSystem>()) particles->Play();
}

// Up to three things hit by a fan of seven rays along the car's forward axis, stacked from
// 2 units below to 2 above the car and from 5.5 ahead of it to 0.5 behind. The road blocks a
// ray but is never a target. Triggers count: zombies and props are trigger volumes.
std::vector<engine::Transform*> FanTargets(const engine::Vector3& pos, const engine::Vector3& forward,
                                           const engine::Vector3& up) {
    std::vector<engine::Transform*> found;
    for (int i = -3; i <= 3; ++i) {
        const engine::Vector3 origin =
            pos + forward * (2.5f - static_cast<float>(i)) + up * (static_cast<float>(i) / 1.5f);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, forward, &hit, kAimRange, CarController::fire_layers.value,
                                      true))
            continue;
        if (!hit.collider) continue;
        engine::GameObject* go = hit.collider->gameObject();
        if (go->layer() != CarController::kRoadLayer &&
            std::find(found.begin(), found.end(), go->transform()) == found.end())
            found.push_back(go->transform());
        if (found.size() > 2) break;
    }
    return found;
}

// Where to aim at a target: its position, moved by what it is so the shot meets its body.
engine::Vector3 AimPoint(engine::Transform* target, const engine::Vector3& car_pos) {
    engine::Vector3 p = target->position();
    engine::GameObject* go = target->gameObject();
    if (go->CompareTag("zombie")) {
        if (NameHas(go, "zombie_crawl")) {
            p.y += 0.3f;
        } else if (!NameHas(go, "HumanPelvis")) {
            // Aim higher at close zombies.
            float d2 = (target->position() - car_pos).sqrMagnitude();
            p.y += 0.7f + 0.6f * std::clamp(1 - d2 / 100, 0.0f, 1.0f);
        }
    } else if (go->CompareTag("bus")) {
        p.z -= 0.5f;
    } else if (go->CompareTag("bat")) {
        p.y += 1;
    }
    return p;
}

std::string Tr(const char* key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string(key);
}

double Now(bool realtime) {
    return realtime ? engine::Time::GetClock().Realtime() : engine::Time::timeAsDouble();
}

// Waits frame by frame until `seconds` have passed, in real or in game time. The hair of
// tolerance keeps a tenth of a second at six frames of 1/60 s, not seven.
engine::Routine WaitFor(float seconds, bool realtime) {
    const double start = Now(realtime);
    while (Now(realtime) - start < static_cast<double>(seconds) - 1e-5) co_await engine::NextFrame();
}

}  // namespace

engine::LayerMask CarController::fire_layers{kDefaultFireLayers};

void CarController::SetGunAmmo(int ammo) {
    GunAmmo = ammo;
    if (Menu::I && Menu::I->gun_ammo_label) Menu::I->gun_ammo_label->set_text(std::to_string(ammo));
}

void CarController::WeaponBulletInit() {
    Main* main = Main::I.get();
    if (!main) return;
    if (weapon_type == WeaponType::Gun && Main::GraphicsQuality > GFX::LOW) {
        if (main->bullet_trail) {
            engine::GameObject* first = engine::Instantiate(*main->bullet_trail);
            engine::GameObject* second = engine::Instantiate(first);
            // Pooled: they wait hidden until a shot plays them.
            first->SetActive(false);
            second->SetActive(false);
            bullet_1 = first;
            bullet_2 = second;
        }
        if (main->bullet_impact_ground)
            bullet_impact_ground = engine::Instantiate(*main->bullet_impact_ground);
    }
    if (!gun_effect_trans) {
        Main::DebugLogError("Gun error!");
        return;
    }
    if (main->gun_muzzleflare) {
        engine::GameObject* flare = engine::Instantiate(*main->gun_muzzleflare, gun_effect_trans->position(),
                                                        gun_effect_trans->rotation(), transform());
        flare->SetActive(false);
        gun_muzzleflare = flare;
    }
}

void CarController::Fire() {
    const float scale = engine::Time::timeScale();
    const bool tutorial_shot = scale == 0 && is_can_fire_in_tutorial;
    if (is_started && is_gun && !firePressed && (scale == 1 || tutorial_shot)) {
        const std::string out_of_ammo = Tr("OUT_OF_AMMO");
        if (GunAmmo <= 0) {
            ShowHint(out_of_ammo, static_cast<int>(HintType::out_of_cons), true);
        } else {
            StartRoutine(Fire(kBurstShots));
            if (GunAmmo <= 0) ShowHint(out_of_ammo, static_cast<int>(HintType::out_of_cons), true);
        }
    }
    if (tutorial_shot) {
        TutorialTaskComplete();
        is_can_fire_in_tutorial = false;
    }
}

engine::Routine CarController::Fire(int count) {
    firePressed = true;
    StartingRace();
    SetGunAmmo(GunAmmo - 1);

    // Aim once for the whole burst.
    hit_point = engine::Vector3(0, 0, 0);
    last_fire_target.reset();
    last_fire_target_name.clear();
    last_fire_landed = false;
    engine::Transform* car = transform();
    const engine::Vector3 car_pos = car->position();
    const engine::Vector3 forward = car->forward();
    engine::Transform* target = nullptr;
    for (engine::Transform* t : FanTargets(car_pos, forward, car->up()))
        if (!target ||
            (t->position() - car_pos).sqrMagnitude() < (target->position() - car_pos).sqrMagnitude())
            target = t;

    bool success = false;
    if (target) {
        hit_point = AimPoint(target, car_pos);
        engine::GameObject* obj = target->gameObject();
        last_fire_target = obj;
        last_fire_target_name = obj->name();
        if (gun_effect_trans) {
            const engine::Vector3 muzzle = gun_effect_trans->position();
            const engine::Vector3 line = hit_point - muzzle;
            success = !engine::Physics::Raycast(muzzle, line, nullptr, line.magnitude(), kRoadMask);
        }
        if (success) {
            last_fire_landed = true;
            const DamageType fire = DamageType::Fire;
            if (obj->CompareTag("snow_man"))
                KillSnowMan(fire, obj);
            else if (obj->CompareTag("zombie"))
                KillZombie(fire, obj);
            else if (obj->CompareTag("barrel") || obj->CompareTag("barrel_throw") ||
                     obj->CompareTag("barrel_big") || obj->CompareTag("barrel_with_corpses"))
                KillBarrel(fire, obj, target);
            else if (obj->CompareTag("bat"))
                KillBat(fire, obj, target);
            else if (obj->CompareTag("tramplin_barrel"))
                KillTramplinBarrel(fire, obj, target);
            else if (obj->CompareTag("ice_crystal"))
                KillIceCrystal(fire, obj);
            // A bus takes no damage.
        }
    } else if (gun_effect_trans) {
        engine::RaycastHit ground;
        if (engine::Physics::Raycast(gun_effect_trans->position(), forward, &ground, kAimRange, kRoadMask)) {
            hit_point = ground.point;
            if (weapon_type == WeaponType::Gun && bullet_impact_ground) {
                bullet_impact_ground->transform()->set_position(ground.point);
                PlayEffect(bullet_impact_ground.get());
            }
        }
    }
    target = nullptr;  // a kill may have destroyed it

    ImpulsePseudoBody(1);  // recoil

    switch (weapon_type) {
        case WeaponType::Gun: {
            SoundScript::PlaySound(SoundScript::Gun);
            if (IsVibroAvailable() && !is_nitro_effect) VibroStartPC(0, 0.8f, 0.25f);
            while (count >= 1) {
                if (gun_muzzleflare) PlayEffect(gun_muzzleflare.get());
                engine::Transform* self = transform();
                const engine::Vector3 from =
                    gun_effect_trans ? gun_effect_trans->position() : self->position();
                const engine::Vector3 start = from + self->forward() * (CurrentSpeed() / 70);
                engine::Vector3 dir = self->forward();
                if (success) {
                    const engine::Vector3 to_target = hit_point - start;
                    dir =
                        to_target.magnitude() < 0.00001f ? engine::Vector3(0, 0, 0) : to_target.normalized();
                }
                fire_direction = dir;
                if (Main::GraphicsQuality > GFX::LOW) {
                    engine::GameObject* trail = count == 3   ? bullet_1.get()
                                                : count == 2 ? bullet_2.get()
                                                             : nullptr;
                    if (trail) {
                        trail->transform()->set_position(start);
                        if (auto* t = trail->GetComponent<objDestructorTrail>())
                            t->PlayTrail();
                        else
                            PlayEffect(trail);
                    }
                }
                // Real time: a burst fired on a paused tutorial page still runs out.
                co_await WaitFor(kShotInterval, true);
                if (gun_muzzleflare) gun_muzzleflare->SetActive(false);
                count--;
            }
            firePressed = false;
            break;
        }
        case WeaponType::Fire:
        case WeaponType::Electro: {
            SoundScript::PlaySound(weapon_type == WeaponType::Fire ? SoundScript::GunFire
                                                                   : SoundScript::GunElectro);
            engine::Ref<engine::GameObject> beam_go = weapon_type == WeaponType::Fire ? fire_laser : electro;
            if (beam_go) {
                // Shown first: a beam that has never been shown wakes up and finds its line.
                beam_go->SetActive(true);
                if (auto* beam = beam_go->GetComponentInChildren<F3DLightningEasy>(true)) {
                    beam->hit_point = hit_point;
                    if (beam->lineRenderer) beam->lineRenderer->set_enabled(true);
                    beam->Raycast();
                }
            }
            co_await WaitFor(kBeamVibroDelay, false);
            if (IsVibroAvailable() && !is_nitro_effect) VibroStartPC(0, 0.8f, 0.2f);
            co_await WaitFor(kBeamAfterVibro, false);
            if (beam_go) beam_go->SetActive(false);
            firePressed = false;
            break;
        }
        default:
            firePressed = false;
            break;
    }
}

}  // namespace game
