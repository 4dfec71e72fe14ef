#include "game/ui/RewardedVideoWindow.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace game {

namespace {
bool is_mute_volume_by_adv = false;
}

bool RewardedVideoWindow::Play(RewardType type) {
    if (playing_) return false;
    playing_ = true;
    type_ = type;
    started_ = engine::Time::realtimeSinceStartup();
    time_scale_before_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    DisableAudio();
    gameObject()->SetActive(true);
    if (auto* window = gameObject()->GetComponent<WindowGUI>()) WindowGUI::overlay = window;
    ShowCountdown(video_seconds);
    Main::DebugLog(std::string("Rewarded video started: ") + RewardTypeName(type));
    return true;
}

void RewardedVideoWindow::Close() {
    if (!playing_) return;
    Main::DebugLog("Rewarded video closed before its end: no reward");
    End(false);
}

void RewardedVideoWindow::Update() {
    if (!playing_) return;
    const float remaining = video_seconds - (engine::Time::realtimeSinceStartup() - started_);
    if (remaining > 0) {
        ShowCountdown(remaining);
        return;
    }
    End(true);
}

void RewardedVideoWindow::OnDestroy() {
    if (WindowGUI::overlay && WindowGUI::overlay->gameObject() == gameObject()) WindowGUI::overlay.reset();
}

void RewardedVideoWindow::End(bool watched) {
    playing_ = false;
    gameObject()->SetActive(false);
    WindowGUI::overlay.reset();
    engine::Time::SetTimeScale(time_scale_before_);
    EnableAudio();
    const RewardType type = type_;
    type_ = RewardType::None;
    if (watched && Menu::I) Menu::I->OnRewardedVideoFinish(type);
}

void RewardedVideoWindow::ShowCountdown(float remaining) {
    if (!countdown_label) return;
    std::string text = Translate::I ? Translate::I->DoTranslate("AD_REWARD_IN") : std::string("[x]");
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining)));
    for (size_t at = text.find("[x]"); at != std::string::npos; at = text.find("[x]", at + seconds.size()))
        text.replace(at, 3, seconds);
    countdown_label->set_text(text);
}

void RewardedVideoWindow::DisableAudio() {
    if (engine::Audio::volume() <= 0) return;
    Menu::last_volume = engine::Audio::volume();
    engine::Audio::set_volume(0);
    is_mute_volume_by_adv = true;
}

void RewardedVideoWindow::EnableAudio() {
    if (!is_mute_volume_by_adv) return;
    engine::Audio::set_volume(Menu::last_volume);
    is_mute_volume_by_adv = false;
}

}  // namespace game
