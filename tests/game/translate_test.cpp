// Languages: reading the language file, choosing and switching the language, the labels that
// translate themselves, and the voice lines each language installs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/core/TranslateTextMesh.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

// --- the file format ----------------------------------------------------------------------------

constexpr const char* kFile =
    "title = before any section\n"
    "\n"
    "[english]\n"
    "   Greeting_Text   =   Hello there   \n"
    "WRAPPED = Two^Lines\n"
    "EQUATION = a = b = c\n"
    "# NOT A COMMENT = shown\n"
    "; semicolon\n"
    "BARE\n"
    "[German]\n"
    "GREETING_TEXT = Hallo\n"
    "WRAPPED = Zwei^Zeilen\n"
    "[RUSSIAN]\n"
    "GREETING_TEXT = Привет\n";

// One lookup and its answer. Section and key are written as the parser stores them, in upper case,
// whatever case the file uses.
struct IniCase {
    const char* section;
    const char* key;
    const char* value;
};

TEST(TranslateFile, SectionsAndKeysAreUpperCaseAndValuesTrimmed) {
    const auto sections = Translate::ParseLanguageFile(kFile);
    const IniCase cases[] = {
        {"ROOT", "TITLE", "before any section"},  // lines before the first section
        {"ENGLISH", "GREETING_TEXT", "Hello there"},
        {"ENGLISH", "WRAPPED", "Two^Lines"},
        {"ENGLISH", "EQUATION", "a = b = c"},     // split at the first "=" only
        {"ENGLISH", "# NOT A COMMENT", "shown"},  // no comment syntax
        {"ENGLISH", "; SEMICOLON", ""},
        {"ENGLISH", "BARE", ""},  // no "=": a key without value
        {"GERMAN", "GREETING_TEXT", "Hallo"},
        {"RUSSIAN", "GREETING_TEXT", "Привет"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // Both lookups are fatal on a miss, because the iterators are dereferenced right after.
        auto section = sections.find(c.section);
        ASSERT_NE(section, sections.end());
        auto word = section->second.find(c.key);
        ASSERT_NE(word, section->second.end());
        EXPECT_EQ(word->second, c.value);
    }
    // The four are ROOT, ENGLISH, GERMAN and RUSSIAN. The six English keys counted below include
    // the "#" line, the ";" line and BARE, so dropping any of them as a comment or as malformed
    // changes the count.
    EXPECT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections.at("ENGLISH").size(), 6u);
}

TEST(TranslateFile, WindowsLineEndsAndAByteOrderMarkAreNotPartOfTheText) {
    // The three leading bytes are the UTF-8 byte order mark. Left in place, they would stand
    // before the "[" and keep the line from starting as a header. The last line has no line end
    // and must still be read.
    const auto sections = Translate::ParseLanguageFile("\xEF\xBB\xBF[English]\r\nKEY = value\r\n\r\nNEXT=x");
    ASSERT_EQ(sections.count("ENGLISH"), 1u);
    EXPECT_EQ(sections.at("ENGLISH").at("KEY"), "value");
    EXPECT_EQ(sections.at("ENGLISH").at("NEXT"), "x");
    // No ROOT section means that nothing, neither the mark nor a stray "\r", was taken for a line
    // before the header.
    EXPECT_EQ(sections.count("ROOT"), 0u);
}

// --- loading, choosing and switching -------------------------------------------------------------

std::vector<Lang> ThreeLanguages() {
    return {{"English", "English", "gb"}, {"German", "Deutsch", "de"}, {"Russian", "Русский", "ru"}};
}

class TranslateTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The file is written anew for each test, so tests may edit or remove it without touching
        // one another.
        WriteContent("text/translate.ini", kFile);
    }

    // A Translate with that table; its first frame (the language choice) runs when `start`.
    Translate* MakeTranslate(std::vector<Lang> languages = ThreeLanguages(), bool start = true) {
        // The table has to be filled before the first frame, because that frame picks the language
        // from it. With start false no choice is made, and the test calls Localize itself.
        Translate* translate = services()->AddComponent<Translate>();
        translate->languages = std::move(languages);
        if (start) RunFrames(1);
        return translate;
    }

    engine::GameObject* services() {
        // Created on first use and then shared, so SoundScript and Translate sit on the same
        // object. The pointer does not survive World::Reset: a test that resets the world must set
        // services_ to null, or the next call hands out the old object.
        if (!services_) services_ = engine::GameObject::Create("services");
        return services_;
    }

    engine::GameObject* services_ = nullptr;
};

TEST_F(TranslateTest, LookupsAnswerTheLanguageOrError) {
    // An empty table and no first frame leave Localize as the one thing that sets the words, so
    // the lookups are tested apart from the choice of language.
    Translate* translate = MakeTranslate({}, false);
    ASSERT_TRUE(translate->Localize("English"));
    EXPECT_EQ(translate->DoTranslate("GREETING_TEXT"), "Hello there");
    EXPECT_EQ(translate->DoTranslate("WRAPPED"), "Two^Lines");
    EXPECT_EQ(translate->DoTranslateWrap("WRAPPED"), "Two\nLines");
    EXPECT_EQ(translate->DoTranslateWrap("GREETING_TEXT"), "Hello there");
    EXPECT_EQ(translate->DoTranslate("NOT_THERE"), "error");
    EXPECT_EQ(translate->DoTranslateWrap("NOT_THERE"), "error");

    // The section is found whatever case the header and the name are written in.
    ASSERT_TRUE(translate->Localize("russian"));
    EXPECT_EQ(translate->DoTranslate("GREETING_TEXT"), "Привет");

    // A language without a section leaves nothing to answer with.
    ASSERT_TRUE(translate->Localize("Klingon"));
    // Localize still answers true here, because the file itself was read. False is kept for a file
    // that cannot be found, as the missing file test shows.
    EXPECT_TRUE(Translate::words.empty());
    EXPECT_EQ(translate->DoTranslate("GREETING_TEXT"), "error");
}

TEST_F(TranslateTest, EveryLoadReadsTheFileAgain) {
    Translate* translate = MakeTranslate({}, false);
    ASSERT_TRUE(translate->Localize("English"));
    // The new file lacks WRAPPED. Loading the same language again must therefore replace the
    // words, not merge them: the edited greeting appears and WRAPPED turns into "error".
    WriteContent("text/translate.ini", "[English]\nGREETING_TEXT = Edited\n");
    ASSERT_TRUE(translate->Localize("English"));
    EXPECT_EQ(translate->DoTranslate("GREETING_TEXT"), "Edited");
    EXPECT_EQ(translate->DoTranslate("WRAPPED"), "error");
}

