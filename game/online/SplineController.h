#pragma once
// SplineController: the ghost-path follower. Its statics are the two path lists of the game:
// the race being recorded by the player's car and the path a ghost plays back.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/online/CarPath.h"

namespace game {

class SplineController : public engine::Component {
public:
    static engine::Ref<SplineController> I;  // the follower of the current ghost
    static std::vector<CarPath> path_recording;
    static std::vector<CarPath> path;
    static float smooth;  // samples per second

    // The samples of a path text (y, z and a, all joined by the split character). A text whose
    // part count is not a positive multiple of 3 gives no samples; a part that is not a number
    // ends the reading with the samples read before it. Both are logged: the text comes from
    // the network.
    static std::vector<CarPath> ParsePath(const std::string& text);

    void OnDestroy() override;
    static void ResetStatics();
};

}  // namespace game
