#include "game/device/MyNotifications.h"

#include "engine/services/Notifications.h"

namespace game {

bool MyNotifications::is_active = false;
bool MyNotifications::is_init = false;

void MyNotifications::Init() {
    is_init = true;
}

void MyNotifications::Schedule(const std::string& id, const std::string& text, const engine::DateTime& when,
                               int channel) {
    if (!is_active) return;
    engine::Notifications::Schedule({id, "Rotten Road", text, when, channel});
}

void MyNotifications::ResetStatics() {
    is_active = false;
    is_init = false;
}

}  // namespace game
