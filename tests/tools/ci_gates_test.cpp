// The source gates CI runs before the build (tools/ci/): each is run on a small scratch checkout
// of its own, so a gate that stops failing, or fails on good files, is caught here.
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

class CiGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-gates-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = fs::path(pattern) / "checkout";
        fs::create_directories(root_ / "tools/ci");
        for (const char* gate : {"check-format.sh", "check-engine-includes.sh"})
            fs::copy_file(kSource / "tools/ci" / gate, root_ / "tools/ci" / gate);
        fs::copy_file(kSource / ".clang-format", root_ / ".clang-format");
    }
    void TearDown() override {
        if (!root_.empty()) fs::remove_all(root_.parent_path());
    }

    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    int Shell(const std::string& command) const {
        const std::string line = "cd " + root_.string() + " && " + command + " >>" +
                                 (root_.parent_path() / "shell.txt").string() + " 2>&1";
        int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Commit(const std::string& message) const {
        ASSERT_EQ(Shell("git add -A && git -c user.name=ci -c user.email=ci@localhost commit -q -m '" +
                        message + "'"),
                  0)
            << ReadText(root_.parent_path() / "shell.txt");
    }

    ToolRun Gate(const std::string& script) const {
        const fs::path out = root_.parent_path() / "gate.txt";
        const std::string line = (root_ / "tools/ci" / script).string() + " >" + out.string() + " 2>&1";
        return RunTool(line, out);
    }

    fs::path root_;
};

constexpr const char* kFormatted = "int Twice(int x) {\n    return 2 * x;\n}\n";
constexpr const char* kUnformatted = "int Twice(int x)   { return 2*x; }\n";

TEST_F(CiGateTest, TheFormatCheckNamesEveryBadlyFormattedFileAndOnlyThose) {
    ASSERT_EQ(Shell("git init -q ."), 0);
    Write("engine/good.cpp", kFormatted);
    Write("engine/good.h", "#pragma once\nint Twice(int x);\n");
    Write("game/bad.cpp", kUnformatted);
    Write("tests/bad.h", "#pragma once\nint   Twice(int x);\n");
    Write("notes.txt", kUnformatted);  // not C++: not checked
    Commit("first");                   // a single commit: there is no previous one to compare with

    ToolRun run = Gate("check-format.sh");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("not formatted: game/bad.cpp"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("not formatted: tests/bad.h"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("good."), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("notes.txt"), std::string::npos) << run.output;
    EXPECT_EQ(ReadText(root_ / "game/bad.cpp"), kUnformatted) << "the check changes nothing";

    Write("game/bad.cpp", kFormatted);
    Write("tests/bad.h", "#pragma once\nint Twice(int x);\n");
    Commit("formatted");
    run = Gate("check-format.sh");
    EXPECT_EQ(run.exit_code, 0) << run.output;
}

TEST_F(CiGateTest, TheFormatCheckCatchesAFileChangedByTheLastCommit) {
    ASSERT_EQ(Shell("git init -q ."), 0);
    Write("engine/math.cpp", kFormatted);
    Commit("first");
    ASSERT_EQ(Gate("check-format.sh").exit_code, 0);
    Write("engine/math.cpp", kUnformatted);
    Commit("second");
    ToolRun run = Gate("check-format.sh");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("not formatted: engine/math.cpp"), std::string::npos) << run.output;
}

TEST_F(CiGateTest, TheEngineIncludeCheckNamesEachEngineFileThatIncludesTheGame) {
    Write("engine/core/Clock.h", "#pragma once\n#include \"engine/math/Vector3.h\"\n");
    Write("engine/render/Mesh.cpp", "#include \"engine/render/Mesh.h\"\n#include \"game/vehicle/Car.h\"\n");
    Write("engine/scene/Fields.h", "#pragma once\n  #  include <game/core/Main.h>\n");
    Write("engine/io/Json.cpp", "// never #include \"game/x.h\" here\n#include \"engine/io/Json.h\"\n");
    Write("game/core/Main.cpp", "#include \"game/core/Main.h\"\n");  // the game may include itself

    ToolRun run = Gate("check-engine-includes.sh");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("engine/render/Mesh.cpp:2:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("engine/scene/Fields.h:2:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Clock.h"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Json.cpp"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Main.cpp"), std::string::npos) << run.output;

    fs::remove(root_ / "engine/render/Mesh.cpp");
    fs::remove(root_ / "engine/scene/Fields.h");
    run = Gate("check-engine-includes.sh");
    EXPECT_EQ(run.exit_code, 0) << run.output;
}

}  // namespace
