#pragma once
// TutorialArrowAnim: the tutorial's pointing arrow. It slides back and forth along its own
// right axis by up to delta_move from where it was placed, on real time (it points during
// the tutorial's pause).
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class TutorialArrowAnim : public engine::Component {
public:
    static constexpr float kSpeed = 1.2f;

    float delta_move = 0.7f;

    engine::Ref<engine::Transform> parent;
    engine::Vector3 start_local_pos{0, 0, 0};
    float timer = 0;  // real time of the last enable

    static void Fields(engine::FieldList<TutorialArrowAnim>& f);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // How far the arrow stands back from its start, `seconds` after it was enabled.
    float Displacement(float seconds) const;

private:
    void Place();
};

}  // namespace game
