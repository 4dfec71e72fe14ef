#pragma once
// Interface helpers around a text mesh: TextCentering keeps an icon beside a text whose width
// changes (a price, a coin count), TextScaler sizes the plate behind a text to its length.
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class TextCentering : public engine::Component {
public:
    enum class IconAlign { Left = 0, Right = 1 };

    engine::Ref<engine::Transform> icon;
    float icon_offset = 0;
    IconAlign icon_align = IconAlign::Left;

    static void Fields(engine::FieldList<TextCentering>& f);

    void OnEnable() override { Centering(); }
    // Moves the icon along x to just beside the text's rendered bounds.
    void Centering();
};

class TextScaler : public engine::Component {
public:
    engine::Ref<engine::Transform> bg_for_scale;
    float scale_multiplier = 1;

    static void Fields(engine::FieldList<TextScaler>& f);

    void OnEnable() override;
    // The length of a text in 16-bit code units (a character beyond the basic plane counts twice).
    static int Utf16Length(const std::string& utf8);
};

}  // namespace game

template <>
struct engine::EnumNames<game::TextCentering::IconAlign> {
    static constexpr std::pair<game::TextCentering::IconAlign, const char*> values[] = {
        {game::TextCentering::IconAlign::Left, "Left"}, {game::TextCentering::IconAlign::Right, "Right"}};
};
