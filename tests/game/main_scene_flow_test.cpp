// Scene loading through Main: the delayed load that freezes game time, and the music handed
// over between the garage and the races.
#include "GameTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/vehicle/CarController.h"

namespace game::test {
namespace {

using engine::SceneManager;
using engine::Time;

// Drives Main::LoadLevel through the ways a scene can change and checks what happens inside the
// call and what happens only in later frames. Inside the call the music and car sounds are
// settled, and a delayed load also stops game time and blocks input. The switch itself comes
// later, at the end of the frame or after 1.7 real seconds. The tests use small scenes written by
// the fixture, and static sound sources that exist only after MakeServices.
class MainSceneFlowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::SetBuildScenes({"loader", "garage", "race_a", "race_b"});
        // Each scene gets a root object with its own name, so a test can look for that object to
        // prove that the content was loaded and not just the scene name changed.
        WriteScene("loader", "loader_root");
        WriteScene("garage", "garage_room");
        WriteScene("race_a", "road_a");
        WriteScene("race_b", "road_b");
    }

    std::string ActiveScene() const { return SceneManager::GetActiveScene().name; }

    // The persistent interface with its audio, as the loader scene has it.
    void MakeServices() {
        // Comes first, because it supplies both Main, checked on the next line, and the Menu
        // transform that the services are attached to.
        MakeMenu();
        ASSERT_TRUE(Main::I);
        engine::GameObject* services = engine::GameObject::Create("services");
        // As a child of the persistent menu, the audio stays alive when a scene is replaced; race
        // music could not play on across a restart otherwise.
        services->transform()->SetParent(Menu::I->transform(), false);
        services->AddComponent<SoundScript>();
        // Adding SoundScript fills its static sources, and the tests use them without further
        // checks.
        ASSERT_TRUE(SoundScript::RaceMusic);
    }
};

TEST_F(MainSceneFlowTest, ADelayedLoadFreezesGameTimeForOnePointSevenRealSeconds) {
    MakeServices();
    SceneManager::LoadSceneNow("garage");
    RunFrames(3);
    // Taken before the load starts, as the reference that game time must still equal 100 frames
    // later.
    const float game_time = Time::time();

    Main::LoadLevel("race_a", true);
    EXPECT_TRUE(Main::isBlockInputThenLoadingLevel);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // 100 frames are about 1.67 s and 103 are about 1.72 s, so the two runs lie on either side of
    // 1.7 s. The wait must count real time: at time scale 0 a wait in game time would never end.
    RunFrames(100);  // 1.67 real seconds
    EXPECT_EQ(ActiveScene(), "garage");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::time(), game_time);  // game time stood still
    EXPECT_TRUE(Main::isBlockInputThenLoadingLevel);

    RunFrames(3);  // past 1.7 s
    EXPECT_EQ(ActiveScene(), "race_a");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_NE(engine::GameObject::Find("road_a"), nullptr);
    // The Menu's scene-loaded step lets input through again.
    EXPECT_FALSE(Main::isBlockInputThenLoadingLevel);
}

TEST_F(MainSceneFlowTest, AnUndelayedLoadHappensAtTheEndOfTheFrame) {
    MakeServices();
    Main::LoadLevel("garage", false);
    EXPECT_NE(ActiveScene(), "garage");  // not inside the call
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), "garage");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MainSceneFlowTest, WithoutMainTheDelayIsSkipped) {
    // MakeServices is left out on purpose. With no Main to run the wait, the load is made as an
    // undelayed one, and time and input are not blocked.
    Main::LoadLevel("garage", true);
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), "garage");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Main::isBlockInputThenLoadingLevel);
}

TEST_F(MainSceneFlowTest, LeavingTheGarageStopsTheMenuMusic) {
    MakeServices();
    SceneManager::LoadSceneNow("garage");
    SoundScript::MenuMusic->Play();
    Main::LoadLevel("race_a", false);
    // Checked without running a frame, so the music has to stop inside the call and not when the
    // garage goes away.
    EXPECT_FALSE(SoundScript::MenuMusic->isPlaying());
}

TEST_F(MainSceneFlowTest, RestartingTheRaceKeepsItsMusicAndLeavingStopsIt) {
    MakeServices();
    SceneManager::LoadSceneNow("race_a");
    SoundScript::RaceMusic->Play();

    // The target is the scene already active, which counts as a restart. The music must survive
    // both the call and the reload in the next frame.
    Main::LoadLevel("race_a", false);
    EXPECT_TRUE(SoundScript::RaceMusic->isPlaying());
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), "race_a");
    EXPECT_TRUE(SoundScript::RaceMusic->isPlaying());

    Main::LoadLevel("race_b", false);
    EXPECT_FALSE(SoundScript::RaceMusic->isPlaying());
}

TEST_F(MainSceneFlowTest, LeavingARaceSilencesTheCar) {
    MakeServices();
    SceneManager::LoadSceneNow("race_a");
    // Created after the race is loaded, so that the car belongs to the scene being left.
    engine::GameObject* car = engine::GameObject::Create("car");
    CarController* controller = car->AddComponent<CarController>();
    controller->engine_sound = car->AddComponent<engine::AudioSource>();
    controller->engine_sound->Play();
    SoundScript::Nitro1->Play();
    SoundScript::Nitro2->Play();
    SoundScript::FinalScene->Play();

    // With the delay the race is still loaded after the call, so the car still exists. Its silence
    // must come from LoadLevel and not from the car being removed.
    Main::LoadLevel("garage", true);

    EXPECT_FALSE(controller->engine_sound->isPlaying());
    // The nitro sounds are paused, while the engine and the final scene sound are stopped, so the
    // checks differ.
    EXPECT_TRUE(SoundScript::Nitro1->isPaused());
    EXPECT_TRUE(SoundScript::Nitro2->isPaused());
    EXPECT_FALSE(SoundScript::FinalScene->isPlaying());
}

}  // namespace
}  // namespace game::test
