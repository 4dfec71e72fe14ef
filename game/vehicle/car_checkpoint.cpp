// CarController: checkpoints passed, and fuel taken on.
#include <algorithm>

#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Checkpoint.h"
#include "game/world/objDestructorHints.h"

namespace game {

void CarController::CheckPoint(engine::GameObject* go, bool is_survive) {
    SoundScript::PlaySound(SoundScript::SignCrush);
    if (go)
        if (auto* checkpoint = go->GetComponentInParent<Checkpoint>())
            if (checkpoint->lamp) checkpoint->lamp->SetActive(true);
    // The main camera's lens-flare layer has no counterpart in our renderer.
    if (!is_survive) return;
    SoundScript::PlayVoice(SoundScript::CheckpointVoice);
    ShowHint(Translate::I ? Translate::I->DoTranslate("CHECKPOINT") : std::string("error"),
             static_cast<int>(HintType::big_top), false, true);
    AddFuel(130);  // about a road part's worth (a checkpoint stands at every junction)
    nitro = std::min(max_nitro, nitro + 0.2f * max_nitro);
    SetGunAmmo(GunAmmo + 10);
}

void CarController::AddFuel(float value) {
    // Not capped here: the next burn caps it at max_fuel.
    fuel += value;
    if (is_low_fuel && fuel >= fuel_low_value) {
        is_low_fuel = false;
        if (Main::I && Main::I->gameplay_gui_default && Menu::I && Menu::I->fuel_icon)
            Menu::I->fuel_icon->sharedMaterial = Main::I->gameplay_gui_default;
    }
}

}  // namespace game
