#pragma once
// WindowGUI: one interface window. One window is current at a time (with at most one child
// window over it); showing a window makes it current.
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"

namespace game {

class WindowGUI : public engine::Component {
public:
    static engine::Ref<WindowGUI> current;
    static engine::Ref<WindowGUI> current_child;
    static engine::Ref<WindowGUI> last_window;

    bool is_child = false;
    engine::Ref<WindowGUI> back_window;  // where the back key leads from this window

    static void Fields(engine::FieldList<WindowGUI>& f) {
        f.Add("is_child", &WindowGUI::is_child).Add("back_window", &WindowGUI::back_window);
    }

    void Show();
    void Hide();
    bool IsCurrent() const { return current == this; }

    static void ResetStatics();
};

}  // namespace game
