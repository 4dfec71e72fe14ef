// The replay list of the map's level panel with the real menu: which lines fit and which come
// first (the list ends with the player's own line), the texts of a line, the cache of a minute,
// and choosing a replay (refused while a request runs; the ghost GO lights once a path is in).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LoadedGameTest.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/core/Main.h"
#include "game/online/BridgePHP.h"
#include "game/online/ReplayController.h"
#include "game/online/ReplayGUI.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Level.h"

namespace game {
namespace {

std::vector<Replay> List(int n, int own_pos = 0, int own_id = 42) {
    std::vector<Replay> list;
    for (int pos = 1; pos <= n; ++pos)
        list.push_back(Replay{pos, 100 + pos, pos == own_pos ? own_id : 500 + pos,
                              "Racer " + std::to_string(pos), 6000 + 100 * pos, 1000 - pos, ""});
    return list;
}

TEST(ReplayListLinesTest, TheListEndsWithThePlayersLineWhenItStandsBelowTheLinesShown) {
    const struct {
        const char* what;
        std::vector<Replay> list;
        int visible;
        int player;
        int first;
    } cases[] = {
        {"ten, six shown, the player ninth", List(10, 9), 6, 42, 3},
        {"the player among the first six", List(10, 4), 6, 42, 0},
        {"the player sixth: just in", List(10, 6), 6, 42, 0},
        {"the player last of twenty", List(20, 20), 10, 42, 10},
        {"no player yet (id 0) matches no line", List(10, 9, 0), 6, 0, 0},
        {"not on the list", List(10), 6, 42, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplayController::FirstShownLine(c.list, c.visible, c.player), c.first) << c.what;

    // With two own entries beyond the lines shown the last one decides.
    std::vector<Replay> twice = List(12, 8);
    twice[10].user_id = 42;
    EXPECT_EQ(ReplayController::FirstShownLine(twice, 6, 42), 5);
}

TEST(ReplayListLinesTest, LinesFitTheBackgroundAndTheListLength) {
    EXPECT_EQ(ReplayController::VisibleLines(6.6f, 20), 10);  // (6.6 - 0.6) / 0.565 = 10.6
    EXPECT_EQ(ReplayController::VisibleLines(6.6f, 4), 4);
    EXPECT_EQ(ReplayController::VisibleLines(1.16f, 20), 0);  // 0.99 of a line
    EXPECT_EQ(ReplayController::VisibleLines(1.17f, 20), 1);
    EXPECT_EQ(ReplayController::VisibleLines(0.2f, 20), 0);  // never below none
}

TEST(ReplayListLinesTest, ALineShowsItsPlaceNameAndTime) {
    const struct {
        int pos;
        const char* name;
        const char* text;
    } names[] = {
        {1, "Ann", "1.  Ann"},
        {3, "Thirteen char", "3.  Thirteen char.."},    // 17 characters: the 17 and ".."
        {3, "Twelve chars", "3.  Twelve chars"},        // 16: whole
        {12, "Übermäßig lang", "12.  Übermäßig la.."},  // characters, not bytes
    };
    for (const auto& n : names) {
        Replay r;
        r.pos = n.pos;
        r.name = n.name;
        EXPECT_EQ(ReplayController::PositionText(r), n.text);
    }
    EXPECT_EQ(ReplayController::TimeText(5900), "0:59.00");
    EXPECT_EQ(ReplayController::TimeText(6537), "1:05.37");
    EXPECT_EQ(ReplayController::TimeText(12607), "2:06.07");
}

class ReplayListTest : public test::LoadedGameTest<> {
protected:
    void SetUp() override {
        LoadedGameTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ReplayController::I);
        rc_ = ReplayController::I.get();
        level_ = Menu::I->levels[1].get();
        Main::current_level = level_;
        BridgePHP::player.id = 42;
    }

    std::vector<ReplayGUI*> Lines() const { return rc_->Lines(); }

    ReplayController* rc_ = nullptr;
    Level* level_ = nullptr;
};

TEST_F(ReplayListTest, AReceivedListFillsTheLinesThatFitEndingWithThePlayersOwnInOrange) {
    rc_->LoadReplayFromWWW(level_, List(14, 13));
    const std::vector<ReplayGUI*> lines = Lines();
    ASSERT_EQ(lines.size(), 10u);  // the background is 6.6 high
    // Thirteenth of fourteen with ten shown: from the fourth to the thirteenth.
    EXPECT_EQ(lines.front()->r_pos_name->text(), "4.  Racer 4");
    EXPECT_EQ(lines.front()->r_time->text(), "1:04.00");
    EXPECT_EQ(lines.front()->r_points->text(), "996");
    EXPECT_EQ(lines.back()->r_pos_name->text(), "<color=#F75C32>13.  Racer 13</color>");
    EXPECT_EQ(lines.back()->r_time->text(), "<color=#F75C32>1:13.00</color>");
    for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k]->gameObject()->name(), "replay_line_gui");
        EXPECT_NEAR(lines[k]->transform()->localPosition().y, -(0.8f + 0.55f * k), 1e-5) << k;
        EXPECT_FALSE(lines[k]->r_selected->activeSelf());
    }
    // A list that arrives for another level is kept for it but not shown.
    rc_->LoadReplayFromWWW(Menu::I->levels[2].get(), List(3));
    EXPECT_EQ(Lines().size(), 10u);
}

