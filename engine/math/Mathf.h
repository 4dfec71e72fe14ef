#pragma once
// Scalar helpers with the semantics game code expects from the common engines: clamped lerps,
// angles in degrees, Sign(0) == 1, and halves rounded to even.
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal), not the machine epsilon: "anything but zero".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline float Abs(float f) {
    return std::fabs(f);
}
inline int Abs(int i) {
    return i < 0 ? -i : i;
}
inline constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
inline constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
inline constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
inline constexpr int Max(int a, int b) {
    return a > b ? a : b;
}
inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Pow(float f, float p) {
    return std::pow(f, p);
}
inline float Exp(float f) {
    return std::exp(f);
}
inline float Log(float f) {
    return std::log(f);
}
inline float Log10(float f) {
    return std::log10(f);
}
inline float Sin(float f) {
    return std::sin(f);
}
inline float Cos(float f) {
    return std::cos(f);
}
inline float Tan(float f) {
    return std::tan(f);
}
inline float Asin(float f) {
    return std::asin(f);
}
inline float Acos(float f) {
    return std::acos(f);
}
inline float Atan(float f) {
    return std::atan(f);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}

// Nearest integer with halves to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2). std::nearbyint follows the
// current rounding mode, which we never change from round-to-nearest; std::round would round halves
// away from zero and drift from what the game's numbers were tuned against.
inline float Round(float f) {
    return std::nearbyint(f);
}

namespace detail {
// Float to int without undefined behaviour: out-of-range values saturate, NaN gives 0.
inline int SaturateToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}
}  // namespace detail

inline int RoundToInt(float f) {
    return detail::SaturateToInt(std::nearbyint(f));
}
inline int FloorToInt(float f) {
    return detail::SaturateToInt(std::floor(f));
}
inline int CeilToInt(float f) {
    return detail::SaturateToInt(std::ceil(f));
}

// 1 for zero and positive values, -1 for negative ones (never 0).
inline constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

inline constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

inline constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b, clamped to 0..1; 0 when a == b.
inline constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Steps current towards target by at most maxDelta, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Wraps t into 0..length (like fmod, but for negative t too).
inline float Repeat(float t, float length) {
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

// Bounces t back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Shortest signed difference between two angles in degrees, in -180..180.
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Lerp that takes the short way round 360 degrees.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Equal within a relative 1e-6, or a few denormals for values near zero.
inline bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// Hermite ease between from and to: zero slope at both ends.
inline constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring towards target that reaches it in roughly smoothTime seconds without
// overshooting. currentVelocity carries state between calls. deltaTime is explicit (no hidden clock),
// and so is maxSpeed (pass Infinity): a default before deltaTime would let a five-argument call
// silently read the speed limit as the time step.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A cheap, accurate-enough stand-in for exp(-omega * dt).
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float goal = target;
    const float max_change = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -max_change, max_change);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never overshoot the real goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        currentVelocity = 0.0f;
    }
    return output;
}

inline float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine::Mathf
