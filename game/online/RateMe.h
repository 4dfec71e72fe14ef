#pragma once
// RateMe: the star prompt. Five stars send the player to the store; fewer open the review text,
// whose "SEND" posts it to the server (BridgePHP::SendRateMe). Either way the player gets 250 coins
// once and is not asked again. The component lives on the prompt window (`w_rate_me`); where the
// window lacks a piece (the text box, the spinner), the step that would show it is left out and
// the state still moves on.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class RateMe : public engine::Component {
public:
    static engine::Ref<RateMe>& I();
    static constexpr int kReward = 250;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The prompt's operations, as its buttons call them.
    void ShowRateMeWindow();
    void ButtonRateMeSelectStars(int stars);
    void ButtonRateMeNow();
    void ButtonRateMeLater();
    void RateMeSetReward();
    void RateMeError(const std::string& text);
    void ShowCanvasInput(bool active);
    void ResizeWindow(bool to_small);
    static void SetCounterRateMe(bool reward_received);

    // The review text (typed into the text box).
    void SetComment(const std::string& text) { comment_ = text; }
    // The review post's answer (from BridgePHP).
    void OnReviewPosted(const std::string& result);

    int stars() const { return rate_me_stars_; }
    bool is_reward_received() const { return is_reward_received_; }
    bool text_screen() const { return text_screen_; }
    bool button_enabled() const { return button_enabled_; }
    const std::string& button_key() const { return button_key_; }
    const std::string& description_key() const { return description_key_; }
    const std::string& error_text() const { return error_text_; }
    bool small_layout() const { return small_layout_; }

    // The prompt of the menu, made on its window when first asked for.
    static RateMe* OfMenu();

private:
    void SetStarAlpha();
    // The main button as the state says: pressable and lit, or dim and deaf to taps.
    void RateMeButtonStatus(bool active);
    class RateMeTextBox* TextBox();
    void ShowButtonKey();  // the main button's word: "RATE_ME_NOW", then "SEND"

    int rate_me_stars_ = 0;
    bool is_reward_received_ = false;
    bool text_screen_ = false;
    bool text_editable_ = false;
    bool button_enabled_ = false;
    int button_drawn_ = -1;  // the status last drawn on the button since the prompt opened; -1: none
    bool small_layout_ = false;
    float panel_height_ = 0;  // the panel's authored height, the large layout
    std::string button_key_ = "RATE_ME_NOW";
    std::string description_key_ = "RATE_ME_NEW";
    std::string error_text_;
    std::string comment_;
};

}  // namespace game
