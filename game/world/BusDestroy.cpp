#include "game/world/BusDestroy.h"

namespace game {

void BusDestroy::Explosion() {
    if (expl) expl->SetActive(true);
}

void BusDestroy::OnAnimationEvent(const std::string& function) {
    if (function == "Explosion") Explosion();
}

}  // namespace game
