// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/core/TranslateTextMesh.h"

namespace game {

void MainMenu::Fields(engine::FieldList<MainMenu>& f) {
    f.Add("scrt", &MainMenu::scrt).Add("gggl", &MainMenu::gggl);
}

void Lang::Fields(engine::FieldList<Lang>& f) {
    f.Add("system_name", &Lang::system_name).Add("native_name", &Lang::native_name).Add("flag", &Lang::flag);
}

void Translate::Fields(engine::FieldList<Translate>& f) {
    f.Add("sound_script", &Translate::sound_script).Add("languages", &Translate::languages);
}

void TranslateTextMesh::Fields(engine::FieldList<TranslateTextMesh>& f) {
    f.Add("translate_key", &TranslateTextMesh::translate_key)
        .Add("is_wrap", &TranslateTextMesh::is_wrap)
        .Add("max_size_text", &TranslateTextMesh::max_size_text)
        .Add("script_centering", &TranslateTextMesh::script_centering);
}

void SoundScript::Fields(engine::FieldList<SoundScript>& f) {
    f.Add("ZombieRoarClips", &SoundScript::ZombieRoarClips)
        .Add("ZombieBloodSfxClip", &SoundScript::ZombieBloodSfxClip)
        .Add("WoodBoxClip", &SoundScript::WoodBoxClip)
        .Add("WoodCrackClip", &SoundScript::WoodCrackClip)
        .Add("ExplosionClip", &SoundScript::ExplosionClip)
        .Add("GunClip", &SoundScript::GunClip)
        .Add("GunFireClip", &SoundScript::GunFireClip)
        .Add("GunElectroClip", &SoundScript::GunElectroClip)
        .Add("ButtonClip", &SoundScript::ButtonClip)
        .Add("GOClip", &SoundScript::GOClip)
        .Add("BuyClip", &SoundScript::BuyClip)
        .Add("BirdClip", &SoundScript::BirdClip)
        .Add("SignCrushClip", &SoundScript::SignCrushClip)
        .Add("BeepClip", &SoundScript::BeepClip)
        .Add("WaterSplashClip", &SoundScript::WaterSplashClip)
        .Add("IceCrystalClip", &SoundScript::IceCrystalClip)
        .Add("SnowManClip", &SoundScript::SnowManClip)
        .Add("PhotoClip", &SoundScript::PhotoClip)
        .Add("Nitro1Clip", &SoundScript::Nitro1Clip)
        .Add("Nitro2Clip", &SoundScript::Nitro2Clip)
        .Add("ForestShipClip", &SoundScript::ForestShipClip)
        .Add("FinalSceneClip", &SoundScript::FinalSceneClip)
        .Add("MenuMusicClip_1", &SoundScript::MenuMusicClip_1)
        .Add("MenuMusicClip_2", &SoundScript::MenuMusicClip_2)
        .Add("RaceMusicClip", &SoundScript::RaceMusicClip)
        .Add("FlipVoiceClip", &SoundScript::FlipVoiceClip)
        .Add("Crush1VoiceClip", &SoundScript::Crush1VoiceClip)
        .Add("Crush2VoiceClip", &SoundScript::Crush2VoiceClip)
        .Add("TooSlowVoiceClip", &SoundScript::TooSlowVoiceClip)
        .Add("BirdVoiceClip", &SoundScript::BirdVoiceClip)
        .Add("ComboVoiceClip", &SoundScript::ComboVoiceClip)
        .Add("SplatterBonusVoiceClip", &SoundScript::SplatterBonusVoiceClip)
        .Add("ExtraStyleVoiceClip", &SoundScript::ExtraStyleVoiceClip)
        .Add("CheckpointVoiceClip", &SoundScript::CheckpointVoiceClip);
}

void Main::Fields(engine::FieldList<Main>& f) {
    f.Add("cars", &Main::cars)
        .Add("expl_big", &Main::expl_big)
        .Add("expl_very_small_fast", &Main::expl_very_small_fast)
        .Add("expl_very_big_fast", &Main::expl_very_big_fast)
        .Add("expl_plus_small", &Main::expl_plus_small)
        .Add("expl_plus_big", &Main::expl_plus_big)
        .Add("crashed_car", &Main::crashed_car)
        .Add("ghost_car", &Main::ghost_car)
        .Add("wheels_dust", &Main::wheels_dust)
        .Add("projector", &Main::projector)
        .Add("directional_light_shadows", &Main::directional_light_shadows)
        .Add("bullet_trail", &Main::bullet_trail)
        .Add("bullet_impact_ground", &Main::bullet_impact_ground)
        .Add("gun_muzzleflare", &Main::gun_muzzleflare)
        .Add("water_splash", &Main::water_splash)
        .Add("wood_box_smoke", &Main::wood_box_smoke)
        .Add("pumpkin_crush", &Main::pumpkin_crush)
        .Add("blood_small", &Main::blood_small)
        .Add("blood_big", &Main::blood_big)
        .Add("hp_damage_prefab", &Main::hp_damage_prefab)
        .Add("zombie_parts_array", &Main::zombie_parts_array)
        .Add("gameplay_gui_default", &Main::gameplay_gui_default)
        .Add("gameplay_gui_anim", &Main::gameplay_gui_anim)
        .Add("color_city", &Main::color_city)
        .Add("color_winter", &Main::color_winter)
        .Add("color_desert_and_forest", &Main::color_desert_and_forest)
        .Add("zombie_fat_material", &Main::zombie_fat_material)
        .Add("zombie_fat_normal_texture", &Main::zombie_fat_normal_texture)
        .Add("zombie_dead_moroz_texture", &Main::zombie_dead_moroz_texture);
}

}  // namespace game
