#pragma once
// GameObject: a named node of a scene with a Transform and components. Objects are owned by
// the World; game code holds them through Ref<GameObject> or as a parent's children.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

std::string ComponentTypeName(std::type_index type);

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);  // 0..31; others are refused with a logged error
    bool activeSelf() const { return active_self_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);
    int scene() const { return scene_; }
    bool persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component), HookMaskOf<T>(), ComponentTypeName(typeid(T)));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component, unsigned hooks, std::string type_name);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        auto all = GetComponentsInChildren<T>(include_inactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(this, include_inactive, out);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Counts up whenever any object gains a component or a mesh is set: a cache of what an
    // object is made of stays good while it is unchanged.
    static uint64_t componentEpoch() { return component_epoch_; }
    static void NoteComponentsChanged() { ++component_epoch_; }
    // Counts up whenever any object gains or loses a component or a child, is switched on or
    // off, or a component is enabled or disabled: a cache of who hangs under whom (a car's
    // wheels, a wheel's rigidbody) stays good while it is unchanged.
    static uint64_t hierarchyEpoch() { return hierarchy_epoch_; }
    static void NoteHierarchyChanged() { ++hierarchy_epoch_; }
    // Creation order among objects (the order World::Objects lists them in).
    uint64_t creationOrder() const { return creation_order_; }

    // Only active objects are found, by name or by a path "root/child/grandchild".
    static GameObject* Find(std::string_view name_or_path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    explicit GameObject(std::string name, int scene);

    template <class T>
    static void CollectInChildren(const GameObject* go, bool include_inactive, std::vector<T*>& out) {
        if (!go->alive() || (!include_inactive && !go->active_in_hierarchy_)) return;
        for (auto& c : go->components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : go->transform_->children())
            CollectInChildren<T>(child->gameObject(), include_inactive, out);
    }

    std::vector<std::unique_ptr<Component>> components_;
    inline static uint64_t component_epoch_ = 0;
    inline static uint64_t hierarchy_epoch_ = 0;
    uint64_t creation_order_ = 0;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int scene_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
};

// Retires the object (and for a GameObject its children and components) at once: Refs read
// empty, hooks stop. OnDisable/OnDestroy run and memory is freed at the end of the frame.
void Destroy(Object* object);
// Moves a root object and its children to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
std::vector<T*> FindObjectsOfType(bool include_inactive = false);
template <class T>
T* FindObjectOfType(bool include_inactive = false);
// The live components of a type's own registry on active objects, in the order a search of
// every object would list them (objects in creation order, then components in order): what
// FindObjectsOfType gives, at the cost of the registry instead of the whole world.
template <class T>
std::vector<T*> InSceneOrder(const std::vector<T*>& registry);

}  // namespace engine

#include "engine/scene/World.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType(bool include_inactive) {
    std::vector<T*> out;
    for (GameObject* go : World::Get().Objects()) {
        if (!go->alive() || (!include_inactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components())
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
std::vector<T*> InSceneOrder(const std::vector<T*>& registry) {
    std::vector<T*> out;
    for (T* c : registry)
        if (c->alive() && c->gameObject() && c->gameObject()->alive() && c->gameObject()->activeInHierarchy())
            out.push_back(c);
    auto component_index = [](const T* c) {
        const auto& all = c->gameObject()->components();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == c) return i;
        return all.size();
    };
    std::sort(out.begin(), out.end(), [&](const T* a, const T* b) {
        const uint64_t oa = a->gameObject()->creationOrder(), ob = b->gameObject()->creationOrder();
        if (oa != ob) return oa < ob;
        return component_index(a) < component_index(b);
    });
    return out;
}

template <class T>
T* FindObjectOfType(bool include_inactive) {
    auto all = FindObjectsOfType<T>(include_inactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
