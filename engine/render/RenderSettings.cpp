#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {

const RenderSettings* RenderSettings::Active() {
    return ActiveToChange();
}

RenderSettings* RenderSettings::ActiveToChange() {
    // Asked every frame, and the search looks at every component of every object: the answer is
    // kept until an object or component comes, goes or is switched (the hierarchy epoch moves).
    static RenderSettings* active = nullptr;
    static uint64_t epoch = ~uint64_t{0};
    if (GameObject::hierarchyEpoch() == epoch) return active;
    active = nullptr;
    for (RenderSettings* s : FindObjectsOfType<RenderSettings>())
        if (s->alive() && s->enabled() && s->gameObject()->activeInHierarchy()) {
            active = s;
            break;
        }
    epoch = GameObject::hierarchyEpoch();
    return active;
}

Fog ResolveFog(const RenderSettings& settings) {
    Fog fog;
    fog.color = settings.fogColor;
    fog.color.a = 1;
    fog.start = std::max(0.0f, settings.fogStartDistance);
    fog.end = settings.fogEndDistance;
    fog.enabled = settings.fog;
    if (fog.enabled && !(fog.end > fog.start)) {
        // Static, so the warning appears once per run, not per frame or per scene.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("Fog ends at " + std::to_string(settings.fogEndDistance) +
                         ", not beyond its start at " + std::to_string(settings.fogStartDistance) +
                         ": drawn without fog");
        }
        fog.enabled = false;
    }
    return fog;
}

float FogAmount(const Fog& fog, float distance) {
    // The second test also guards the division for a Fog that didn't come from ResolveFog. With
    // fog from 20 to 150, a point at 85 gets 65 / 130 = 0.5.
    if (!fog.enabled || !(fog.end > fog.start)) return 0;
    return std::clamp((distance - fog.start) / (fog.end - fog.start), 0.0f, 1.0f);
}

Lighting ApplyAmbient(const Lighting& lighting, const RenderSettings* settings) {
    Lighting out = lighting;
    if (settings) {
        out.ambient = settings->ambientLight;
        out.ambient.a = 1;
    }
    return out;
}

RenderQuality& RenderQuality::Current() {
    static RenderQuality quality;
    return quality;
}

void RenderQuality::Reset() {
    Current() = RenderQuality{};
}

std::vector<ParticleSample> ThinParticles(const std::vector<ParticleSample>& particles, float share) {
    if (!(share < 1)) return particles;
    std::vector<ParticleSample> kept;
    if (!(share > 0)) return kept;
    // Particle i is kept when the running count share * (i + 1), rounded up, grows: the first is
    // kept and ceil(share * n) of n in all, spread evenly over the emitter's list.
    for (size_t i = 0; i < particles.size(); ++i)
        if (std::ceil(share * static_cast<float>(i + 1)) > std::ceil(share * static_cast<float>(i)))
            kept.push_back(particles[i]);
    return kept;
}

float DrawnFarPlane(const Camera& camera, const RenderQuality& quality) {
    if (camera.orthographic || !(quality.drawDistance > 0)) return camera.farClipPlane;
    return std::max(camera.nearClipPlane, std::min(camera.farClipPlane, quality.drawDistance));
}

Fog FogWithin(const Fog& fog, float far_plane) {
    Fog out = fog;
    if (!out.enabled || !(out.end > far_plane)) return out;
    const float depth = out.end - out.start;
    out.end = far_plane;
    // Keep the fade's depth where the cut leaves room for it.
    out.start = std::max(0.0f, std::min(out.start, far_plane - std::min(depth, far_plane * 0.5f)));
    return out;
}

void RegisterRenderingTypes() {
    TypeRegistry::Register<RenderSettings>("RenderSettings");
}

}  // namespace engine
