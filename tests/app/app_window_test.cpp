// The windowed program: a real window under Xvfb (when it is installed) drawing the garage into a
// screenshot, and the fall back to the headless run when no display is there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/io/Json.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::string error;
};

// A screenshot as RGB rows, read with the engine's own PNG reader.
Picture ReadScreenshot(const fs::path& file) {
    Picture p;
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Pixels pixels;
    if (!engine::DecodePng(bytes, &pixels, &p.error)) {
        if (p.error.empty()) p.error = "not a PNG";
        return p;
    }
    p.width = static_cast<uint32_t>(pixels.width);
    p.height = static_cast<uint32_t>(pixels.height);
    p.rgb.reserve(size_t(p.width) * p.height * 3);
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4)
        p.rgb.insert(p.rgb.end(), pixels.rgba.begin() + i, pixels.rgba.begin() + i + 3);
    return p;
}

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rr-window-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Run(const std::string& prefix, const std::string& args) {
        // In a sanitised build the display and GL libraries' own leaks at exit are not ours.
#if defined(__SANITIZE_ADDRESS__)
        const std::string env = "ASAN_OPTIONS=detect_leaks=0 ";
#else
        const std::string env;
#endif
        std::string command = env + prefix + std::string(RR_BINARY_DIR) + "/rotten-road --profile " +
                              (dir_ / "profile").string() + " " + args + " >" + (dir_ / "out.txt").string() +
                              " 2>" + (dir_ / "err.txt").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Read(const char* name) const {
        std::ifstream in(dir_ / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

TEST_F(WindowRunTest, UnderXvfbTheGarageIsReallyDrawn) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path shot = dir_ / "garage.png";
    int code = Run("xvfb-run -a -s '-screen 0 1280x720x24' ",
                   "--fixed-step --frames 30 --window 1024x576 --screenshot " + shot.string());
    ASSERT_EQ(code, 0) << Read("err.txt");
    ASSERT_TRUE(fs::exists(shot)) << Read("err.txt");
    Picture p = ReadScreenshot(shot);
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.width, 1024u);
    EXPECT_EQ(p.height, 576u);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        colours.insert((uint32_t(p.rgb[i]) << 16) | (uint32_t(p.rgb[i + 1]) << 8) | p.rgb[i + 2]);
    // Lit low-poly shapes give many shades; a clear colour alone, or a blank frame, gives one.
    EXPECT_GT(colours.size(), 20u);
    // The window run does not print the headless report.
    EXPECT_EQ(Read("out.txt").find("\"frames\""), std::string::npos);
}

struct Rgb {
    int r, g, b;
    int spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    int light() const { return (r + g + b) / 3; }
};

Rgb At(const Picture& p, uint32_t x, uint32_t y) {
    const uint8_t* c = p.rgb.data() + (size_t(y) * p.width + x) * 3;
    return {c[0], c[1], c[2]};
}

// The share of pixels in [x0, x1) x [y0, y1) that pass `test`.
template <class F>
double Share(const Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, F test) {
    size_t hit = 0, all = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x, ++all) hit += test(At(p, x, y)) ? 1 : 0;
    return all ? double(hit) / double(all) : 0;
}

