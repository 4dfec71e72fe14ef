/*
 * Finds the scene's active settings and turns them into the fog and ambient light used for
 * rendering. ResolveFog cleans up the authored distances, while FogAmount and ApplyAmbient work on
 * plain values and touch no scene state.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {

const RenderSettings* RenderSettings::Active() {
    for (RenderSettings* s : FindObjectsOfType<RenderSettings>())
        if (s->alive() && s->enabled() && s->gameObject()->activeInHierarchy()) return s;
    return nullptr;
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

void RegisterRenderingTypes() {
    TypeRegistry::Register<RenderSettings>("RenderSettings");
}

}  // namespace engine
