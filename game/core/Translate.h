#pragma once
// Translate: every text the player reads comes from the "translate" resource, one section
// per language. This is the language choice and the lookups; re-translating the labels and
// installing the voice lines join it with the interface and the audio.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"

namespace game {

struct Lang {
    std::string system_name;  // as the system names it; also the section of the language file
    std::string native_name;
    std::string flag;         // flag texture name
    static void Fields(engine::FieldList<Lang>& f) {
        f.Add("system_name", &Lang::system_name).Add("native_name", &Lang::native_name).Add("flag", &Lang::flag);
    }
};

class Translate : public engine::Component {
public:
    static engine::Ref<Translate> I;
    static std::map<std::string, std::string> words;
    static int lang_id;

    std::vector<Lang> languages;

    static void Fields(engine::FieldList<Translate>& f) { f.Add("languages", &Translate::languages); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string DoTranslate(const std::string& key) const;
    std::string DoTranslateWrap(const std::string& key) const;
    bool Localize(const std::string& language);
    void SwitchLang();

    // The language file's sections: upper-case section -> upper-case key -> value.
    using Sections = std::map<std::string, std::map<std::string, std::string>>;
    static Sections ParseLanguageFile(std::string_view text);
    // The entry chosen on start for a system language and a stored "lang" (absent: -1).
    static int ChooseLanguage(const std::vector<Lang>& languages, const std::string& system_language, int stored);
    static void ResetStatics();
};

}  // namespace game
