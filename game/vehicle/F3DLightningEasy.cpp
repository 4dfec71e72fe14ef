#include "game/vehicle/F3DLightningEasy.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "game/vehicle/CarController.h"

namespace game {

void F3DLightningEasy::Awake() {
    if (!trans) trans = transform();
    if (!lineRenderer) lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
}

void F3DLightningEasy::Update() {
    if (AnimateUV && lineRenderer) {
        float run = engine::Time::time() * UVTime;
        // Keeping only the fraction holds the offset in [0, 1), so it does not grow with play
        // time: a run of 12.75 gives 0.75.
        lineRenderer->material()->data.mainTextureOffset.x = run - std::floor(run);
    }
    Raycast();
}

void F3DLightningEasy::Raycast() {
    if (!lineRenderer || !trans) return;
    engine::LineRenderer* line = lineRenderer.get();
    const engine::Vector3 origin = trans->position();
    const engine::Vector3 forward = trans->forward();
    // The line's points are world points unless it draws in its own space.
    auto point = [line](const engine::Vector3& world) {
        return line->useWorldSpace ? world : line->transform()->InverseTransformPoint(world);
    };
    if (line->positions.size() < 2) line->positions.resize(2);
    line->SetPosition(0, point(origin));
    if (hit_point.sqrMagnitude() < 1e-10f) {
        beamLength = MaxBeamLength;
        const engine::Vector3 end = origin + forward * beamLength;
        line->SetPosition(1, point(end));
        if (rayImpact) rayImpact->set_position(end);
    } else {
        beamLength = (hit_point - origin).magnitude();
        CarController* car = CarController::I.get();
        if (car && line->enabled() && beamLength < kCloseTarget) {
            engine::Vector3 d = hit_point - origin;
            // The sideways part is dropped so that the angle is measured in the driving plane.
            // CarController::Awake has made maxShootAng a cosine (10 degrees is about 0.985), so a
            // smaller dot means a wider angle. A target on the origin gives a zero d and a dot of
            // 0, which hides the beam too.
            d.x = 0;
            d = d.magnitude() < 0.00001f ? engine::Vector3(0, 0, 0) : d.normalized();
            if (engine::Vector3::Dot(car->transform()->forward(), d) < CarController::maxShootAng)
                line->set_enabled(false);
        }
        line->SetPosition(1, point(hit_point));
        if (rayImpact) rayImpact->set_position(hit_point - forward * 0.5f);
    }
    line->material()->data.mainTextureScale = engine::Vector2(beamLength * beamScale / 10, 1);
}

}  // namespace game
