#pragma once
// The game's side of local notifications: whether they are on, and scheduling through the
// platform's notification service.
#include <string>

#include "engine/io/DateTime.h"

namespace game {

class MyNotifications {
public:
    // On for Google Play and Amazon builds, following the profile's "is_notifications".
    static bool is_active;

    static bool is_init;
    // Set-up at start (and when the player is first asked): from here on scheduling works
    // when notifications are on.
    static void Init();
    static void Schedule(const std::string& id, const std::string& text, const engine::DateTime& when,
                         int channel);
    static void ResetStatics();
};

}  // namespace game
