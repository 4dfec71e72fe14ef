/*
 * Checks colours as hex text and as float channels. FromHex must accept exactly '#' plus six or
 * eight hex digits and give an empty optional for anything else, while ToHex clamps, rounds and
 * writes the alpha unless told not to. The remaining tests cover the default alpha, interpolation
 * and the operators, which treat alpha like the other channels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
namespace {

struct HexCase {
    std::string text;
    Color color;
};

// Each pair of digits is a byte divided by 255, and the six-digit form gets an alpha of 1.
TEST(ColorHexTest, ParsesSixAndEightDigitForms) {
    const std::vector<HexCase> cases = {
        {"#FF0000", Color::red},
        {"#00ff00", Color::green},  // lower case too
        {"#0000FFFF", Color::blue},
        {"#00000000", Color::clear},
        {"#FFFFFF80", Color{1, 1, 1, 128 / 255.0f}},
        {"#12345678", Color{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}},
        {"#aBcDeF", Color{0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1}},
    };
    for (const HexCase& c : cases) {
        const std::optional<Color> parsed = Color::FromHex(c.text);
        // Must be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.color) << c.text;
    }
}

TEST(ColorHexTest, RejectsAnythingElse) {
    // Signs, spaces and 0x are listed because number parsers such as strtol accept them, so the
    // digits have to be checked one by one.
    const std::vector<std::string> bad = {
        "",           "#",       "FF0000",   "FF0000FF",  "#FFF",     "#FFFF",     "#FFFFF",  "#FFFFFFF",
        "#FFFFFFFFF", "#GG0000", "#FF00 0",  " #FF0000",  "#FF0000 ", "#+F0000",   "#-F0000", "#0x1234",
        "#FF0000\n",  "red",     "##FF0000", "#FF00000G", "0FF0000",  "+FF0000FF", "FF0000#",
    };
    for (const std::string& text : bad) {
        EXPECT_EQ(Color::FromHex(text), std::nullopt) << '"' << text << '"';
    }
    // An embedded NUL is not the end of the text.
    EXPECT_EQ(Color::FromHex(std::string("#FF\0"
                                         "000",
                                         7)),
              std::nullopt);
}

TEST(ColorHexTest, ToHexRoundsClampsAndRoundTrips) {
    EXPECT_EQ(Color::red.ToHex(), "#FF0000FF");
    EXPECT_EQ(Color::red.ToHex(false), "#FF0000");
    EXPECT_EQ(Color(2, -1, 0.5f, 0).ToHex(), "#FF008000");  // clamped; 127.5 -> 128
    // 2.5 of 255 rounds to even (2), not away from zero (3).
    EXPECT_EQ(Color(5 / 510.0f, 0, 0).ToHex(false), "#020000");
    // Eight digits are needed here because ToHex adds the alpha by default, so a six-digit text
    // would come back longer.
    for (const std::string text : {"#12345678", "#00FF7F80", "#FFFFFFFF", "#A0B0C0D0"}) {
        EXPECT_EQ(Color::FromHex(text)->ToHex(), text);
    }
}

TEST(ColorTest, AlphaDefaultsToOpaque) {
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color(0.2f, 0.3f, 0.4f).a, 1.0f);
    EXPECT_EQ(Color::clear.a, 0.0f);
}

// Only the interpolation factor is clamped, not the channels: gray times 2 has an alpha of 2.
// Subtraction takes alpha along too, so white minus red is fully transparent.
TEST(ColorTest, LerpClampsAndOperatorsWorkPerChannel) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2), Color::white);
    EXPECT_EQ(Color::Lerp(Color::red, Color::clear, 0.25f), Color(0.75f, 0, 0, 0.75f));
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2), Color::white);
    EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.2f, 0.5f));
    EXPECT_EQ(Color::gray * 2.0f, Color(1, 1, 1, 2));
    EXPECT_EQ(Color::white - Color::red, Color(0, 1, 1, 0));
    EXPECT_NE(Color::red, Color(1, 0, 0, 0.99f));
}

}  // namespace
}  // namespace engine
