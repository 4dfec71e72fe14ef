// The nickname field: a click gives it the keyboard once it is editable, typing and pasting go
// in at the caret through the allowed characters and up to 16 of them, the editing keys move
// and delete, Return or a click elsewhere ends the edit. It opens read-only with the player's
// name and stays so for 0.3 s, and for good while the server has not given the player an id.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/ui/InputNickname.h"
#include "game/ui/PlayerIdentity.h"

namespace game::test {
namespace {

class InputNicknameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Input::Reset();
        engine::Screen::SetResolution(1280, 720);
        auto* cam_go = engine::GameObject::Create("cam_menu");
        cam_go->transform()->set_position(engine::Vector3(0, 0, -10));
        camera_ = cam_go->AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->isMain = true;

        field_ = engine::GameObject::Create("nickname_input");
        field_->AddComponent<engine::BoxCollider>()->size = engine::Vector3(4, 1, 1);
        label_ = field_->AddComponent<engine::TextMesh>();
        elsewhere_ = engine::GameObject::Create("settings_back");
        elsewhere_->transform()->set_position(engine::Vector3(0, -3, 0));
        elsewhere_->AddComponent<engine::BoxCollider>()->size = engine::Vector3(4, 1, 1);
    }
    void TearDown() override {
        engine::Input::Reset();
        GameTest::TearDown();
    }

    // The settings window opens with the field in it.
    InputNickname* Open(const std::string& name, int id) {
        PlayerIdentity::player().name = name;
        PlayerIdentity::player().id = id;
        auto* go = engine::GameObject::Create("w_settings_nickname");
        go->SetActive(false);
        auto* nick = go->AddComponent<InputNickname>();
        nick->input = field_;
        go->SetActive(true);
        return nick;
    }

    // Opened by a player the server knows, past the read-only time, with the keyboard on it.
    InputNickname* OpenFocused(const std::string& name) {
        InputNickname* nick = Open(name, 42);
        Idle(0.35f);
        Click(field_);
        EXPECT_TRUE(nick->focused());
        return nick;
    }

    void Step(const engine::RawInput& raw) {
        engine::Input::Feed(raw);
        engine::World::Get().Frame();
    }
    void Idle(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Step(engine::RawInput{});
    }
    engine::Vector2 ScreenOf(engine::GameObject* go) const {
        engine::Vector3 s = camera_->WorldToScreenPoint(go->transform()->position());
        return engine::Vector2(s.x, s.y);
    }
    void Click(engine::GameObject* go) {
        engine::RawInput down;
        down.fingers[0] = ScreenOf(go);
        down.mouse_buttons.insert(0);
        Step(down);
        Step(engine::RawInput{});
    }
    void Type(const std::string& text) {
        engine::RawInput raw;
        raw.text = text;
        Step(raw);
    }
    void Press(const std::string& key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            engine::RawInput raw;
            raw.keys.insert(key);
            Step(raw);
            Step(engine::RawInput{});
        }
    }

    engine::Camera* camera_ = nullptr;
    engine::GameObject* field_ = nullptr;
    engine::GameObject* elsewhere_ = nullptr;
    engine::TextMesh* label_ = nullptr;
};

TEST_F(InputNicknameTest, OpensWithThePlayersNameReadOnly) {
    InputNickname* nick = Open("Zed", 42);
    EXPECT_EQ(nick->text(), "Zed");
    EXPECT_EQ(label_->text(), "Zed");
    EXPECT_TRUE(nick->readOnly());
    EXPECT_FALSE(nick->is_end_edit);
    Idle(0.2f);
    Click(field_);
    EXPECT_FALSE(nick->focused()) << "0.2 s after opening it is still read-only";
    Type("x");
    EXPECT_EQ(nick->text(), "Zed");
    EXPECT_FALSE(engine::Input::textInputActive());
    Idle(0.1f);
    Click(field_);
    EXPECT_FALSE(nick->readOnly());
    EXPECT_TRUE(nick->focused());
    EXPECT_TRUE(engine::Input::textInputActive()) << "the keyboard is the field's while it has focus";
}

