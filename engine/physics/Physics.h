#pragma once
// The physics world's public face: gravity, the layer collision matrix and ray casts.
// Ray casts hit solid colliders only, unless a cast asks for triggers too.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject() const;
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static Vector3 gravity();
    static void set_gravity(const Vector3& g);

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                        float max_distance = 1e6f, uint32_t layer_mask = kAllLayers,
                        bool hit_triggers = false);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float max_distance = 1e6f, uint32_t layer_mask = kAllLayers);
    // Solid and trigger colliders whose shape overlaps the sphere.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                                uint32_t layer_mask = kAllLayers);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static uint32_t CollisionMaskOf(int layer);

    // content/physics.json: {"layers": ["Default", ...32 names], "tags": [...],
    //                        "ignore": [["Layer A", "Layer B"], ...], "gravity": [0, -9.81, 0]}
    static bool LoadSettings(const std::filesystem::path& file);
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static const std::vector<std::string>& tags();
    static uint32_t GetMask(const std::vector<std::string>& layer_names);

    static int stepCount();  // physics steps since the world started
    static void Reset();     // empties the world and restores the default settings
};

}  // namespace engine
