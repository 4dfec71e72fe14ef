#include "engine/render/Material.h"

#include "engine/resources/ResourceFields.h"

namespace engine {

std::shared_ptr<Material> Material::Read(const std::filesystem::path& file, std::string* error) {
    auto m = std::make_shared<Material>();
    return ReadFieldsFile(file, m->data, error) ? m : nullptr;
}

Color Material::GetColor(const std::string& name) const {
    if (name == "_Color") return data.color;
    auto it = colors.find(name);
    // An unset colour reads as transparent black.
    return it == colors.end() ? Color(0, 0, 0, 0) : it->second;
}

void Material::SetColor(const std::string& name, const Color& c) {
    if (name == "_Color")
        data.color = c;
    else
        colors[name] = c;
}

bool Material::HasProperty(const std::string& name) const {
    // The two built-in names always count as present, even with no texture set.
    return name == "_Color" || name == "_MainTex" || colors.count(name) || floats.count(name);
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>();
    copy->data = data;
    copy->colors = colors;
    copy->floats = floats;
    return copy;
}

}  // namespace engine
