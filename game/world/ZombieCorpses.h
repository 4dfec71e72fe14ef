#pragma once
// ZombieCorpses: a heap of lying bodies (in a barrel, by the road). Its colliders stay off
// until a camera first sees it, so unseen heaps cost the physics nothing.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

class ZombieCorpses : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> colliders;

    static void Fields(engine::FieldList<ZombieCorpses>& f);

    void OnBecameVisible() override;
    bool seen() const { return seen_; }

private:
    bool seen_ = false;
};

}  // namespace game
