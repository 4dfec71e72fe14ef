#pragma once
// MyNotifications: the game's reminders. It keeps its own registry of what it scheduled, by key,
// so that a reminder can be replaced, skipped or cancelled by key, and while the game is being
// played it cancels every reminder that would fire in the next few seconds (the player is
// already here). Reminders go to the device's service only on the Android builds; the App Store
// build keeps the same books without sending.
//
//   key     id  text                  fires at
//   "3days" 1   NOTIF_1               now + 3 days     (StartDaysNotifications)
//   "7days" 2   NOTIF_2               now + 7 days     (StartDaysNotifications)
//   "fuel"  3   FUEL_REFRESHED        the global fuel is full again
//   "l_rnd" 4   RANDOM_LVL_RESPAWN    the next random level is drawn
#include <map>
#include <string>

#include "engine/io/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

struct MyNotif {
    bool is_active = true;
    engine::DateTime date_time;
    int android_id = 0;
};

class MyNotifications : public engine::Component {
public:
    static inline engine::Ref<MyNotifications> I;
    static inline bool is_init = false;
    // Reminders are wanted: set by the menu's start-up from "is_notifications" on the Android
    // builds, off elsewhere.
    static inline bool is_active = false;
    static inline std::map<std::string, MyNotif> active_notifications;
    static constexpr const char* AndroidChannelId = "vorrak2_local_notif";
    static constexpr const char* kTitle = "Vorrak 2";

    float curDelay = 5;  // game seconds between registry checks
    float lastUpdateTime = 0;

    // Completes once (on API level 33 and above only after the first level has points).
    static void Init();
    static void RegisterAndroidChannel();
    static void RequestPermission();
    static void StartDaysNotifications();
    static void PushLocalStart(const engine::DateTime& date, const std::string& text, const std::string& key,
                               int id);
    static void PushLocalDelete(const std::string& key, int id, bool is_deactivate);
    static void ClearAll(bool is_cancel_too);
    // Cancels every active reminder less than 15 s away (or already due).
    static void CheckActive();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetStatics();
};

}  // namespace game
