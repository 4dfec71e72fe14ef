#pragma once
// LogsScroll: sits on the developer log's text and scrolls it by finger, mouse drag or wheel,
// redrawing the log whenever the first shown line changes.
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

class LogsScroll : public engine::Component {
public:
    float speedFactor = 10;

    float deltaY = 0;
    int last_scroll_value = 0;

    static void Fields(engine::FieldList<LogsScroll>& f);

    void Update() override;

private:
    float last_mouse_y_ = 0;
};

}  // namespace game
