#include "game/world/Achievement.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/resources/ResourceFields.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/online/BridgePHP.h"
#include "game/online/SocialPlatform.h"
#include "game/ui/Menu.h"
#include "game/ui/ShopItem.h"
#include "game/world/Level.h"

namespace game {

int Achievement::total_completed = 0;

void Achievement::ResetStatics() {
    total_completed = 0;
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

void Achievement::SaveCount(AchivType ach_id, int additional_value) {
    if (additional_value == 0) return;
    // Saturates: a count at the top of int stays there instead of wrapping negative.
    const long long sum = static_cast<long long>(GetCount(ach_id)) + additional_value;
    Main::SET_SecurePlayersPrefs(keys::Achievement(static_cast<int>(ach_id), keys::kAchievementCount),
                                 static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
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

namespace {

bool IsCounter(AchivType id) {
    switch (id) {
        case AchivType::ZOMBIES_KILL:
        case AchivType::FLIPS:
        case AchivType::BIRDS_KILL:
        case AchivType::WIN_GHOST:
        case AchivType::CRASH_CAR:
        case AchivType::RANDOM_RACES:
            return true;
        default:
            return false;
    }
}

std::string ObtainedKey(AchivType id) {
    return keys::Achievement(static_cast<int>(id), keys::kAchievementObtained);
}

bool AnyLevel3Stars() {
    if (!Menu::I) return false;
    for (auto& level : Menu::I->levels)
        if (level && !level->is_random_lvl && level->GetCurrentPoints() > 0 &&
            level->GetCurrentStars(false) >= 3)
            return true;
    return false;
}

// Every story level 1 to 8 has points (and, with `stars`, three stars).
bool AllStoryLevels(bool stars) {
    for (int level_id = 1; level_id <= 8; ++level_id) {
        Level* level = Level::FindById(level_id);
        if (!level || level->GetCurrentPoints() <= 0) return false;
        if (stars && level->GetCurrentStars(false) < 3) return false;
    }
    return true;
}

bool AllCarsUpgraded() {
    if (!Menu::I || !Main::I || Main::I->cars.empty()) return false;
    for (size_t car_id = 0; car_id < Main::I->cars.size(); ++car_id) {
        if (Main::I->cars[car_id].is_tutorial_car) continue;
        for (auto& item : Menu::I->shop_items)
            if (item && !item->is_decal && item->CurrentLvl(static_cast<int>(car_id)) < item->MaxLvl())
                return false;
    }
    return true;
}

bool AnyPaintBought() {
    if (!Menu::I || !Main::I) return false;
    for (size_t car_id = 0; car_id < Main::I->cars.size(); ++car_id)
        for (auto& item : Menu::I->shop_items)
            if (item && item->is_decal && item->CurrentLvl(static_cast<int>(car_id)) > 0) return true;
    return false;
}

}  // namespace

void Achievement::EnsureCatalogue() {
    if (catalogue_applied_) return;
    catalogue_applied_ = true;
    ApplyCatalogue();
}

void Achievement::Awake() {
    EnsureCatalogue();
}

void Achievement::OnEnable() {
    TranslateTM();
}

void Achievement::Status(bool is_active) {
    status = is_active;
    if (icon_trans) {
        engine::Vector3 p = icon_trans->localPosition();
        icon_trans->set_localPosition(engine::Vector3(p.x, p.y, is_active ? 0.2f : 0.1f));
    }
    if (circle_ren && circle_ren->material() && Menu::I)
        circle_ren->material()->data.mainTexture =
            is_active ? Menu::I->ach_active_mat : Menu::I->ach_inactive_mat;
}

void Achievement::AchieveObtain() {
    if (kBuildPlatform == SN_PLATFORM::GOOGLE_PLAY && !GPGSID.empty() && BridgePHP::I)
        SocialPlatform::UnlockAchievement(GPGSID);
    Main::SET_SecurePlayersPrefs(ObtainedKey(id), 1);
    Main::AnalyticsAchComplete(static_cast<int>(id));
    Status(true);
}

void Achievement::UpdateAchievement() {
    EnsureCatalogue();
    auto show_counter = [&] {
        if (additional_label_stat) additional_label_stat->set_text(std::to_string(GetCount(id)));
    };
    if (Main::GET_SecurePlayersPrefs(ObtainedKey(id), 0) == 1) {
        Status(true);
        if (is_check_in_PlayerPrefs) show_counter();
        return;
    }
    auto obtain_if = [&](bool met) {
        if (met)
            AchieveObtain();
        else
            Status(false);
    };
    switch (id) {
        case AchivType::FIRST_LVL: {
            Level* first = Level::FindById(0);
            Status(first && first->GetCurrentPoints() > 0);
            break;
        }
        case AchivType::SURVIVE_DISTANCE:
            Status(count > 0 && GetCount(id) >= count);
            break;
        case AchivType::ANY_LVL_3_STARS:
            obtain_if(AnyLevel3Stars());
            break;
        case AchivType::ALL_LVLS:
            obtain_if(AllStoryLevels(false));
            break;
        case AchivType::ALL_STARS:
            obtain_if(AllStoryLevels(true));
            break;
        case AchivType::UPGRADE_ALL_CARS:
            obtain_if(AllCarsUpgraded());
            break;
        case AchivType::DECAL_TUNING:
            obtain_if(AnyPaintBought());
            break;
        case AchivType::GRAND_TOTAL_POINTS:
            obtain_if(count > 0 && GetCount(id) >= count);
            break;
        default:
            if (!IsCounter(id) || !is_check_in_PlayerPrefs) break;
            show_counter();
            if (count == 0) break;
            obtain_if(GetCount(id) >= count);
            break;
    }
}

std::string Achievement::ProgressColorHex(int value, int target, const engine::Color& green) {
    const float t =
        target != 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(target), 0.0f, 1.0f) : 0;
    const engine::Color c = engine::Color::Lerp(engine::Color(1, 0, 0, 1), green, t);
    auto byte = [](float v) { return static_cast<int>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return hex;
}

void Achievement::TranslateTM() {
    EnsureCatalogue();
    if (!Translate::I) return;
    const std::string key = std::string("ACH_") + engine::EnumToName(id);
    if (title) title->set_text(Translate::I->DoTranslate(key));
    if (!desc) return;
    std::string text = Translate::I->DoTranslate(key + "_DESC");
    if (count != 0) {
        const int c = GetCount(id);
        const engine::Color green = Menu::I ? Menu::I->ach_green_color : engine::Color(0, 1, 0, 1);
        for (size_t at = text.find("[x]"); at != std::string::npos; at = text.find("[x]", at))
            text.replace(at, 3, std::to_string(count));
        text += "\n<color=#" + ProgressColorHex(c, count, green) + ">" + std::to_string(c) + "</color>/" +
                std::to_string(count);
    }
    Main::SetText(desc.get(), text, 4);
}

}  // namespace game
