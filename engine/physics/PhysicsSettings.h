#pragma once
// Layer names, tags, the layer collision matrix and the default gravity: content, loaded
// once (content/physics.json), used by the world for every body it makes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct PhysicsSettings {
    static std::array<std::string, 32> layer_names;
    static std::vector<std::string> tags;
    static std::array<uint32_t, 32> collision_masks;  // bit b of entry a: layers a and b collide
    static Vector3 gravity;

    static uint32_t CollisionMaskOf(int layer) {
        return layer >= 0 && layer < 32 ? collision_masks[layer] : 0;
    }
    static void Defaults();
};

}  // namespace engine
