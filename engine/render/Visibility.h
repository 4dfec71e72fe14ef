#pragma once
// Which renderers the cameras see: one engine-level pass per frame (the culling step, before
// anything is drawn), so every back-end, the null one included, gives the same answers.
//
// A renderer counts as seen when it is enabled on an active object and its world bounds touch
// the view volume of an enabled camera that wakes objects (Camera::wakesObjects) and whose
// culling mask holds the object's layer. When that changes, every component of the object gets
// OnBecameVisible or OnBecameInvisible (an invisible always follows a visible, never the other
// way), and Renderer::isVisible tells the current answer.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/scene/World.h"

namespace engine {

class Camera;
class Mesh;
class Renderer;
class TextMesh;
class Transform;

// The world box a renderer covers: its mesh (MeshFilter or primitive kind) through the object's
// pose and scale, a line's points, or, for a renderer with nothing of its own to show, the
// object's TextMesh. False when it covers nothing.
bool RendererWorldBounds(const Renderer& renderer, Bounds* out);
// A mesh's box through a transform's world pose and scale.
Bounds MeshWorldBounds(const Mesh& mesh, const Transform& transform);
// The world box of a text label (its measured bounds through the object's pose).
Bounds TextWorldBounds(const TextMesh& text);

// The six planes of a camera's view volume, for a screen of the given aspect (width / height).
struct ViewVolume {
    struct Plane {
        Vector3 normal;  // points inside
        float distance = 0;
    };
    Plane planes[6];

    static ViewVolume Of(const Camera& camera, float aspect);
    // Conservative box test: false only when the box lies wholly outside one plane.
    bool Touches(const Bounds& box) const;
};

class Visibility : public EngineSystem {
public:
    // The pass, once AssembleEngine has built it into the frame (it throws before that).
    static Visibility& Get();
    static Visibility& Instance();  // for the assembly
    // Runs the pass now, with the screen's aspect.
    static void Update();
    // Runs it unless it already ran this frame or it is not in the frame (what drawing calls
    // first).
    static void EnsureUpdated();

    void OnCull() override { Update(); }
    void OnWorldReset() override { last_frame_ = -1; }

    // What the last pass did, for benchmarks and tests.
    struct Stats {
        size_t candidates = 0;  // renderers tested against the views
        size_t seen = 0;
        size_t changes = 0;
        uint64_t passes = 0, all_candidates = 0;  // since the start of the run
    };
    static const Stats& stats() { return Instance().stats_; }

private:
    int last_frame_ = -1;
    uint32_t stamp_ = 0;
    Stats stats_;
};

}  // namespace engine
