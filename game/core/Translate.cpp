#include "game/core/Translate.h"
#include "game/core/Platform.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/TextFormat.h"
#include "engine/resources/Resources.h"
#include "engine/services/DeviceInfo.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TranslateTextMesh.h"
#include "game/ui/Menu.h"

namespace game {

engine::Ref<Translate> Translate::I;
std::map<std::string, std::string> Translate::words;
int Translate::lang_id = 0;
std::vector<engine::Ref<TranslateTextMesh>> Translate::global_text_meshes;

namespace {

std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n\f\v");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n\f\v");
    return std::string(s.substr(a, b - a + 1));
}

std::string Upper(std::string s) {
    // Bytes go through unsigned char because std::toupper is undefined for negative values, which
    // UTF-8 text gives where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

}  // namespace

void Translate::ResetStatics() {
    I.reset();
    words.clear();
    lang_id = 0;
    global_text_meshes.clear();
}

Translate::Sections Translate::ParseLanguageFile(std::string_view text, const std::string& source) {
    Sections sections;
    std::string section = "ROOT";
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        number++;
        std::string line =
            Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty()) {
            if (line.front() == '[' && line.back() == ']') {
                section = Upper(line.substr(1, line.size() - 2));
            } else {
                size_t eq = line.find('=');
                // A line without '=' is kept as a key with no text; it is most likely a broken line,
                // so it is said once.
                if (eq == std::string::npos) {
                    static std::set<std::string> said;
                    if (said.insert(source + '\n' + line).second)
                        engine::Log::Warning("Language file " + source + ": line " + std::to_string(number) +
                                             " has no '=': '" + engine::ShortQuote(line) +
                                             "' is read as a key with no text");
                }
                std::string key = Upper(Trim(line.substr(0, eq)));
                std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
                sections[section][key] = value;
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return sections;
}

// A stored index wins without a range check, so the caller must test it. Otherwise the last entry
// with a matching system name is taken, or 0 when none matches.
int Translate::ChooseLanguage(const std::vector<Lang>& languages, const std::string& system_language,
                              int stored) {
    if (stored >= 0) return stored;
    int chosen = 0;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].system_name == system_language) chosen = static_cast<int>(i);
    return chosen;
}

void Translate::Awake() {
    I = this;
}

void Translate::Start() {
    I = this;
    lang_id = 0;
    int stored =
        Main::HAS_KeyPlayersPrefs(keys::kLang) ? Main::GET_NormalPlayersPrefsInt(keys::kLang, -1) : -1;
    lang_id = ChooseLanguage(languages, engine::DeviceInfo::Get().systemLanguage(), stored);
    // The stored index may not fit the present list: 9 with nine languages falls back to 0.
    if (lang_id >= static_cast<int>(languages.size())) lang_id = 0;
    if (languages.empty()) return;
    if (!Localize(languages[static_cast<size_t>(lang_id)].system_name)) return;
    UpdateGUI(true);
    UpdateVoice();
}

void Translate::OnDestroy() {
    if (I == this) I.reset();
}

bool Translate::Localize(const std::string& language) {
    words.clear();
    // Read afresh each time, so an edited file shows on the next switch.
    auto path =
        engine::Resources::Locate(engine::TextAsset::kFolder, "translate", engine::TextAsset::Extensions());
    bool ok = false;
    std::string text = path.empty() ? std::string() : engine::Resources::ReadFile(path, &ok);
    if (!ok) {
        Main::DebugLogError("Unable to locate: translate");
        return false;
    }
    Sections sections = ParseLanguageFile(text, path.string());
    auto it = sections.find(Upper(language));
    if (it != sections.end()) words = it->second;
    // Labels of unloaded scenes leave empty handles behind.
    std::erase_if(global_text_meshes, [](const engine::Ref<TranslateTextMesh>& label) { return !label; });
    for (const auto& label : global_text_meshes) {
        label->TranslateTM();
        // A label that fits or centres itself stays on, so it keeps doing so.
        if (label->script_centering || label->max_size_text > 0) label->set_enabled(true);
    }
    return true;
}

// Compares case exactly, while the parser stores keys in upper case, so callers must pass
// upper-case keys.
std::string Translate::DoTranslate(const std::string& key) const {
    auto it = words.find(key);
    return it == words.end() ? "error" : it->second;
}

// The file holds one value per line, so a value can't contain a real line break; "A^B" comes out
// as two lines.
std::string Translate::DoTranslateWrap(const std::string& key) const {
    std::string text = DoTranslate(key);
    std::replace(text.begin(), text.end(), '^', '\n');
    return text;
}

// Wraps at the end of the list: with three entries, 2 goes to (2 + 1) % 3 = 0. What is stored is
// the position in `languages`, so reordering that list changes what a saved choice means.
void Translate::SwitchLang() {
    if (languages.empty()) return;
    lang_id = (lang_id + 1) % static_cast<int>(languages.size());
    Localize(languages[static_cast<size_t>(lang_id)].system_name);
    Main::SET_SecurePlayersPrefs(keys::kLang, lang_id);
    UpdateGUI(true);
    UpdateVoice();
}

