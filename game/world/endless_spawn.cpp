// EndlessLevel: what stands on a part. Zombies, groups, bosses and obstacles go where a ray cast
// straight down finds the road, so a part's shape decides where they can stand.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"
#include "game/world/EndlessLevel.h"
#include "game/world/Zombie.h"
#include "game/world/ZombiePartsAccessor.h"

namespace game {

namespace {
// Our zombie templates face along the road; on a generated road they face the car coming.
const engine::Quaternion kFacingCar = engine::Quaternion::Euler(0, 180, 0);

float GroundAngle(const engine::RaycastHit& hit) {
    return engine::Vector3::Angle(hit.normal, engine::Vector3::up);
}
}  // namespace

bool EndlessLevel::GroundRayFrom(const engine::Vector3& origin, engine::RaycastHit* hit) {
    return engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, kRayLength, 1u << kRoadLayer);
}

bool EndlessLevel::GroundRay(float x, float z, engine::RaycastHit* hit) {
    return GroundRayFrom(engine::Vector3(x, kRayHeight, z), hit);
}

engine::GameObject* EndlessLevel::InstanceZombie(const std::shared_ptr<engine::Template>& _prefab,
                                                 const engine::Vector3& _pos,
                                                 const engine::Quaternion& _rot) {
    if (!_prefab) return nullptr;
    engine::GameObject* go = Create(_prefab, _pos, _rot, current_part ? current_part->transform() : nullptr);
    count_all_zombies++;
    if (auto* accessor = go->GetComponentInChildren<ZombiePartsAccessor>(true))
        if (Zombie* zombie = accessor->zombie.get()) {
            zombie->SetPosition(true);
            if (_prefab == zombie_boss) zombie->is_can_revive = true;
        }
    return go;
}

void EndlessLevel::AddFatZombieToArray() {
    if (zombies.size() > 5) zombies.push_back(zombies[5]);
}

bool EndlessLevel::RespawnZombieBoss(engine::Vector3 pos,
                                     const std::shared_ptr<engine::Template>& alternative_zombie) {
    // Four probes back along the road; a probe that misses makes the ground uneven (no sign spot).
    engine::RaycastHit probes[4];
    bool flat = true;
    for (int k = 0; k < 4 && flat; ++k) {
        if (!GroundRay(0, pos.z - 5.0f * static_cast<float>(k), &probes[k]))
            flat = false;
        else if (k > 0 && std::abs(probes[k].point.y - probes[0].point.y) > 0.5f)
            flat = false;
    }
    const bool spaced = pos.z - last_boss_z_ >= kBossSpacing;
    pos.y += 5;
    pos.z += 0.2f;
    if (is_can_respawn_zombie_boss_ == 1 && flat && spaced) {
        last_boss_z_ = pos.z;
        InstanceZombie(zombie_boss, engine::Vector3(0, pos.y, pos.z), kFacingCar);
        CreateAt(sign_zombie_boss, engine::Vector3(2.5f, probes[3].point.y - 0.5f, probes[3].point.z),
                 current_part ? current_part->transform() : nullptr);
        return true;
    }
    if (alternative_zombie && alternative_zombie == zombie_run) {
        const int runners = MyRandom(1, 4);
        for (int r = 0; r < runners; ++r) {
            pos.z += MyRandom(1.0f, 2.5f);
            InstanceZombie(zombie_run, engine::Vector3(0.4f, pos.y, pos.z), kFacingCar);
        }
    } else if (alternative_zombie) {
        InstanceZombie(alternative_zombie, engine::Vector3(0, pos.y, pos.z), kFacingCar);
    }
    return flat;
}

