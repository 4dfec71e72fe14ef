// The profile's secure integers: a value and its companion hash, bound to the game secret and
// the device id, that fall back silently to their defaults when tampered with.
#include <cstdint>
#include <string>

#include "GameTestSupport.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"

namespace game::test {
namespace {

using engine::PlayerPrefs;

class ProfileSecureTest : public GameTest {};

TEST_F(ProfileSecureTest, AFreshReadGivesTheDefaultAndWritesNothing) {
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 0), 0);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("car_last_bought_id", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("co"));
    EXPECT_FALSE(PlayerPrefs::HasKey("co_hash"));
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(ProfileSecureTest, AWrittenValueReadsBackWithItsHashBesideIt) {
    Main::SET_SecurePlayersPrefs("co", 150);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 0), 150);
    EXPECT_EQ(PlayerPrefs::GetInt("co"), 150);
    EXPECT_EQ(PlayerPrefs::GetString("co_hash"), Main::CalculateFastHash(std::string("150") + kTestSecret));
}

TEST_F(ProfileSecureTest, ATamperedValueFallsBackToTheDefaultAndIsRepaired) {
    Main::SET_SecurePlayersPrefs("co", 150);
    PlayerPrefs::SetInt("co", 9999);  // edited outside the game

    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 0), 0);
    // The default is written back with a matching hash, so the next read is quiet.
    EXPECT_EQ(PlayerPrefs::GetInt("co", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("co_hash"), Main::SecureHashOf(0));
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 7), 0);
    EXPECT_TRUE(Errors().empty()) << ErrorText();  // tampering is silent
}

TEST_F(ProfileSecureTest, AMissingHashReadsAsTheDefault) {
    Main::SET_SecurePlayersPrefs("l3", 420);
    PlayerPrefs::DeleteKey("l3_hash");
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l3", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetString("l3_hash"), Main::SecureHashOf(0));
}

TEST_F(ProfileSecureTest, NegativeValuesRoundTrip) {
    Main::SET_SecurePlayersPrefs("rm", -5);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("rm", 0), -5);
    // The minus sign is hashed too: the positive value's hash does not pass.
    PlayerPrefs::SetInt("rm", 5);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("rm", 0), 0);
}

TEST_F(ProfileSecureTest, AHashCopiedFromAnotherKeyStillMatchesItsValue) {
    // The hash covers the value, not the key: copying both value and hash moves a value over.
    Main::SET_SecurePlayersPrefs("co", 300);
    PlayerPrefs::SetInt("gf", 300);
    PlayerPrefs::SetString("gf_hash", PlayerPrefs::GetString("co_hash"));
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("gf", 24), 300);
    // A value copied without its hash does not.
    PlayerPrefs::SetInt("car_last_id", 300);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("car_last_id", 0), 0);
}

TEST_F(ProfileSecureTest, DeletingASecureKeyLeavesItsHashAndReadsTheDefault) {
    Main::SET_SecurePlayersPrefs("co", 150);
    Main::DELETE_KeyPlayerPrefs("co");
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs("co"));
    EXPECT_TRUE(Main::HAS_KeyPlayersPrefs("co_hash"));
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 33), 33);
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs("co"));  // an absent key is not created by a read
}

TEST_F(ProfileSecureTest, AValueWrittenWithAnotherSecretFailsItsCheck) {
    Main::secret_my = "an-older-build-secret";
    Main::SET_SecurePlayersPrefs("co", 500);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 0), 500);

    Main::secret_my = "this-build-secret";
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 0), 0);
}

TEST_F(ProfileSecureTest, TheFirstReadLoadsTheSecretFromTheContent) {
    Main::secret_my.clear();
    Main::GET_SecurePlayersPrefs("co", 0);
    EXPECT_EQ(Main::secret_my, kTestSecret);
}

TEST_F(ProfileSecureTest, TheSecretCanBeSetOutsideTheContent) {
    // The user's config file wins over the content, and the environment over both.
    WriteContent("config/rotten-road/rotten-road.ini", "[game]\nsecret = from-the-config\n");
    Main::LoadMainMenu();
    EXPECT_EQ(Main::secret_my, "from-the-config");

    setenv("ROTTEN_ROAD_SECRET", "from-the-environment", 1);
    Main::LoadMainMenu();
    EXPECT_EQ(Main::secret_my, "from-the-environment");

    unsetenv("ROTTEN_ROAD_SECRET");
    WriteContent("config/rotten-road/rotten-road.ini", "[game]\nsecret =\n");  // empty: ignored
    Main::LoadMainMenu();
    EXPECT_EQ(Main::secret_my, kTestSecret);
}

