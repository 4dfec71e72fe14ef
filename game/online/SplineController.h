#pragma once
// SplineController: the ghost-path follower. Its statics are the two path lists of the game:
// the race being recorded by the player's car and the path a ghost plays back. As a component
// it sits on the ghost car: it reads the chosen replay's path when it starts and, from the
// moment the player's race starts, moves the ghost along it in game time.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/online/CarPath.h"
#include "game/online/GhostSpline.h"

namespace game {

class SplineController : public engine::Component {
public:
    static engine::Ref<SplineController> I;  // the follower of the current ghost
    static std::vector<CarPath> path_recording;
    static std::vector<CarPath> path;
    static float smooth;  // samples per second

    // The effect left where the ghost vanishes at the end of its path.
    std::string smoke_for_ghost = "fx_wood_box_smoke";

    // The samples of a path text (y, z and a, all joined by the split character). A text whose
    // part count is not a positive multiple of 3 gives no samples; a part that is not a number
    // ends the reading with the samples read before it. Both are logged: the text comes from
    // the network.
    static std::vector<CarPath> ParsePath(const std::string& text);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Lays the path out in time (one node per sample, 1 / smooth apart) and plays it from now.
    void FollowSpline();
    // Plays it as if it had started at game time `start` (the race's own start).
    void FollowSplineFrom(float start);
    bool is_following() const { return following_; }
    const GhostSpline& spline() const { return spline_; }
    // Where the ghost should be `seconds` into its path.
    GhostSpline::Pose PoseAt(float seconds) const { return spline_.Evaluate(seconds); }

    static void ResetStatics();

private:
    void Place(float seconds);
    void Vanish();

    GhostSpline spline_;
    std::vector<engine::Vector3> node_positions_;
    std::vector<float> node_angles_;
    bool following_ = false;
    float start_time_ = 0;
};

}  // namespace game
