#pragma once
// The draws a camera makes beyond plain mesh renderers: line strips turned to the eye, blob
// shadows cast straight down by projectors, particle billboards, the image effect and the sun a
// scene without a light of its own is drawn under. Scene walks only: no back-end in here.
#include <vector>

#include "engine/render/RenderSystem.h"

namespace engine {

// Each enabled line renderer the camera's mask holds, as a strip facing `eye`; with `cull`, not
// those the frame's visibility pass saw nowhere.
std::vector<MeshDraw> CollectLineDraws(const Camera& camera, const Matrix4x4& view, const Vector3& eye,
                                       bool cull = false);

// A projector draws with the material of the renderer it carries (on its object or a child);
// that renderer is the projector's look, not a mesh of its own.
bool IsProjectorRenderer(const Renderer& renderer);
// The renderers every projector shows as its blob (what IsProjectorRenderer says yes to), found
// once for a whole walk over the renderers.
std::vector<const Renderer*> ProjectorLooks();

// The blob shadow of each enabled projector: a soft patch draped over the static ground found
// by rays straight down from it (bodies and triggers cast no ground), fading as it rises.
std::vector<MeshDraw> CollectBlobShadows(const Camera& camera, const Matrix4x4& view);

// The particles of each emitter whose layer the camera sees, farthest first.
std::vector<ParticleDraw> CollectParticleDraws(
    const Camera& camera, const Matrix4x4& view,
    const std::vector<std::pair<const ParticleSystem*, std::vector<ParticleSample>>>& emitters);

// The colour filter of an enabled ImageEffect on the camera's object; false when none or
// when its preset is unknown.
bool CameraFilter(const Camera& camera, ColorFilter* out);

// Adds line strips and blob shadows to a camera's draws, keeping opaque draws first and the
// transparent ones far to near.
void AddEffectDraws(std::vector<MeshDraw>& draws, const Camera& camera, const Matrix4x4& view,
                    const Vector3& eye, bool cull = false);

// A warm sun high behind the camera's shoulder, for scenes that bring no directional light.
Lighting DefaultSun();

}  // namespace engine
