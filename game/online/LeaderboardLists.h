#pragma once
// The two short lists beside the races: the survival list after a survival race (the player among
// the distances around theirs, a gap line where positions jump) and a halloween level's list on the
// map panel and after its race (pumpkins and points, the player's row kept in view). Both draw
// into the menu's text columns with a flag a row.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "game/online/BridgePHP.h"

namespace game {

struct RatingLists {
    static constexpr float kFreshSeconds = 60;
    static constexpr const char* kPlayerNow = "#D9421EFF";     // this race's result
    static constexpr const char* kPlayerBefore = "#A65E1DFF";  // the player's best from before

    // Empties the survival and halloween columns, their flags and markers, and the error label.
    static void ClearSurvRating();
    // `current` is this race's distance, `best` the best the request sent.
    static void FillSurvRating(const std::vector<Rating>& list, int current, int best);
    static void FillHalloweenRating(const std::vector<Rating>& list, bool is_map_panel);
    // A flag copy under `container` for row `count` (from 1); null without a flag image.
    static engine::GameObject* CreateFlag(engine::Transform* container, int count, float step, float y_shift,
                                          float x_shift, int country);
    // The name column beside the position column, `shift` apart.
    static void ShiftRatingName(engine::TextMesh* pos, engine::TextMesh* name, float shift);

    // A halloween level's last list, kept a minute of game time.
    static const std::vector<Rating>* CachedHalloween(int level_id);
    static void KeepHalloween(int level_id, const std::vector<Rating>& list);
    // The map panel of a halloween level: the cached list while fresh, else a request; other
    // levels hide the block.
    static void ShowOnMapPanel(Level& level);
    static void ResetStatics();
};

// The bridge's side: a reply's survival list (param[1] is this race's distance) and a halloween
// list for `level` (kept a minute, drawn on the map panel in the garage and in the results
// otherwise); a list that cannot be drawn is the error "ERROR_UNKNOWN" of the results.
void ApplySurvivalReply(const std::vector<std::string>& param, const std::vector<Rating>& list, int best,
                        std::optional<BridgeError>& error);
void ApplyHalloweenReply(Level* level, const std::vector<Rating>& list, std::optional<BridgeError>& error);

}  // namespace game
