#pragma once
// ReplayController: the replays of the persistent interface. It writes the recorded race
// path as the text the profile and the game server keep, and holds the replay chosen for a
// ghost race.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/online/CarPath.h"
#include "game/online/Replay.h"

namespace game {

class ReplayController : public engine::Component {
public:
    static engine::Ref<ReplayController> I;
    static constexpr char split_char = 'i';
    static std::optional<Replay> current_replay;  // the replay a ghost race follows

    std::vector<Replay> replay;  // the list on screen
    bool is_friends_replay = false;

    void Start() override;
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

    static void ResetStatics();
};

}  // namespace game
