#include "game/world/TextPlacement.h"

#include "engine/scene/GameObject.h"

namespace game {

void TextCentering::Centering() {
    auto* tm = gameObject()->GetComponent<engine::TextMesh>();
    if (!tm || !icon) return;
    const engine::Bounds b = tm->bounds();
    const float side = b.size().x / 2 + icon_offset;
    engine::Vector3 p = icon->position();
    p.x = b.center.x + (icon_align == IconAlign::Right ? side : -side);
    icon->set_position(p);
}

int TextScaler::Utf16Length(const std::string& utf8) {
    int units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

void TextScaler::OnEnable() {
    auto* tm = gameObject()->GetComponent<engine::TextMesh>();
    if (!tm || !bg_for_scale) return;
    engine::Vector3 s = bg_for_scale->localScale();
    s.x = scale_multiplier * static_cast<float>(Utf16Length(tm->text()));
    bg_for_scale->set_localScale(s);
}

}  // namespace game
