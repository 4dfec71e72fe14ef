// Menu: the sound and music switches. The profile keys store the negation of the option (1 means
// off), written as the value the flag had before the toggle.
#include "engine/core/Application.h"
#include "engine/input/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/DeviceInfo.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/online/BridgePHP.h"
#include "game/online/SocialPlatform.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Achievement.h"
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

// With toggle false nothing is switched or saved; the crosses are only redrawn from the flag
// already in memory.
void Menu::ChangeSound(bool toggle) {
    if (toggle) {
        // Saved before the flip: sound that was on writes 1 and becomes off. Saving after the flip
        // would store the opposite choice.
        Main::SET_SecurePlayersPrefs(keys::kIsSound, Main::isSound ? 1 : 0);
        Main::isSound = !Main::isSound;
        CarController* car = CarController::I.get();
        // Switching on restarts the engine only outside the garage; switching off stops it in
        // either place.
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
    // A missing key reads as 0, which leaves music on; only a stored 1 turns it off.
    Main::isMusic = Main::GET_SecurePlayersPrefs(keys::kIsMusic, 0) != 1;
}

// With toggle false the choice is reread from the profile, but no track is started or stopped.
void Menu::ChangeMusic(bool toggle) {
    if (toggle) {
        Main::SET_SecurePlayersPrefs(keys::kIsMusic, Main::isMusic ? 1 : 0);
        Main::isMusic = !Main::isMusic;
        if (!Main::isMusic) {
            StopSource(SoundScript::MenuMusic);
            StopSource(SoundScript::RaceMusic);
        } else if (is_garage) {
            // A track already playing is left alone rather than started again.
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

// --- the other switches of the settings window ---

namespace {

void SetLamp(const engine::Ref<engine::MeshRenderer>& lamp, const std::string& picture) {
    if (lamp && lamp->material()) lamp->material()->data.mainTexture = picture;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

namespace {

// The line under the switches: where the profile is kept in sync, or the device's id the server
// knows the player by.
std::string SyncHint() {
    if (kBuildPlatform == SN_PLATFORM::GOOGLE_PLAY)
        return Translate::I ? Translate::I->DoTranslate("SYNC_HINT_GOOGLE_PLAY") : "";
    if (kBuildPlatform == SN_PLATFORM::APP_STORE)
        return Translate::I ? Translate::I->DoTranslate("SYNC_HINT_GAME_CENTER") : "";
    if (kBuildPlatform == SN_PLATFORM::WEBGL_PORTALS || BridgePHP::sid.empty()) return "";
    return "deviceUniqueIdentifier: " + BridgePHP::sid;
}

}  // namespace

void Menu::ShowSettings(bool is_open_setting) {
    SetActive(resolution_toggle, false);
    SetActive(fullscreen_toggle, false);
    SetActive(game_center_toggle, false);
    GraphicsToggle(false);
    GooglePlayServiceToggle(false);
    if (sync_hint_label) sync_hint_label->set_text(SyncHint());
    if (!is_open_setting) return;
    FPSToggle(false);
    SetActive(tilt_toggle_butt, true);
    TiltToggle(false);
    SetActive(notification_toggle_go, false);
    if (vibration_butt && vibration_butt->activeSelf()) VibrationToggle(false);
    SetActive(privacy_butt, true);
    if (w_settings) w_settings->Show();
}

void Menu::VibrationToggle(bool toggle) {
    if (toggle) {
        Main::SET_SecurePlayersPrefs(keys::kIsVibroEnabled, CarController::is_vibro_enabled ? 1 : 0);
        CarController::is_vibro_enabled = !CarController::is_vibro_enabled;
    }
    ShowCross(pause_cross_vibration, !CarController::is_vibro_enabled);
    SetLamp(vibration_toggle_lamp,
            CarController::is_vibro_enabled ? notification_toggle_mat_a : notification_toggle_mat_na);
}

void Menu::VibrationCheckButtons() {
    // A desktop keeps the switch whether or not a pad is plugged in now (see Menu::Start); the
    // vibration buttons show while one that can rumble is.
    const bool supported = engine::Haptics::IsSupported() && kBuildPlatform != SN_PLATFORM::SBERDEVICE;
    if (pause_sound && pause_music) {
        engine::Vector3 p = pause_sound->transform()->position();
        pause_sound->transform()->set_position(engine::Vector3(supported ? -1.47f : -0.8f, p.y, p.z));
        pause_music->transform()->set_position(engine::Vector3(supported ? 0.0f : 0.8f, p.y, p.z));
    }
    SetActive(pause_vibration, supported);
    SetActive(vibration_butt, supported);
}

void Menu::TiltToggle(bool toggle) {
    if (toggle) {
        Main::SET_SecurePlayersPrefs(keys::kIsTiltWithButtons, Main::isTiltWithButtons ? 1 : 0);
        Main::isTiltWithButtons = !Main::isTiltWithButtons;
    }
    SetLamp(tilt_icon, Main::isTiltWithButtons ? tilt_buttons : tilt_accelerometer);
}

void Menu::GraphicsToggle(bool toggle) {
    if (toggle) {
        int next = (static_cast<int>(Main::GraphicsQuality) + 1) % 3;
        // A device too weak for it never reaches ULTRA.
        if (next == static_cast<int>(GFX::ULTRA) &&
            engine::DeviceInfo::Get().deviceModel().find("Galaxy Nexus") != std::string::npos)
            next = static_cast<int>(GFX::LOW);
        Main::GraphicsQuality = static_cast<GFX>(next);
        Main::SET_SecurePlayersPrefs(keys::kGfx, next);
        SetGraphicsSettings(true);
        if (cam_menu)
            cam_menu->clearFlags = Main::GraphicsQuality == GFX::ULTRA ? engine::CameraClearFlags::Depth
                                                                       : engine::CameraClearFlags::Nothing;
    }
    const int q = static_cast<int>(Main::GraphicsQuality);
    if (graphics_quality_label && Translate::I)
        graphics_quality_label->set_text(
            Translate::I->DoTranslate(std::string("GFX_") + engine::EnumToName(Main::GraphicsQuality)));
    if (q < static_cast<int>(graphics_quality_mats.size()))
        SetLamp(graphics_quality_icon, graphics_quality_mats[static_cast<size_t>(q)]);
}

namespace {

// The renderer's switches for a graphics quality.
engine::RenderQuality RenderQualityFor(GFX quality) {
    // LOW: a third of the particles and a short view (fog, when the level has it, fades it out);
    // HIGH: most particles, most of the landscape; ULTRA: everything, with the image effects and
    // the sun's shadows.
    switch (quality) {
        case GFX::LOW:
            return {0.35f, 160, false};
        case GFX::HIGH:
            return {0.7f, 400, false};
        case GFX::ULTRA:
            break;
    }
    return {1, 0, true, true};
}

}  // namespace

void Menu::SetGraphicsSettings(bool respawn) {
    engine::RenderQuality::Current() = RenderQualityFor(Main::GraphicsQuality);
    if (respawn) RespawnCar();
}

void Menu::FPSToggle(bool toggle) {
    if (toggle) {
        Main::isFPS = !Main::isFPS;
        Main::SET_SecurePlayersPrefs(keys::kIsFps, Main::isFPS ? 1 : 0);
        if (!Main::isFPS && Main::isLogs) {
            Main::isLogs = false;
            Main::SET_SecurePlayersPrefs(keys::kIsLogs, 0);
            if (logs_tm) logs_tm->set_text("");
        }
    }
    SetActive(fps_counter, Main::isFPS);
    SetLamp(fps_toggle_lamp, Main::isFPS ? notification_toggle_mat_a : notification_toggle_mat_na);
}

// The social sign-in (this build's platform only): the toggle says whether the player is signed
// in; a press while signed out starts the sign-in, and while signed in the toggle takes no press.
void Menu::GooglePlayServiceToggle(bool toggle) {
    const bool platform = kBuildPlatform == SN_PLATFORM::GOOGLE_PLAY;
    SetActive(google_play_toggle, platform);
    if (!platform) return;
    if (toggle && !SocialPlatform::IsAuthenticated() && BridgePHP::I) BridgePHP::I->SocialLogin();
    const bool signed_in = SocialPlatform::IsAuthenticated();
    if (google_play_toggle_label && Translate::I)
        google_play_toggle_label->set_text(
            Translate::I->DoTranslate(signed_in ? "CONNECTED" : "DISCONNECTED"));
    if (google_play_toggle)
        if (auto* collider = google_play_toggle->GetComponent<engine::Collider>())
            collider->set_enabled(!signed_in);
}

void Menu::GameCenterToogle(bool) {
    SetActive(game_center_toggle, false);
}

void Menu::FullScreenToggle(bool toggle) {
    if (toggle) engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
}

}  // namespace game
