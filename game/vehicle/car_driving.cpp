// CarController: the physics step. The car drives in the world's y–z plane; three springs
// keep it there (plane and yaw keeping) and the roll stabiliser keeps it off its side.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/vehicle/CarController.h"

namespace game {
namespace {

// Runs the player's car on each physics step. FixedUpdate() first applies roll control, pitch from
// steer and the nitro push, then HandleMotor() sets wheel torques and poses, and last the springs
// pull the car back into its plane. The garage skips the first group but still places the wheels.
// The wheels' floorcontact is written by HandleMotor() after steer has used it, so steer sees the
// previous step's contact.
const engine::Vector3 kWorldForward{0, 0, 1};
const engine::Vector3 kWorldRight{1, 0, 0};

}  // namespace

float CarController::CurrentSpeed() const {
    return rb ? rb->velocity().magnitude() * 3.6f : 0.0f;
}

void CarController::FixedUpdate() {
    if (is_ghost || !rb || I.get() != this) return;
    engine::Transform* t = transform();
    if (!in_garage()) {
        engine::Vector3 forward = t->forward();
        float lengths = forward.sqrMagnitude() * kWorldForward.sqrMagnitude();
        angle_forward = lengths < 1e-15f ? 0.0f : engine::Vector3::Angle(kWorldForward, forward);
        if (!is_started && t->position().z < 5) {
            engine::Vector3 p = t->position();
            t->set_position(engine::Vector3(p.x, p.y, 0));
        }
        if (!is_gameover && engine::Vector3::Dot(t->right(), kWorldRight) < maxAngZ) {
            if (angle_forward < 40) {
                rb->AddTorque(engine::Vector3::Cross(t->right(), kWorldRight) * stabForce,
                              engine::ForceMode::Acceleration);
            } else {
                engine::Vector3 w = rb->angularVelocity();
                rb->set_angularVelocity(w - t->forward() * engine::Vector3::Dot(w, t->forward()));
            }
        }
        if (!is_wheels_destroyed) {
            float c = steer * steer_sens;
            bool both_right_down = wheels.size() > 2 && wheels[0].floorcontact && wheels[2].floorcontact;
            if (both_right_down) c /= 3;
            rb->AddTorque(kWorldRight * c, engine::ForceMode::VelocityChange);
        }
        if (accel > 1) rb->AddForce(t->forward() * (nitro_power * 0.75f), engine::ForceMode::Acceleration);
    }
    HandleMotor(accel);
    // Plane keeping: the spring pulls the car back onto x = 0.
    if (posStabSpring) {
        posStabSpring->desValue = 0;
        float dx = posStabSpring->Update(t->position().x);
        t->set_position(t->position() + engine::Vector3(dx, 0, 0));
    }
    // Yaw keeping: only yaw is corrected, roll and pitch stay free.
    if (rotStabSpring) {
        float s = engine::Vector3::Dot(t->right(), kWorldRight) >= 0 ? 1.0f : -1.0f;
        rotStabSpring->desValue = kWorldRight * s;
        rotStabSpring->set_currentVel(rb->angularVelocity());
        engine::Vector3 dv = rotStabSpring->Update(t->right());
        rb->AddTorque(engine::Vector3(0, dv.y, 0), engine::ForceMode::VelocityChange);
    }
    VisShakeStep();
}

void CarController::HandleMotor(float accel_input) {
    if (is_wheels_destroyed) return;
    float speed = CurrentSpeed();
    float a = speed > max_speed + (accel_input > 1 ? 10.0f : 0.0f) ? 0.0f : accel_input;
    float brake = 0;
    if (a < 0) {
        brake = torque * 0.5f;
        a = 0;
    } else if (a == 0 && speed > 15) {
        brake = torque / 70;
    }
    brakeTorque = brake;
    const bool garage = in_garage();
    const float step = engine::Time::deltaTime();
    int grounded = 0;
    const engine::Vector3 up = transform()->up();
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelData& w = wheels[i];
        if (!w.col || !w.transform) continue;
        engine::Vector3 pos;
        engine::Quaternion rot;
        w.col->GetWorldPose(&pos, &rot);
        w.transform->set_position(pos);
        w.transform->set_rotation(rot);
        if (garage) continue;
        engine::WheelHit hit;
        if (w.col->GetGroundHit(&hit)) {
            if (i == 0 || i == 2)
                w.need_dust = !(hit.collider && hit.collider->gameObject()->CompareTag("no_dust"));
            w.floorcontact = true;
            float d = engine::Vector3::Dot(w.transform->position() - hit.point, up);
            engine::Vector3 local = w.transform->localPosition();
            local.y = std::min(w.startPos.y, local.y - (d - w.col->radius));
            w.transform->set_localPosition(local);
            grounded++;
        } else {
            engine::Vector3 local = w.transform->localPosition();
            float target = w.startPos.y - suspensionDistance;
            local.y += (target - local.y) * std::clamp(3 * step, 0.0f, 1.0f);
            w.transform->set_localPosition(local);
            w.floorcontact = false;
            w.need_dust = false;
        }
    }
    float motor = grounded >= 2 && !wheels.empty()
                      ? a * a * torque * 3040.0f / 5000.0f / static_cast<float>(wheels.size())
                      : 0;
    for (auto& w : wheels) {
        if (!w.col) continue;
        w.col->motorTorque = motor;
        w.col->brakeTorque = brake;
    }
}

}  // namespace game
