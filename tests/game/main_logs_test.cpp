// The developer log: what reaches the engine log, the overlay, and the analytics.
#include <string>

#include "GameTestSupport.h"
#include "engine/core/Application.h"
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"

namespace game::test {
namespace {

// Follows a log message from Main to its outputs: the engine log, the list of lines in Menu, the
// overlay text and, for errors, an analytics event. DebugLogTest decides whether a line may be
// kept, adds the time and colour, and stores it in the list. DrawLogs then turns a window of at
// most 29 lines into text, placed by the scroll value. The tests share static switches and one
// menu, so the fixture starts each of them with an empty list.
class MainLogOverlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        menu = MakeMenu();
        // DrawLogs writes its text into this mesh, and the tests read it back from there.
        menu->logs_tm = MakeTextMesh("logs");
        menu->logs.clear();  // whatever the start-up wrote
    }

    // Switches the overlay on as a player's build can: frame counter, logs, and the team's
    // own language.
    static void AllowOnDevice() {
        // All three settings are needed together. With either flag off, or with language 7 instead
        // of 8, the line is dropped.
        Main::isFPS = true;
        Main::isLogs = true;
        Translate::lang_id = 8;
    }

    // n numbered lines "line 0" .. "line n-1".
    void Fill(int n) {
        // Pushes straight into the list, past DebugLogTest, so the lines have no time prefix and
        // the overlay switches do not matter.
        for (int i = 0; i < n; ++i) menu->logs.push_back("line " + std::to_string(i));
    }

    std::string Expected(int first, int n, int count) const {
        std::string text = "LOGS (" + std::to_string(first) + "/" + std::to_string(n) + "): \n";
        for (int i = first; i < first + count; ++i) text += "line " + std::to_string(i) + "\n";
        return text;
    }

    Menu* menu = nullptr;
};

struct AllowCase {
    bool editor, fps, logs;
    int lang;
    bool shown;
};

TEST_F(MainLogOverlayTest, LinesReachTheOverlayOnlyWhereItIsAllowed) {
    const AllowCase cases[] = {
        {true, false, false, 0, true},                                  // the editor always
        {false, true, true, 8, true},   {false, true, true, 7, false},  // another language
        {false, false, true, 8, false}, {false, true, false, 8, false}, {false, false, false, 0, false},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that a size of 1 or 0 speaks for that row alone.
        menu->logs.clear();
        engine::Application::SetEditor(c.editor);
        Main::isFPS = c.fps;
        Main::isLogs = c.logs;
        Translate::lang_id = c.lang;
        Main::DebugLogTest("hello", false);
        EXPECT_EQ(menu->logs.size(), c.shown ? 1u : 0u)
            << "editor " << c.editor << ", fps " << c.fps << ", logs " << c.logs << ", lang " << c.lang;
    }
}

TEST_F(MainLogOverlayTest, ALineCarriesTheGameTimeAndErrorsAreColoured) {
    AllowOnDevice();
    Main::DebugLogTest("at the start", false);
    // back() on an empty vector is undefined, so the test has to stop here if the line was not
    // kept.
    ASSERT_FALSE(menu->logs.empty());
    EXPECT_EQ(menu->logs.back(), "[0.00]: at the start");
    // 90 frames at 60 a second; the prefix then shows the time with two decimals, as 1.50.
    RunFrames(90);  // 1.5 s of game time
    Main::DebugLogTest("boom", true);
    EXPECT_EQ(menu->logs.back(), "<color=#FF4E4A>[1.50]: boom</color>");
}

TEST_F(MainLogOverlayTest, LongTextsAreCutTo199Characters) {
    AllowOnDevice();
    // Only the message counts towards the limit, not the time prefix or the colour tags. A text of
    // 200 stays whole while one of 201 drops to 199, so a cut line is shorter than the longest
    // uncut one.
    Main::DebugLogTest(std::string(200, 'a'), false);
    Main::DebugLogTest(std::string(201, 'b'), false);
    Main::DebugLogTest(std::string(500, 'c'), true);
    ASSERT_EQ(menu->logs.size(), 3u);
    EXPECT_EQ(menu->logs[0], "[0.00]: " + std::string(200, 'a'));  // not longer than 200: kept
    EXPECT_EQ(menu->logs[1], "[0.00]: " + std::string(199, 'b'));
    EXPECT_EQ(menu->logs[2], "<color=#FF4E4A>[0.00]: " + std::string(199, 'c') + "</color>");
}

TEST_F(MainLogOverlayTest, WithoutAMenuNothingIsKept) {
    AllowOnDevice();
    engine::Destroy(menu->gameObject());
    ASSERT_FALSE(Menu::I);
    Main::DebugLogTest("nowhere to go", false);  // must not fail
    Main::DrawLogs();
    EXPECT_TRUE(menu->logs.empty());
}

