#pragma once
// Runs the program as a player's tools and CI do: a fresh folder per test, the command line, the
// exit code, the JSON report and what it wrote to stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace app::test {

struct AppResult {
    int exit_code = -1;
    engine::Json report;
    std::string stderr_text;
};

class AppRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ = std::filesystem::temp_directory_path() / ("rr-run-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // `prefix` goes before the program (an environment, xvfb-run); `args` after it.
    AppResult Run(const std::string& args, const std::string& prefix = "") const {
        AppResult result;
        // A window on the wall clock lets a busy machine move what a script does (a screenshot
        // out of a window's few seconds): window runs here keep the virtual clock.
        if (prefix.find("xvfb-run") != std::string::npos && args.find("--fixed-step") == std::string::npos)
            ADD_FAILURE() << "a window run without --fixed-step: " << args;
        const auto report = dir_ / "report.json";
        const auto err = dir_ / "stderr.txt";
        std::filesystem::remove(report);
        // In a sanitised build the display and GL libraries' own leaks at exit, in a window's run,
        // are not ours.
#if defined(__SANITIZE_ADDRESS__)
        const std::string no_leak_check =
            prefix.find("xvfb-run") != std::string::npos ? "ASAN_OPTIONS=detect_leaks=0 " : "";
#else
        const std::string no_leak_check;
#endif
        const std::string command = no_leak_check + prefix + std::string(RR_BINARY_DIR) + "/rotten-road " +
                                    args + " --report " + report.string() + " 2>" + err.string() +
                                    " >/dev/null";
        const int status = std::system(command.c_str());
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.report = engine::ParseJson(Read(report)).value_or(engine::Json());
        result.stderr_text = Read(err);
        return result;
    }

    std::string Profile() const {
        return (dir_ / "profile").string();
    }

    // A script written into the test's folder; its path.
    std::string Script(const std::string& text) const {
        const auto file = dir_ / ("script-" + std::to_string(scripts_++) + ".txt");
        std::ofstream(file) << text;
        return file.string();
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    mutable int scripts_ = 0;
};

// The windows the player saw, in order, each change once: the top-level window, or with
// `with_children` "window+child" while a child window is over it.
inline std::vector<std::string> Windows(const engine::Json& report, bool with_children = false) {
    std::vector<std::string> seen;
    for (const auto& change : report["windows"]) {
        std::string w = change["window"].get<std::string>();
        const std::string child = change["child"].get<std::string>();
        if (with_children && !child.empty()) w += "+" + child;
        if (seen.empty() || seen.back() != w) seen.push_back(w);
    }
    return seen;
}

// `want` appears in `seen` in this order, other entries allowed between.
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& seen,
                                          const std::vector<std::string>& want) {
    size_t at = 0;
    for (const auto& w : seen)
        if (at < want.size() && w == want[at]) at++;
    if (at == want.size()) return ::testing::AssertionSuccess();
    std::string all;
    for (const auto& w : seen) all += w + " ";
    return ::testing::AssertionFailure() << "missing '" << want[at] << "' (step " << at << ") in: " << all;
}

}  // namespace app::test
