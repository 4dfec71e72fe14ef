#pragma once
// Translate: every text the player reads comes from the "translate" resource, one section
// per language. It chooses the language, answers lookups, re-translates every registered
// label when the language changes and installs the chosen language's voice lines.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "game/core/Platform.h"
#include "game/core/SoundScript.h"
#include "game/core/TranslateTextMesh.h"

namespace game {

struct Lang {
    std::string system_name;  // as the system names it; also the section of the language file
    std::string native_name;
    std::string flag;  // flag texture name
    static void Fields(engine::FieldList<Lang>& f);
};

class Translate : public engine::Component {
public:
    static engine::Ref<Translate> I;
    static std::map<std::string, std::string> words;
    static int lang_id;
    static std::vector<engine::Ref<TranslateTextMesh>> global_text_meshes;

    // Receives the voice lines; when the scene leaves it unset, the SoundScript beside us (or
    // the live one) is taken, as the services object carries both.
    engine::Ref<SoundScript> sound_script;
    std::vector<Lang> languages;

    static void Fields(engine::FieldList<Translate>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string DoTranslate(const std::string& key) const;
    std::string DoTranslateWrap(const std::string& key) const;
    bool Localize(const std::string& language);
    void SwitchLang();
    void UpdateGUI(bool is_full_update);
    void UpdateVoice();

    // The language file's sections: upper-case section -> upper-case key -> value.
    using Sections = std::map<std::string, std::map<std::string, std::string>>;
    // `source` names the file in the warnings about its broken lines.
    static Sections ParseLanguageFile(std::string_view text, const std::string& source = "translate.ini");
    // The entry chosen on start for a system language and a stored "lang" (absent: -1).
    static int ChooseLanguage(const std::vector<Lang>& languages, const std::string& system_language,
                              int stored);

    // The voice lines: language v speaks its own when it is 0, 7 or 8; the others borrow 0's.
    struct VoiceSlot {
        const char* suffix;
        SoundScript::Source* source;
    };
    static const std::vector<VoiceSlot>& VoiceTable();
    static int VoiceLanguage(int lang_id);
    static std::vector<std::string> VoiceClipNames(int lang_id);  // in the order of VoiceTable()

    // How the main menu's social-links panel and store badges look on a build.
    enum class PanelState { Keep, Show, Hide };
    struct MenuPanels {
        PanelState social;
        bool badges;
    };
    static MenuPanels MenuPanelsFor(SN_PLATFORM platform, bool gamepad_available);

    // The flag image of a language: famfamfam-flag-png's 16x11 PNG named by country code.
    // Empty when it is not installed.
    static std::filesystem::path FlagImagePath(const Lang& lang);

    static void ResetStatics();

private:
    SoundScript* VoiceTarget();
};

}  // namespace game
