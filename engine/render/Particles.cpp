#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Air drag (per second) and the lift of warm dust and smoke (metres per second squared).
constexpr float kDrag = 1.6f;
constexpr float kLift = 0.35f;

// Hashes seed, birth number and salt to a value from 0 up to but not including 1. The shift by 40
// leaves 24 bits, which a float holds exactly, so rounding can't produce 1. The salt keeps a
// particle's properties independent: a new random property needs a salt of its own.
float Random01(uint32_t seed, uint64_t index, uint32_t salt) {
    uint64_t h = index * 0x9E3779B97F4A7C15ull ^ (uint64_t(seed) << 32) ^ salt * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

// Any unit vector at right angles to n.
Vector3 Perpendicular(const Vector3& n) {
    // The y axis can't serve when n nearly lies along it: the cross product would shrink towards
    // zero and have no usable direction.
    Vector3 other = std::abs(n.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    return Vector3::Cross(n, other).normalized();
}

}  // namespace

ParticleSimulation::Particle ParticleSimulation::Make(uint64_t index, const EmitterState& e,
                                                      const Vector3& at, float born) const {
    Particle p;
    const Vector3 axis = e.up.sqrMagnitude() > 1e-8f ? e.up.normalized() : Vector3(0, 1, 0);
    const Vector3 side = Perpendicular(axis), other = Vector3::Cross(axis, side);
    // Uniform over the cone's cap.
    const float cos_max = std::cos(kConeAngle * Mathf::Deg2Rad);
    // The cosine is drawn evenly, not the angle, which would crowd particles around the axis. With
    // a half-angle of 28 degrees cos_max is about 0.883, so a random value of 0.5 gives 0.941, or
    // about 19.7 degrees.
    const float cos_t = 1 - Random01(seed_, index, 1) * (1 - cos_max);
    const float sin_t = std::sqrt(std::max(0.0f, 1 - cos_t * cos_t));
    const float phi = Random01(seed_, index, 2) * 2 * Mathf::PI;
    const Vector3 dir = axis * cos_t + side * (sin_t * std::cos(phi)) + other * (sin_t * std::sin(phi));
    p.origin = at;
    p.velocity = dir * (e.speed * (0.8f + 0.4f * Random01(seed_, index, 3)));
    p.born = born;
    // Varies by 15 percent either way. The floor keeps Sample from dividing by a zero lifetime.
    p.lifetime = std::max(0.01f, e.lifetime * (0.85f + 0.3f * Random01(seed_, index, 4)));
    p.size = e.size * (0.75f + 0.5f * Random01(seed_, index, 5));
    p.spin = Random01(seed_, index, 6) * 2 * Mathf::PI;
    p.color = e.color;
    return p;
}

void ParticleSimulation::Advance(const EmitterState& e, float now) {
    if (!started_) {
        started_ = true;
        last_time_ = now;
        last_position_ = e.position;
    }
    now = std::max(now, last_time_);
    // last_play_ starts at 0, so a new simulation whose emitter is already playing with a higher
    // count releases the burst on its first call. A play seen while the emitter isn't playing is
    // used up without a burst.
    if (e.play != last_play_) {
        last_play_ = e.play;
        if (e.playing && e.lifetime > 0)
            for (int i = 0; i < e.burst; ++i) {
                particles_.push_back(Make(emitted_++, e, e.position, now));
                if (particles_.size() > kMaxParticles) particles_.pop_front();
            }
    }
    const bool emitting = e.emitting && e.rate > 0 && e.lifetime > 0;
    if (emitting && !was_emitting_) next_birth_ = last_time_;  // the first one leaves at once
    if (emitting) {
        const double step = 1.0 / e.rate;
        const float span = now - last_time_;
        // After a long gap only the births that could still be alive matter.
        if ((now - next_birth_) * e.rate > kMaxParticles) next_birth_ = now - (kMaxParticles - 1) * step;
        // From 1.0 to 1.25 at rate 10, with the next birth at 1.0, particles are born at 1.0, 1.1
        // and 1.2, placed 0, 40 and 80 percent along the emitter's move. The birth at 1.3 waits
        // for a later call.
        while (next_birth_ <= now) {
            const float born = static_cast<float>(next_birth_);
            const float t = span > 0 ? (born - last_time_) / span : 1.0f;
            const Vector3 at = Vector3::Lerp(last_position_, e.position, Mathf::Clamp01(t));
            particles_.push_back(Make(emitted_++, e, at, born));
            if (particles_.size() > kMaxParticles) particles_.pop_front();
            next_birth_ += step;
        }
    }
    was_emitting_ = emitting;
    while (!particles_.empty() && now - particles_.front().born >= particles_.front().lifetime)
        particles_.pop_front();
    // Lifetimes vary, so a younger one may die first: drop those too.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [now](const Particle& p) { return now - p.born >= p.lifetime; }),
                     particles_.end());
    // Stored last, because the births above still need the previous time and position as the start
    // of the interval.
    last_time_ = now;
    last_position_ = e.position;
}

