#pragma once
// Renderers: what an object looks like. A renderer shares its material resource until the
// game writes to `material()`, which gives it its own copy (so one zombie's tint does not
// paint them all).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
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

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::shared_ptr<Material> sharedMaterial;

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

private:
    std::shared_ptr<Material> own_material_;
    bool visible_ = false;
};

class MeshRenderer : public Renderer {
public:
    MeshKind mesh = MeshKind::Box;

    static void Fields(FieldList<MeshRenderer>& f) {
        f.Add("mesh", &MeshRenderer::mesh).Add("material", &MeshRenderer::sharedMaterial);
    }
};

}  // namespace engine