TEST_F(TranslateTest, AMissingFileIsAnErrorAndLeavesNoWords) {
    Translate* translate = MakeTranslate({}, false);
    ASSERT_TRUE(translate->Localize("English"));
    std::filesystem::remove(content_ / "text/translate.ini");
    // The words loaded a moment ago must go as well. If they stayed, the lookup below would still
    // answer "Hello there".
    EXPECT_FALSE(translate->Localize("English"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Unable to locate: translate")) << ErrorText();
    EXPECT_EQ(translate->DoTranslate("GREETING_TEXT"), "error");
}

// One first start: the table, what the device reports, what the profile holds, and the index and
// greeting that must follow. The expected number is a position in languages, not in the language
// file.
struct ChoiceCase {
    const char* name;
    std::vector<Lang> languages;
    const char* system_language;
    int stored;  // -1: nothing stored
    int expected;
    const char* greeting;
};

TEST_F(TranslateTest, TheFirstStartFollowsTheSystemLanguageAndAStoredChoiceWins) {
    // German stands at 1 and again at 3 with another native name. The later entry is chosen, yet
    // the greeting is still "Hallo", because words are found by system_name and both entries share
    // the GERMAN section.
    const std::vector<Lang> with_twin = {{"English", "English", "gb"},
                                         {"German", "Deutsch", "de"},
                                         {"Russian", "Русский", "ru"},
                                         {"German", "Deutsch (Schweiz)", "ch"}};
    const ChoiceCase cases[] = {
        {"unknown system language", ThreeLanguages(), "Klingon", -1, 0, "Hello there"},
        {"system language found", ThreeLanguages(), "Russian", -1, 2, "Привет"},
        {"the last match wins", with_twin, "German", -1, 3, "Hallo"},
        {"a stored choice wins", ThreeLanguages(), "Russian", 1, 1, "Hallo"},
        {"a negative stored value counts as none", ThreeLanguages(), "German", -5, 1, "Hallo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a fresh start, so the world, the statics and the stored preferences are all
        // cleared. services_ pointed into the world just reset and must be cleared too, before
        // MakeTranslate builds on it.
        engine::World::Reset();
        game::ResetStatics();
        engine::PlayerPrefs::DeleteAll();
        services_ = nullptr;
        Device().language = c.system_language;
        // Only -1 means that nothing is written. The -5 of the last case really is stored, so the
        // key exists but is passed over, and the system language German gives 1.
        if (c.stored != -1) Main::SET_SecurePlayersPrefs(keys::kLang, c.stored);
        Translate* translate = MakeTranslate(c.languages);
        EXPECT_EQ(Translate::I.get(), translate);
        EXPECT_EQ(Translate::lang_id, c.expected);
        EXPECT_EQ(translate->DoTranslate("GREETING_TEXT"), c.greeting);
        // Choosing by the system language stores nothing.
        EXPECT_EQ(Main::HAS_KeyPlayersPrefs(keys::kLang), c.stored != -1);
    }
}

TEST_F(TranslateTest, SwitchingWalksTheTableWrapsAroundAndIsRemembered) {
    Device().language = "Russian";
    Translate* translate = MakeTranslate();
    // 2 is the last of three entries, so the first switch below has to wrap to 0 and the second
    // goes on to 1.
    ASSERT_EQ(Translate::lang_id, 2);

    translate->SwitchLang();
    EXPECT_EQ(Translate::lang_id, 0);
    EXPECT_EQ(translate->DoTranslate("GREETING_TEXT"), "Hello there");
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kLang, -1), 0);

    translate->SwitchLang();
    EXPECT_EQ(Translate::lang_id, 1);
    EXPECT_EQ(translate->DoTranslate("GREETING_TEXT"), "Hallo");
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kLang, -1), 1);

    // The next run starts in the switched language, whatever the system says.
    engine::World::Reset();
    // Unlike in the test of the first start, the preferences are not deleted here. The 1 has to
    // come from the stored choice, since the system language set above, Russian, would give 2.
    game::ResetStatics();
    services_ = nullptr;
    Translate* next = MakeTranslate();
    EXPECT_EQ(Translate::lang_id, 1);
    EXPECT_EQ(next->DoTranslate("GREETING_TEXT"), "Hallo");
}

TEST_F(TranslateTest, AMissingFileStopsTheStart) {
    std::filesystem::remove(content_ / "text/translate.ini");
    // SoundScript supplies the voice slots, so FlipVoice has a source whose clip can be looked at.
    // An empty clip then shows that the start ended before the voice lines, not that there was no
    // slot to fill.
    services()->AddComponent<SoundScript>();
    MakeTranslate();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Unable to locate: translate"));
    ASSERT_TRUE(SoundScript::FlipVoice);
    EXPECT_EQ(SoundScript::FlipVoice->clip, "");  // no voice lines were installed
}

// --- voice lines ---------------------------------------------------------------------------------

