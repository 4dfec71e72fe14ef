// The gate that keeps nlohmann's header out of the engine's and the game's headers, run on a
// small scratch checkout: a header that pulls the library in is named, the carriers and the
// source files are not.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

using tools::test::kSource;
using tools::test::RunTool;
using tools::test::ToolRun;

class JsonHeadersGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-json-gate-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = fs::path(pattern) / "checkout";
        fs::create_directories(root_ / "tools/ci");
        fs::copy_file(kSource / "tools/ci/check-json-headers.sh", root_ / "tools/ci/check-json-headers.sh");
        // The carriers include the library, as they do in the tree.
        Write("engine/io/Json.h", "#pragma once\n#include <nlohmann/json.hpp>\n");
        Write("engine/scene/Fields.h", "#pragma once\n#include \"engine/io/Json.h\"\n");
        Write("engine/scene/TypeRegistry.h", "#pragma once\n#include \"engine/scene/Fields.h\"\n");
        Write("engine/resources/ResourceFields.h", "#pragma once\n#include \"engine/scene/Fields.h\"\n");
    }
    void TearDown() override {
        if (!root_.empty()) fs::remove_all(root_.parent_path());
    }

    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    ToolRun Gate() const {
        const fs::path out = root_.parent_path() / "gate.txt";
        return RunTool((root_ / "tools/ci/check-json-headers.sh").string() + " >" + out.string() + " 2>&1",
                       out);
    }

    fs::path root_;
};

TEST_F(JsonHeadersGateTest, NamesEachHeaderThatPullsTheLibraryIn) {
    struct Case {
        const char* file;
        const char* text;
        bool named;
    };
    const Case cases[] = {
        // offenders: directly, spaced out, and through each carrier
        {"game/world/Zombie.h", "#pragma once\n#include \"engine/scene/Fields.h\"\n", true},
        {"engine/render/Mesh.h", "#pragma once\n  #  include <nlohmann/json.hpp>\n", true},
        {"game/core/Main.h", "#pragma once\n#include \"engine/io/Json.h\"\n", true},
        {"game/ui/Menu.h", "#pragma once\n#include \"engine/scene/TypeRegistry.h\"\n", true},
        {"engine/audio/Clip.h", "#pragma once\n#include \"engine/resources/ResourceFields.h\"\n", true},
        // allowed: the light headers, source files, a mention in a comment, other folders
        {"game/world/Level.h", "#pragma once\n#include \"engine/scene/FieldsFwd.h\"\n", false},
        {"engine/scene/SceneLoader.h", "#pragma once\n#include \"engine/io/JsonFwd.h\"\n", false},
        {"game/world/world_fields.cpp", "#include \"engine/scene/Fields.h\"\n", false},
        {"engine/anim/Clip.h", "#pragma once\n// #include \"engine/io/Json.h\" would cost seconds\n", false},
        {"app/RunReport.h", "#pragma once\n#include \"engine/io/Json.h\"\n", false},
    };
    for (const Case& c : cases) Write(c.file, c.text);

    ToolRun run = Gate();
    EXPECT_EQ(run.exit_code, 1) << run.output;
    for (const Case& c : cases)
        EXPECT_EQ(run.output.find(std::string(c.file) + ":") != std::string::npos, c.named) << c.file << "\n"
                                                                                            << run.output;
    for (const char* carrier : {"engine/io/Json.h:", "engine/scene/Fields.h:", "engine/scene/TypeRegistry.h:",
                                "engine/resources/ResourceFields.h:"})
        EXPECT_EQ(run.output.find(std::string("check-json-headers: ") + carrier), std::string::npos)
            << run.output;

    for (const Case& c : cases)
        if (c.named) fs::remove(root_ / c.file);
    run = Gate();
    EXPECT_EQ(run.exit_code, 0) << run.output;
}

}  // namespace
