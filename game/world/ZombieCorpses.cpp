#include "game/world/ZombieCorpses.h"

namespace game {

void ZombieCorpses::OnBecameVisible() {
    if (seen_) return;
    seen_ = true;
    for (auto& c : colliders)
        if (c) c->set_enabled(true);
}

}  // namespace game
