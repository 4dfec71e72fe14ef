#include "game/world/MoonWitch.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void MoonWitch::StartWitch() {
    timer_ = 0;
    start_time = static_cast<float>(engine::Random::Range(3, 7));
    engine::Transform* t = Witch();
    engine::Vector3 scale = t->localScale();
    if (engine::Random::Range(0, 100) < 50) {
        t->set_localPosition(spawn_pos_right);
        scale.x = std::fabs(scale.x);
        dir_ = -1;
    } else {
        t->set_localPosition(spawn_pos_left);
        scale.x = -std::fabs(scale.x);
        dir_ = 1;
    }
    t->set_localScale(scale);
}

void MoonWitch::Update() {
    timer_ += engine::Time::deltaTime();
    if (timer_ <= start_time) return;
    engine::Transform* t = Witch();
    const float x = t->localPosition().x;
    const bool on_the_way = dir_ == -1 ? x < spawn_pos_left.x : x > spawn_pos_right.x;
    if (on_the_way)
        t->Translate(t->right() * (static_cast<float>(dir_) * kSpeed * engine::Time::deltaTime()), true);
    else
        StartWitch();
}

}  // namespace game
