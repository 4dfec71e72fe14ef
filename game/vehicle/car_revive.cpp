// CarController: the revive offered after a wreck, the car put back together, and the
// restart of a level.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/device/MyAdvertising.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"

namespace game {

engine::Routine CarController::ReviveWindow() {
    is_gameover = true;
    accel = 0;
    steer = 0;
    co_await engine::WaitSeconds(3);
    Menu* menu = Menu::I.get();
    if (!is_revive_available) co_return;
    if (!menu || !menu->w_revive) {
        // Nowhere to offer it: the offer runs out as one left alone does.
        co_await engine::WaitSeconds(6);
        if (is_revive_available && is_wheels_destroyed) FinishVoid("crash");
        co_return;
    }
    revive_timer = engine::Time::time() + 6;
    menu->w_revive->Show();
    // The countdown runs while the window is up; a revive or a cancel closes it.
    while (Menu::I && Menu::I->w_revive && Menu::I->w_revive->gameObject()->activeInHierarchy()) {
        ReviveCountdown();
        co_await engine::NextFrame();
    }
}

void CarController::ReviveCountdown() {
    Menu* menu = Menu::I.get();
    // A timer of 0 is stopped: the video is playing, or the offer has ended.
    if (!menu || revive_timer == 0) return;
    // A millisecond of slack: in float, (t + 6) - t can fall just short of 6 and open at 5.
    const int n = static_cast<int>(revive_timer - engine::Time::time() + 0.001f);
    if (n >= 1) {
        if (menu->revive_timer_label) menu->revive_timer_label->set_text(std::to_string(n));
    } else if (n >= -4) {
        if (menu->revive_timer_label) menu->revive_timer_label->set_text("");
        revive_timer = 0;
        menu->ReviveCancel();
    }
}

void CarController::ReviveResetTimer() {
    revive_timer = 0;
}

void CarController::ReviveCar() {
    if (!is_wheels_destroyed) return;  // nothing to put back together
    const engine::Vector3 at = transform()->position();
    for (engine::GameObject* bomb : engine::GameObject::FindGameObjectsWithTag("bomb"))
        if ((bomb->transform()->position() - at).magnitude() < 15) engine::Destroy(bomb);

    for (auto& w : wheels) {
        if (w.transform) w.transform->gameObject()->SetActive(true);
        if (w.col) w.col->set_enabled(true);
    }
    for (auto& part : car_destroy_parts_go)
        if (part) engine::Destroy(part.get());
    car_destroy_parts_go.clear();
    for (auto& [renderer, material] : car_materials_for_revive)
        if (renderer) renderer->sharedMaterial = material;
    car_materials_for_revive.clear();
    if (is_nitro && is_nitro_destroy && nitro_go) nitro_go->SetActive(true);
    if (is_armor) {
        if (armor_go) armor_go->SetActive(true);
        if (armor_rotate) armor_rotate->gameObject()->SetActive(true);
    }
    if (is_gun) {
        if (gun_go) gun_go->SetActive(true);
        if (gun_go_2) gun_go_2->SetActive(true);
    }

    transform()->set_rotation(engine::Quaternion::identity);
    transform()->set_position(at + engine::Vector3(0, 1, 0));

    too_slow_time = engine::Time::time() + 10;
    is_gameover = false;
    is_wheels_destroyed = false;
    is_gameover_with_crush = false;  // the race goes on: a later ending is not this crash
    is_revive_available = false;
    is_record_path = false;  // a revived race is never uploaded as a replay
    revive_timer = 0;

    if (engine_sound && Main::isSound) engine_sound->Play();
    if (Menu::I) {
        Menu::I->ReviveSetTime();
        if (Menu::I->w_gameplay) Menu::I->w_gameplay->Show();
    }
}

void CarController::Restart(bool is_use_fuel) {
    if (engine_sound) engine_sound->Stop();
    if (SoundScript::Nitro1) SoundScript::Nitro1->Pause();
    if (SoundScript::Nitro2) SoundScript::Nitro2->Pause();
    if (SoundScript::RaceMusic) SoundScript::RaceMusic->Stop();
    if (SoundScript::IsPlaying(SoundScript::FinalScene)) SoundScript::FinalScene->Stop();
    if (Menu* menu = Menu::I.get()) {
        VibroStopPC();
        if (MyAdvertising* ads = MyAdvertising::I()) {
            ads->HideBanner();
            if (menu->w_pause && menu->w_pause->gameObject()->activeSelf())
                ads->ShowAdv("RestartPause");
            else if (menu->w_complete && menu->w_complete->gameObject()->activeSelf())
                ads->ShowAdv("RestartResults");
        }
        is_started = false;
        menu->ResumePause(false, false);
        if (is_use_fuel && Fuel::I) Fuel::I->DecreaseGlobalFuel();
    }
    Main::LoadLevel(engine::SceneManager::GetActiveScene().name, false);
}

}  // namespace game
