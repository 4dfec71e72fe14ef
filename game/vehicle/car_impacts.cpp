// CarController: what the car meets on the road, by the trigger's tag. The finish line and
// the pits end a race; the props and zombies add to this as they arrive.
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/vehicle/CarController.h"
#include "game/world/objDestructorHints.h"

namespace game {

void CarController::OnTriggerEnter(engine::Collider* other) {
    if (!other || is_ghost || I.get() != this) return;
    if (last_trigger_collider == other) return;
    if (finish_collider == other && !is_gameover && !is_finished) {
        is_finished = true;
        FinishVoid("finish");
        return;
    }
    other->set_enabled(false);
    last_trigger_collider = other;
    engine::GameObject* go = other->gameObject();
    if (go->CompareTag("yama")) {
        engine::Destroy(go);
        if (is_gameover) return;
        SoundScript::PlayVoice(SoundScript::Crush2Voice);
        ShowHint(Translate::I ? Translate::I->DoTranslate("CRASH_2") : "CRASH_2", static_cast<int>(HintType::big));
        is_gameover_with_crush = true;
        FinishVoid("pit");
    } else if (go->CompareTag("finish_stop")) {
        if (is_finished) accel = -1;
    }
}

}  // namespace game
