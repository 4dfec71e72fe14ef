#include "game/online/LeaderboardLists.h"

#include <cmath>
#include <map>

#include "engine/core/Time.h"
#include "engine/render/Visibility.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/online/Leaderboard.h"
#include "game/online/SocialPlatform.h"
#include "game/ui/Menu.h"
#include "game/world/Level.h"
#include "protocol/Nickname.h"

namespace game {

namespace {

struct CachedList {
    std::vector<Rating> list;
    float until = 0;
};

std::map<int, CachedList>& HalloweenCache() {
    static std::map<int, CachedList> cache;
    return cache;
}

void DestroyChildren(const engine::Ref<engine::TextMesh>& column) {
    if (!column) return;
    const std::vector<engine::Transform*> children = column->transform()->children();
    for (engine::Transform* child : children) {
        child->SetParent(nullptr, false);
        engine::Destroy(child->gameObject());
    }
}

void Set(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
    if (label) label->set_text(text);
}

// The results' names are right-aligned and end 0.9 left of the positions' width.
constexpr float kResultsNameShift = -0.9f;

bool IsPlayer(const Rating& row) {
    return BridgePHP::player.id != 0 && BridgePHP::player.id == row.id;
}

}  // namespace

void RatingLists::ResetStatics() {
    HalloweenCache().clear();
}

void RatingLists::ClearSurvRating() {
    Menu* m = Menu::I.get();
    if (!m) return;
    DestroyChildren(m->rating_surv_pos);
    DestroyChildren(m->rating_surv_name);
    DestroyChildren(m->rating_halloween_name);
    for (const auto* label : {&m->rating_surv_error_label, &m->rating_surv_pos, &m->rating_surv_name,
                              &m->rating_surv_points, &m->rating_halloween_pos, &m->rating_halloween_name,
                              &m->rating_halloween_pumpkins, &m->rating_halloween_points})
        Set(*label, "");
}

engine::GameObject* RatingLists::CreateFlag(engine::Transform* container, int count, float step,
                                            float y_shift, float x_shift, int country) {
    Menu* m = Menu::I.get();
    if (!m || !m->rating_surv_flag_prefab || !container) return nullptr;
    const engine::Vector3 at = engine::Vector3(0, -((static_cast<float>(count) - 1) * step + y_shift), 0) +
                               engine::Vector3(-x_shift, 0, 0);
    // The template's own place is not part of it: a flag hangs from its column.
    engine::GameObject* flag =
        PlaceFlag(m->rating_surv_flag_prefab.get(), container,
                  at - m->rating_surv_flag_prefab->transform()->localPosition(), country);
    return flag;
}

void RatingLists::ShiftRatingName(engine::TextMesh* pos, engine::TextMesh* name, float shift) {
    if (!pos || !name) return;
    const float w = pos->width();
    engine::Vector3 p = name->transform()->localPosition();
    const float x = pos->transform()->localPosition().x;
    p.x = shift >= 0 ? x + w + shift : x - w + shift;
    name->transform()->set_localPosition(p);
}

void RatingLists::FillSurvRating(const std::vector<Rating>& list, int current, int best) {
    Menu* m = Menu::I.get();
    if (list.empty() || !m) return;
    ClearSurvRating();
    std::string pos, name, points;
    int lines = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Rating& row = list[i];
        const bool mine = IsPlayer(row);
        const bool now = mine && row.points == current;
        const std::string open =
            mine ? std::string("<color=") + (now ? kPlayerNow : kPlayerBefore) + ">" : "";
        const std::string close = mine ? "</color>\n" : "\n";
        int shown = static_cast<int>(row.pos);
        // This race tied the player's earlier best: it ranks just below it.
        if (mine && best != current && now && i > 0 && list[i - 1].pos == row.pos) shown = row.pos + 1;
        if (i > 0 && shown - list[i - 1].pos >= 2) {
            pos += ". . .\n";
            name += ". . . . . . .\n";
            points += ". . . .\n";
            lines += 2;
        } else {
            lines += 1;
        }
        if (now && m->rating_surv_marker && m->rating_surv_pos) {
            engine::GameObject* marker =
                engine::Instantiate(m->rating_surv_marker.get(), m->rating_surv_pos->transform());
            marker->transform()->set_localPosition(
                engine::Vector3(-0.25f, -(0.405f * static_cast<float>(lines - 1) + 0.195f), 0));
            marker->transform()->set_localRotation(m->rating_surv_marker->transform()->localRotation());
            marker->SetActive(true);
        }
        if (BridgePHP::IsAvailableCountry(row.country_id) && m->rating_surv_name)
            CreateFlag(m->rating_surv_name->transform(), lines, 0.405f, 0.19f, 0.3f, row.country_id);
        pos += open + std::to_string(shown) + close;
        name += open + row.name + close;
        points += open + std::to_string(row.points) + close;
    }
    Set(m->rating_surv_pos, pos);
    Set(m->rating_surv_name, name);
    Set(m->rating_surv_points, points);
    ShiftRatingName(m->rating_surv_pos.get(), m->rating_surv_name.get(), kResultsNameShift);
}

