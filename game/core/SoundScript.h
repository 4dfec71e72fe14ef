#pragma once
// SoundScript: the audio component of the persistent interface. It makes one audio source
// per sound on its own object and publishes each as a static, so every part plays a sound
// by name (SoundScript::Explosion). Sound effects and voices obey Main::isSound, music obeys
// Main::isMusic. Voices never overlap, roars avoid repeating, music picks a random track.
//
// Each source is built from the clip field of the same name with "Clip" after it; a field left
// out takes the build's synthesised clip of that name. The voice slots start without clips:
// the language's voice lines are put in with CreateNewVoice.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

class SoundScript : public engine::Component {
public:
    using Source = engine::Ref<engine::AudioSource>;

    static engine::Ref<SoundScript> I;

    // --- the sources, in the order they are made ---
    static std::vector<Source> ZombieRoar;  // one per clip of ZombieRoarClips
    static Source ZombieBloodSfx, WoodBox, WoodCrack, Explosion, Gun, GunFire, GunElectro, Button, GO, Buy;
    static Source Bird, SignCrush, Beep, WaterSplash, IceCrystal, SnowMan, Photo;
    static Source Nitro1, Nitro2, ForestShip, FinalScene;
    static Source MenuMusic;                    // the current one of MenuMusicArray
    static Source RaceMusic;                    // the current one of RaceMusicArray
    static std::vector<Source> MenuMusicArray;  // two
    static std::vector<Source> RaceMusicArray;  // three slots; a slot without a clip holds none
    static Source FlipVoice, Crush1Voice, Crush2Voice, TooSlowVoice, BirdVoice, ComboVoice,
        SplatterBonusVoice, ExtraStyleVoice, CheckpointVoice;

    static float Nitro1Volume;  // the nitro sources' start volumes, which the car fades from
    static float Nitro2Volume;
    static float last_voice_played;  // game time until which a voice is playing
    static int last_random_roar;     // index of the last roar
    static float last_time_roar;     // game time until which a repeat of that roar is avoided

    // --- authored clips (resource names under "audio") ---
    std::vector<std::string> ZombieRoarClips{"zombie_roar_1", "zombie_roar_2", "zombie_roar_3",
                                             "zombie_roar_4"};
    std::string ZombieBloodSfxClip = "zombie_blood_sfx";
    std::string WoodBoxClip = "wood_box";
    std::string WoodCrackClip = "wood_crack";
    std::string ExplosionClip = "explosion";
    std::string GunClip = "gun";
    std::string GunFireClip = "gun_fire";
    std::string GunElectroClip = "gun_electro";
    std::string ButtonClip = "button";
    std::string GOClip = "go";
    std::string BuyClip = "buy";
    std::string BirdClip = "bird";
    std::string SignCrushClip = "sign_crush";
    std::string BeepClip = "beep";
    std::string WaterSplashClip = "water_splash";
    std::string IceCrystalClip = "ice_crystal";
    std::string SnowManClip = "snow_man";
    std::string PhotoClip = "photo";
    std::string Nitro1Clip = "nitro_1";
    std::string Nitro2Clip = "nitro_2";
    std::string ForestShipClip = "forest_ship";
    std::string FinalSceneClip = "final_scene";
    std::string MenuMusicClip_1 = "menu_music_1";
    std::string MenuMusicClip_2 = "menu_music_2";
    std::vector<std::string> RaceMusicClip{"race_music_1", "race_music_2", "race_music_3"};
    std::string FlipVoiceClip, Crush1VoiceClip, Crush2VoiceClip, TooSlowVoiceClip, BirdVoiceClip,
        ComboVoiceClip, SplatterBonusVoiceClip, ExtraStyleVoiceClip, CheckpointVoiceClip;

    static void Fields(engine::FieldList<SoundScript>& f);

    void Awake() override;
    void OnDestroy() override;

    // Adds a source with that clip, volume, looping and play-on-start setting to this object
    // and stores it in `source`.
    void CreateNewAudio(Source& source, const std::string& clip, float default_volume, bool auto_play,
                        bool loop);
    // Like CreateNewAudio, but reuses the slot's source when it has one; never looping, never
    // playing on start. A change of language puts its voice lines in this way.
    void CreateNewVoice(Source& source, const std::string& clip, float default_volume);

    // Plays the source when sound is on and the source exists.
    static void PlaySound(engine::AudioSource* source);
    static void PlaySound(const Source& source) { PlaySound(source.get()); }
    // Nothing when music is off or the source is absent. With `with_random`, the menu music
    // picks one of its two tracks and the race music one of its three (or the last one there
    // is), and the pick becomes MenuMusic or RaceMusic.
    static void PlayMusic(const Source& source, bool with_random);
    // Plays when sound is on, the source exists, the last voice has ended and the race is not
    // over; true when it played (the voice's clip length then holds off the next one).
    static bool PlayVoice(const Source& source);
    // One of the roars, avoiding the last one when it played less than two seconds ago.
    static void PlayZombieRandom();

    static bool IsPlaying(const Source& source);
    static void ResetStatics();
};

}  // namespace game
