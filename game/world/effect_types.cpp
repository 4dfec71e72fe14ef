// The self-running effect components, registered by name for scene files.
#include "engine/scene/TypeRegistry.h"
#include "game/world/SpriteSheetAnimation.h"

namespace game {

void RegisterEffects() {
    using engine::TypeRegistry;
    TypeRegistry::Register<SpriteSheetAnimation>("SpriteSheetAnimation");
    TypeRegistry::Register<SpriteSheetAnimationGIF>("SpriteSheetAnimationGIF");
}

}  // namespace game
