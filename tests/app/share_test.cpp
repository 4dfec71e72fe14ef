// Sharing the race shot: after a finish in a real window the results window's preview enlarges,
// "Save" writes the shot into the player's pictures folder (a temporary one here) at the
// screen's size, and a second share replaces the cache copy; a headless race has no picture and
// shares nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "AppRun.h"
#include "engine/render/Texture.h"

namespace app::test {
namespace {

const std::string kScripts = std::string(RR_SOURCE_DIR) + "/tests/scripts/";

// Level 1 raced to its results (the pad walk's first half), then the shot enlarged and saved
// twice; the back key shrinks it to the results again, whose own buttons then answer.
std::string ShareScript() {
    std::ifstream in(kScripts + "pad_walk.txt");
    std::string line, text;
    while (std::getline(in, line)) {
        text += line + "\n";
        if (line == "0 window w_complete") break;
    }
    return text + R"(2 padup a
3 tap complete_screenshot_preview
5 tap screenshot_to_disk
7 tap screenshot_to_disk
8 key escape
9 tap complete_to_garage
0 scene garage
1 quit
)";
}

std::vector<std::filesystem::path> Pngs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".png") found.push_back(e.path());
    return found;
}

engine::Pixels ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Pixels pixels;
    std::string error;
    EXPECT_TRUE(engine::DecodePng(bytes, &pixels, &error)) << file << ": " << error;
    return pixels;
}

class ShareTest : public AppRunTest {};

TEST_F(ShareTest, SaveWritesTheRaceShotAtTheScreensSizeIntoThePicturesFolder) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const auto pictures = dir_ / "Pictures";
    // In a sanitised build the display and GL libraries' own leaks at exit are not ours.
#if defined(__SANITIZE_ADDRESS__)
    const std::string no_leak_check = "ASAN_OPTIONS=detect_leaks=0 ";
#else
    const std::string no_leak_check;
#endif
    const std::string env = no_leak_check + "XDG_PICTURES_DIR=" + pictures.string() +
                            " ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' ";
    AppResult r = Run("--fixed-step --seed 3 --window 960x540 --profile " + Profile() +
                          " --set-pref l0=1 --script " + Script(ShareScript()),
                      env);
    if (r.report.is_null() || r.stderr_text.find("no window could open") != std::string::npos)
        GTEST_SKIP() << "Xvfb gave no usable display: " << r.stderr_text;
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.report["scenes"].back(), "garage") << "the results were back after the enlarged shot";
    // Two saves, two pictures: a save never overwrites the one before.
    const auto saved = Pngs(pictures);
    ASSERT_EQ(saved.size(), 2u) << r.stderr_text;
    for (const auto& file : saved) {
        const engine::Pixels shot = ReadPng(file);
        EXPECT_EQ(shot.width, 960) << file;
        EXPECT_EQ(shot.height, 540) << file;
        // A drawn picture, not an empty one: the logo's orange and the scene's greys differ.
        std::set<uint32_t> colours;
        for (size_t p = 0; p < shot.rgba.size(); p += 4 * 97)
            colours.insert(shot.rgba[p] << 16 | shot.rgba[p + 1] << 8 | shot.rgba[p + 2]);
        EXPECT_GT(colours.size(), 50u) << file;
    }
    // The cache keeps one copy, the last share's.
    const auto cache = Pngs(dir_ / "profile" / "cache");
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache[0].filename(), "rotten_road_img.png");
    EXPECT_EQ(ReadPng(cache[0]).width, 960);
}

TEST_F(ShareTest, AHeadlessRaceHasNoShotAndSharesNothing) {
    const auto pictures = dir_ / "Pictures";
    AppResult r = Run("--headless --seed 3 --profile " + Profile() + " --set-pref l0=1 --script " +
                          Script(R"(0 window w_main_menu
1 pad a
1.5 pad a
0 window w_map
1 pad a
1.5 pad a
2 pad a
3 stick 1,0
3.1 stick 0,0
3.3 pad dpdown
3.5 pad a
0 window w_garage
1 pad a
2 pad a
0 scene level_1
1 pad a
2 paddown a
0 window w_complete
2 padup a
4 quit
)"),
                      "XDG_PICTURES_DIR=" + pictures.string() + " ");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_TRUE(Pngs(pictures).empty());
    EXPECT_TRUE(Pngs(dir_ / "profile" / "cache").empty());
    bool told = false;
    for (const auto& line : r.report["log"])
        told |= line["text"].get<std::string>().find("no picture") != std::string::npos;
    EXPECT_TRUE(told) << "the capture says why there is no picture";
}

}  // namespace
}  // namespace app::test
