// Menu: the services start one by one over the first frames, so that no single frame of the
// start carries them all.
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/device/MyAdvertising.h"
#include "game/device/MyNotifications.h"
#include "game/online/BridgePHP.h"
#include "game/ui/Menu.h"

namespace game {

void Menu::InitGameParts() {
    if (count_init_frames > 30) return;
    switch (count_init_frames) {
        case 3:
            // The analytics sinks need no set-up of their own on this build; note the step.
            Main::DebugLog("Analytics started");
            init_log.push_back(3);
            break;
        case 4:
            // Adverts start here only on the Tizen, Amazon, VK and web-portal builds.
            if (kBuildPlatform == SN_PLATFORM::TIZEN || kBuildPlatform == SN_PLATFORM::AMAZON ||
                kBuildPlatform == SN_PLATFORM::WEBGL_VK || kBuildPlatform == SN_PLATFORM::WEBGL_PORTALS) {
                if (MyAdvertising* ads = MyAdvertising::I()) ads->Init();
                init_log.push_back(4);
            }
            break;
        case 6:
            // The server bridge joins the persistent tree and logs in.
            if (!BridgePHP::I) gameObject()->AddComponent<BridgePHP>();
            if (BridgePHP::I) BridgePHP::I->Init();
            break;
        case 7:
            if (!MyNotifications::I) gameObject()->AddComponent<MyNotifications>();
            MyNotifications::Init();
            init_log.push_back(7);
            break;
        default:
            break;
    }
    count_init_frames++;
}

}  // namespace game
