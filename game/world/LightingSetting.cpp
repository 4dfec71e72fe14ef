#include "game/world/LightingSetting.h"

#include "engine/render/RenderSettings.h"
#include "game/core/Main.h"

namespace game {

void LightingSetting::LoadLightMapSettings() {
    for (const LMSetting& setting : baked_objects) {
        engine::MeshRenderer* ren = setting.ren.get();
        if (!ren) continue;
        ren->lightmapIndex = lm_new_index != -1 ? lm_new_index : setting.lm_index;
        if (setting.lm_offset.size() == 4) {
            ren->lightmapScale = engine::Vector2(setting.lm_offset[0], setting.lm_offset[1]);
            ren->lightmapOffset = engine::Vector2(setting.lm_offset[2], setting.lm_offset[3]);
        } else {
            Main::DebugLogError("LightingSetting: an lm_offset of " +
                                std::to_string(setting.lm_offset.size()) + " values, not 4, on " +
                                ren->gameObject()->name());
        }
    }
    // The piece brings a lightmap of its own: the scene's first one, then the piece's.
    if (lm_new_index != 1 || additional_lm_texture.empty()) return;
    engine::RenderSettings* settings = engine::RenderSettings::ActiveToChange();
    if (!settings || settings->lightmaps.empty()) {
        Main::DebugLogError("LightingSetting: the scene has no lightmap to add " + additional_lm_texture +
                            " to");
        return;
    }
    settings->lightmaps = {settings->lightmaps.front(), additional_lm_texture};
}

void LightingSetting::SaveLightMapSetting() {
    for (LMSetting& setting : baked_objects) {
        engine::MeshRenderer* ren = setting.ren.get();
        if (!ren) continue;
        setting.lm_index = ren->lightmapIndex;
        setting.lm_offset = {ren->lightmapScale.x, ren->lightmapScale.y, ren->lightmapOffset.x,
                             ren->lightmapOffset.y};
    }
}

}  // namespace game
