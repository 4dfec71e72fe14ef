// CarController: the pools of effects the impacts reuse, wheel dust, the shadow projector
// and the placement of the tilt and fire buttons.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/DynamicAccessor.h"
#include "game/world/Level.h"
#include "game/world/ScreenPoser.h"
#include "game/world/ZombieParts.h"
#include "game/world/ZombiePartsAccessor.h"

namespace game {
namespace {

const engine::Vector3 kPoolPlace{0, 0, -30};

// Plays a pooled effect and hides it again once its particle system has run its course, so
// the instance is free for the next use (an inactive instance is a free one).
class WFX_AutoDestructShuriken : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle_system;
    bool OnlyDeactivate = true;
    float curTime = 0;
    float timeToDestruct = 0;

    void PlayParticle() {
        curTime = 0;
        timeToDestruct = particle_system ? particle_system->duration : 0;
        gameObject()->SetActive(true);
        for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
    }
    void Update() override {
        curTime += engine::Time::deltaTime();
        if (curTime <= timeToDestruct) return;
        if (OnlyDeactivate)
            gameObject()->SetActive(false);
        else
            engine::Destroy(gameObject());
    }
};

// A pool instance: created out of sight and left inactive until it is played.
engine::GameObject* Spawn(const std::shared_ptr<engine::Template>& tpl) {
    if (!tpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(*tpl, kPoolPlace, engine::Quaternion::Euler(0, -50, 0));
    if (!go) return nullptr;
    // A particle effect gets the player; a flip-book switches itself off when it has played.
    if (auto* ps = go->GetComponentInChildren<engine::ParticleSystem>(true))
        go->AddComponent<WFX_AutoDestructShuriken>()->particle_system = ps;
    go->SetActive(false);
    return go;
}

void Play(engine::GameObject* go, const engine::Vector3& pos, const engine::Quaternion* rot) {
    if (!go) return;
    go->transform()->set_position(pos);
    if (rot) go->transform()->set_rotation(*rot);
    if (auto* player = go->GetComponent<WFX_AutoDestructShuriken>())
        player->PlayParticle();
    else
        go->SetActive(true);
}

engine::GameObject* FirstFree(const std::vector<engine::Ref<engine::GameObject>>& pool) {
    for (const auto& go : pool)
        if (go && !go->activeSelf()) return go.get();
    return nullptr;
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
    // One copy of each part set that never wakes (it is built under an inactive holder): a
    // set bursts when switched on, so every kill clones its set from here and sets it off.
    engine::GameObject* holder = engine::GameObject::Create("zombie_parts_pool");
    holder->SetActive(false);
    for (const auto& name : Main::I->zombie_parts_array) {
        auto tpl = engine::Resources::Load<engine::Template>(name);
        engine::GameObject* go =
            tpl ? engine::Instantiate(*tpl, kPoolPlace, engine::Quaternion::identity, holder->transform())
                : nullptr;
        if (go) go->SetActive(false);
        zombies_parts_instances.push_back(go);
    }
}

void CarController::PumpkinCrushInit() {
    if (Main::I) pumpkin_crush_instance = Spawn(Main::I->pumpkin_crush);
}

void CarController::ShowExplosionOfType(int type, engine::Vector3 pos, engine::Quaternion rot) {
    switch (static_cast<ObjectPullType>(type)) {
        case ObjectPullType::Expl_Fast_Small:
            Play(instance_expl_fast_small.get(), pos, &rot);
            break;
        case ObjectPullType::Expl_Fast_Big:
            Play(instance_expl_fast_big.get(), pos, nullptr);
            break;
        case ObjectPullType::Expl_Plus_Small:
            Play(FirstFree(instance_expl_plus_small), pos, &rot);
            break;
        case ObjectPullType::Expl_Plus_Big:
            Play(FirstFree(instance_expl_plus_big), pos, &rot);
            break;
        default:
            break;  // no pool: a smoking box makes its own smoke
    }
}

void CarController::ShowBlood(bool is_small, DamageType type, engine::Vector3 pos) {
    engine::GameObject* go = nullptr;
    if (is_small)
        go = FirstFree(blood_small_instances);
    else if (blood_big_instance && !blood_big_instance->activeSelf())
        go = blood_big_instance.get();
    if (!go) return;
    const bool melee = type == DamageType::Melee;
    // A car's kill splashes on the road's near side, towards the camera.
    const engine::Vector3 at(melee ? 1.0f : pos.x, pos.y, pos.z);
    const engine::Quaternion rot = engine::Quaternion::Euler(0, melee ? 90.0f : 110.0f, 0);
    Play(go, at, &rot);
}

void CarController::SpawnZombieParts(ZombiePartsAccessor* zpa, bool is_explosion_to_camera) {
    if (!zpa) return;
    const auto index = static_cast<size_t>(zpa->parts_type);
    if (index >= zombies_parts_instances.size() || !zombies_parts_instances[index]) return;
    Zombie* zombie = zpa->zombie.get();
    engine::Transform* body =
        zombie ? (zombie->ztr ? zombie->ztr.get() : zombie->transform()) : zpa->transform();
    // The set faces away from the car, so its blast throws the pieces along the road.
    const engine::Quaternion turned = body->rotation() * engine::Quaternion::Euler(0, 180, 0);
    engine::Vector3 pos = body->position();
    engine::Quaternion rot = turned;
    const bool tank = zpa->parts_type == ZombieTypeParts::zombie_tank_parts;
    if ((zpa->parts_type == ZombieTypeParts::zombie_crawl_parts ||
         zpa->parts_type == ZombieTypeParts::zombie_run_parts) &&
        zpa->parts_spawn_pivot) {
        pos = zpa->parts_spawn_pivot->position();
        rot = zpa->parts_spawn_pivot->rotation();
    } else if (tank) {
        pos = pos + engine::Vector3(0, 0.11f, 0.2f);
    }
    engine::GameObject* parts = engine::Instantiate(zombies_parts_instances[index].get(), pos, rot);
    if (!parts) return;
    if (auto* set = parts->GetComponent<ZombieParts>()) {
        set->isExplosionToCamera = is_explosion_to_camera;
        set->isExplosionBoss = tank && is_explosion_to_camera;
    }
    parts->SetActive(true);
}

namespace {
constexpr float kDustScale = 0.5f;
}  // namespace

engine::ParticleSystem* CarController::InstanceDust(engine::Transform* wheel_target, bool is_front) {
    if (!Main::I || !Main::I->wheels_dust || !wheel_target) {
        Main::DebugLog("Dust is crashed");
        return nullptr;
    }
    engine::Vector3 at =
        wheel_target->position() +
        engine::Vector3(wheelRadius / 2, is_front ? -wheelRadius : -wheelRadius / 1.5f, 0.1f);
    engine::GameObject* go =
        engine::Instantiate(*Main::I->wheels_dust, at, engine::Quaternion::identity, transform());
    auto* dust = go ? go->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    if (!dust) {
        Main::DebugLog("Dust is crashed");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    LvlSetting setting = LvlSetting::LVL_DESERT;
    if (Main::current_level)
        setting = Main::current_level->is_random_lvl ? Main::current_level->GetRandomSetting()
                                                     : Main::current_level->lvl_setting;
    dust->startColor = setting == LvlSetting::LVL_CITY     ? Main::I->color_city
                       : setting == LvlSetting::LVL_WINTER ? Main::I->color_winter
                                                           : Main::I->color_desert_and_forest;
    // The frame update sizes the puffs in the dust's own units (2.5 while driving): at this scale
    // that is a puff under a metre, not a cloud over the car.
    go->transform()->set_localScale(engine::Vector3(kDustScale, kDustScale, kDustScale));
    // The template does not play by itself: it plays from here on, and the frame update only
    // switches its emission with the ground under the wheel.
    dust->emissionEnabled = false;
    dust->Play();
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