void EndlessLevel::RespawnZombie(const engine::Vector3& start_pos) {
    is_possible_respawn_boss_ = false;
    if (zombies.empty()) return;
    // The part's own road, a margin clear of either junction: a slot past it would find no road.
    const float window = static_cast<float>(part_length) - 2 * kSpawnMargin;
    const float share = std::clamp(
        static_cast<float>(current_parts) / static_cast<float>(std::max(max_parts, 1)), 0.0f, 1.0f);
    const float rate =
        static_cast<float>(min_rate_spawn) + static_cast<float>(max_rate_spawn - min_rate_spawn) * share;
    const int slots_wanted = static_cast<int>(rate);
    if (slots_wanted <= 0) return;
    const float c = kRateSpan / static_cast<float>(slots_wanted);
    const int n = static_cast<int>(window / c);
    int bosses = 0;
    int f = 0;  // the last obstacle's slot
    const bool winter = lvl_setting == LvlSetting::LVL_WINTER;
    for (int h = 0; h < n; ++h) {
        const float x = MyRandom(-0.4f, 0.65f);
        const float dz = MyRandom(-c / 2.5f, c / 2.5f);
        engine::RaycastHit hit;
        if (!GroundRay(x, start_pos.z + kSpawnMargin + c * static_cast<float>(h) + dz, &hit)) continue;
        const float a = GroundAngle(hit);
        if (a > 20) continue;
        if (a < 4 && h - f >= 6 && !barrels_boxes.empty()) {
            const int usable = winter ? static_cast<int>(barrels_boxes.size())
                                      : std::max(static_cast<int>(barrels_boxes.size()) - 2, 1);
            const Obstacles& o = barrels_boxes[static_cast<size_t>(MyRandom(0, usable))];
            CreateAt(o.go, engine::Vector3(0, hit.point.y + o.offset_y, hit.point.z),
                     current_part ? current_part->transform() : nullptr);
            f = h;
            h += 4;
            continue;
        }
        if (MyRandom(0, 100) <= 60) {
            if (is_possible_respawn_boss_ && bosses < 2 && last_part_id_ != kDesertPart &&
                zombies.size() > 5) {
                if (RespawnZombieBoss(hit.point, zombies[5])) {
                    bosses++;
                    h += 4;
                }
            } else {
                const auto& prefab =
                    zombies[static_cast<size_t>(MyRandom(0, static_cast<int>(zombies.size())))];
                InstanceZombie(prefab, hit.point + engine::Vector3(0, 4, 0), kFacingCar);
            }
            is_possible_respawn_boss_ = false;
            continue;
        }
        const int k = MyRandom(3, 7);
        float run = 0;
        const engine::Vector3 first = hit.point;
        for (int m = 0; m < k; ++m) {
            const auto& prefab = zombies[static_cast<size_t>(MyRandom(0, static_cast<int>(zombies.size())))];
            const float s = MyRandom(1.0f, 3.5f);
            const float gx = MyRandom(-0.4f, 0.65f);
            run += s;
            engine::RaycastHit member;
            if (!GroundRayFrom(engine::Vector3(gx, first.y + 7, first.z + run), &member)) break;
            if (GroundAngle(member) >= 40) break;
            InstanceZombie(prefab, member.point + engine::Vector3(0, 2, 0), kFacingCar);
        }
        h += k + 6;
        is_possible_respawn_boss_ = true;
    }
}

void EndlessLevel::RespawnZombieOnSpecialPart(
    const std::vector<engine::Ref<engine::Collider>>& respawn_areas) {
    if (zombies.empty()) return;
    for (const auto& area : respawn_areas) {
        engine::Collider* collider = area.get();
        if (!collider) continue;
        const engine::Bounds b = collider->bounds();
        int steps = 0;
        for (float z = b.min().z; z < b.max().z && steps < 30; z += 3, ++steps) {
            const float x = MyRandom(-0.4f, 0.65f);
            const float dz = MyRandom(-1.0f, 1.0f);
            engine::RaycastHit hit;
            if (!GroundRay(x, z + dz, &hit)) continue;
            const auto& prefab = zombies[static_cast<size_t>(MyRandom(0, static_cast<int>(zombies.size())))];
            InstanceZombie(prefab, hit.point + engine::Vector3(0, 4, 0), kFacingCar);
        }
        engine::Destroy(collider->gameObject());
    }
}

}  // namespace game
