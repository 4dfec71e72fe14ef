#include "game/online/ReplayController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/io/TextFormat.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/online/BridgePHP.h"
#include "game/online/DuelStart.h"
#include "game/online/Leaderboard.h"
#include "game/online/ReplayGUI.h"
#include "game/online/SocialPlatform.h"
#include "game/online/SplineController.h"
#include "game/ui/Menu.h"
#include "game/ui/MenuLook.h"
#include "game/world/Level.h"
#include "protocol/Nickname.h"

namespace game {

engine::Ref<ReplayController> ReplayController::I;
std::optional<Replay> ReplayController::current_replay;
bool ReplayController::is_loading_friends = false;

void ReplayController::ResetStatics() {
    I.reset();
    current_replay.reset();
    is_loading_friends = false;
    DuelStart::ResetStatics();
}

void ReplayController::Start() {
    I = this;
    if (replay_line_gui) replay_line_gui->SetActive(false);
}

void ReplayController::OnDestroy() {
    // Only the registered instance clears the reference, so destroying an older one leaves its
    // successor in place.
    if (I == this) I.reset();
}

std::string ReplayController::PathNumber(float value) {
    // A float times 100 is exact in a double, so the tie test sees the value really stored.
    double hundredths = std::nearbyint(static_cast<double>(value) * 100);
    // For -0.004 the rounding gives negative zero, which compares equal to 0 and is replaced.
    if (hundredths == 0) hundredths = 0;  // no "-0"
    return engine::ToText(hundredths / 100);
}

std::string ReplayController::PathText(const std::vector<CarPath>& samples) {
    std::string text;
    for (const CarPath& sample : samples) {
        // Separators go between parts only, since a trailing one would break the multiple of 3
        // that ParsePath requires. Two samples give "1.5i20i359i0i20.25i0".
        if (!text.empty()) text += split_char;
        text += PathNumber(sample.y);
        text += split_char;
        text += PathNumber(sample.z);
        text += split_char;
        text += std::to_string(sample.a);
    }
    return text;
}

ReplayController::RaceRecord ReplayController::JudgeFinishedRace(bool is_playable_with_ghost,
                                                                 bool is_record_path, int race_time,
                                                                 int best_time) {
    if (!is_playable_with_ghost || !is_record_path) return RaceRecord::NotRecorded;
    if (race_time <= kShortestKeptRace) return RaceRecord::TooShort;
    // A tie does not count as better, and a best time of 0 lets any long enough race through.
    if (best_time != 0 && race_time >= best_time) return RaceRecord::NotBetter;
    return RaceRecord::Kept;
}

std::string ReplayController::GenerateJsonPath() {
    return PathText(SplineController::path_recording);
}

}  // namespace game

// --- the list on the level panel ---

