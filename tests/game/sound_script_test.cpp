// SoundScript: the sources it makes, the sound and music switches, voices that never overlap,
// roars that avoid repeating, the random music, and Main's fades, on the silent back-end.
#include <map>
#include <set>

#include "GameTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/SoundScript.h"
#include "game/vehicle/CarController.h"

namespace game::test {
namespace {

using Source = SoundScript::Source;

// Fixture for the sound tests. SoundScript keeps its sources in statics, so the tests read them as
// SoundScript::X once the component has woken. SetUp leaves the making of the object to each test,
// because some of them author clip names first and those have to be in place before the component
// wakes.
class SoundScriptTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The silent back-end still keeps track of what is playing, and isPlaying and VoicesInUse
        // are what the tests below read.
        engine::Audio::Init(engine::AudioBackend::Silent);
        Main::isSound = true;
        Main::isMusic = true;
        // A fixed seed makes the random picks the same on each run, so the counts of repeats and
        // picks checked below cannot pass one time and fail the next.
        engine::Random::InitState(1234);
    }

    // The services object as the loader scene has it, with authored fields set before it wakes.
    SoundScript* MakeSounds(const std::function<void(SoundScript&)>& author = nullptr) {
        // The batch keeps the new component from waking until EndBatch, which leaves room for
        // `author` to change its fields. The statics are filled by the time EndBatch returns, so
        // callers can use them without running a frame.
        engine::World::Get().BeginBatch();
        services_ = engine::GameObject::Create("services");
        SoundScript* sounds = services_->AddComponent<SoundScript>();
        if (author) author(*sounds);
        engine::World::Get().EndBatch();
        return sounds;
    }

    // Null until MakeSounds has run. Tests use it to check which object carries a source, and to
    // destroy that object.
    engine::GameObject* services_ = nullptr;
};

// One expected source. `source` is a reference to the static slot itself, so a table of these can
// only be built after MakeSounds: the music rows use at(), which throws while the arrays are still
// empty.
struct Made {
    const char* name;
    const Source& source;
    const char* clip;
    float volume;
    bool loop;
};

