#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<AudioSource>("AudioSource");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<TextMesh>("TextMesh");
}

}  // namespace engine