std::vector<Lang> NineLanguages() {
    // The order matters, because a language's position is its id: Spanish is 3, Ukrainian 7 and
    // Russian 8. The native name simply repeats the system name, and the flags stay empty.
    std::vector<Lang> out;
    for (const char* name : {"English", "German", "French", "Spanish", "Italian", "Portuguese", "Polish",
                             "Ukrainian", "Russian"})
        out.push_back({name, name, ""});
    return out;
}

TEST(TranslateVoice, OnlyLanguagesZeroSevenAndEightSpeakTheirOwnLines) {
    // The index is the language id and the value is the voice it speaks with. Ids 1 to 6 fall back
    // to voice 0, which is why the clips of id 3 below begin with "0_".
    const int expected[] = {0, 0, 0, 0, 0, 0, 0, 7, 8};
    for (int id = 0; id < 9; ++id) EXPECT_EQ(Translate::VoiceLanguage(id), expected[id]) << id;
    EXPECT_EQ(Translate::VoiceClipNames(3),
              (std::vector<std::string>{"0_1_flip", "0_2_that_hurts", "0_3_wasted", "0_4_too_slow",
                                        "0_5_sorry_bird", "0_6_great_combo", "0_7_splatter_bonus",
                                        "0_8_extra_style", "0_9_checkpoint"}));
    EXPECT_EQ(Translate::VoiceClipNames(7).front(), "7_1_flip");
    EXPECT_EQ(Translate::VoiceClipNames(8).back(), "8_9_checkpoint");
}

TEST_F(TranslateTest, TheChosenLanguageInstallsItsVoiceLinesInTheSlots) {
    services()->AddComponent<SoundScript>();
    // Stored before the component exists, since its first frame reads the choice. The test file
    // has no Spanish section, so this start also shows that a language without words still gets
    // its voice lines.
    Main::SET_SecurePlayersPrefs(keys::kLang, 3);
    Translate* translate = MakeTranslate(NineLanguages());
    ASSERT_EQ(Translate::lang_id, 3);
    ASSERT_TRUE(SoundScript::FlipVoice);
    EXPECT_EQ(SoundScript::FlipVoice->clip, "0_1_flip");
    EXPECT_EQ(SoundScript::Crush1Voice->clip, "0_2_that_hurts");
    EXPECT_EQ(SoundScript::CheckpointVoice->clip, "0_9_checkpoint");

    // The address is kept to show that a switch changes the clip on the existing source and does
    // not put a new source in the slot.
    engine::AudioSource* flip = SoundScript::FlipVoice.get();
    for (int i = 0; i < 4; ++i) translate->SwitchLang();  // 3 -> 7
    ASSERT_EQ(Translate::lang_id, 7);
    EXPECT_EQ(SoundScript::FlipVoice.get(), flip) << "the slot keeps its source";
    EXPECT_EQ(SoundScript::FlipVoice->clip, "7_1_flip");
    EXPECT_EQ(SoundScript::Crush2Voice->clip, "7_3_wasted");
    EXPECT_EQ(SoundScript::ExtraStyleVoice->clip, "7_8_extra_style");
    EXPECT_FALSE(SoundScript::FlipVoice->loop);

    // 7 goes to 8, which has a voice of its own. The switch after it wraps to 0 and brings the
    // first voice back.
    translate->SwitchLang();
    EXPECT_EQ(SoundScript::TooSlowVoice->clip, "8_4_too_slow");
    translate->SwitchLang();  // back to 0 from the last entry
    EXPECT_EQ(SoundScript::BirdVoice->clip, "0_5_sorry_bird");
}

TEST_F(TranslateTest, WithoutAnAudioComponentNoVoiceLinesAreInstalled) {
    // No SoundScript was added, so there is no source to write to. The first frame has to pass
    // over the voice lines and leave the slot empty.
    MakeTranslate(NineLanguages());
    EXPECT_FALSE(SoundScript::FlipVoice);
}

// --- the main menu's panels by build -------------------------------------------------------------

