#pragma once
// LightingSetting: baked light put back on the objects of a placed scene piece. The light was
// baked into the scene's lightmap table; a piece made from a template loses its renderers' place
// in it, so the piece keeps a list of its baked renderers with their lightmap index and where
// their coordinates fall in it, and restores them when it is made.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

// One baked renderer of the piece.
struct LMSetting {
    engine::Ref<engine::MeshRenderer> ren;
    int lm_index = -1;
    // Scale x, scale y, offset x, offset y of its lightmap coordinates.
    std::vector<float> lm_offset{1, 1, 0, 0};

    static void Fields(engine::FieldList<LMSetting>& f);
};

class LightingSetting : public engine::Component {
public:
    int lm_new_index = -1;  // not -1: every listed renderer points at this lightmap instead of its own
    std::vector<LMSetting> baked_objects;
    std::string additional_lm_texture;  // a lightmap added to the scene's table (with lm_new_index 1)

    static void Fields(engine::FieldList<LightingSetting>& f);

    void Awake() override { LoadLightMapSettings(); }

    // Puts every listed renderer back on its lightmap.
    void LoadLightMapSettings();
    // Authoring: records each listed renderer's current lightmap index and placement.
    void SaveLightMapSetting();
};

}  // namespace game
