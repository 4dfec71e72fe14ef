#pragma once
// InputNickname: the settings window's nickname field. A click on it gives it the keyboard
// (the engine's text input goes on); typing, pasting, Backspace/Delete and the caret keys edit
// it, Return or a click elsewhere ends the edit. It opens read-only with the player's name
// and becomes editable 0.3 s later once the server has given the player an id.
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class InputNickname : public engine::Component {
public:
    static constexpr int kMaxLength = 16;              // code points
    static constexpr float kReadOnlySeconds = 0.3f;    // game time after enabling
    static constexpr float kCaretBlinkSeconds = 0.5f;  // real time per half blink
    static constexpr float kTapRayLength = 40;

    // The object whose TextMesh shows the text. The click that focuses the field lands on a
    // collider on that object (or inside it) or on the field's own object.
    engine::Ref<engine::GameObject> input;

    bool is_end_edit = false;
    float enable_time = 0;

    static void Fields(engine::FieldList<InputNickname>& f);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The field's end-of-editing event.
    void IsEndEdit();

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);  // as the server accepted it (the bridge's reply)
    int caret() const { return caret_; }    // in code points
    bool readOnly() const { return read_only_; }
    bool focused() const { return focused_; }
    void Focus(bool focus);
    // What the label shows: the text, with the caret while focused and in its visible half.
    std::string DisplayText() const;

    // Letters of any script, digits, space, '_', '-' and '.'.
    static bool IsAllowed(char32_t c);
    // Keeps the allowed characters of a UTF-8 text (broken sequences are dropped too).
    static std::u32string Filter(const std::string& utf8);
    static std::string ToUtf8(const std::u32string& text);

private:
    void Insert(const std::string& utf8);
    void Edit();
    bool ClickedOnField(bool* clicked_anywhere) const;
    void Show();

    std::string text_;  // UTF-8, as the bridge reads it
    std::u32string chars_;
    int caret_ = 0;
    bool read_only_ = true;
    bool focused_ = false;
    float caret_blink_start_ = 0;
};

}  // namespace game
