#pragma once
// ListClip: a scrolled list draws no clipping of its own, so the entries that the scroll has
// moved out of the list's frame are switched off and those inside it on. An entry counts as
// inside while its whole height (`item_height`, about its centre) lies between the frame's top
// and bottom points. Runs after the scroll has moved the list each frame.
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class ListClip : public engine::Component {
public:
    engine::Ref<engine::Transform> list;          // its direct children are the entries
    engine::Ref<engine::Transform> top_point;     // the frame's top
    engine::Ref<engine::Transform> bottom_point;  // and its bottom
    float item_height = 1;

    static void Fields(engine::FieldList<ListClip>& f);

    void LateUpdate() override { Clip(); }
    // Switches every entry on or off by where it is now.
    void Clip();
    // Whether an entry centred at world height `y` fits between `top` and `bottom`.
    static bool Fits(float y, float top, float bottom, float item_height);
};

}  // namespace game
