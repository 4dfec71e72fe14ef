#pragma once
// RewardedVideoWindow: the desktop's stand-in for a rewarded video. A desktop has no advert
// network, so a "video" is one of our own house adverts shown over everything with a countdown;
// watched to the end it pays the reward it was asked for, closed early it pays nothing. While it
// plays the game stands still and is silent, as it would behind a real video.
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "game/device/RewardedVideo.h"

namespace game {

class RewardedVideoWindow : public engine::Component {
public:
    engine::Ref<engine::TextMesh> countdown_label;  // "Reward in 3"
    float video_seconds = 5;

    static void Fields(engine::FieldList<RewardedVideoWindow>& f) {
        f.Add("countdown_label", &RewardedVideoWindow::countdown_label)
            .Add("video_seconds", &RewardedVideoWindow::video_seconds);
    }

    // Starts a video for that reward; false when one is already playing.
    bool Play(RewardType type);
    // The player closed it before the end: nothing is paid.
    void Close();
    bool playing() const { return playing_; }
    RewardType reward_type() const { return type_; }

    void Update() override;
    void OnDestroy() override;

    // The game's sound goes quiet for the video and comes back after it; a game already silent
    // stays silent.
    static void DisableAudio();
    static void EnableAudio();

private:
    void End(bool watched);
    void ShowCountdown(float remaining);

    bool playing_ = false;
    RewardType type_ = RewardType::None;
    float started_ = 0;
    float time_scale_before_ = 1;
};

}  // namespace game