TEST_F(SoundScriptTest, MakesEverySourceWithItsClipVolumeAndLoopAndPlaysNone) {
    MakeSounds();
    ASSERT_EQ(SoundScript::I.get(), services_->GetComponent<SoundScript>());
    const Made table[] = {
        {"ZombieBloodSfx", SoundScript::ZombieBloodSfx, "zombie_blood_sfx", 1, false},
        {"WoodBox", SoundScript::WoodBox, "wood_box", 1, false},
        {"WoodCrack", SoundScript::WoodCrack, "wood_crack", 1, false},
        {"Explosion", SoundScript::Explosion, "explosion", 1, false},
        {"Gun", SoundScript::Gun, "gun", 1, false},
        {"GunFire", SoundScript::GunFire, "gun_fire", 1, false},
        {"GunElectro", SoundScript::GunElectro, "gun_electro", 1, false},
        {"Button", SoundScript::Button, "button", 1, false},
        {"GO", SoundScript::GO, "go", 1, false},
        {"Buy", SoundScript::Buy, "buy", 1, false},
        {"Bird", SoundScript::Bird, "bird", 1, false},
        {"SignCrush", SoundScript::SignCrush, "sign_crush", 0.3f, false},
        {"Beep", SoundScript::Beep, "beep", 1, false},
        {"WaterSplash", SoundScript::WaterSplash, "water_splash", 1, false},
        {"IceCrystal", SoundScript::IceCrystal, "ice_crystal", 1, false},
        {"SnowMan", SoundScript::SnowMan, "snow_man", 1, false},
        {"Photo", SoundScript::Photo, "photo", 1, false},
        {"Nitro1", SoundScript::Nitro1, "nitro_1", 0.55f, true},
        {"Nitro2", SoundScript::Nitro2, "nitro_2", 0.7f, true},
        {"ForestShip", SoundScript::ForestShip, "forest_ship", 1, false},
        {"FinalScene", SoundScript::FinalScene, "final_scene", 1, false},
        {"MenuMusic 1", SoundScript::MenuMusicArray.at(0), "menu_music_1", 0.8f, true},
        {"MenuMusic 2", SoundScript::MenuMusicArray.at(1), "menu_music_2", 0.8f, true},
        {"RaceMusic 1", SoundScript::RaceMusicArray.at(0), "race_music_1", 0.8f, true},
        {"RaceMusic 2", SoundScript::RaceMusicArray.at(1), "race_music_2", 0.8f, true},
        {"RaceMusic 3", SoundScript::RaceMusicArray.at(2), "race_music_3", 0.8f, true},
        {"FlipVoice", SoundScript::FlipVoice, "", 1, false},
        {"CheckpointVoice", SoundScript::CheckpointVoice, "", 1, false},
    };
    // Raw pointers in a set fold duplicates together: if two of the 28 rows shared a source, the
    // set would hold 27 and the size check below would fail.
    std::set<const engine::AudioSource*> distinct;
    for (const auto& m : table) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(m.source);
        EXPECT_EQ(m.source->gameObject(), services_);
        EXPECT_EQ(m.source->clip, m.clip);
        EXPECT_FLOAT_EQ(m.source->volume, m.volume);
        EXPECT_EQ(m.source->loop, m.loop);
        EXPECT_FALSE(m.source->isPlaying());
        // Reads the first character of the name, so a row without a clip name skips the length
        // check.
        if (*m.clip) {
            EXPECT_GT(m.source->clipLength(), 0.0f) << "the build's clip is missing";
        }
        distinct.insert(m.source.get());
    }
    EXPECT_EQ(distinct.size(), std::size(table));  // no two slots share a source
    ASSERT_EQ(SoundScript::ZombieRoar.size(), 4u);
    for (const Source& roar : SoundScript::ZombieRoar) EXPECT_GT(roar->clipLength(), 0.5f);
    for (const Source* voice : {&SoundScript::Crush1Voice, &SoundScript::Crush2Voice,
                                &SoundScript::TooSlowVoice, &SoundScript::BirdVoice, &SoundScript::ComboVoice,
                                &SoundScript::SplatterBonusVoice, &SoundScript::ExtraStyleVoice})
        EXPECT_TRUE(*voice);
    // MenuMusic and RaceMusic are not extra sources but pointers to the current track. They start
    // on the first slot, and a random PlayMusic moves them.
    EXPECT_EQ(SoundScript::MenuMusic, SoundScript::MenuMusicArray[0]);
    EXPECT_EQ(SoundScript::RaceMusic, SoundScript::RaceMusicArray[0]);
    EXPECT_FLOAT_EQ(SoundScript::Nitro1Volume, 0.55f);
    EXPECT_FLOAT_EQ(SoundScript::Nitro2Volume, 0.7f);
    // The table checks isPlaying row by row, but the roars and seven of the voices are not in it.
    // Counting voices at the back-end after two frames covers those too.
    RunFrames(2);
    EXPECT_EQ(engine::Audio::Silent()->VoicesInUse(), 0);  // nothing plays on start
}

// The two lists behave differently. One roar name gives exactly one roar, so the four defaults are
// replaced as a whole and not topped up. Two race names still give three slots, with the last one
// empty, so code that walks RaceMusicArray has to allow for an empty entry.
TEST_F(SoundScriptTest, AuthoredClipsReplaceTheDefaults) {
    MakeSounds([](SoundScript& s) {
        s.ExplosionClip = "gun";
        s.ZombieRoarClips = {"zombie_roar_3"};
        s.RaceMusicClip = {"race_music_2", "race_music_3"};
    });
    EXPECT_EQ(SoundScript::Explosion->clip, "gun");
    ASSERT_EQ(SoundScript::ZombieRoar.size(), 1u);
    EXPECT_EQ(SoundScript::ZombieRoar[0]->clip, "zombie_roar_3");
    ASSERT_EQ(SoundScript::RaceMusicArray.size(), 3u);
    EXPECT_EQ(SoundScript::RaceMusicArray[1]->clip, "race_music_3");
    EXPECT_FALSE(SoundScript::RaceMusicArray[2]);  // a slot without a clip holds no source
}

