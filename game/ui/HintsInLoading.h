#pragma once
// HintsInLoading: the loading screen's tip. Each time the screen shows, one of the hints the
// build can offer is drawn at random and its panel grows to the number of lines.
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class HintsInLoading : public engine::Component {
public:
    static constexpr float kWrapWidth = 10;
    static constexpr int kNicknameHint = 6;  // names the nickname change
    static constexpr int kFuelHint = 12;     // names the global fuel's refill

    engine::Ref<engine::TextMesh> label;
    engine::Ref<engine::Transform> bg_container;
    std::vector<int> hintList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

    int last_hint = 0;  // the hint shown last, 0 before the first

    static void Fields(engine::FieldList<HintsInLoading>& f);

    void OnEnable() override;

    // Drops the hints this build cannot back up; a dropped hint stays dropped.
    void RemoveUnavailable(bool can_change_nickname, bool fuel_unlimited);
    // Shows one of the remaining hints, drawn at random; 0 when none is left.
    int ShowRandomHint();
};

}  // namespace game
