#pragma once
// SpecialRandomPart: a hand-made stretch the random level may take once. Harder levels move its
// ramps back (a longer flight) and its areas are filled with zombies when it is placed.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/Car.h"

namespace game {

class SpecialRandomPart : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> tramplins_for_move;
    std::vector<engine::Ref<engine::Collider>> zombies_respawn_area;

    static void Fields(engine::FieldList<SpecialRandomPart>& f);

    // How far back along the road the ramps go at each difficulty.
    static float TramplinShift(RazlomDifficulty difficulty);
    void MoveTramplins(RazlomDifficulty difficulty);
};

}  // namespace game
