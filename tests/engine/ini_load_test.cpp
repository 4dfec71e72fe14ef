// An INI file read from disk says which of its lines it skipped, naming the file and the line,
// once however often it is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Ini.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(IniLoad, EachBrokenLineIsLoggedOnceWithItsFileAndLine) {
    const fs::path file = fs::temp_directory_path() / ("rr-ini-load-" + std::to_string(getpid()) + ".ini");
    std::ofstream(file) << "[game]\nsecret=abc\nno equals here\n[broken\n=orphan\n";
    std::vector<std::string> warnings;
    Log::SetEcho(false);
    const int sink = Log::AddSink([&](const LogEntry& e) {
        if (e.level == LogLevel::Warning) warnings.push_back(e.text);
    });
    bool ok = false;
    Ini first = Ini::Load(file, &ok);
    Ini second = Ini::Load(file, &ok);
    Log::RemoveSink(sink);
    Log::SetEcho(true);
    fs::remove(file);

    EXPECT_TRUE(ok);
    EXPECT_EQ(first.Get("game", "secret"), "abc") << "the good lines still count";
    EXPECT_EQ(second.Get("game", "secret"), "abc");
    ASSERT_EQ(warnings.size(), 3u) << "three broken lines, each once";
    const std::vector<std::string> lines = {"line 3:", "line 4:", "line 5:"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(warnings[i].find(file.string()), std::string::npos) << warnings[i];
        EXPECT_NE(warnings[i].find(lines[i]), std::string::npos) << warnings[i];
    }
}

TEST(IniLoad, AMissingFileOrAFolderIsNotReadable) {
    bool ok = true;
    EXPECT_TRUE(Ini::Load("/no/such/file.ini", &ok).Sections().empty());
    EXPECT_FALSE(ok);
    ok = true;
    Ini::Load(fs::temp_directory_path(), &ok);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace engine
