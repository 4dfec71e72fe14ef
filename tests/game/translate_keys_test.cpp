// The language file against the one list of keys the game asks for: every language of the
// loader's table must answer every key, and every key the code or the content names must be
// on the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "game/core/Translate.h"
#include "game/core/TranslationKeys.h"
#include "game/world/Level.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// RR_SOURCE_DIR is a macro that the build has to define. The language file, the loader scene, the
// scanned folders and the voice build file are all looked up under it, in the source tree.
const fs::path kSource = RR_SOURCE_DIR;

std::string ReadText(const fs::path& file) {
    // Binary mode keeps each byte as stored, which the PNG signature check below depends on
    // because the signature holds both "\r\n" and "\n". A file that cannot be opened gives an
    // empty string and no error, so callers notice it through what they then fail to find.
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every object of a JSON tree, depth first.
template <class F>
void Walk(const engine::Json& j, F&& visit) {
    // The visitor sees an object before its children, and the search goes on below an object that
    // matched. The same visitor is passed down as an lvalue, so whatever it collects adds up over
    // the whole tree. Strings, numbers and null end the recursion.
    if (j.is_object()) {
        visit(j);
        for (const auto& [k, v] : j.items()) Walk(v, visit);
    } else if (j.is_array()) {
        for (const auto& v : j) Walk(v, visit);
    }
}

engine::Json LoaderScene() {
    // A scene that does not parse is recorded as a failure, and an empty value is returned, in
    // which Walk visits nothing. EXPECT is used because the fatal ASSERT macros only compile in
    // functions returning void.
    auto json = engine::ParseJson(ReadText(kSource / "content/scenes/loader.json"));
    EXPECT_TRUE(json.has_value());
    return json ? *json : engine::Json();
}

std::vector<Lang> LoaderLanguages() {
    std::vector<Lang> out;
    Walk(LoaderScene(), [&out](const engine::Json& o) {
        // The contains() test must come before the index below, since o is const and cannot gain a
        // missing "languages" entry.
        if (o.value("$type", "") != "Translate" || !o.contains("languages")) return;
        // Entries keep their order in the scene, and that order is what gives a language its
        // number. A field left out of an entry becomes an empty string, which the tests on names
        // and flags then report.
        for (const auto& l : o["languages"])
            out.push_back({l.value("system_name", ""), l.value("native_name", ""), l.value("flag", "")});
    });
    return out;
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::set<std::string> Registry() {
    const auto& all = translation_keys::All();
    return {all.begin(), all.end()};
}

class TranslateKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The words come from translate.ini and the table from the loader scene, two files edited
        // apart. A language added to the scene alone therefore shows up below as a missing
        // section.
        sections_ = Translate::ParseLanguageFile(ReadText(kSource / "content/text/translate.ini"));
        languages_ = LoaderLanguages();
    }
    Translate::Sections sections_;
    std::vector<Lang> languages_;
};

TEST_F(TranslateKeysTest, TheTableHasTheNineLanguagesInOrder) {
    const char* expected[] = {"English",    "German", "French",    "Spanish", "Italian",
                              "Portuguese", "Polish", "Ukrainian", "Russian"};
    // Fatal, because the loop runs to the size of the table and would read past expected[] if the
    // table were longer.
    ASSERT_EQ(languages_.size(), std::size(expected));
    for (size_t i = 0; i < languages_.size(); ++i) {
        EXPECT_EQ(languages_[i].system_name, expected[i]) << i;
        EXPECT_FALSE(languages_[i].native_name.empty()) << i;
    }
}

TEST_F(TranslateKeysTest, EveryLanguageAnswersEveryKeyWithText) {
    // With an empty table the loop would check nothing and the test would pass.
    ASSERT_FALSE(languages_.empty());
    for (const Lang& lang : languages_) {
        // The parser stores section names in upper case, so the table's "English" has to be looked
        // up as "ENGLISH".
        auto it = sections_.find(Upper(lang.system_name));
        ASSERT_NE(it, sections_.end()) << "no section for " << lang.system_name;
        std::vector<std::string> missing;
        for (const std::string& key : translation_keys::All()) {
            auto word = it->second.find(key);
            // An empty value counts as missing, since a line without "=" parses into a key with no
            // text. The keys are gathered first, so one failure names all that a language lacks.
            if (word == it->second.end() || word->second.empty()) missing.push_back(key);
        }
        EXPECT_TRUE(missing.empty()) << lang.system_name << " lacks " << ::testing::PrintToString(missing);
    }
}

TEST_F(TranslateKeysTest, TheFileHoldsNoKeyTheGameNeverAsksFor) {
    // A stray key is nearly always a misspelt one, whose real key then shows "error".
    const auto registry = Registry();
    // This is the reverse of the test above. When both pass, the section of each language in the
    // table holds exactly the registered keys.
    for (const auto& [section, words] : sections_) {
        std::vector<std::string> stray;
        for (const auto& [key, value] : words)
            if (!registry.count(key)) stray.push_back(key);
        EXPECT_TRUE(stray.empty()) << section << " has " << ::testing::PrintToString(stray);
    }
    // ROOT is where the parser puts lines that stand before the first header.
    EXPECT_EQ(sections_.count("ROOT"), 0u) << "a line before the first section";
}

