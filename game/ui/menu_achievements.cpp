// Menu: the achievements window's summary, refreshed at start, after a profile reset and after
// every race; after a race it also decides the results' sign for a newly obtained achievement.
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/online/SocialPlatform.h"
#include "game/ui/Menu.h"
#include "game/world/Achievement.h"

namespace game {

namespace {

// Platforms without ghost races drop the ghost entry from the list.
bool DropsGhostEntry() {
    switch (kBuildPlatform) {
        case SN_PLATFORM::WEBGL_PORTALS:
        case SN_PLATFORM::PC_STEAM:
        case SN_PLATFORM::PC_PLUG_IN_DIGITAL:
        case SN_PLATFORM::SBERDEVICE:
        case SN_PLATFORM::NINTENDO_SWITCH:
            return true;
        default:
            return false;
    }
}

}  // namespace

void Menu::UpdateAchievements() {
    const bool drop_ghost = DropsGhostEntry();
    int total = 0;
    int completed = 0;
    for (auto& entry : achievements) {
        if (!entry) continue;
        if (drop_ghost && entry->id == AchivType::WIN_GHOST) {
            entry->gameObject()->SetActive(false);
            continue;
        }
        if (drop_ghost && entry->id == AchivType::RANDOM_RACES) {
            engine::Vector3 p = entry->transform()->localPosition();
            entry->transform()->set_localPosition(engine::Vector3(p.x, -3.57f, p.z));
        }
        total++;
        entry->UpdateAchievement();
        if (entry->status) completed++;
    }
    if (achievements_count_label)
        achievements_count_label->set_text(std::to_string(completed) + "/" + std::to_string(total));
    if (ach_progress_bar && total > 0) {
        engine::Vector3 s = ach_progress_bar->localScale();
        ach_progress_bar->set_localScale(engine::Vector3(
            ach_progress_bar_scale_x * static_cast<float>(completed) / static_cast<float>(total), s.y, s.z));
    }
    if (!is_garage && complete_ach_unlock)
        complete_ach_unlock->SetActive(completed > Achievement::total_completed);
    Achievement::total_completed = completed;
    if ((kBuildPlatform == SN_PLATFORM::GOOGLE_PLAY || kBuildPlatform == SN_PLATFORM::APP_STORE) &&
        !engine::Application::isEditor())
        SocialPlatform::SyncAchievements();
}

}  // namespace game
