#include "engine/core/EngineAssembly.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Visibility.h"
#include "engine/scene/World.h"

namespace engine {

void AssembleEngine() {
    World::Get().AssembleSystems({&InputSystem::Instance(), &PhysicsWorld::Instance(),
                                  &AnimationSystem::Instance(), &Visibility::Instance(),
                                  &AudioSystem::Instance()});
}

}  // namespace engine
