#pragma once
// ReplayController: the replays of the persistent interface. It writes the recorded race
// path as the text the profile and the game server keep, lists a level's replays on the map's
// level panel (two tabs, all players and friends, each cached for a minute), and holds the
// replay chosen for a ghost race.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/online/CarPath.h"
#include "game/online/Replay.h"

namespace game {

class Level;
class ReplayGUI;

enum class ReplayType { all = 0, friends = 1 };

class ReplayController : public engine::Component {
public:
    static engine::Ref<ReplayController> I;
    static constexpr char split_char = 'i';
    static std::optional<Replay> current_replay;  // the replay a ghost race follows
    static bool is_loading_friends;               // the friends tab's routine runs
    static constexpr float kFreshSeconds = 60;
    // The second parameter of a LOAD_REPLAYS request for the friends tab.
    static constexpr const char* kFriendsParam = "friends";
    static constexpr int kFriendsWaitFrames = 60 * 60;

    std::vector<Replay> replay;  // the list on screen
    bool is_friends_replay = false;
    bool replay_is_friends = false;  // the tab shown

    // The level panel's replay block (scene references).
    engine::Ref<engine::GameObject> replay_panel;        // the list with its background
    engine::Ref<engine::GameObject> replay_title;        // the title over the list
    engine::Ref<engine::TextMesh> replay_error_label_1;  // the list's error or hint
    engine::Ref<engine::TextMesh> replay_error_label_2;  // the path download's error
    engine::Ref<engine::GameObject> replay_loading;      // the spinner
    engine::Ref<engine::GameObject> lvl_panel_replay_bg;
    engine::Ref<engine::Transform> replay_lines_container;
    engine::Ref<engine::GameObject> replay_line_gui;  // the line template, kept inactive
    engine::Ref<engine::GameObject> replay_tab_all_bg;
    engine::Ref<engine::TextMesh> replay_list_title;  // the tab shown, over the list
    engine::Ref<engine::GameObject> invite_friends_text, coming_soon;

    static void Fields(engine::FieldList<ReplayController>& f);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The path text of the race being recorded (SplineController::path_recording).
    static std::string GenerateJsonPath();
    // y, z and a of every sample in order, joined by split_char.
    static std::string PathText(const std::vector<CarPath>& samples);
    // A coordinate as the path text writes it: rounded to hundredths (halves to even), in its
    // shortest form with a full stop and no trailing zeros.
    static std::string PathNumber(float value);

    // What a finished race's time (hundredths of a second) does to the level's stored replay,
    // against the level's best time (0: none).
    enum class RaceRecord { NotRecorded, TooShort, NotBetter, Kept };
    static RaceRecord JudgeFinishedRace(bool is_playable_with_ghost, bool is_record_path, int race_time,
                                        int best_time);
    static constexpr int kShortestKeptRace = 6000;  // a minute or less is not worth a ghost

    // --- the list on the level panel ---
    void LoadReplay(Level* level);
    void LoadReplayFromWWW(Level* level, const std::vector<Replay>& replays);
    void FillReplayPanel();
    void CleanReplayPanel();
    void ChangeReplayTab(bool is_friend);
    void LoadReplayFriendsStart();
    // A new friends' list makes the level's cached friends' replays stale.
    static void ForgetFriendsList(int level_id);
    void SelectReplay(engine::GameObject* line);
    // The lines of the list now on screen.
    std::vector<ReplayGUI*> Lines() const;

    // What the bridge hands over: a received list (the request's parameters name its level) and
    // a downloaded path.
    static void OnReplaysReceived(const std::vector<std::string>& param, const std::vector<Replay>& replays);
    static void OnReplayPathReceived(const std::string& path);

    // The first line shown of `replays` when `visible` fit: the list ends with the player's own
    // line when that stands further down.
    static int FirstShownLine(const std::vector<Replay>& replays, int visible, int player_id);
    // How many lines fit a background of this rendered height.
    static int VisibleLines(float background_height, size_t list_length);
    // The texts of a line: "pos.  name" cut to 17 characters and "..", and the time "m:ss.cc".
    static std::string PositionText(const Replay& r);
    static std::string TimeText(int hundredths);

    static void ResetStatics();

private:
    struct Cached {
        std::vector<Replay> list;
        float fresh_until = -1;
    };
    // The all tab's and the friends tab's lists by level id.
    std::map<int, Cached> cache_all_, cache_friends_;
    engine::RoutineHandle friends_routine_;
    engine::Routine LoadReplayFriends(engine::Ref<Level> level);
    void Animate();
};

}  // namespace game
