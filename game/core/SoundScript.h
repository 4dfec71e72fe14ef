#pragma once
// SoundScript: the audio component of the persistent interface. It makes one audio source
// per sound on its own object and publishes each as a static, so every part plays a sound
// by name. Sound effects obey Main::isSound, music obeys Main::isMusic.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class SoundScript : public engine::Component {
public:
    static engine::Ref<SoundScript> I;
    static engine::Ref<engine::AudioSource> MenuMusic;
    static engine::Ref<engine::AudioSource> RaceMusic;
    static engine::Ref<engine::AudioSource> FinalScene;
    static engine::Ref<engine::AudioSource> Nitro1;
    static engine::Ref<engine::AudioSource> Nitro2;
    static std::vector<engine::Ref<engine::AudioSource>> MenuMusicArray;
    static std::vector<engine::Ref<engine::AudioSource>> RaceMusicArray;

    void Awake() override;
    void OnDestroy() override;

    static engine::AudioSource* CreateNewAudio(engine::GameObject* owner, float default_volume, bool loop);
    static void PlaySound(engine::AudioSource* source);
    static bool IsPlaying(const engine::Ref<engine::AudioSource>& source);
    static void ResetStatics();
};

}  // namespace game
