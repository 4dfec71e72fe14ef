#pragma once
// The frame's animation step: every enabled Animation and Animator on an active object, in the
// order they were enabled, moved by the scaled frame time.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class Component;

class AnimationSystem : public EngineSystem {
public:
    // The system, once AssembleEngine has built it into the frame (it throws before that).
    static AnimationSystem& Get();
    static AnimationSystem& Instance();  // for the assembly
    void Track(Component* player);
    void Untrack(Component* player);

    void OnAnimate() override;
    void OnWorldReset() override { players_.clear(); }

private:
    std::vector<Ref<Component>> players_;
};

}  // namespace engine
