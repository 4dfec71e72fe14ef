#include "game/online/GhostMesh.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace game {

std::shared_ptr<engine::Mesh> MergeVisibleMeshes(engine::GameObject& car) {
    engine::Transform* root = car.transform();
    std::vector<std::shared_ptr<engine::Mesh>> parts;
    for (engine::MeshRenderer* r : car.GetComponentsInChildren<engine::MeshRenderer>(false)) {
        if (!r->enabled()) continue;
        const std::shared_ptr<engine::Mesh> mesh = engine::MeshFor(*r);
        if (!mesh || mesh->triangles.empty()) continue;
        engine::Transform* part = r->gameObject()->transform();
        auto placed = std::make_shared<engine::Mesh>();
        placed->vertices.reserve(mesh->vertices.size());
        for (const engine::Vector3& v : mesh->vertices)
            placed->vertices.push_back(root->InverseTransformPoint(part->TransformPoint(v)));
        for (const engine::Vector3& n : mesh->normals)
            placed->normals.push_back(
                root->InverseTransformDirection(part->TransformDirection(n)).normalized());
        placed->normals.resize(placed->vertices.size(), engine::Vector3(0, 1, 0));
        placed->uv = mesh->uv;
        placed->uv.resize(placed->vertices.size(), engine::Vector2(0, 0));
        placed->triangles = mesh->triangles;
        // A part mirrored by a negative scale turns its triangles inside out.
        const engine::Vector3 s = part->lossyScale();
        if (s.x * s.y * s.z < 0)
            for (size_t i = 0; i + 2 < placed->triangles.size(); i += 3)
                std::swap(placed->triangles[i + 1], placed->triangles[i + 2]);
        parts.push_back(std::move(placed));
    }
    if (parts.empty()) return nullptr;
    auto merged = engine::Mesh::Merge(parts);
    merged->name = car.name() + "_ghost";
    return merged;
}

}  // namespace game
