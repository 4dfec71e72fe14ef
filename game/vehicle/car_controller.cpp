// CarController: statics, authored fields, creation and start-up.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/online/SplineController.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"
#include "game/world/MoveBackground.h"

namespace game {

CarRaceState CarController::race;

void CarController::ResetStatics() {
    race = {};
}

CarController::CarController() = default;
CarController::~CarController() = default;

bool CarController::in_garage() const {
    return engine::SceneManager::GetActiveScene().buildIndex == 1;
}

void CarController::Awake() {
    Menu::is_garage = in_garage();
    if (I && I.get() != this && !in_garage()) {
        // A second car in a level is the ghost of a ghost race.
        if (is_play_with_ghost || is_multiplayer) ActivateGhost();
        return;
    }
    I = this;
    MoveBackground::SetTargetTransform(transform());  // the scenery follows this car
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    posStabSpring = std::make_unique<ReadySprings::SpringFloat>();
    posStabSpring->SetParams(posStabParams);
    rotStabSpring = std::make_unique<ReadySprings::SpringDirVec3>();
    rotStabSpring->SetParams(rotStabParams);
    visShakeSpring = std::make_unique<ReadySprings::SpringAngVec3>();
    visShakeSpring->radianOutput = false;
    visShakeSpring->SetParams(visShakeParams);
    maxAngZ = std::cos(maxAngZ * engine::Mathf::Deg2Rad);
    if (!max_shoot_ang_converted) {
        maxShootAng = std::cos(maxShootAng * engine::Mathf::Deg2Rad);
        max_shoot_ang_converted = true;
    }
}

void CarController::OnDestroy() {
    if (I == this) I.reset();
}

void CarController::Start() {
    if (is_ghost || I.get() != this) return;
    const bool garage = in_garage();
    // 1. race state
    accel = -1;
    points = 0;
    start_time = 0;
    is_started = false;
    is_gameover = false;
    is_gameover_with_crush = false;
    is_finished = false;
    Menu::is_already_use_rewarded = false;
    Menu::timer_show_tutorial = 0;
    Menu::last_time_show_tutorial = 0;
    Menu::auto_tutorial_index = -1;
    Menu::last_completed_tutorial_index = -1;
    // 2. smoke
    if (smoke_new) smoke_new_emission = smoke_new->emissionEnabled;
    if (smoke_damage_low_hp) smoke_damage_low_hp->SetActive(false);
    // 3. a level started on its own needs the game's main data
    if (!Main::I) {
        if (auto main_data = engine::Resources::Load<engine::Template>("_MainData")) {
            engine::Instantiate(*main_data);
            gameObject()->AddComponent<engine::AudioListener>();
        }
    }
    if (!Main::I) {
        Main::DebugLogError("Не удалось найти главный скрипт!");
        engine::Destroy(gameObject());
        return;
    }
    // 4. shadow projector
    if (Main::GraphicsQuality > GFX::LOW) {
        engine::GameObject* instance =
            Main::I->projector ? engine::Instantiate(*Main::I->projector) : nullptr;
        auto* projector = instance ? instance->GetComponentInChildren<engine::Projector>(true) : nullptr;
        if (!projector) {
            Main::DebugLog("projector failed.");
            if (instance) engine::Destroy(instance);
        } else {
            Main::instance_projector = instance->transform();
            UpdateProjector();
            projector->fieldOfView = projector_FOV;
            projector->aspectRatio = projector_aspect;
            projector->set_enabled(true);
        }
    }
    // 5. shadows
    const bool shadows_on = Main::GraphicsQuality == GFX::ULTRA && !garage;
    if (shadows_on && Main::I->directional_light_shadows)
        engine::Instantiate(*Main::I->directional_light_shadows);
    // 6. onto the ground
    SnapToGround();
    // 7. camera
    main_camera = engine::Camera::main();
    if (!garage && main_camera) {
        camtrans = main_camera->transform();
        camtrans->set_localRotation(engine::Quaternion::Euler(0, static_cast<float>(camera_y_rot), 0));
    }
    if (main_camera)
        if (auto* effect = main_camera->gameObject()->GetComponent<engine::ImageEffect>())
            effect->set_enabled(Main::IsShowPostEffect());
    // 8. transport mode
    if (Main::current_car_id == static_cast<int>(CarName::Slogger) && Main::current_level &&
        Main::current_level->is_transport()) {
        is_transport_mode = true;
        fuel_canister_count = fuel_canister_count_max;
    }
    // 9. garage / 10. level
    if (garage) {
        if (body_material) body_material->data.color = color_body_garage;
        if (Main::GraphicsQuality == GFX::LOW)
            for (auto& lamp : lamps_objects) engine::Destroy(lamp.get());
    } else {
        LevelStartUp();
    }
    // 11. upgrades
    CheckItemsUpgrades();
    // 12. the body sits low and does not spin wildly
    if (rb) {
        rb->set_centerOfMass(rb->centerOfMass() + shiftCentre);
        rb->maxAngularVelocity = 3;
        rb->ApplySettings();
    }
}

void CarController::LevelStartUp() {
    if (Fuel::I) Fuel::I->set_enabled(false);  // the pool's countdown rests during a race
    if (splatter_bonus_speed == 0) splatter_bonus_speed = max_speed;
    if (transform()->position().z > 5) is_record_path = false;  // a start from a checkpoint
    SplineController::path_recording.clear();
    Menu* menu = Menu::I.get();
    Level* level = Main::current_level.get();
    if (menu && level) {
        if (menu->race_counter_label) menu->race_counter_label->set_text("0");
        if (menu->fuel_icon && Main::I->gameplay_gui_default)
            menu->fuel_icon->sharedMaterial = Main::I->gameplay_gui_default;
        is_show_surv_distance = level->is_survive();
        if (menu->progress_dist_block) menu->progress_dist_block->SetActive(!is_show_surv_distance);
        if (menu->header_cup_icon)
            menu->header_cup_icon->SetActive(!level->is_survive() && !level->is_transport());
        if (menu->header_wheel_icon) menu->header_wheel_icon->SetActive(level->is_survive());
        if (menu->header_canister_icon) menu->header_canister_icon->SetActive(is_transport_mode);
        CheckTiltControls();
        menu->butt_pause.SetActive(true);
        if ((level->id == 1 || level->id == 2) && level->GetCurrentPoints() == 0) is_need_check_accel = true;
    }
    for (auto& lamp : lamps_objects) engine::Destroy(lamp.get());
    if (!nitro_effects_new.empty() && nitro_effects_new.front())
        nitro_effect_start_lifetime = nitro_effects_new.front()->startLifetime;
    if (body_material) body_material->data.color = color_body_game;
    BloodInit();
    ExplosionsInit();
    ZombiePartsInit();
    if (engine::SceneManager::GetActiveScene().name.find("halloween") != std::string::npos)
        PumpkinCrushInit();
    if (engine_sound) {
        if (!Main::isSound)
            engine_sound->Pause();
        else if (!engine_sound->isPlaying())
            engine_sound->Play();
    }
    if (engine::GameObject* finish = engine::GameObject::Find("finish")) {
        finish_collider = finish->GetComponent<engine::Collider>();
        level_length = static_cast<int>(finish->transform()->position().z);
    }
    if (Main::GraphicsQuality == GFX::LOW && level && !level->is_random_lvl && main_camera &&
        (level->lvl_setting == LvlSetting::LVL_FOREST || level->lvl_setting == LvlSetting::LVL_WINTER)) {
        auto children = main_camera->transform()->children();
        for (engine::Transform* weather : children) engine::Destroy(weather->gameObject());
    }
    if (level && !level->is_random_lvl) {
        for (const auto& task : level->tasks) {
            if (task.type == TaskType::ZombiesKill) count_all_zombie_on_level = task.count;
            if (task.type == TaskType::PumpkinsKill) count_all_pumkpins_on_level = task.count;
        }
    }
    if (menu) {
        for (auto& arrow : menu->help_item_arrows)
            if (arrow) arrow->SetActive(false);
        // The first start of level 1 in the Veteran (once level 0 is done) introduces the game.
        if (Menu::is_show_intro_2 && Main::current_car_id == static_cast<int>(CarName::Veteran) && level &&
            level->id == 1 && level->GetDistance() == 0 && menu->w_intro_2)
            menu->w_intro_2->Show();
        if (level && level->id == 0 && Menu::last_completed_tutorial_index == -1 && menu->IsHelpIndex(0))
            menu->ShowHelp(0, true);
    }
}

void CarController::SnapToGround() {
    const engine::Vector3 down = transform()->up() * -1.0f;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->position(), down, &hit, 2.0f, 0x8000u)) return;
    if (hit.point.y < -0.29f)
        transform()->Translate(engine::Vector3(0, -0.29f - hit.point.y, 0) * -1.0f, true);
    engine::Quaternion tilt =
        engine::Quaternion::FromToRotation(transform()->up(), hit.normal) * transform()->rotation();
    float pitch = tilt.eulerAngles().x;
    if (pitch > 180) pitch -= 360;
    if (std::abs(pitch) > 1.0f) transform()->set_rotation(tilt);
    ApplyGroundTint(hit.collider, Main::GraphicsQuality == GFX::ULTRA && !in_garage());
}

void CarController::ApplyGroundTint(engine::Collider* ground, bool shadows_on) {
    if (!ground) return;
    auto* renderer = ground->gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial || !renderer->sharedMaterial->HasProperty("_Color")) return;
    bool halloween = renderer->sharedMaterial->resource_name().find("halloween") != std::string::npos;
    if (shadows_on)
        ground_tint = halloween ? engine::Color(0.2665094f, 0.3719568f, 0.5f, 1)
                                : engine::Color(0.45045045f, 0.45045045f, 0.45045045f, 1);
    else
        ground_tint = halloween ? engine::Color(0.4313726f, 0.5686275f, 0.7333333f, 1)
                                : engine::Color(0.66f, 0.66f, 0.66f, 1);
    renderer->sharedMaterial->SetColor("_Color", ground_tint);
    for (const char* name :
         {"01_desert_brick_tile_d", "01_desert_rock_tile_d", "Bridge_stand_d", "Bridge_big_metal_d"}) {
        if (!engine::Resources::Exists(engine::Material::kFolder, name, engine::Material::Extensions()))
            continue;
        if (auto m = engine::Resources::Load<engine::Material>(name)) m->SetColor("_Color", ground_tint);
    }
}

}  // namespace game
