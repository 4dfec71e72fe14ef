// The developer log scrolls by finger, mouse drag and wheel while the logs are on, and is
// redrawn whenever the first line shown changes. The log holds 100 lines; 29 show, so a scroll
// value s shows from line 100 − (s + 29).
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/input/Input.h"
#include "game/ui/LogsScroll.h"

namespace game::test {
namespace {

class LogsScrollTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Input::Reset();
        menu_ = MakeMenu();
        menu_->logs_tm = MakeTextMesh("logs");
        for (int i = 0; i < 100; ++i) menu_->logs.push_back("line " + std::to_string(i));
        Main::isLogs = true;
        scroll_ = menu_->logs_tm->gameObject()->AddComponent<LogsScroll>();
        Step(engine::RawInput{});
    }
    void TearDown() override {
        engine::Input::Reset();
        GameTest::TearDown();
    }
    static void Step(const engine::RawInput& raw) {
        engine::Input::Feed(raw);
        engine::World::Get().Frame();
    }
    std::string Header() const {
        const std::string& t = menu_->logs_tm->text();
        return t.substr(0, t.find('\n'));
    }

    Menu* menu_ = nullptr;
    LogsScroll* scroll_ = nullptr;
};

// The mouse reads a tenth of an axis unit per pixel, and a drag moves the log by twice that:
// 10 px down is 2 lines towards the older ones.
TEST_F(LogsScrollTest, AMouseDragAndTheWheelScrollTheLog) {
    Main::isTouch = false;
    engine::RawInput held;
    held.mouse = engine::Vector2(200, 300);
    held.mouse_buttons.insert(0);
    Step(held);
    held.mouse = engine::Vector2(200, 290);
    Step(held);
    EXPECT_FLOAT_EQ(menu_->logs_scroll, 2);
    EXPECT_EQ(Header(), "LOGS (69/100): ");

    engine::RawInput wheel;
    wheel.mouse = held.mouse;
    wheel.scroll = engine::Vector2(0, 1);
    Step(wheel);
    EXPECT_FLOAT_EQ(menu_->logs_scroll, 22);
    EXPECT_EQ(Header(), "LOGS (49/100): ");

    engine::RawInput released;
    released.mouse = engine::Vector2(200, 100);  // moving without the button does nothing
    Step(released);
    EXPECT_FLOAT_EQ(menu_->logs_scroll, 22);
}

// At 96 dpi a finger moves 320/96 times as far as on the reference phone: 6 px up in a frame
// of 1/60 s at speed 10 is 6 × 10/3 × 10/60 = 3.33 lines towards the newest.
TEST_F(LogsScrollTest, AFingerScrollsByItsMotionScaledToTheScreen) {
    Main::isTouch = true;
    menu_->logs_scroll = 10;
    engine::RawInput touch;
    touch.fingers[0] = engine::Vector2(200, 300);
    Step(touch);
    touch.fingers[0] = engine::Vector2(200, 306);
    Step(touch);
    EXPECT_NEAR(menu_->logs_scroll, 10 - 6 * (320.0f / 96) * 10 / 60, 1e-4f);
    EXPECT_EQ(Header(), "LOGS (65/100): ") << "redrawn at 6";
}

TEST_F(LogsScrollTest, TheLogStaysWithinItsLines) {
    Main::isTouch = false;
    engine::RawInput wheel;
    wheel.scroll = engine::Vector2(0, -1);  // towards newer than the newest
    Step(wheel);
    EXPECT_FLOAT_EQ(menu_->logs_scroll, 0);
    EXPECT_EQ(Header(), "LOGS (71/100): ");
    wheel.scroll = engine::Vector2(0, 10);
    Step(wheel);
    EXPECT_FLOAT_EQ(menu_->logs_scroll, 71) << "no further back than the first line";
    EXPECT_EQ(Header(), "LOGS (0/100): ");
}

TEST_F(LogsScrollTest, NothingMovesWhileTheLogsAreOff) {
    Main::isLogs = false;
    Main::isTouch = false;
    menu_->logs_tm->set_text("untouched");
    engine::RawInput wheel;
    wheel.scroll = engine::Vector2(0, 3);
    Step(wheel);
    EXPECT_FLOAT_EQ(menu_->logs_scroll, 0);
    EXPECT_EQ(menu_->logs_tm->text(), "untouched");
}

}  // namespace
}  // namespace game::test