TEST_F(ProfileSecureTest, ValuesWrittenWithoutTheSecretFailOnceItIsAvailable) {
    std::filesystem::remove(content_ / "data" / "MainMenu.json");
    engine::Resources::ClearCache();
    Main::secret_my.clear();
    Main::SET_SecurePlayersPrefs("co", 300);
    // Without the asset the secret stays empty: the read retries, logs, and still agrees
    // with the write, which hashed without a secret.
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 0), 300);
    EXPECT_TRUE(Main::secret_my.empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Error getting MainMenu in Main: ")) << ErrorText();

    WriteContent("data/MainMenu.json", R"({"scrt": "late-secret", "gggl": ""})");
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 0), 0);
    EXPECT_EQ(Main::secret_my, "late-secret");
}

TEST_F(ProfileSecureTest, TheDeviceIdIsPartOfTheHash) {
    Device().android_id = "device-a";
    Main::SET_SecurePlayersPrefs("co", 1200);
    EXPECT_EQ(PlayerPrefs::GetString("co_hash"),
              Main::CalculateFastHash(std::string("1200") + kTestSecret + "device-a"));
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 0), 1200);

    // The same profile on another device: every secure value falls back.
    Main::android_id.reset();
    Main::android_id_init = false;
    Device().android_id = "device-b";
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("co", 0), 0);
}

TEST_F(ProfileSecureTest, AnUnsetDeviceIdAddsNothing) {
    Main::SET_SecurePlayersPrefs("co", 77);  // the fake device has no Android id
    EXPECT_TRUE(Main::android_id_init);
    EXPECT_FALSE(Main::android_id.has_value());
    EXPECT_EQ(PlayerPrefs::GetString("co_hash"), Main::CalculateFastHash(std::string("77") + kTestSecret));
}

TEST_F(ProfileSecureTest, TheDeviceIdIsAskedForOncePerRun) {
    FakeDevice& device = Device();
    device.android_id = "first";
    Main::InitAndroidID();
    device.android_id = "second";
    Main::InitAndroidID();
    EXPECT_EQ(Main::android_id.value_or(""), "first");
}

TEST_F(ProfileSecureTest, PlainWrappersReadStoredValuesOrTheirDefaults) {
    EXPECT_EQ(Main::GET_NormalPlayersPrefsInt("server_fuel", 24), 24);
    PlayerPrefs::SetInt("server_fuel", 30);
    EXPECT_EQ(Main::GET_NormalPlayersPrefsInt("server_fuel", 24), 30);  // no hash needed

    EXPECT_EQ(Main::GET_NormalPlayersPrefsString("player_name", "none"), "none");
    Main::SET_NormalPlayersPrefsString("player_name", "Bonecrusher");
    EXPECT_EQ(Main::GET_NormalPlayersPrefsString("player_name", "none"), "Bonecrusher");

    Main::DELETE_ALLPlayerPrefs();
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

// --- the fast hash ----------------------------------------------------------------------------

// The seed and multiplier are baked into every saved profile: changing either would reset every
// player's coins and progress, so they are pinned here.
constexpr uint64_t kSeed = 5940094476791730788ull;

TEST(ProfileFastHashTest, TheEmptyTextGivesTheSeedInDecimal) {
    EXPECT_EQ(Main::CalculateFastHash(""), std::to_string(kSeed));
}

// Digests worked out apart from the game (each UTF-16 unit added, then multiplied by
// 1099511628211, wrapping at 64 bits): a change of seed, multiplier, order or unit breaks them.
TEST(ProfileFastHashTest, KnownTextsGiveTheirKnownDigests) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"1", "9346507204560573231"},
        {"12", "15973202939918396883"},
        {"21", "15974158415523123017"},  // order matters
        {"-5abc", "10884405236042833614"},
        {"1200rr-7f3c9a", "12751093745336816929"},
        {"\xC3\xA9", "9346709514700164055"},           // "é": one UTF-16 unit, not two UTF-8 bytes
        {"\xD0\x96", "9347603417653899598"},           // "Ж" likewise
        {"\xF0\x9F\x98\x80", "13601659723388932297"},  // U+1F600: the surrogate pair D83D DE00
    };
    for (const Case& c : cases) EXPECT_EQ(Main::CalculateFastHash(c.text), c.digest) << c.text;
}

}  // namespace
}  // namespace game::test