// The loader scene puts the collider on the field's own object and the text inside it.
TEST_F(InputNicknameTest, AClickOnTheFieldHoldingTheTextFocusesIt) {
    PlayerIdentity::player().id = 42;
    auto* holder = engine::GameObject::Create("Canvas_InputField");
    holder->transform()->set_position(engine::Vector3(0, 2, 0));
    holder->AddComponent<engine::BoxCollider>()->size = engine::Vector3(6, 0.7f, 0.1f);
    holder->SetActive(false);
    auto* text = engine::GameObject::Create("input");
    text->transform()->SetParent(holder->transform(), false);
    text->AddComponent<engine::TextMesh>();
    auto* nick = holder->AddComponent<InputNickname>();
    nick->input = text;
    holder->SetActive(true);
    Idle(0.35f);
    Click(holder);
    EXPECT_TRUE(nick->focused());
    Type("Zoe");
    EXPECT_EQ(text->GetComponent<engine::TextMesh>()->text(), "Zoe|");
    Click(elsewhere_);
    EXPECT_FALSE(nick->focused());
}

// The server's answer is shown as it stands; only typing is held to the rules.
TEST_F(InputNicknameTest, TheNameTheServerAcceptedReplacesTheText) {
    InputNickname* nick = OpenFocused("Ann");
    nick->SetText("Ann!");
    EXPECT_EQ(nick->text(), "Ann!");
    EXPECT_EQ(nick->caret(), 4);
    Type("?b");
    EXPECT_EQ(nick->text(), "Ann!b");
}

TEST_F(InputNicknameTest, StaysReadOnlyUntilTheServerGivesAnId) {
    InputNickname* nick = Open("Guest", 0);
    Idle(2);
    Click(field_);
    Type("abc");
    EXPECT_TRUE(nick->readOnly());
    EXPECT_FALSE(nick->focused());
    EXPECT_EQ(nick->text(), "Guest");

    PlayerIdentity::player().id = 7;  // the first reply arrives
    Idle(1.0f / 60);
    EXPECT_FALSE(nick->readOnly());
    Click(field_);
    Type("1");
    EXPECT_EQ(nick->text(), "Guest1");
}

TEST_F(InputNicknameTest, KeepsOnlyTheAllowedCharacters) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"Ann_B-2.0", "Ann_B-2.0"},
        {"a!b@c#d$e%", "abcde"},
        {"Jürgen Weiß", "Jürgen Weiß"},
        {"Жук Ёлка", "Жук Ёлка"},
        {"Ελένη", "Ελένη"},
        {"東京・タワー「1」", "東京タワー1"},  // the long sound mark is a letter, dot and brackets are not
        {"x\ty\nz", "xyz"},
        {"<color=#FF0000>", "colorFF0000"},
        {"a\xF0\x9F\x98\x80"
         "b",
         "ab"},  // an emoji
        {"a\xC3"
         "b",
         "ab"},  // a cut-off sequence
        {"a\xC0\xAF"
         "b",
         "ab"},  // an over-long '/'
        {"2×3÷4", "234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputNickname* nick = OpenFocused("");
        Type(c.typed);
        EXPECT_EQ(nick->text(), c.kept);
        nick->gameObject()->SetActive(false);
    }
}

