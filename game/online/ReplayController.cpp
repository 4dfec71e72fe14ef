/*
 * Writes recorded samples as the text that SplineController::ParsePath reads back, and judges
 * whether a finished race replaces the stored replay. The recording itself lives in
 * SplineController's statics; this class only formats it.
 */
#include "game/online/ReplayController.h"

#include <cmath>

#include "engine/io/TextFormat.h"
#include "game/online/SplineController.h"

namespace game {

engine::Ref<ReplayController> ReplayController::I;
std::optional<Replay> ReplayController::current_replay;

void ReplayController::ResetStatics() {
    I.reset();
    current_replay.reset();
}

void ReplayController::Start() {
    I = this;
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