namespace game {

namespace {

// The list's lines stand this far apart below the container's top, the first 0.8 down.
constexpr float kLineTop = 0.8f;
constexpr float kLineStep = 0.55f;

bool IsSelected(const Level* level) {
    return level && Main::current_level.get() == level;
}

std::string Colored(const std::string& text, bool mine) {
    if (!mine) return text;
    return std::string("<color=") + RatingController::orange_color + ">" + text + "</color>";
}

}  // namespace

int ReplayController::VisibleLines(float background_height, size_t list_length) {
    const int fit = static_cast<int>(std::floor((background_height - 0.6f) / 0.565f));
    return std::clamp(fit, 0, static_cast<int>(list_length));
}

int ReplayController::FirstShownLine(const std::vector<Replay>& replays, int visible, int player_id) {
    int first = 0;
    if (player_id == 0) return first;
    for (size_t i = 0; i < replays.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        if (replays[i].user_id == player_id && position > visible) first = position - visible;
    }
    return first;
}

std::string ReplayController::PositionText(const Replay& r) {
    const std::string text = std::to_string(r.pos) + ".  " + r.name;
    if (protocol::CodePointCount(text) <= 16) return text;
    return SocialPlatform::FirstCodePoints(text, 17) + "..";
}

std::string ReplayController::TimeText(int hundredths) {
    const int minutes = (hundredths / 100) / 60;
    return engine::Format("{0}:{1:00.00}", minutes, std::fmod(hundredths / 100.0, 60.0));
}

void ReplayController::LoadReplay(Level* level) {
    if (!level) return;
    const auto it = cache_all_.find(level->id);
    if (it != cache_all_.end() && engine::Time::time() <= it->second.fresh_until) {
        replay = it->second.list;
        if (IsSelected(level)) FillReplayPanel();
        return;
    }
    is_friends_replay = false;
    if (BridgePHP::I) BridgePHP::I->StartUser(WWW_MODE::LOAD_REPLAYS, {std::to_string(level->id)});
}

void ReplayController::LoadReplayFromWWW(Level* level, const std::vector<Replay>& replays) {
    replay = replays;
    if (level) {
        Cached& cached = (is_friends_replay ? cache_friends_ : cache_all_)[level->id];
        cached.list = replays;
        cached.fresh_until = engine::Time::time() + kFreshSeconds;
    }
    if (IsSelected(level)) FillReplayPanel();
}

void ReplayController::CleanReplayPanel() {
    for (ReplayGUI* line : Lines()) engine::Destroy(line->gameObject());
}

std::vector<ReplayGUI*> ReplayController::Lines() const {
    std::vector<ReplayGUI*> lines;
    if (!replay_lines_container) return lines;
    for (engine::Transform* child : replay_lines_container->children()) {
        engine::GameObject* go = child->gameObject();
        if (!go->alive() || go == replay_line_gui.get()) continue;
        if (auto* gui = go->GetComponent<ReplayGUI>(); gui && gui->has_replay) lines.push_back(gui);
    }
    return lines;
}

void ReplayController::FillReplayPanel() {
    CleanReplayPanel();
    look::SetActive(replay_title, true);
    look::SetActive(replay_panel, true);
    if (!replay_line_gui || !replay_lines_container) return;
    const float height = lvl_panel_replay_bg ? lvl_panel_replay_bg->transform()->localScale().y : 0;
    const int visible = VisibleLines(height, replay.size());
    const int player_id = BridgePHP::player.id;
    const int first = FirstShownLine(replay, visible, player_id);
    const float x = replay_line_gui->transform()->localPosition().x;
    for (int k = 0; k < visible && first + k < static_cast<int>(replay.size()); ++k) {
        const Replay& r = replay[static_cast<size_t>(first + k)];
        engine::GameObject* line = engine::Instantiate(replay_line_gui.get(), replay_lines_container.get());
        line->set_name("replay_line_gui");
        line->transform()->set_localPosition(engine::Vector3(x, -(kLineTop + kLineStep * k), 0));
        line->transform()->set_localRotation(engine::Quaternion::identity);
        line->SetActive(true);
        auto* gui = line->GetComponent<ReplayGUI>();
        if (!gui) continue;
        gui->current_replay = r;
        gui->has_replay = true;
        const bool mine = player_id != 0 && player_id == r.user_id;
        if (gui->r_pos_name) gui->r_pos_name->set_text(Colored(PositionText(r), mine));
        if (gui->r_points) gui->r_points->set_text(Colored(std::to_string(r.points), mine));
        if (gui->r_time) gui->r_time->set_text(Colored(TimeText(r.time), mine));
        look::SetActive(gui->r_selected,
                        current_replay && current_replay->id == r.id && current_replay->user_id == r.user_id);
    }
}

void ReplayController::ChangeReplayTab(bool is_friend) {
    replay_is_friends = is_friend;
    look::SetActive(replay_tab_all_bg, !is_friend);
    if (replay_list_title && Translate::I)
        replay_list_title->set_text(Translate::I->DoTranslate(is_friend ? "REPLAY_FRIENDS" : "REPLAY_ALL"));
    look::SetActive(invite_friends_text, false);
    look::SetActive(coming_soon, false);
    if (is_friend) {
        replay.clear();
        CleanReplayPanel();
        LoadReplayFriendsStart();
    } else if (Main::current_level) {
        LoadReplay(Main::current_level.get());
    }
    if (Menu::I) Menu::I->SetStatusButtonGHOST(false);
}

void ReplayController::LoadReplayFriendsStart() {
    if (Menu::I) look::SetActive(Menu::I->loading_circle, false);
    if (friends_routine_) StopRoutine(friends_routine_);
    friends_routine_ = {};
    is_loading_friends = false;
    if (Main::current_level) friends_routine_ = StartRoutine(LoadReplayFriends(Main::current_level));
}

engine::Routine ReplayController::LoadReplayFriends(engine::Ref<Level> level) {
    is_loading_friends = true;
    engine::Ref<ReplayController> self(this);
    const auto it = level ? cache_friends_.find(level->id) : cache_friends_.end();
    if (it != cache_friends_.end() && engine::Time::time() <= it->second.fresh_until) {
        replay = it->second.list;
        if (IsSelected(level.get())) FillReplayPanel();
    } else if (level && BridgePHP::I) {
        // The platform's friends go with the request (when they may be asked again), and the
        // server answers with their replays of the level and the player's own.
        BridgePHP::I->LoadFriends();
        is_friends_replay = true;
        BridgePHP::I->StartUser(WWW_MODE::LOAD_REPLAYS, {std::to_string(level->id), kFriendsParam});
        // The tabs stay shut until the answer or the request's failure: a list that arrives
        // after a switch would land on the other tab. The bridge gives up on a request itself;
        // the count only bounds the wait should it not.
        co_await engine::NextFrame();
        for (int frame = 0; self && BridgePHP::is_loading && frame < kFriendsWaitFrames; ++frame)
            co_await engine::NextFrame();
    } else {
        co_await engine::NextFrame();
    }
    if (!self) co_return;
    is_loading_friends = false;
    friends_routine_ = {};
}

void ReplayController::ForgetFriendsList(int level_id) {
    if (I) I->cache_friends_.erase(level_id);
}

void ReplayController::SelectReplay(engine::GameObject* line) {
    if (BridgePHP::is_loading) return;
    ReplayGUI* gui = line ? line->GetComponent<ReplayGUI>() : nullptr;
    if (gui && gui->has_replay) {
        current_replay = gui->current_replay;
        if (current_replay->path.empty()) {
            if (Menu::I) Menu::I->SetStatusButtonGHOST(false);
            if (BridgePHP::I)
                BridgePHP::I->StartUser(WWW_MODE::LOAD_REPLAY_PATH, {std::to_string(current_replay->id)});
        } else {
            if (replay_error_label_2) replay_error_label_2->set_text("");
            if (Menu::I) Menu::I->SetStatusButtonGHOST(true);
        }
        Main::DebugLog("Selected replay: " + (gui->r_pos_name ? gui->r_pos_name->text() : std::string()));
    } else {
        Main::DebugLogError("Not selected replay!");
    }
    const int player_id = BridgePHP::player.id;
    for (ReplayGUI* other : Lines()) {
        const bool chosen = current_replay && other->current_replay.id == current_replay->id &&
                            other->current_replay.user_id == current_replay->user_id;
        look::SetActive(other->r_selected, chosen);
        if (chosen) {
            const bool mine = player_id != 0 && other->current_replay.user_id == player_id;
            look::Paint(other->r_selected.get(),
                        mine ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(1, 1, 1, 1));
        }
    }
}

void ReplayController::OnReplaysReceived(const std::vector<std::string>& param,
                                         const std::vector<Replay>& replays) {
    if (!I) return;
    Level* level = nullptr;
    if (!param.empty()) {
        try {
            level = Level::FindById(std::stoi(param[0]));
        } catch (const std::exception&) {
            level = nullptr;
        }
    }
    I->is_friends_replay = param.size() > 1 && param[1] == kFriendsParam;
    I->LoadReplayFromWWW(level, replays);
}

void ReplayController::OnReplayPathReceived(const std::string& path) {
    if (current_replay) current_replay->path = path;
    if (I && I->replay_error_label_2) I->replay_error_label_2->set_text("");
    if (Menu::I) Menu::I->SetStatusButtonGHOST(true);
}

void ReplayController::Update() {
    DuelStart::Tick();
    Animate();
}

// The map's replay animations: the ghost markers' rocking, the spinner while a request runs
// for a level that lists replays, and the ghost GO's pulse once a replay is chosen.
void ReplayController::Animate() {
    Menu* menu = Menu::I.get();
    if (!menu || Menu::CurrentWindowName() != "w_map") return;
    // The ghost markers of the map's points rock about their z axis.
    for (const auto& each : menu->levels) {
        engine::Transform* marker = each ? each->ghost_trans.get() : nullptr;
        if (!marker || !marker->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 e = marker->localRotation().eulerAngles();
        marker->set_localRotation(
            engine::Quaternion::Euler(e.x, e.y, 7 + 10 * std::sin(engine::Time::time())));
    }
    Level* level = Main::current_level.get();
    const bool lists =
        level && ((level->is_playable_with_ghost && level->GetCurrentPoints() > 0) || level->is_halloween());
    const bool spin = BridgePHP::is_loading && lists;
    look::SetActive(replay_loading, spin);
    if (spin && replay_loading) {
        engine::Transform* t = replay_loading->transform();
        t->set_localRotation(t->localRotation() *
                             engine::Quaternion::AngleAxis(-150 * engine::Time::unscaledDeltaTime(),
                                                           engine::Vector3(0, 0, 1)));
    }
    engine::GameObject* go = menu->map_go_with_ghost.get();
    if (!go || !level || !level->is_playable_with_ghost || !current_replay) return;
    auto* ren = go->GetComponentInChildren<engine::MeshRenderer>(true);
    if (!ren || !ren->material() || ren->material()->data.color.a <= 0.4f) return;
    const float h = look::Pulse(1.5f * (engine::Time::realtimeSinceStartup() - Main::start_realtime));
    const float grey = 1 - 0.5f * h;
    ren->material()->data.color = engine::Color(grey, grey, grey, 1);
}

}  // namespace game