TEST_F(InputNicknameTest, HoldsAtMostSixteenCodePoints) {
    InputNickname* nick = OpenFocused("");
    Type("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(nick->text(), "abcdefghijklmnop");
    Type("q");
    EXPECT_EQ(nick->text(), "abcdefghijklmnop") << "a full field takes nothing more";
    Press("backspace");
    Type("ЖЖ");
    EXPECT_EQ(nick->text(), "abcdefghijklmnoЖ") << "counted in characters, not bytes";

    nick->gameObject()->SetActive(false);
    nick = OpenFocused("");
    std::string cyrillic;
    for (int i = 0; i < 20; ++i) cyrillic += "Ж";
    Type(cyrillic);
    EXPECT_EQ(nick->text().size(), 32u) << "sixteen two-byte letters";
    EXPECT_EQ(nick->caret(), 16);
}

// A paste arrives as text like typing does; it goes in at the caret, is filtered and cut.
TEST_F(InputNicknameTest, APasteGoesInAtTheCaretFilteredAndCut) {
    InputNickname* nick = OpenFocused("Nick");
    Press("left", 2);
    Type("Hello, World!");
    EXPECT_EQ(nick->text(), "NiHello Worldck");
    EXPECT_EQ(nick->caret(), 13);
    Type("abc");
    EXPECT_EQ(nick->text(), "NiHello Worldack") << "one place was left";
}

TEST_F(InputNicknameTest, TheEditingKeysMoveAndDelete) {
    InputNickname* nick = OpenFocused("abcd");
    EXPECT_EQ(nick->caret(), 4) << "the caret starts after the name";
    Press("home");
    Type("X");
    EXPECT_EQ(nick->text(), "Xabcd");
    EXPECT_EQ(nick->caret(), 1);
    Press("end");
    Press("backspace");
    EXPECT_EQ(nick->text(), "Xabc");
    Press("left", 2);
    Press("delete");
    EXPECT_EQ(nick->text(), "Xac");
    Press("backspace");
    EXPECT_EQ(nick->text(), "Xc");
    EXPECT_EQ(nick->caret(), 1);
    Press("left", 3);
    EXPECT_EQ(nick->caret(), 0) << "no further than the start";
    Press("backspace");
    EXPECT_EQ(nick->text(), "Xc") << "nothing before the start to delete";
    Press("right", 5);
    EXPECT_EQ(nick->caret(), 2) << "no further than the end";
    Press("delete");
    EXPECT_EQ(nick->text(), "Xc");

    // A held Backspace repeats: the window reports each repeat as a press of its own.
    engine::RawInput held;
    held.keys.insert("backspace");
    held.key_presses = {"backspace", "backspace"};  // down, then one repeat
    Step(held);
    EXPECT_EQ(nick->text(), "");
}

TEST_F(InputNicknameTest, ReturnOrAClickElsewhereEndsTheEdit) {
    InputNickname* nick = OpenFocused("Ann");
    Type("a");
    Press("return");
    EXPECT_TRUE(nick->is_end_edit);
    EXPECT_FALSE(nick->focused());
    EXPECT_FALSE(engine::Input::textInputActive());
    Type("b");
    EXPECT_EQ(nick->text(), "Anna") << "no typing without focus";

    nick->gameObject()->SetActive(false);
    nick = OpenFocused("Bob");
    EXPECT_FALSE(nick->is_end_edit) << "opening again starts a new edit";
    Click(elsewhere_);
    EXPECT_TRUE(nick->is_end_edit);
    EXPECT_FALSE(nick->focused());
    EXPECT_FALSE(engine::Input::textInputActive());
}

TEST_F(InputNicknameTest, LeavingTheWindowGivesTheKeyboardBack) {
    InputNickname* nick = OpenFocused("Ann");
    nick->gameObject()->SetActive(false);
    EXPECT_FALSE(engine::Input::textInputActive());
    EXPECT_TRUE(nick->is_end_edit);
}

// The caret blinks on real time, half a second on and half off; its off half keeps its room
// (a transparent bar), so the name does not shift. Any edit shows it at once.
TEST_F(InputNicknameTest, TheCaretBlinksOnRealTime) {
    const std::string off = "<color=#00000000>|</color>";
    InputNickname* nick = OpenFocused("ab");
    EXPECT_EQ(label_->text(), "ab|");
    Press("left");
    EXPECT_EQ(label_->text(), "a|b");
    engine::Time::SetTimeScale(0);  // a paused game still blinks
    Idle(0.5f);
    EXPECT_EQ(label_->text(), "a" + off + "b");
    Idle(0.5f);
    EXPECT_EQ(label_->text(), "a|b");
    Idle(0.5f);
    Type("c");
    EXPECT_EQ(label_->text(), "ac|b") << "typing shows the caret at once";
    engine::Time::SetTimeScale(1);
    Press("return");
    EXPECT_EQ(label_->text(), "acb") << "no caret without focus";
    EXPECT_EQ(nick->DisplayText(), "acb");
}

}  // namespace
}  // namespace game::test
