// CarController: the Slogger's transport mode (fuel canisters in its load bed).
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"

namespace game {

// Fits the car to is_transport_mode, which must be set beforehand: the doors are switched, and the
// colliders and canisters of the mode not in use are destroyed, so a later call cannot bring them
// back. A car other than the Slogger is passed over only if it has no transport colliders.
void CarController::InitTransportMode() {
    if (Main::current_car_id != static_cast<int>(CarName::Slogger) && colliders_transport.empty()) return;
    const bool transport = is_transport_mode;
    const bool garage = in_garage();
    if (slogger_door_open) slogger_door_open->SetActive(!transport);
    if (slogger_door_close) slogger_door_close->SetActive(transport);
    for (auto& c : colliders_normal) {
        if (!c) continue;
        if (transport)
            engine::Destroy(c.get());
        else
            c->SetActive(true);
    }
    for (auto& c : colliders_transport) {
        if (!c) continue;
        if (!transport) {
            engine::Destroy(c.get());
            continue;
        }
        if (garage && c->name() == "collider_transport_2") {
            auto p = c->transform()->localPosition();
            c->transform()->set_localPosition(engine::Vector3(p.x, -0.45f, p.z));
        }
        c->SetActive(true);
    }
    for (auto& canister : fuel_canisters) {
        if (!canister) continue;
        if (!transport) {
            engine::Destroy(canister->gameObject());
            continue;
        }
        // Shown in the garage and in a race alike, but only in a race is it detached from its
        // parent.
        canister->gameObject()->SetActive(true);
        // Loose in the load bed: they ride on their own bodies.
        if (!garage) canister->SetParent(nullptr, true);
    }
}

}  // namespace game
