#pragma once
// Damped springs that pull a value towards a target. Spring<T> holds the maths once for any
// value type; the concrete springs (Springs.h) only say how to add, subtract and scale a T.
//
// Two ways to drive one:
//   self-integrating  set desValue, call Update(value) and add the result to the value; the
//                     spring keeps its own velocity between steps.
//   body-driven       write the body's measured velocity through set_currentVel before the
//                     update; the result is the velocity change to apply to the body.
// The time step is the engine's frame time at the call, so inside FixedUpdate it is the
// physics step. Nothing allocates per update: the car runs three of these every step.
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

// Authored tuning of a spring: stiffness and damping as a fraction of critical.
struct SpringParams {
    float force = 0;         // pull per unit of difference, per second squared
    float dampingRatio = 0;  // 1 = critically damped

    SpringParams() = default;
    SpringParams(float force, float dampingRatio) : force(force), dampingRatio(dampingRatio) {}

    static void Fields(engine::FieldList<SpringParams>& f);
};

template <class T>
class Spring {
public:
    float force = 100;
    float damping = 25;  // per second; recomputed from force whenever the ratio changes
    bool enabled = true;
    T desValue{};
    T _currentVel{};  // written through set_currentVel
    T impulseSum{};   // impulses since the last enabled update
    bool externalVelUsed = false;
    float _dampingRatio = 0;  // written through set_dampingRatio
    bool isInit = false;
    T zero{};
    T delta{};         // difference seen by the last enabled update
    T acceleration{};  // velocity change of the last enabled update (already times dt)

    virtual ~Spring() = default;

    virtual T Add(const T& a, const T& b) const = 0;
    virtual T Sub(const T& a, const T& b) const = 0;
    virtual T Mul(const T& a, float b) const = 0;
    virtual T GetDesiredValue() const { return Add(desValue, impulseSum); }
    virtual T GetDelta(const T& desValue, const T& curValue) const { return Sub(desValue, curValue); }

    // The caller owns the velocity for the coming update (a rigid body's, say).
    void set_currentVel(const T& value) {
        _currentVel = value;
        externalVelUsed = true;
    }

    float dampingRatio() const { return _dampingRatio; }
    // Only a new ratio recomputes damping, so a damping set by hand survives re-assigning the same ratio.
    void set_dampingRatio(float value) {
        if (value == _dampingRatio) return;
        _dampingRatio = value;
        SetDampingRatio();
    }

    void SetDampingRatio() {
        const float root = engine::Mathf::Sqrt(force);
        damping = (root + root) * engine::Mathf::Max(_dampingRatio, 0.0f);
    }

    // Force first, so a recomputed damping already uses the new stiffness.
    void SetParams(SpringParams p) {
        force = p.force;
        set_dampingRatio(p.dampingRatio);
    }

    T Update(const T& curValue);

    // Shifts the target of the next enabled update only; impulses until then add up.
    void AddImpulse(const T& imp) { impulseSum = Add(impulseSum, imp); }
};

template <class T>
T Spring<T>::Update(const T& curValue) {
    if (!isInit) {
        zero = T{};
        isInit = true;
    }
    // A disabled spring holds everything, pending impulses and a written velocity included.
    if (!enabled) return zero;

    const float dt = engine::Time::deltaTime();
    const T desired = GetDesiredValue();
    delta = GetDelta(desired, curValue);
    acceleration = Mul(Sub(Mul(delta, force), Mul(_currentVel, damping)), dt);

    // An external velocity is the body's to integrate: hand back the change alone, not times dt again.
    T result = acceleration;
    if (!externalVelUsed) {
        // Semi-implicit Euler: the step moves by the velocity it has just reached.
        _currentVel = Add(_currentVel, acceleration);
        result = Mul(_currentVel, dt);
    }
    impulseSum = zero;
    externalVelUsed = false;
    return result;
}

}  // namespace game
