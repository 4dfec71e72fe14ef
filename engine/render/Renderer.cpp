#include "engine/render/Renderer.h"

namespace engine {

Material* Renderer::material() {
    if (!own_material_) own_material_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    return own_material_.get();
}

const Material* Renderer::activeMaterial() const {
    return own_material_ ? own_material_.get() : sharedMaterial.get();
}

}  // namespace engine
