#pragma once
// Small helpers the menu's files share to show, hide and tint interface objects, and the pulse
// every highlight of the interface follows.
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace game::look {

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// Tints the first renderer at or under the object: a button's plate, a picture.
inline void Paint(engine::GameObject* go, const engine::Color& colour) {
    if (!go) return;
    if (auto* ren = go->GetComponentInChildren<engine::MeshRenderer>(true))
        if (engine::Material* m = ren->material()) m->data.color = colour;
}

// The triangle wave of the interface's pulses: from 0 up to 1 and back every 2 units of t.
inline float Pulse(float t) {
    return engine::Mathf::PingPong(t, 1);
}

}  // namespace game::look
