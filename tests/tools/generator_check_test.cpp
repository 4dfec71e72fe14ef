// Every content generator's --check: the committed content is what the generators make, and a
// generated file edited by hand (or deleted) is reported by name without being put right.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include "ToolRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using tools::test::kSource;
using tools::test::ReadText;
using tools::test::RunTool;
using tools::test::ToolRun;

struct Generator {
    const char* name;
    const char* script;     // under the checkout
    const char* generated;  // one file it makes, under the content folder
    bool reads_levels;      // the level tool takes its descriptions from a folder of their own
};

const Generator kGenerators[] = {
    {"gen_level", "tools/level/gen_level.py", "scenes/test_hills.json", true},
    {"gen_cars", "tools/content/gen_cars.py", "templates/Veteran.json", false},
    {"gen_zombies", "tools/content/gen_zombies.py", "templates/zombie_walk.json", false},
    {"gen_set_pieces", "tools/content/gen_set_pieces.py", "templates/finish_air_balloon.json", false},
    {"gen_props", "tools/content/gen_props.py", "templates/prop_snowman.json", false},
    {"gen_scenery", "tools/content/gen_scenery.py", "templates/bg_desert_ground.json", false},
    {"gen_menu", "tools/content/gen_menu.py", "scenes/loader.json", false},
    {"gen_garage", "tools/content/gen_garage.py", "scenes/garage.json", false},
    {"gen_road_parts", "tools/level/gen_road_parts.py", "templates/road_piece_03.json", false},
};

class GeneratorCheckTest : public ::testing::TestWithParam<Generator> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-gencheck-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Runs the generator on `content` (the checkout's own when empty) with `flags`.
    ToolRun Run(const std::string& flags, const fs::path& content = {}) const {
        const Generator& g = GetParam();
        std::string command = "python3 " + (kSource / g.script).string() + " " + flags;
        if (!content.empty()) {
            command += " --content " + content.string();
            if (g.reads_levels) command += " --levels " + (content / "levels").string();
        }
        const fs::path err = dir_ / "stderr.txt";
        command += " >/dev/null 2>" + err.string();
        return RunTool(command, err);
    }

    // A private copy of the checkout's content, for the tests that spoil it.
    fs::path CopyContent() const {
        fs::path copy = dir_ / "content";
        fs::copy(kSource / "content", copy, fs::copy_options::recursive);
        return copy;
    }

    fs::path dir_;
};

TEST_P(GeneratorCheckTest, TheCommittedContentIsFresh) {
    ToolRun run = Run("--check");
    EXPECT_EQ(run.exit_code, 0) << run.output << "run python3 " << GetParam().script
                                << " and commit what it writes";
    EXPECT_EQ(run.output, "");
}

TEST_P(GeneratorCheckTest, AnEditedFileFailsTheCheckByNameAndIsLeftAsItIs) {
    const Generator& g = GetParam();
    const fs::path content = CopyContent();
    ASSERT_EQ(Run("--check", content).exit_code, 0) << "the copy starts fresh";
    const fs::path edited = content / g.generated;
    ASSERT_TRUE(fs::exists(edited));
    const std::string original = ReadText(edited);
    std::string spoiled = original;
    spoiled.insert(spoiled.find('{') + 1, "\n \"edited\": \"by hand\",");
    std::ofstream(edited, std::ios::binary) << spoiled;

    ToolRun run = Run("--check", content);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find(edited.string()), std::string::npos) << run.output;
    EXPECT_EQ(ReadText(edited), spoiled) << "--check must change nothing";

    // Running the generator on the copy puts the file right again.
    ASSERT_EQ(Run("", content).exit_code, 0);
    EXPECT_EQ(ReadText(edited), original);
    EXPECT_EQ(Run("--check", content).exit_code, 0);
}

TEST_P(GeneratorCheckTest, AMissingFileFailsTheCheckByName) {
    const fs::path content = CopyContent();
    const fs::path removed = content / GetParam().generated;
    ASSERT_TRUE(fs::remove(removed));
    ToolRun run = Run("--check", content);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find(removed.string()), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(removed));
}

INSTANTIATE_TEST_SUITE_P(Generators, GeneratorCheckTest, ::testing::ValuesIn(kGenerators),
                         [](const ::testing::TestParamInfo<Generator>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
