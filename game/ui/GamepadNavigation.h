#pragma once
// GamePadController: the whole interface driven without a pointer. It notices whether the
// player last used a controller or the mouse and keyboard, keeps one button of the window on
// screen highlighted (a pulse of colour and size), moves the highlight to the button that lies
// best in the pushed direction and presses it with the pad's A. The arrow keys with Return and
// Escape drive the same highlight, so a keyboard player needs no mouse either.
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class Menu;
class WindowGUI;

// A button as the directional search sees it: where it is and, when it has a collider, the
// box the player sees.
struct NavCandidate {
    engine::Vector3 position;
    bool has_bounds = false;
    engine::Bounds bounds;
};

// The best button from `origin` in `direction`: each candidate's point nearest the origin
// (on its box, else its position), measured on the screen's plane; a candidate behind the
// origin or beside it does not count; the others score (direction · v) / |v|². The highest
// wins, the first listed among equals. -1 when none lies that way.
int ChooseInDirection(const engine::Vector3& origin, const engine::Vector3& direction,
                      const std::vector<NavCandidate>& candidates);

// The highlight's triangle wave (0..1), a period every 2/1.75 s of real time; it starts part
// way up so a new highlight shows at once.
float HighlightPulse(float seconds_since_selected);
// How much the highlight swells a button (its x scale, its name, whether it sits in the
// upgrades panel).
float HighlightAmplitude(const std::string& name, float local_scale_x, bool in_upgrades);

class GamePadController {
public:
    bool IsGamePadInput = false;
    bool IsGamePadInputLast = false;
    bool IsGamepadAvailableLast = false;
    // The arrow keys or Return moved the highlight last (and no mouse since).
    bool is_keyboard_navigation = false;
    float timer_last_check = 0;
    float last_time_selected_button = 0;
    engine::Ref<engine::GameObject> current_button;
    engine::Ref<engine::Renderer> current_button_ren;
    engine::Color current_button_col{1, 1, 1, 1};
    engine::Ref<engine::Transform> current_button_trans;
    engine::Vector3 current_button_start_scale{1, 1, 1};
    engine::Ref<engine::GameObject> last_button;
    std::vector<engine::Ref<engine::GameObject>> window_buttons;
    engine::Color joystick_color_1{1, 1, 1, 1};
    engine::Color joystick_color_2{1.0f, 0.78f, 0.25f, 1};
    bool is_but_alredy_selected = false;
    float timerActiveLS = 0;
    std::string selectButton = "gamepad a";
    static inline std::string backButton = "gamepad b";

    // Once, when the menu starts: an unaffordable upgrade shows half see-through and the car
    // arrows pulse green, colours that read on a television as well as on a phone.
    void OnCreated(Menu& menu);
    // Every frame, from the menu's update.
    void Update(Menu& menu);

    void SetCurrentButton(Menu& menu, engine::GameObject* button);
    void DisableCurrentButton();
    engine::GameObject* SearchNewButton(Menu& menu);
    void JoystickUse(Menu& menu, const engine::Vector3& direction);
    void JoystickLoadBoxColliders(Menu& menu);
    engine::GameObject* SearchShopItemsForPurchase(Menu& menu) const;

    static bool isControllerInput();
    static bool isMouseKeyboard();
    // Navigation runs: a pad player, or a keyboard player on the arrows, outside the race.
    bool IsNavigating(Menu& menu) const;

    // The button a window highlights first (by name, among its children); none when the window
    // has no default.
    static engine::GameObject* DefaultButton(const WindowGUI& window);

private:
    bool Usable(const engine::GameObject* go) const;
    bool ArrowPushed(engine::Vector3* direction);
    void Highlight(Menu& menu);
    void CheckInputMode(Menu& menu);
    void PlaceFrame(engine::GameObject* button, float alpha);
    // A desktop pointer shows the frame, faint, around the button it is over.
    void PointerHover(Menu& menu);
    void EndHover();
    engine::Ref<engine::GameObject> hovered_;
    engine::Ref<WindowGUI> collected_window_;  // window_buttons belong to this root
    // A warm frame behind the highlighted button: a colour pulse alone is hard to see on the
    // dark plates, the frame shows from across the room.
    engine::Ref<engine::GameObject> frame_;
    bool captured_ = false;  // the current button's own look is noted
};

}  // namespace game
