// EndlessLevel: Generate, one junction object and one part at a time.
#include <cmath>

#include "engine/io/Json.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/world/EndlessLevel.h"
#include "game/world/RazlomRoadBombs.h"
#include "game/world/RoadManager.h"
#include "game/world/SpecialRandomPart.h"

namespace game {

namespace {
// A special part is recorded in the built list as this plus its index among the special parts.
constexpr int kSpecialMark = 100;
}  // namespace

engine::GameObject* EndlessLevel::Create(const std::shared_ptr<engine::Template>& prefab,
                                         const engine::Vector3& pos, const engine::Quaternion& rot,
                                         engine::Transform* parent) {
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(*prefab, pos, rot, parent);
    if (go) go->set_name(prefab->resource_name());
    return go;
}

engine::GameObject* EndlessLevel::CreateAt(const std::shared_ptr<engine::Template>& prefab,
                                           const engine::Vector3& pos, engine::Transform* parent) {
    if (!prefab) return nullptr;
    engine::Quaternion rotation = engine::Quaternion::identity;
    const engine::Json& root = prefab->root();
    if (root.contains("transform") && root["transform"].contains("rotation")) {
        const engine::Json& r = root["transform"]["rotation"];
        rotation = engine::Quaternion::Euler(r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
    }
    return Create(prefab, pos, rotation, parent);
}

const EndlessLevel::Parts* EndlessLevel::PreviousPart() const {
    if (last_part_id_ < 0 || last_part_id_ >= static_cast<int>(parts.size())) return nullptr;
    return &parts[static_cast<size_t>(last_part_id_)];
}

void EndlessLevel::ApplyRoadMaterial(engine::GameObject* part) const {
    const auto index = static_cast<size_t>(lvl_setting);
    if (!part || index >= lvl_settings_parts.size() || !lvl_settings_parts[index].road_material) return;
    // Only the surface the car drives on takes the landscape's look, not the dressing beside it.
    for (auto* renderer : part->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->gameObject()->layer() == kRoadLayer)
            renderer->sharedMaterial = lvl_settings_parts[index].road_material;
}

int EndlessLevel::GetRandomPart() {
    const int count = static_cast<int>(parts.size());
    const bool city_or_forest = lvl_setting == LvlSetting::LVL_CITY || lvl_setting == LvlSetting::LVL_FOREST;
    int draw = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        draw = MyRandom(0, count);
        if (draw == last_part_id_) continue;
        if (draw == kDesertPart && lvl_setting != LvlSetting::LVL_DESERT) continue;
        if (city_or_forest && (draw == kBombsPart || draw == count - 1)) continue;
        return draw;
    }
    return draw;  // ten refusals in a row: the tenth draw stands
}

void EndlessLevel::PlaceBus(const engine::Vector3& j) {
    CreateAt(bus.go, engine::Vector3(0, j.y + bus.offset_y, j.z));
}

void EndlessLevel::PlaceRazlom(engine::Vector3& j, const Parts&) {
    const int cap = static_cast<int>(std::nearbyint(static_cast<float>(max_parts) / 2.5f));
    if (!is_endless && razlom_count_ >= static_cast<float>(cap)) {
        PlaceBus(j);
        return;
    }
    if (MyRandom(0, 100) <= 20) {
        PlaceBus(j);
        return;
    }
    RazlomType type = RazlomType::bombs;
    if (lvl_setting != LvlSetting::LVL_FOREST && lvl_setting != LvlSetting::LVL_WINTER &&
        last_part_id_ != kBombsPart)
        type = MyRandom(0, 2) == 0 ? RazlomType::yama : RazlomType::bombs;
    const Razlom* chosen = nullptr;
    if (type == RazlomType::yama) {
        const auto index = static_cast<size_t>(razlom_difficulty_);
        if (index >= razloms_yama.size()) {
            Main::DebugLogError("yama not loaded.");
        } else {
            chosen = &razloms_yama[index];
        }
    } else {
        chosen = &razlom_bombs;
    }
    if (!chosen || !chosen->prefab) {
        Main::DebugLogError("current_razlom is null!");
        return;
    }
    engine::GameObject* go =
        Create(chosen->prefab, j, engine::Quaternion::identity, current_part->transform());
    razlom_count_ += 1;
    j.z += static_cast<float>(chosen->length);
    if (type == RazlomType::bombs) {
        if (auto* bombs = go->GetComponent<RazlomRoadBombs>()) bombs->RespawnBombs(razlom_difficulty_);
        ApplyRoadMaterial(go);
    }
}

void EndlessLevel::PlaceJunction(engine::Vector3& j, bool* finish_here) {
    const Parts* previous = PreviousPart();
    if (is_endless && spawn_checkpoint > 0 && current_parts % spawn_checkpoint == 0) {
        RespawnCheckpoint(checkpoint, j);
    } else if (!is_endless && current_parts + 1 == max_parts) {
        if (engine::GameObject* finish = RespawnCheckpoint(finish_go, j)) finish->set_name("finish");
        *finish_here = true;
    } else if (razlom && previous && previous->is_yama) {
        PlaceRazlom(j, *previous);
    } else if (last_part_id_ == kBusPart || last_part_id_ == kBombsPart) {
        PlaceBus(j);
    } else {
        RespawnZombieBoss(j, zombie_run);
    }
}

engine::GameObject* EndlessLevel::RespawnCheckpoint(const std::shared_ptr<engine::Template>& go,
                                                    const engine::Vector3& start_pos) {
    if (!go) return nullptr;
    // The checkpoint template's own across position places the finish too.
    float x = 0;
    if (checkpoint) {
        const engine::Json& root = checkpoint->root();
        if (root.contains("transform") && root["transform"].contains("position"))
            x = root["transform"]["position"][0].get<float>();
    }
    return CreateAt(go, engine::Vector3(x, start_pos.y - 0.45f, start_pos.z));
}

void EndlessLevel::Generate() {
    if (!current_part || parts.empty()) {
        generation_failed_ = true;
        is_endless_already_generating = false;
        return;
    }
    // A loop rather than the call-again the rule reads as: one part per turn until the count is met.
    for (;;) {
        engine::Vector3 j = current_part->transform()->position() + engine::Vector3(0, 0, part_length);
        bool finish_here = false;
        if (last_part_id_ != -1) PlaceJunction(j, &finish_here);

        const Parts* chosen = nullptr;
        bool special = false;
        int index = 0;
        if (!is_endless && !is_already_special_spawned_ && !additional_parts.empty() && current_parts >= 5 &&
            current_parts < max_parts - 1 && MyRandom(0, 100) >= 61) {
            index = MyRandom(0, static_cast<int>(additional_parts.size()));
            chosen = &additional_parts[static_cast<size_t>(index)];
            special = true;
            is_already_special_spawned_ = true;
            last_part_id_ = 0;
        } else {
            index = GetRandomPart();
            chosen = &parts[static_cast<size_t>(index)];
            last_part_id_ = index;
        }
        if (current_parts == 0) ApplyRoadMaterial(current_part.get());
        if (!is_endless && current_parts > 1) current_part->SetActive(false);

        engine::GameObject* go = Create(chosen->go, j, engine::Quaternion::identity);
        if (!go) {
            Main::DebugLogError("A road part has no template (index " + std::to_string(index) + ")");
            generation_failed_ = true;
            is_endless_already_generating = false;
            return;
        }
        if (special) go->SetActive(true);
        current_part = go;
        current_part_trans_ = go->transform();
        current_parts++;
        built_parts.push_back(special ? kSpecialMark + index : index);
        if (is_endless && road_manager) {
            // The survival road grows without end: the parts far behind the car are switched off
            // as the random level's are, or every zombie ever placed would keep walking.
            road_manager->road_parts.push_back(go->transform());
        } else if (!is_endless) {
            go->set_name(std::to_string(current_parts + 1) + "_" + go->name());
            if (road_manager && current_parts < static_cast<int>(road_manager->road_parts.size()))
                road_manager->road_parts[static_cast<size_t>(current_parts)] = go->transform();
        }
        if (special || index != kDesertPart) ApplyRoadMaterial(go);
        if (max_parts / 3 > 0 && current_parts % (max_parts / 3) == 0) AddFatZombieToArray();
        if (!finish_here) {
            if (special) {
                if (auto* sp = go->GetComponent<SpecialRandomPart>()) {
                    sp->MoveTramplins(razlom_difficulty_);
                    RespawnZombieOnSpecialPart(sp->zombies_respawn_area);
                }
            } else {
                RespawnZombie(j);
            }
        }
        if (current_parts < max_parts) continue;
        is_endless_already_generating = false;
        if (!is_endless) SavePath();
        return;
    }
}

}  // namespace game