TEST_F(ReplayListTest, AListIsTakenFromTheCacheForAMinuteOfGameTime) {
    rc_->LoadReplayFromWWW(level_, List(3));
    rc_->CleanReplayPanel();
    Frames(1);
    rc_->replay.clear();
    rc_->LoadReplay(level_);
    EXPECT_EQ(rc_->replay.size(), 3u) << "fresh: shown from the cache";
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_FALSE(BridgePHP::is_loading);
}

TEST_F(ReplayListTest, ChoosingALineMarksItAndLightsTheGhostGoOnlyWithItsPath) {
    std::vector<Replay> list = List(3, 2);
    list[0].path = "1i0i0i1i2i0";
    rc_->LoadReplayFromWWW(level_, list);
    std::vector<ReplayGUI*> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    engine::GameObject* ghost_go = Menu::I->map_go_with_ghost.get();
    ASSERT_TRUE(ghost_go);
    auto ready = [&] {
        for (engine::Transform* child : ghost_go->transform()->children())
            if (child->gameObject()->name() == "ghost_ready") return child->gameObject()->activeSelf();
        ADD_FAILURE() << "the ghost GO has no ghost_ready";
        return false;
    };
    auto ghost_colour = [&] {
        return ghost_go->GetComponentInChildren<engine::MeshRenderer>(true)->material()->data.color;
    };
    Menu::I->SetStatusButtonGHOST(false);

    // While a request runs nothing is chosen.
    BridgePHP::is_loading = true;
    rc_->SelectReplay(lines[0]->gameObject());
    EXPECT_FALSE(ReplayController::current_replay);
    EXPECT_FALSE(lines[0]->r_selected->activeSelf());
    BridgePHP::is_loading = false;

    rc_->SelectReplay(lines[0]->gameObject());
    ASSERT_TRUE(ReplayController::current_replay);
    EXPECT_EQ(ReplayController::current_replay->id, 101);
    EXPECT_TRUE(lines[0]->r_selected->activeSelf());
    EXPECT_FALSE(lines[1]->r_selected->activeSelf());
    EXPECT_FLOAT_EQ(ghost_colour().a, 1.0f);
    EXPECT_TRUE(ready());

    // The player's own line: marked grey; without its path the GO waits for the download.
    rc_->SelectReplay(lines[1]->gameObject());
    EXPECT_EQ(ReplayController::current_replay->user_id, 42);
    EXPECT_TRUE(lines[1]->r_selected->activeSelf());
    EXPECT_FALSE(lines[0]->r_selected->activeSelf());
    EXPECT_FLOAT_EQ(
        lines[1]->r_selected->GetComponentInChildren<engine::MeshRenderer>(true)->material()->data.color.r,
        0.5f);
    EXPECT_LT(ghost_colour().a, 0.5f);
    EXPECT_FALSE(ready());
    ReplayController::OnReplayPathReceived("1i0i0i1i3i0");
    EXPECT_EQ(ReplayController::current_replay->path, "1i0i0i1i3i0");
    EXPECT_FLOAT_EQ(ghost_colour().a, 1.0f);
    EXPECT_TRUE(ready());
}

TEST_F(ReplayListTest, TheGhostMarkersOfTheMapRockWithGameTime) {
    Menu::I->levels[0]->SetPoints(100);
    level_->SetPoints(100);
    Menu::I->w_map->Show();
    engine::Transform* marker = level_->ghost_trans.get();
    ASSERT_TRUE(marker);
    // The map may first reveal the road to the level.
    for (int i = 0; i < 600 && !marker->gameObject()->activeInHierarchy(); ++i) Frames(1);
    ASSERT_TRUE(marker->gameObject()->activeInHierarchy());
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // 7 + 10 sin t degrees: from -3 (read back as 357) to 17.
        const double want =
            std::fmod(7 + 10 * std::sin(static_cast<double>(engine::Time::time())) + 360, 360);
        EXPECT_NEAR(marker->localRotation().eulerAngles().z, want, 0.05) << engine::Time::time();
    }
}

}  // namespace
}  // namespace game
