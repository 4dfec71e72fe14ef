#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    // Never freed: cameras still alive at exit leave it in their destructors.
    static auto* all = new std::vector<Camera*>();
    return *all;
}

std::vector<Projector*>& Projectors() {
    static auto* all = new std::vector<Projector*>();
    return *all;
}

// Never freed, as the others: what is alive at exit leaves them in its destructor.
template <class T>
std::vector<T*>& RegistryOf() {
    static auto* all = new std::vector<T*>();
    return *all;
}

}  // namespace

Light::Light() {
    RegistryOf<Light>().push_back(this);
}

Light::~Light() {
    std::erase(RegistryOf<Light>(), this);
}

const std::vector<Light*>& Light::All() {
    return RegistryOf<Light>();
}

ParticleSystem::ParticleSystem() {
    RegistryOf<ParticleSystem>().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    std::erase(RegistryOf<ParticleSystem>(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return RegistryOf<ParticleSystem>();
}

Projector::Projector() {
    Projectors().push_back(this);
}

Projector::~Projector() {
    std::erase(Projectors(), this);
}

const std::vector<Projector*>& Projector::All() {
    return Projectors();
}

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}

Camera* Camera::main() {
    Camera* found = nullptr;
    for (Camera* c : CamerasInSceneOrder())
        if (c->enabled() && (c->isMain || c->gameObject()->CompareTag("MainCamera"))) {
            found = c;
            break;
        }
    return found;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Ray Camera::ScreenPointToRay(const Vector3& screen_point) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float nx = screen_point.x / w * 2 - 1, ny = screen_point.y / h * 2 - 1;
    Transform* t = transform();
    if (orthographic) {
        Vector3 origin = t->position() + t->right() * (nx * orthographicSize * aspect()) +
                         t->up() * (ny * orthographicSize);
        return Ray(origin, t->forward());
    }
    float tan_half = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector3 dir = t->forward() + t->right() * (nx * tan_half * aspect()) + t->up() * (ny * tan_half);
    return Ray(t->position(), dir.normalized());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Transform* t = transform();
    Vector3 local = t->InverseTransformDirection(world - t->position());
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect());
        ny = local.y / orthographicSize;
    } else {
        float tan_half = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Avoids dividing by zero or a negative depth; the returned z stays unclamped, so a
        // negative one marks a point behind the camera.
        float z = std::max(1e-5f, local.z);
        nx = local.x / (z * tan_half * aspect());
        ny = local.y / (z * tan_half);
    }
    return Vector3((nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h, local.z);
}

}  // namespace engine
