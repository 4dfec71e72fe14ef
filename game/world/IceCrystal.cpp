#include "game/world/IceCrystal.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/SetPieceMotion.h"

namespace game {

void IceCrystal::StartDestroy() {
    if (is_burning_) return;  // one flame melts it once
    is_burning_ = true;
    last_crystal = this;
    timer_ = engine::Time::time();
    if (auto* col = gameObject()->GetComponent<engine::Collider>()) engine::Destroy(col);
    if (!parts.empty() && parts[0]) start_scale_ = parts[0]->localScale();
    if (smoke) {
        smoke->SetActive(true);
        smoke->transform()->SetParent(nullptr, true);
    }
    // The shards no longer touch anything: they only shrink and spin now.
    for (auto& shard : parts) {
        if (!shard) continue;
        if (auto* col = shard->gameObject()->GetComponent<engine::Collider>()) engine::Destroy(col);
        if (auto* rb = shard->gameObject()->GetComponent<engine::Rigidbody>()) engine::Destroy(rb);
    }
}

void IceCrystal::FixedUpdate() {
    if (!is_burning_) return;
    const float dt = engine::Time::deltaTime();
    const float elapsed = engine::Time::time() - timer_;
    if (elapsed <= kShrinkSeconds) {
        const float k = Clamp01(2 * elapsed);
        for (size_t i = 0; i < parts.size(); ++i) {
            engine::Transform* shard = parts[i].get();
            if (!shard) continue;
            shard->set_localScale(engine::Vector3::Lerp(start_scale_, start_scale_ / 1.5f, k));
            const float spin = i < angles.size() ? angles[i] : 0;
            TurnAbout(shard, shard->up(), spin * 50 * dt);
        }
    }
    transform()->Translate(transform()->up() * (-kSinkSpeed * dt), true);
    if (elapsed > kLifeSeconds) engine::Destroy(gameObject());
}

}  // namespace game
