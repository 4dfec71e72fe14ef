// The two analytics sinks: custom events as JSON lines in the data folder, rotated at the size
// limit; the service's events in a persistent queue that keeps its order across runs, drops the
// oldest beyond its capacity, and is drained only by what the sender acknowledges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsQueue.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<Json> ReadLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);)
        lines.push_back(ParseJson(text).value_or(Json("unreadable")));
    return lines;
}

class AnalyticsSinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rr-analytics-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        Analytics::Reset();
        Analytics::SetFolder(dir_.string());
    }
    void TearDown() override {
        Analytics::Reset();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(AnalyticsSinksTest, CustomEventsAreLinesWithTimeNameAndParametersAndServiceEventsAreQueued) {
    Analytics::CustomEvent("Level_3", {{"Status", std::string("Complete")}, {"Points", int64_t{1234}}});
    Analytics::DesignEvent("LevelFailPerc:3", 42);
    Analytics::ProgressionEvent("Fail", "Level_3", 77);
    Analytics::CustomEvent("LogError", {{"Error", std::string("broken \"quote\"\nline")}});

    auto lines = ReadLines(Analytics::EventsFile());
    ASSERT_EQ(lines.size(), 2u) << "only the custom events go to the file";
    EXPECT_EQ(lines[0]["name"], "Level_3");
    EXPECT_EQ(lines[0]["parameters"]["Points"], 1234);
    EXPECT_EQ(lines[0]["parameters"]["Status"], "Complete");
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), std::string("2027-01-03T04:00:00").size());
    EXPECT_EQ(lines[1]["parameters"]["Error"], "broken \"quote\"\nline")
        << "a line break stays inside its line";

    auto queued = Analytics::Queue().Peek(10);
    ASSERT_EQ(queued.size(), 2u);
    Json design = ParseJson(queued[0]).value_or(Json());
    Json progression = ParseJson(queued[1]).value_or(Json());
    EXPECT_EQ(design["kind"], "design");
    EXPECT_EQ(design["name"], "LevelFailPerc:3");
    EXPECT_EQ(design["parameters"]["value"], 42.0);
    EXPECT_EQ(progression["kind"], "progression");
    EXPECT_EQ(progression["parameters"]["score"], 77);
}

TEST_F(AnalyticsSinksTest, TheFileIsRotatedBeforeItPassesTheLimitAndKeepsEveryLineWhole) {
    Analytics::SetFileLimit(400);
    for (int i = 0; i < 12; ++i) Analytics::CustomEvent("Event_" + std::to_string(i), {{"N", int64_t{i}}});

    const fs::path current = Analytics::EventsFile();
    const fs::path rotated = dir_ / "events.1.jsonl";
    ASSERT_TRUE(fs::exists(rotated));
    EXPECT_LE(fs::file_size(current), 400u);
    EXPECT_LE(fs::file_size(rotated), 400u);
    auto old_lines = ReadLines(rotated);
    auto new_lines = ReadLines(current);
    ASSERT_FALSE(new_lines.empty());
    // The newest event is last in the current file, the one before the first of it ends the old one.
    EXPECT_EQ(new_lines.back()["name"], "Event_11");
    const int first_new = new_lines.front()["parameters"]["N"].get<int>();
    ASSERT_FALSE(old_lines.empty());
    EXPECT_EQ(old_lines.back()["parameters"]["N"], first_new - 1);
    for (const auto& line : old_lines) EXPECT_TRUE(line.is_object()) << "a line was cut at the rotation";
}

TEST_F(AnalyticsSinksTest, WithoutAFolderNothingIsWrittenButTheQueueStillHolds) {
    Analytics::Reset();
    Analytics::CustomEvent("Nowhere");
    Analytics::DesignEvent("Kept");
    EXPECT_EQ(Analytics::EventsFile(), "");
    EXPECT_FALSE(fs::exists(dir_ / "events.jsonl"));
    EXPECT_EQ(Analytics::Queue().size(), 1);
}

class AnalyticsQueueTest : public AnalyticsSinksTest {};

TEST_F(AnalyticsQueueTest, DrainedOnlyByWhatTheSenderAcknowledgesAndKeptAcrossARestart) {
    const fs::path file = dir_ / "queue.db";
    {
        AnalyticsQueue queue;
        ASSERT_TRUE(queue.Open(file));
        for (const char* e : {"a", "b", "c", "d"}) queue.Push(e);
        EXPECT_EQ(queue.Peek(2), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(queue.size(), 4) << "peeking removes nothing (a failed post loses nothing)";
        queue.Pop(1);
    }
    AnalyticsQueue reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.Peek(10), (std::vector<std::string>{"b", "c", "d"}));
    reopened.Push("e");
    reopened.Pop(2);
    EXPECT_EQ(reopened.Peek(10), (std::vector<std::string>{"d", "e"}));
    reopened.Pop(99);
    EXPECT_EQ(reopened.size(), 0);
    EXPECT_TRUE(reopened.Peek(5).empty());
}

TEST_F(AnalyticsQueueTest, BeyondItsCapacityTheOldestGoFirstWithAWarning) {
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Warning) warnings.push_back(entry.text);
    });
    AnalyticsQueue queue;
    ASSERT_TRUE(queue.Open(dir_ / "queue.db", 3));
    for (const char* e : {"1", "2", "3", "4", "5"}) queue.Push(e);
    Log::RemoveSink(sink);

    EXPECT_EQ(queue.size(), 3);
    EXPECT_EQ(queue.Peek(10), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(queue.dropped(), 2);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("oldest is dropped"), std::string::npos) << warnings[0];
}

TEST_F(AnalyticsQueueTest, TheGameQueueHoldsTenThousand) {
    AnalyticsQueue queue;
    ASSERT_TRUE(queue.Open({}));  // in memory: the limit, not the disk, is under test
    for (int i = 0; i < 10001; ++i) queue.Push(std::to_string(i));
    EXPECT_EQ(queue.size(), 10000);
    EXPECT_EQ(queue.Peek(1), (std::vector<std::string>{"1"}));
}

}  // namespace
}  // namespace engine
