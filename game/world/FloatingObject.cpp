#include "game/world/FloatingObject.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void FloatingObject::Start() {
    started_ = true;
    start_trans_ = transform()->position();
    start_trans_local_ = transform()->localPosition();
    random_speed_ = engine::Random::Range(kMinSpeed, kMaxSpeed);
}

void FloatingObject::Update() {
    engine::Vector3 p = transform()->position();
    p.y = start_trans_.y + kBob * std::sin(engine::Time::time() * random_speed_);
    p.z -= kDrift * engine::Time::deltaTime();
    transform()->set_position(p);
}

void FloatingObject::ResetPosition() {
    if (started_) transform()->set_localPosition(start_trans_local_);
}

}  // namespace game
