#include "game/ui/WindowGUI.h"

#include "engine/scene/GameObject.h"

namespace game {

engine::Ref<WindowGUI> WindowGUI::current;
engine::Ref<WindowGUI> WindowGUI::current_child;
engine::Ref<WindowGUI> WindowGUI::last_window;

void WindowGUI::Show() {
    gameObject()->SetActive(true);
    if (is_child) {
        current_child = this;
        return;
    }
    if (current && current.get() != this) {
        last_window = current;
        current->gameObject()->SetActive(false);
    }
    current = this;
}

void WindowGUI::Hide() {
    gameObject()->SetActive(false);
    if (current_child == this) current_child.reset();
    if (current == this) current.reset();
}

void WindowGUI::ResetStatics() {
    current.reset();
    current_child.reset();
    last_window.reset();
}

}  // namespace game
