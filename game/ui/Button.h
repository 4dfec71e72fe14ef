#pragma once
// A race control on the interface: its tap collider, the object, the image that scales
// while it is pressed, and whether a finger holds it now.
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Transform.h"

namespace game {

struct Button {
    engine::Ref<engine::BoxCollider> col;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Transform> trans_img_for_scale;
    engine::Vector3 start_scale{1, 1, 1};
    bool is_tap = false;

    static void Fields(engine::FieldList<Button>& f);
    // Records the image's scale as the one to return to after a press.
    void SetScale() {
        if (trans_img_for_scale) start_scale = trans_img_for_scale->localScale();
    }
    void SetActive(bool active) const {
        if (trans) trans->gameObject()->SetActive(active);
    }
};

}  // namespace game
