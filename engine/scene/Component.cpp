#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// A component freed (its object's or its own destruction, at the end of the frame) takes its
// place out of every cache of who hangs under whom: a cache rebuilt between the Destroy call and
// the freeing must not keep its address.
Component::~Component() {
    GameObject::NoteHierarchyChanged();
}

Transform* Component::transform() const {
    return game_object_ ? game_object_->transform() : nullptr;
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject::NoteHierarchyChanged();
    World::Get().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && game_object_ && game_object_->activeInHierarchy() && alive();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    World::Get().StopRoutine(handle);
}
void Component::StopAllRoutines() {
    World::Get().StopRoutinesOf(this);
}

}  // namespace engine