TEST_F(SoundScriptTest, DestroyingItClearsEveryStatic) {
    MakeSounds();
    engine::Destroy(services_);
    // The destruction is given a frame to go through before the statics are read. They outlive the
    // object, so a slot left filled would still be seen by whatever runs next.
    RunFrames(1);
    EXPECT_FALSE(SoundScript::I);
    EXPECT_FALSE(SoundScript::Explosion);
    EXPECT_FALSE(SoundScript::FlipVoice);
    EXPECT_TRUE(SoundScript::ZombieRoar.empty());
    EXPECT_TRUE(SoundScript::RaceMusicArray.empty());
}

TEST_F(SoundScriptTest, SoundsObeyTheSoundSwitchAndMusicTheMusicSwitch) {
    MakeSounds();
    Main::isSound = false;
    SoundScript::PlaySound(SoundScript::Explosion);
    SoundScript::PlayZombieRandom();
    EXPECT_FALSE(SoundScript::Explosion->isPlaying());
    for (const Source& roar : SoundScript::ZombieRoar) EXPECT_FALSE(roar->isPlaying());
    // Without the random pick the source passed in is the one that plays, and MenuMusic still
    // points to it for the check.
    SoundScript::PlayMusic(SoundScript::MenuMusic, false);
    EXPECT_TRUE(SoundScript::MenuMusic->isPlaying());  // sound off leaves the music alone
    // Stopped here because the second half expects every menu track to be silent, and this one
    // would otherwise still be playing.
    SoundScript::MenuMusic->Stop();

    Main::isSound = true;
    Main::isMusic = false;
    SoundScript::PlayMusic(SoundScript::MenuMusic, true);
    SoundScript::PlayMusic(SoundScript::RaceMusic, true);
    SoundScript::PlayMusic(SoundScript::FinalScene, false);
    // A random pick may land on a track other than the one passed in, so all slots are checked,
    // not just the current one.
    for (const Source& s : SoundScript::MenuMusicArray) EXPECT_FALSE(s->isPlaying());
    for (const Source& s : SoundScript::RaceMusicArray) EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(SoundScript::FinalScene->isPlaying());
    SoundScript::PlaySound(SoundScript::Explosion);
    EXPECT_TRUE(SoundScript::Explosion->isPlaying());  // and music off leaves the sounds alone

    // An absent source is left out, not a crash.
    Main::isMusic = true;
    SoundScript::PlaySound(Source());
    SoundScript::PlayMusic(Source(), true);
    EXPECT_FALSE(SoundScript::PlayVoice(Source()));
}

// Adds real clips to two voice slots. PlayVoice spaces voices by clip length, so both need a clip
// with a known length before the spacing can be tested.
class SoundScriptVoiceTest : public SoundScriptTest {
protected:
    void SetUp() override {
        SoundScriptTest::SetUp();
        sounds_ = MakeSounds();
        // The voice lines come with the language; any clip does for the spacing.
        sounds_->CreateNewVoice(SoundScript::FlipVoice, "go", 1);
        sounds_->CreateNewVoice(SoundScript::TooSlowVoice, "beep", 1);
        // last_voice_played starts at 0 and a voice is expected only once the time is above it, so
        // the first one needs a clock that has moved on.
        RunFrames(1);  // the game clock past zero
    }
    // CreateNewVoice is called on the component, unlike PlayVoice, which is static.
    SoundScript* sounds_ = nullptr;
};

// The slot is passed by reference. A filled slot keeps its source and only takes the new clip and
// volume, so pointers held elsewhere stay good; an empty slot is given a new source on the
// services object.
TEST_F(SoundScriptVoiceTest, CreateNewVoiceReusesTheSlotsSource) {
    Source before = SoundScript::ComboVoice;
    sounds_->CreateNewVoice(SoundScript::ComboVoice, "buy", 0.5f);
    EXPECT_EQ(SoundScript::ComboVoice, before);
    EXPECT_EQ(SoundScript::ComboVoice->clip, "buy");
    EXPECT_FLOAT_EQ(SoundScript::ComboVoice->volume, 0.5f);
    EXPECT_FALSE(SoundScript::ComboVoice->loop);

    Source empty;
    sounds_->CreateNewVoice(empty, "beep", 1);
    EXPECT_TRUE(empty);
    EXPECT_EQ(empty->gameObject(), services_);
}

