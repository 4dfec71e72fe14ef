// CarController: what the car meets on the road, by the trigger's tag. Every trigger acts
// once: it is switched off when handled and a second contact with it does nothing.
#include <string_view>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/vehicle/CarController.h"
#include "game/world/DynamicAccessor.h"
#include "game/world/FallPit.h"
#include "game/world/Finish.h"
#include "game/world/Level.h"
#include "game/world/Tramplin.h"
#include "game/world/objDestructorHints.h"

namespace game {
namespace {

using Car = CarController;
using Damage = CarController::DamageType;

std::string Tr(const char* key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string(key);
}

void Pit(Car& car, engine::Collider*, engine::GameObject* go) {
    // The whole object goes, whether or not the race is still running; FallIntoPit itself ignores
    // a race that is over.
    engine::Destroy(go);
    car.FallIntoPit();
}

void Jumper(Car& car, engine::Collider*, engine::GameObject* go) {
    if (car.wheels.empty() || car.wheels[0].floorcontact) return;  // only a car already in the air
    // The trigger may sit on a child object, so the component is searched for up the hierarchy.
    auto* jumper = go->GetComponentInParent<TramplinJumper>();
    if (!jumper) return;
    jumper->Activate();
    if (car.rb) {
        engine::Vector3 v = car.rb->velocity();
        // Vertical speed is cleared so that the launch is the same for any fall: at -8 the push of
        // 12 would otherwise leave only 4. Forward and sideways speed are kept.
        car.rb->set_velocity(engine::Vector3(v.x, 0, v.z));
        car.rb->AddForce(engine::Vector3(0, 12, 0), engine::ForceMode::VelocityChange);
    }
    const engine::Quaternion yaw = engine::Quaternion::Euler(0, 100, 0);
    for (const auto& pivot : {jumper->expl_pivot_1, jumper->expl_pivot_2})
        if (pivot) car.ShowExplosion(ObjectPullType::Expl_Plus_Small, pivot->position(), yaw);
    SoundScript::PlaySound(SoundScript::Explosion);
    car.VibroExplosion();
}

// Drops the begun flip and the unpaid ones, so turning over in the circle is not paid as a flip.
void Circle(Car& car, engine::Collider*, engine::GameObject* go) {
    if (auto* circle = go->GetComponentInParent<TramplinCircle>()) circle->Activate();
    car.flip_step = Car::FlipType::None;
    car.flips_temp = 0;
}

void Crush(Car&, engine::Collider* trigger, engine::GameObject* go) {
    if (auto* ramp = go->GetComponentInParent<Tramplin>()) ramp->StartCrush();
    // Only the collider is destroyed; its object stays in the scene, unlike in Pit.
    engine::Destroy(trigger);
}

void Water(Car& car, engine::Collider* trigger, engine::GameObject*) {
    SoundScript::PlaySound(SoundScript::WaterSplash);
    // The splash is the tutorial finish's set-piece object; the first splash finds it there.
    if (!car.splash_object && car.finish_collider)
        if (auto* finish = car.finish_collider->gameObject()->GetComponent<Finish>())
            car.splash_object = finish->obj_for_activate;
    if (car.splash_object) {
        const engine::Vector3 p = car.transform()->position();
        // The splash appears below or above the car at the height of the water trigger, not at the
        // height of the car.
        car.splash_object->transform()->set_position(
            engine::Vector3(p.x, trigger->transform()->position().y, p.z));
        car.splash_object->SetActive(true);
    }
    // After a finish the car may still roll into the water: it then gets the splash and the drag,
    // but the ending already under way stands.
    if (!Car::is_gameover) {
        Car::isShake = true;  // the camera stays where the car went under
        car.FinishVoid("water");
        if (car.smoke_damage_low_hp) car.smoke_damage_low_hp->SetActive(false);
    }
    if (car.rb) {
        car.rb->drag = 10;
        car.rb->ApplySettings();
    }
    // Update keeps turning the armour part by this axis, and a zero axis makes that turn nothing.
    car.armor_rotate_axis = engine::Vector3(0, 0, 0);
}

void EndlessCheckpoint(Car& car, engine::Collider*, engine::GameObject* go) {
    // Passes true, where the finish in OnTriggerEnter lights its checkpoint with false.
    if (!Car::is_gameover) car.CheckPoint(go, true);
}

void FinishStop(Car&, engine::Collider*, engine::GameObject*) {
    if (Car::is_finished) Car::accel = -1;  // the brake holds the car at the set-piece
}

// One row of the dispatch table. The action is a plain function pointer, so lambdas in the table
// cannot capture and get the car as an argument.
struct TriggerRule {
    std::string_view tag;
    void (*act)(Car&, engine::Collider*, engine::GameObject*);
};

// Shared by the four barrel tags; the thrown, big and corpse barrels are told apart, if at all,
// inside KillBarrel from the object it is given.
void Barrel(Car& car, engine::Collider*, engine::GameObject* go) {
    car.KillBarrel(Damage::Melee, go, go->transform());
}

// Searched from the top and the first matching tag wins. The tags are distinct, so the order of
// rows does not change the result; a new kind of trigger needs one more row.
const TriggerRule kTriggerRules[] = {
    {"zombie", [](Car& c, engine::Collider*, engine::GameObject* go) { c.KillZombie(Damage::Melee, go); }},
    {"snow_man", [](Car& c, engine::Collider*, engine::GameObject* go) { c.KillSnowMan(Damage::Melee, go); }},
    {"barrel", Barrel},
    {"barrel_throw", Barrel},
    {"barrel_big", Barrel},
    {"barrel_with_corpses", Barrel},
    {"wood_box_pack",
     [](Car& c, engine::Collider*, engine::GameObject* go) { c.KillWoodenBox(go, go->transform()); }},
    {"wood_barier", [](Car& c, engine::Collider*, engine::GameObject* go) { c.KillWoodenBarrier(go); }},
    {"bird", [](Car& c, engine::Collider*, engine::GameObject* go) { c.KillBird(go); }},
    {"bird_spawn", [](Car& c, engine::Collider*, engine::GameObject* go) { c.SpawnBird(go); }},
    {"bus", [](Car& c, engine::Collider*, engine::GameObject* go) { c.KillBus(go); }},
    {"bat",
     [](Car& c, engine::Collider*, engine::GameObject* go) { c.KillBat(Damage::Fire, go, go->transform()); }},
    {"tramplin_barrel",
     [](Car& c, engine::Collider*, engine::GameObject* go) {
         c.KillTramplinBarrel(Damage::Melee, go, go->transform());
     }},
    {"pumpkin", [](Car& c, engine::Collider*, engine::GameObject* go) { c.KillPumpkin(go->transform()); }},
    {"bomb", [](Car& c, engine::Collider*,
                engine::GameObject* go) { c.KillBomb(go, go->transform()->position(), true); }},
    {"yama", Pit},
    {"tramplin_jumper", Jumper},
    {"tramplin_circle", Circle},
    {"tramplin_crush", Crush},
    {"water_tutorial", Water},
    {"checkpoint_endless", EndlessCheckpoint},
    {"finish_stop", FinishStop},
};

}  // namespace

// Reached from the pit trigger and from the height check. The hint comes before FinishVoid because
// ShowHint refuses hints once is_gameover is set, and the crush flag comes before it because
// SettleRace reads that flag for the crash achievement.
void CarController::FallIntoPit() {
    if (is_gameover) return;
    SoundScript::PlayVoice(SoundScript::Crush2Voice);
    ShowHint(Tr("CRASH_2"), static_cast<int>(HintType::big), false, true);
    is_gameover_with_crush = true;
    FinishVoid("pit");
}

void CarController::CheckFallenOutOfTheLevel() {
    if (!is_started || is_gameover) return;
    // The scene is searched once, even when it holds no pit; the flag, not the pointer, keeps the
    // search from running every frame.
    if (!fall_pit_looked_up) {
        fall_pit = engine::FindObjectOfType<FallPit>();
        fall_pit_looked_up = true;
    }
    if (fall_pit && transform()->position().y < fall_pit->y) FallIntoPit();
}

// The finish is tested first and returns early, so its collider is neither switched off nor
// remembered. Any other trigger is switched off, then handed to the table by its tag.
void CarController::OnTriggerEnter(engine::Collider* other) {
    if (!other || is_ghost || I.get() != this) return;
    if (last_trigger_collider == other) return;
    // A finish touched after the race is over falls through and is treated as an ordinary trigger.
    if (finish_collider == other && !is_gameover && !is_finished) {
        // Must precede FinishVoid: the finish routine reads this flag to tell a win from a loss.
        is_finished = true;
        // Drawn, extreme and halloween roads end at a checkpoint: its lamp lights, nothing is refilled.
        if (const Level* level = Main::current_level.get();
            level && (level->is_random_lvl || level->is_extreme() || level->is_halloween()))
            CheckPoint(other->gameObject(), false);
        FinishVoid("finish");
        return;
    }
    // Done before the action, which may destroy the collider or its object. A trigger whose tag
    // has no row is switched off too.
    other->set_enabled(false);
    last_trigger_collider = other;
    engine::GameObject* go = other->gameObject();
    for (const auto& rule : kTriggerRules)
        if (go->CompareTag(rule.tag)) {
            rule.act(*this, other, go);
            return;
        }
}

}  // namespace game
