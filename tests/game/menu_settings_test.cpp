// The sound and music switches: what a toggle stores (the negation, as the flag stood before),
// what it stops or starts, and that a redraw alone changes nothing.
#include <gtest/gtest.h>

#include "LoadedGameTest.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"

namespace game::test {
namespace {

using MenuSettingsTest = LoadedGameTest<>;

TEST_F(MenuSettingsTest, MusicToggleStoresTheNegationAndStopsAndRestartsTheMenuMusic) {
    ASSERT_TRUE(Main::isMusic) << "a fresh profile starts with music on";
    ASSERT_TRUE(SoundScript::IsPlaying(SoundScript::MenuMusic)) << "the garage plays its music";

    Menu::I->ChangeMusic(true);
    EXPECT_FALSE(Main::isMusic);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsMusic, -1), 1);
    EXPECT_FALSE(SoundScript::IsPlaying(SoundScript::MenuMusic));

    Menu::I->ChangeMusic(false);  // a redraw reads the profile back and keeps it off
    EXPECT_FALSE(Main::isMusic);

    Menu::I->ChangeMusic(true);
    EXPECT_TRUE(Main::isMusic);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsMusic, -1), 0);
    EXPECT_TRUE(SoundScript::IsPlaying(SoundScript::MenuMusic)) << "in the garage the menu music comes back";
}

TEST_F(MenuSettingsTest, SoundToggleStoresTheNegationAndRedrawLeavesTheFlag) {
    ASSERT_TRUE(Main::isSound);
    Menu::I->ChangeSound(true);
    EXPECT_FALSE(Main::isSound);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsSound, -1), 1);
    Menu::I->ChangeSound(false);
    EXPECT_FALSE(Main::isSound);
    Menu::I->ChangeSound(true);
    EXPECT_TRUE(Main::isSound);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsSound, -1), 0);
}

}  // namespace
}  // namespace game::test