TEST_F(WindowRunTest, UnderXvfbARaceFrameShowsSkyRoadCarAndCounter) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::ofstream(dir_ / "drive.txt") << "0 scene test_flat_road\n0.5 press butt_accel\n";
    fs::path shot = dir_ / "race.png";
    int code = Run("ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' ",
                   "--fixed-step --level test_flat_road --script " + (dir_ / "drive.txt").string() +
                       " --seconds 6 --window 1280x720 --screenshot " + shot.string());
    ASSERT_EQ(code, 0) << Read("err.txt");
    if (Read("err.txt").find("no window could open") != std::string::npos)
        GTEST_SKIP() << "Xvfb gave no usable display: " << Read("err.txt");
    Picture p = ReadScreenshot(shot);
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.width, 1280u);
    ASSERT_EQ(p.height, 720u);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        colours.insert((uint32_t(p.rgb[i]) << 16) | (uint32_t(p.rgb[i + 1]) << 8) | p.rgb[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "textures, light and sky give a rich picture";
    // The sky: a gradient, deeper overhead than at the horizon, never one flat fill.
    const Rgb top = At(p, 640, 10), low = At(p, 640, 330);
    EXPECT_GT(top.b, top.r) << "a blue sky";
    EXPECT_GT(low.light() - top.light(), 25) << "paler towards the horizon";
    std::set<int> sky_shades;
    for (uint32_t y = 0; y < 300; y += 10) sky_shades.insert(At(p, 900, y).light());
    EXPECT_GT(sky_shades.size(), 8u);
    // The road fills the bottom of the frame with textured grey asphalt.
    EXPECT_GT(Share(p, 0, 480, 1280, 720,
                    [](Rgb c) { return c.spread() < 16 && c.light() > 50 && c.light() < 235; }),
              0.3);
    std::set<int> road_shades;
    for (uint32_t x = 300; x < 1000; x += 7) road_shades.insert(At(p, x, 600).light());
    EXPECT_GT(road_shades.size(), 5u) << "asphalt, not a flat fill";
    // The car: its painted, lit parts are the saturated colours in the lower half, between the
    // button corners.
    EXPECT_GT(Share(p, 160, 360, 980, 570, [](Rgb c) { return c.spread() > 50; }), 0.004);
    // The race counter: bright glyph pixels on its plate at the top centre.
    EXPECT_GT(Share(p, 590, 15, 720, 80, [](Rgb c) { return std::min({c.r, c.g, c.b}) > 225; }), 0.003);
    // The race buttons are pictures, not flat squares: a dark see-through plate with a bright icon on
    // it, and many shades between. At 16:9 the interface shows 72 pixels per unit, and the throttle
    // sits 1.3 units in from the bottom-right corner, the tilt-back button 1.05 from the bottom-left.
    struct Plate {
        const char* name;
        uint32_t x, y;
    } plates[] = {{"throttle", 1186, 626}, {"tilt back", 76, 644}};
    for (const Plate& b : plates) {
        const uint32_t x0 = b.x - 36, y0 = b.y - 36, x1 = b.x + 36, y1 = b.y + 36;
        EXPECT_GT(Share(p, x0, y0, x1, y1, [](Rgb c) { return c.light() > 200; }), 0.04)
            << b.name << ": its icon";
        EXPECT_GT(Share(p, x0, y0, x1, y1, [](Rgb c) { return c.light() < 80; }), 0.15)
            << b.name << ": its plate";
        std::set<int> shades;
        for (uint32_t y = y0; y < y1; y += 3)
            for (uint32_t x = x0; x < x1; x += 3) shades.insert(At(p, x, y).light() / 4);
        EXPECT_GT(shades.size(), 12u) << b.name;
    }
}

// The share of pixels in a rectangle where two pictures of one size differ by more than a faint
// shade in any channel.
double Differ(const Picture& a, const Picture& b, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    size_t hit = 0, all = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x, ++all) {
            const Rgb p = At(a, x, y), q = At(b, x, y);
            hit += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24 ? 1 : 0;
        }
    return all ? static_cast<double>(hit) / static_cast<double>(all) : 0;
}

// The same moment of level 3 drawn at each graphics quality (the profile's "GFX"): LOW cuts the
// far hills out of the view and draws fewer particles and no blob shadow; ULTRA draws them all
// with the image effect. The same quality twice gives the same picture, so a difference is the
// quality's and not the run's.
TEST_F(WindowRunTest, UnderXvfbTheSameRaceFrameAtLowAndUltraDiffersVisibly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::ofstream(dir_ / "drive.txt") << "0 scene level_3\n1 press butt_accel\n";
    auto shoot = [&](int gfx, const std::string& name) {
        const fs::path shot = dir_ / (name + ".png");
        fs::remove_all(dir_ / "profile");
        const int code =
            Run("ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' ",
                "--set-pref GFX=" + std::to_string(gfx) + " --fixed-step --seed 1 --level 3 --script " +
                    (dir_ / "drive.txt").string() + " --seconds 7 --window 1280x720 --screenshot " +
                    shot.string());
        EXPECT_EQ(code, 0) << Read("err.txt");
        return ReadScreenshot(shot);
    };
    const Picture low = shoot(0, "low");
    if (Read("err.txt").find("no window could open") != std::string::npos)
        GTEST_SKIP() << "Xvfb gave no usable display: " << Read("err.txt");
    const Picture low_again = shoot(0, "low_again");
    const Picture ultra = shoot(2, "ultra");
    for (const Picture* p : {&low, &low_again, &ultra}) {
        ASSERT_EQ(p->error, "");
        ASSERT_EQ(p->width, 1280u);
        ASSERT_EQ(p->height, 720u);
    }
    EXPECT_EQ(Differ(low, low_again, 0, 0, 1280, 720), 0.0) << "one quality, one picture";
    // The band of far hills behind the trees, above the road.
    EXPECT_GT(Differ(low, ultra, 0, 180, 1280, 360), 0.08) << "the far hills";
    EXPECT_GT(Differ(low, ultra, 0, 0, 1280, 720), 0.03);
}

