#include "game/core/SoundScript.h"

#include "engine/scene/GameObject.h"
#include "game/core/Main.h"

namespace game {

engine::Ref<SoundScript> SoundScript::I;
engine::Ref<engine::AudioSource> SoundScript::MenuMusic;
engine::Ref<engine::AudioSource> SoundScript::RaceMusic;
engine::Ref<engine::AudioSource> SoundScript::FinalScene;
engine::Ref<engine::AudioSource> SoundScript::Nitro1;
engine::Ref<engine::AudioSource> SoundScript::Nitro2;
std::vector<engine::Ref<engine::AudioSource>> SoundScript::MenuMusicArray;
std::vector<engine::Ref<engine::AudioSource>> SoundScript::RaceMusicArray;

engine::AudioSource* SoundScript::CreateNewAudio(engine::GameObject* owner, float default_volume, bool loop) {
    auto* source = owner->AddComponent<engine::AudioSource>();
    source->volume = default_volume;
    source->loop = loop;
    return source;
}

void SoundScript::Awake() {
    I = this;
    engine::GameObject* go = gameObject();
    // The sources the scene flow hands over between scenes; the rest of the table joins
    // them with the clips.
    Nitro1 = CreateNewAudio(go, 0.55f, true);
    Nitro2 = CreateNewAudio(go, 0.7f, true);
    FinalScene = CreateNewAudio(go, 1.0f, false);
    MenuMusicArray = {CreateNewAudio(go, 0.8f, true), CreateNewAudio(go, 0.8f, true)};
    RaceMusicArray = {CreateNewAudio(go, 0.8f, true), CreateNewAudio(go, 0.8f, true), CreateNewAudio(go, 0.8f, true)};
    MenuMusic = MenuMusicArray.front();
    RaceMusic = RaceMusicArray.front();
}

void SoundScript::OnDestroy() {
    if (I == this) ResetStatics();
}

void SoundScript::PlaySound(engine::AudioSource* source) {
    if (Main::isSound && source) source->Play();
}

bool SoundScript::IsPlaying(const engine::Ref<engine::AudioSource>& source) { return source && source->isPlaying(); }

void SoundScript::ResetStatics() {
    I.reset();
    MenuMusic.reset();
    RaceMusic.reset();
    FinalScene.reset();
    Nitro1.reset();
    Nitro2.reset();
    MenuMusicArray.clear();
    RaceMusicArray.clear();
}

}  // namespace game
