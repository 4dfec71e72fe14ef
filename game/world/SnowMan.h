#pragma once
// SnowMan: the pieces of a smashed snowman. Made when the car breaks one: the pieces are blown
// apart from its middle, shrink to half their size in a third of a second under a puff of snow,
// and the component then removes itself (the pieces lie where they fell).
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/world/DynamicObstacle.h"

namespace game {

class SnowMan : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> trans;  // the pieces
    std::vector<engine::Vector3> start_scale = std::vector<engine::Vector3>(3, engine::Vector3(1, 1, 1));
    engine::Ref<engine::GameObject> smoke;
    engine::Ref<engine::Collider> col;
    std::vector<engine::Ref<engine::Rigidbody>> rigs;
    std::vector<engine::Ref<DynamicObstacle>> dynamic_obstacles;
    engine::Ref<engine::Transform> expl_point;
    int force_min = 30;
    int force_max = 250;

    static constexpr float kBlastRadius = 100;

    static void Fields(engine::FieldList<SnowMan>& f);

    void Start() override;
    void FixedUpdate() override;

    engine::Vector3 expl_pos() const { return expl_pos_; }

private:
    float timer_ = 0;
    engine::Vector3 expl_pos_{0, 0, 0};
};

}  // namespace game
