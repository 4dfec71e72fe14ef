// What the drawing shows of an emitter's plays: a burst leaves at once, a replay bursts again,
// a timed play stops adding puffs when it has run its duration, and sizes follow the object.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Particles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

class ParticleBursts : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ParticleWorld::Get().Clear();
    }
    void TearDown() override {
        ParticleWorld::Get().Clear();
        EngineTest::TearDown();
    }
    ParticleSystem* Burst(int count) {
        GameObject* go = GameObject::Create("burst");
        go->SetActive(false);
        auto* p = go->AddComponent<ParticleSystem>();
        p->loop = false;
        p->duration = 0.2f;
        p->emissionRate = 0;
        p->burstCount = count;
        p->startLifetime = 0.5f;
        go->SetActive(true);  // plays on enable
        return p;
    }
    // The live particles drawn for `system` after the frames run so far.
    size_t Drawn(const ParticleSystem* system) {
        for (auto& [emitter, particles] : ParticleWorld::Get().Step(Time::time()))
            if (emitter == system) return particles.size();
        return 0;
    }
};

TEST_F(ParticleBursts, ABurstIsDrawnAtOnceAndDiesOut) {
    ParticleSystem* burst = Burst(12);
    EXPECT_EQ(Drawn(burst), 12u);
    RunFrames(15);  // a quarter of a second
    EXPECT_EQ(Drawn(burst), 12u) << "no steady births: the burst is all there is";
    RunFrames(30);
    EXPECT_EQ(Drawn(burst), 0u);
}

TEST_F(ParticleBursts, PlayingAgainBurstsAgain) {
    ParticleSystem* burst = Burst(8);
    EXPECT_EQ(Drawn(burst), 8u);
    RunFrames(40);
    ASSERT_FALSE(burst->isPlaying());
    EXPECT_EQ(Drawn(burst), 0u);
    burst->Play();
    EXPECT_EQ(Drawn(burst), 8u);
    // Stopped and switched off, it bursts nothing more.
    RunFrames(40);
    burst->emissionEnabled = false;
    burst->Play();
    EXPECT_EQ(Drawn(burst), 0u);
}

TEST_F(ParticleBursts, ATimedPlayStopsAddingPuffsAfterItsDuration) {
    GameObject* go = GameObject::Create("puffs");
    auto* p = go->AddComponent<ParticleSystem>();
    p->loop = false;
    p->duration = 0.5f;
    p->emissionRate = 20;
    p->startLifetime = 2;
    // Drawn every frame for a second: ten births in the first half, none after.
    size_t drawn = Drawn(p);
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        drawn = Drawn(p);
    }
    EXPECT_EQ(drawn, 10u);
    EXPECT_TRUE(p->isPlaying()) << "its puffs are still alive";
}

TEST_F(ParticleBursts, SizesScaleWithTheEmittersObject) {
    GameObject* parent = GameObject::Create("car");
    parent->transform()->set_localScale(Vector3(0.5f, 0.5f, 0.5f));
    GameObject* go = GameObject::Create("dust");
    go->transform()->SetParent(parent->transform(), false);
    auto* p = go->AddComponent<ParticleSystem>();
    p->startSize = 2;
    p->startSpeed = 4;
    const EmitterState e = ReadEmitter(*p);
    EXPECT_FLOAT_EQ(e.size, 1);
    EXPECT_FLOAT_EQ(e.speed, 2);
}

}  // namespace
}  // namespace engine
