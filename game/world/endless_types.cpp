// The component types of the generated roads, registered by name for scene files.
#include "engine/scene/TypeRegistry.h"
#include "game/world/EndlessLevel.h"
#include "game/world/RazlomRoadBombs.h"
#include "game/world/RoadManager.h"
#include "game/world/SpecialRandomPart.h"

namespace game {

void RegisterEndlessLevel() {
    using engine::TypeRegistry;
    TypeRegistry::Register<EndlessLevel>("EndlessLevel");
    TypeRegistry::Register<RoadManager>("RoadManager");
    TypeRegistry::Register<RazlomRoadBombs>("RazlomRoadBombs");
    TypeRegistry::Register<SpecialRandomPart>("SpecialRandomPart");
}

}  // namespace game
