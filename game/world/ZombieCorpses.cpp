/*
 * Switches a heap's colliders on at the first sight of it; later sightings return early on seen_.
 */
#include "game/world/ZombieCorpses.h"

namespace game {

void ZombieCorpses::Fields(engine::FieldList<ZombieCorpses>& f) {
    f.Add("colliders", &ZombieCorpses::colliders);
}

void ZombieCorpses::OnBecameVisible() {
    if (seen_) return;
    seen_ = true;
    for (auto& c : colliders)
        if (c) c->set_enabled(true);
}

}  // namespace game
