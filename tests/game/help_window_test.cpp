// The help window: browsing its pages from the pause window, the page dots, the pages the
// tutorial has not taught yet, the automatic tutorial page, and the pages' completion marks.
#include <algorithm>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/HelpItem.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace game {
namespace {

// SetParent with false keeps the child's local placement instead of its place in the world.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->SetActive(active);
    return go;
}

// The object is switched off before the component is added, so the window starts out closed.
WindowGUI* MakeWindow(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<WindowGUI>();
}

// A null or destroyed reference counts as inactive. It looks at the object's own switch and not at
// its parents, so a page inside a closed window can still read as active.
bool Active(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}

// A menu with the race interface and a help window of eight pages, as the loader scene has
// them: the four gun pages share the fire button's arrow.
class HelpWindowTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a half-built game.
        if (HasFatalFailure()) return;
        menu_ = MakeMenu();
        Menu::is_garage = false;  // the help's tutorial side belongs to a race
        menu_->w_gameplay = MakeWindow("w_gameplay");
        menu_->w_pause = MakeWindow("w_pause");
        WindowGUI* help = MakeWindow("w_help");
        menu_->w_help = help;
        engine::GameObject* w = help->gameObject();
        menu_->help_points_container = Child(w, "help_points")->transform();
        // The two dot samples start hidden; the dots that the tests count are made under
        // help_points_container.
        menu_->help_point_big = Child(w, "help_point_big", false);
        menu_->help_point_small = Child(w, "help_point_small", false);
        menu_->help_page_prev = Child(w, "help_page_prev");
        menu_->help_page_next = Child(w, "help_page_next");
        menu_->help_close = Child(w, "help_close");
        menu_->help_timer_label = Child(w, "help_timer", false)->AddComponent<engine::TextMesh>();
        engine::GameObject* arrows = engine::GameObject::Create("arrows");
        engine::GameObject* fire_arrow = Child(arrows, "arrow_fire", false);
        for (int i = 0; i < 8; ++i) {
            HelpItem item;
            // A page's place in the list equals its HelpPage value, so the tests can use one
            // number for both.
            item.type = static_cast<HelpPage>(i);
            engine::GameObject* page = Child(w, "help_page_" + std::to_string(i), false);
            item.go = page;
            // Pages 1, 5, 6 and 7 get the same arrow object; pages 0, 2, 3 and 4 get one each.
            const bool gun_page = i == 1 || i >= 5;
            item.arrow_go = gun_page ? fire_arrow : Child(arrows, "arrow_" + std::to_string(i), false);
            // Every variant starts visible, so that hiding them is what the window does.
            item.go_touch = Child(page, "touch", false);
            // The touch variant above starts hidden and has to be switched on, while these five
            // start visible and have to be switched off.
            item.go_tvos = Child(page, "tvos");
            item.go_pc = Child(page, "pc");
            item.go_gamepad = Child(page, "gamepad");
            item.go_nintendo = Child(page, "nintendo");
            item.go_playstation = Child(page, "playstation");
            // The list takes a copy, so the item must be filled in completely before this.
            menu_->help_items.push_back(item);
        }
        engine::GameObject* fuel = menu_->help_items[4].go.get();
        menu_->help_fuel_tap = Child(fuel, "tap");
        menu_->help_fuel_speed_block = Child(fuel, "speed_fuel");
        menu_->help_fuel_tap_platforms = {Child(fuel, "tap_pc"), Child(fuel, "tap_gamepad")};
        // The two tilt pictures hang under the touch variant of page 3, whereas the fuel parts
        // hang directly on page 4.
        engine::GameObject* tilt = menu_->help_items[3].go_touch.get();
        menu_->help_tilt_accelerometer = Child(tilt, "accelerometer");
        menu_->help_tilt_buttons = Child(tilt, "buttons");
        // The race interface is shown last and becomes the current window, over which an automatic
        // page can then open as a child.
        menu_->w_gameplay->Show();
    }
    void TearDown() override {
        // Automatic pages can leave the time scale at 0. It is shared by the whole program, so it
        // is put back before the base cleans up, or the next test would start with time standing
        // still.
        engine::Time::SetTimeScale(1);
        GameTest::TearDown();
    }

    // The dots the window made, live ones only, in creation order.
    std::vector<engine::Transform*> Points() const {
        std::vector<engine::Transform*> out;
        for (engine::Transform* t : menu_->help_points_container->children())
            if (t->gameObject()->alive()) out.push_back(t);
        return out;
    }
    int VisiblePage() const {
        int shown = -1;
        for (size_t i = 0; i < menu_->help_items.size(); ++i)
            if (Active(menu_->help_items[i].go)) {
                EXPECT_EQ(shown, -1) << "two pages at once";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    void Complete(std::initializer_list<int> pages) {
        for (int p : pages) menu_->help_items[static_cast<size_t>(p)].SetCompleted();
    }
    // Every page taught, so that browsing reaches them all.
    void TeachAll() {
        for (auto& item : menu_->help_items) item.is_completed = true;
    }

    Menu* menu_ = nullptr;
};

// current counts from 0, and xs lists the expected dot positions from left to right.
struct PointsCase {
    int pages;
    int current;
    std::vector<float> xs;
};

class HelpPointsTest : public HelpWindowTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(HelpPointsTest, OneDotPerPageCentredUnderTheWindowAndAMarkInFrontOfTheCurrentOne) {
    const PointsCase& c = GetParam();
    menu_->help_items.resize(static_cast<size_t>(c.pages));
    TeachAll();
    menu_->ShowHelp(c.current, false);
    std::vector<engine::Transform*> points = Points();
    ASSERT_EQ(points.size(), static_cast<size_t>(c.pages + 1));
    std::vector<float> big_xs;
    engine::Transform* mark = nullptr;
    for (engine::Transform* t : points) {
        EXPECT_TRUE(t->gameObject()->activeSelf());
        if (t->localPosition().z == 0)
            big_xs.push_back(t->localPosition().x);
        else
            mark = t;
    }
    ASSERT_EQ(big_xs.size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) EXPECT_NEAR(big_xs[i], c.xs[i], 1e-5f) << i;
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->localPosition().x, c.xs[static_cast<size_t>(c.current)], 1e-5f);
    EXPECT_FLOAT_EQ(mark->localPosition().z, -1);  // nearer the interface camera
}

