#pragma once
// Renderers: what an object looks like. A renderer shares its material resource until the
// game writes to `material()`, which gives it its own copy (so one zombie's tint does not
// paint them all).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

enum class MeshKind { None, Box, Cylinder, Sphere, Capsule, Quad, Plane };

template <>
struct EnumNames<MeshKind> {
    static constexpr std::pair<MeshKind, const char*> values[] = {
        {MeshKind::None, "none"},     {MeshKind::Box, "box"},         {MeshKind::Cylinder, "cylinder"},
        {MeshKind::Sphere, "sphere"}, {MeshKind::Capsule, "capsule"}, {MeshKind::Quad, "quad"},
        {MeshKind::Plane, "plane"}};
};

struct RendererGroup;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::shared_ptr<Material> sharedMaterial;
    // Baked light: the index of its picture in the scene's lightmap table (RenderSettings), -1 for
    // none, and where this renderer's texture coordinates fall in it (scale, then offset).
    int lightmapIndex = -1;
    Vector2 lightmapScale{1, 1};
    Vector2 lightmapOffset{0, 0};

    // Every renderer that exists, destroyed ones included until their memory goes, in the order
    // they were created: the per-frame passes walk this instead of every component of every object.
    static const std::vector<Renderer*>& All();

    // This renderer's own material, copied from the shared one on first use.
    Material* material();
    bool hasOwnMaterial() const { return static_cast<bool>(own_material_); }
    // The material drawn: the instance when there is one, else the shared one (may be null).
    const Material* activeMaterial() const;
    bool isVisible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }  // set by the culling pass
    // Creation order among renderers: the pass sends its messages in it.
    uint64_t creationOrder() const { return sequence_; }

private:
    friend class RendererIndex;

    std::shared_ptr<Material> own_material_;
    bool visible_ = false;
    uint64_t sequence_ = 0;

    // The index's bookkeeping (RendererIndex.cpp): the world box as last measured, where the
    // renderer is filed, and its slots in the index's lists (swap-removed, so O(1) to leave).
    Bounds world_bounds_;
    bool has_bounds_ = false;
    bool dirty_ = false;           // waits in the index's list to be measured again
    bool listed_visible_ = false;  // in the index's list of renderers seen last pass
    int32_t home_ = 0;             // RendererIndex::kUnfiled, kWide, kLive or a cell number
    uint32_t home_slot_ = 0, dirty_slot_ = 0, visible_slot_ = 0;
    uint32_t pass_stamp_ = 0;  // the pass that last took it as a candidate
    // What it shows, as last looked up (GameObject::componentEpoch says when to look again).
    uint64_t shape_epoch_ = ~uint64_t{0};
    std::shared_ptr<Mesh> shape_mesh_;
    bool shape_live_ = false;  // a line or a text label: measured on every pass
    // The body it rides on rigidly, measured as a whole (RendererIndex), and its slot there.
    RendererGroup* group_ = nullptr;
    uint32_t group_slot_ = 0;
};

class MeshRenderer : public Renderer {
public:
    MeshKind mesh = MeshKind::Box;

    static void Fields(FieldList<MeshRenderer>& f);
};

}  // namespace engine