struct PanelCase {
    SN_PLATFORM platform;
    bool gamepad;
    Translate::PanelState social;
    bool badges;
};

TEST(TranslateMenuPanels, TheBuildDecidesTheSocialPanelAndTheBadges) {
    using P = SN_PLATFORM;
    using S = Translate::PanelState;
    // A gamepad turns both Keep and Show into Hide: GOOGLE_PLAY goes from Keep to Hide and AMAZON
    // from Show to Hide. The badges follow the platform alone, so WEBGL_PORTALS has them with and
    // without a gamepad.
    const PanelCase cases[] = {
        {P::GOOGLE_PLAY, false, S::Keep, false},  {P::APP_STORE, false, S::Keep, false},
        {P::PC_STEAM, false, S::Hide, false},     {P::PREMIUM_NO_WWW, false, S::Hide, false},
        {P::WEBGL_PORTALS, false, S::Hide, true}, {P::AMAZON, false, S::Show, false},
        {P::PC_INTEL, false, S::Show, false},     {P::TIZEN, false, S::Show, false},
        {P::GOOGLE_PLAY, true, S::Hide, false},   {P::AMAZON, true, S::Hide, false},
        {P::WEBGL_PORTALS, true, S::Hide, true},
    };
    for (const auto& c : cases) {
        auto panels = Translate::MenuPanelsFor(c.platform, c.gamepad);
        EXPECT_EQ(panels.social, c.social) << static_cast<int>(c.platform) << " gamepad " << c.gamepad;
        EXPECT_EQ(panels.badges, c.badges) << static_cast<int>(c.platform) << " gamepad " << c.gamepad;
    }
}

// --- labels --------------------------------------------------------------------------------------

class CountingCentering : public engine::Component, public LabelCentering {
public:
    int recentred = 0;
    std::string text_seen;
    // Not owned, and to be set before the label wakes. While it is null, Recenter still counts but
    // records an empty text.
    engine::TextMesh* tm = nullptr;
    void Recenter() override {
        ++recentred;
        // The text is copied at the moment of the call. If the label recentred before writing its
        // translation, the old text would be recorded here and the test would fail.
        text_seen = tm ? tm->text() : "";
    }
};

class TranslateLabelTest : public TranslateTest {
protected:
    // A label built inactive, so its fields are in place when it wakes, as from a scene file.
    TranslateTextMesh* MakeLabel(const std::string& key, float max_size = 0, bool wrap = false,
                                 bool activate = true) {
        engine::GameObject* go = engine::GameObject::Create("label_" + key);
        go->SetActive(false);
        // A text that no translation gives, so a label that was never translated can be told
        // apart.
        go->AddComponent<engine::TextMesh>()->set_text("authored");
        auto* label = go->AddComponent<TranslateTextMesh>();
        label->translate_key = key;
        label->max_size_text = max_size;
        label->is_wrap = wrap;
        // Activation is what makes the label register and translate itself. A caller that passes
        // activate as false can attach more components first and must then activate the object
        // itself.
        if (activate) go->SetActive(true);
        return label;
    }
    static std::string Text(TranslateTextMesh* label) { return label->text_mesh()->text(); }
};

