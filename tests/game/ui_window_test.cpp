// The window stack: one current window, one child over it, one step back; and the slide-in.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace game {
namespace {

class WindowStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::World::Reset();
        ResetStatics();
    }
    void TearDown() override {
        engine::World::Reset();
        ResetStatics();
        engine::Log::SetEcho(true);
    }
    static WindowGUI* Window(const char* name, bool child = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* w = go->AddComponent<WindowGUI>();
        w->is_child = child;
        return w;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame();
    }
};

TEST_F(WindowStackTest, ATopLevelWindowReplacesTheCurrentOne) {
    WindowGUI* menu = Window("w_main_menu");
    WindowGUI* map = Window("w_map");
    menu->Show();
    EXPECT_TRUE(menu->IsCurrent());
    map->Show();
    EXPECT_TRUE(map->IsCurrent());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(WindowGUI::last_window, menu);
    map->Show();  // already current: nothing changes
    EXPECT_EQ(WindowGUI::last_window, menu);
}

TEST_F(WindowStackTest, AChildOpensOverTheCurrentWindowAndOnlyOneAtATime) {
    WindowGUI* garage = Window("w_garage");
    WindowGUI* buy = Window("w_item_buy", true);
    WindowGUI* no_money = Window("w_garage_no_money", true);
    garage->Show();
    buy->Show();
    EXPECT_TRUE(garage->gameObject()->activeSelf());
    EXPECT_EQ(WindowGUI::current, garage);
    EXPECT_EQ(WindowGUI::current_child, buy);
    no_money->Show();
    EXPECT_FALSE(buy->gameObject()->activeSelf());
    EXPECT_EQ(WindowGUI::current_child, no_money);
    garage->Show();  // back to the window itself: the child closes
    EXPECT_FALSE(no_money->gameObject()->activeSelf());
    EXPECT_FALSE(WindowGUI::current_child);
}

TEST_F(WindowStackTest, TheBackKeyGoesOneStepBack) {
    engine::GameObject* go = engine::GameObject::Create("Menu");
    go->SetActive(false);
    auto* menu = go->AddComponent<Menu>();
    menu->set_enabled(false);  // no first frame: this test only needs the windows
    go->SetActive(true);
    WindowGUI* title = Window("w_main_menu");
    WindowGUI* map = Window("w_map");
    WindowGUI* garage = Window("w_garage");
    garage->back_window = map;
    title->Show();
    map->Show();
    EXPECT_TRUE(menu->GoToBackWindow());  // no back window of its own: the previous one
    EXPECT_TRUE(title->IsCurrent());
    garage->Show();
    EXPECT_TRUE(menu->GoToBackWindow());  // its own back window
    EXPECT_TRUE(map->IsCurrent());
}

// The interface stands far above the world; a window slides within it.
TEST_F(WindowStackTest, AWindowSlidesInOnRealTimeEvenDuringAPause) {
    WindowGUI* pause = Window("w_pause");
    auto* interface_root = engine::GameObject::Create("interface");
    interface_root->transform()->set_position(engine::Vector3(0, 1000, 0));
    pause->transform()->SetParent(interface_root->transform(), false);
    pause->isAnimation = true;
    pause->final_pos_y = 0.5f;
    engine::Time::SetTimeScale(0);
    pause->Show();
    EXPECT_FLOAT_EQ(pause->transform()->localPosition().y, 12.0f);
    Frames(6);  // 0.1 s: on its way down, quickly at first
    float y = pause->transform()->localPosition().y;
    EXPECT_LT(y, 12.0f);
    EXPECT_GT(y, 0.5f);
    Frames(24);  // 0.4 s in all
    EXPECT_FLOAT_EQ(pause->transform()->localPosition().y, 0.5f);
    EXPECT_NEAR(pause->transform()->position().y, 1000.5f, 1e-3f) << "it stays with the interface";
    EXPECT_FALSE(pause->sliding());
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace game
