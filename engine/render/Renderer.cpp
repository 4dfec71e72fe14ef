#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}

}  // namespace

Renderer::Renderer() {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& all = Registry();
    // Most renderers that go are among the newest (bursts, parts, effects): search from the back.
    auto it = std::find(all.rbegin(), all.rend(), this);
    if (it != all.rend()) all.erase(std::next(it).base());
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

Material* Renderer::material() {
    if (!own_material_)
        own_material_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    return own_material_.get();
}

const Material* Renderer::activeMaterial() const {
    return own_material_ ? own_material_.get() : sharedMaterial.get();
}

}  // namespace engine
