#pragma once
// TranslateTextMesh: sits on a static label, holds its key and writes the label's text in the
// current language, again whenever the language changes.
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

// What a label's centering component offers: re-centre the label after its text changed.
class LabelCentering {
public:
    virtual ~LabelCentering() = default;
    virtual void Recenter() = 0;
};

class TranslateTextMesh : public engine::Component {
public:
    std::string translate_key;
    bool is_wrap = false;                             // "^" in the value breaks the line
    float max_size_text = 0;                          // word-wrap width; 0: no wrapping by width
    engine::Ref<engine::Component> script_centering;  // a LabelCentering, or none

    static void Fields(engine::FieldList<TranslateTextMesh>& f);

    void Awake() override;
    void OnEnable() override;

    void TranslateTM();
    engine::TextMesh* text_mesh() const { return tm_.get(); }

private:
    engine::Ref<engine::TextMesh> tm_;
};

}  // namespace game
