/*
 * Checks how numbers, strings and bools are turned into text by Format, and how ToText and
 * FormatFixed write single numbers. Most tests are tables: C binds a format, its expected text and
 * its arguments into a Case, and ExpectAll runs the cases and names the failing format. Two tests
 * use fixed random seeds instead, one reading ToText output back with std::from_chars, the other
 * comparing FormatFixed with snprintf. Malformed placeholders need the fixture, which collects
 * logged warnings so that a test can count them as well as check the text.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/TextFormat.h"

namespace engine {
namespace {

// The std::function hides the argument types, so a case taking an int and one taking a string can
// sit in the same vector.
struct Case {
    const char* format;
    std::function<std::string(const char*)> run;  // formats `format` with the case's arguments
    const char* expected;
};

// Arguments are deduced and captured by value, which keeps their exact type: 0.1f reaches Format
// as a float, not a double, and a literal such as "Desert" arrives as const char*. A captured
// pointer is not a copy of its text, so that text must outlive the Case.
template <class... Args>
Case C(const char* format, const char* expected, Args... args) {
    return Case{format, [=](const char* f) { return Format(f, args...); }, expected};
}

// Uses EXPECT rather than ASSERT, so one wrong case does not hide the results of those after it.
void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.run(c.format), c.expected) << "format: " << c.format;
}

// Collects warnings and keeps stderr quiet.
class IoTextFormatWarnings : public ::testing::Test {
protected:
    // The sink captures this and writes to warnings_, so it must not be called once the fixture is
    // gone; TearDown resets the log before that. Entries of other levels are dropped, which lets
    // the tests treat the size of warnings_ as the number of warnings.
    void SetUp() override {
        Log::SetEcho(false);
        sink_ = Log::AddSink([this](const LogEntry& e) {
            if (e.level == LogLevel::Warning) warnings_.push_back(e.text);
        });
    }
    void TearDown() override { Log::Reset(); }

    std::vector<std::string> warnings_;

private:
    int sink_ = 0;
};

// A run of zeros sets the least number of digits, so 5.256 under 00.00 is padded and rounded to
// 05.26. Places fill from the right around literals: 1234 under 00-00 puts 34 after the dash and
// 12 before it.
TEST(IoTextFormat, TheGamesTimeAndScoreTexts) {
    ExpectAll({
        C("{0}:{1:00.00}", "3:05.26", 3, 5.256),
        C("{0}:{1:00}:{2:00}", "23:59:59", 23, 59, 59),
        C("{0}:{1:00}:{2:00}", "1:02:03", 1, 2, 3),
        C("{0:00}:{1:00.00}", "00:59.99", 0, 59.994),
        C("{0:00}:{1:00.00}", "01:00.00", 1, 0.001f),
        C("Level {0} - {1}", "Level 12 - Desert", 12, "Desert"),
        C("{1}{0}{1}", "bab", std::string("a"), std::string("b")),
        C("{0:00.00}", "123.40", 123.4),  // more whole digits than places
        C("{0:000}", "-005", -5),
        C("{0:00-00}", "12-34", 1234),
    });
}

// Exact binary values rounded at the digit shown, halves away from zero. 12.345 is stored as
// 12.34500000000000064 and so rounds up; 1.005 and 2.675 are stored just below the half.
TEST(IoTextFormat, RoundsTheExactValueHalvesAwayFromZero) {
    // 0.49999999999999994 must give 0, which rules out adding 0.5 and flooring: that sum rounds to
    // exactly 1 in a double. 999.5 under N0 shows that grouping has to follow rounding, since the
    // carry creates the fourth digit that needs a separator.
    ExpectAll({
        C("{0:0}", "1", 0.5),          C("{0:0}", "-1", -0.5),         C("{0:0}", "2", 1.5),
        C("{0:0}", "3", 2.5),          C("{0:0}", "-3", -2.5),         C("{0:0}", "0", 0.49999999999999994),
        C("{0:0.00}", "0.13", 0.125),  C("{0:0.00}", "-0.13", -0.125), C("{0:0.00}", "0.38", 0.375),
        C("{0:0.00}", "0.13", 0.125f), C("{0:0.00}", "1.00", 1.005),   C("{0:0.00}", "2.67", 2.675),
        C("{0:0.00}", "2.67", 2.675f), C("{0:0.0}", "0.1", 0.05),      C("{0:f2}", "12.35", 12.345),
        C("{0:F2}", "1.00", 1.005),    C("{0:F0}", "3", 2.5),          C("{0:F0}", "-3", -2.5),
        C("{0:F1}", "9.9", 9.95),  // 9.95 is stored as 9.9499999999999993
        C("{0:F1}", "10.0", 9.96),     C("{0:F1}", "0.3", 0.25),       C("{0:N0}", "1,000", 999.5),
        C("{0:0.00}", "10.00", 9.999),  // the carry reaches the whole digits
        C("{0:#}", "100", 99.5),
    });
}

// The sign depends on the rounded digits, not on the input: -0.04 to one place is 0.0, so the
// minus goes. Without a format, -0.0 does keep its sign, as the shortest-text test expects.
TEST(IoTextFormat, ResultsThatRoundToZeroHaveNoSign) {
    ExpectAll({
        C("{0:0}", "0", -0.4),
        C("{0:0.0}", "0.0", -0.04),
        C("{0:F2}", "0.00", -0.001),
        C("{0:N1}", "0.0", -0.01),
        C("{0:0.00}", "0.00", -0.0),
    });
}

// A 0 place is always written, while a # place is left out when it would hold only a leading or
// trailing zero, so 0 under #.## gives an empty text. Scaling comes before rounding: two trailing
// commas turn 1500000 into 1.5, which is written as 2, and a percent sign turns 0.256 into 25.6,
// written as 26%.
TEST(IoTextFormat, CustomPatterns) {
    ExpectAll({
        C("{0:#.##}", ".5", 0.5),
        C("{0:#.##}", "1", 1.0),
        C("{0:#.##}", "1.23", 1.234),
        C("{0:#.##}", "", 0),
        C("{0:0.##}", "1.5", 1.5),
        C("{0:0.##}", "2", 2),
        C("{0:0.0#}", "2.0", 2),
        C("{0:.00}", ".50", 0.5),
        C("{0:.00}", "12.50", 12.5),
        C("{0:#,##0.00}", "1,234,567.89", 1234567.891),
        C("{0:#,##0.00}", "0.50", 0.5),
        C("{0:#,#}", "1,234,567", 1234567),
        C("{0:0,0}", "1,234", 1234),
        C("{0:#,##0}", "-12,345", -12345),
        C("{0:#,##0,}", "1,235", 1234567),  // a comma left of the point divides by 1000
        C("{0:0,,}", "2", 1500000),
        C("{0:0%}", "26%", 0.256),
        C("{0:0.0%}", "50.0%", 0.5),
        C("{0:0' km'}", "5 km", 5),
        C("{0:0\" m\"}", "5 m", 5),
        C("{0:\\#0}", "#5", 5),
        C("{0:$0.00}", "-$1.50", -1.5),  // the sign goes first
        C("{0:v0.0}", "v5.0", 5),
        C("{0:0.0.0}", "1.50", 1.5),  // later points are dropped, their places still count
        C("{0:abc}", "abc", 5),       // no digit places: no digits
    });
}

// Sections are for positive, negative and zero values in that order. The negative section gets the
// value without its sign, so (0) turns -5 into (5) with no minus. The choice also looks at the
// rounded result: 0.2 shows no digits under +0 and therefore takes the zero section.
TEST(IoTextFormat, Sections) {
    ExpectAll({
        C("{0:+0;-0;zero}", "+5", 5), C("{0:+0;-0;zero}", "-5", -5), C("{0:+0;-0;zero}", "zero", 0),
        C("{0:+0;-0;zero}", "zero", 0.2),  // rounds to zero
        C("{0:0;(0)}", "(5)", -5),
        C("{0:0;(0)}", "0", -0.2),  // the negative section rounds it to zero: the first section
        C("{0:0;}", "-5", -5),      // an empty negative section falls back to the first, signed
        C("{0:0;'neg'}", "neg", -1), C("{0:'a;b'0}", "a;b7", 7),  // a quoted ';' does not split
    });
}

// F and N write two decimals when no count follows. For D the count is a minimum that leaves out
// the sign, so -7 under d2 is -07 and 12345 under D1 is not cut. The 64-bit limits guard two
// traps: the magnitude of the int64_t minimum does not fit in an int64_t, and the uint64_t maximum
// has more digits than a double can hold. NaN and infinities ignore the pattern.
TEST(IoTextFormat, StandardFormats) {
    ExpectAll({
        C("{0:F2}", "5.00", 5),
        C("{0:F}", "1.00", 1.0),
        C("{0:f3}", "-0.500", -0.5f),
        C("{0:N0}", "1,234,567", 1234567),
        C("{0:N2}", "-1,234.57", -1234.565),  // stored as -1234.56500000000005
        C("{0:n}", "0.50", 0.5),
        C("{0:N1}", "123.0", 123),
        C("{0:D3}", "007", 7),
        C("{0:d2}", "-07", -7),
        C("{0:D}", "123", 123),
        C("{0:D1}", "12345", 12345),
        C("{0:D2}", "-9223372036854775808", std::numeric_limits<int64_t>::min()),
        C("{0:N0}", "18,446,744,073,709,551,615", std::numeric_limits<uint64_t>::max()),
        C("{0:G}", "0.1", 0.1f),
        C("{0:R}", "0.30000000000000004", 0.1 + 0.2),
        C("{0:F2}", "100000000000000000000.00", 1e20),
        C("{0:0.000}", "0.000", 5e-324),
        C("{0:F2}", "NaN", std::nan("")),
        C("{0:0.0}", "-Infinity", -std::numeric_limits<double>::infinity()),
    });
    // The largest double is an integer of 309 digits. Checking the last 12 as well as the first 20
    // makes sure the tail holds the exact value rather than zeros after the significant digits.
    std::string huge = Format("{0:F0}", std::numeric_limits<double>::max());
    EXPECT_EQ(huge.size(), 309u);
    EXPECT_EQ(huge.substr(0, 20), "17976931348623157081");
    EXPECT_EQ(huge.substr(297), "184124858368");
}

// The type decides the digits: a third needs 8 as a float and 16 as a double. It also decides
// where exponents start, as 1e9f is written with one while the double 1e16 is still written out.
// Small values change over between 0.0001 and 0.00001, and exponents have at least two digits.
TEST(IoTextFormat, NumbersWithoutAFormatUseTheShortestRoundTripText) {
    ExpectAll({
        C("{0}", "0.1", 0.1f),
        C("{0}", "0.33333334", 1.0f / 3.0f),
        C("{0}", "0.3333333333333333", 1.0 / 3.0),
        C("{0}", "3", 3.0),
        C("{0}", "-60", -60.0),
        C("{0}", "0.30000000000000004", 0.1 + 0.2),
        C("{0}", "-0", -0.0),
        C("{0}", "0", 0.0f),
        C("{0}", "10000000000000000", 1e16),
        C("{0}", "1E+17", 1e17),
        C("{0}", "1.5E+300", 1.5e300),
        C("{0}", "0.0001", 0.0001),
        C("{0}", "1E-05", 0.00001),
        C("{0}", "1.25E-07", 1.25e-7),
        C("{0}", "123456790", 123456789.0f),
        C("{0}", "16777216", 16777216.0f),
        C("{0}", "1E+09", 1e9f),
        C("{0}", "3.4028235E+38", std::numeric_limits<float>::max()),
        C("{0}", "NaN", std::nanf("")),
        C("{0}", "Infinity", std::numeric_limits<float>::infinity()),
        C("{0}", "-Infinity", -std::numeric_limits<double>::infinity()),
        C("{0}", "-42", -42),
        C("{0}", "4294967295", 4294967295u),
        C("{0}", "-9223372036854775808", std::numeric_limits<int64_t>::min()),
    });
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(0.1), "0.1");
    // Widening 0.1f to double exposes the float's stored value, so a float must be formatted as a
    // float to give 0.1.
    EXPECT_EQ(ToText(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(ToText(2.5f), "2.5");
}

// Comparing ptr with the end of the text makes a partly parsed number fail, instead of passing on
// its leading digits.
template <class T>
T ReadBack(const std::string& text) {
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

// Drawing raw bits rather than values from a range spreads the cases over all exponents, including
// subnormals. The double takes all 64 bits and the float the upper 32 of the same draw. NaN has to
// be skipped because it never equals itself.
TEST(IoTextFormat, ShortestTextReadsBackToTheSameBits) {
    std::mt19937_64 random(12345);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        float f;
        uint32_t fbits = static_cast<uint32_t>(bits >> 32);
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(d)) {
            ASSERT_EQ(ReadBack<double>(ToText(d)), d) << ToText(d);
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(ReadBack<float>(ToText(f)), f) << ToText(f);
        }
    }
}

// Away from exact ties, correct rounding of the exact value is what glibc's printf produces.
TEST(IoTextFormat, FixedMatchesPrintfAwayFromTies) {
    std::mt19937_64 random(777);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        double v = value(random);
        int decimals = static_cast<int>(random() % 9);
        // Sixty-four bytes are plenty: a sign, at most 7 whole digits, the point and at most 8
        // decimals make 17 characters.
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
        std::string want = expected;
        // printf keeps the minus on a negative that rounds to zero, but FormatFixed drops it. A
        // text made up only of '-', '0' and '.' is such a zero: -0.3 to no decimals prints as -0
        // and becomes 0 here.
        if (want.find_first_not_of("-0.") == std::string::npos && want[0] == '-') want.erase(0, 1);
        ASSERT_EQ(FormatFixed(v, decimals), want) << v << " to " << decimals;
    }
}

// FormatFixed follows the same rounding and zero-sign rules as the patterns. A negative count of
// decimals acts as zero, so 1.0 with -3 is 1.
TEST(IoTextFormat, FormatFixedHelper) {
    EXPECT_EQ(FormatFixed(2.5, 0), "3");
    EXPECT_EQ(FormatFixed(0.125, 2), "0.13");
    EXPECT_EQ(FormatFixed(1.005, 2), "1.00");
    EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(FormatFixed(1234567.5, 1), "1234567.5");  // no separators
    EXPECT_EQ(FormatFixed(1.0, -3), "1");
    EXPECT_EQ(FormatFixed(std::nan(""), 2), "NaN");
}

// A null const char* is written as an empty text. Bools come out as True and False, with a
// capital.
TEST(IoTextFormat, TextsAndBoolsIgnoreTheFormat) {
    const char* raw = "plain";
    ExpectAll({
        C("{0}", "abc", "abc"), C("{0:00.00}", "abc", std::string("abc")), C("{0}", "plain", raw),
        C("{0}", "", static_cast<const char*>(nullptr)), C("{0}|{1}", "True|False", true, false),
        C("{0}", "a{0}b", "a{0}b"),  // arguments are not formats
    });
    EXPECT_EQ(Format("{0}", std::string_view("view")), "view");
    // The length of 8 counts the embedded NUL; without it both strings would end at "with" and the
    // check would prove nothing about the rest.
    EXPECT_EQ(Format("{0}", std::string("with\0nul", 8)), std::string("with\0nul", 8));
}

// A positive width pads on the left and a negative one on the right. The accented letter takes two
// bytes but is one code point, so width 4 adds three spaces, where counting bytes would add two.
TEST(IoTextFormat, AlignmentPadsToCodePoints) {
    ExpectAll({
        C("[{0,5}]", "[   42]", 42),
        C("[{0,-5}]", "[42   ]", 42),
        C("[{0,6:0.0}]", "[   3.1]", 3.14159),
        C("[{0, -6 :0.0}]", "[3.1   ]", 3.14159),
        C("[{0,3}]", "[abcd]", "abcd"),  // never cut
        C("[{0,4}]", "[   \xC3\xA9]", "\xC3\xA9"),
        C("[{0,0}]", "[7]", 7),
    });
}

// In {{{0}}} the first two braces make a literal one, the third opens the placeholder, and the
// closing side mirrors this.
TEST(IoTextFormat, BracesAreEscapedByDoubling) {
    ExpectAll({
        C("{{0}} is {0}", "{0} is 5", 5),
        C("}}{{", "}{", 1),
        C("{{{0}}}", "{5}", 5),
    });
}

// A bad placeholder does not spoil the rest of the text: in "{9} and {0}" the second one still
// becomes 7. Each format must log exactly one warning, and that warning has to quote the format so
// that the faulty text can be found.
TEST_F(IoTextFormatWarnings, BadPlaceholdersAreWrittenAsIsAndWarned) {
    struct Bad {
        const char* format;
        const char* expected;
    };
    const Bad cases[] = {
        {"time {0", "time {0"}, {"{5}", "{5}"},       {"{9} and {0}", "{9} and 7"},
        {"x } y", "x } y"},     {"{a}", "{a}"},       {"{}", "{}"},
        {"{-1}", "{-1}"},       {"{0,x}", "{0,x}"},   {"{0,99999999}", "{0,99999999}"},
        {"{1:D2}", "{1:D2}"},  // D needs an integer; argument 1 is a double
        {"{0:Q}", "{0:Q}"},     {"{0:E2}", "{0:E2}"}, {"{0:0.0E+0}", "{0:0.0E+0}"},
        {"{0:G3}", "{0:G3}"},   {"{0{1}", "{0{1}"},
    };
    for (const Bad& c : cases) {
        // Cleared for each format so that the count below belongs to this one alone.
        warnings_.clear();
        std::string result = Format(c.format, 7, 1.5);
        EXPECT_EQ(result, c.expected) << c.format;
        // An ASSERT, because the next line reads warnings_[0] and must not run on an empty vector.
        ASSERT_EQ(warnings_.size(), 1u) << c.format;
        EXPECT_NE(warnings_[0].find(c.format), std::string::npos) << warnings_[0];
    }
}

// Braces are still parsed when there are no arguments, so doubled ones collapse and {0} has
// nothing to refer to. The warnings add up over both calls: none after the first, one after the
// second.
TEST_F(IoTextFormatWarnings, FormatsWithoutArguments) {
    EXPECT_EQ(Format("plain {{text}}"), "plain {text}");
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(Format("{0}"), "{0}");
    EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace engine
