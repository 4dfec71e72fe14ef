#include "game/core/SoundScript.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"

namespace game {

using Source = SoundScript::Source;

engine::Ref<SoundScript> SoundScript::I;
std::vector<Source> SoundScript::ZombieRoar;
Source SoundScript::ZombieBloodSfx, SoundScript::WoodBox, SoundScript::WoodCrack, SoundScript::Explosion,
    SoundScript::Gun, SoundScript::GunFire, SoundScript::GunElectro, SoundScript::Button, SoundScript::GO,
    SoundScript::Buy;
Source SoundScript::Bird, SoundScript::SignCrush, SoundScript::Beep, SoundScript::WaterSplash,
    SoundScript::IceCrystal, SoundScript::SnowMan, SoundScript::Photo;
Source SoundScript::Nitro1, SoundScript::Nitro2, SoundScript::ForestShip, SoundScript::FinalScene;
Source SoundScript::MenuMusic, SoundScript::RaceMusic;
std::vector<Source> SoundScript::MenuMusicArray;
std::vector<Source> SoundScript::RaceMusicArray;
Source SoundScript::FlipVoice, SoundScript::Crush1Voice, SoundScript::Crush2Voice, SoundScript::TooSlowVoice,
    SoundScript::BirdVoice, SoundScript::ComboVoice, SoundScript::SplatterBonusVoice,
    SoundScript::ExtraStyleVoice, SoundScript::CheckpointVoice;
float SoundScript::Nitro1Volume = 0.55f;
float SoundScript::Nitro2Volume = 0.7f;
// Despite its name, this is the time at which the latest voice ends, not when it began.
float SoundScript::last_voice_played = 0;
int SoundScript::last_random_roar = -1;
// End of the window in which a repeated roar is avoided, not the time of the last roar.
float SoundScript::last_time_roar = 0;

namespace {
constexpr float kMusicVolume = 0.8f;
constexpr float kRoarRepeatSeconds = 2;
constexpr int kRoarRedraws = 5;
}  // namespace

void SoundScript::Awake() {
    I = this;
    // The slots are sized before the loop because CreateNewAudio writes through a reference to its
    // slot, which a growing vector could invalidate.
    ZombieRoar.assign(ZombieRoarClips.size(), Source());
    for (size_t i = 0; i < ZombieRoarClips.size(); ++i)
        CreateNewAudio(ZombieRoar[i], ZombieRoarClips[i], 1, false, false);
    CreateNewAudio(ZombieBloodSfx, ZombieBloodSfxClip, 1, false, false);
    CreateNewAudio(WoodBox, WoodBoxClip, 1, false, false);
    CreateNewAudio(WoodCrack, WoodCrackClip, 1, false, false);
    CreateNewAudio(Explosion, ExplosionClip, 1, false, false);
    CreateNewAudio(Gun, GunClip, 1, false, false);
    CreateNewAudio(GunFire, GunFireClip, 1, false, false);
    CreateNewAudio(GunElectro, GunElectroClip, 1, false, false);
    CreateNewAudio(Button, ButtonClip, 1, false, false);
    CreateNewAudio(GO, GOClip, 1, false, false);
    CreateNewAudio(Buy, BuyClip, 1, false, false);
    CreateNewAudio(Bird, BirdClip, 1, false, false);
    CreateNewAudio(SignCrush, SignCrushClip, 0.3f, false, false);
    CreateNewAudio(Beep, BeepClip, 1, false, false);
    CreateNewAudio(WaterSplash, WaterSplashClip, 1, false, false);
    CreateNewAudio(IceCrystal, IceCrystalClip, 1, false, false);
    CreateNewAudio(SnowMan, SnowManClip, 1, false, false);
    CreateNewAudio(Photo, PhotoClip, 1, false, false);
    // The volumes are shared statics, so they go back to their defaults before the two looping
    // nitro sources read them.
    Nitro1Volume = 0.55f;
    Nitro2Volume = 0.7f;
    CreateNewAudio(Nitro1, Nitro1Clip, Nitro1Volume, false, true);
    CreateNewAudio(Nitro2, Nitro2Clip, Nitro2Volume, false, true);
    CreateNewAudio(ForestShip, ForestShipClip, 1, false, false);
    CreateNewAudio(FinalScene, FinalSceneClip, 1, false, false);

    MenuMusicArray.assign(2, Source());
    CreateNewAudio(MenuMusicArray[0], MenuMusicClip_1, kMusicVolume, false, true);
    CreateNewAudio(MenuMusicArray[1], MenuMusicClip_2, kMusicVolume, false, true);
    MenuMusic = MenuMusicArray[0];
    // Three race slots; authoring fewer clips leaves the later slots empty.
    RaceMusicArray.assign(3, Source());
    for (size_t i = 0; i < RaceMusicArray.size() && i < RaceMusicClip.size(); ++i)
        CreateNewAudio(RaceMusicArray[i], RaceMusicClip[i], kMusicVolume, false, true);
    RaceMusic = RaceMusicArray[0];

    CreateNewVoice(FlipVoice, FlipVoiceClip, 1);
    CreateNewVoice(Crush1Voice, Crush1VoiceClip, 1);
    CreateNewVoice(Crush2Voice, Crush2VoiceClip, 1);
    CreateNewVoice(TooSlowVoice, TooSlowVoiceClip, 1);
    CreateNewVoice(BirdVoice, BirdVoiceClip, 1);
    CreateNewVoice(ComboVoice, ComboVoiceClip, 1);
    CreateNewVoice(SplatterBonusVoice, SplatterBonusVoiceClip, 1);
    CreateNewVoice(ExtraStyleVoice, ExtraStyleVoiceClip, 1);
    CreateNewVoice(CheckpointVoice, CheckpointVoiceClip, 1);
}

void SoundScript::OnDestroy() {
    // By handle: a Ref to an object being destroyed already reads empty.
    if (I.handle() == handle()) ResetStatics();
}

// Adds a new component on every call and repoints source at it, whereas CreateNewVoice reuses the
// component that source still refers to.
void SoundScript::CreateNewAudio(Source& source, const std::string& clip, float default_volume,
                                 bool auto_play, bool loop) {
    auto* audio = gameObject()->AddComponent<engine::AudioSource>();
    audio->clip = clip;
    audio->volume = default_volume;
    audio->loop = loop;
    audio->playOnAwake = auto_play;
    source = audio;
}

void SoundScript::CreateNewVoice(Source& source, const std::string& clip, float default_volume) {
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->volume = default_volume;
    source->loop = false;
    source->playOnAwake = false;
}

void SoundScript::PlaySound(engine::AudioSource* source) {
    if (Main::isSound && source) source->Play();
}

// When with_random is set, source mainly says which group is meant, menu or race; the track played
// may be another of that group and becomes MenuMusic or RaceMusic, so later code can find it
// there. A source in neither group, or a call without with_random, plays exactly what was passed.
void SoundScript::PlayMusic(const Source& source, bool with_random) {
    if (!Main::isMusic || !source) return;
    auto is_in = [&source](const std::vector<Source>& array) {
        return std::find(array.begin(), array.end(), source) != array.end();
    };
    if (with_random && MenuMusicArray.size() == 2 && is_in(MenuMusicArray)) {
        MenuMusic = MenuMusicArray[engine::Random::Range(0, 2)];
        if (MenuMusic) MenuMusic->Play();
        return;
    }
    if (with_random && is_in(RaceMusicArray)) {
        source->volume = kMusicVolume;  // a fade-out at the last race end may have left it at 0
        const bool all_there =
            RaceMusicArray.size() == 3 && std::all_of(RaceMusicArray.begin(), RaceMusicArray.end(),
                                                      [](const Source& s) { return static_cast<bool>(s); });
        Source pick;
        if (all_there) {
            pick = RaceMusicArray[engine::Random::Range(0, 3)];
        } else {
            // With fewer than three tracks there is no draw: the last filled slot wins, so clips
            // in slots 0 and 1 give slot 1. pick cannot stay empty, because source is itself
            // non-empty and was found in this array.
            for (const Source& s : RaceMusicArray)
                if (s) pick = s;
        }
        RaceMusic = pick;
        RaceMusic->Play();
        return;
    }
    source->Play();
}

// Returns true only if the voice was started. A request made while an earlier voice is still due
// to be speaking is dropped, not queued, and none starts while CarController::is_gameover is set.
bool SoundScript::PlayVoice(const Source& source) {
    if (!Main::isSound || !source || CarController::is_gameover) return false;
    const float now = engine::Time::time();
    if (!(now > last_voice_played)) return false;
    // A 1.5 second clip started at 10 sets this to 11.5; a request at exactly 11.5 is still
    // refused, since the test above is strict.
    last_voice_played = now + source->clipLength();
    source->Play();
    return true;
}

void SoundScript::PlayZombieRandom() {
    if (ZombieRoar.empty()) return;
    const int count = static_cast<int>(ZombieRoar.size());
    const float now = engine::Time::time();
    int index = engine::Random::Range(0, count);
    // Redraws at most five times while the pick equals the last roar inside its window. With one
    // roar every draw gives 0, so the bound is what ends the loop; with two, an even draw repeats
    // only if all six draws hit the last one, 1 in 64.
    for (int i = 0; i < kRoarRedraws && index == last_random_roar && now < last_time_roar; ++i)
        index = engine::Random::Range(0, count);
    // Noted even when sound is off, because PlaySound checks the setting afterwards.
    last_random_roar = index;
    last_time_roar = now + kRoarRepeatSeconds;
    PlaySound(ZombieRoar[index]);
}

bool SoundScript::IsPlaying(const Source& source) {
    return source && source->isPlaying();
}

// Empties the references and timers only; the AudioSource components stay on their game object and
// are not stopped here.
void SoundScript::ResetStatics() {
    I.reset();
    ZombieRoar.clear();
    // A new single Source static has to join this list, or it would keep referring to the old
    // object's component after a reset.
    for (Source* s : {&ZombieBloodSfx,
                      &WoodBox,
                      &WoodCrack,
                      &Explosion,
                      &Gun,
                      &GunFire,
                      &GunElectro,
                      &Button,
                      &GO,
                      &Buy,
                      &Bird,
                      &SignCrush,
                      &Beep,
                      &WaterSplash,
                      &IceCrystal,
                      &SnowMan,
                      &Photo,
                      &Nitro1,
                      &Nitro2,
                      &ForestShip,
                      &FinalScene,
                      &MenuMusic,
                      &RaceMusic,
                      &FlipVoice,
                      &Crush1Voice,
                      &Crush2Voice,
                      &TooSlowVoice,
                      &BirdVoice,
                      &ComboVoice,
                      &SplatterBonusVoice,
                      &ExtraStyleVoice,
                      &CheckpointVoice})
        s->reset();
    MenuMusicArray.clear();
    RaceMusicArray.clear();
    Nitro1Volume = 0.55f;
    Nitro2Volume = 0.7f;
    // A value left over from a later clock time would mute voices until the clock passed it again.
    last_voice_played = 0;
    last_random_roar = -1;
    last_time_roar = 0;
}

}  // namespace game
