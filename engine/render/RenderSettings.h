#pragma once
// RenderSettings: a scene's fog and ambient light, as data on one scene object (the level tool
// writes it). The render step reads the first enabled one; without it the engine's defaults hold.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace engine {

struct Fog;
struct Lighting;

class RenderSettings : public Component {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 20;  // view distance where the fog begins
    float fogEndDistance = 150;   // and where it hides everything
    Color ambientLight{0.42f, 0.42f, 0.46f, 1};

    static void Fields(FieldList<RenderSettings>& f) {
        f.Add("fog", &RenderSettings::fog)
            .Add("fogColor", &RenderSettings::fogColor)
            .Add("fogStartDistance", &RenderSettings::fogStartDistance)
            .Add("fogEndDistance", &RenderSettings::fogEndDistance)
            .Add("ambientLight", &RenderSettings::ambientLight);
    }

    // The first enabled settings on an active object, or null.
    static const RenderSettings* Active();
};

// The fog a scene's settings ask for. A start below zero starts at the eye; an end not beyond
// the start has no depth to fade over, so that fog is off (and said once in the log).
Fog ResolveFog(const RenderSettings& settings);
// How much of the fog colour covers a point at view distance `distance`: 0 before the start,
// 1 from the end on, linear between (what the shaders compute per pixel).
float FogAmount(const Fog& fog, float distance);
// The scene's light with the settings' ambient term, when there are settings.
Lighting ApplyAmbient(const Lighting& lighting, const RenderSettings* settings);

}  // namespace engine
