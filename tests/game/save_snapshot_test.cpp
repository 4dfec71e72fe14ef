// The cloud-save snapshot of the real game's profile, and the comparison window with the effects
// of each choice, on the loaded loader scene without a server.
#include <gtest/gtest.h>

#include <string>

#include "LoadedGameTest.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/online/BridgePHP.h"
#include "game/online/BridgePHPSaves.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

class SaveSnapshotTest : public LoadedGameTest<> {
protected:
    void SetUp() override {
        LoadedGameTest<>::SetUp();
        Frames(10);  // the bridge has joined the menu
        Main::DELETE_ALLPlayerPrefs();
        for (auto& level : Menu::I->levels)
            if (level) level->GetCurrentPoints();
    }
    static void Set(const char* key, int value) { Main::SET_SecurePlayersPrefs(key, value); }
    static std::string Snapshot() { return BridgeSaves::Snapshot(); }
};

TEST_F(SaveSnapshotTest, AProfileWithoutProgressHasNoMembersAndGlobalKeysComeLastInTheirOrder) {
    EXPECT_EQ(Snapshot(), "{}");
    Set(keys::kCoins, 250);
    Set(keys::kGlobalFuel, 5);
    EXPECT_EQ(Snapshot(), R"({"gf":5,"co":250})");
    Set(keys::kCheat, 1);
    Set(keys::kRateMe, -1);
    EXPECT_EQ(Snapshot(), R"({"gf":5,"co":250,"rm":-1,"cheat":1})");
}

TEST_F(SaveSnapshotTest, LevelKeysFollowTheirKind) {
    // Every per-level key the profile may hold, for a story level, the tutorial, the survival
    // level, a halloween level and a transport level.
    for (int id : {0, 3, 10, 22, 31}) {
        const std::string l = "l" + std::to_string(id);
        Set(l.c_str(), 100 + id);
        for (const char* suffix : {"att", "d", "t", "t0", "t1", "t2", "p", "c"})
            Set((l + suffix).c_str(), id * 10 + static_cast<int>(std::string(suffix).size()));
    }
    Set("l5att", 4);  // attempts without points: the level is left out
    for (auto& level : Menu::I->levels) level->GetCurrentPoints();
    EXPECT_EQ(
        Snapshot(),
        "{\"l0\":100,\"l0att\":3,"
        "\"l3\":103,\"l3att\":33,\"l3d\":31,\"l3t\":31,\"l3t0\":32,\"l3t1\":32,\"l3t2\":32,"
        "\"l10\":110,\"l10d\":101,"
        "\"l22\":122,\"l22att\":223,\"l22d\":221,\"l22t\":221,\"l22t0\":222,\"l22t1\":222,\"l22t2\":222,"
        "\"l22p\":221,"
        "\"l31\":131,\"l31att\":313,\"l31d\":311,\"l31t\":311,\"l31t0\":312,\"l31t1\":312,\"l31t2\":312,"
        "\"l31c\":311}");
}

TEST_F(SaveSnapshotTest, AchievementsCarsAndHelpPagesComeBeforeTheLevelsWithoutHashes) {
    Set("a1c", 40);  // zombies killed
    Set("a0", 1);
    Set("c2", 1);
    Set("c2hp", 80);
    Set("c2nit", 3);
    Set("c7sd", 2);  // a car not owned: its upgrades are not part of the copy
    Set("h1", 1);
    Set("l1", 500);
    Menu::I->UpdateAchievements();
    Menu::I->UpdateHelpItemsStatus();
    Menu::I->levels[1]->GetCurrentPoints();
    const std::string snapshot = Snapshot();
    const size_t a = snapshot.find("\"a1c\":40"), c = snapshot.find("\"c2\":1"),
                 l = snapshot.find("\"l1\":500"), h = snapshot.find("\"h1\":1");
    ASSERT_NE(a, std::string::npos) << snapshot;
    ASSERT_NE(c, std::string::npos) << snapshot;
    ASSERT_NE(l, std::string::npos) << snapshot;
    ASSERT_NE(h, std::string::npos) << snapshot;
    EXPECT_LT(a, c);
    EXPECT_LT(c, l);
    EXPECT_LT(l, h);
    EXPECT_NE(snapshot.find("\"c2\":1,\"c2hp\":80,\"c2nit\":3"), std::string::npos) << snapshot;
    EXPECT_EQ(snapshot.find("c7"), std::string::npos) << snapshot;
    EXPECT_EQ(snapshot.find("_hash"), std::string::npos) << snapshot;
    // Read back, the copy is the profile's values.
    const auto read = BridgeSaves::Read(snapshot);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at("c2hp"), 80);
}

