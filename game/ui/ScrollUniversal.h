#pragma once
// ScrollUniversal: a vertical list scrolled by finger, mouse drag or wheel, with inertia, an
// optional overscroll that springs back, autoscroll and a scroll-bar thumb. Everything runs on
// real time, so a list scrolls while the race is paused.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class ScrollUniversal : public engine::Component {
public:
    engine::Ref<engine::Transform> bottom_limit_point;      // bottom of the visible area
    engine::Ref<engine::Transform> container_bottom_point;  // bottom of the content
    engine::Ref<engine::Transform> scroll_point;            // the scroll bar's thumb (optional)
    float offset = 0;                                       // how far the list may be pulled past an end
    bool is_autoscroll = false;
    float autoscroll_speed = 0.1f;
    float minSwipeDist = 50;     // pixels
    float maxSwipeTime = 0.25f;  // seconds

    // Run-time state.
    float max_bottom_value = 0;  // the scroll range; only grows
    float deltaY = 0;            // velocity
    float new_y = 0;             // the list's local y
    bool is_input = false;
    float scroll_point_start = 0;  // the thumb's local y at the top

    static void Fields(engine::FieldList<ScrollUniversal>& f);

    void OnEnable() override;
    void Update() override;

    void StartSwipe(float y);
    void EndSwipe(float y);

private:
    float swipe_start_time_ = 0;
    float swipe_start_y_ = 0;
    engine::Vector2 last_mouse_{0, 0};
    bool thumb_start_known_ = false;
};

}  // namespace game
