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
        const auto report = dir_ / "report.json";
        const auto err = dir_ / "stderr.txt";
        std::filesystem::remove(report);
        const std::string command = prefix + std::string(RR_BINARY_DIR) + "/rotten-road " + args +
                                    " --report " + report.string() + " 2>" + err.string() + " >/dev/null";
        const int status = std::system(command.c_str());
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.report = engine::ParseJson(Read(report)).value_or(engine::Json());
        result.stderr_text = Read(err);
        return result;
    }

    std::string Profile() const { return (dir_ / "profile").string(); }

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

}  // namespace app::test
