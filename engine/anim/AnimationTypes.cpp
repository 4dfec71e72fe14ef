// The animation components, registered from the engine's one list of types.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry::Register<Animation>("Animation");
    TypeRegistry::Register<Animator>("Animator");
}

}  // namespace engine
