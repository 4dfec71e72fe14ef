// Commands of the race's windows: the in-race fuel prompt, the revive offer, the results and the
// two intro windows.
#include "game/core/Main.h"
#include "game/device/RewardedVideo.h"
#include "game/device/Screenshoter.h"
#include "game/ui/Menu.h"
#include "game/ui/RewardedVideoWindow.h"
#include "game/ui/WindowGUI.h"
#include "game/ui/menu_commands.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {

void AddRaceCommands(MenuCommandTable& t) {
    t["save_fuel_ok"] = [](Menu& m, engine::GameObject*) {
        m.ResumePause(false, false);
        ShowWindow(m.w_gameplay);
    };
    t["revive_cancel"] = [](Menu& m, engine::GameObject*) { m.ReviveCancel(); };
    t["rewarded_revive"] = [](Menu&, engine::GameObject*) {
        RewardedVideo::Get().ShowRewardedVideo(RewardType::Revive);
        if (CarController::I) CarController::I->ReviveResetTimer();
    };
    t["restart_with_fuel"] = [](Menu&, engine::GameObject*) {
        if (CarController::I && !CarController::is_multiplayer) CarController::I->Restart(true);
    };
    t["restart_without_fuel"] = [](Menu&, engine::GameObject*) {
        if (CarController::I && !CarController::is_multiplayer) CarController::I->Restart(false);
    };
    t["intro_1_go"] = [](Menu& m, engine::GameObject*) { m.ExitToGarage(); };
    t["intro_2_go"] = [](Menu& m, engine::GameObject*) {
        ShowWindow(m.w_gameplay);
        Menu::is_show_intro_2 = false;
    };
    t["rewarded_video_close"] = [](Menu& m, engine::GameObject*) {
        if (m.rewarded_video) m.rewarded_video->Close();
    };
    t["complete_to_garage"] = [](Menu& m, engine::GameObject*) {
        if (Main::current_level && Main::current_level->id == 0 && Menu::is_show_intro_1 && m.w_intro_1)
            m.w_intro_1->Show();
        else
            m.ExitToGarage();
    };
    t["coins_rewarded_button"] = [](Menu&, engine::GameObject*) {
        RewardedVideo::Get().ShowRewardedVideo(RewardType::Coins);
    };
    t["complete_screenshot_preview"] = [](Menu& m, engine::GameObject*) {
        Screenshoter::ShowInCompleteBigPreview(m);
    };
    t["complete_photo_back"] = [](Menu& m, engine::GameObject*) { Screenshoter::HideInComplete(m); };
    t["screenshot_to_disk"] = [](Menu& m, engine::GameObject*) {
        Screenshoter::Share(m, ShareType::to_disk);
    };
    t["screenshot_to_vk"] = [](Menu& m, engine::GameObject*) { Screenshoter::Share(m, ShareType::to_vk); };
    t["screenshot_to_facebook"] = [](Menu& m, engine::GameObject*) {
        Screenshoter::Share(m, ShareType::to_facebook);
    };
    t["screenshot_to_twitter"] = [](Menu& m, engine::GameObject*) {
        Screenshoter::Share(m, ShareType::to_twitter);
    };
}

}  // namespace game
