// CarController: the pools of effects the impacts reuse, wheel dust, the shadow projector
// and the placement of the tilt and fire buttons.
#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"
#include "game/world/ScreenPoser.h"

namespace game {
namespace {

const engine::Vector3 kPoolPlace{0, 0, -30};

engine::GameObject* Spawn(const std::shared_ptr<engine::Template>& tpl) {
    if (!tpl) return nullptr;
    return engine::Instantiate(*tpl, kPoolPlace, engine::Quaternion::Euler(0, -50, 0));
}

}  // namespace

void CarController::BloodInit() {
    if (!Main::I) return;
    blood_small_instances.clear();
    for (int i = 0; i < 6; ++i)
        if (auto* go = Spawn(Main::I->blood_small)) blood_small_instances.push_back(go);
    blood_big_instance = Spawn(Main::I->blood_big);
}

void CarController::ExplosionsInit() {
    if (!Main::I) return;
    instance_expl_fast_small = Spawn(Main::I->expl_very_small_fast);
    instance_expl_fast_big = Spawn(Main::I->expl_very_big_fast);
    instance_expl_plus_small.clear();
    for (int i = 0; i < 2; ++i)
        if (auto* go = Spawn(Main::I->expl_plus_small)) instance_expl_plus_small.push_back(go);
    instance_expl_plus_big.clear();
    for (int i = 0; i < 3; ++i)
        if (auto* go = Spawn(Main::I->expl_plus_big)) instance_expl_plus_big.push_back(go);
}

void CarController::ZombiePartsInit() {
    if (!Main::I) return;
    zombies_parts_instances.clear();
    for (const auto& name : Main::I->zombie_parts_array) {
        auto tpl = engine::Resources::Load<engine::Template>(name);
        zombies_parts_instances.push_back(tpl ? engine::Instantiate(*tpl, kPoolPlace, engine::Quaternion::identity) : nullptr);
    }
}

void CarController::PumpkinCrushInit() {
    if (Main::I) pumpkin_crush_instance = Spawn(Main::I->pumpkin_crush);
}

engine::ParticleSystem* CarController::InstanceDust(engine::Transform* wheel_target, bool is_front) {
    if (!Main::I || !Main::I->wheels_dust || !wheel_target) {
        Main::DebugLog("Dust is crashed");
        return nullptr;
    }
    engine::Vector3 at = wheel_target->position() +
                         engine::Vector3(wheelRadius / 2, is_front ? -wheelRadius : -wheelRadius / 1.5f, 0.1f);
    engine::GameObject* go = engine::Instantiate(*Main::I->wheels_dust, at, engine::Quaternion::identity, transform());
    auto* dust = go ? go->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    if (!dust) {
        Main::DebugLog("Dust is crashed");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    LvlSetting setting = LvlSetting::LVL_DESERT;
    if (Main::current_level)
        setting = Main::current_level->is_random_lvl ? Main::current_level->GetRandomSetting() : Main::current_level->lvl_setting;
    dust->startColor = setting == LvlSetting::LVL_CITY     ? Main::I->color_city
                       : setting == LvlSetting::LVL_WINTER ? Main::I->color_winter
                                                           : Main::I->color_desert_and_forest;
    return dust;
}

void CarController::UpdateProjector() {
    if (!Main::instance_projector) return;
    engine::Vector3 p = transform()->position();
    Main::instance_projector->set_position(engine::Vector3(0, p.y + 2, p.z));
}

void CarController::CheckTiltControls() {
    Menu* menu = Menu::I.get();
    if (!menu) return;
    menu->butt_tilt_left.SetActive(Main::isTiltWithButtons);
    menu->butt_tilt_right.SetActive(Main::isTiltWithButtons);
    if (!menu->butt_fire.trans) return;
    auto* poser = menu->butt_fire.trans->gameObject()->GetComponent<ScreenPoser>();
    auto* box = menu->butt_fire.trans->gameObject()->GetComponent<engine::BoxCollider>();
    if (!poser || !box) return;
    if (Main::isTiltWithButtons) {
        poser->margin_top = -3;
        box->center = engine::Vector3(0.01f, 0.025f, 0);
        box->size = engine::Vector3(0.23f, 0.15f, 0.1f);
    } else {
        poser->margin_top = -1.3f;
        box->center = engine::Vector3(0.01f, 0, 0);
        box->size = engine::Vector3(0.23f, 0.2f, 0.1f);
    }
    box->Refresh();
    poser->updatePosition();
}

}  // namespace game
