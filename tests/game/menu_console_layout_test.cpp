// The console layout in the real garage: a pad player gets a wider camera, a lower orbit point
// and the garage buttons moved down; back on the mouse everything returns to where the scenes
// put it, however often the mode flips.
#include "LoadedGameTest.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/ui/CameraGarage.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/world/ScreenPoser.h"

namespace game {
namespace {

class MenuConsoleLayoutTest : public test::LoadedGameTest<> {
protected:
    struct Layout {
        float field_of_view;
        float pivot_y;
        float go_margin;
        float upgrades_margin;
    };

    static ScreenPoser* PoserOf(engine::GameObject* go) {
        if (!go) return nullptr;
        if (auto* own = go->GetComponent<ScreenPoser>()) return own;
        engine::Transform* parent = go->transform()->parent();
        return parent ? parent->gameObject()->GetComponent<ScreenPoser>() : nullptr;
    }
    static engine::GameObject* Under(engine::GameObject* root, const std::string& name) {
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }

    Layout Apply(bool pad) {
        Menu& menu = *Menu::I;
        menu.gamepad.IsGamePadInput = pad;
        menu.CheckForConsoleVersion();
        engine::GameObject* pivot = engine::GameObject::Find("car_pivot");
        ScreenPoser* go = PoserOf(Under(menu.w_garage->gameObject(), "butt_go"));
        ScreenPoser* upgrades = PoserOf(Under(menu.w_garage->gameObject(), "upgrades_panel"));
        EXPECT_TRUE(pivot && go && upgrades);
        if (!pivot || !go || !upgrades) return {};
        return {CameraGarage::field_of_view, pivot->transform()->localPosition().y, go->margin_top,
                upgrades->margin_top};
    }
};

TEST_F(MenuConsoleLayoutTest, APadPlayerGetsTheConsoleGarageAndTheMouseGetsItBack) {
    ASSERT_TRUE(Menu::is_garage);
    const Layout touch = Apply(false);
    ASSERT_FALSE(HasFailure());

    const Layout pad = Apply(true);
    EXPECT_NEAR(pad.field_of_view, touch.field_of_view + 8, 1e-4f);  // 63 where the touch layout has 55
    EXPECT_NEAR(pad.pivot_y, touch.pivot_y - 0.1f, 1e-5f);           // 0.5 where the touch layout has 0.6
    EXPECT_NEAR(pad.go_margin, touch.go_margin - 0.7f, 1e-5f);       // -2.1 where it has -1.4
    EXPECT_NEAR(pad.upgrades_margin, touch.upgrades_margin - 0.8f, 1e-5f);
    engine::Camera* main = engine::Camera::main();
    ASSERT_TRUE(main);
    EXPECT_NEAR(main->fieldOfView, pad.field_of_view, 1e-4f);

    // A second check in the same mode moves nothing further.
    const Layout again = Apply(true);
    EXPECT_NEAR(again.pivot_y, pad.pivot_y, 1e-6f);
    EXPECT_NEAR(again.go_margin, pad.go_margin, 1e-6f);

    const Layout back = Apply(false);
    EXPECT_NEAR(back.field_of_view, touch.field_of_view, 1e-4f);
    EXPECT_NEAR(back.pivot_y, touch.pivot_y, 1e-6f);
    EXPECT_NEAR(back.go_margin, touch.go_margin, 1e-6f);
    EXPECT_NEAR(back.upgrades_margin, touch.upgrades_margin, 1e-6f);
}

}  // namespace
}  // namespace game
