#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    return Joined(Instance(), "The animation system");
}

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem system;
    return system;
}

void AnimationSystem::Track(Component* player) {
    Ref<Component> ref(player);
    // A second entry for the same player would advance it twice a frame.
    if (std::find(players_.begin(), players_.end(), ref) == players_.end()) players_.push_back(ref);
}

void AnimationSystem::Untrack(Component* player) {
    Ref<Component> ref(player);
    players_.erase(std::remove(players_.begin(), players_.end(), ref), players_.end());
}

void AnimationSystem::OnAnimate() {
    players_.erase(
        std::remove_if(players_.begin(), players_.end(), [](const Ref<Component>& r) { return !r; }),
        players_.end());
    const float dt = Time::deltaTime();
    // An event handler may enable or disable players: walk a snapshot.
    const std::vector<Ref<Component>> players = players_;
    for (const Ref<Component>& ref : players) {
        Component* c = ref.get();
        // An earlier player's event handler may have destroyed or disabled this one since the
        // snapshot was taken.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* animation = dynamic_cast<Animation*>(c))
            World::Guard(c, "Animation", [&] { animation->Animate(dt); });
        else if (auto* animator = dynamic_cast<Animator*>(c))
            World::Guard(c, "Animator", [&] { animator->Animate(dt); });
    }
}

}  // namespace engine