TEST(SaveSnapshotReadTest, OnlyAFlatObjectOfIntegersReads) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{R"({"co":5,"l1":-3})", true}, {"{}", true},
                 {R"({"co":"5"})", false},      {R"({"co":1.5})", false},
                 {R"([1,2])", false},           {R"({"co":{"x":1}})", false},
                 {"{\"co\":5", false},          {R"({"co":99999999999})", false}};
    for (const auto& c : cases) {
        std::string error;
        const auto read = BridgeSaves::Read(c.text, &error);
        EXPECT_EQ(read.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
    EXPECT_EQ(BridgeSaves::Read(R"({"co":5,"l1":-3})")->at("l1"), -3);
}

class SavesWindowTest : public SaveSnapshotTest {
protected:
    static void Pending(const std::string& json) {
        BridgePHP::save_json = json;
        BridgePHP::save_time = "2026-12-20 18:30";
        BridgePHP::is_need_sync_save_progress = true;
    }
    static std::string Text(const engine::Ref<engine::TextMesh>& label) {
        return label ? label->text() : "?";
    }
    static engine::Color Tint(const engine::Ref<engine::Renderer>& r) {
        return r && r->material() ? r->material()->data.color : engine::Color(0, 0, 0, 0);
    }
};

TEST_F(SavesWindowTest, NothingPendingShowsNothing) {
    EXPECT_FALSE(Menu::I->CheckSaveWindow());
    EXPECT_FALSE(Menu::I->w_saves->IsCurrent());
}

TEST_F(SavesWindowTest, BothCopiesSideBySideAndTheOneWithMoreZombiesLit) {
    Menu& m = *Menu::I;
    Set("a1c", 10);
    Set(keys::kCoins, 75);
    Set("l1", 120);
    m.levels[1]->GetCurrentPoints();
    // Level 9 is the random level, outside the story's points.
    Pending(R"({"a1c":40,"co":900,"l0":100,"l1":250,"l9":999})");
    ASSERT_TRUE(m.CheckSaveWindow());
    EXPECT_TRUE(m.w_saves->IsCurrent());
    EXPECT_EQ(Text(m.local_zombies_kill), "10");
    EXPECT_EQ(Text(m.local_coins), "75");
    EXPECT_EQ(Text(m.local_grand_total), "120");
    EXPECT_EQ(Text(m.server_zombies_kill), "40");
    EXPECT_EQ(Text(m.server_coins), "900");
    EXPECT_EQ(Text(m.server_grand_total), "350");
    EXPECT_EQ(Text(m.server_save_time), "2026-12-20 18:30");
    const engine::Color green(187 / 255.0f, 243 / 255.0f, 178 / 255.0f, 1);
    EXPECT_NEAR(Tint(m.server_button).g, green.g, 1e-5);
    EXPECT_NEAR(Tint(m.server_button).r, green.r, 1e-5);
    EXPECT_EQ(Tint(m.local_button).r, 1);

    Pending(R"({"a1c":10,"co":1})");
    ASSERT_TRUE(m.CheckSaveWindow());
    EXPECT_EQ(Tint(m.server_button).r, 1);
    EXPECT_EQ(Tint(m.local_button).r, 1);
    EXPECT_EQ(Tint(m.local_button).g, 1);
}

TEST_F(SavesWindowTest, AnUnreadableServerCopyShowsZerosAndOffersOnlyTheDevice) {
    Menu& m = *Menu::I;
    Set("a1c", 3);
    Pending(R"({"co":"lots"})");
    ASSERT_TRUE(m.CheckSaveWindow());
    EXPECT_EQ(Text(m.server_coins), "0");
    EXPECT_EQ(Text(m.server_zombies_kill), "0");
    EXPECT_FALSE(m.server_button->gameObject()->activeSelf());
    // 3 against an unreadable copy's 0: the device's copy is lit.
    EXPECT_NEAR(Tint(m.local_button).r, 187 / 255.0f, 1e-5);
    EXPECT_EQ(Tint(m.server_button).r, 1);
    // Choosing the server copy anyway leaves the profile as it was.
    Set(keys::kCoins, 42);
    m.SETSaves(true);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kCoins, 0), 42);
}

