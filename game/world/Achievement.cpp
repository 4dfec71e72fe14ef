/*
 * Turns an achievement id into a progress number, adds to the saved counters and fills a component
 * with its authored values. Progress is either worked out from the levels or read from a
 * preference keyed by the id. Authored values come down a chain: ApplyCatalogue asks
 * CatalogueEntry, which scans the list Catalogue loads. The component's id is the key, so it must
 * be set before ApplyCatalogue is called.
 */
#include "game/world/Achievement.h"

#include "engine/resources/Resources.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/Menu.h"
#include "game/world/Level.h"

namespace game {

int Achievement::total_completed = 0;

void Achievement::ResetStatics() {
    total_completed = 0;
}

void AchievementEntry::Fields(engine::FieldList<AchievementEntry>& f) {
    f.Add("id", &AchievementEntry::id)
        .Add("GPGSID", &AchievementEntry::GPGSID)
        .Add("GCID", &AchievementEntry::GCID)
        .Add("xboxID", &AchievementEntry::xboxID)
        .Add("is_check_in_PlayerPrefs", &AchievementEntry::is_check_in_PlayerPrefs)
        .Add("count", &AchievementEntry::count);
}

void Achievement::Fields(engine::FieldList<Achievement>& f) {
    f.Add("id", &Achievement::id)
        .Add("GPGSID", &Achievement::GPGSID)
        .Add("GCID", &Achievement::GCID)
        .Add("xboxID", &Achievement::xboxID)
        .Add("is_check_in_PlayerPrefs", &Achievement::is_check_in_PlayerPrefs)
        .Add("count", &Achievement::count)
        .Add("additional_label_stat", &Achievement::additional_label_stat)
        .Add("title", &Achievement::title)
        .Add("desc", &Achievement::desc)
        .Add("icon_trans", &Achievement::icon_trans)
        .Add("circle_ren", &Achievement::circle_ren);
}

int Achievement::GetCount(AchivType ach_id) {
    switch (ach_id) {
        case AchivType::ALL_STARS: {
            int stars = 0;
            // A level that cannot be found adds no stars.
            for (int level_id = 1; level_id <= 8; ++level_id)
                if (Level* level = Level::FindById(level_id)) stars += level->GetCurrentStars(false);
            return stars;
        }
        case AchivType::GRAND_TOTAL_POINTS:
            return Level::GrandTotalPoints(false);
        case AchivType::SURVIVE_DISTANCE:
            // The first survival level in the menu's list decides; without a menu the progress is
            // 0.
            if (Menu::I)
                for (auto& level : Menu::I->levels)
                    if (level && level->is_survive()) return level->GetDistance();
            return 0;
        default:
            return Main::GET_SecurePlayersPrefs(
                keys::Achievement(static_cast<int>(ach_id), keys::kAchievementCount), 0);
    }
}

// Reads the count, adds and writes it back: 7 with 3 added is stored as 10. The sum builds up for
// ids in GetCount's default branch, which read the same key.
void Achievement::SaveCount(AchivType ach_id, int additional_value) {
    if (additional_value == 0) return;
    Main::SET_SecurePlayersPrefs(keys::Achievement(static_cast<int>(ach_id), keys::kAchievementCount),
                                 GetCount(ach_id) + additional_value);
    Main::DebugLog(std::string("GarterEvent. ") + engine::EnumToName(ach_id) +
                   ", value: " + std::to_string(additional_value));
}

const std::vector<AchievementEntry>& Achievement::Catalogue() {
    // Static because the function returns a reference, which must outlive the call when no asset
    // loads.
    static const std::vector<AchievementEntry> empty;
    auto asset = engine::Resources::Load<engine::DataAsset<AchievementCatalogue>>("achievements");
    return asset ? asset->data.achievements : empty;
}

// The first record wins if an id is repeated. The pointer leads into the catalogue's own list, so
// it is valid only while that list is.
const AchievementEntry* Achievement::CatalogueEntry(AchivType ach_id) {
    for (const auto& entry : Catalogue())
        if (entry.id == ach_id) return &entry;
    return nullptr;
}

bool Achievement::ApplyCatalogue() {
    const AchievementEntry* entry = CatalogueEntry(id);
    // Without a record the component keeps the values it already had.
    if (!entry) return false;
    GPGSID = entry->GPGSID;
    GCID = entry->GCID;
    xboxID = entry->xboxID;
    is_check_in_PlayerPrefs = entry->is_check_in_PlayerPrefs;
    count = entry->count;
    return true;
}

}  // namespace game