TEST_F(TranslateLabelTest, ALabelTranslatesWhenEnabledAndOnlyFittingOnesStayOn) {
    // The language has to be loaded before the labels wake, since each one translates itself at
    // that moment.
    MakeTranslate();
    TranslateTextMesh* plain = MakeLabel("GREETING_TEXT");
    TranslateTextMesh* wrapped = MakeLabel("WRAPPED", 0, true);
    TranslateTextMesh* unwrapped = MakeLabel("WRAPPED");
    TranslateTextMesh* missing = MakeLabel("NOT_THERE");
    // A maximum size above zero makes a label a fitting one, while the default of 0 writes the
    // text as it is. At 0.05 not even "Hello there" fits on one line.
    TranslateTextMesh* fitting = MakeLabel("GREETING_TEXT", 0.05f);

    EXPECT_EQ(Text(plain), "Hello there");
    EXPECT_EQ(Text(wrapped), "Two\nLines");
    EXPECT_EQ(Text(unwrapped), "Two^Lines");
    EXPECT_EQ(Text(missing), "error");
    // Written through the word wrap: too narrow for both words on one line.
    EXPECT_NE(Text(fitting).find('\n'), std::string::npos) << Text(fitting);

    // A plain label is done once its text is written and switches itself off. A fitting one stays
    // enabled.
    EXPECT_FALSE(plain->enabled());
    EXPECT_FALSE(wrapped->enabled());
    EXPECT_TRUE(fitting->enabled());
    // All five are registered, including the one whose key is missing and those already switched
    // off, so a later switch can reach them.
    EXPECT_EQ(Translate::global_text_meshes.size(), 5u);
}

TEST_F(TranslateLabelTest, ALabelRegistersOnceAndFollowsEverySwitch) {
    Translate* translate = MakeTranslate();
    TranslateTextMesh* plain = MakeLabel("GREETING_TEXT");
    // At a width of 100 the fitting adds no break of its own. The break in "Zwei\nZeilen " comes
    // from the "^", which is_wrap turns into a line end.
    TranslateTextMesh* fitting = MakeLabel("WRAPPED", 100.0f, true);
    // Switched off by hand, so that finding it enabled after the switch proves the switch did it.
    fitting->set_enabled(false);
    plain->gameObject()->SetActive(false);
    plain->gameObject()->SetActive(true);  // waking again does not register twice
    EXPECT_EQ(Translate::global_text_meshes.size(), 2u);

    translate->SwitchLang();  // English -> German
    EXPECT_EQ(Text(plain), "Hallo");
    EXPECT_EQ(Text(fitting), "Zwei\nZeilen ");  // the word wrap ends each line it writes with a blank
    EXPECT_FALSE(plain->enabled());
    EXPECT_TRUE(fitting->enabled()) << "a fitting label is switched back on";

    translate->SwitchLang();  // German -> Russian, which has no WRAPPED
    EXPECT_EQ(Text(plain), "Привет");
    // The answer for a missing key goes through the same word wrap as any other text, hence the
    // blank after "error".
    EXPECT_EQ(Text(fitting), "error ");
}

TEST_F(TranslateLabelTest, ACentredLabelIsRecentredAfterItsTextChanges) {
    Translate* translate = MakeTranslate();
    // Left inactive, because the centering has to be attached and linked before the label wakes.
    // Otherwise its first translation would pass without a recentring.
    TranslateTextMesh* label = MakeLabel("GREETING_TEXT", 0, false, false);
    auto* centering = label->gameObject()->AddComponent<CountingCentering>();
    centering->tm = label->gameObject()->GetComponent<engine::TextMesh>();
    label->script_centering = centering;
    label->gameObject()->SetActive(true);
    EXPECT_EQ(centering->recentred, 1);
    EXPECT_EQ(centering->text_seen, "Hello there");
    EXPECT_FALSE(label->enabled());

    translate->SwitchLang();
    // A switch may recentre more than once, so only a lower bound is checked. What counts is that
    // the last call saw the new text.
    EXPECT_GE(centering->recentred, 2);
    EXPECT_EQ(centering->text_seen, "Hallo");
}

TEST_F(TranslateLabelTest, WithoutTheLanguageLayerALabelKeepsItsText) {
    TranslateTextMesh* label = MakeLabel("GREETING_TEXT");
    EXPECT_EQ(Text(label), "authored");
    // With no Translate to ask, the label neither writes "error" nor switches itself off. It is
    // registered all the same, and through that list a Translate that starts later finds it.
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(Translate::global_text_meshes.size(), 1u);

    // The language layer arriving later translates it on its first frame.
    MakeTranslate();
    EXPECT_EQ(Text(label), "Hello there");
}

}  // namespace
}  // namespace game
