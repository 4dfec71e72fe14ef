#pragma once
// ScreenPoser: anchors an interface object to a point of the screen (a corner, an edge's
// middle) through the interface camera, with margins in world units.
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

class ScreenPoser : public engine::Component {
public:
    enum class Pos {
        upper_left = 0,
        upper_center = 1,
        upper_right = 2,
        middle_left = 3,
        middle_center = 4,
        middle_right = 5,
        bottom_left = 6,
        bottom_center = 7,
        bottom_right = 8,
        bottom_ONLY = 9,
    };

    Pos pos = Pos::middle_center;
    float margin_left = 0;
    float margin_top = 0;
    bool isSkipUpdatePosition = false;

    static void Fields(engine::FieldList<ScreenPoser>& f);

    void Start() override;
    void Init();
    void updatePosition();
    static void ViewportPoint(Pos pos, float* x, float* y);
};

}  // namespace game

template <>
struct engine::EnumNames<game::ScreenPoser::Pos> {
    using P = game::ScreenPoser::Pos;
    static constexpr std::pair<P, const char*> values[] = {
        {P::upper_left, "upper_left"},       {P::upper_center, "upper_center"},
        {P::upper_right, "upper_right"},     {P::middle_left, "middle_left"},
        {P::middle_center, "middle_center"}, {P::middle_right, "middle_right"},
        {P::bottom_left, "bottom_left"},     {P::bottom_center, "bottom_center"},
        {P::bottom_right, "bottom_right"},   {P::bottom_ONLY, "bottom_ONLY"}};
};
