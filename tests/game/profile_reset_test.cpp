// The profile reset: everything goes, except (when asked) the player's settings.
#include <string>

#include "GameTestSupport.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

using engine::PlayerPrefs;

// Fills a profile through Main's wrappers, resets it through the menu, and looks at what is left
// in PlayerPrefs and what was sent to Analytics. The first argument of ResetProfile keeps the
// settings and the second sends the event. Secure values are stored with a companion hash key, so
// a reset has to treat the two together.
class ProfileResetTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        menu = MakeMenu();
    }
    Menu* menu = nullptr;
};

TEST_F(ProfileResetTest, WithSettingsKeepsSoundAndConsentAndDropsTheRest) {
    Main::SET_SecurePlayersPrefs("isSound", 1);
    Main::SET_SecurePlayersPrefs("GFX", 0);
    Main::SET_SecurePlayersPrefs("co", 500);
    Main::SET_SecurePlayersPrefs("gdpr", 1);

    menu->ResetProfile(true, false);

    EXPECT_EQ(Main::GET_SecurePlayersPrefs("isSound", 0), 1);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("gdpr", 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("GFX"));
    EXPECT_FALSE(PlayerPrefs::HasKey("co"));
    // A secure key and its hash are two separate entries, so the reset must drop both.
    EXPECT_FALSE(PlayerPrefs::HasKey("co_hash"));
}

TEST_F(ProfileResetTest, WithSettingsDoesNotCreateSettingsThatWereNeverStored) {
    Main::SET_SecurePlayersPrefs("isSound", 1);
    menu->ResetProfile(true, false);
    // Saving and restoring must not turn an absent setting into a stored one, neither the value
    // nor its hash.
    for (const char* key :
         {"isMusic", "isFPS", "isLogs", "isTiltWithButtons", "lang", "is_notifications", "rm", "gdpr"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_FALSE(PlayerPrefs::HasKey(std::string(key) + "_hash")) << key;
    }
}

struct KeptCase {
    const char* key;
    bool kept;
};

TEST_F(ProfileResetTest, WithSettingsKeepsExactlyTheSettingsKeys) {
    const KeptCase cases[] = {
        {"rm", true},
        {"isSound", true},
        {"isMusic", true},
        {"isFPS", true},
        {"isLogs", true},
        {"isTiltWithButtons", true},
        {"lang", true},
        {"is_notifications", true},
        {"gdpr", true},
        {"co", false},
        {"gf", false},
        {"GFX", false},
        {"is_vibro_enabled", false},
        {"car_last_id", false},
        {"cheat", false},
        {"rewarded_item_id", false},
        {"is_first_sync", false},
        {"c1", false},
        {"c0hp", false},
        {"l4", false},
        {"l4att", false},
        {"a3", false},
        {"h1", false},
    };
    // Every key gets the same value 1, so a key survives because of its name and not because of
    // what it holds.
    for (const auto& c : cases) Main::SET_SecurePlayersPrefs(c.key, 1);
    Main::SET_NormalPlayersPrefsString("player_name", "Bonecrusher");
    Main::SET_NormalPlayersPrefsString("fuel_time", "6/15/2025 9:00:00 AM");

    menu->ResetProfile(true, false);

    for (const auto& c : cases) {
        EXPECT_EQ(PlayerPrefs::HasKey(c.key), c.kept) << c.key;
        if (c.kept) {
            // Read through the secure getter with default 0: a kept value whose hash no longer
            // matched would come back as 0, not 1.
            EXPECT_EQ(Main::GET_SecurePlayersPrefs(c.key, 0), 1) << c.key;
        }
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("player_name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("fuel_time"));
}

TEST_F(ProfileResetTest, KeptSettingsKeepTheirValuesIncludingNegativeOnes) {
    Main::SET_SecurePlayersPrefs("rm", -1);  // never ask for a review again
    Main::SET_SecurePlayersPrefs("lang", 6);
    Main::SET_SecurePlayersPrefs("is_notifications", 0);
    menu->ResetProfile(true, false);
    // The default 0 differs from the stored -1, so a lost or rejected value would show.
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("rm", 0), -1);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("lang", 0), 6);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("is_notifications", 1), 0);
}

TEST_F(ProfileResetTest, ConsentIsOnlyCarriedOverWhenGiven) {
    // A stored 0 is dropped like an absent key, whereas the 1 in the first test is kept.
    Main::SET_SecurePlayersPrefs("gdpr", 0);
    menu->ResetProfile(true, false);
    EXPECT_FALSE(PlayerPrefs::HasKey("gdpr"));
}

TEST_F(ProfileResetTest, WithoutSettingsEverythingGoes) {
    Main::SET_SecurePlayersPrefs("isSound", 1);
    Main::SET_SecurePlayersPrefs("gdpr", 1);
    Main::SET_SecurePlayersPrefs("co", 500);
    Main::SET_NormalPlayersPrefsString("player_name", "Bonecrusher");
    menu->ResetProfile(false, false);
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(ProfileResetTest, ClearsTheCurrentLevel) {
    Level* level = MakeBareLevel(3);
    Main::current_level = level;
    menu->ResetProfile(true, false);
    EXPECT_FALSE(Main::current_level);
}

TEST_F(ProfileResetTest, TheEventCountsCompletedLevelsOtherThanTheRandomOne) {
    MakeBareLevel(0)->SetPoints(120);
    MakeBareLevel(1)->SetPoints(80);
    MakeBareLevel(2);  // never completed
    Level* random = MakeBareLevel(9);
    random->is_random_lvl = true;
    // The random level has points, so only its flag keeps it out of the count: levels 0 and 1
    // count, level 2 has no points, and the total is 2.
    random->SetPoints(300);

    menu->ResetProfile(true, true);

    bool design = false, custom = false;
    // The same reset goes to two sinks in different forms: the design event carries the count in
    // its name, the custom one as a parameter.
    for (const auto& e : engine::Analytics::Sent()) {
        if (e.sink == "design" && e.name == "ResetProfile:2") design = true;
        if (e.sink == "custom" && e.name == "ResetProfile") {
            custom = true;
            // std::get throws if the parameter holds another type, so the count must be stored as
            // int64_t.
            EXPECT_EQ(std::get<int64_t>(e.parameters.at("complete_lvls")), 2);
        }
    }
    EXPECT_TRUE(design);
    EXPECT_TRUE(custom);
    EXPECT_FALSE(PlayerPrefs::HasKey("l0"));
}

TEST_F(ProfileResetTest, NoEventUnlessAsked) {
    MakeBareLevel(0)->SetPoints(120);
    menu->ResetProfile(true, false);
    // rfind with position 0 returns 0 only when the name begins with the text, which also covers
    // "ResetProfile:2".
    for (const auto& e : engine::Analytics::Sent()) EXPECT_NE(e.name.rfind("ResetProfile", 0), 0u) << e.name;
}

TEST_F(ProfileResetTest, SaveValuesStandInForAbsentKeys) {
    // The marker for an absent key is a number no real setting here uses, so a stored 0 or -1 can
    // be told from nothing stored.
    EXPECT_EQ(menu->GetPlayerPrefsForSave("isMusic"), menu->pp_save_empty_value);
    EXPECT_EQ(menu->pp_save_empty_value, -666);
    Main::SET_SecurePlayersPrefs("isMusic", 1);
    EXPECT_EQ(menu->GetPlayerPrefsForSave("isMusic"), 1);
}

}  // namespace
}  // namespace game::test