// Drag makes the distance from the starting velocity level off at 1 / kDrag, or 0.625 seconds'
// worth: a particle leaving at 2 metres per second covers at most 1.25 metres, plus the lift.
std::vector<ParticleSample> ParticleSimulation::Sample(float now) const {
    std::vector<ParticleSample> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) {
        const float age = now - p.born;
        if (age < 0 || age >= p.lifetime) continue;
        const float t = age / p.lifetime;
        // Velocity decays with drag; the puff drifts upwards as it cools.
        const float travelled = (1 - std::exp(-kDrag * age)) / kDrag;
        ParticleSample s;
        s.position = p.origin + p.velocity * travelled + Vector3(0, 0.5f * kLift * age * age, 0);
        s.size = p.size * (1 + 1.6f * t);
        s.spin = p.spin + 0.6f * age;
        s.color = p.color;
        // A quick fade in, a long fade out.
        const float in = Mathf::Clamp01(t / 0.08f);
        // At 4 percent of its life a particle has half its fade in and 0.92 of its fade out, so
        // about 0.46 of its alpha; halfway through life it is down to a quarter.
        const float out_fade = (1 - t) * (1 - t);
        s.color.a = p.color.a * in * out_fade;
        out.push_back(s);
    }
    return out;
}

EmitterState ReadEmitter(const ParticleSystem& system) {
    EmitterState e;
    const Transform* t = system.transform();
    e.position = t->position();
    e.up = t->up();
    e.emitting = system.isEmitting() && system.emissionEnabled;
    e.playing = system.isPlaying();
    e.play = system.playCount();
    e.burst = system.emissionEnabled ? system.burstCount : 0;
    e.rate = system.emissionRate;
    e.lifetime = system.startLifetime;
    // Sizes and speeds are in the emitter's own units: they grow and shrink with its object.
    const Vector3 s = t->lossyScale();
    // The mean of the absolute axis scales: (2, -1, 3) gives 2, so a mirrored object doesn't get
    // negative sizes.
    const float scale = (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3;
    e.speed = system.startSpeed * scale;
    e.size = system.startSize * scale;
    e.color = system.startColor;
    return e;
}

ParticleWorld& ParticleWorld::Get() {
    static ParticleWorld world;
    return world;
}

std::vector<std::pair<const ParticleSystem*, std::vector<ParticleSample>>> ParticleWorld::Step(float now) {
    std::vector<std::pair<const ParticleSystem*, std::vector<ParticleSample>>> out;
    std::set<std::pair<uint32_t, uint32_t>> seen;
    for (ParticleSystem* system : InSceneOrder(ParticleSystem::All())) {
        if (!system->alive() || !system->gameObject()->activeInHierarchy()) continue;
        const ObjectHandle h = system->handle();
        const auto key = std::make_pair(h.index, h.generation);
        seen.insert(key);
        // Each emitter gets its own stream of randomness, fixed by its handle.
        auto [it, added] =
            simulations_.try_emplace(key, ParticleSimulation(h.index * 2654435761u + h.generation));
        EmitterState e = ReadEmitter(*system);
        if (!system->enabled()) e.emitting = false;
        it->second.Advance(e, now);
        if (it->second.liveCount() > 0) out.emplace_back(system, it->second.Sample(now));
    }
    for (auto it = simulations_.begin(); it != simulations_.end();)
        it = seen.count(it->first) ? std::next(it) : simulations_.erase(it);
    return out;
}

}  // namespace engine
