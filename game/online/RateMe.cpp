#include "game/online/RateMe.h"

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameLinks.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/core/TranslateTextMesh.h"
#include "game/online/BridgePHP.h"
#include "game/online/RateMeTextBox.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "protocol/Nickname.h"

namespace game {

engine::Ref<RateMe>& RateMe::I() {
    static engine::Ref<RateMe> instance;
    return instance;
}

void RateMe::Awake() {
    I() = this;
}

void RateMe::OnDestroy() {
    if (I().get() == this) I() = {};
}

RateMe* RateMe::OfMenu() {
    if (I()) return I().get();
    if (!Menu::I || !Menu::I->w_rate_me) return nullptr;
    return Menu::I->w_rate_me->gameObject()->AddComponent<RateMe>();
}

void RateMe::SetCounterRateMe(bool reward_received) {
    Menu::counter_rate_me = reward_received ? -1 : 0;
    Main::SET_SecurePlayersPrefs(keys::kRateMe, Menu::counter_rate_me);
}

void RateMe::ShowRateMeWindow() {
    is_reward_received_ = false;
    rate_me_stars_ = 0;
    error_text_.clear();
    comment_.clear();
    ButtonRateMeSelectStars(0);
    ResizeWindow(false);
    button_drawn_ = -1;
    if (Menu::I && Menu::I->w_rate_me) Menu::I->w_rate_me->Show();
    button_enabled_ = false;
    ShowCanvasInput(false);
    button_key_ = "RATE_ME_NOW";
    ShowButtonKey();
    description_key_ = "RATE_ME_NEW";
}

void RateMe::ButtonRateMeSelectStars(int stars) {
    rate_me_stars_ = stars;
    button_enabled_ = stars > 0;
    SetStarAlpha();
}

void RateMe::SetStarAlpha() {
    // Star k is lit up to the chosen count and dimmed above it.
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (engine::Transform* t = renderer->transform(); t; t = t->parent()) {
            const std::string& name = t->gameObject()->name();
            if (!name.starts_with("star_rating_")) continue;
            const int k = name.back() - '0';
            auto color = renderer->material()->GetColor("_Color");
            color.a = k <= rate_me_stars_ ? 1.0f : 0.2f;
            renderer->material()->SetColor("_Color", color);
            break;
        }
    }
}

void RateMe::ButtonRateMeNow() {
    if (rate_me_stars_ == 5) {
        Main::Clicked_Rate_Us(5);
        GameLinks::Open("rate_me_store");
        RateMeSetReward();
    } else if (!text_screen_) {
        RateMeError("");
        comment_.clear();
        ShowCanvasInput(true);
        text_editable_ = true;
        if (RateMeTextBox* box = TextBox()) {
            box->Clear();
            box->SetEditable(true);
            box->Focus(true);
        }
        button_key_ = "SEND";
        ShowButtonKey();
        button_enabled_ = false;
    } else if (BridgePHP::I) {
        RateMeError("");
        button_enabled_ = false;
        text_editable_ = false;
        if (RateMeTextBox* box = TextBox()) box->SetEditable(false);
        BridgePHP::I->SendRateMe(rate_me_stars_, comment_);
    } else {
        RateMeError("ERROR_UNAVAILABLE");
    }
}

void RateMe::ButtonRateMeLater() {
    if (rate_me_stars_ == 0 || !text_screen_) {
        if (Menu::I) Menu::I->GoToBackWindow();
        return;
    }
    // "Later" on the text screen still thanks the player: the review goes if it can.
    if (BridgePHP::I) BridgePHP::I->SendRateMe(rate_me_stars_, comment_);
    RateMeSetReward();
}

void RateMe::OnReviewPosted(const std::string& result) {
    if (result == "ok") {
        RateMeSetReward();
        return;
    }
    RateMeError(result);
    button_enabled_ = true;
    text_editable_ = true;
    if (RateMeTextBox* box = TextBox()) box->SetEditable(true);
}

