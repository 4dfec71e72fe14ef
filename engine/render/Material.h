#pragma once
// Materials: a shader kind and named properties. Shared materials are resources
// (content/materials/<name>.json); a renderer's own instance is a copy made on first write.
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Resources.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, Transparent };

template <>
struct EnumNames<ShaderKind> {
    static constexpr std::pair<ShaderKind, const char*> values[] = {
        {ShaderKind::Lit, "lit"}, {ShaderKind::Unlit, "unlit"}, {ShaderKind::Transparent, "transparent"}};
};

struct MaterialData {
    ShaderKind shader = ShaderKind::Lit;
    Color color{1, 1, 1, 1};
    std::string mainTexture;  // texture resource name; empty for none
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};

    static void Fields(FieldList<MaterialData>& f);
};

class Material : public Resource {
public:
    static constexpr const char* kFolder = "materials";
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<Material> Read(const std::filesystem::path& file, std::string* error);

    MaterialData data;
    std::map<std::string, Color> colors;  // other named colour properties
    std::map<std::string, float> floats;

    // "_Color" is the main colour; other names live in `colors`.
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& c);
    bool HasProperty(const std::string& name) const;
    std::shared_ptr<Material> Clone() const;
};

}  // namespace engine