TEST_F(SoundScriptVoiceTest, AVoiceHoldsOffTheNextForItsClipLengthAndOneInBetweenIsDropped) {
    const float flip_length = SoundScript::FlipVoice->clipLength();
    ASSERT_GT(flip_length, 0.5f);
    const float start = engine::Time::time();
    EXPECT_TRUE(SoundScript::PlayVoice(SoundScript::FlipVoice));
    EXPECT_TRUE(SoundScript::FlipVoice->isPlaying());
    // Despite its name, this holds the moment the voice ends, not when it began: a 1 s clip
    // started at 2 s would set it to 3 s.
    EXPECT_FLOAT_EQ(SoundScript::last_voice_played, start + flip_length);

    // Ten frames are about 0.17 s, well inside the clip, which was checked above to last more than
    // 0.5 s.
    RunFrames(10);
    EXPECT_FALSE(SoundScript::PlayVoice(SoundScript::TooSlowVoice));  // dropped, not queued
    EXPECT_FALSE(SoundScript::TooSlowVoice->isPlaying());
    // A refused voice must not move the end time, or repeated tries would keep pushing the next
    // voice back.
    EXPECT_FLOAT_EQ(SoundScript::last_voice_played, start + flip_length);

    while (engine::Time::time() <= start + flip_length) RunFrames(1);
    EXPECT_TRUE(SoundScript::PlayVoice(SoundScript::TooSlowVoice));
    EXPECT_TRUE(SoundScript::TooSlowVoice->isPlaying());
    RunFrames(200);
    EXPECT_FALSE(SoundScript::TooSlowVoice->isPlaying());  // never queued a second time either
}

TEST_F(SoundScriptVoiceTest, NoVoiceWithSoundOffOrAfterGameOver) {
    Main::isSound = false;
    EXPECT_FALSE(SoundScript::PlayVoice(SoundScript::FlipVoice));
    // A refusal leaves the end time at 0. That is why the last call of this test can play at once,
    // without waiting out a clip that was never heard.
    EXPECT_EQ(SoundScript::last_voice_played, 0.0f);
    EXPECT_FALSE(SoundScript::FlipVoice->isPlaying());

    Main::isSound = true;
    CarController::is_gameover = true;
    EXPECT_FALSE(SoundScript::PlayVoice(SoundScript::FlipVoice));
    EXPECT_EQ(SoundScript::last_voice_played, 0.0f);
    CarController::is_gameover = false;
    EXPECT_TRUE(SoundScript::PlayVoice(SoundScript::FlipVoice));
}

TEST_F(SoundScriptTest, ARoarAvoidsRepeatingTheLastOneForTwoSeconds) {
    MakeSounds([](SoundScript& s) { s.ZombieRoarClips = {"zombie_roar_1", "zombie_roar_2"}; });
    RunFrames(1);
    // Two roars: a free draw repeats half the time; with five more draws, one time in 64.
    int repeats_within = 0, repeats_after = 0;
    // No frame runs in this loop, so the clock stands still and every call after the first falls
    // inside the two-second window. The first round is not counted, as no roar came before it.
    // last_time_roar holds the end of the window, hence the +2.
    for (int i = 0; i < 400; ++i) {
        const int last = SoundScript::last_random_roar;
        SoundScript::PlayZombieRandom();
        if (i > 0 && SoundScript::last_random_roar == last) ++repeats_within;
        EXPECT_TRUE(SoundScript::ZombieRoar.at(SoundScript::last_random_roar)->isPlaying());
        EXPECT_FLOAT_EQ(SoundScript::last_time_roar, engine::Time::time() + 2);
    }
    for (int i = 0; i < 400; ++i) {
        const int last = SoundScript::last_random_roar;
        SoundScript::last_time_roar = engine::Time::time();  // the last roar is two seconds old
        SoundScript::PlayZombieRandom();
        if (SoundScript::last_random_roar == last) ++repeats_after;
    }
    // The bounds sit well away from the expected counts: 399 / 64 is about 6 repeats inside the
    // window, against a limit of 20, and 400 / 2 is 200 after it, against a floor of 140.
    EXPECT_LT(repeats_within, 20);
    EXPECT_GT(repeats_after, 140);
}

