// Menu: the cloud-save choice. When the server sends its copy of the progress, the player sees it
// beside the device's (zombies killed, coins, points of the story levels) and keeps one: the
// server's copy replaces the profile, or the device's copy goes to the server with leave to
// replace a better one.
#include "engine/render/Renderer.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/device/MyNotifications.h"
#include "game/online/BridgePHP.h"
#include "game/online/BridgePHPSaves.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Achievement.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {

namespace {

// The copy with more zombies killed is lit green; equal counts light neither.
const engine::Color kSaveWhite{1, 1, 1, 1};
const engine::Color kSaveGreen{0.73333335f, 0.9529412f, 0.69803923f, 1};

void Show(const engine::Ref<engine::TextMesh>& label, int value) {
    if (label) label->set_text(std::to_string(value));
}

void Tint(const engine::Ref<engine::Renderer>& renderer, const engine::Color& colour) {
    if (!renderer) return;
    if (engine::Material* m = renderer->material()) m->data.color = colour;
}

// The story levels' points (ids 0 to 8) of a snapshot.
int SnapshotGrandTotal(const std::map<std::string, int>& save) {
    int total = 0;
    for (int id = 0; id <= 8; ++id)
        if (const auto it = save.find("l" + std::to_string(id)); it != save.end()) total += it->second;
    return total;
}

}  // namespace

std::string Menu::GETSaves() const {
    return BridgeSaves::Snapshot();
}

bool Menu::CheckSaveWindow() {
    if (!BridgePHP::is_need_sync_save_progress) return false;
    const int local_kills = Achievement::GetCount(AchivType::ZOMBIES_KILL);
    Show(local_zombies_kill, local_kills);
    Show(local_coins, GetCoins());
    Show(local_grand_total, Level::GrandTotalPoints(false));
    for (const auto* label : {&server_grand_total, &server_coins, &server_zombies_kill}) Show(*label, 0);

    int server_kills = 0;
    if (BridgePHP::save_json.size() > 5) {
        std::string error;
        if (auto save = BridgeSaves::Read(BridgePHP::save_json, &error)) {
            BridgePHP::save_keys_and_values = *save;
            if (const auto it = save->find("a1c"); it != save->end()) {
                server_kills = it->second;
                Show(server_zombies_kill, server_kills);
            }
            if (const auto it = save->find(keys::kCoins); it != save->end()) Show(server_coins, it->second);
            if (server_save_time) server_save_time->set_text(BridgePHP::save_time);
            Show(server_grand_total, SnapshotGrandTotal(*save));
        } else {
            BridgePHP::save_keys_and_values.clear();
            Main::DebugLogError("Error in SETSaves: " + error);
        }
    }
    if (local_kills == server_kills) {
        Tint(local_button, kSaveWhite);
        Tint(server_button, kSaveWhite);
    } else {
        Tint(local_button, local_kills > server_kills ? kSaveGreen : kSaveWhite);
        Tint(server_button, server_kills > local_kills ? kSaveGreen : kSaveWhite);
    }
    // An unreadable server copy would reset the profile with nothing to restore: only the
    // device's copy is offered then.
    if (server_button) server_button->gameObject()->SetActive(!BridgePHP::save_keys_and_values.empty());
    if (w_main_menu && w_main_menu->IsCurrent() && SoundScript::IsPlaying(SoundScript::MenuMusic))
        if (engine::AudioSource* music = SoundScript::MenuMusic.get()) music->Stop();
    if (w_saves) w_saves->Show();
    return true;
}

void Menu::ConfirmSaves(bool is_server) {
    is_selected_server_save = is_server;
    if (save_confirm_label && Translate::I)
        Main::SetText(save_confirm_label.get(),
                      Translate::I->DoTranslate(is_server ? "SERVER_CONFIRM" : "DEVICE_CONFIRM"), 7);
    if (w_saves_confirm) w_saves_confirm->Show();
}

void Menu::SETSaves(bool is_server) {
    if (is_server && !BridgePHP::save_keys_and_values.empty()) {
        const std::map<std::string, int> save = BridgePHP::save_keys_and_values;
        ResetProfile(true, false);
        for (const auto& [key, value] : save) Main::SET_SecurePlayersPrefs(key, value);
        for (auto& level : levels)
            if (level) level->GetCurrentPoints();  // re-reads each level's cached points
        UpdateAchievements();
        UpdateHelpItemsStatus();
        is_adv_show_interstitial = true;
        if (Fuel::I && !Fuel::is_unlimit) Fuel::I->FuelUpdate();
        // The reminders start over for the restored profile.
        if (MyNotifications::is_init) {
            MyNotifications::ClearAll(true);
            MyNotifications::StartDaysNotifications();
        } else {
            MyNotifications::Init();
        }
        RefreshCoins();
        Main::AnalyticsSyncProfile("Server");
    } else if (!is_server) {
        BridgePHP::is_can_save_lower_progress_to_server = true;
        if (BridgePHP::I) BridgePHP::I->StartUser(WWW_MODE::SAVE_RESULTS);
    }
    BridgePHP::save_keys_and_values.clear();
    BridgePHP::save_json.clear();
    BridgePHP::save_time.clear();
    BridgePHP::is_need_sync_save_progress = false;
    Main::SET_SecurePlayersPrefs(keys::kIsFirstSync, 1);
    if (w_main_menu) w_main_menu->Show();
}

}  // namespace game
