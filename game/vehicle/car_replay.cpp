// CarController: the race path. Five times a second of a race the car's height, distance and
// pitch go into the recording list; the race end keeps it as the level's replay. A second
// car of a ghost race turns itself into the ghost that plays another player's path back.
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/online/GhostMesh.h"
#include "game/online/SplineController.h"
#include "game/vehicle/CarController.h"

namespace game {

int16_t CarController::PathPitch(const engine::Vector3& forward) {
    const engine::Vector3 f = forward.normalized();
    const engine::Vector3 world_forward(0, 0, 1);
    const engine::Vector3 world_right(1, 0, 0);
    const engine::Vector3 cross = engine::Vector3::Cross(f, world_forward);
    // The angle between f and the world's forward; atan2 of sine and cosine keeps a level car
    // at 0 where the arccosine of a dot product a hair below 1 would read a hundredth of a degree.
    double theta = std::atan2(static_cast<double>(cross.magnitude()),
                              static_cast<double>(engine::Vector3::Dot(f, world_forward))) *
                   180.0 / std::numbers::pi;
    if (engine::Vector3::Dot(world_right, cross) > 0) theta = -theta;  // nose up
    double pitch = std::fmod(theta + 360.0, 360.0);
    // Float noise of the rotation must not cost a whole degree (9.99999 is 10, 359.99999 is 0).
    const double whole = std::nearbyint(pitch);
    if (std::fabs(pitch - whole) < 1e-3) pitch = whole;
    if (pitch >= 360.0) pitch -= 360.0;
    return static_cast<int16_t>(std::floor(pitch));
}

void CarController::ReplayRecord() {
    if (!is_started || !is_record_path || replay_last_z > static_cast<float>(level_length)) return;
    const float now = engine::Time::time();
    const float dt = now - replay_last_time;
    const float step = 1 / SplineController::smooth;
    if (dt < step) return;
    // Uneven frames keep the rhythm; after a stall of half a second it starts afresh.
    const float rest = dt < 0.5f ? std::fmod(dt, step) : 0.0f;
    replay_last_time = now - rest;
    const engine::Vector3 position = transform()->position();
    SplineController::path_recording.push_back(
        CarPath{position.y, position.z, PathPitch(transform()->forward())});
    replay_last_z = position.z;
}

}  // namespace game

namespace game {

void CarController::ActivateGhost() {
    // The ghost drives another player's recorded path; it only looks like a car, and always in
    // its best parts.
    is_ghost = true;
    engine::GameObject* car = gameObject();
    engine::Destroy(this);
    for (engine::GameObject* part : {armor_go.get(), nitro_go.get(), gun_go.get(), gun_go_2.get()})
        if (part) part->SetActive(true);
    for (auto& lamp : lamps_objects)
        if (lamp) lamp->SetActive(false);
    for (auto& decal : decals)
        if (decal) decal->gameObject()->SetActive(false);
    for (auto* set : {&wheel_low, &wheel_middle})
        for (auto& wheel : *set)
            if (wheel) wheel->SetActive(false);
    for (auto& wheel : wheel_top) {
        if (!wheel) continue;
        engine::Transform* t = wheel->transform();
        engine::Vector3 s = t->localScale();
        if (s.x < 0) {
            t->set_localScale(engine::Vector3(-s.x, s.y, s.z));
            t->set_rotation(engine::Quaternion::AngleAxis(180, engine::Vector3(0, 1, 0)) * t->rotation());
        }
        wheel->SetActive(true);
    }
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
        body->isKinematic = true;
        body->ApplySettings();
    }
    if (is_play_with_ghost) car->AddComponent<SplineController>();
    if (auto* audio = car->GetComponent<engine::AudioSource>()) engine::Destroy(audio);

    std::shared_ptr<engine::Mesh> merged = MergeVisibleMeshes(*car);
    auto* filter = car->AddComponent<engine::MeshFilter>();
    filter->set_mesh(merged);
    auto* look = car->AddComponent<engine::MeshRenderer>();
    look->mesh = engine::MeshKind::None;
    if (Main::I) look->sharedMaterial = Main::I->ghost_car;

    car->SetActive(true);
    for (engine::Transform* child : std::vector<engine::Transform*>(car->transform()->children()))
        engine::Destroy(child->gameObject());
    const engine::Vector3 p = car->transform()->position();
    car->transform()->set_position(engine::Vector3(p.x, p.y, 0));
}

}  // namespace game
