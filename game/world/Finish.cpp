#include "game/world/Finish.h"

#include "game/core/SoundScript.h"

namespace game {

void Finish::OpenDoors() {
    // Both doors are needed; with one missing, neither moves.
    if (!anim_1 || !anim_2) return;
    for (engine::Animator* door : {anim_1.get(), anim_2.get()}) {
        door->set_enabled(true);
        door->SetTrigger("Open");
    }
}

// Does not enable the animators itself, so OpenDoors has to come first if they start disabled.
void Finish::CloseDoors() {
    if (!anim_1 || !anim_2) return;
    anim_1->SetTrigger("Close");
    anim_2->SetTrigger("Close");
}

void Finish::TankFire() {
    if (anim_1) {
        anim_1->set_enabled(true);
        anim_1->SetTrigger("StartFire");
    }
    if (obj_for_activate) {
        obj_for_activate->SetActive(true);
        SoundScript::PlaySound(SoundScript::Explosion);
    }
}

}  // namespace game
