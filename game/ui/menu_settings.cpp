// Menu: the sound and music switches. The profile keys store the negation of the option (1 means
// off), written as the value the flag had before the toggle.
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/objDestructorHints.h"

namespace game {

namespace {

void ShowCross(const engine::Ref<engine::GameObject>& cross, bool show) {
    if (cross) cross->SetActive(show);
}

void StopSource(const SoundScript::Source& source) {
    if (source) source->Stop();
}

}  // namespace

void Menu::ChangeSound(bool toggle) {
    if (toggle) {
        Main::SET_SecurePlayersPrefs(keys::kIsSound, Main::isSound ? 1 : 0);
        Main::isSound = !Main::isSound;
        CarController* car = CarController::I.get();
        if (car && car->engine_sound) {
            if (!Main::isSound)
                car->engine_sound->Stop();
            else if (!is_garage)
                car->engine_sound->Play();
        }
    }
    ShowCross(cross_sound, !Main::isSound);
    ShowCross(pause_cross_sound, !Main::isSound);
}

void Menu::LoadMusicPrefs() {
    Main::isMusic = Main::GET_SecurePlayersPrefs(keys::kIsMusic, 0) != 1;
}

void Menu::ChangeMusic(bool toggle) {
    if (toggle) {
        Main::SET_SecurePlayersPrefs(keys::kIsMusic, Main::isMusic ? 1 : 0);
        Main::isMusic = !Main::isMusic;
        if (!Main::isMusic) {
            StopSource(SoundScript::MenuMusic);
            StopSource(SoundScript::RaceMusic);
        } else if (is_garage) {
            if (!SoundScript::IsPlaying(SoundScript::MenuMusic))
                SoundScript::PlayMusic(SoundScript::MenuMusic, true);
        } else if (!is_paused && !SoundScript::IsPlaying(SoundScript::RaceMusic)) {
            SoundScript::PlayMusic(SoundScript::RaceMusic, false);
        }
    } else {
        LoadMusicPrefs();
    }
    ShowCross(cross_music, !Main::isMusic);
    ShowCross(pause_cross_music, !Main::isMusic);
}

void Menu::EnableLogs() {
    Main::isLogs = true;
    Main::SET_SecurePlayersPrefs(keys::kIsLogs, 1);
    Main::DebugLog("isLogs enabled.");
    if (!is_garage && CarController::I)
        CarController::I->ShowHint("isLogs enabled!", static_cast<int>(HintType::big_top));
}

}  // namespace game
