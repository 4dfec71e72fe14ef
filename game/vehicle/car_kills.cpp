// CarController: the kill operations, one per kind of thing the car or its weapon destroys,
// with the points, bonuses and combos they pay.
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/world/Bats.h"
#include "game/world/DynamicAccessor.h"
#include "game/world/IceCrystal.h"
#include "game/world/SnowMan.h"
#include "game/world/Tramplin.h"
#include "game/world/Zombie.h"
#include "game/world/ZombieParts.h"
#include "game/world/ZombiePartsAccessor.h"
#include "game/world/objDestructorHints.h"

namespace game {
namespace {

// Turns a hit on an object into its effect, sound, payment and removal. Break effects run through
// ActivateSelfEffect, which follows the object's DynamicAccessor and may destroy the object
// itself, so handlers that remove the object afterwards go through DestroyIfAlive. KillZombie
// gathers one sum from BasePoints, the style bonuses and ZombieCombo and pays it with a single
// AddCoins. The combo and stuntman counters and the voice timers are controller fields, so they
// carry over from one kill to the next.
std::string Tr(const char* key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string(key);
}

int Hint(HintType type) {
    return static_cast<int>(type);
}

engine::Quaternion Yaw(float degrees) {
    return engine::Quaternion::Euler(0, degrees, 0);
}

// A handler may meet an object that an earlier step of the same kill already destroyed.
void DestroyIfAlive(engine::GameObject* go) {
    if (go && go->alive()) engine::Destroy(go);
}

// With b = 10 a walking zombie pays 10, a running one 20, a fat one 30 and a tank 50. A shield
// carrier or a reverse runner has no base pay, but KillZombie can still add bonuses on top of the
// 0.
int BasePoints(ZombieType type, int b) {
    switch (type) {
        case ZombieType::walk:
        case ZombieType::crawl:
            return b;
        case ZombieType::with_barrel:
        case ZombieType::run:
            return 2 * b;
        case ZombieType::fat:
            return 3 * b;
        case ZombieType::tank:
            return 5 * b;
        case ZombieType::with_shield:
        case ZombieType::run_reverse:
            return 0;
    }
    return 0;
}

}  // namespace

// Needs an object with a ZombiePartsAccessor that points at its Zombie; otherwise it logs an error
// and changes nothing. Fire pays base points only, DynamicObject adds one b and a combo payout,
// and the remaining damage types can earn splatter, stuntman and combo points unless the victim is
// a tank.
void CarController::KillZombie(DamageType damage_type, engine::GameObject* obj) {
    ZombiePartsAccessor* zpa = obj ? obj->GetComponent<ZombiePartsAccessor>() : nullptr;
    Zombie* zombie = zpa ? zpa->zombie.get() : nullptr;
    if (!zombie) {
        Main::DebugLogError("Ошибка с зомби. Нужен accessor и accessor.zombie!");
        return;
    }
    const float now = engine::Time::time();
    const bool tank = zombie->type == ZombieType::tank;
    engine::Transform* body = zombie->ztr ? zombie->ztr.get() : zombie->transform();
    // Taken now, because the death calls below and the removal at the end may move or destroy the
    // body.
    const engine::Vector3 blood_at = body->position() + zpa->blood_delta_pos;
    // A tank takes several shots: each but the last only sets its load on fire.
    if (tank && damage_type == DamageType::Fire && zombie->health > 1) {
        ShowBlood(true, damage_type, blood_at);
        if (zpa->barrel_fire) zpa->barrel_fire->SetActive(true);
        // With health 3 two shots end here and the third falls through to the kill. Nothing is
        // counted or paid on the way. Damage other than Fire skips this branch and kills a tank at
        // whatever health it has.
        zombie->health--;
        return;
    }
    const int b = cost_zombie_bonus;
    int kill_points = BasePoints(zombie->type, b);
    const float speed = CurrentSpeed();
    if (damage_type == DamageType::Fire) {
        if (tank) {
            zombie->ZombieTankDeath();
        } else if (zombie->type == ZombieType::with_barrel && zombie->barrel_trans) {
            ShowExplosion(ObjectPullType::Expl_Fast_Small, zombie->barrel_trans->position(), Yaw(-50));
            SoundScript::PlaySound(SoundScript::Explosion);
        }
    } else if (damage_type == DamageType::DynamicObject) {
        const int payout = ZombieCombo();
        // The timer is tested first, so no voice is requested during the 25 seconds after the last
        // one. It moves only when PlayVoice reports success, which lets the next kill try again
        // after a refusal.
        if (now >= extra_style_last_time && SoundScript::PlayVoice(SoundScript::ExtraStyleVoice))
            extra_style_last_time = now + 25;
        ShowHint(Tr("EXTRA_STYLE_BONUS_2"), Hint(HintType::standart));
        kill_points += payout + b;
        if (!is_finished) SoundScript::PlaySound(SoundScript::ZombieBloodSfx);
    } else {
        if (!is_gameover) SoundScript::PlayZombieRandom();
        if (blood_particle) blood_particle->Play();
        if (!tank) {
            // The push is skipped from 90% of max_speed upwards, and armour cancels it unless the
            // zombie has always_impulse. Such a zombie passes its full impulse twice; for others
            // the second value is halved, so 0.4 gives 0.4 and 0.2.
            if (speed < max_speed * 0.9f && (zombie->always_impulse || !is_armor))
                Impulse(zombie->impulse, zombie->always_impulse ? zombie->impulse : zombie->impulse * 0.5f,
                        false);
            ImpulseVibro();
            // At most one splatter bonus in 8 seconds. The timer moves whether or not the voice
            // played, since points and hint are given either way.
            if (speed > splatter_bonus_speed && now >= splatter_bonus_last_time) {
                SoundScript::PlayVoice(SoundScript::SplatterBonusVoice);
                splatter_bonus_last_time = now + 8;
                ShowHint(Tr("SPLATTER_BONUS"), Hint(HintType::standart), false, true);
                kill_points += b;
                if (Main::GraphicsQuality > GFX::LOW) ShowHint("", Hint(HintType::blood));
            }
            // Stuntman: the car flies over a heap of zombies, both right wheels in the air.
            const bool airborne = !is_wheels_destroyed && wheels.size() > 2 && !wheels[0].floorcontact &&
                                  !wheels[2].floorcontact;
            engine::RaycastHit hit;
            // The ray must hit within 5 units and farther away than this height. A crawling zombie
            // has its own fixed threshold of 1.1 in place of stuntman_distanse.
            const float pile = zombie->type == ZombieType::crawl ? 1.1f : stuntman_distanse;
            if (airborne &&
                engine::Physics::Raycast(transform()->position(), engine::Vector3(0, -1, 0), &hit, 5,
                                         0x8000u) &&
                hit.distance > pile) {
                // Each airborne kill less than half a second after the previous one raises the
                // count, and the timer restarts every time, so a chain can go on for long. Three
                // quick kills with b = 10 pay 10 + 20 + 30 = 60; a longer gap drops the count back
                // to 1.
                if (stuntman_count > 0 && now - stuntman_last_time < 0.5f) {
                    stuntman_count++;
                    ShowHint(Tr("EXTRA_STYLE_BONUS") + " (x" + std::to_string(stuntman_count) + ")",
                             Hint(HintType::standart), true);
                } else {
                    stuntman_count = 1;
                    ShowHint(Tr("EXTRA_STYLE_BONUS"), Hint(HintType::standart));
                }
                stuntman_last_time = now;
                kill_points += b * stuntman_count;
            }
            kill_points += ZombieCombo();
        } else {
            zombie->ZombieTankDeath();
        }
    }
    // After game over the zombie still bleeds, falls apart and disappears, but it is neither
    // counted nor paid.
    if (!is_gameover) {
        zombies_kill++;
        const auto type_index = static_cast<size_t>(zombie->type);
        // The bounds check keeps a type without a slot in kills_by_type from writing outside the
        // array.
        if (type_index < kills_by_type.size()) kills_by_type[type_index]++;
        AddCoins(kill_points);
    }
    ShowBlood(!tank, damage_type, blood_at);
    // A tank's parts use the camera option every time. Other zombies get it only from a melee hit
    // above speed 25, with the wheels intact and wheels[0] on the ground.
    bool to_camera = tank;
    if (damage_type == DamageType::Melee && speed > 25 && !is_wheels_destroyed)
        to_camera = tank || (!wheels.empty() && wheels[0].floorcontact);
    // Must run before the removal below, since the accessor it reads may go with the zombie. The
    // root object is preferred for removal, and obj serves when no root is set.
    SpawnZombieParts(zpa, to_camera);
    DestroyIfAlive(zpa->root_obj ? zpa->root_obj.get() : obj);
}

// Returns the points of a closed combo, or 0 while one is running. With b = 10 and kills at 0.0,
// 0.3, 0.6 and 0.9 s the count reaches 4; a kill at 1.4 s finds the window closed, collects 10 *
// (4 / 2) = 20 and resets the count. That collecting kill joins no combo, so the next one opens a
// new window.
int CarController::ZombieCombo() {
    const float now = engine::Time::time();
    const int b = cost_zombie_bonus;
    // The window opens with the first kill and is not extended by the next ones.
    if (zombie_combo == 0) zombie_kill_last_time = now + 1;
    if (now >= zombie_kill_last_time) {
        // Integer division: a lone kill pays 0, and 5 kills pay the same as 4.
        const int payout = b * (zombie_combo / 2);
        zombie_combo = 0;
        return payout;
    }
    zombie_combo++;
    if (zombie_combo >= 2)
        ShowHint(Tr("COMBO") + " (x" + std::to_string(zombie_combo) + ")", Hint(HintType::combo), true,
                 zombie_combo == 2);
    // Tested for equality, so the big hint appears once per combo, while the voice is also held to
    // its own 25 second timer.
    if (zombie_combo == 5) {
        if (now >= super_combo_last_time && SoundScript::PlayVoice(SoundScript::ComboVoice))
            super_combo_last_time = now + 25;
        ShowHint(Tr("GREAT_COMBO"), Hint(HintType::big_top));
    }
    return 0;
}

// Fire and DynamicObject hits set the barrel off at any speed. For the remaining damage types the
// tag, the armour and the car's speed decide whether it explodes or is only pushed.
void CarController::KillBarrel(DamageType damage_type, engine::GameObject* obj, engine::Transform* tr) {
    if (!obj) return;
    if (!tr) tr = obj->transform();
    // Position and tags are copied up front, because the effects below can destroy the barrel
    // while these values are still needed.
    const engine::Vector3 p = tr->position();
    const bool corpses = obj->CompareTag("barrel_with_corpses");
    const bool big = obj->CompareTag("barrel_big");
    if (corpses)
        for (auto* set : obj->GetComponentsInChildren<ZombieParts>(true)) set->isTimerDestroy = true;
    if (damage_type == DamageType::Fire) {
        ActivateSelfEffect(obj, p, Yaw(-50));
        SoundScript::PlaySound(SoundScript::Explosion);
        VibroExplosion();
        if (corpses) {
            // A barrel with corpses is not destroyed by this branch; it only stops colliding.
            // ActivateSelfEffect may already have removed it, hence the test before its collider
            // is touched.
            if (obj->alive())
                if (auto* col = obj->GetComponent<engine::Collider>()) col->set_enabled(false);
        } else {
            DestroyIfAlive(obj);
        }
        return;
    }
    if (damage_type == DamageType::DynamicObject) {
        engine::Vector3 blast = p;
        if (big) {
            VibroExplosion();
            // The blast of a big barrel is moved 0.7 units along its forward axis, away from its
            // origin.
            blast = blast + tr->forward() * 0.7f;
        }
        ShowExplosion(ObjectPullType::Expl_Fast_Small, blast, Yaw(-50));
        SoundScript::PlaySound(SoundScript::Explosion);
        DestroyIfAlive(obj);
        return;
    }
    const float speed = CurrentSpeed();
    auto explode = [&] {
        ActivateSelfEffect(obj, p, Yaw(100));
        SoundScript::PlaySound(SoundScript::Explosion);
        StartRoutine(CameraShake());
        VibroExplosion();
        DestroyIfAlive(obj);
    };
    if (obj->CompareTag("barrel_throw")) {
        explode();
        Impulse(0.5f, 0.3f, false);
        return;
    }
    // A plain barrel that holds is left to the physics; it breaks on the collision.
    const bool explodes = (is_armor && speed > 35) || (big && speed > 10);
    if (explodes) explode();
    if (big)
        Impulse(0.7f, 0.45f, !explodes);
    else
        Impulse(0.5f, 0.3f, !explodes);
}

void CarController::KillWoodenBox(engine::GameObject* obj, engine::Transform* tr) {
    if (!obj) return;
    if (!tr) tr = obj->transform();
    Impulse(0.3f, 0.1f, true);
    SoundScript::PlaySound(SoundScript::WoodBox);
    const bool airborne =
        !is_wheels_destroyed && wheels.size() > 2 && !wheels[0].floorcontact && !wheels[2].floorcontact;
    // The push and the sound come with every hit, but the box breaks only under a car with
    // wheels[0] and wheels[2] off the ground, or under an armoured one faster than 35.
    if (airborne || (is_armor && CurrentSpeed() > 35)) {
        ActivateSelfEffect(obj, tr->position(), Yaw(90));
        DestroyIfAlive(obj);
    }
}

// The barrier is not removed here; it disappears only if its DynamicAccessor has is_destroy_self
// set.
void CarController::KillWoodenBarrier(engine::GameObject* obj) {
    SoundScript::PlaySound(SoundScript::WoodBox);
    ActivateSelfEffect(obj, engine::Vector3(0, 0, 0), Yaw(90));
}

void CarController::KillBomb(engine::GameObject* obj, engine::Vector3 pos, bool destroy_player) {
    // Read before the bomb breaks: breaking may destroy it.
    auto* accessor = obj ? obj->GetComponent<DynamicAccessor>() : nullptr;
    // A bomb without an accessor counts as not revivable, and DestroyWheels receives that answer.
    const bool can_revive = accessor && accessor->is_can_revive;
    ActivateSelfEffect(obj, pos, Yaw(100));
    SoundScript::PlaySound(SoundScript::Explosion);
    if (destroy_player) DestroyWheels(can_revive);
    DestroyIfAlive(obj);
}

void CarController::SpawnBird(engine::GameObject* obj) {
    ActivateSelfEffect(obj, engine::Vector3(0, 0, 0), engine::Quaternion::identity);
}

void CarController::KillBird(engine::GameObject* obj) {
    birds_kill++;
    ActivateSelfEffect(obj, engine::Vector3(0, 0, 0), engine::Quaternion::identity);
    SoundScript::PlaySound(SoundScript::Bird);
    AddCoins(cost_bird);
    SoundScript::PlayVoice(SoundScript::BirdVoice);
    ShowHint(Tr("FLYING_BONUS"), Hint(HintType::standart));
    DestroyIfAlive(obj);
}

void CarController::KillBat(DamageType damage_type, engine::GameObject* obj, engine::Transform* tr) {
    // A hanging bat's up points down: switched on, its flight is the fall.
    if (auto* bat = obj ? obj->GetComponentInChildren<TheBat>(true) : nullptr) bat->set_enabled(true);
    if (tr)
        ShowBlood(true, damage_type,
                  tr->position() + engine::Vector3(0, 1, 0) + engine::Vector3(1, 0, 0) * 0.5f);
}

// The trigger's collider goes off first, so it is disabled even when no ramp or barrel is found
// and the method returns early. Melee and Fire then act on the ramp's own barrel, with tr
// supplying the position; other damage types do nothing more.
void CarController::KillTramplinBarrel(DamageType damage_type, engine::GameObject* obj,
                                       engine::Transform* tr) {
    if (!obj) return;
    if (auto* col = obj->GetComponent<engine::Collider>()) col->set_enabled(false);
    TramplinBarrel* ramp = obj->GetComponentInParent<TramplinBarrel>();
    if (!ramp || !ramp->barrel) return;
    if (!tr) tr = obj->transform();
    if (damage_type == DamageType::Melee) {
        if (CurrentSpeed() >= 10) {
            ramp->is_anim = true;
            // Each melee hit at speed 10 or more halves the animation speed again, so 4 becomes 2.
            // A slower hit leaves the ramp still but reaches the barrel all the same.
            ramp->anim_speed /= 2;
        }
        KillBarrel(DamageType::Melee, ramp->barrel.get(), tr);
    } else if (damage_type == DamageType::Fire) {
        ramp->is_anim = true;
        ActivateSelfEffect(ramp->barrel.get(), tr->position(), Yaw(-50));
        DestroyIfAlive(ramp->barrel.get());
        SoundScript::PlaySound(SoundScript::Explosion);
        VibroExplosion();
    }
}

void CarController::KillPumpkin(engine::Transform* tr) {
    if (!tr) return;
    SoundScript::PlaySound(SoundScript::SnowMan);
    // A bat carrying the pumpkin would take off here; the bat prop comes with a later build.
    if (pumpkin_crush_instance) {
        // The crushed copy is placed before the pumpkin is destroyed, because its position comes
        // from the pumpkin's transform.
        engine::GameObject* crush =
            engine::Instantiate(pumpkin_crush_instance.get(), tr->position(), engine::Quaternion::identity);
        if (crush) {
            crush->SetActive(true);
            for (auto* ps : crush->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
        }
    }
    DestroyIfAlive(tr->gameObject());
    pumpkins_kill++;
    AddCoins(25);
}

void CarController::KillBus(engine::GameObject* obj) {
    const float speed = CurrentSpeed();
    if (speed > 30) {
        ActivateSelfEffect(obj, engine::Vector3(0, 0, 0), engine::Quaternion::identity);
        SoundScript::PlaySound(SoundScript::Explosion);
        VibroExplosion();
    }
    const float f = Main::current_car_id == static_cast<int>(CarName::Peacemaker) ? 0.3f : 0.8f;
    // The last argument is true only when the bus did not explode, the same pairing KillBarrel
    // uses for its pushes.
    Impulse(f, f, speed <= 30);
}

void CarController::KillSnowMan(DamageType damage_type, engine::GameObject* obj) {
    SnowMan* snowman = obj ? obj->GetComponentInParent<SnowMan>() : nullptr;
    if (damage_type == DamageType::Melee) {
        SoundScript::PlaySound(SoundScript::SnowMan);
        Impulse(0.5f, 0.5f, true);
        if (snowman && snowman->smoke) snowman->smoke->SetActive(true);
    } else if (damage_type == DamageType::Fire && weapon_type == WeaponType::Fire && snowman) {
        snowman->set_enabled(true);  // it melts
    }
}

void CarController::KillIceCrystal(DamageType damage_type, engine::GameObject* obj) {
    if (damage_type == DamageType::Melee) {
        SoundScript::PlaySound(SoundScript::IceCrystal);
        Impulse(0.7f, 0.7f, true);
    } else if (damage_type == DamageType::Fire && weapon_type == WeaponType::Fire) {
        if (auto* crystal = obj ? obj->GetComponentInParent<IceCrystal>() : nullptr) {
            crystal->set_enabled(true);
            crystal->StartDestroy();
        }
    }
}

// Without a living object and a DynamicAccessor it falls back to a small explosion at pos with a
// fixed yaw, and rot is ignored. Callers must treat obj as possibly destroyed on return.
void CarController::ActivateSelfEffect(engine::GameObject* obj, engine::Vector3 pos, engine::Quaternion rot) {
    DynamicAccessor* da = obj && obj->alive() ? obj->GetComponent<DynamicAccessor>() : nullptr;
    if (!da) {
        ShowExplosion(ObjectPullType::Expl_Fast_Small, pos, Yaw(-50));
        return;
    }
    if (da->obj_type != ObjectPullType::None) ShowExplosion(da->obj_type, pos + da->obj_type_delta_pos, rot);
    if (da->trans) {
        // Detached so that the effect outlives the object, which may be destroyed a few lines
        // below. An identity rot means the effect keeps its own rotation.
        da->trans->SetParent(nullptr, true);
        if (!(rot == engine::Quaternion::identity)) da->trans->set_rotation(rot);
    }
    if (da->obj) da->obj->SetActive(true);
    for (auto& rig : da->rigs) {
        if (!rig) continue;
        // Each body draws its own force, so the pieces fly apart unevenly: with force 2 the value
        // lies between 20000 and 30000.
        rig->AddExplosionForce(engine::Random::Range(da->force * 10000, da->force * 15000), pos, 100);
        // Pieces are cut loose before the destruction below so that they survive it. They stay
        // attached when a destroy_additional_obj is named.
        if (!da->destroy_additional_obj) rig->transform()->SetParent(nullptr, true);
    }
    DestroyIfAlive(da->destroy_additional_obj.get());
    if (da->is_destroy_self) DestroyIfAlive(obj);
}

}  // namespace game
