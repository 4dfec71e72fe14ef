#pragma once
// Particle simulation for the ParticleSystem component: billboards emitted at a steady rate
// while the emitter plays, each one's path a closed-form function of its birth and of game
// time. The same emitter path and the same times give the same particles on every machine,
// whatever the frame rate (births fall on exact multiples of 1/rate).
#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class ParticleSystem;

// What the simulation reads from an emitter at one moment.
struct EmitterState {
    Vector3 position;
    Vector3 up{0, 1, 0};  // the axis particles leave along (a cone around it)
    bool emitting = false;
    float rate = 10;     // per second
    float lifetime = 1;  // seconds
    float speed = 1;     // metres per second at birth
    float size = 0.3f;   // metres across at birth
    Color color{1, 1, 1, 1};
    // A play's burst: `burst` particles leave together when `play` (the emitter's count of
    // plays) moves on while it plays.
    uint32_t play = 0;
    int burst = 0;
    bool playing = false;
};

struct ParticleSample {
    Vector3 position;
    float size = 0;
    float spin = 0;  // radians
    Color color;
};

class ParticleSimulation {
public:
    static constexpr size_t kMaxParticles = 1000;
    // Half-angle of the emission cone, degrees.
    static constexpr float kConeAngle = 28;

    explicit ParticleSimulation(uint32_t seed = 1) : seed_(seed) {}

    // Moves on to game time `now` (never backwards): births due since the last call are placed
    // along the emitter's path between the two calls, a new play's burst at the emitter; dead
    // particles are dropped.
    void Advance(const EmitterState& emitter, float now);
    // The live particles at `now`, oldest first.
    std::vector<ParticleSample> Sample(float now) const;
    size_t liveCount() const { return particles_.size(); }
    uint64_t emittedCount() const { return emitted_; }

private:
    struct Particle {
        Vector3 origin;
        Vector3 velocity;
        float born = 0;
        float lifetime = 1;
        float size = 0.3f;
        float spin = 0;
        Color color;
    };
    Particle Make(uint64_t index, const EmitterState& emitter, const Vector3& at, float born) const;

    uint32_t seed_;
    std::deque<Particle> particles_;
    uint64_t emitted_ = 0;
    bool started_ = false;
    bool was_emitting_ = false;
    float last_time_ = 0;
    Vector3 last_position_;
    double next_birth_ = 0;
    uint32_t last_play_ = 0;
};

// The state of an emitter component as the simulation reads it (world pose, playing and
// emission switches, start values scaled with its object, its plays and burst). Steady births follow the
// component's emitting state, so a play that has run its duration stops adding puffs while its last ones
// live.
EmitterState ReadEmitter(const ParticleSystem& system);

// One simulation per emitter component, kept while the component lives.
class ParticleWorld {
public:
    static ParticleWorld& Get();
    // Advances every live, active emitter to `now` and forgets the simulations of emitters
    // that are gone; returns each drawable emitter's particles.
    std::vector<std::pair<const ParticleSystem*, std::vector<ParticleSample>>> Step(float now);
    void Clear() { simulations_.clear(); }

private:
    std::map<std::pair<uint32_t, uint32_t>, ParticleSimulation> simulations_;
};

}  // namespace engine
