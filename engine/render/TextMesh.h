#pragma once
// TextMesh: a label in the world. Its bounds are measured from the font's glyph metrics, so
// layout that depends on the rendered width (word wrap, centring) works headless too.
// Bounds are in world units with the object's scale; <color=...> tags take no room.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<TextAnchor, const char*> values[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<TextAlignment, const char*> values[] = {
        {TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"}};
};

class TextMesh : public Component {
public:
    TextMesh();
    ~TextMesh() override;
    // Every text that exists (destroyed ones until their memory goes), in no set order.
    static const std::vector<TextMesh*>& All();

    std::string font = "DejaVuSans";
    float characterSize = 0.1f;  // world units per em at scale 1
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color{1, 1, 1, 1};

    static void Fields(FieldList<TextMesh>& f);

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }

    // Width and height of the rendered text in world units (object scale applied), centred
    // on the anchor point's offset.
    Bounds bounds() const;
    float width() const;
    int lineCount() const;

private:
    std::string text_;
};

}  // namespace engine
