#include "game/ui/ListClip.h"

#include "engine/scene/GameObject.h"

namespace game {

bool ListClip::Fits(float y, float top, float bottom, float item_height) {
    // A hundredth of slack, so that an entry resting exactly on an edge stays shown.
    constexpr float kSlack = 0.01f;
    const float half = item_height / 2;
    return y + half <= top + kSlack && y - half >= bottom - kSlack;
}

void ListClip::Clip() {
    if (!list || !top_point || !bottom_point) return;
    const float top = top_point->position().y;
    const float bottom = bottom_point->position().y;
    // The frame's points and the entries may sit under a scaled window.
    const float height = item_height * list->lossyScale().y;
    for (engine::Transform* entry : list->children()) {
        if (entry->childCount() == 0) continue;  // a marker, such as the content's bottom point
        const bool fits = Fits(entry->position().y, top, bottom, height);
        if (entry->gameObject()->activeSelf() != fits) entry->gameObject()->SetActive(fits);
    }
}

}  // namespace game
