#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name, int scene) : Object(std::move(name)), scene_(scene) {
    static uint64_t created = 0;
    creation_order_ = ++created;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return World::Get().CreateObject(std::move(name), SceneManager::GetActiveScene().id);
}

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    // Setting the current value again returns here, so the World hears only of real changes. This
    // method leaves active_in_hierarchy_ alone.
    if (active_self_ == active) return;
    active_self_ = active;
    World::Get().OnActiveChanged(this);
}

bool GameObject::persistent() const {
    return scene_ == kPersistentScene;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned hooks,
                                       std::string type_name) {
    Component* raw = component.get();
    raw->game_object_ = this;
    raw->hooks_ = hooks;
    raw->type_name_ = std::move(type_name);
    components_.push_back(std::move(component));
    // A new component may change what the object covers (a mesh for its renderer).
    NoteComponentsChanged();
    NoteHierarchyChanged();
    if (transform_) transform_->MarkMoved();
    World::Get().OnComponentAttached(raw);
    return raw;
}

GameObject* GameObject::Find(std::string_view path) {
    size_t slash = path.find('/');
    // For "a/b/c" this is "a", and "b/c" goes to Transform::Find below; without a slash, substr
    // takes the whole path and an object at any depth can match.
    std::string_view first = path.substr(0, slash);
    for (GameObject* go : World::Get().Objects()) {
        if (!go->alive() || !go->activeInHierarchy() || go->name() != first) continue;
        if (slash == std::string_view::npos) return go;
        if (go->transform()->parent()) continue;  // a path starts at a root
        Transform* t = go->transform()->Find(path.substr(slash + 1));
        // A miss does not end the search: another root with the same name may still hold the rest
        // of the path.
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : World::Get().Objects())
        if (go->alive() && go->activeInHierarchy() && go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : World::Get().Objects())
        if (go->alive() && go->activeInHierarchy() && go->tag_ == tag) out.push_back(go);
    return out;
}

void Destroy(Object* object) {
    if (object) World::Get().Destroy(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->alive()) return;
    Transform* root = object->transform()->root();
    if (root != object->transform())
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of '" + object->name() +
                     "'");
    World::Get().MoveToScene(root->gameObject(), kPersistentScene);
}

}  // namespace engine
