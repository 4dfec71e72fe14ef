#include "game/device/MyNotifications.h"

#include "engine/core/Time.h"
#include "engine/io/WallClock.h"
#include "engine/services/Notifications.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/world/Level.h"

namespace game {
namespace {

// Only the Android builds hand reminders to the device.
bool Sends() {
    return kBuildPlatform == SN_PLATFORM::GOOGLE_PLAY || kBuildPlatform == SN_PLATFORM::AMAZON;
}

std::string Text(const char* key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string("error");
}

}  // namespace

void MyNotifications::Init() {
    if (is_init) return;
    if (kBuildPlatform != SN_PLATFORM::GOOGLE_PLAY && kBuildPlatform != SN_PLATFORM::APP_STORE &&
        kBuildPlatform != SN_PLATFORM::AMAZON) {
        if (I) I->set_enabled(false);
        return;
    }
    RegisterAndroidChannel();
    ClearAll(true);
    if (Main::GetAndroidAPI() >= 33) {
        is_active = true;
        Main::SET_SecurePlayersPrefs(keys::kIsNotifications, 1);
        // Asking before the player has finished a level reads as spam: wait for the first one.
        const bool first_done = Menu::I && !Menu::I->levels.empty() && Menu::I->levels.front() &&
                                Menu::I->levels.front()->GetCurrentPoints() > 0;
        if (!first_done) return;
        RequestPermission();
    }
    is_init = true;
    StartDaysNotifications();
}

void MyNotifications::RegisterAndroidChannel() {
    engine::Notifications::RegisterChannel(
        {AndroidChannelId, "Game Reminders", "Notifications about game events", 3});
}

void MyNotifications::RequestPermission() {
    // A desktop grants it: the notification daemon decides what it shows.
    Main::DebugLog("Permission.POST_NOTIFICATIONS: true");
}

void MyNotifications::StartDaysNotifications() {
    if (!is_init || !is_active) return;
    const engine::DateTime now = engine::WallClock::Now();
    PushLocalStart(now.AddDays(3), Text("NOTIF_1"), "3days", 1);
    PushLocalStart(now.AddDays(7), Text("NOTIF_2"), "7days", 2);
}

void MyNotifications::PushLocalStart(const engine::DateTime& date, const std::string& text,
                                     const std::string& key, int id) {
    auto it = active_notifications.find(key);
    if (it != active_notifications.end()) {
        // The random level's reminder only ever moves earlier.
        if (id == 4 && it->second.is_active && !(date < it->second.date_time)) {
            Main::DebugLog("PushLocalStart (SKIP!!!): " + date.ToString() + ", key: " + key);
            return;
        }
        it->second = MyNotif{true, date, id};
    } else {
        active_notifications[key] = MyNotif{true, date, id};
    }
    if (Sends()) {
        engine::Notifications::Cancel(id);
        engine::Notifications::Send({id, kTitle, text, "notif_bio", "app_icon", AndroidChannelId, date});
    }
    Main::DebugLog("PushLocalStart: " + date.ToString() + ", key: " + key);
}

void MyNotifications::PushLocalDelete(const std::string& key, int id, bool is_deactivate) {
    if (is_deactivate) {
        auto it = active_notifications.find(key);
        if (it != active_notifications.end()) it->second.is_active = false;
    }
    Main::DebugLog("PushLocalDelete with key: " + key);
    if (Sends()) engine::Notifications::Cancel(id);
}

void MyNotifications::ClearAll(bool is_cancel_too) {
    if (Sends()) {
        engine::Notifications::CancelAllShown();
        if (is_cancel_too) engine::Notifications::CancelAllScheduled();
    }
    if (is_cancel_too) active_notifications.clear();
}

void MyNotifications::CheckActive() {
    const engine::DateTime soon = engine::WallClock::Now().AddSeconds(15);
    for (auto& [key, entry] : active_notifications) {
        if (!entry.is_active || !(entry.date_time < soon)) continue;
        Main::DebugLog("Delete NOTIFICATION: " + key);
        PushLocalDelete(key, entry.android_id, true);
    }
}

void MyNotifications::Awake() {
    I = this;
}

void MyNotifications::Update() {
    if (engine::Time::time() - lastUpdateTime > curDelay && is_active) {
        lastUpdateTime = engine::Time::time();
        CheckActive();
    }
    engine::Notifications::Poll(engine::WallClock::Now());
}

void MyNotifications::OnDestroy() {
    if (I == this) I.reset();
}

void MyNotifications::ResetStatics() {
    I.reset();
    is_active = false;
    is_init = false;
    active_notifications.clear();
}

}  // namespace game