TEST(TranslationKeys, TheComputedFamiliesAreListed) {
    const auto registry = Registry();
    // Both ends of the range are included. The checks on HINT_0 and HINT_14 then fence the family
    // in from outside, so widening the range to either number fails here.
    for (int n = translation_keys::kFirstHint; n <= translation_keys::kLastHint; ++n)
        EXPECT_TRUE(registry.count("HINT_" + std::to_string(n))) << n;
    EXPECT_FALSE(registry.count("HINT_0"));
    EXPECT_FALSE(registry.count("HINT_14"));
    for (const char* key : {"LVL_DESERT", "LVL_CITY", "LVL_FOREST", "LVL_WINTER", "GFX_LOW", "GFX_HIGH",
                            "GFX_ULTRA", "LEVEL", "EXTREME", "HALLOWEEN", "TRANSPORT"})
        EXPECT_TRUE(registry.count(key)) << key;
    EXPECT_EQ(translation_keys::GfxKey(GFX::HIGH), "GFX_HIGH");
    // The order is that of plain string comparison, not of the numbers: HINT_10 comes before
    // HINT_2.
    EXPECT_TRUE(std::is_sorted(translation_keys::All().begin(), translation_keys::All().end()));
}

TEST(TranslationKeys, EveryKeyTheContentNamesIsListed) {
    const auto registry = Registry();
    std::vector<std::string> unlisted;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "content")) {
        if (entry.path().extension() != ".json") continue;
        auto json = engine::ParseJson(ReadText(entry.path()));
        if (!json) continue;
        Walk(*json, [&](const engine::Json& o) {
            for (const char* field : {"translate_key", "translate_name_key", "translate_desc_key"}) {
                // A field that is absent or not a string is passed over before the conversion to
                // std::string, and an empty key is accepted as naming nothing.
                if (!o.contains(field) || !o[field].is_string()) continue;
                std::string key = o[field];
                if (!key.empty() && !registry.count(key))
                    unlisted.push_back(entry.path().filename().string() + ": " + key);
            }
        });
    }
    EXPECT_TRUE(unlisted.empty()) << ::testing::PrintToString(unlisted);
}

TEST(TranslationKeys, EveryKeyTheCodeAsksForByNameIsListed) {
    const auto registry = Registry();
    // A literal key handed to a lookup: DoTranslate("X"), DoTranslateWrap("X") or a Tr("X") helper.
    const std::regex lookup(R"re((?:DoTranslate|DoTranslateWrap|\bTr)\(\s*"([A-Z0-9_]+)"\s*\))re");
    std::vector<std::string> unlisted;
    int found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "game")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = ReadText(entry.path());
        // Capture 1 is the key between the quotes. Only literals are matched, so a call such as
        // DoTranslate(key) is not counted, and the \b stops Tr from matching the tail of a longer
        // name. The iterator points into text, which is why the file is held in a named variable.
        for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it) {
            ++found;
            std::string key = (*it)[1];
            if (!registry.count(key)) unlisted.push_back(entry.path().filename().string() + ": " + key);
        }
    }
    // Renaming the lookup functions would leave the pattern without matches and the list of
    // unlisted keys empty, so the scan has to prove it found something.
    EXPECT_GT(found, 0) << "the scan found no lookups at all";
    EXPECT_TRUE(unlisted.empty()) << ::testing::PrintToString(unlisted);
}

TEST(TranslationFlags, EveryLanguageOfTheTableHasItsFlagImage) {
    const auto languages = LoaderLanguages();
    ASSERT_EQ(languages.size(), 9u);
    for (const Lang& lang : languages) {
        fs::path file = Translate::FlagImagePath(lang);
        // Fatal, because an empty path means the flag was not found and there is no file for the
        // checks below to read.
        ASSERT_FALSE(file.empty()) << lang.system_name << ": no flag \"" << lang.flag
                                   << "\" (famfamfam-flag-png)";
        EXPECT_EQ(file.filename(), lang.flag + ".png");
        // A PNG starts with its signature.
        EXPECT_EQ(ReadText(file).substr(0, 8), "\x89PNG\r\n\x1a\n") << file;
    }
    // An unknown flag code and an empty one both answer with an empty path.
    EXPECT_TRUE(Translate::FlagImagePath({"Klingon", "tlhIngan", "zz"}).empty());
    EXPECT_TRUE(Translate::FlagImagePath({"English", "English", ""}).empty());
}

TEST(TranslationVoices, TheBuildSpeaksEveryClipAnyLanguageLoads) {
    // The voice tool's lists of languages and slots, as its build file writes them.
    std::string cmake = ReadText(kSource / "tools/voices/CMakeLists.txt");
    // Takes the text between the name and the first closing bracket and splits it at white space,
    // line breaks included, so set(NAME a b) gives "a" and "b". Without a match, m is empty and so
    // is the list, which the count of 27 below then catches.
    auto list = [&cmake](const std::string& name) {
        std::smatch m;
        std::regex re("set\\(" + name + "\\s+([^)]*)\\)");
        EXPECT_TRUE(std::regex_search(cmake, m, re)) << name;
        std::vector<std::string> out;
        std::istringstream words(m.size() > 1 ? m[1].str() : std::string());
        for (std::string w; words >> w;) out.push_back(w);
        return out;
    };
    std::set<std::string> spoken;
    for (const auto& v : list("RR_VOICE_LANGS"))
        for (const auto& slot : list("RR_VOICE_SLOTS")) spoken.insert(v + "_" + slot);
    // Three voices times nine slots. A repeated entry would collapse in the set and lower the
    // count.
    ASSERT_EQ(spoken.size(), 27u);
    // All nine language ids are asked, including those that borrow another language's voice, so a
    // change in the borrowing rule cannot ask for a clip the build does not make.
    for (int id = 0; id < 9; ++id)
        for (const auto& name : Translate::VoiceClipNames(id))
            EXPECT_TRUE(spoken.count(name)) << id << " " << name;
}

}  // namespace
}  // namespace game
