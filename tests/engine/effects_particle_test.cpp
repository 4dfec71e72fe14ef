#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

class ParticleBurstTest : public EngineTest {
protected:
    // A burst effect; the fields go in while the object is off, as a template would have them.
    ParticleSystem* Burst(const std::string& name, int count, ParticleStopAction action) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.5f;
        ps->emissionRate = 0;
        ps->burstCount = count;
        ps->startLifetime = 1;
        ps->stopAction = action;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleBurstTest, ABurstEmitsAtOnceThenSwitchesItsObjectOffWhenTheLastParticleDies) {
    ParticleSystem* ps = Burst("fx_blood", 20, ParticleStopAction::Disable);
    GameObject* go = ps->gameObject();
    EXPECT_EQ(ps->particleCount(), 20);
    RunFrames(40);  // emission is over, the particles live on
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(go->activeSelf());
    RunFrames(18);
    EXPECT_TRUE(go->activeSelf());
    RunFrames(3);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    // Pooled: switched on again, it plays again.
    go->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 20);
    RunFrames(62);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ParticleBurstTest, SteadyEmissionFallsOnExactBirthTimes) {
    ParticleSystem* ps = Burst("smoke", 0, ParticleStopAction::None);
    ps->Stop();
    ps->duration = 1;
    ps->emissionRate = 10;
    ps->startLifetime = 0.5f;
    ps->Play();
    struct Case {
        int frames;  // from the start
        int alive;
    } cases[] = {
        {15, 3},  // born at 0, 0.1, 0.2
        {45, 5},  // 0.3 to 0.7 alive, the older ones gone
        {75, 2},  // 0.8 and 0.9: none after the duration
    };
    int ran = 0;
    for (const Case& c : cases) {
        RunFrames(c.frames - ran);
        ran = c.frames;
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(ps->particleCount(), c.alive);
    }
    RunFrames(30);  // the last one, born at 0.9, dies at 1.4
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->gameObject()->activeSelf());  // no stop action asked for
}

TEST_F(ParticleBurstTest, ALoopPlaysOnUntilStoppedThenItsStopActionWaitsForTheLastParticle) {
    ParticleSystem* ps = Burst("exhaust", 0, ParticleStopAction::Destroy);
    ps->Stop();
    ps->loop = true;
    ps->emissionRate = 20;
    ps->Play();
    Ref<GameObject> go(ps->gameObject());
    RunFrames(300);
    ASSERT_TRUE(go);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    RunFrames(30);
    EXPECT_TRUE(go);
    RunFrames(32);
    EXPECT_FALSE(go);
}

TEST_F(ParticleBurstTest, SwitchedOffEmissionMakesNoParticles) {
    GameObject* go = GameObject::Create("dust");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emissionEnabled = false;
    ps->burstCount = 5;
    go->SetActive(true);
    RunFrames(33);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emissionEnabled = true;
    RunFrames(6);  // to 0.65 s: the birth at 0.6 only, none made up for the ones skipped
    EXPECT_EQ(ps->particleCount(), 1);
}

}  // namespace
}  // namespace engine::test
