#pragma once
// The house adverts' windows: what HouseAdNetwork shows on a desktop in place of a network's
// adverts. The interstitial is full screen, promotes one of our level families or cars, stands the
// game still and can be closed only once its countdown has run out. The banner is a strip at the
// bottom of the screen; a tap on it counts as a click.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class Menu;
class WindowGUI;

class HouseInterstitialWindow : public engine::Component {
public:
    static inline engine::Ref<HouseInterstitialWindow> I;
    engine::Ref<engine::TextMesh> title_label, text_label, countdown_label;
    engine::Ref<engine::GameObject> close_button;
    engine::Ref<engine::MeshRenderer> poster;
    float close_after_seconds = 5;

    static void Fields(engine::FieldList<HouseInterstitialWindow>& f);

    // Shows the next promotion; false when one is already open.
    bool Open(const std::string& placement);
    // The close button: only once the countdown is over.
    bool Close();
    bool is_open() const { return open_; }
    const std::string& promotion() const { return promotion_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCountdown(float remaining);
    bool open_ = false;
    float opened_at_ = 0;
    float time_scale_before_ = 1;
    int next_promotion_ = 0;
    std::string promotion_;
};

class HouseBannerStrip : public engine::Component {
public:
    static inline engine::Ref<HouseBannerStrip> I;
    void SetVisible(bool visible);
    void Awake() override;
    void OnDestroy() override;
};

// The banner follows the window just shown: up with the windows that carry it, down with any
// other (WindowGUI::Show calls it).
void BannerFollowsWindow(Menu& menu, const WindowGUI& shown);
// The results and pause windows stand higher (and smaller on wide screens) while a banner can
// show under them, and go back once none can.
void MakeRoomForBanner(Menu& menu, WindowGUI& window);

}  // namespace game