INSTANTIATE_TEST_SUITE_P(
    EvenAndOdd, HelpPointsTest,
    ::testing::Values(PointsCase{8, 2, {-2.1f, -1.5f, -0.9f, -0.3f, 0.3f, 0.9f, 1.5f, 2.1f}},
                      PointsCase{7, 3, {-1.8f, -1.2f, -0.6f, 0, 0.6f, 1.2f, 1.8f}},
                      PointsCase{2, 1, {-0.3f, 0.3f}}));

// A fresh player browses the first page alone: no dots and no arrow that leads nowhere. Each page
// the tutorial taught, in a row, adds its dot and opens the way to it.
TEST_F(HelpWindowTest, OnlyThePagesBrowsingReachesGetDotsAndTheNextArrow) {
    struct Case {
        std::vector<int> taught;
        int dots;
    };
    const Case cases[] = {{{}, 0}, {{1}, 2}, {{1, 2}, 3}, {{1, 3}, 2}, {{2, 3}, 0}};
    for (const Case& c : cases) {
        menu_->ResetHelpItemsStatus();
        for (int p : c.taught) menu_->help_items[static_cast<size_t>(p)].is_completed = true;
        menu_->ShowHelp(0, false);
        size_t big = 0;
        for (engine::Transform* t : Points())
            if (t->localPosition().z == 0) big++;
        EXPECT_EQ(big, static_cast<size_t>(c.dots)) << c.taught.size();
        EXPECT_EQ(Active(menu_->help_page_next), c.dots > 1) << c.taught.size();
    }
    menu_->help_items.resize(1);
    menu_->ShowHelp(0, false);
    EXPECT_TRUE(Points().empty()) << "a single page has no dots";
}

