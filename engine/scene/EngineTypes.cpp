/*
 * Registers the engine's own component types with TypeRegistry, each under a text name. Animation
 * and rendering types are added by two functions defined with their own modules and called from
 * here. A new engine component needs a line here or in one of those functions to be registered
 * this way.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<AudioSource>("AudioSource");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<LineRenderer>("LineRenderer");
    // --- animation and visibility ---
    void RegisterAnimationTypes();  // engine/anim/AnimationTypes.cpp
    // The declaration inside the function body still names a member of namespace engine, so the
    // definition must sit in that namespace with the same signature, or linking fails.
    RegisterAnimationTypes();
    // --- end animation and visibility ---
    // --- rendering ---
    void RegisterRenderingTypes();  // engine/render/RenderSettings.cpp
    RegisterRenderingTypes();
    // --- end rendering ---
    TypeRegistry::Register<TextMesh>("TextMesh");
    TypeRegistry::Register<MeshFilter>("MeshFilter");
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    TypeRegistry::Register<Projector>("Projector");
    TypeRegistry::Register<AudioListener>("AudioListener");
    TypeRegistry::Register<ImageEffect>("ImageEffect");
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<MeshCollider>("MeshCollider");
    TypeRegistry::Register<WheelCollider>("WheelCollider");
}

}  // namespace engine
