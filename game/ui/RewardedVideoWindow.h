#pragma once
// RewardedVideoWindow: the house network's rewarded video. A desktop has no advert network, so a
// "video" is one of our own house adverts shown over everything with a countdown; watched to the
// end it reports the reward as earned, closed early it reports only that it was closed
// (HouseAdNetwork passes both on to MyAdvertising, which pays and restores the sound). While it
// plays the game stands still, as it would behind a real video.
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "game/device/RewardedVideo.h"

namespace game {

class RewardedVideoWindow : public engine::Component {
public:
    engine::Ref<engine::TextMesh> countdown_label;  // "Reward in 3"
    float video_seconds = 5;

    static void Fields(engine::FieldList<RewardedVideoWindow>& f);

    // Starts a video (the placement names its reward); false when one is already playing.
    bool Play(const std::string& placement);
    // The player closed it before the end: nothing is paid.
    void Close();
    bool playing() const { return playing_; }

    void Update() override;
    void OnDestroy() override;

private:
    void End(bool watched);
    void ShowCountdown(float remaining);

    bool playing_ = false;
    float started_ = 0;
    float time_scale_before_ = 1;
};

}  // namespace game
