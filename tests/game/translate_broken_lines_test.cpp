// A line of the language file without '=' is still read (as a key with no text) but no longer
// silently: it is said once, with the file and its line number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Translate.h"

namespace game::test {
namespace {

TEST(TranslateBrokenLines, ALineWithoutEqualsIsSaidOnceWithItsFileAndNumber) {
    std::vector<std::string> warnings;
    engine::Log::SetEcho(false);
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Warning) warnings.push_back(e.text);
    });
    const std::string text = "[English]\nGOOD = fine\nBROKEN_LINE_FOR_THE_TEST\nNEXT = x\n";
    const auto first = Translate::ParseLanguageFile(text, "/mods/text/translate.ini");
    const auto second = Translate::ParseLanguageFile(text, "/mods/text/translate.ini");  // a language switch
    // The same line in another file is that file's fault, said for it.
    Translate::ParseLanguageFile(text, "/other/translate.txt");
    engine::Log::RemoveSink(sink);
    engine::Log::SetEcho(true);

    EXPECT_EQ(first.at("ENGLISH").at("BROKEN_LINE_FOR_THE_TEST"), "");
    EXPECT_EQ(second.at("ENGLISH").at("NEXT"), "x");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("/mods/text/translate.ini: line 3"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("BROKEN_LINE_FOR_THE_TEST"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("/other/translate.txt: line 3"), std::string::npos) << warnings[1];
}

}  // namespace
}  // namespace game::test
