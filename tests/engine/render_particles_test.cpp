// Particle simulation: births at a steady rate in game time, closed-form paths, the same
// particles whatever the frame rate, and the world of emitters that follows the components.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Particles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

EmitterState Emitter(float rate = 20, float lifetime = 1) {
    EmitterState e;
    e.emitting = true;
    e.rate = rate;
    e.lifetime = lifetime;
    e.speed = 2;
    e.size = 0.4f;
    e.color = Color(0.8f, 0.6f, 0.4f, 1);
    return e;
}

// Runs an emitter moving along +z at 5 m/s from t=0 to `until` in steps of `dt`.
ParticleSimulation RunMoving(float dt, float until, uint32_t seed = 7) {
    ParticleSimulation sim(seed);
    EmitterState e = Emitter();
    for (int i = 0; static_cast<float>(i) * dt < until; ++i) {
        const float t = static_cast<float>(i) * dt;
        e.position = Vector3(0, 0, 5 * t);
        sim.Advance(e, t);
    }
    e.position = Vector3(0, 0, 5 * until);
    sim.Advance(e, until);
    return sim;
}

TEST(RenderParticles, TheSameParticlesWhateverTheFrameRate) {
    ParticleSimulation fast = RunMoving(1.0f / 120, 2.02f), slow = RunMoving(1.0f / 30, 2.02f);
    EXPECT_EQ(fast.emittedCount(), slow.emittedCount());
    std::vector<ParticleSample> a = fast.Sample(2.02f), b = slow.Sample(2.02f);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR((a[i].position - b[i].position).magnitude(), 0, 1e-3) << i;
        EXPECT_NEAR(a[i].size, b[i].size, 1e-5) << i;
        EXPECT_NEAR(a[i].color.a, b[i].color.a, 1e-5) << i;
    }
    // Another seed scatters them differently.
    std::vector<ParticleSample> other = RunMoving(1.0f / 30, 2.02f, 8).Sample(2.02f);
    ASSERT_EQ(other.size(), b.size());
    EXPECT_GT((other.back().position - b.back().position).magnitude(), 1e-4);
}

TEST(RenderParticles, BirthsFollowTheRateAndTheEmittersPath) {
    ParticleSimulation sim = RunMoving(1.0f / 60, 0.52f);
    // 20 a second, the first at once: t = 0, 0.05, ..., 0.5.
    EXPECT_EQ(sim.emittedCount(), 11u);
    std::vector<ParticleSample> now = sim.Sample(0.52f);
    ASSERT_EQ(now.size(), 11u);
    // Oldest first; each left from where the emitter was at its birth, so they trail behind it.
    EXPECT_LT(now.front().position.z, now.back().position.z);
    EXPECT_NEAR(now.back().position.z, 2.5f, 0.1f);
    for (const ParticleSample& p : now) {
        EXPECT_LE(p.color.a, 1.0f);
        EXPECT_GE(p.size, 0.4f * 0.75f - 1e-5f);
    }
    // Particles rise along the emitter's up axis within the cone.
    EXPECT_GT(now.front().position.y, 0.1f);
}

TEST(RenderParticles, StoppingEmissionLetsTheLastOnesDieOut) {
    ParticleSimulation sim(3);
    EmitterState e = Emitter(10, 1);
    sim.Advance(e, 0);
    sim.Advance(e, 0.95f);
    const uint64_t emitted = sim.emittedCount();
    EXPECT_EQ(emitted, 10u);
    e.emitting = false;
    sim.Advance(e, 1.2f);
    EXPECT_EQ(sim.emittedCount(), emitted);
    EXPECT_GT(sim.liveCount(), 0u);
    EXPECT_LT(sim.liveCount(), emitted) << "the first ones are past their lifetime";
    sim.Advance(e, 3.0f);
    EXPECT_EQ(sim.liveCount(), 0u);
    EXPECT_TRUE(sim.Sample(3.0f).empty());
    // Switched on again, the next one leaves at once.
    e.emitting = true;
    sim.Advance(e, 3.0f);
    EXPECT_EQ(sim.emittedCount(), emitted + 1);
}

TEST(RenderParticles, FrozenTimeBringsNoBirthsAndALongGapIsCapped) {
    ParticleSimulation sim(1);
    EmitterState e = Emitter(50, 100);
    sim.Advance(e, 1.0f);
    sim.Advance(e, 1.0f);
    sim.Advance(e, 1.0f);  // a paused game calls with the same time
    EXPECT_EQ(sim.emittedCount(), 1u);
    sim.Advance(e, 0.5f);  // time never runs backwards
    EXPECT_EQ(sim.emittedCount(), 1u);
    sim.Advance(e, 1000.0f);
    EXPECT_LE(sim.liveCount(), ParticleSimulation::kMaxParticles);
    EXPECT_GT(sim.liveCount(), ParticleSimulation::kMaxParticles / 2);
    // Nothing without a rate or a lifetime.
    ParticleSimulation none(1);
    EmitterState zero = Emitter(0, 1);
    none.Advance(zero, 0);
    none.Advance(zero, 5);
    EXPECT_EQ(none.emittedCount(), 0u);
}

TEST(RenderParticles, AgeingGrowsAndFadesEachPuff) {
    ParticleSimulation sim(5);
    EmitterState e = Emitter(1, 2);
    sim.Advance(e, 0);
    e.emitting = false;
    sim.Advance(e, 0.01f);
    float last_size = 0, last_alpha = 2;
    for (float t : {0.2f, 0.8f, 1.4f, 1.6f}) {
        std::vector<ParticleSample> s = sim.Sample(t);
        ASSERT_EQ(s.size(), 1u) << t;
        EXPECT_GT(s[0].size, last_size) << t;
        EXPECT_LT(s[0].color.a, last_alpha) << t;
        last_size = s[0].size;
        last_alpha = s[0].color.a;
    }
    EXPECT_NEAR(sim.Sample(0).front().color.a, 0, 1e-6) << "fades in from nothing";
}

class ParticleWorldTest : public test::EngineTest {};

TEST_F(ParticleWorldTest, EmittersAreSimulatedWhileTheyLiveAndPlay) {
    ParticleWorld::Get().Clear();
    GameObject* go = GameObject::Create("dust");
    auto* dust = go->AddComponent<ParticleSystem>();
    dust->emissionRate = 10;
    dust->startLifetime = 1;
    GameObject* idle = GameObject::Create("idle");
    auto* quiet = idle->AddComponent<ParticleSystem>();
    quiet->Stop();
    auto step = ParticleWorld::Get().Step(0.0f);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0].first, dust);
    step = ParticleWorld::Get().Step(0.57f);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0].second.size(), 6u);
    // Emission off: the puffs already out keep living.
    dust->emissionEnabled = false;
    step = ParticleWorld::Get().Step(0.62f);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0].second.size(), 6u);
    // An inactive emitter is not drawn; a destroyed one is forgotten.
    go->SetActive(false);
    EXPECT_TRUE(ParticleWorld::Get().Step(0.7f).empty());
    go->SetActive(true);
    Destroy(go);
    RunFrames(1);
    EXPECT_TRUE(ParticleWorld::Get().Step(0.8f).empty());
    ParticleWorld::Get().Clear();
}

}  // namespace
}  // namespace engine
