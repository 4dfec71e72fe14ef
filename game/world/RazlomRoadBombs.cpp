#include "game/world/RazlomRoadBombs.h"

namespace game {

void RazlomRoadBombs::RespawnBombs(RazlomDifficulty difficulty) {
    for (size_t i = 0; i < gos.size(); ++i)
        if (gos[i]) gos[i]->SetActive(static_cast<int>(i) == static_cast<int>(difficulty));
}

}  // namespace game
