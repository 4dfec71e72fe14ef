// CarController: the wheel sets, the wheel colliders built for them, and the showroom
// suspension that sets the wheels on the garage floor.
#include <stdexcept>

#include "engine/physics/Physics.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {
namespace {

// Wheels and the colliders built for them share this layer, which the showroom floor mask leaves
// out, so the garage ray cannot stop on a wheel.
constexpr int kWheelLayer = 10;
constexpr uint32_t kShowroomFloorMask = 0x8000u;  // layer 15

void ShowSet(std::vector<engine::Ref<engine::GameObject>>& set, size_t index, bool shown) {
    if (index < set.size() && set[index]) set[index]->SetActive(shown);
}

}  // namespace

void CarController::WheelsInit(int current_lvl) {
    std::vector<engine::Ref<engine::GameObject>>* chosen = &wheel_low;
    if (current_lvl == 2) {
        chosen = &wheel_top;
        stiffness = 1.7f;
        torque *= 1.05f;
    } else if (current_lvl == 1) {
        chosen = &wheel_middle;
        stiffness = 1.2f;
        torque *= 1.025f;
    }
    auto transform_at = [&](size_t i) -> engine::Transform* {
        return i < chosen->size() && (*chosen)[i] ? (*chosen)[i]->transform() : nullptr;
    };
    const size_t entries = chosen->size();
    wheelFR = transform_at(0);
    wheelFL = transform_at(1);
    wheelBR = transform_at(2);
    wheelBL = transform_at(3);
    if (entries == 7) {
        wheelBR2 = transform_at(4);
        wheelBL2 = transform_at(5);
    }
    for (size_t i = 0; i < entries; ++i) {
        ShowSet(wheel_low, i, false);
        ShowSet(wheel_middle, i, false);
        ShowSet(wheel_top, i, false);
        // With nitro the seventh slot is where the nitro sits.
        if (!(entries == 7 && i == 6 && is_nitro)) ShowSet(*chosen, i, true);
    }
    if (entries == 5 && Main::current_car_id == static_cast<int>(CarName::Slogger) && Main::current_level &&
        Main::current_level->is_transport()) {
        ShowSet(wheel_low, 4, false);
        ShowSet(wheel_middle, 4, false);
        ShowSet(wheel_top, 4, false);
    }
    if (wheel_low.size() < 4) {
        Main::DebugLogError("Wheels error 2");
        return;
    }
    const size_t count = entries == 7 ? 6 : entries == 5 ? 4 : entries;
    for (auto& w : wheels)
        if (w.go) engine::Destroy(w.go.get());
    wheels.clear();
    const std::pair<engine::Ref<engine::Transform>*, JWheelType> order[] = {
        {&wheelFR, JWheelType::Front}, {&wheelFL, JWheelType::Front},   {&wheelBR, JWheelType::Back},
        {&wheelBL, JWheelType::Back},  {&wheelBR2, JWheelType::Middle}, {&wheelBL2, JWheelType::Middle}};
    for (size_t i = 0; i < count && i < 6; ++i)
        wheels.push_back(SetWheelParams(order[i].first->get(), order[i].second));

    if (in_garage() && suspensionDistanceGarage != 0) {
        transform()->Translate(engine::Vector3(0, -(suspensionDistance - suspensionDistanceGarage), 0), true);
        suspensionDistance = suspensionDistanceGarage;
    }
    for (auto& w : wheels) {
        if (!w.col) continue;
        w.col->suspensionDistance = suspensionDistance;
        w.col->suspensionSpring.spring = springs;
        w.col->suspensionSpring.damper = dampers;
        w.col->radius = wheelRadius;
        w.col->mass = wheelWeight;
    }
    if (in_garage()) UpdateSuspensionGarage();
}

// Reads stiffness and suspensionDistance, so both must be set beforehand. An empty wheel slot ends
// the setup with an exception.
WheelData CarController::SetWheelParams(engine::Transform* wheel, JWheelType wheeltype) {
    if (!wheel) throw std::runtime_error("wheel not connected to script!");
    wheel->gameObject()->set_layer(kWheelLayer);
    engine::GameObject* go = engine::GameObject::Create("WheelCollider" + wheel->gameObject()->name());
    go->set_layer(kWheelLayer);
    go->transform()->SetParent(transform(), false);
    // Half the travel above the wheel, so a distance of 0.5 lifts the collider 0.25. It follows
    // SetParent, which would otherwise shift the placed object; startPos is read after both.
    go->transform()->set_position(wheel->position() + transform()->up() * (suspensionDistance * 0.5f));
    auto* col = go->AddComponent<engine::WheelCollider>();
    col->motorTorque = 0.00001f;  // awake from the first step
    col->forwardFriction.stiffness = stiffness;
    WheelData data;
    data.transform = wheel;
    data.go = go;
    data.col = col;
    data.col_transform = go->transform();
    data.startPos = go->transform()->localPosition();
    data.wheeltype = wheeltype;
    return data;
}

void CarController::UpdateSuspensionGarage() {
    const engine::Vector3 up = transform()->up();
    for (auto& w : wheels) {
        if (!w.col || !w.transform) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(w.col_transform->position(), up * -1.0f, &hit, 2.0f,
                                      kShowroomFloorMask))
            continue;
        float gap = engine::Vector3::Dot(w.transform->position() - hit.point, up) - w.col->radius;
        engine::Vector3 local = w.transform->localPosition();
        local.y -= gap;
        w.transform->set_localPosition(local);
    }
}

}  // namespace game
