// CarController: vibration, the camera shake and the springy shake of the body.
#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "engine/math/Mathf.h"
#include "game/vehicle/CarController.h"

namespace game {
namespace {

// Gives the player three separate kinds of feedback. Vibration runs from ImpulseVibro and
// VibroExplosion through VibroStartPC to the haptics, and VibroStopPC ends it; a failed haptics
// call sets is_vibro_fail, after which neither of those two calls the haptics. The camera shake is
// a routine that holds the shared isShake flag while it runs. For the body, ImpulsePseudoBody
// kicks a spring and VisShakeStep turns its motion into angles of the visible part.
constexpr float kVibroFrequency = 1;
constexpr float kShakeCycleSpeed = 55;  // radians of the swing per second
constexpr int kShakeCycles = 3;
constexpr float kShakeAmplitude = 0.6f;
// At most 0.02 s a frame moves the swing by 55 * 0.02 = 1.1 radians, so a full turn gets at least
// five positions and still reads as a swing.
constexpr float kShakeMaxFrameTime = 0.02f;

// Holds a camera shake's claims: the flag that pauses the chase camera and the shorter maximum
// frame time. Whatever ends the routine, its end (or its object's destruction) gives both back.
class ShakeClaim {
public:
    // The old limit is read before the body overwrites it. CameraShake refuses to start while
    // isShake is set, which keeps one claim from saving another's shortened limit.
    ShakeClaim() : saved_max_(engine::Time::maximumDeltaTime()) {
        CarController::isShake = true;
        engine::Time::set_maximumDeltaTime(kShakeMaxFrameTime);
    }
    ~ShakeClaim() {
        engine::Time::set_maximumDeltaTime(saved_max_);
        CarController::isShake = false;
    }
    ShakeClaim(const ShakeClaim&) = delete;
    ShakeClaim& operator=(const ShakeClaim&) = delete;

private:
    float saved_max_;
};

}  // namespace

bool CarController::IsVibroAvailable() {
    return is_vibro_enabled && !engine::Application::isEditor() && engine::Haptics::IsSupported();
}

void CarController::VibroStartPC(float leftTrigger, float rightTrigger, float duration) {
    if (is_vibro_fail) return;
    const float larger = std::max(leftTrigger, rightTrigger);
    // Unequal triggers give the larger one, equal ones give 0.2. After the clamp (0.8, 0.4) plays
    // at 0.5, (0, 0.4) at 0.4 and (0.3, 0.3) at 0.2.
    float strength = leftTrigger != rightTrigger && larger > 0 ? larger : 0.2f;
    strength = std::clamp(strength, 0.1f, 0.5f);
    if (!engine::Haptics::PlayConstant(strength, kVibroFrequency, duration)) {
        engine::Log::Warning("VibroStartPC fail");
        is_vibro_fail = true;
        return;
    }
    vibrationTimeDuration = engine::Time::time() + duration;
    vibrating = true;
}

void CarController::VibroStopPC() {
    if (!vibrating) return;
    if (!is_vibro_fail && !engine::Haptics::Stop()) {
        engine::Log::Warning("VibroStopPC fail");
        is_vibro_fail = true;
    }
    vibrating = false;
    vibrationTimeDuration = 0;
}

void CarController::ImpulseVibro() {
    if (!IsVibroAvailable() || is_nitro_effect) return;
    VibroStartPC(0, is_armor ? 0.4f : 0.5f, 0.15f);
}

void CarController::VibroExplosion() {
    if (!IsVibroAvailable() || is_nitro_effect) return;
    VibroStartPC(0.8f, 0.4f, 0.3f);
}

engine::Routine CarController::CameraShake() {
    if (isShake || is_gameover) co_return;
    ShakeClaim claim;
    float start = engine::Time::time();
    int cycles = kShakeCycles;
    float amplitude = kShakeAmplitude;
    while (cycles > 0) {
        const float t = (engine::Time::time() - start) * kShakeCycleSpeed;
        if (camtrans && distance != 0) {
            // The racing camera, swinging along the road.
            const engine::Vector3 car = transform()->position();
            camtrans->set_position(
                engine::Vector3(distance, car.y + 0.25f * distance,
                                car.z - max_dist / distance - camera_z_pos + amplitude * std::sin(t)));
        }
        // After a full turn the sine is back near 0, so restarting the clock and halving the swing
        // (0.6, 0.3, 0.15) makes little jump. Three turns take about 0.34 s.
        if (t > 2 * engine::Mathf::PI) {
            start = engine::Time::time();
            amplitude *= 0.5f;
            cycles--;
        }
        co_await engine::NextFrame();
    }
}

void CarController::ImpulsePseudoBody(float multiplier) {
    if (shootShakeImpulse <= 0 || !visShakeSpring) return;
    const float now = engine::Time::time();
    // A kick inside the delay is dropped, not queued, and does not extend the delay.
    if (now - lastShootShakeT <= shootShakeDelay) return;
    engine::Transform* t = transform();
    engine::Vector3 direction = t->right();
    if (shootShakeVariability > 0)
        direction += t->forward() * (engine::Random::Range(-1.0f, 1.0f) * shootShakeVariability);
    visShakeSpring->AddImpulse(direction * (-shootShakeImpulse * multiplier));
    lastShootShakeT = now;
}

void CarController::VisShakeStep() {
    if (!visShakeTransform || !visShakeSpring) return;
    // Zero rotation is the goal; what Update returns is added to the current angles as a change.
    visShakeSpring->desValue = engine::Vector3(0, 0, 0);
    const engine::Vector3 angles = visShakeTransform->localEulerAngles();
    visShakeTransform->set_localEulerAngles(angles + visShakeSpring->Update(angles));
}

}  // namespace game
