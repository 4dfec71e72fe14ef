#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::array<std::string, 32> PhysicsSettings::layer_names;
std::vector<std::string> PhysicsSettings::tags;
std::array<uint32_t, 32> PhysicsSettings::collision_masks;
Vector3 PhysicsSettings::gravity{0, -9.81f, 0};

void PhysicsSettings::Defaults() {
    layer_names = {};
    layer_names[0] = "Default";
    tags = {"Untagged"};
    collision_masks.fill(0xFFFFFFFFu);
    gravity = Vector3(0, -9.81f, 0);
}

namespace {
// Fills the settings during static initialization, so they are usable before LoadSettings runs. It
// has to stay below the static definitions above, because objects in one source file are
// initialized in order of definition.
struct DefaultsOnce {
    DefaultsOnce() { PhysicsSettings::Defaults(); }
} g_defaults;
}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Exists() ? PhysicsWorld::Get().gravity() : PhysicsSettings::gravity;
}

void Physics::set_gravity(const Vector3& g) {
    // Stored as well as applied, so that a world created after a Reset-free shutdown, or for the
    // first time, starts with this value.
    PhysicsSettings::gravity = g;
    PhysicsWorld::Get().SetGravity(g);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float max_distance,
                      uint32_t layer_mask, bool hit_triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, max_distance, layer_mask, hit, nullptr,
                                       hit_triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float max_distance, uint32_t layer_mask) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, max_distance, layer_mask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, uint32_t layer_mask) {
    return PhysicsWorld::Get().OverlapSphere(centre, radius, layer_mask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The matrix is kept symmetric: ignoring layers 2 and 5 clears bit 5 of entry 2 and bit 2 of
    // entry 5. Out-of-range layers change nothing.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [&](int x, int y) {
        if (ignore)
            PhysicsSettings::collision_masks[x] &= ~(1u << y);
        else
            PhysicsSettings::collision_masks[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().RefreshLayerMasks();
}

// An a outside 0 to 31 has an empty mask and so counts as ignored; b is a shift count and must be
// within 0 to 31.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !((PhysicsSettings::CollisionMaskOf(a) >> b) & 1u);
}

uint32_t Physics::CollisionMaskOf(int layer) {
    return PhysicsSettings::CollisionMaskOf(layer);
}

bool Physics::LoadSettings(const std::filesystem::path& file) {
    bool ok = false;
    std::string text = Resources::ReadFile(file, &ok);
    std::string error = ok ? "" : "unreadable file";
    auto json = ok ? ParseJson(text, &error) : std::nullopt;
    if (!json || !json->is_object()) {
        Log::Error("Physics settings " + file.string() + " are broken: " + error);
        return false;
    }
    PhysicsSettings::Defaults();
    const Json& j = *json;
    if (j.contains("layers") && j["layers"].is_array()) {
        for (size_t i = 0; i < j["layers"].size() && i < 32; ++i)
            if (j["layers"][i].is_string())
                PhysicsSettings::layer_names[i] = j["layers"][i].get<std::string>();
    }
    if (j.contains("tags") && j["tags"].is_array()) {
        for (auto& t : j["tags"])
            if (t.is_string() && t.get<std::string>() != "Untagged")
                PhysicsSettings::tags.push_back(t.get<std::string>());
    }
    if (j.contains("gravity") && j["gravity"].is_array() && j["gravity"].size() == 3)
        PhysicsSettings::gravity =
            Vector3(j["gravity"][0].get<float>(), j["gravity"][1].get<float>(), j["gravity"][2].get<float>());
    if (j.contains("ignore") && j["ignore"].is_array()) {
        for (auto& pair : j["ignore"]) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                continue;
            int a = NameToLayer(pair[0].get<std::string>()), b = NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                Log::Error("Physics settings " + file.string() + ": unknown layer in " + pair.dump());
                continue;
            }
            IgnoreLayerCollision(a, b, true);
        }
    }
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().SetGravity(PhysicsSettings::gravity);
    return true;
}

int Physics::NameToLayer(const std::string& name) {
    // The lowest matching index wins. An empty name is refused, as it would otherwise match the
    // first unnamed layer.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && PhysicsSettings::layer_names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Physics::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? PhysicsSettings::layer_names[static_cast<size_t>(layer)]
                                    : std::string();
}

const std::vector<std::string>& Physics::tags() {
    return PhysicsSettings::tags;
}

// Unknown names add no bit; names on layers 0 and 3 give the mask 9.
uint32_t Physics::GetMask(const std::vector<std::string>& layer_names) {
    uint32_t mask = 0;
    for (const auto& n : layer_names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

int Physics::stepCount() {
    return PhysicsWorld::Exists() ? PhysicsWorld::Get().step_count() : 0;
}

void Physics::Reset() {
    PhysicsWorld::Shutdown();
    PhysicsSettings::Defaults();
}

}  // namespace engine
