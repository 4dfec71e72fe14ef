#include "game/ui/RewardedVideoWindow.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/device/HouseAds.h"
#include "game/ui/WindowGUI.h"

namespace game {

bool RewardedVideoWindow::Play(const std::string& placement) {
    if (playing_) return false;
    playing_ = true;
    started_ = engine::Time::realtimeSinceStartup();
    time_scale_before_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    gameObject()->SetActive(true);
    if (auto* window = gameObject()->GetComponent<WindowGUI>()) WindowGUI::overlay = window;
    ShowCountdown(video_seconds);
    Main::DebugLog("Rewarded video started: " + placement);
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
    if (HouseAdNetwork* network = HouseAdNetwork::Active()) network->RewardedEnded(watched);
}

void RewardedVideoWindow::ShowCountdown(float remaining) {
    if (!countdown_label) return;
    std::string text = Translate::I ? Translate::I->DoTranslate("AD_REWARD_IN") : std::string("[x]");
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining)));
    for (size_t at = text.find("[x]"); at != std::string::npos; at = text.find("[x]", at + seconds.size()))
        text.replace(at, 3, seconds);
    countdown_label->set_text(text);
}

}  // namespace game
