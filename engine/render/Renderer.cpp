#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/RendererIndex.h"

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}

}  // namespace

Renderer::Renderer() {
    static uint64_t created = 0;
    sequence_ = ++created;
    is_renderer_ = true;
    Registry().push_back(this);
    RendererIndex::Get().Add(this);
}

Renderer::~Renderer() {
    RendererIndex::Get().Remove(this);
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
