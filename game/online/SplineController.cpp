#include "game/online/SplineController.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/online/ReplayController.h"
#include "game/vehicle/CarController.h"

namespace game {

engine::Ref<SplineController> SplineController::I;
std::vector<CarPath> SplineController::path_recording;
std::vector<CarPath> SplineController::path;
float SplineController::smooth = 5;

void SplineController::ResetStatics() {
    I.reset();
    path_recording.clear();
    path.clear();
    smooth = 5;
}

void SplineController::OnDestroy() {
    if (I == this) I.reset();
}

void SplineController::Start() {
    const std::optional<Replay>& replay = ReplayController::current_replay;
    if (!replay || replay->path.empty()) {
        Main::DebugLogError("Error replay - no path!");
        return;
    }
    path = ParsePath(replay->path);
    node_positions_.clear();
    node_angles_.clear();
    for (const CarPath& sample : path) {
        node_positions_.emplace_back(0, sample.y, sample.z);
        node_angles_.push_back(sample.a);
    }
    I = this;
    Main::DebugLog("Ghost play. Count points = " + std::to_string(path.size()) +
                   ", mPos.Length: " + std::to_string(node_positions_.size()));
}

void SplineController::FollowSpline() {
    FollowSplineFrom(engine::Time::time());
}

void SplineController::FollowSplineFrom(float start) {
    spline_.Reset();
    const float step = 1 / smooth;
    for (size_t i = 0; i < node_positions_.size(); ++i)
        spline_.AddPoint(node_positions_[i],
                         engine::Quaternion::AngleAxis(node_angles_[i], engine::Vector3(1, 0, 0)),
                         static_cast<float>(i) * step);
    if (spline_.empty()) return;
    following_ = true;
    start_time_ = start;
    Place(engine::Time::time() - start_time_);
}

void SplineController::Update() {
    // The ghost sets off with the player's race: the same clock, so both are as far into it.
    if (!following_) {
        if (I.get() == this && CarController::is_started && CarController::I)
            FollowSplineFrom(CarController::I->start_time);
        return;
    }
    const float seconds = engine::Time::time() - start_time_;
    Place(seconds);
    if (seconds >= spline_.duration()) Vanish();
}

void SplineController::Place(float seconds) {
    const GhostSpline::Pose pose = spline_.Evaluate(seconds);
    transform()->set_position(pose.position);
    transform()->set_rotation(pose.rotation);
}

void SplineController::Vanish() {
    following_ = false;
    if (auto smoke = engine::Resources::Load<engine::Template>(smoke_for_ghost))
        engine::Instantiate(*smoke, transform()->position(), engine::Quaternion::identity);
    engine::Destroy(gameObject());
}

namespace {

// The views point into the given text, which must outlive them. Empty text still gives one empty
// part, and a trailing separator adds one, so neither is lost from the count.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

// A decimal number with a full stop, the whole part and nothing else.
std::optional<float> ParseCoordinate(std::string_view part) {
    double value = 0;
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, value, std::chars_format::general);
    // from_chars stops at the first unreadable character, so ptr must reach the end: "1.5x" is
    // refused. It also accepts "inf" and "nan", hence the finite test, and the range test must
    // precede the narrowing to float.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<int16_t> ParsePitch(std::string_view part) {
    // Read as a full int first, so 40000 is refused by the range test instead of wrapping. Values
    // outside 0 to 359 that fit are accepted.
    int value = 0;
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, value);
    if (ec != std::errc() || ptr != end || value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(value);
}

}  // namespace

std::vector<CarPath> SplineController::ParsePath(const std::string& text) {
    std::vector<CarPath> samples;
    const std::vector<std::string_view> parts = Split(text, ReplayController::split_char);
    if (parts.size() % 3 == 0) {
        for (size_t i = 0; i + 2 < parts.size(); i += 3) {
            const std::optional<float> y = ParseCoordinate(parts[i]);
            const std::optional<float> z = ParseCoordinate(parts[i + 1]);
            const std::optional<int16_t> a = ParsePitch(parts[i + 2]);
            // One bad part discards its whole sample: "1i2i3i4ixi6" keeps the first sample and
            // logs 'x' for sample 1.
            if (!y || !z || !a) {
                const std::string_view bad = !y ? parts[i] : !z ? parts[i + 1] : parts[i + 2];
                Main::DebugLogError("Error with Deserialize current_replay.path: sample " +
                                    std::to_string(i / 3) + ": '" + std::string(bad) + "' is not a number");
                break;
            }
            samples.push_back(CarPath{*y, *z, *a});
        }
    }
    // Also reached when the part count is wrong; a bad first sample therefore logs two errors.
    if (samples.empty()) Main::DebugLogError("error replay!");
    return samples;
}

}  // namespace game
