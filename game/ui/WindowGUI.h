#pragma once
// WindowGUI: one interface window. One top-level window is current at a time; a child
// window opens over it without hiding it (at most one child). Showing a window may slide it
// in from above over 0.4 s of real time, so it also slides during a pause.
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class Menu;

class WindowGUI : public engine::Component {
public:
    static engine::Ref<WindowGUI> current;
    static engine::Ref<WindowGUI> current_child;
    // A window over everything (the rewarded video) that leaves the current window and its
    // child as they are.
    static engine::Ref<WindowGUI> overlay;
    static engine::Ref<WindowGUI> last_window;
    static engine::Ref<engine::Camera> camera_garage;

    bool is_child = false;
    engine::Ref<WindowGUI> back_window;  // where the back key leads from this window
    bool isAnimation = false;
    bool isBackground = false;
    bool isShowUserPanel = false;
    float final_pos_y = 0;
    // Moved up (and shrunk) to leave room for a banner advert; the height and scale it had.
    bool isWindowChangedByAds = false;
    float original_pos_y = 0;
    float original_scale = 1;
    void ChangeWindowForAds(float y, float scale);  // menu_adverts.cpp

    static void Fields(engine::FieldList<WindowGUI>& f);

    void Show();
    void Show(bool child);
    void Hide();
    bool IsCurrent() const { return current == this; }
    bool sliding() const { return static_cast<bool>(slide_); }
    engine::Routine WindowSlide();

    static void ResetStatics();

private:
    void ShowSharedPieces(Menu& menu);
    engine::RoutineHandle slide_;
};

}  // namespace game