struct ScrollCase {
    int n;
    float scroll;
    int first;
    int shown;
};

TEST_F(MainLogOverlayTest, TheOverlayShows29LinesFromTheScrollPosition) {
    // The scroll counts lines back from the newest. With 40 lines the first line shown is 40 - 29
    // - scroll, so 5 gives 6, and 5.9 is cut to 5 and gives 6 as well. The scroll is held between
    // 0 and 11 here, or at 0 when the lines fit on one page.
    const ScrollCase cases[] = {
        {10, 0, 0, 10},                       // fewer than a page
        {29, 0, 0, 29},   {40, 0, 11, 29},    // scroll 0 shows the newest
        {40, 5, 6, 29},   {40, 5.9f, 6, 29},  // whole lines only
        {40, 11, 0, 29},  {40, 100, 0, 29},   // clamped at the oldest
        {40, -3, 11, 29},                     // and at the newest
        {10, 4, 0, 10},                       // nothing to scroll
    };
    for (const auto& c : cases) {
        menu->logs.clear();
        Fill(c.n);
        menu->logs_scroll = c.scroll;
        Main::DrawLogs();
        const std::string expected = Expected(c.first, c.n, c.shown);
        EXPECT_EQ(menu->logs_tm->text(), expected) << c.n << " lines, scroll " << c.scroll;
        EXPECT_EQ(menu->logs_text, expected);
    }
}

TEST_F(MainLogOverlayTest, TheScrollValueIsKeptWithinRange) {
    Fill(40);
    menu->logs_scroll = 100;
    Main::DrawLogs();
    // The clamped value is written back to the menu: 40 - 29 = 11 replaces 100. Otherwise later
    // scrolling back would first have to use up the excess before the text moved.
    EXPECT_FLOAT_EQ(menu->logs_scroll, 11);
    menu->logs_scroll = -2;
    Main::DrawLogs();
    EXPECT_FLOAT_EQ(menu->logs_scroll, 0);
}

TEST_F(MainLogOverlayTest, EachNewLineRedrawsTheOverlay) {
    AllowOnDevice();
    Main::DebugLogTest("first", false);
    Main::DebugLogTest("second", false);
    // No DrawLogs call is needed here, because storing a line also redraws. The newest line is at
    // the bottom, and both times are 0.00 as no frame has run.
    EXPECT_EQ(menu->logs_tm->text(), "LOGS (0/2): \n[0.00]: first\n[0.00]: second\n");
}

// Adds nothing to the setup; it gives the tests of the public log calls a suite name of their own.
class MainDebugLogTest : public MainLogOverlayTest {};

TEST_F(MainDebugLogTest, DebugLogWritesOnlyInTheEditorOrWithLogsOn) {
    Main::DebugLog("quiet");
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "quiet"));

    // This switch alone opens the engine log. The overlay asks for more, namely the frame counter
    // and the language.
    Main::isLogs = true;
    Main::DebugLog("with logs on");
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "with logs on"));

    // Switched off again, so that the editor alone is what lets the next line through.
    Main::isLogs = false;
    engine::Application::SetEditor(true);
    Main::DebugLog("in the editor");
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "in the editor"));
    ASSERT_FALSE(menu->logs.empty());
    EXPECT_EQ(menu->logs.back(), "[0.00]: in the editor");
}

TEST_F(MainDebugLogTest, DebugLogErrorAlwaysWritesAndSendsTheLogErrorEvent) {
    Main::SET_SecurePlayersPrefs("cheat", 1);  // cheats silence most events, not this one
    Main::DebugLogError("the road fell apart");

    EXPECT_TRUE(Logged(engine::LogLevel::Error, "the road fell apart"));
    // Other events may have been sent as well, so the loop looks for this one by sink and name
    // instead of relying on its position or on the count.
    bool sent = false;
    for (const auto& e : engine::Analytics::Sent())
        if (e.sink == "custom" && e.name == "LogError") {
            sent = true;
            EXPECT_EQ(std::get<std::string>(e.parameters.at("Error")), "the road fell apart");
        }
    EXPECT_TRUE(sent);
    EXPECT_TRUE(menu->logs.empty());  // the overlay is off on a player's device
}

TEST_F(MainDebugLogTest, AnErrorOnTheOverlayIsColoured) {
    engine::Application::SetEditor(true);
    Main::DebugLogError("bad thing");
    // One error makes exactly one overlay line, already marked as an error, so the colour tags
    // enclose the time prefix too.
    ASSERT_EQ(menu->logs.size(), 1u);
    EXPECT_EQ(menu->logs[0], "<color=#FF4E4A>[0.00]: bad thing</color>");
}

}  // namespace
}  // namespace game::test
