#pragma once
// RateMeTextBox: the review text of the star prompt. A tap on the box gives it the keyboard;
// typed and pasted text goes in at the caret (control characters dropped, at most kMaxLength
// characters), backspace and delete remove, return or a tap elsewhere ends the edit. Empty, it
// shows its placeholder. Read-only while the review is being sent.
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

class RateMeTextBox : public engine::Component {
public:
    static constexpr size_t kMaxLength = 300;  // code points
    static constexpr float kCaretBlinkSeconds = 0.5f;

    engine::Ref<engine::TextMesh> label;        // the text, wrapped to `wrap_width`
    engine::Ref<engine::TextMesh> placeholder;  // shown while the text is empty
    float wrap_width = 5.6f;

    static void Fields(engine::FieldList<RateMeTextBox>& f);

    void OnDisable() override;
    void Update() override;

    const std::string& text() const { return text_; }
    void Clear();
    void SetEditable(bool editable);
    bool editable() const { return editable_; }
    bool focused() const { return focused_; }
    void Focus(bool focus);
    // Typed or pasted text at the caret, as the keyboard hands it over.
    void Insert(const std::string& utf8);

private:
    void Show();
    bool TappedOnBox(bool* tapped_anywhere) const;

    std::u32string chars_;
    std::string text_;
    size_t caret_ = 0;
    bool editable_ = true;
    bool focused_ = false;
    float caret_blink_start_ = 0;
};

}  // namespace game
