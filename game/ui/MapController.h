#pragma once
// MapController: the level map picture a player drags. A touch (or the mouse, which is a finger
// here) that begins away from the interface's buttons moves the map with it; a quick fling keeps
// it gliding; the velocity dies away, and no edge of the picture ever comes inside the view.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class MapController : public engine::Component {
public:
    engine::Ref<engine::Transform> map_trans;  // the picture; its quad's corners are the map's borders
    float scale_value = 0.8f;                  // the scale the map eases to
    float minSwipeDist = 50;
    float maxSwipeTime = 0.25f;
    bool isDymanicMap = true;

    static void Fields(engine::FieldList<MapController>& f);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    // A gamepad player cannot drag: on screens up to 16:9 the whole map is shown, fixed, at a scale
    // and place by the screen's shape; wider screens keep the map draggable.
    void ChangeMapScaleForGamePad();
    engine::Vector2 velocity() const { return velocity_; }

private:
    void TouchStep(float* decay);
    bool OverButton(const engine::Vector2& screen) const;
    void MoveWithinBorders(const engine::Vector2& delta);

    engine::Vector2 velocity_{0, 0};
    bool dragging_ = false;
    float swipe_start_time_ = 0;
    engine::Vector2 swipe_start_{0, 0};
};

}  // namespace game
