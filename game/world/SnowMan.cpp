#include "game/world/SnowMan.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/world/PhysicsSync.h"
#include "game/world/SetPieceMotion.h"

namespace game {

void SnowMan::Start() {
    if (col) engine::Destroy(col.get());
    start_scale.resize(trans.size(), engine::Vector3(1, 1, 1));
    for (size_t i = 0; i < trans.size(); ++i)
        if (trans[i]) start_scale[i] = trans[i]->localScale();
    engine::Transform* t = transform();
    expl_pos_ = expl_point ? expl_point->position() : t->position() - t->forward() * 0.7f + t->up() * 0.9f;
    SyncPhysics();  // the pushes land on live bodies
    for (auto& rig : rigs) {
        if (!rig) continue;
        rig->WakeUp();
        rig->AddExplosionForce(static_cast<float>(engine::Random::Range(force_min, force_max)), expl_pos_,
                               kBlastRadius);
        rig->gameObject()->set_layer(0);
    }
    if (smoke) smoke->SetActive(true);
}

void SnowMan::FixedUpdate() {
    timer_ += engine::Time::deltaTime();
    const float k = Clamp01(3 * timer_);
    for (size_t i = 0; i < trans.size() && i < start_scale.size(); ++i)
        if (trans[i])
            trans[i]->set_localScale(engine::Vector3::Lerp(start_scale[i], start_scale[i] * 0.5f, k));
    if (3 * timer_ > 1) engine::Destroy(this);
}

}  // namespace game
