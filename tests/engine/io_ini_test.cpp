/*
 * Checks an INI reader that turns text into ordered sections of keys and string values. Each test
 * parses a small text in one call and then queries the result, which covers trimming, comments,
 * case, duplicates and line ends. Malformed lines do not stop the parse; they are skipped and
 * listed as warnings beside the data that was read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Ini.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

TEST(IoIni, ReadsSectionsKeysAndValues) {
    Ini ini = Ini::Parse(
        "; settings written by the options window\n"
        "[Video]\n"
        "width = 1280\n"
        "  height=720  \n"
        "# a comment\n"
        "\n"
        "[Audio]\n"
        "volume=0.8\n");
    // Sections and keys come back in the order they were written, not sorted.
    EXPECT_EQ(ini.Sections(), (Strings{"Video", "Audio"}));
    EXPECT_EQ(ini.Keys("Video"), (Strings{"width", "height"}));
    EXPECT_EQ(ini.Get("Video", "width"), "1280");
    EXPECT_EQ(ini.Get("Video", "height"), "720");
    EXPECT_EQ(ini.Get("Audio", "volume"), "0.8");
    // A missing key and a missing section both give nullopt, which keeps them apart from a key
    // with an empty value.
    EXPECT_EQ(ini.Get("Audio", "width"), std::nullopt);
    EXPECT_EQ(ini.Get("Missing", "width"), std::nullopt);
    EXPECT_TRUE(ini.Warnings().empty());
}

TEST(IoIni, LookupsIgnoreAsciiCaseButKeepTheWrittenNames) {
    Ini ini = Ini::Parse("[Server]\nBaseUrl=http://example.test/Api\n");
    EXPECT_TRUE(ini.HasSection("server"));
    EXPECT_TRUE(ini.HasSection("SERVER"));
    EXPECT_FALSE(ini.HasSection("serve"));
    EXPECT_EQ(ini.Get("sErVeR", "baseurl"), "http://example.test/Api");  // value case kept
    EXPECT_EQ(ini.Sections(), Strings{"Server"});
    EXPECT_EQ(ini.Keys("server"), Strings{"BaseUrl"});
}

TEST(IoIni, SplitsAtTheFirstEqualsAndKeepsValuesVerbatim) {
    Ini ini = Ini::Parse(
        "[a]\n"
        "query = x=1&y=2\n"
        "empty =\n"
        "spaced = one  two ; not a comment\n"
        "quoted = \"kept\"\n");
    // Only the first equals sign separates, so later ones stay in the value. A semicolon after a
    // value is part of it, and quotes are not removed.
    EXPECT_EQ(ini.Get("a", "query"), "x=1&y=2");
    EXPECT_EQ(ini.Get("a", "empty"), "");
    EXPECT_EQ(ini.Get("a", "spaced"), "one  two ; not a comment");
    EXPECT_EQ(ini.Get("a", "quoted"), "\"kept\"");
}

TEST(IoIni, LaterDuplicatesOverrideAndRepeatedSectionsMerge) {
    Ini ini = Ini::Parse(
        "[a]\nx=1\ny=2\n"
        "[b]\nz=3\n"
        "[A]\nX=10\nw=4\n");
    // The section [A] continues [a], since names are matched without case. X=10 replaces the value
    // of x but keeps its first spelling and place, and the new key w goes to the end.
    EXPECT_EQ(ini.Sections(), (Strings{"a", "b"}));
    EXPECT_EQ(ini.Get("a", "x"), "10");
    EXPECT_EQ(ini.Keys("a"), (Strings{"x", "y", "w"}));
}

TEST(IoIni, HandlesBomAndEveryLineEnding) {
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        // The byte order mark stands directly before the bracket; left in place, it would keep the
        // first line from being seen as a header.
        std::string text =
            std::string("\xEF\xBB\xBF[first]") + eol + "k=v" + eol + "[second]" + eol + "j = w ";
        Ini ini = Ini::Parse(text);
        EXPECT_EQ(ini.Sections(), (Strings{"first", "second"})) << "line end " << int(eol[0]);
        EXPECT_EQ(ini.Get("first", "k"), "v");
        EXPECT_EQ(ini.Get("second", "j"), "w");  // the last line has no line end
    }
}

TEST(IoIni, KeysBeforeAnySectionBelongToTheUnnamedSection) {
    Ini ini = Ini::Parse("version=3\n[x]\na=1\n");
    // The unnamed section is listed as an empty name, and only because a key came before the first
    // header.
    EXPECT_EQ(ini.Sections(), (Strings{"", "x"}));
    EXPECT_EQ(ini.Get("", "version"), "3");
    EXPECT_EQ(ini.Get("x", "version"), std::nullopt);
}

TEST(IoIni, SkipsMalformedLinesWithAWarningAndGoesOn) {
    Ini ini = Ini::Parse(
        "[ok]\n"
        "no equals sign here\n"
        "= value without key\n"
        "[broken\n"
        "after=1\n"
        "[ spaced ] ; trailing comment is fine\n"
        "k=v\n");
    ASSERT_EQ(ini.Warnings().size(), 3u);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    // Line numbers count from 1.
    EXPECT_EQ(ini.Warnings()[0].rfind("line 2:", 0), 0u) << ini.Warnings()[0];
    EXPECT_EQ(ini.Warnings()[2].rfind("line 4:", 0), 0u) << ini.Warnings()[2];
    EXPECT_EQ(ini.Get("ok", "after"), "1");  // the bad header did not open a section
    EXPECT_EQ(ini.Get("spaced", "k"), "v");
    EXPECT_EQ(ini.Sections(), (Strings{"ok", "spaced"}));
}

TEST(IoIni, EmptyTextHasNothing) {
    Ini ini = Ini::Parse("");
    EXPECT_TRUE(ini.Sections().empty());
    EXPECT_FALSE(ini.HasSection(""));
    EXPECT_TRUE(ini.Keys("any").empty());
}

}  // namespace
}  // namespace engine
