#include "game/core/Translate.h"

#include <algorithm>
#include <cctype>

#include "engine/resources/Resources.h"
#include "engine/services/DeviceInfo.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"

namespace game {

engine::Ref<Translate> Translate::I;
std::map<std::string, std::string> Translate::words;
int Translate::lang_id = 0;

namespace {

std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n\f\v");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n\f\v");
    return std::string(s.substr(a, b - a + 1));
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

}  // namespace

void Translate::ResetStatics() {
    I.reset();
    words.clear();
    lang_id = 0;
}

Translate::Sections Translate::ParseLanguageFile(std::string_view text) {
    Sections sections;
    std::string section = "ROOT";
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty()) {
            if (line.front() == '[' && line.back() == ']') {
                section = Upper(line.substr(1, line.size() - 2));
            } else {
                size_t eq = line.find('=');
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

int Translate::ChooseLanguage(const std::vector<Lang>& languages, const std::string& system_language, int stored) {
    if (stored >= 0) return stored;
    int chosen = 0;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].system_name == system_language) chosen = static_cast<int>(i);
    return chosen;
}

void Translate::Awake() { I = this; }

void Translate::Start() {
    I = this;
    lang_id = 0;
    int stored = Main::HAS_KeyPlayersPrefs(keys::kLang) ? Main::GET_NormalPlayersPrefsInt(keys::kLang, -1) : -1;
    lang_id = ChooseLanguage(languages, engine::DeviceInfo::Get().systemLanguage(), stored);
    if (lang_id >= static_cast<int>(languages.size())) lang_id = 0;
    if (!languages.empty()) Localize(languages[static_cast<size_t>(lang_id)].system_name);
}

void Translate::OnDestroy() {
    if (I == this) I.reset();
}

bool Translate::Localize(const std::string& language) {
    words.clear();
    // Read afresh each time, so an edited file shows on the next switch.
    auto path = engine::Resources::Locate(engine::TextAsset::kFolder, "translate", engine::TextAsset::Extensions());
    bool ok = false;
    std::string text = path.empty() ? std::string() : engine::Resources::ReadFile(path, &ok);
    if (!ok) {
        Main::DebugLogError("Unable to locate: translate");
        return false;
    }
    Sections sections = ParseLanguageFile(text);
    auto it = sections.find(Upper(language));
    if (it != sections.end()) words = it->second;
    return true;
}

std::string Translate::DoTranslate(const std::string& key) const {
    auto it = words.find(key);
    return it == words.end() ? "error" : it->second;
}

std::string Translate::DoTranslateWrap(const std::string& key) const {
    std::string text = DoTranslate(key);
    std::replace(text.begin(), text.end(), '^', '\n');
    return text;
}

void Translate::SwitchLang() {
    if (languages.empty()) return;
    lang_id = (lang_id + 1) % static_cast<int>(languages.size());
    Localize(languages[static_cast<size_t>(lang_id)].system_name);
    Main::SET_SecurePlayersPrefs(keys::kLang, lang_id);
}

}  // namespace game
