#pragma once
// Achievement: one entry of the achievements list, and the counters the race end adds to.
// What each entry asks for (its target, its platform identifiers) is content:
// data/achievements.json, one record per entry.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

enum class AchivType {
    FIRST_LVL = 0,
    ZOMBIES_KILL = 1,
    FLIPS = 2,
    BIRDS_KILL = 3,
    ANY_LVL_3_STARS = 4,
    ALL_LVLS = 5,
    ALL_STARS = 6,
    WIN_GHOST = 7,
    UPGRADE_ALL_CARS = 8,
    DECAL_TUNING = 9,
    CRASH_CAR = 10,
    GRAND_TOTAL_POINTS = 11,
    SURVIVE_DISTANCE = 12,
    RANDOM_RACES = 13,
    TOTAL_GHOST_RACES = 14,
};

// One entry of the catalogue: the authored values of an achievement.
struct AchievementEntry {
    AchivType id = AchivType::FIRST_LVL;
    std::string GPGSID, GCID;
    int xboxID = 0;
    bool is_check_in_PlayerPrefs = false;
    int count = 0;
    static void Fields(engine::FieldList<AchievementEntry>& f);
};

struct AchievementCatalogue {
    std::vector<AchievementEntry> achievements;
    static void Fields(engine::FieldList<AchievementCatalogue>& f);
};

class Achievement : public engine::Component {
public:
    AchivType id = AchivType::FIRST_LVL;
    std::string GPGSID, GCID;
    int xboxID = 0;
    bool is_check_in_PlayerPrefs = false;
    int count = 0;
    engine::Ref<engine::TextMesh> additional_label_stat, title, desc;
    engine::Ref<engine::Transform> icon_trans;
    engine::Ref<engine::MeshRenderer> circle_ren;
    bool status = false;
    static int total_completed;

    static void Fields(engine::FieldList<Achievement>& f);

    // The progress value: the stars of levels 1 to 8 for ALL_STARS, the grand total for
    // GRAND_TOTAL_POINTS, the survival level's best distance for SURVIVE_DISTANCE, otherwise
    // the stored counter.
    static int GetCount(AchivType ach_id);
    // Adds to the stored counter; a zero changes nothing.
    static void SaveCount(AchivType ach_id, int additional_value);

    // The catalogue from the content ("achievements"); empty, with a logged error, when it is
    // missing or broken.
    static const std::vector<AchievementEntry>& Catalogue();
    static const AchievementEntry* CatalogueEntry(AchivType ach_id);
    // Takes this entry's authored values from the catalogue; false when it has none.
    bool ApplyCatalogue();

    // Re-evaluates the entry from the profile and the progress (once obtained, it stays).
    void UpdateAchievement();
    // Marks the entry obtained for good: the profile, the social platform, analytics.
    void AchieveObtain();
    // Shows the entry as obtained or not: the icon raised and the ring's material.
    void Status(bool is_active);
    // The translated title and the description with the target and the coloured progress.
    void TranslateTM();
    // The description's progress colour for `value` of `target`: red to the menu's green.
    static std::string ProgressColorHex(int value, int target, const engine::Color& green);

    void Awake() override;
    void OnEnable() override;

    static void ResetStatics();

private:
    // The authored values come from the catalogue once, before the first evaluation (an entry
    // in a hidden window has not woken yet).
    void EnsureCatalogue();
    bool catalogue_applied_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::AchivType> {
    static constexpr std::pair<game::AchivType, const char*> values[] = {
        {game::AchivType::FIRST_LVL, "FIRST_LVL"},
        {game::AchivType::ZOMBIES_KILL, "ZOMBIES_KILL"},
        {game::AchivType::FLIPS, "FLIPS"},
        {game::AchivType::BIRDS_KILL, "BIRDS_KILL"},
        {game::AchivType::ANY_LVL_3_STARS, "ANY_LVL_3_STARS"},
        {game::AchivType::ALL_LVLS, "ALL_LVLS"},
        {game::AchivType::ALL_STARS, "ALL_STARS"},
        {game::AchivType::WIN_GHOST, "WIN_GHOST"},
        {game::AchivType::UPGRADE_ALL_CARS, "UPGRADE_ALL_CARS"},
        {game::AchivType::DECAL_TUNING, "DECAL_TUNING"},
        {game::AchivType::CRASH_CAR, "CRASH_CAR"},
        {game::AchivType::GRAND_TOTAL_POINTS, "GRAND_TOTAL_POINTS"},
        {game::AchivType::SURVIVE_DISTANCE, "SURVIVE_DISTANCE"},
        {game::AchivType::RANDOM_RACES, "RANDOM_RACES"},
        {game::AchivType::TOTAL_GHOST_RACES, "TOTAL_GHOST_RACES"}};
};
