#include "game/world/Fuel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/io/TextFormat.h"
#include "engine/io/WallClock.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/device/MyNotifications.h"

namespace game {

engine::Ref<Fuel> Fuel::I;
bool Fuel::is_unlimit = false;
int Fuel::fuel_max = Fuel::fuel_max_const;

void Fuel::ResetStatics() {
    I.reset();
    is_unlimit = false;
    fuel_max = fuel_max_const;
}

void Fuel::Awake() {
    I = this;
    if (HasUnlimitedGlobalFuel(kBuildPlatform)) is_unlimit = true;
}

void Fuel::Start() {
    FuelInit();
}

void Fuel::OnEnable() {
    // The first enabling comes before Start, when the maximum has not been read yet.
    if (is_init_) FuelUpdate();
}

void Fuel::OnDestroy() {
    // Clears the shared pointer only if it is still this object, so a newer one stays registered.
    if (I == this) I.reset();
}

int Fuel::GetGlobalFuel() {
    if (is_unlimit) return 999;
    // With nothing saved the tank counts as full. A saved 12 reads as 10 when the maximum is 10.
    return std::clamp(Main::GET_SecurePlayersPrefs(keys::kGlobalFuel, fuel_max), 0, fuel_max);
}

void Fuel::SetGlobalFuel(int value) {
    Main::SET_SecurePlayersPrefs(keys::kGlobalFuel, value);
}

void Fuel::FuelInit() {
    is_init_ = true;
    if (is_unlimit) {
        FuelDisable();
        return;
    }
    // The maximum goes first, since the refill check and the label both depend on it.
    AdditionalMaxFuelUpdate();
    FuelUpdate();
}

void Fuel::FuelUpdate() {
    if (!is_init_) return;
    CheckFuelForRefresh();
    UpdateFuelValueGUI(-1);
}

void Fuel::FuelDisable() {
    if (fuel_panel) fuel_panel->SetActive(false);
}

void Fuel::AdditionalMaxFuelUpdate() {
    fuel_max = kBuildPlatform == SN_PLATFORM::GOOGLE_PLAY
                   ? Main::GET_NormalPlayersPrefsInt(keys::kServerFuel, fuel_max_const)
                   : fuel_max_const;
}

void Fuel::CheckFuelForRefresh() {
    const int g = GetGlobalFuel();
    Main::DebugLog("CheckFuelForRefresh. global_fuel: " + std::to_string(g));
    if (g >= fuel_max) {
        StopTimer();
        return;
    }
    const engine::DateTime now = engine::WallClock::Now();
    const std::string stored = Main::GET_NormalPlayersPrefsString(keys::kFuelTime, now.ToString());
    Main::DebugLog("fuel_time: " + stored);
    // Every writer stores a valid date; an unreadable one counts as now (nothing refilled).
    engine::DateTime since = engine::DateTime::ParseEnUs(stored).value_or(now);
    const int64_t elapsed = (now - since).Seconds();
    fuel_timer_ = static_cast<int>(elapsed);
    const int64_t add = elapsed / fuel_timeout_;
    Main::DebugLog("total_seconds: " + std::to_string(elapsed) + ", fuel_add: " + std::to_string(add));
    if (g + add != fuel_max)
        StartTimer(static_cast<int>(std::max<int64_t>(0, elapsed - add * fuel_timeout_)));
    if (add > 0) IncreaseFuel(static_cast<int>(add));
    Main::SAVE_PlayerPrefs();
}

void Fuel::StartTimer(int start_value) {
    if (fuel_timer_ != 0 && fuel_timer_ < fuel_timeout_) {
        Main::DebugLog("StartTimer not start: " + std::to_string(fuel_timer_));
        return;
    }
    Main::DebugLog("StartTimer: " + std::to_string(fuel_timer_));
    fuel_timer_ = start_value;
    Main::SET_NormalPlayersPrefsString(keys::kFuelTime,
                                       engine::WallClock::Now().AddSeconds(-start_value).ToString());
}

void Fuel::StopTimer() {
    Main::DebugLog("Stop Timer");
    fuel_timer_ = fuel_timeout_;
    if (fuel_timer_label) fuel_timer_label->set_text("");
}

std::string Fuel::TimerText() const {
    int left = fuel_timeout_ - fuel_timer_;
    // With a timeout of 600 and 525 seconds counted, 75 are left and the text is 1:15.
    return engine::Format("{0}:{1:00}", left / 60, left % 60);
}

void Fuel::Update() {
    if (fuel_timer_ >= fuel_timeout_) return;
    const float now = engine::Time::time();
    if (now - fuel_timer_last_update_ < 1.0f) return;
    fuel_timer_++;
    fuel_timer_last_update_ = now;
    if (fuel_timer_label) fuel_timer_label->set_text(TimerText());
    if (fuel_timer_ >= fuel_timeout_) {
        StopTimer();
        // The units granted come from the saved date, not from the ticks. If the date shows the
        // wait is not quite over, the countdown resumes from there.
        CheckFuelForRefresh();
    }
}

void Fuel::IncreaseFuel(int value) {
    const int g = GetGlobalFuel();
    if (g >= fuel_max) return;
    Main::DebugLog("Increase Fuel: " + std::to_string(value));
    SetGlobalFuel(std::clamp(g + value, 0, fuel_max));
    if (GetGlobalFuel() >= fuel_max) StopTimer();
    UpdateFuelValueGUI(-1);
}

void Fuel::DecreaseGlobalFuel() {
    if (is_unlimit) return;
    const int value = std::clamp(GetGlobalFuel() - 1, 0, fuel_max);
    SetGlobalFuel(value);
    if (fuel_decrease_label) fuel_decrease_label->set_text("-1");
    StartTimer(0);
    if (MyNotifications::is_active) {
        const int until_full = (fuel_max - value) * fuel_timeout_ - fuel_timer_;
        const engine::DateTime when = engine::WallClock::Now().AddSeconds(until_full);
        Main::DebugLog("time_full_refresh: " + std::to_string(until_full) +
                       ", Notifications in: " + when.ToString());
        std::string text = Translate::I ? Translate::I->DoTranslate("FUEL_REFRESHED") : std::string("error");
        MyNotifications::PushLocalStart(when, text, "fuel", 3);
    }
    UpdateFuelValueGUI(-1);
}

void Fuel::UpdateFuelValueGUI(int current_value) {
    const int value = current_value == -1 ? GetGlobalFuel() : current_value;
    if (fuel_count_label) fuel_count_label->set_text(std::to_string(value) + "/" + std::to_string(fuel_max));
    if (fuel_progress_bar && fuel_max > 0) {
        engine::Vector3 s = fuel_progress_bar->localScale();
        s.x =
            std::clamp(fuel_progress_bar_scale_x_ * static_cast<float>(value) / static_cast<float>(fuel_max),
                       0.0f, fuel_progress_bar_scale_x_);
        fuel_progress_bar->set_localScale(s);
    }
}

}  // namespace game
