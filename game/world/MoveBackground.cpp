#include "game/world/MoveBackground.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"
#include "game/world/Finish.h"
#include "game/world/Level.h"

namespace game {

void MoveBackground::SetTargetTransform(engine::Transform* tr) {
    car_trans = tr;
    count_parts = {0, 0, 0, 0};
}

void MoveBackground::ResetStatics() {
    car_trans.reset();
    count_parts = {0, 0, 0, 0};
    is_final_scene_stopper = false;
}

float MoveBackground::SkyboxScaleFactor(float a) {
    if (a < 2.25f) return 1;
    if (a < 2.35f) return 1.12f;
    if (a < 2.45f) return 1.18f;
    return 1.25f;
}

void MoveBackground::Start() {
    engine::Transform* trans = transform();
    start_pos_ = trans->position();
    new_pos_ = start_pos_;
    startScale_ = trans->localScale();
    const int kind = static_cast<int>(type);
    count_parts[kind] += 1;
    if (is_manual_index) {
        if (trans->position().z < 0) {
            index = 1;
            is_first_part_ = true;
        } else {
            index = 2;
        }
    } else {
        index = count_parts[kind];
        is_first_part_ = index == 1;
    }
    // Wide screens see more of the strip at once: longer strips for the first tile's clones.
    if (is_first_part_ && Main::current_level && Main::aspect_ratio > 1.8f) {
        const Level& level = *Main::current_level;
        const LvlSetting setting = level.is_random_lvl ? level.GetRandomSetting() : level.lvl_setting;
        if (type == MoveType::ground && setting == LvlSetting::LVL_WINTER) max_parts = 3;
        if (type == MoveType::mountain) {
            if (max_parts == 4 || max_parts == 5)
                max_parts = 6;
            else if (max_parts == 3 && length == 160)
                max_parts = 4;
        }
    }
    Decor();
    if (IsStrip())
        if (engine::GameObject* finish = engine::GameObject::Find("finish"))
            if (auto* f = finish->GetComponent<Finish>(); f && f->type == FinishType::space_rocket) {
                is_final_scene = true;
                is_final_scene_stopper = false;
            }
    if (type == MoveType::skybox && CarController::I) {
        CarController::I->skyboxForScale = trans;
        ChangeSkyboxScale();
    }
}

void MoveBackground::ChangeSkyboxScale() {
    const float k = SkyboxScaleFactor(Main::aspect_ratio);
    transform()->set_localScale(engine::Vector3(startScale_.x * k, startScale_.y, startScale_.z));
}

float MoveBackground::StripZ(float car_z) const {
    return car_z * speed + static_cast<float>(start_offset_z) +
           static_cast<float>(length) * static_cast<float>(index + move_index - 1);
}

void MoveBackground::Update() {
    engine::Transform* trans = transform();
    if (type == MoveType::skybox) {
        engine::Camera* cam = engine::Camera::main();
        if (CarController::is_gameover && !attach_to_camera && cam) {
            trans->SetParent(cam->transform(), true);
            attach_to_camera = true;
        } else if (attach_to_camera && !CarController::is_gameover) {
            trans->SetParent(nullptr, true);
            attach_to_camera = false;
        }
    }
    if (!car_trans || CarController::is_gameover) return;
    const float car_z = car_trans->position().z;
    new_pos_ = trans->position();
    if (IsStrip()) {
        if (!(is_final_scene && is_final_scene_stopper)) {
            new_pos_.z = StripZ(car_z);
            if (is_final_scene && !is_final_scene_stopper && new_pos_.z >= final_scene_stopper_pos_z &&
                type == MoveType::ground)
                is_final_scene_stopper = true;
        }
    } else {
        new_pos_.z = speed * (car_z + start_pos_.z + 9);
    }
    trans->set_position(new_pos_);
    if (!IsStrip()) return;
    const float d = car_z - trans->position().z;
    if (!already_copypaste_ && is_first_part_ && count_parts[static_cast<int>(type)] < max_parts) {
        for (int i = 0; i < max_parts - 1; ++i) CreatePart();
        return;
    }
    if (d > static_cast<float>(length + move_offset_for_wide_aspect + 20)) {
        MovePart();
    } else if (type == MoveType::ground &&
               d < static_cast<float>(move_offset_for_wide_aspect + 18 + (1 - max_parts) * length)) {
        MovePartBack();
    }
}

void MoveBackground::CreatePart() {
    already_copypaste_ = true;
    const float car_z = car_trans ? car_trans->position().z : 0;
    new_pos_.z += static_cast<float>(length) - car_z * speed;
    // The clone carries the authored fields as they stand and counts itself in at its start.
    engine::GameObject* clone =
        engine::Instantiate(gameObject(), new_pos_, transform()->rotation(), transform()->parent());
    if (!clone) return;
    if (auto* tile = clone->GetComponent<MoveBackground>()) {
        tile->already_copypaste_ = false;
        tile->move_index = 0;
    }
}

void MoveBackground::MovePart() {
    already_moved_ = true;
    move_index += max_parts;
    Decor();
    for (auto& f : floating_objects)
        if (f) f->ResetPosition();
    already_moved_ = false;
}

void MoveBackground::MovePartBack() {
    move_index -= max_parts;
}

void MoveBackground::Decor() {
    if (!additional_object) return;
    // The remainder takes the dividend's sign, as C++'s % does: -3 gives 0.
    additional_object->SetActive((index + move_index) % 3 == 0);
}

}  // namespace game
