/*
 * Checks the path text takes from markup to measured size: tags are split into colour runs, bytes
 * are decoded to code points, and a loaded face supplies the advances and kerning that add up to a
 * line's width. Parsing and decoding are tested from tables of cases, while the font tests run
 * against real DejaVu files and need them installed. One fixture loads the regular face and is the
 * base for both the glyph bitmap and the measuring tests. The font cache, search paths and log
 * settings are shared by the whole process, so fixtures that change them put them back in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kDejaVuDir = "/usr/share/fonts/truetype/dejavu";
const std::string kRegularPath = kDejaVuDir + "/DejaVuSans.ttf";
const std::string kBoldPath = kDejaVuDir + "/DejaVuSans-Bold.ttf";
constexpr char32_t kPrivateUse = 0xE000;  // DejaVu has nothing here, so it draws .notdef

// ---------------------------------------------------------------------------------------------
// Rich text

struct RunCase {
    // Becomes the suffix of the generated test's name, so it has to be unique in its table and
    // made of letters, digits or underscores.
    const char* name;
    std::string input;
    std::vector<TextRun> runs;
};

// Leaves the colour channels at their defaults; the test doesn't compare them for a run without
// colour.
TextRun Plain(std::string text) {
    return TextRun{std::move(text), false};
}
TextRun Coloured(std::string text, float r, float g, float b, float a) {
    return TextRun{std::move(text), true, r, g, b, a};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type. Failures then show the case name, not a dump of the struct.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextParse : public ::testing::TestWithParam<RunCase> {};

TEST_P(RichTextParse, SplitsIntoColourRuns) {
    const RunCase& c = GetParam();
    std::vector<TextRun> runs = ParseRichText(c.input);
    // Fatal, because the loop indexes both lists by the same position.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        ASSERT_EQ(runs[i].has_color, c.runs[i].has_color);
        // Channels carry meaning only when the flag is set.
        if (!runs[i].has_color) continue;
        EXPECT_NEAR(runs[i].r, c.runs[i].r, 1e-6);
        EXPECT_NEAR(runs[i].g, c.runs[i].g, 1e-6);
        EXPECT_NEAR(runs[i].b, c.runs[i].b, 1e-6);
        EXPECT_NEAR(runs[i].a, c.runs[i].a, 1e-6);
    }
}

// Alpha 80 in hex is 128, hence 128 / 255, and six digits imply alpha 1. Closing an inner tag
// returns to the outer colour, so the nested case yields four runs. In the last case <color=#12>
// is literal and opens nothing, so the following </color> closes the green tag instead of an inner
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        RunCase{"PlainText", "just text", {Plain("just text")}}, RunCase{"Empty", "", {}},
        RunCase{"EightDigits",
                "<color=#FF000080>red</color> rest",
                {Coloured("red", 1, 0, 0, 128 / 255.0f), Plain(" rest")}},
        RunCase{
            "SixDigitsLowerCaseIsOpaque", "<color=#00ff7f>g</color>", {Coloured("g", 0, 1, 127 / 255.0f, 1)}},
        RunCase{
            "NestedRestoresOuter",
            "<color=#FF0000FF>a<color=#0000FFFF>b</color>c</color>d",
            {Coloured("a", 1, 0, 0, 1), Coloured("b", 0, 0, 1, 1), Coloured("c", 1, 0, 0, 1), Plain("d")}},
        RunCase{"UnclosedColoursToTheEnd", "x<color=#FF0000FF>ab", {Plain("x"), Coloured("ab", 1, 0, 0, 1)}},
        RunCase{"StrayCloseIsLiteral", "a</color>b", {Plain("a</color>b")}},
        RunCase{"SameColourNeighboursMerge",
                "<color=#FF0000FF>a</color><color=#FF0000FF>b</color>",
                {Coloured("ab", 1, 0, 0, 1)}},
        RunCase{"OnlyTagsGiveNoRuns", "<color=#FF0000FF></color>", {}},
        RunCase{"Utf8InsideRun", "<color=#FFFFFFFF>Жук</color>!", {Coloured("Жук", 1, 1, 1, 1), Plain("!")}},
        // Malformed or unknown tags stay on screen as typed.
        RunCase{"FourDigits", "<color=#FF00>x</color>", {Plain("<color=#FF00>x</color>")}},
        RunCase{"NineDigits", "<color=#FF0000FF0>x", {Plain("<color=#FF0000FF0>x")}},
        RunCase{"NotHex", "<color=#GG0000>x", {Plain("<color=#GG0000>x")}},
        RunCase{"ColourByName", "<color=red>x", {Plain("<color=red>x")}},
        RunCase{"Unterminated", "<color=#FF0000", {Plain("<color=#FF0000")}},
        RunCase{"UnknownTag", "<b>bold</b>", {Plain("<b>bold</b>")}},
        RunCase{"LessThanSign", "a < b <", {Plain("a < b <")}},
        RunCase{"MalformedInsideGood",
                "<color=#00FF00FF>a<color=#12>b</color>",
                {Coloured("a<color=#12>b", 0, 1, 0, 1)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Stripping follows the same rule as parsing: the misspelt tag stays, and so does its </color>,
// which then has no opening tag to match.
TEST(RichTextStrip, RemovesOnlyWellFormedTags) {
    EXPECT_EQ(StripTags("<color=#FF0000FF>Ж</color>ук"), "Жук");
    EXPECT_EQ(StripTags("a<color=#00FF00>b<color=#0000FF80>c</color></color>d"), "abcd");
    EXPECT_EQ(StripTags("<colour=#FF0000>x</color>"), "<colour=#FF0000>x</color>");
    EXPECT_EQ(StripTags(""), "");
}

// ---------------------------------------------------------------------------------------------
// UTF-8

struct Utf8Case {
    const char* name;
    std::string bytes;
    // Holds U+FFFD wherever the input can't be decoded, so its length also fixes how many
    // replacements are produced.
    std::u32string expected;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, DecodesOrReplaces) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// A sequence cut short but valid so far gives one replacement: E2 82 at the end becomes a single
// U+FFFD. Bytes that can't form a valid sequence are replaced one by one, so E0 80 AF gives three.
// Decoding resumes at the byte that broke the sequence, which is why F0 9F C3 A9 still ends in
// U+00E9. The NUL case passes explicit lengths, as a plain literal would stop at the zero, and the
// "A" is a separate literal so the hex escape doesn't swallow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(Utf8Case{"Ascii", "Road 66", U"Road 66"},
                      Utf8Case{"TwoByte", "\xC3\xA9\xD0\x96", U"\u00E9\u0416"},
                      Utf8Case{"ThreeByte", "\xE2\x82\xAC", U"\u20AC"},
                      Utf8Case{"FourByte", "\xF0\x9F\x9A\x97", U"\U0001F697"},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                      Utf8Case{"EmbeddedNul", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
                      Utf8Case{"LoneContinuation", "a\x80z", U"a\uFFFDz"},
                      Utf8Case{"InvalidLeadBytes", "\xFF\xFE", U"\uFFFD\uFFFD"},
                      Utf8Case{"TruncatedAtEnd", "ab\xE2\x82", U"ab\uFFFD"},
                      Utf8Case{"TruncatedBeforeAscii",
                               "\xE2\x82"
                               "A",
                               U"\uFFFDA"},
                      Utf8Case{"TruncatedBeforeLead", "\xF0\x9F\xC3\xA9", U"\uFFFD\u00E9"},
                      Utf8Case{"OverlongTwoByte", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"AboveMaximum", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Font loading

// Captures logged errors and leaves the font registry as it found it.
class FontLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved so TearDown can restore it; echo is off because several of these tests provoke
        // errors on purpose.
        echo_ = Log::Echo();
        Log::SetEcho(false);
        // The sink captures this, so it must be removed before the fixture is destroyed.
        sink_ = Log::AddSink([this](const LogEntry& e) {
            if (e.level == LogLevel::Error) errors_.push_back(e.text);
        });
        dir_ =
            fs::temp_directory_path() /
            ("rr_font_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears leftovers of an interrupted run, whose font files could otherwise be found by a
        // test expecting a miss.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Both are needed: a leftover search path would point at a deleted folder, and a cached
        // face could answer a later request for the same name.
        Font::ClearSearchPaths();
        Font::ClearCache();
        Log::RemoveSink(sink_);
        Log::SetEcho(echo_);
        fs::remove_all(dir_);
    }

    // Looks for a substring in the errors gathered since the list was last cleared, so tests don't
    // depend on the full wording.
    bool ErrorMentions(const std::string& what) const {
        for (const std::string& e : errors_)
            if (e.find(what) != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
    std::vector<std::string> errors_;

private:
    int sink_ = 0;
    bool echo_ = true;
};

// Compares pointers, not contents: a bare name, a full path and a path with ".." in it must all
// lead to the same cached object, which is also the default face.
TEST_F(FontLoad, NameAndPathShareOneCachedInstance) {
    auto by_name = Font::Load("DejaVuSans");
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(Font::Load(kRegularPath), by_name);
    EXPECT_EQ(Font::Load(kDejaVuDir + "/../dejavu/DejaVuSans.ttf"), by_name);
    EXPECT_EQ(Font::Default(), by_name);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(FontLoad, BoldNameResolvesToTheBoldFile) {
    auto regular = Font::Load("DejaVuSans");
    auto bold = Font::Load("DejaVuSans-Bold");
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    EXPECT_EQ(fs::path(bold->Path()).filename(), "DejaVuSans-Bold.ttf");
    // Equal widths would suggest that the regular face had been loaded under the bold name.
    EXPECT_GT(bold->Advance(U'a'), regular->Advance(U'a'));
}

TEST_F(FontLoad, FailuresReturnNullAndLog) {
    struct Case {
        std::string request;
        std::string logged;
    };
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load below.
    std::ofstream(dir_ / "notes.ttf") << "this is not a font";
    const std::vector<Case> cases = {
        {"NoSuchFontAnywhere", "NoSuchFontAnywhere"},
        {"/nonexistent/folder/Road.ttf", "/nonexistent/folder/Road.ttf"},
        {(dir_ / "notes.ttf").string(), "notes.ttf"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // Without this, a message from an earlier case could satisfy the check for a later one.
        errors_.clear();
        EXPECT_EQ(Font::Load(c.request), nullptr);
        EXPECT_TRUE(ErrorMentions(c.logged));
    }
}

TEST_F(FontLoad, SearchPathIsUsedFirstAndFailuresAreNotCached) {
    // Has to run before the file exists: the later success under the same name then shows that the
    // miss wasn't remembered.
    EXPECT_EQ(Font::Load("Headline"), nullptr);

    fs::copy_file(kBoldPath, dir_ / "Headline.ttf");
    fs::copy_file(kBoldPath, dir_ / "DejaVuSans.ttf");  // shadows the system regular face
    Font::AddSearchPath(dir_.string());

    auto headline = Font::Load("Headline");
    ASSERT_NE(headline, nullptr);
    // The temporary folder may be reached through a symlink, so the expected side is resolved
    // before comparing.
    EXPECT_EQ(fs::path(headline->Path()).parent_path(), fs::weakly_canonical(dir_));

    auto shadowed = Font::Load("DejaVuSans");
    ASSERT_NE(shadowed, nullptr);
    EXPECT_EQ(fs::path(shadowed->Path()).parent_path(), fs::weakly_canonical(dir_));
    // The file named DejaVuSans in the test folder is really a copy of the bold face. Matching the
    // system bold's advance shows that its contents were used, not just its path.
    auto system_bold = Font::Load(kBoldPath);
    ASSERT_NE(system_bold, nullptr);
    EXPECT_FLOAT_EQ(shadowed->Advance(U'a'), system_bold->Advance(U'a'));
}

// ---------------------------------------------------------------------------------------------
// Font metrics on the real DejaVu face

class FontMetrics : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Load("DejaVuSans");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use the font
        // without a null check.
        ASSERT_NE(font_, nullptr);
    }
    std::shared_ptr<Font> font_;
};

// Values are fractions of the em, to be multiplied by the text size. The descender is negative,
// below the baseline, so subtracting it adds to the line height.
TEST_F(FontMetrics, VerticalMetricsAreNormalisedToTheEm) {
    EXPECT_GT(font_->Ascender(), 0.5f);
    EXPECT_LT(font_->Ascender(), 1.5f);
    EXPECT_LT(font_->Descender(), 0.0f);
    EXPECT_GT(font_->Descender(), -0.5f);
    // DejaVu has no line gap, so the line is exactly ascender to descender.
    EXPECT_NEAR(font_->LineHeight(), font_->Ascender() - font_->Descender(), 1e-6);
}

// The bounds are loose on purpose: they catch values left in raw font units or a face with one
// fixed width, without pinning exact numbers.
TEST_F(FontMetrics, AdvancesAreNormalisedAndDistinct) {
    EXPECT_GT(font_->Advance(U' '), 0.1f);
    EXPECT_LT(font_->Advance(U' '), font_->Advance(U'a'));
    EXPECT_GT(font_->Advance(U'M'), font_->Advance(U'i'));
    EXPECT_GT(font_->Advance(U'a'), 0.3f);
    EXPECT_LT(font_->Advance(U'a'), 1.0f);
}

// Two unrelated unmapped code points must agree, so text with unknown characters still has a
// definite width.
TEST_F(FontMetrics, MissingGlyphsTakeTheNotdefAdvance) {
    ASSERT_FALSE(font_->HasGlyph(kPrivateUse));
    ASSERT_FALSE(font_->HasGlyph(0x10FFFD));
    float notdef = font_->Advance(kPrivateUse);
    EXPECT_GT(notdef, 0.0f);
    EXPECT_FLOAT_EQ(font_->Advance(0x10FFFD), notdef);
}

TEST_F(FontMetrics, GreekAndCyrillicHaveTheirOwnGlyphs) {
    float notdef = font_->Advance(kPrivateUse);
    for (char32_t c : {U'Ж', U'д', U'я', U'Ы', U'Ω', U'α', U'λ', U'Σ'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_TRUE(font_->HasGlyph(c));
        EXPECT_GT(font_->Advance(c), 0.0f);
        // A different width from .notdef guards against a lookup that reports the glyph but
        // measures the fallback box.
        EXPECT_NE(font_->Advance(c), notdef);
    }
}

// Kerning is a signed em fraction added to the advance, so negative pulls a pair together. The
// lower bound catches unscaled values, and a pair with an unmapped character gets zero.
TEST_F(FontMetrics, KerningPullsKnownPairsTogether) {
    EXPECT_LT(font_->Kerning(U'A', U'V'), 0.0f);
    EXPECT_LT(font_->Kerning(U'T', U'o'), font_->Kerning(U'A', U'V'));
    EXPECT_GT(font_->Kerning(U'T', U'o'), -0.5f);
    EXPECT_FLOAT_EQ(font_->Kerning(U'a', U'b'), 0.0f);
    EXPECT_FLOAT_EQ(font_->Kerning(kPrivateUse, U'V'), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Glyph bitmaps

class FontRender : public FontMetrics {
protected:
    void SetUp() override {
        // The base loads the font before the sink is added, so the counter starts with what the
        // test body itself logs.
        FontMetrics::SetUp();
        echo_ = Log::Echo();
        Log::SetEcho(false);
        sink_ = Log::AddSink([this](const LogEntry& e) {
            if (e.level == LogLevel::Error) ++errors_;
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Log::SetEcho(echo_);
        // The fixture still holds its own shared pointer, so the face outlives the cache entry
        // until the fixture goes.
        Font::ClearCache();
    }
    int errors_ = 0;

private:
    int sink_ = 0;
    bool echo_ = true;
};

// Coverage is one byte per pixel, row by row from the top. Finding both 255 and 0 rules out a
// bitmap that is blank, solid or merely faint.
TEST_F(FontRender, LetterHasCoverageMatchingItsMetrics) {
    GlyphBitmap a = font_->RenderGlyph(U'A', 32);
    ASSERT_GT(a.width, 0);
    ASSERT_GT(a.height, 0);
    ASSERT_EQ(a.coverage.size(), static_cast<size_t>(a.width) * a.height);
    EXPECT_NE(std::find(a.coverage.begin(), a.coverage.end(), 255), a.coverage.end());
    EXPECT_NE(std::find(a.coverage.begin(), a.coverage.end(), 0), a.coverage.end());
    // A capital sits on the baseline and reaches near the ascender.
    EXPECT_GT(a.bearing_y, 16);
    // The cast drops the fraction, so one pixel is added to allow for rounding up.
    EXPECT_LE(a.bearing_y, static_cast<int>(font_->Ascender() * 32) + 1);
    // The bearing is the height of the top row above the baseline. When it equals the bitmap
    // height, the bottom row rests on the baseline.
    EXPECT_NEAR(a.bearing_y, a.height, 1);
    EXPECT_NEAR(a.advance, font_->Advance(U'A') * 32, 1.0f);
    // The top row is the top of the apex, so its ink is centred, not spread along a bar.
    int top_ink = 0;
    // The first width entries are the top row. An upside-down A would have its feet there, and the
    // check on the last row's first pixel below expects the left foot.
    for (int x = 0; x < a.width; ++x) top_ink += a.coverage[x] > 0;
    EXPECT_LT(top_ink, a.width / 2);
    int bottom_left = a.coverage[static_cast<size_t>(a.height - 1) * a.width];
    EXPECT_GT(bottom_left, 0);
}

// Doubling the size should double the bitmap, but edges snap to whole pixels, so the ratio may
// fall between 1.8 and 2.2 and the advance may be off by 2.
TEST_F(FontRender, SizeScalesTheBitmap) {
    GlyphBitmap small = font_->RenderGlyph(U'Ж', 32);
    GlyphBitmap large = font_->RenderGlyph(U'Ж', 64);
    ASSERT_GT(small.height, 0);
    float ratio = static_cast<float>(large.height) / small.height;
    EXPECT_GT(ratio, 1.8f);
    EXPECT_LT(ratio, 2.2f);
    EXPECT_NEAR(large.advance, 2 * small.advance, 2.0f);
}

// An empty bitmap is a normal result here, not a failure: no error is logged and the pen still
// moves on.
TEST_F(FontRender, SpaceHasAdvanceButNoInk) {
    GlyphBitmap space = font_->RenderGlyph(U' ', 32);
    EXPECT_TRUE(space.coverage.empty());
    EXPECT_GT(space.advance, 0.0f);
    EXPECT_EQ(errors_, 0);
}

TEST_F(FontRender, BadSizeIsEmptyAndLogged) {
    GlyphBitmap none = font_->RenderGlyph(U'A', 0);
    EXPECT_TRUE(none.coverage.empty());
    EXPECT_EQ(none.width, 0);
    // Exactly one message, so a single bad call doesn't log repeatedly.
    EXPECT_EQ(errors_, 1);
}

TEST_F(FontRender, RenderingDoesNotDisturbMetrics) {
    // Metrics are cached per instance, so compare a fresh face that rendered first with one that did not.
    float advance = font_->Advance(U'W');
    float kerning = font_->Kerning(U'A', U'V');
    // The fixture's reference and the cache entry are both dropped, so the next load builds a new
    // instance instead of returning the one whose metrics were just read.
    font_.reset();
    Font::ClearCache();
    auto fresh = Font::Load("DejaVuSans");
    ASSERT_NE(fresh, nullptr);
    // Rendering comes first, so the metrics below are read from a face already used at another
    // size.
    fresh->RenderGlyph(U'W', 13);
    fresh->RenderGlyph(U'A', 13);
    EXPECT_FLOAT_EQ(fresh->Advance(U'W'), advance);
    EXPECT_FLOAT_EQ(fresh->Kerning(U'A', U'V'), kerning);
}

// ---------------------------------------------------------------------------------------------
// Measuring

class TextMeasure : public FontMetrics {
protected:
    // The default size of 1 gives widths in em units, which compare directly with sums of advances
    // and kerning.
    float Width(std::string_view text, float size = 1.0f) const { return Measure(*font_, text, size).width; }
    float Adv(char32_t c) const { return font_->Advance(c); }
    float Kern(char32_t l, char32_t r) const { return font_->Kerning(l, r); }
};

TEST_F(TextMeasure, WidthIsAdvancesPlusKerning) {
    EXPECT_NEAR(Width("ab"), Adv('a') + Adv('b') + Kern('a', 'b'), 1e-5);
    float av = Adv('A') + Adv('V');
    EXPECT_NEAR(Width("AV"), av + Kern('A', 'V'), 1e-5);
    // Demands a visible pull: if kerning were zero everywhere, the equality above would still
    // hold.
    EXPECT_LT(Width("AV"), av - 0.01f);
    EXPECT_NEAR(Width("Жд"), Adv(U'Ж') + Adv(U'д') + Kern(U'Ж', U'д'), 1e-5);
    EXPECT_NEAR(Width("Ωα"), Adv(U'Ω') + Adv(U'α') + Kern(U'Ω', U'α'), 1e-5);
}

TEST_F(TextMeasure, SpacesTakeTheirAdvanceEvenTrailing) {
    TextMetrics space = Measure(*font_, " ", 1.0f);
    EXPECT_NEAR(space.width, Adv(' '), 1e-6);
    EXPECT_EQ(space.lines, 1);
    // Two trailing spaces add two advances and two kerning pairs, b to space and space to space;
    // trimming them would shorten the result.
    EXPECT_NEAR(Width("ab  "), Width("ab") + Kern('b', ' ') + Kern(' ', ' ') + 2 * Adv(' '), 1e-5);
    EXPECT_NEAR(Width("  ab"), Width("ab") + Kern(' ', ' ') + Kern(' ', 'a') + 2 * Adv(' '), 1e-5);
}

// Kerning depends on neighbouring characters, not runs: the A and V in different colours must be
// as close as in plain "AV". A line break inside a tag still splits the line.
TEST_F(TextMeasure, TagsTakeNoRoomAndKerningCrossesThem) {
    const std::vector<std::pair<std::string, std::string>> same = {
        {"<color=#FF0000FF>ab</color>", "ab"},
        {"<color=#FF0000FF>A</color>V", "AV"},
        {"T<color=#00FF00>o<color=#0000FF80>o</color></color>", "Too"},
        {"x<color=#00FF00>\n</color>yy", "x\nyy"},
    };
    for (const auto& [rich, plain] : same) {
        SCOPED_TRACE(rich);
        TextMetrics a = Measure(*font_, rich, 1.0f);
        TextMetrics b = Measure(*font_, plain, 1.0f);
        EXPECT_FLOAT_EQ(a.width, b.width);
        EXPECT_FLOAT_EQ(a.height, b.height);
        EXPECT_EQ(a.lines, b.lines);
    }
}

TEST_F(TextMeasure, MalformedTagsAreLiteralAndTakeRoom) {
    for (std::string text : {"<b>ab</b>", "<color=red>ab", "<color=#FF00>ab</color>"}) {
        SCOPED_TRACE(text);
        // Three '<' widths are a lower bound on the added room, met even by the shortest tags
        // here.
        EXPECT_GT(Width(text), Width("ab") + 3 * Adv('<'));
        // LineWidth is given the decoded text with its tags intact, so equality means that none of
        // the characters were dropped.
        EXPECT_NEAR(Width(text), LineWidth(*font_, DecodeUtf8(text)), 1e-5);
    }
}

// The width is that of the widest line, not a sum. A carriage return before the break adds no
// width, and two breaks with nothing around them make three empty lines that still have height.
TEST_F(TextMeasure, LineBreaksMakeLinesAndTheWidestWins) {
    TextMetrics m = Measure(*font_, "a\nbbb", 1.0f);
    EXPECT_EQ(m.lines, 2);
    EXPECT_NEAR(m.width, Width("bbb"), 1e-6);
    EXPECT_NEAR(m.height, 2 * font_->LineHeight(), 1e-5);

    TextMetrics crlf = Measure(*font_, "a\r\nbbb", 1.0f);
    EXPECT_EQ(crlf.lines, 2);
    EXPECT_FLOAT_EQ(crlf.width, m.width);

    TextMetrics breaks = Measure(*font_, "\n\n", 1.0f);
    EXPECT_EQ(breaks.lines, 3);
    EXPECT_FLOAT_EQ(breaks.width, 0.0f);
    EXPECT_NEAR(breaks.height, 3 * font_->LineHeight(), 1e-5);
}

// Once tags and carriage returns are gone nothing is left, which counts as zero lines, unlike a
// lone line break, which does make lines.
TEST_F(TextMeasure, EmptyTextHasNoLinesAndNoSize) {
    for (std::string text : {"", "<color=#FF0000FF></color>", "\r"}) {
        SCOPED_TRACE(text);
        TextMetrics m = Measure(*font_, text, 3.0f);
        EXPECT_EQ(m.lines, 0);
        EXPECT_FLOAT_EQ(m.width, 0.0f);
        EXPECT_FLOAT_EQ(m.height, 0.0f);
    }
}

TEST_F(TextMeasure, CharacterSizeAndLineSpacingScale) {
    const std::string text = "Fuel\n<color=#FFAA00FF>ЖΩ</color> 42 ";
    TextMetrics unit = Measure(*font_, text, 1.0f);
    ASSERT_GT(unit.width, 0.0f);
    for (float size : {0.25f, 2.5f, 10.0f}) {
        SCOPED_TRACE(size);
        TextMetrics m = Measure(*font_, text, size);
        // The tolerance grows with the size because the rounding error is scaled along with the
        // width.
        EXPECT_NEAR(m.width, unit.width * size, 1e-4 * size);
        EXPECT_NEAR(m.height, unit.height * size, 1e-4 * size);
        EXPECT_EQ(m.lines, 2);
    }
    // Spacing changes height but not width. It applies to both lines, the last included: 2 lines x
    // 2.0 x 1.5 is 6 line heights against 2 for the unit text, hence the factor 3.
    TextMetrics spaced = Measure(*font_, text, 2.0f, 1.5f);
    EXPECT_NEAR(spaced.width, unit.width * 2.0f, 1e-4);
    EXPECT_NEAR(spaced.height, unit.height * 3.0f, 1e-4);
}

}  // namespace
}  // namespace engine
