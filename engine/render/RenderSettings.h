#pragma once
// RenderSettings: a scene's fog and ambient light, as data on one scene object (the level tool
// writes it). The render step reads the first enabled one; without it the engine's defaults hold.
//
// RenderQuality: the renderer's quality switches for the whole run, set from the game's graphics
// option. The defaults draw everything.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Particles.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

struct Fog;
struct Lighting;
class Camera;

struct RenderQuality {
    float particleShare = 1;  // the share (0..1) of every emitter's live particles that is drawn
    float drawDistance = 0;   // perspective cameras see no farther than this; 0 keeps their far plane
    bool postEffects = true;  // the cameras' full-screen image effects
    bool sunShadows = false;  // the sun casts shadows (a shadow map per camera)

    static RenderQuality& Current();
    static void Reset();  // back to the defaults
};

// Every particle, or an even spread of `share` of them: the first, and ceil(share * n) in all.
std::vector<ParticleSample> ThinParticles(const std::vector<ParticleSample>& particles, float share);
// The far plane a camera draws with under `quality`: a perspective camera's is cut to the draw
// distance, an orthographic one (the interface) keeps its own.
float DrawnFarPlane(const Camera& camera, const RenderQuality& quality);
// The fog with the draw distance: fog that would end beyond the cut ends at it, so that what is
// cut away has faded out first. Without fog the cut is left as it is.
Fog FogWithin(const Fog& fog, float far_plane);

class RenderSettings : public Component {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 20;  // view distance where the fog begins
    float fogEndDistance = 150;   // and where it hides everything
    Color ambientLight{0.42f, 0.42f, 0.46f, 1};
    // The scene's lightmap table: the textures baked light is read from, by a renderer's index.
    std::vector<std::string> lightmaps;

    static void Fields(FieldList<RenderSettings>& f);

    // The first enabled settings on an active object, or null.
    static const RenderSettings* Active();
    // The same, to change (a placed piece adding its lightmap to the scene's table).
    static RenderSettings* ActiveToChange();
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
