// CarController: the race controls read every frame (touches on the race buttons and the
// accelerometer), the start of the race clock, and nitro use.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/objDestructorHints.h"

namespace game {
namespace {

// Turns touches, tilt, keys and pad into two numbers, steer and accel, which the physics step
// reads later. While the race is on, Controls() clears both, casts a ray for the touches still
// down, lets the keys write on top, and finally releases the buttons that nothing holds. Accel
// runs from -1 (brake) through 0 (coast) to 1 (full gas), and 1.02 marks nitro. Gas, fire and
// nitro can all begin the race through StartingRace(), which has no effect once it is running.
bool Hit(const Button& button, const engine::Collider* collider) {
    return collider && button.col && button.col.get() == collider;
}

// On a desktop the keys and a pad press the same race buttons a finger does.
bool AnyKey(std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (engine::Input::GetKey(k)) return true;
    return false;
}

}  // namespace

// A repeated state returns at once, so a held button is resized just once. The size comes from
// start_scale, not the current scale, so presses can't add up: (1, 1, 1) becomes (1.2, 1.2, 1) and
// then (1, 1, 1) again.
void CarController::ScaleButton(Button& butt, bool pressed) {
    if (butt.is_tap == pressed) return;
    butt.is_tap = pressed;
    if (!butt.trans_img_for_scale) return;
    engine::Vector3 s = butt.start_scale;
    butt.trans_img_for_scale->set_localScale(pressed ? engine::Vector3(s.x * 1.2f, s.y * 1.2f, s.z) : s);
}

void CarController::Controls() {
    Menu* menu = Menu::I.get();
    std::vector<Button*> touched;
    // Once the race is over steer and accel keep their last values, so code that sets is_gameover
    // must zero them itself, as ReviveOfferRunOut() does.
    if (!is_gameover) {
        steer = 0;
        accel = 0;
        // The pause window stops the controls; a tutorial page's pause (time stopped, no
        // window) still takes the input that completes its task.
        bool paused = Menu::is_paused;
        if (Menu::timer_show_tutorial < 0 && !paused && Main::isTouch) {
            if (!Main::isTiltWithButtons) {
                // Tilt up to 0.05 is ignored, so a hand at rest doesn't steer. Beyond it 0.1 gives
                // 0.32, and full steer comes at about 0.31.
                float x = engine::Input::acceleration().x;
                if (std::abs(x) > 0.05f) steer = std::clamp(3.2f * x, -1.0f, 1.0f);
            }
            if (menu && menu->cam_menu) {
                for (const auto& touch : engine::Input::touches()) {
                    if (touch.phase == engine::TouchPhase::Ended ||
                        touch.phase == engine::TouchPhase::Canceled)
                        continue;
                    engine::Ray ray = menu->cam_menu->ScreenPointToRay(
                        engine::Vector3(touch.position.x, touch.position.y, 0));
                    engine::RaycastHit hit;
                    if (!engine::Physics::Raycast(ray.origin, ray.direction(), &hit, 40,
                                                  menu->raycastLayers.value))
                        continue;
                    engine::Collider* c = hit.collider;
                    if (Hit(menu->butt_accel, c)) {
                        ScaleButton(menu->butt_accel, true);
                        touched.push_back(&menu->butt_accel);
                        // Nitro() may already have set 1.02 for an earlier finger in this frame;
                        // max keeps it, where a plain 1 would cancel the boost.
                        if (!menu->butt_nitro.is_tap || accel < 1.02f) accel = std::max(accel, 1.0f);
                        if (fuel <= 0) accel = 0;
                    } else if (Hit(menu->butt_fire, c)) {
                        if (GunAmmo > 0) ScaleButton(menu->butt_fire, true);
                        touched.push_back(&menu->butt_fire);
                        StartingRace();
                        Fire();
                    } else if (Hit(menu->butt_nitro, c)) {
                        if (nitro > 0) {
                            ScaleButton(menu->butt_nitro, true);
                            ScaleButton(menu->butt_accel, true);
                            // Nitro shows the gas button pressed as well, and without this entry
                            // the release loop below would shrink it in the same frame.
                            touched.push_back(&menu->butt_accel);
                        }
                        touched.push_back(&menu->butt_nitro);
                        Nitro();
                    } else if (Hit(menu->butt_pause, c)) {
                        ScaleButton(menu->butt_pause, true);
                        touched.push_back(&menu->butt_pause);
                        // A finger resting on the button would otherwise call Escape() on each
                        // frame.
                        if (touch.phase == engine::TouchPhase::Began) menu->Escape();
                    } else if (Hit(menu->butt_tilt_left, c)) {
                        touched.push_back(&menu->butt_tilt_left);
                        steer = -steer_input_sens;
                    } else if (Hit(menu->butt_tilt_right, c)) {
                        touched.push_back(&menu->butt_tilt_right);
                        steer = steer_input_sens;
                    }
                }
            }
            if (menu) {
                auto press = [&](Button& b) {
                    ScaleButton(b, true);
                    touched.push_back(&b);
                };
                if (AnyKey({"up", "w", "gamepad a", "gamepad righttrigger"}) && fuel > 0) {
                    press(menu->butt_accel);
                    accel = std::max(accel, 1.0f);
                }
                if (AnyKey({"space", "left shift", "gamepad x", "gamepad rightshoulder"})) {
                    if (nitro > 0) press(menu->butt_accel);
                    press(menu->butt_nitro);
                    Nitro();
                }
                if (AnyKey({"left ctrl", "return", "gamepad b", "gamepad leftshoulder"})) {
                    press(menu->butt_fire);
                    StartingRace();
                    Fire();
                }
                // Keys are read after the touches, so a steering key overrides tilt and tilt
                // buttons, and right wins when both directions are held.
                if (AnyKey({"left", "a", "gamepad left", "gamepad dpleft"})) {
                    touched.push_back(&menu->butt_tilt_left);
                    steer = -steer_input_sens;
                }
                if (AnyKey({"right", "d", "gamepad right", "gamepad dpright"})) {
                    touched.push_back(&menu->butt_tilt_right);
                    steer = steer_input_sens;
                }
            }
            // Held gas asks again each frame, so a multiplayer race begins on the first frame at
            // or after its start time. The frame that starts it here still brakes, and gas works
            // from the next one. If Nitro() has already started the race above, this block is
            // skipped and its 1.02 stands.
            if (!is_started) {
                if (accel > 0) StartingRace();
                accel = -1;  // the brake holds the car until the start
            }
            // Fuel-saving advice: only for the first levels, with a full tank upgrade.
            if (is_need_check_accel && !is_already_check_accel && count_check_accel <= 2 && accel > 0) {
                // Time on the gas is judged once, on the first frame with gas after 80 s: 78 s out
                // of 81 s is 96.3 %, over the limit of 95.
                accel_timer += engine::Time::deltaTime();
                float elapsed = engine::Time::time() - start_time;
                if (elapsed > 80) {
                    float p = accel_timer / elapsed * 100;
                    if (p > 95)
                        Main::DebugLog("Show SAVE FUEL window! accel_used_perc: " + std::to_string(p));
                    is_already_check_accel = true;
                    count_check_accel++;
                }
            }
        } else if (!is_started) {
            accel = -1;
        }
    }
    // Stands outside the is_gameover test, so buttons held when the race ends or pauses also
    // return to normal size.
    if (menu && Main::isTouch) {
        for (Button* b : {&menu->butt_accel, &menu->butt_fire, &menu->butt_nitro, &menu->butt_pause,
                          &menu->butt_tilt_left, &menu->butt_tilt_right})
            if (b->is_tap && std::find(touched.begin(), touched.end(), b) == touched.end())
                ScaleButton(*b, false);
    }
}

void CarController::StartingRace() {
    // A multiplayer start time of 0, or one still ahead, refuses the start without any signal, so
    // a caller that depends on it has to test is_started afterwards, as Nitro() does.
    if (is_multiplayer && !(multiplayer_start_time > 0 && engine::Time::time() >= multiplayer_start_time))
        return;
    // Nitro() calls this on each held frame; without the test start_time would keep moving and the
    // elapsed time in Controls() would stay near 0.
    if (is_started) return;
    if (Main::isMusic && !SoundScript::IsPlaying(SoundScript::RaceMusic))
        SoundScript::PlayMusic(SoundScript::RaceMusic, true);
    is_started = true;
    start_time = engine::Time::time();
    if (is_multiplayer) ShowHint("   GO   ", static_cast<int>(HintType::standart));
}

void CarController::Nitro() {
    StartingRace();
    if (!is_started || !is_nitro) return;
    if (nitro <= 0) {
        ShowHint(Translate::I ? Translate::I->DoTranslate("OUT_OF_NITRO") : "OUT_OF_NITRO",
                 static_cast<int>(HintType::out_of_cons), false, false);
        return;
    }
    // A value above 1 is the nitro signal: FixedUpdate() adds its push and HandleMotor() raises
    // the speed cap by 10. It is set before the time test, so stopped time still registers the
    // input but drains and plays nothing.
    accel = 1.02f;
    nitro_propeller_speed = 2000;
    if (engine::Time::timeScale() == 0) return;
    // The flag makes sound and particles start once instead of on each held frame; they won't
    // start again until it is cleared.
    if (!is_nitro_effect) {
        engine::AudioSource* sound = nitro_propeller ? SoundScript::Nitro2.get() : SoundScript::Nitro1.get();
        if (Main::isSound && sound) sound->Play();
        for (auto& effect : nitro_effects_new) {
            if (!effect) continue;
            if (!nitro_propeller) effect->startColor = engine::Color(1, 1, 1, 1);
            effect->emissionEnabled = true;
            effect->Play();
        }
        is_nitro_effect = true;
    }
    float now = engine::Time::time();
    // The nitro's long vibration, renewed while the button is held.
    if (IsVibroAvailable() && nitro_vibro_timer < now) {
        is_nitro_vibro_already_off = false;
        nitro_vibro_timer = now + nitro_vibro_duration;
        VibroStartPC(0, 0.3f, 20);
    }
    for (auto& effect : nitro_effects_new)
        if (effect) effect->startLifetime = nitro_effect_start_lifetime * (1 + 0.1f * std::sin(40 * now));
    // The drain is per second: a rate of 10 takes 0.2 in a 0.02 s frame. At 0 the next call takes
    // the empty-tank branch.
    nitro = std::clamp(nitro - nitro_decrease * engine::Time::deltaTime(), 0.0f, max_nitro);
}

void CarController::AddCoins(int coins, bool) {
    // Coins arriving after the end don't count. In survival-distance and transport modes points
    // still add up, but the label is left alone.
    if (is_gameover) return;
    points += coins;
    Menu* menu = Menu::I.get();
    if (menu && menu->race_counter_label && !is_show_surv_distance && !is_transport_mode)
        menu->race_counter_label->set_text(std::to_string(points));
}

}  // namespace game
