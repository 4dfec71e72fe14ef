#include "game/world/SpecialRandomPart.h"

#include "engine/scene/GameObject.h"

namespace game {

float SpecialRandomPart::TramplinShift(RazlomDifficulty difficulty) {
    switch (difficulty) {
        case RazlomDifficulty::normal:
            return 4;
        case RazlomDifficulty::big:
            return 7;
        case RazlomDifficulty::small:
            break;
    }
    return 0;
}

void SpecialRandomPart::MoveTramplins(RazlomDifficulty difficulty) {
    const float shift = TramplinShift(difficulty);
    if (shift == 0) return;
    for (const auto& ramp : tramplins_for_move) {
        engine::Transform* t = ramp.get();
        if (!t) continue;
        // Off while it moves, so its body is put down again where it now stands.
        t->gameObject()->SetActive(false);
        t->set_position(t->position() - engine::Vector3(0, 0, shift));
        t->gameObject()->SetActive(true);
    }
}

}  // namespace game
