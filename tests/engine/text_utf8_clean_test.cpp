// Cleaning text to valid UTF-8 (names from the profile, parser messages, report lines), and the
// short quotes error messages use.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/TextFormat.h"

namespace engine {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

struct CleanCase {
    const char* name;
    std::string in;
    std::string out;
};

class TextUtf8Clean : public ::testing::TestWithParam<CleanCase> {};

TEST_P(TextUtf8Clean, ReplacesEachIllFormedRunWithOneReplacementCharacter) {
    const CleanCase& c = GetParam();
    EXPECT_EQ(CleanUtf8(c.in), c.out);
    EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out);
    EXPECT_TRUE(IsValidUtf8(CleanUtf8(c.in)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextUtf8Clean,
    ::testing::Values(CleanCase{"Ascii", "Rosa 42", "Rosa 42"},
                      CleanCase{"Multibyte", "J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x9A\x97",
                                "J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x9A\x97"},
                      CleanCase{"LoneFF",
                                "ab\xFF"
                                "cd",
                                "ab" + kReplacement + "cd"},
                      CleanCase{"StrayContinuation", "\x80x", kReplacement + "x"},
                      CleanCase{"TruncatedAtEnd", "x\xE2\x82", "x" + kReplacement},
                      CleanCase{"TruncatedBeforeAscii",
                                "\xF0\x9F"
                                "a",
                                kReplacement + "a"},
                      CleanCase{"Overlong", "\xC0\xAF", kReplacement + kReplacement},
                      CleanCase{"Surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
                      CleanCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80",
                                kReplacement + kReplacement + kReplacement + kReplacement},
                      CleanCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<CleanCase>& info) { return info.param.name; });

TEST(TextShortQuote, KeepsShortTextsAndCutsLongOnesByCodePoints) {
    EXPECT_EQ(ShortQuote("short"), "short");
    EXPECT_EQ(ShortQuote(std::string(40, 'a')), std::string(40, 'a'));
    EXPECT_EQ(ShortQuote(std::string(41, 'a')), std::string(40, 'a') + "...");
    // Never cut inside a character.
    std::string umlauts;
    for (int i = 0; i < 10; ++i) umlauts += "\xC3\xBC";
    EXPECT_EQ(ShortQuote(umlauts, 3), "\xC3\xBC\xC3\xBC\xC3\xBC...");
    EXPECT_EQ(ShortQuote("\xFF\xFF", 5), kReplacement + kReplacement);
}

}  // namespace
}  // namespace engine
