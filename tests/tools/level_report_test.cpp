// The level report (tools/level-report): the autopilot's races of the chosen levels and seeds,
// as a Markdown table and a PNG plot, run against the game this build made.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;
using tools::test::kSource;
using tools::test::ReadText;
using tools::test::RunTool;
using tools::test::ToolRun;

class LevelReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-level-report-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The tool with `args`; what it printed (stdout, or stderr with `errors`).
    ToolRun Report(const std::string& args, bool errors = false,
                   const std::string& binary = std::string(RR_BINARY_DIR) + "/rotten-road") {
        const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        const std::string command = "python3 " + (kSource / "tools/level-report").string() + " --binary " +
                                    binary + " --out " + (dir_ / "report").string() + " " + args + " >" +
                                    out.string() + " 2>" + err.string();
        return RunTool(command, errors ? err : out);
    }

    fs::path dir_;
};

// The table's rows by level id, each as its cells.
std::map<int, std::vector<std::string>> Rows(const std::string& table) {
    std::map<int, std::vector<std::string>> rows;
    std::istringstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) continue;
        std::vector<std::string> cells;
        std::istringstream parts(line.substr(1));
        std::string cell;
        while (std::getline(parts, cell, '|')) {
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        rows[std::stoi(cells[0])] = cells;
    }
    return rows;
}

enum Column { kId, kScene, kCar, kFinished, kTime, kPoints, kStars, kKills, kDifficulty, kOtherEnds };

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t Be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// The PNG's chunk names in order, or empty when its signature or any chunk's CRC is wrong.
std::vector<std::string> PngChunks(const std::string& png, uint32_t* width, uint32_t* height) {
    if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {};
    std::vector<std::string> names;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = Be32(png, at);
        if (at + 12 + length > png.size()) return {};
        const std::string kind_and_data = png.substr(at + 4, 4 + length);
        if (Crc32(kind_and_data) != Be32(png, at + 8 + length)) return {};
        names.push_back(kind_and_data.substr(0, 4));
        if (names.back() == "IHDR") {
            *width = Be32(png, at + 8);
            *height = Be32(png, at + 12);
        }
        at += 12 + length;
    }
    return names;
}

TEST_F(LevelReportTest, TwoLevelsOnTwoSeedsMakeTheTableAndThePlot) {
    const ToolRun run = Report("--levels 1,2 --seeds 1-2");
    ASSERT_EQ(run.exit_code, 0) << ReadText(dir_ / "stderr.txt");
    // What it prints is the table it wrote.
    EXPECT_EQ(run.output, ReadText(dir_ / "report/level_report.md"));
    const auto rows = Rows(run.output);
    ASSERT_EQ(rows.size(), 2u) << run.output;
    ASSERT_TRUE(rows.count(1) && rows.count(2)) << run.output;
    const auto& city = rows.at(1);
    const auto& forest = rows.at(2);
    ASSERT_EQ(city.size(), 10u) << run.output;
    EXPECT_EQ(city[kScene], "level_1");
    EXPECT_EQ(forest[kScene], "level_2");
    // Each level raced in its own car (level n's car is n - 1), and finished on both seeds.
    EXPECT_EQ(city[kCar], "0");
    EXPECT_EQ(forest[kCar], "1");
    EXPECT_EQ(city[kFinished], "2/2");
    EXPECT_EQ(forest[kFinished], "2/2");
    EXPECT_EQ(city[kOtherEnds], "-");
    // The forest's 800 m with two ravines take longer than the city's 300 m, and rate harder.
    EXPECT_GT(std::stod(city[kTime]), 5.0);
    EXPECT_GT(std::stod(forest[kTime]), std::stod(city[kTime]));
    EXPECT_GT(std::stod(forest[kDifficulty]), std::stod(city[kDifficulty]));
    // Zombies stand on both roads, and the car drives through them.
    EXPECT_GT(std::stod(city[kKills]), 0.0);
    EXPECT_GT(std::stod(city[kPoints]), 0.0);
    EXPECT_LE(std::stod(city[kStars]), 3.0);

    uint32_t width = 0, height = 0;
    const std::string png = ReadText(dir_ / "report/level_report.png");
    const auto chunks = PngChunks(png, &width, &height);
    ASSERT_FALSE(chunks.empty()) << "not a well-formed PNG";
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks.back(), "IEND");
    EXPECT_GT(width, 100u);
    EXPECT_GT(height, 100u);
    // Both lines are drawn: pixels of the time colour and of the difficulty colour.
    const fs::path counts = dir_ / "colours.txt", script = dir_ / "colours.py";
    std::ofstream(script) << R"(import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
at, packed = 8, b""
while at < len(data):
    n = struct.unpack(">I", data[at:at + 4])[0]
    kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + n]
    if kind == b"IHDR":
        width, height = struct.unpack(">II", body[:8])
    if kind == b"IDAT":
        packed += body
    at += 12 + n
rows = zlib.decompress(packed)
stride = width * 3 + 1
pixels = [rows[y * stride + 1 + x * 3:y * stride + 4 + x * 3] for y in range(height) for x in range(width)]
print(pixels.count(bytes((200, 40, 40))), pixels.count(bytes((30, 90, 200))))
)";
    const std::string decode = "python3 " + script.string() + " " +
                               (dir_ / "report/level_report.png").string() + " >" + counts.string();
    ASSERT_EQ(RunTool(decode, counts).exit_code, 0);
    std::istringstream colours(ReadText(counts));
    int red = 0, blue = 0;
    colours >> red >> blue;
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
}

TEST_F(LevelReportTest, ARaceCutShortIsReportedUnfinishedWithHowItEnded) {
    // Five seconds end the run long before the city's finish.
    const ToolRun run = Report("--levels 1 --seeds 1,2 --seconds 5");
    ASSERT_EQ(run.exit_code, 0) << ReadText(dir_ / "stderr.txt");
    const auto rows = Rows(run.output);
    ASSERT_TRUE(rows.count(1)) << run.output;
    EXPECT_EQ(rows.at(1)[kFinished], "0/2");
    EXPECT_EQ(rows.at(1)[kTime], "-");
    EXPECT_EQ(rows.at(1)[kOtherEnds], "none 2");
    EXPECT_TRUE(fs::exists(dir_ / "report/level_report.png"));
}

TEST_F(LevelReportTest, ABadCommandLineIsRefusedWithNothingWritten) {
    struct Case {
        const char* args;
        const char* binary;  // null: the build's game
        const char* message;
    };
    const Case cases[] = {
        {"--levels 1,99", nullptr, "no level with a scene has the id 99"},
        {"--levels one", nullptr, "'one' is no level id"},
        {"--seeds 3-1", nullptr, "'3-1' is no range"},
        {"--levels 1", "/nonexistent/rotten-road", "cannot be run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = c.binary ? Report(c.args, true, c.binary) : Report(c.args, true);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir_ / "report"));
    }
}

}  // namespace