TEST_F(HelpWindowTest, EveryShowReplacesTheDotsAndAnAutomaticPageHasNone) {
    TeachAll();
    menu_->ShowHelp(0, false);
    std::vector<engine::Transform*> first = Points();
    menu_->ShowHelp(1, false);
    EXPECT_EQ(Points().size(), 9u);
    for (engine::Transform* t : first) EXPECT_FALSE(t->gameObject()->alive());
    menu_->ShowHelp(0, true);
    EXPECT_TRUE(Points().empty());
    EXPECT_FALSE(menu_->help_point_big->activeSelf());  // the authored samples stay hidden
}

TEST_F(HelpWindowTest, BrowsingShowsTheStepButtonsThatLeadSomewhereAndTheCloseButton) {
    struct Case {
        int page;
        bool prev, next;
    };
    TeachAll();
    for (Case c : {Case{0, false, true}, Case{3, true, true}, Case{7, true, false}}) {
        menu_->ShowHelp(c.page, false);
        EXPECT_EQ(Active(menu_->help_page_prev), c.prev) << c.page;
        EXPECT_EQ(Active(menu_->help_page_next), c.next) << c.page;
        EXPECT_TRUE(Active(menu_->help_close)) << c.page;
        EXPECT_FALSE(menu_->help_timer_label->gameObject()->activeSelf());
        EXPECT_EQ(Menu::help_page_index, c.page);
        EXPECT_EQ(VisiblePage(), c.page);
    }
    // Browsed from the pause window, the help takes its place; back returns to it.
    EXPECT_EQ(WindowGUI::current, menu_->w_help);
    EXPECT_FALSE(menu_->is_now_auto_tutorial);
    EXPECT_EQ(Menu::auto_tutorial_index, -1);
}

TEST_F(HelpWindowTest, TheShownPageHasItsTouchVariantOnly) {
    Main::isTouch = true;  // a finger on the screen, as the game starts
    menu_->ShowHelp(5, false);
    const HelpItem& item = menu_->help_items[5];
    EXPECT_TRUE(Active(item.go_touch));
    for (const auto* v :
         {&item.go_tvos, &item.go_pc, &item.go_gamepad, &item.go_nintendo, &item.go_playstation})
        EXPECT_FALSE(Active(*v)) << (*v)->name();
}

