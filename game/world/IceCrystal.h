#pragma once
// IceCrystal: a crystal of ice on a winter road. The car's flame switches it on and starts it
// melting: the shards shrink and spin for a second while the crystal sinks into the ground, a
// puff of steam stays behind, and after three seconds it is gone.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class IceCrystal : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> parts;  // the shards
    std::vector<float> angles;                          // spin of each shard
    engine::Ref<engine::GameObject> smoke;

    static inline engine::Ref<IceCrystal> last_crystal;

    static constexpr float kShrinkSeconds = 1, kLifeSeconds = 3, kSinkSpeed = 1;

    static void Fields(engine::FieldList<IceCrystal>& f);

    void StartDestroy();
    void FixedUpdate() override;
    bool is_burning() const { return is_burning_; }

private:
    bool is_burning_ = false;
    float timer_ = 0;  // when the burning started (game time)
    engine::Vector3 start_scale_{1, 1, 1};
};

}  // namespace game
