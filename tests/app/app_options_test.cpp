// The command line: every flag, and a clear refusal of anything else.
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

namespace app {
namespace {

// Checks the command-line parser directly, without starting the program. Parse puts a program name
// in front of the given flags, since argv[0] is not a flag, and passes the list to ParseOptions;
// it takes the vector by value, so the caller's list stays unchanged. An empty error means the
// line was accepted, and the tests check that before they read the options.
ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "rotten-road");
    return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(OptionsTest, ReadsEveryFlag) {
    ParseResult r = Parse({"--headless",
                           "--profile",
                           "/tmp/p",
                           "--frames",
                           "12",
                           "--seconds",
                           "2.5",
                           "--seed",
                           "7",
                           "--now",
                           "12/23/2026 1:05:09 PM",
                           "--system-language",
                           "German",
                           "--window",
                           "800x600",
                           "--dev",
                           "--fixed-step",
                           "--paced",
                           "--report",
                           "/tmp/r.json",
                           "--content",
                           "/tmp/c"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.dev);
    EXPECT_TRUE(o.fixed_step);
    EXPECT_TRUE(o.paced);
    EXPECT_EQ(o.profile_dir, "/tmp/p");
    EXPECT_EQ(o.frames, 12);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.now, "12/23/2026 1:05:09 PM");
    EXPECT_EQ(o.system_language, "German");
    EXPECT_EQ(o.window_width, 800);
    EXPECT_EQ(o.window_height, 600);
    EXPECT_EQ(o.report_file, "/tmp/r.json");
    EXPECT_EQ(o.content_dir, "/tmp/c");
}

TEST(OptionsTest, DefaultsToTheStandardVirtualScreen) {
    ParseResult r = Parse({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.fixed_step) << "a player's window runs on the wall clock";
    EXPECT_FALSE(r.options.paced);
    EXPECT_EQ(r.options.window_width, 1280);
    EXPECT_EQ(r.options.window_height, 720);
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_FALSE(r.options.seconds.has_value());
}

TEST(OptionsTest, RefusesBadInputWithAMessageNamingTheFlag) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--paced"}, "--fixed-step"},  // pacing is only for the virtual clock
        {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seed", "12x"}, "--seed"},
        {{"--now", "13/40/2026 1:00:00 PM"}, "--now"},
        {{"--now", "yesterday"}, "--now"},
        {{"--window", "1280"}, "--window"},
        {{"--window", "0x720"}, "--window"},
        {{"--profile"}, "--profile"},
        {{"--report", ""}, "--report"},
    };
    for (const auto& c : cases) {
        ParseResult r = Parse(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos)
            << "args starting " << c.args.front() << ": " << r.error;
    }
}

}  // namespace
}  // namespace app
