/*
 * Registers a label with Translate and writes its translated text, both when the label is enabled
 * and when Localize calls TranslateTM after a language change.
 */
#include "game/core/TranslateTextMesh.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"

namespace game {

void TranslateTextMesh::Awake() {
    tm_ = gameObject()->GetComponent<engine::TextMesh>();
    auto& list = Translate::global_text_meshes;
    engine::Ref<TranslateTextMesh> self(this);
    // A second handle to the same label would make Localize write it twice.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void TranslateTextMesh::OnEnable() {
    if (!tm_ || !Translate::I) return;
    TranslateTM();
    // A label that neither fits nor centres itself has nothing left to do once written.
    if (max_size_text == 0) set_enabled(false);
}

void TranslateTextMesh::TranslateTM() {
    engine::TextMesh* tm = tm_.get();
    if (!tm || !Translate::I) return;
    std::string text =
        is_wrap ? Translate::I->DoTranslateWrap(translate_key) : Translate::I->DoTranslate(translate_key);
    if (max_size_text != 0)
        Main::SetText(tm, text, max_size_text);
    else
        tm->set_text(text);
    // Comes last, since centring has to work on the new text; the cast gives null for an unset or
    // unrelated component.
    if (auto* centering = dynamic_cast<LabelCentering*>(script_centering.get())) centering->Recenter();
}

}  // namespace game