// The car runs onto test_bomb's bomb about 5 s after the scene loads; with a video ready the offer
// opens 3 s later and counts down for 6. Half way through, the frame shows the offer's window in the
// middle of the screen: its orange frame, dark panel, title, heart and the countdown's digit.
TEST_F(WindowRunTest, UnderXvfbAWreckWithAVideoReadyShowsTheReviveOffer) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::ofstream(dir_ / "drive.txt") << "0 scene test_bomb\n0.5 press butt_accel\n11.5 quit\n";
    fs::path shot = dir_ / "revive.png";
    fs::path report = dir_ / "report.json";
    int code = Run("ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' ",
                   "--fixed-step --level test_bomb --ads ready --script " + (dir_ / "drive.txt").string() +
                       " --window 1280x720 --screenshot " + shot.string() + " --report " + report.string());
    ASSERT_EQ(code, 0) << Read("err.txt");
    if (Read("err.txt").find("no window could open") != std::string::npos)
        GTEST_SKIP() << "Xvfb gave no usable display: " << Read("err.txt");
    const auto parsed = engine::ParseJson(Read("report.json"));
    ASSERT_TRUE(parsed && parsed->contains("race")) << Read("report.json").substr(0, 400);
    EXPECT_EQ((*parsed)["race"]["revive_offered"], true);
    EXPECT_EQ((*parsed)["race"]["end"], "none");  // still waiting for the answer
    Picture p = ReadScreenshot(shot);
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.width, 1280u);
    auto orange = [](Rgb c) { return c.r > 180 && c.g > 90 && c.g < 190 && c.b < 90; };
    auto dark = [](Rgb c) { return c.light() < 60 && c.spread() < 20; };
    auto bright = [](Rgb c) { return std::min({c.r, c.g, c.b}) > 220; };
    auto red = [](Rgb c) { return c.r > 190 && c.g < 110 && c.b < 110; };
    EXPECT_GT(Share(p, 400, 195, 880, 525, orange), 0.03) << "the window's frame and title bar";
    EXPECT_GT(Share(p, 430, 260, 850, 500, dark), 0.5) << "its dark panel";
    EXPECT_GT(Share(p, 500, 205, 780, 242, bright), 0.05) << "the title";
    EXPECT_GT(Share(p, 550, 305, 615, 370, red), 0.3) << "the heart";
    EXPECT_GT(Share(p, 655, 305, 710, 370, bright), 0.1) << "the countdown";
    EXPECT_GT(Share(p, 425, 435, 620, 480, bright), 0.03) << "the Revive button's text";
}

TEST_F(WindowRunTest, WithoutADisplayItPlaysTheHeadlessRunInstead) {
    fs::path shot = dir_ / "none.png";
    int code = Run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ",
                   "--frames 3 --screenshot " + shot.string());
    EXPECT_EQ(code, 0) << Read("err.txt");
    EXPECT_NE(Read("err.txt").find("no window could open"), std::string::npos) << Read("err.txt");
    EXPECT_NE(Read("out.txt").find("\"frames\""), std::string::npos) << "the headless report is printed";
    EXPECT_FALSE(fs::exists(shot)) << "a headless run draws nothing to save";
}

TEST(WindowOptions, ScreenshotTakesAFile) {
    const char* with[] = {"rotten-road", "--screenshot", "/tmp/a.png", "--frames", "2"};
    app::ParseResult r = app::ParseOptions(5, with);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshot_file, "/tmp/a.png");
    EXPECT_EQ(r.options.frames, 2);
    const char* without[] = {"rotten-road", "--screenshot"};
    EXPECT_NE(app::ParseOptions(2, without).error.find("--screenshot"), std::string::npos);
    EXPECT_NE(app::UsageText().find("--screenshot FILE"), std::string::npos);
}

}  // namespace