TEST_F(HelpWindowTest, TheShownPageFollowsTheInputInUse) {
    struct Case {
        const char* input;
        bool touch, joystick;
        const char* shown;  // the one variant shown
    } cases[] = {{"a pad", false, true, "gamepad"},
                 {"the keys", false, false, "pc"},
                 {"a finger", true, false, "touch"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Main::isTouch = c.touch;
        Main::isJoystick = c.joystick;
        menu_->ShowHelp(2, false);
        const HelpItem& item = menu_->help_items[2];
        const std::pair<const char*, const engine::Ref<engine::GameObject>*> variants[] = {
            {"touch", &item.go_touch}, {"pc", &item.go_pc}, {"gamepad", &item.go_gamepad}};
        for (const auto& [name, go] : variants) {
            ASSERT_TRUE(*go) << name;
            EXPECT_EQ(Active(*go), std::string(name) == c.shown) << name;
        }
        EXPECT_FALSE(Active(item.go_nintendo));
        EXPECT_FALSE(Active(item.go_playstation));
    }
    Main::isTouch = true;
    Main::isJoystick = false;
}

TEST_F(HelpWindowTest, BrowsingRightFromPageZeroStopsAtTheFirstPageNotYetTaught) {
    struct Case {
        std::vector<int> taught;
        int last_reachable;
    };
    // A gap stops the walk even if later pages are taught: with 1, 3 and 4 marked, page 2 blocks
    // and the walk ends on 1. With 0 and 2 it never leaves page 0, because page 1 is missing.
    const Case cases[] = {{{}, 0},        {{1}, 1},    {{1, 2, 3}, 3},
                          {{1, 3, 4}, 1}, {{0, 2}, 0}, {{1, 2, 3, 4, 5, 6, 7}, 7}};
    for (const Case& c : cases) {
        // Marks would otherwise carry over from the case before.
        menu_->ResetHelpItemsStatus();
        // Sets the flag in memory without touching the profile, so browsing has to go by the flag.
        for (int p : c.taught) menu_->help_items[static_cast<size_t>(p)].is_completed = true;
        menu_->ShowHelp(0, false);
        // Ten presses are more than the seven steps there are, so the end of the list is tested
        // too.
        for (int i = 0; i < 10; ++i) menu_->ButtonPauseHelpRight();
        EXPECT_EQ(Menu::help_page_index, c.last_reachable) << ::testing::PrintToString(c.taught);
        EXPECT_EQ(VisiblePage(), c.last_reachable);
    }
}

TEST_F(HelpWindowTest, BrowsingLeftStepsBackToTheFirstPage) {
    Complete({1, 2});
    menu_->ShowHelp(2, false);
    menu_->ButtonPauseHelpLeft();
    EXPECT_EQ(Menu::help_page_index, 1);
    menu_->ButtonPauseHelpLeft();
    // The third press finds page 0 already open and must not step below it.
    menu_->ButtonPauseHelpLeft();
    EXPECT_EQ(Menu::help_page_index, 0);
    EXPECT_EQ(VisiblePage(), 0);
}

TEST_F(HelpWindowTest, TheStepButtonsDoNothingOverAnAutomaticPage) {
    // With pages 1 to 3 taught, a step to either side would be allowed; what holds the buttons
    // back is the automatic page.
    Complete({1, 2, 3});
    menu_->ShowHelp(1, false);
    menu_->ShowHelp(2, true);
    EXPECT_FALSE(Active(menu_->help_close));
    menu_->ButtonPauseHelpRight();
    EXPECT_EQ(VisiblePage(), 2);
    menu_->ButtonPauseHelpLeft();
    EXPECT_EQ(VisiblePage(), 2);
    // The automatic page number is kept apart in auto_tutorial_index, so the browsing position is
    // not overwritten by 2.
    EXPECT_EQ(Menu::help_page_index, 1);  // what browsing last showed
}

TEST_F(HelpWindowTest, AnAutomaticPageStartsItsTimerAndOpensAsAChildOverTheRaceInterface) {
    // Lets the clock move away from its start, so that a start time that was never set cannot pass
    // for the right one.
    RunFrames(30);
    const float now = engine::Time::realtimeSinceStartup();
    menu_->ShowHelp(0, true);
    EXPECT_TRUE(menu_->is_now_auto_tutorial);
    EXPECT_EQ(Menu::auto_tutorial_index, 0);
    EXPECT_FLOAT_EQ(Menu::last_time_show_tutorial, now);
    EXPECT_FLOAT_EQ(Menu::timer_show_tutorial, Menu::show_tutorial_duration);
    EXPECT_TRUE(menu_->help_timer_label->gameObject()->activeSelf());
    for (const auto* b : {&menu_->help_page_prev, &menu_->help_page_next, &menu_->help_close})
        EXPECT_FALSE(Active(*b));
    // The race interface stays the current window and remains visible; the help sits over it in
    // current_child. A browsed help becomes the current window itself.
    EXPECT_EQ(WindowGUI::current, menu_->w_gameplay);
    EXPECT_EQ(WindowGUI::current_child, menu_->w_help);
    EXPECT_TRUE(menu_->w_gameplay->gameObject()->activeSelf());
}

TEST_F(HelpWindowTest, TheThrottlePageLeavesTheRaceRunningAndTheOthersPauseIt) {
    menu_->ShowHelp(0, true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    menu_->ShowHelp(2, true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // A tutorial page stops time through the time scale alone and leaves the pause flag unset, so
    // a zero time scale does not mean that the game counts as paused.
    EXPECT_FALSE(Menu::is_paused);  // no pause window over a tutorial page
    EXPECT_TRUE(menu_->w_gameplay->gameObject()->activeSelf());
}

TEST_F(HelpWindowTest, AnAutomaticPageLightsItsArrowOnlyEvenWhenPagesShareOne) {
    menu_->ShowHelp(2, true);
    EXPECT_TRUE(Active(menu_->help_items[2].arrow_go));
    EXPECT_FALSE(Active(menu_->help_items[1].arrow_go));
    // Pages 5, 6 and 7 share one object. If each page simply set its own arrow in turn, page 5
    // would light it and page 6 would put it out again, so the shown page's arrow has to win.
    menu_->ShowHelp(5, true);  // the ramp page shares the fire button's arrow
    EXPECT_TRUE(Active(menu_->help_items[5].arrow_go));
    EXPECT_TRUE(Active(menu_->help_items[1].arrow_go));
    EXPECT_FALSE(Active(menu_->help_items[2].arrow_go));
    menu_->ShowHelp(3, false);  // browsing leaves the arrows as they are
    EXPECT_TRUE(Active(menu_->help_items[5].arrow_go));
}

TEST_F(HelpWindowTest, TheFuelPageAsksForATapOnlyAsATutorialAndShowsTheGaugesWhenBrowsed) {
    menu_->ShowHelp(4, true);
    EXPECT_TRUE(Active(menu_->help_fuel_tap));
    EXPECT_FALSE(Active(menu_->help_fuel_speed_block));
    // These prompts start visible and belong to other platforms, so the touch page has to hide
    // them although it asks for a tap itself.
    for (auto& prompt : menu_->help_fuel_tap_platforms) EXPECT_FALSE(Active(prompt));
    menu_->ShowHelp(4, false);
    EXPECT_FALSE(Active(menu_->help_fuel_tap));
    EXPECT_TRUE(Active(menu_->help_fuel_speed_block));
}

TEST_F(HelpWindowTest, TheTiltPageShowsThePictureOfTheTiltControlsInUse) {
    // Both pictures start visible, so each pass must hide one of them. The second pass also shows
    // that the setting is read again at every ShowHelp.
    for (bool buttons : {true, false}) {
        Main::isTiltWithButtons = buttons;
        menu_->ShowHelp(3, false);
        EXPECT_EQ(Active(menu_->help_tilt_buttons), buttons);
        EXPECT_EQ(Active(menu_->help_tilt_accelerometer), !buttons);
    }
}

TEST_F(HelpWindowTest, ThePauseWindowsHelpButtonOpensTheFirstPageUnlessATutorialPageIsPaused) {
    menu_->ShowHelp(2, true);
    menu_->Pause(true, false);  // the pause window over a tutorial page
    ASSERT_TRUE(Menu::is_tutorial_paused);
    EXPECT_FALSE(menu_->w_gameplay->gameObject()->activeSelf());
    // Opening the first page now would lose the tutorial page that waits under the pause, so the
    // button is ignored and the index stays 2.
    menu_->ButtonHelp();
    EXPECT_NE(WindowGUI::current, menu_->w_help);
    EXPECT_EQ(Menu::auto_tutorial_index, 2);
    // Resuming brings the page back over the race interface.
    menu_->ResumePause(true, false);
    EXPECT_FALSE(Menu::is_tutorial_paused);
    EXPECT_EQ(WindowGUI::current, menu_->w_gameplay);
    EXPECT_EQ(WindowGUI::current_child, menu_->w_help);
    EXPECT_EQ(VisiblePage(), 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // the page pauses again

    // Ends the tutorial by hand; with the index still at 2 the next resume would bring the page
    // back and the help button would stay blocked.
    Menu::auto_tutorial_index = -1;
    menu_->ResumePause(false, false);
    menu_->w_pause->Show();
    menu_->ButtonHelp();
    EXPECT_EQ(WindowGUI::current, menu_->w_help);
    EXPECT_EQ(VisiblePage(), 0);
    EXPECT_TRUE(Active(menu_->help_close));
}

TEST_F(HelpWindowTest, AnUnknownPageIsAnErrorAndShowsNothing) {
    // One below and one above the valid range of 0 to 7. The check has to come before the window
    // opens, since it stays closed in both cases.
    for (int page : {-1, 8}) {
        menu_->ShowHelp(page, false);
        EXPECT_EQ(VisiblePage(), -1);
        EXPECT_FALSE(menu_->w_help->gameObject()->activeSelf());
    }
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "ShowHelp: no help page 8")) << ErrorText();
}

// --- completion marks -----------------------------------------------------------------------

TEST_F(HelpWindowTest, ACompletedPageIsASecureOneUnderItsNumber) {
    HelpItem& nitro = menu_->help_items[2];
    EXPECT_FALSE(nitro.GetCompleted());
    nitro.SetCompleted();
    EXPECT_TRUE(nitro.is_completed);
    // The plain read and the secure read give the same 1: the value is stored openly under its
    // key, and a hash beside it guards it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("h2", 0), 1);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("h2", 0), 1);
    EXPECT_TRUE(nitro.GetCompleted());
    EXPECT_FALSE(menu_->help_items[1].GetCompleted());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("h1"));
}

TEST_F(HelpWindowTest, OnlyAnUntamperedOneCountsAsCompleted) {
    // Correctly written with its hash, a 2 is still not a completed mark; the value must be
    // exactly 1.
    Main::SET_SecurePlayersPrefs(keys::Help(3), 2);
    EXPECT_FALSE(menu_->help_items[3].GetCompleted());
    engine::PlayerPrefs::SetInt("h4", 1);  // edited outside the game: no matching hash
    EXPECT_FALSE(menu_->help_items[4].GetCompleted());
}

TEST_F(HelpWindowTest, TheStatusIsReloadedFromTheProfileAndAResetForgetsIt) {
    Main::SET_SecurePlayersPrefs("h0", 1);
    Main::SET_SecurePlayersPrefs("h6", 1);
    // Values written straight to the profile reach the items' flags only through this call.
    menu_->UpdateHelpItemsStatus();
    for (size_t i = 0; i < menu_->help_items.size(); ++i)
        EXPECT_EQ(menu_->help_items[i].is_completed, i == 0 || i == 6) << i;
    menu_->ResetProfile(true, false);
    for (const HelpItem& item : menu_->help_items) EXPECT_FALSE(item.is_completed);
    // Reloading after the reset shows that the stored keys went too; had they survived, pages 0
    // and 6 would be marked again.
    menu_->UpdateHelpItemsStatus();
    for (const HelpItem& item : menu_->help_items)
        EXPECT_FALSE(item.is_completed);  // gone from the profile too
}

TEST_F(HelpWindowTest, ATaughtPageIsReportedToBothAnalyticsSinksUnlessTheProfileCheated) {
    AnalyticsTutorial(menu_->help_items[2]);
    // A reference to the live list, so later events show up in it without asking again.
    const auto& sent = engine::Analytics::Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].sink, "design");
    // The design event joins number and name without a separator, while the custom event has the
    // number in its name and the page name as a parameter.
    EXPECT_EQ(sent[0].name, "TutorialStep2nitro");
    EXPECT_EQ(sent[1].sink, "custom");
    EXPECT_EQ(sent[1].name, "TutorialStepComplete_2");
    EXPECT_EQ(std::get<std::string>(sent[1].parameters.at("ID")), "id_2");
    EXPECT_EQ(std::get<std::string>(sent[1].parameters.at("Name")), "nitro");
    AnalyticsTutorial(menu_->help_items[7]);
    EXPECT_EQ(sent.back().name, "TutorialStepComplete_7");
    // The design event is sent before the custom one, so it is the second from the end.
    EXPECT_EQ(sent[sent.size() - 2].name, "TutorialStep7plasma_crystal");

    Main::SET_SecurePlayersPrefs(keys::kCheat, 1);
    const size_t before = sent.size();
    AnalyticsTutorial(menu_->help_items[0]);
    EXPECT_EQ(sent.size(), before);
}

}  // namespace
}  // namespace game