void RateMe::RateMeSetReward() {
    if (is_reward_received_) return;
    is_reward_received_ = true;
    SetCounterRateMe(true);
    button_enabled_ = false;
    error_text_.clear();
    ShowCanvasInput(false);
    ResizeWindow(true);
    description_key_ = "RATE_ME_REWARD_RECEIVED";
    if (Menu::I) Menu::I->AddCoins(kReward, "RateMe", "RateMe");
    SoundScript::PlaySound(SoundScript::Buy);
    Main::Clicked_Rate_Us(rate_me_stars_);
}

void RateMe::RateMeError(const std::string& text) {
    error_text_ = text_screen_ ? text : std::string();
}

void RateMe::ShowCanvasInput(bool active) {
    text_screen_ = active;
    // The text box takes the place of the stars.
    if (RateMeTextBox* box = TextBox()) box->gameObject()->SetActive(active);
    if (engine::Transform* stars = transform()->Find("rate_me_stars_block"))
        stars->gameObject()->SetActive(!active);
}

RateMeTextBox* RateMe::TextBox() {
    return gameObject()->GetComponentInChildren<RateMeTextBox>(true);
}

void RateMe::ShowButtonKey() {
    engine::Transform* label = transform()->Find("rate_me_now/label");
    if (!label) return;
    if (auto* words = label->gameObject()->GetComponent<TranslateTextMesh>()) {
        words->translate_key = button_key_;
        words->TranslateTM();
    }
}

void RateMe::ResizeWindow(bool to_small) {
    small_layout_ = to_small;
    // The thanks layout is the lower, shorter panel: the window drops by 1.08 and its panel keeps
    // 3.4 / 6.07 of its height, raised so its top stays near the title.
    WindowGUI* prompt = Menu::I ? Menu::I->w_rate_me.get() : nullptr;
    engine::Transform* window = prompt ? prompt->transform() : transform();
    // A sliding window is on its way to its resting height; the large layout rests there.
    if (prompt && !prompt->sliding()) {
        const engine::Vector3 p = window->localPosition();
        window->set_localPosition(engine::Vector3(p.x, prompt->final_pos_y - (to_small ? 1.08f : 0.0f), p.z));
    }
    if (engine::Transform* panel = window->Find("panel")) {
        if (panel_height_ <= 0) panel_height_ = panel->localScale().y;
        const engine::Vector3 s = panel->localScale();
        const float h = to_small ? panel_height_ * 3.4f / 6.07f : panel_height_;
        panel->set_localScale(engine::Vector3(s.x, h, s.z));
        const engine::Vector3 at = panel->localPosition();
        panel->set_localPosition(engine::Vector3(at.x, (panel_height_ - h) / 2, at.z));
    }
}

void RateMe::RateMeButtonStatus(bool active) {
    engine::Transform* button = transform()->Find("rate_me_now");
    if (!button) return;
    auto* collider = button->gameObject()->GetComponent<engine::Collider>();
    if (button_drawn_ == static_cast<int>(active) && (!collider || collider->enabled() == active)) return;
    button_drawn_ = active ? 1 : 0;
    if (collider) collider->set_enabled(active);
    for (auto* renderer : button->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->material()->SetColor(
            "_Color", active ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 0.4f));
    // The word keeps the interface's own colour; only its strength follows the button.
    for (auto* label : button->gameObject()->GetComponentsInChildren<engine::TextMesh>(true)) {
        engine::Color c = label->color;
        c.a = active ? 1.0f : 0.27f;
        label->color = c;
    }
}

void RateMe::Update() {
    if (RateMeTextBox* box = text_screen_ ? TextBox() : nullptr) comment_ = box->text();
    // While the text box is open, SEND waits for a review of more than two characters.
    if (text_screen_ && text_editable_) button_enabled_ = protocol::CodePointCount(comment_) > 2;
    RateMeButtonStatus(button_enabled_);
}

}  // namespace game
