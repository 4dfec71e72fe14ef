// Sharing on a desktop: where the pictures folder is, saving into it without overwriting, and
// text made safe for a share page's address.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/services/Share.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets the three variables the folder depends on for one test and puts them back after.
class ShareFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVars) saved_[Index(name)] = Get(name);
        dir_ = fs::temp_directory_path() / ("rr-share-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        for (const char* name : kVars) Set(name, saved_[Index(name)]);
        fs::remove_all(dir_);
    }
    static std::optional<std::string> Get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    static size_t Index(const char* name) {
        for (size_t i = 0; i < 3; ++i)
            if (std::string(kVars[i]) == name) return i;
        return 0;
    }
    static constexpr const char* kVars[3] = {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"};
    std::optional<std::string> saved_[3];
    fs::path dir_;
};

TEST_F(ShareFolderTest, TheFolderComesFromTheEnvironmentThenUserDirsThenHome) {
    const fs::path home = dir_ / "home", config = dir_ / "config";
    fs::create_directories(config);
    struct Case {
        const char* name;
        std::optional<std::string> pictures, config_home, user_dirs_line;
        bool has_home;
        fs::path expected;
    };
    const Case cases[] = {
        {"the variable wins", (dir_ / "direct").string(), config.string(), "XDG_PICTURES_DIR=\"$HOME/Fotos\"",
         true, dir_ / "direct"},
        {"user-dirs with $HOME", std::nullopt, config.string(), "XDG_PICTURES_DIR=\"$HOME/Fotos\"", true,
         home / "Fotos"},
        {"user-dirs with a whole path", std::nullopt, config.string(),
         "XDG_PICTURES_DIR=\"" + (dir_ / "abs").string() + "\"", true, dir_ / "abs"},
        {"a relative entry is ignored", std::nullopt, config.string(), "XDG_PICTURES_DIR=\"Fotos\"", true,
         home / "Pictures"},
        {"no user-dirs file", std::nullopt, (dir_ / "none").string(), std::nullopt, true, home / "Pictures"},
        {"no home at all", std::nullopt, (dir_ / "none").string(), std::nullopt, false, fs::path()},
    };
    for (const Case& c : cases) {
        Set("XDG_PICTURES_DIR", c.pictures);
        Set("XDG_CONFIG_HOME", c.config_home);
        Set("HOME", c.has_home ? std::optional<std::string>(home.string()) : std::nullopt);
        fs::remove(config / "user-dirs.dirs");
        if (c.user_dirs_line)
            std::ofstream(config / "user-dirs.dirs")
                << "# written by a test\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                << *c.user_dirs_line << "\n";
        EXPECT_EQ(PicturesFolder(), c.expected) << c.name;
    }
}

TEST_F(ShareFolderTest, SavingMakesTheFolderAndNeverOverwritesAnEarlierPicture) {
    Set("XDG_PICTURES_DIR", (dir_ / "new" / "Pictures").string());
    const fs::path source = dir_ / "shot.png";
    std::ofstream(source) << "not really a png, but bytes to copy";
    const fs::path first = SaveToPictures(source, "rotten-road");
    const fs::path second = SaveToPictures(source, "rotten-road");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), dir_ / "new" / "Pictures");
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_EQ(fs::file_size(first), fs::file_size(source));
    EXPECT_EQ(fs::file_size(second), fs::file_size(source));
}

TEST_F(ShareFolderTest, ASaveThatCannotBeMadeSaysSoAndGivesNoPath) {
    // A file where the folder should be.
    std::ofstream(dir_ / "taken") << "x";
    Set("XDG_PICTURES_DIR", (dir_ / "taken").string());
    std::ofstream(dir_ / "shot.png") << "x";
    EXPECT_TRUE(SaveToPictures(dir_ / "shot.png", "rotten-road").empty());
    Set("XDG_PICTURES_DIR", (dir_ / "ok").string());
    EXPECT_TRUE(SaveToPictures(dir_ / "missing.png", "rotten-road").empty()) << "no source picture";
}

TEST(ShareUrlTest, OnlyTheUnreservedCharactersStandAsTheyAre) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Rotten-Road_2.0~", "Rotten-Road_2.0~"},
        {"Zombies 0, my car 1.", "Zombies%200%2C%20my%20car%201."},
        {"#RottenRoad", "%23RottenRoad"},
        {"a&b=c?d/e", "a%26b%3Dc%3Fd%2Fe"},
        {"\xC3\xBC", "%C3%BC"},  // one UTF-8 letter, byte by byte
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