void RatingLists::FillHalloweenRating(const std::vector<Rating>& list, bool is_map_panel) {
    Menu* m = Menu::I.get();
    if (list.empty() || !m) return;
    if (m->rating_halloween_block) m->rating_halloween_block->SetActive(true);
    ClearSurvRating();
    const engine::Ref<engine::TextMesh>& flag_column =
        is_map_panel ? m->rating_halloween_name : m->rating_surv_name;
    int visible = 5;
    float step = 0.405f, y_shift = 0.19f, x_shift = 0.3f;
    if (is_map_panel) {
        float h = 0;
        engine::Bounds bg;
        if (m->lvl_panel_halloween_rating_bg &&
            engine::RendererWorldBounds(*m->lvl_panel_halloween_rating_bg, &bg))
            h = bg.size().y;
        visible = static_cast<int>(std::nearbyint((h - 0.6f) / 0.4f));
        visible = std::clamp(visible, 0, static_cast<int>(list.size()));
        step = 0.395f;
        y_shift = 0.15f;
        x_shift = 0.27f;
    }
    size_t first = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (IsPlayer(list[i]) && static_cast<int>(i) + 1 > visible)
            first = i + 1 - static_cast<size_t>(visible);
    std::string pos, name, pumpkins, points;
    int row_number = 0;
    for (size_t i = first; i < first + static_cast<size_t>(visible) && i < list.size(); ++i) {
        const Rating& row = list[i];
        std::string shown_name = row.name;
        if (is_map_panel && protocol::CodePointCount(row.name) > 6 && m->rating_halloween_name_check) {
            engine::TextMesh& check = *m->rating_halloween_name_check;
            size_t n = 6;
            check.set_text(SocialPlatform::FirstCodePoints(row.name, n));
            while (n < protocol::CodePointCount(row.name) && check.width() <= 1.7f)
                check.set_text(SocialPlatform::FirstCodePoints(row.name, ++n));
            if (n < protocol::CodePointCount(row.name) || check.width() > 1.7f)
                shown_name = check.text() + "..";
        }
        const bool mine = IsPlayer(row);
        const std::string open =
            mine ? std::string("<color=") + (is_map_panel ? RatingController::orange_color : kPlayerNow) + ">"
                 : "";
        const std::string close = mine ? "</color>\n" : "\n";
        ++row_number;
        if (BridgePHP::IsAvailableCountry(row.country_id) && flag_column)
            CreateFlag(flag_column->transform(), row_number, step, y_shift, x_shift, row.country_id);
        pos += open + std::to_string(row.pos) + (is_map_panel ? "." : "") + close;
        name += open + shown_name + close;
        pumpkins += open + std::to_string(row.pumpkins) + close;
        points += open + std::to_string(row.points) + close;
    }
    if (is_map_panel) {
        Set(m->rating_halloween_pos, pos);
        Set(m->rating_halloween_name, name);
        Set(m->rating_halloween_pumpkins, pumpkins);
        Set(m->rating_halloween_points, points);
        ShiftRatingName(m->rating_halloween_pos.get(), m->rating_halloween_name.get(), 0.6f);
    } else {
        Set(m->rating_surv_pos, pos);
        Set(m->rating_surv_name, name);
        Set(m->rating_surv_points, points);
        ShiftRatingName(m->rating_surv_pos.get(), m->rating_surv_name.get(), kResultsNameShift);
    }
}

const std::vector<Rating>* RatingLists::CachedHalloween(int level_id) {
    const auto it = HalloweenCache().find(level_id);
    if (it == HalloweenCache().end() || engine::Time::time() > it->second.until) return nullptr;
    return &it->second.list;
}

void RatingLists::KeepHalloween(int level_id, const std::vector<Rating>& list) {
    HalloweenCache()[level_id] = {list, engine::Time::time() + kFreshSeconds};
}

void RatingLists::ShowOnMapPanel(Level& level) {
    Menu* m = Menu::I.get();
    if (!m) return;
    if (m->rating_halloween_block) m->rating_halloween_block->SetActive(level.is_halloween());
    if (!level.is_halloween()) return;
    if (const auto* list = CachedHalloween(level.id)) {
        FillHalloweenRating(*list, true);
        return;
    }
    if (BridgePHP::I) BridgePHP::I->StartUser(WWW_MODE::LOAD_HALLOWEEN_RATING, {std::to_string(level.id)});
}

void ApplySurvivalReply(const std::vector<std::string>& param, const std::vector<Rating>& list, int best,
                        std::optional<BridgeError>& error) {
    try {
        const int current = param.size() > 1 ? std::stoi(param[1]) : 0;
        RatingLists::FillSurvRating(list, current, best);
    } catch (const std::exception& e) {
        if (!error) error.emplace("ERROR_UNKNOWN", WWW_MODE::SAVE_RESULTS);
        Main::DebugLogError(std::string("ERROR_GET_INFORMATION_survive: ") + e.what());
    }
}

void ApplyHalloweenReply(Level* level, const std::vector<Rating>& list, std::optional<BridgeError>& error) {
    try {
        if (level) RatingLists::KeepHalloween(level->id, list);
        RatingLists::FillHalloweenRating(list, Menu::is_garage);
    } catch (const std::exception& e) {
        if (!error) error.emplace("ERROR_UNKNOWN", WWW_MODE::SAVE_RESULTS);
        Main::DebugLogError(std::string("ERROR_GET_INFORMATION_halloween: ") + e.what());
    }
}

}  // namespace game
