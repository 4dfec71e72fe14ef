// The component types of the zombies and the props, registered by name for scene files.
#include "engine/scene/TypeRegistry.h"
#include "game/world/AirBalloon.h"
#include "game/world/AirplaneFinish.h"
#include "game/world/Barge.h"
#include "game/world/Bats.h"
#include "game/world/BusDestroy.h"
#include "game/world/Checkpoint.h"
#include "game/world/DynamicObstacle.h"
#include "game/world/FloatingObject.h"
#include "game/world/FuelCanisterObstacle.h"
#include "game/world/Helicopter.h"
#include "game/world/IceCrystal.h"
#include "game/world/LightingSetting.h"
#include "game/world/MoonWitch.h"
#include "game/world/MoveBackground.h"
#include "game/world/SceneAnimators.h"
#include "game/world/SnowMan.h"
#include "game/world/SpaceRocket.h"
#include "game/world/TextPlacement.h"
#include "game/world/Tramplin.h"
#include "game/world/ZombieCorpses.h"
#include "game/world/ZombieParts.h"
#include "game/world/objDestructor.h"

namespace game {

void RegisterZombiesAndProps() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ZombieParts>("ZombieParts");
    TypeRegistry::Register<ZombieCorpses>("ZombieCorpses");
    TypeRegistry::Register<objDestructor>("objDestructor");
    TypeRegistry::Register<Tramplin>("Tramplin");
    TypeRegistry::Register<TramplinBarrel>("TramplinBarrel");
    TypeRegistry::Register<TramplinCircle>("TramplinCircle");
    TypeRegistry::Register<TramplinJumper>("TramplinJumper");
    TypeRegistry::Register<DynamicObstacle>("DynamicObstacle");
    TypeRegistry::Register<BusDestroy>("BusDestroy");
    TypeRegistry::Register<Checkpoint>("Checkpoint");
    TypeRegistry::Register<AirBalloon>("AirBalloon");
    TypeRegistry::Register<Barge>("Barge");
    TypeRegistry::Register<AirplaneFinish>("AirplaneFinish");
    TypeRegistry::Register<Helicopter>("Helicopter");
    TypeRegistry::Register<SpaceRocket>("SpaceRocket");
    TypeRegistry::Register<IceCrystal>("IceCrystal");
    TypeRegistry::Register<SnowMan>("SnowMan");
    TypeRegistry::Register<TheBat>("TheBat");
    TypeRegistry::Register<TheBatOnVisible>("TheBatOnVisible");
    TypeRegistry::Register<MoonWitch>("MoonWitch");
    TypeRegistry::Register<FloatingObject>("FloatingObject");
    TypeRegistry::Register<FuelCanisterObstacle>("FuelCanisterObstacle");
    TypeRegistry::Register<MoveBackground>("MoveBackground");
    TypeRegistry::Register<RotateObj>("RotateObj");
    TypeRegistry::Register<ScaleAnimator>("ScaleAnimator");
    TypeRegistry::Register<LightingSetting>("LightingSetting");
    TypeRegistry::Register<TextCentering>("TextCentering");
    TypeRegistry::Register<TextScaler>("TextScaler");
}

}  // namespace game