// A gamepad hides the social panel before the platform is even looked at. Badges show on
// WEBGL_PORTALS alone, with or without a gamepad.
Translate::MenuPanels Translate::MenuPanelsFor(SN_PLATFORM platform, bool gamepad_available) {
    using P = SN_PLATFORM;
    if (gamepad_available) return {PanelState::Hide, platform == P::WEBGL_PORTALS};
    switch (platform) {
        case P::PREMIUM:
        case P::WIN_STORE:
        case P::WEBGL_VK:
        case P::WEBGL_KONG:
        case P::WEBGL_PORTALS:
        case P::PC_GAMETOP:
        case P::UNDERGROUND:
        case P::PC_STEAM:
        case P::PC_PLUG_IN_DIGITAL:
        case P::SBERDEVICE:
        case P::XBOX_CONSOLE:
        case P::NINTENDO_SWITCH:
        case P::PLAY_STATION:
        case P::PREMIUM_NO_WWW:
            return {PanelState::Hide, platform == P::WEBGL_PORTALS};
        case P::GOOGLE_PLAY:
        case P::APP_STORE:
            return {PanelState::Keep, false};
        default:
            return {PanelState::Show, false};
    }
}

void Translate::UpdateGUI(bool is_full_update) {
    Menu* menu = Menu::I.get();
    if (!menu) return;
    const Lang* lang =
        lang_id >= 0 && lang_id < static_cast<int>(languages.size()) ? &languages[lang_id] : nullptr;
    if (is_full_update && lang) {
        if (menu->setting_lang_text_mesh) menu->setting_lang_text_mesh->set_text(lang->native_name);
        if (menu->setting_lang_flag) menu->setting_lang_flag->material()->data.mainTexture = lang->flag;
    }
    const MenuPanels panels = MenuPanelsFor(kBuildPlatform, Main::isJoystick);
    if (panels.social != PanelState::Keep) {
        if (menu->main_social_panel) menu->main_social_panel->SetActive(panels.social == PanelState::Show);
        if (menu->main_social_panel_alt) menu->main_social_panel_alt->SetActive(false);
    }
    if (menu->main_store_badges) menu->main_store_badges->SetActive(panels.badges);
    if (is_full_update && menu->about_version_label)
        menu->about_version_label->set_text(DoTranslate("VERSION") + " " + kGameVersion);
    // The settings window's own texts follow at once (the quality's word, the sign-in state, the
    // hint); the console tips refresh with their window.
    if (is_full_update) menu->ShowSettings(false);
}

// Each row ties a clip-name suffix to the address of a static slot in SoundScript, so the table
// stays valid when a slot gets a new source.
const std::vector<Translate::VoiceSlot>& Translate::VoiceTable() {
    static const std::vector<VoiceSlot> table = {
        {"_1_flip", &SoundScript::FlipVoice},
        {"_2_that_hurts", &SoundScript::Crush1Voice},
        {"_3_wasted", &SoundScript::Crush2Voice},
        {"_4_too_slow", &SoundScript::TooSlowVoice},
        {"_5_sorry_bird", &SoundScript::BirdVoice},
        {"_6_great_combo", &SoundScript::ComboVoice},
        {"_7_splatter_bonus", &SoundScript::SplatterBonusVoice},
        {"_8_extra_style", &SoundScript::ExtraStyleVoice},
        {"_9_checkpoint", &SoundScript::CheckpointVoice},
    };
    return table;
}

int Translate::VoiceLanguage(int id) {
    return id == 0 || id == 7 || id == 8 ? id : 0;
}

// Puts the number of the spoken language before each suffix: id 3 gives "0_1_flip", id 7 gives
// "7_1_flip".
std::vector<std::string> Translate::VoiceClipNames(int id) {
    std::vector<std::string> names;
    std::string v = std::to_string(VoiceLanguage(id));
    for (const auto& slot : VoiceTable()) names.push_back(v + slot.suffix);
    return names;
}

// What is found is kept in sound_script, so the search is repeated only while that handle is
// empty. The result can be null.
SoundScript* Translate::VoiceTarget() {
    if (!sound_script) {
        if (auto* beside = gameObject()->GetComponent<SoundScript>())
            sound_script = beside;
        else
            sound_script = SoundScript::I;
    }
    return sound_script.get();
}

void Translate::UpdateVoice() {
    SoundScript* target = VoiceTarget();
    if (!target) return;
    auto names = VoiceClipNames(lang_id);
    const auto& table = VoiceTable();
    // Row i belongs to name i, as VoiceClipNames builds its list from the same table.
    for (size_t i = 0; i < table.size(); ++i) target->CreateNewVoice(*table[i].source, names[i], 1);
}

std::filesystem::path Translate::FlagImagePath(const Lang& lang) {
    static const char* const kFolders[] = {"/usr/share/flags/countries/16x11",
                                           "/usr/local/share/flags/countries/16x11"};
    if (lang.flag.empty()) return {};
    std::error_code ec;
    for (const char* folder : kFolders) {
        auto file = std::filesystem::path(folder) / (lang.flag + ".png");
        // The error_code overload answers false on a failed lookup instead of throwing, so the
        // next folder is still tried.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

}  // namespace game
