// The game's real start: the loader scene from the content folder, run for a frame.
#include <string>

#include "GameTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

using engine::SceneManager;

class LoaderSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseRepoContent();
        ASSERT_TRUE(SceneManager::LoadBuildSettings(RepoContent() / "build.json"));
        SceneManager::LoadSceneNow("loader");
        ASSERT_TRUE(Menu::I) << ErrorText();
        engine::World::Get().Frame();
    }
};

TEST_F(LoaderSceneTest, TheFirstFrameLoadsTheGarage) {
    EXPECT_EQ(SceneManager::GetActiveScene().name, "garage");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(engine::GameObject::Find("garage_room"), nullptr);
    EXPECT_TRUE(Errors().empty()) << ErrorText();
}

TEST_F(LoaderSceneTest, TheMenuSurvivesWithMainAsItsChild) {
    ASSERT_TRUE(Menu::I);
    EXPECT_TRUE(Menu::I->gameObject()->persistent());
    ASSERT_TRUE(Main::I);
    EXPECT_EQ(Main::I->transform()->parent(), Menu::I->transform());
    EXPECT_TRUE(Main::I->gameObject()->persistent());
    EXPECT_EQ(Main::I->cars.size(), 10u);
    EXPECT_FALSE(Main::secret_my.empty());
}

TEST_F(LoaderSceneTest, TheFirstGarageLoadShowsTheTitleMenu) {
    ASSERT_TRUE(Menu::I->w_main_menu);
    EXPECT_TRUE(Menu::I->w_main_menu->IsCurrent());
    EXPECT_FALSE(Menu::is_first_load_garage);
    EXPECT_TRUE(Menu::is_garage);
    EXPECT_FALSE(Main::isShowGDPR);
    EXPECT_TRUE(Main::isTouch);
}

TEST_F(LoaderSceneTest, TheTranslationLayerHasNineLanguages) {
    ASSERT_TRUE(Translate::I);
    ASSERT_EQ(Translate::I->languages.size(), 9u);
    EXPECT_EQ(Translate::I->languages[0].system_name, "English");
    // The fake device speaks English: the level names are translated.
    EXPECT_EQ(Translate::I->DoTranslate("LEVEL"), "Level");
}

TEST_F(LoaderSceneTest, EveryLevelSitsAtItsIdAndTheFamiliesAreLinked) {
    const auto& levels = Menu::I->levels;
    ASSERT_EQ(levels.size(), 34u);
    for (size_t j = 0; j < levels.size(); ++j) {
        ASSERT_TRUE(levels[j]) << j;
        EXPECT_EQ(levels[j]->id, static_cast<int>(j));
        if (!levels[j]->is_story()) {
            EXPECT_TRUE(levels[j]->unlocked_after_lvl) << "level " << j;
        }
    }
    // A road on level 0 would start a reveal that never completes.
    EXPECT_FALSE(levels[0]->road_renderer);
    for (size_t j = 1; j <= 8; ++j) EXPECT_TRUE(levels[j]->road_renderer) << j;
}

TEST_F(LoaderSceneTest, AFreshProfileOpensOnlyTheLevelsWithoutAPredecessor) {
    for (auto& level : Menu::I->levels) {
        const bool open = level->IsOpen();
        // Level 0 and the story levels without a link (the scrapyard) are open from the start.
        const bool expected = level->id == 0 || level->id == 12;
        EXPECT_EQ(open, expected) << level->id;
    }
}

TEST_F(LoaderSceneTest, FinishingTheFirstLevelOpensAndRevealsTheSecond) {
    Level* zero = Menu::I->levels[0].get();
    Level* one = Menu::I->levels[1].get();
    zero->SetPoints(150);
    Level::last_finished = 0;
    // Back from the race the garage opens on the map, which refreshes every level.
    ASSERT_TRUE(Menu::I->w_map);
    Menu::I->w_map->Show();
    for (auto& level : Menu::I->levels) level->UpdateParams();
    EXPECT_TRUE(one->IsOpen());
    EXPECT_TRUE(one->road_reveal_running());
    EXPECT_FALSE(zero->road_reveal_running());
    for (int i = 0; i < 60; ++i) engine::World::Get().Frame();
    EXPECT_TRUE(one->is_already_animated());
    EXPECT_EQ(one->name_label->text(), "Level 1");
}

}  // namespace
}  // namespace game::test