TEST_F(SavesWindowTest, TheServerCopyReplacesTheProgressAndKeepsTheSettings) {
    Menu& m = *Menu::I;
    Set(keys::kCoins, 5);
    Set("l2", 700);
    Set(keys::kIsSound, 1);  // sound switched off on this device
    Pending(R"({"a1c":40,"c3":1,"c3hp":90,"co":900,"l0":100,"l1":250,"gf":4})");
    ASSERT_TRUE(m.CheckSaveWindow());
    m.ConfirmSaves(true);
    EXPECT_TRUE(m.is_selected_server_save);
    ASSERT_TRUE(m.w_saves_confirm);
    EXPECT_EQ(WindowGUI::current_child.get(), m.w_saves_confirm.get());
    m.SETSaves(m.is_selected_server_save);

    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kCoins, 0), 900);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("c3", 0), 1);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("c3hp", 0), 90);
    EXPECT_EQ(m.levels[1]->GetCurrentPoints(), 250);
    EXPECT_EQ(m.levels[2]->GetCurrentPoints(), 0);  // the device's own progress is gone
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsSound, 0), 1);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsFirstSync, 0), 1);
    EXPECT_FALSE(BridgePHP::is_need_sync_save_progress);
    EXPECT_TRUE(BridgePHP::save_json.empty());
    EXPECT_TRUE(BridgePHP::save_keys_and_values.empty());
    EXPECT_TRUE(m.w_main_menu->IsCurrent());
    // Nothing is pending any more: the title menu opens without the choice.
    EXPECT_FALSE(m.CheckSaveWindow());
}

TEST_F(SavesWindowTest, TheDeviceCopyKeepsTheProfileAndAsksToReplaceTheServers) {
    Menu& m = *Menu::I;
    Set(keys::kCoins, 5);
    Set("l2", 700);
    Pending(R"({"a1c":40,"co":900,"l1":250})");
    ASSERT_TRUE(m.CheckSaveWindow());
    m.ConfirmSaves(false);
    EXPECT_FALSE(m.is_selected_server_save);
    m.SETSaves(false);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kCoins, 0), 5);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l2", 0), 700);
    EXPECT_EQ(BridgePHP::last_mode, WWW_MODE::SAVE_RESULTS);
    // Without a server the upload fails, so the next one asks again.
    EXPECT_TRUE(BridgePHP::is_can_save_lower_progress_to_server);
    EXPECT_EQ(BridgePHP::I->BuildFields(WWW_MODE::SAVE_RESULTS, {}).at("is_can_save_lower"), "1");
    EXPECT_FALSE(BridgePHP::is_need_sync_save_progress);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsFirstSync, 0), 1);
}

TEST_F(SavesWindowTest, APendingCopyOpensOverTheTitleMenuTheMapAndTheGarageOnly) {
    Menu& m = *Menu::I;
    Pending(R"({"co":900})");
    m.w_settings->Show();
    EXPECT_TRUE(m.w_settings->IsCurrent());
    m.w_map->Show();
    EXPECT_TRUE(m.w_saves->IsCurrent());
    m.w_garage->Show();
    EXPECT_TRUE(m.w_saves->IsCurrent());
}

}  // namespace
}  // namespace game::test