// The second call falls inside the window of the first, where a repeat is normally avoided, but
// index 0 is the only choice. The search for another roar has to give up and play it again.
TEST_F(SoundScriptTest, ASingleRoarStillPlays) {
    MakeSounds([](SoundScript& s) { s.ZombieRoarClips = {"zombie_roar_4"}; });
    RunFrames(1);
    SoundScript::PlayZombieRandom();
    SoundScript::PlayZombieRandom();
    EXPECT_EQ(SoundScript::last_random_roar, 0);
    EXPECT_TRUE(SoundScript::ZombieRoar[0]->isPlaying());
}

TEST_F(SoundScriptTest, RaceMusicPicksAnyOfThreeAndSetsTheVolumeBack) {
    MakeSounds();
    std::map<std::string, int> picks;
    for (int i = 0; i < 60; ++i) {
        SoundScript::RaceMusic->volume = 0;  // as a fade-out leaves it
        // A copy of the pointer, because PlayMusic may move RaceMusic to another track, while the
        // volume to check is that of the source passed in.
        const Source passed = SoundScript::RaceMusic;
        SoundScript::PlayMusic(SoundScript::RaceMusic, true);
        EXPECT_FLOAT_EQ(passed->volume, 0.8f);
        ASSERT_TRUE(SoundScript::RaceMusic);
        EXPECT_TRUE(SoundScript::RaceMusic->isPlaying());
        ++picks[SoundScript::RaceMusic->clip];
        // Stopped so that the next round's isPlaying check can only be met by a new start.
        SoundScript::RaceMusic->Stop();
    }
    EXPECT_EQ(picks.size(), 3u);
    // An even draw gives about 20 of each in 60 rounds, so more than 5 is a loose floor that still
    // catches a track that is hardly ever picked.
    for (const auto& [clip, n] : picks) EXPECT_GT(n, 5) << clip;
}

// The third slot is empty here, and the pick settles on slot 1 whether slot 0 or slot 1 is passed
// in, which the loop does in turn. RaceMusic follows to slot 1, and slot 0 stays silent although
// it was asked for ten times.
TEST_F(SoundScriptTest, WithTwoRaceClipsTheSecondAlwaysPlays) {
    MakeSounds([](SoundScript& s) { s.RaceMusicClip = {"race_music_1", "race_music_2"}; });
    for (int i = 0; i < 20; ++i) {
        SoundScript::PlayMusic(SoundScript::RaceMusicArray[i % 2], true);
        EXPECT_EQ(SoundScript::RaceMusic, SoundScript::RaceMusicArray[1]);
        EXPECT_TRUE(SoundScript::RaceMusic->isPlaying());
    }
    EXPECT_FALSE(SoundScript::RaceMusicArray[0]->isPlaying());
}

TEST_F(SoundScriptTest, MenuMusicPicksEitherTrackAndOtherSourcesSimplyPlay) {
    MakeSounds();
    std::set<std::string> picks;
    for (int i = 0; i < 30; ++i) {
        SoundScript::PlayMusic(SoundScript::MenuMusic, true);
        EXPECT_TRUE(SoundScript::MenuMusic->isPlaying());
        picks.insert(SoundScript::MenuMusic->clip);
        SoundScript::MenuMusic->Stop();
    }
    EXPECT_EQ(picks, (std::set<std::string>{"menu_music_1", "menu_music_2"}));

    // The current track is kept for comparison: neither a source outside the menu and race music
    // nor a call without the random pick may move MenuMusic.
    const Source menu = SoundScript::MenuMusic;
    SoundScript::PlayMusic(SoundScript::FinalScene, true);
    EXPECT_TRUE(SoundScript::FinalScene->isPlaying());
    EXPECT_EQ(SoundScript::MenuMusic, menu);
    SoundScript::PlayMusic(SoundScript::MenuMusicArray[1], false);  // no pick without with_random
    EXPECT_TRUE(SoundScript::MenuMusicArray[1]->isPlaying());
    EXPECT_EQ(SoundScript::MenuMusic, menu);
}

