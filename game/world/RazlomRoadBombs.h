#pragma once
// RazlomRoadBombs: a bomb rift carries one bomb layout per difficulty; only that one shows.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/vehicle/Car.h"

namespace game {

class RazlomRoadBombs : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> gos;  // indexed by RazlomDifficulty

    static void Fields(engine::FieldList<RazlomRoadBombs>& f);

    void RespawnBombs(RazlomDifficulty difficulty);
};

}  // namespace game