class FadeAudioTest : public SoundScriptTest {
protected:
    void SetUp() override {
        SoundScriptTest::SetUp();
        sounds_ = MakeSounds();
    }
    // The routine runs on the SoundScript component. Its first step is taken inside StartRoutine,
    // so the tests can check the start of a fade before any frame has run.
    void Fade(const Source& source, float timer, Fade type) {
        sounds_->StartRoutine(Main::FadeAudio(source, timer, type));
    }
    SoundScript* sounds_ = nullptr;
};

TEST_F(FadeAudioTest, AFadeInOverTwoSecondsStartsPlayingAndEndsAtPointSeven) {
    const Source music = SoundScript::RaceMusic;
    RunFrames(1);
    // Counted before the fade starts, so the count comes back to this number only if the routine
    // has really finished.
    const size_t routines = engine::World::Get().RoutineCount();
    Fade(music, 2, Fade::In);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->volume, 0.01f);
    RunFrames(60);  // one second: half way
    EXPECT_NEAR(music->volume, 0.35f, 0.02f);
    // 130 frames in all against the 120 of a two-second fade, which leaves a margin of ten frames
    // for the end to be reached.
    RunFrames(70);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);                      // not 1
    EXPECT_EQ(engine::World::Get().RoutineCount(), routines);  // the routine has ended
    EXPECT_TRUE(music->isPlaying());
}

// The starting point is the volume at that moment, not a fixed level: from 0.8, half of a
// one-second fade leaves 0.4. Reaching zero also stops the source, so it does not go on playing
// unheard.
TEST_F(FadeAudioTest, AFadeOutGoesFromTheCurrentVolumeToSilenceAndStops) {
    const Source music = SoundScript::MenuMusic;
    music->volume = 0.8f;
    music->Play();
    RunFrames(1);
    Fade(music, 1, Fade::Out);
    RunFrames(30);
    EXPECT_NEAR(music->volume, 0.4f, 0.03f);
    EXPECT_TRUE(music->isPlaying());
    RunFrames(35);
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(FadeAudioTest, AFadeStandsStillWhileTheGameIsPausedAndAZeroFadeLandsAtOnce) {
    const Source music = SoundScript::RaceMusic;
    RunFrames(1);
    Fade(music, 1, Fade::In);
    RunFrames(30);
    const float halfway = music->volume;
    engine::Time::SetTimeScale(0);
    // Two seconds of frames, twice the length of the fade: if the pause counted, it would be over
    // by now. The 30 frames before it and the 40 after it make 70, enough for the 60 it needs.
    RunFrames(120);
    EXPECT_FLOAT_EQ(music->volume, halfway);  // game time: a pause holds the fade
    engine::Time::SetTimeScale(1);
    RunFrames(40);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);

    // With no time to fade over, the source is silent and stopped before any frame runs.
    Fade(SoundScript::FinalScene, 0, Fade::Out);
    EXPECT_EQ(SoundScript::FinalScene->volume, 0.0f);
    EXPECT_FALSE(SoundScript::FinalScene->isPlaying());
}

TEST_F(FadeAudioTest, AFadeOfADestroyedSourceEndsQuietly) {
    // The source sits on an object of its own, so destroying it leaves the component that runs the
    // routine alive, and the routine has to notice the loss by itself.
    engine::GameObject* other = engine::GameObject::Create("speaker");
    Source source = other->AddComponent<engine::AudioSource>();
    RunFrames(1);
    Fade(source, 1, Fade::In);
    engine::Destroy(other);
    RunFrames(90);
    EXPECT_TRUE(Errors().empty()) << ErrorText();
    // Here the source is absent from the very first step, not lost half way.
    Fade(Source(), 1, Fade::Out);
}

}  // namespace
}  // namespace game::test
