#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/TextFormat.h"
#include "engine/resources/JsonFiles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Deeper trees than this are a broken file, not a scene: the builder recurses per level, and
// the deepest real tree (interface windows inside templates) is under twenty.
constexpr int kMaxDepth = 64;
// A file with thousands of faults logs the first ones; the rest are counted.
constexpr size_t kMaxLoggedErrors = 40;

// The templates being built, outermost first: one that appears again contains itself.
std::vector<std::string>& TemplateChain() {
    static std::vector<std::string> chain;
    return chain;
}

int& Depth() {
    static int depth = 0;
    return depth;
}

struct DepthScope {
    DepthScope() { Depth()++; }
    ~DepthScope() { Depth()--; }
};

const std::set<std::string> kObjectKeys = {"id",        "name",       "tag",      "layer",    "active",
                                           "transform", "components", "children", "template", "overrides"};

// Sets only the fields that are present. A template instance that gives just "position" therefore
// keeps the rotation and scale its template set.
void ReadTransform(const Json& j, Transform* t, LoadContext& ctx) {
    PathScope scope(ctx, "transform");
    if (!j.is_object()) return ctx.Error("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathScope field(ctx, it.key());
        if (it.key() == "position") {
            Vector3 v;
            FieldCodec<Vector3>::Read(it.value(), v, ctx);
            t->set_localPosition(v);
        } else if (it.key() == "rotation") {
            Quaternion q;
            FieldCodec<Quaternion>::Read(it.value(), q, ctx);
            t->set_localRotation(q);
        } else if (it.key() == "scale") {
            Vector3 v(1, 1, 1);
            FieldCodec<Vector3>::Read(it.value(), v, ctx);
            t->set_localScale(v);
        } else {
            ctx.Error("unknown field");
        }
    }
}

void ReadComponent(const Json& j, GameObject* go, LoadContext& ctx, size_t index) {
    PathScope scope(ctx, "components[" + std::to_string(index) + "]");
    if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string())
        return ctx.Error("a component needs \"$type\"");
    std::string type_name = j["$type"].get<std::string>();
    const ComponentType* type = TypeRegistry::Find(type_name);
    if (!type) return ctx.Error("unknown component type '" + ShortQuote(type_name) + "'");
    PathScope typed(ctx, type_name);
    std::unique_ptr<Component> component = type->create();
    type->read(component.get(), j, ctx);
    if (j.contains("$enabled")) {
        if (j["$enabled"].is_boolean())
            component->set_enabled(j["$enabled"].get<bool>());  // not awake yet: no hook runs
        else
            ctx.Error("\"$enabled\" must be true or false");
    }
    Component* raw = go->AttachComponent(std::move(component), type->hooks, type->name);
    if (j.contains("$id")) {
        if (j["$id"].is_number_integer())
            ctx.DeclareId(j["$id"].get<int64_t>(), raw);
        else
            ctx.Error("\"$id\" must be an integer");
    }
}

void ApplyOverrides(const Json& overrides, GameObject* root, LoadContext& ctx) {
    PathScope scope(ctx, "overrides");
    if (!overrides.is_array()) return ctx.Error("expected an array");
    for (size_t i = 0; i < overrides.size(); ++i) {
        const Json& o = overrides[i];
        PathScope item(ctx, "[" + std::to_string(i) + "]");
        if (!o.is_object() || !o.contains("$type") || !o["$type"].is_string())
            return ctx.Error("an override needs \"$type\"");
        if (o.contains("path") && !o["path"].is_string()) return ctx.Error("\"path\" must be a text");
        std::string path = o.contains("path") ? o["path"].get<std::string>() : "";
        Transform* target = path.empty() ? root->transform() : root->transform()->Find(path);
        if (!target) return ctx.Error("no child '" + ShortQuote(path) + "' in the template");
        const ComponentType* type = TypeRegistry::Find(o["$type"].get<std::string>());
        Component* component = nullptr;
        if (type)
            for (auto& c : target->gameObject()->components())
                if (c->alive() && std::type_index(typeid(*c)) == type->type) component = c.get();
        if (!component)
            return ctx.Error("no component " + ShortQuote(o["$type"].get<std::string>()) + " on '" +
                             ShortQuote(path) + "'");
        Json fields = o;
        fields.erase("path");
        type->read(component, fields, ctx);
        if (o.contains("$enabled")) {
            if (o["$enabled"].is_boolean())
                component->set_enabled(o["$enabled"].get<bool>());
            else
                ctx.Error("\"$enabled\" must be true or false");
        }
        if (o.contains("$id")) {
            if (o["$id"].is_number_integer())
                ctx.DeclareId(o["$id"].get<int64_t>(), component);
            else
                ctx.Error("\"$id\" must be an integer");
        }
    }
}

// Declared early because BuildObject and BuildFromTemplate call each other: a template's root may
// itself be an instance of another template.
GameObject* BuildObject(const Json& j, Transform* parent, int scene, LoadContext& ctx);

GameObject* BuildFromTemplate(const Json& j, Transform* parent, int scene, LoadContext& ctx) {
    if (!j["template"].is_string()) {
        ctx.Error("\"template\" must be a name");
        return nullptr;
    }
    std::string name = j["template"].get<std::string>();
    std::vector<std::string>& chain = TemplateChain();
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        std::string cycle;
        for (const std::string& t : chain) cycle += "'" + ShortQuote(t) + "' > ";
        ctx.Error("template '" + ShortQuote(name) + "' contains itself (" + cycle + "'" + ShortQuote(name) +
                  "')");
        return nullptr;
    }
    auto tpl = Resources::Load<Template>(name);
    if (!tpl) {
        ctx.Error("missing template '" + ShortQuote(name) + "'");
        return nullptr;
    }
    LoadContext inner(tpl->file().string());
    chain.push_back(name);
    GameObject* root = BuildObject(tpl->root(), parent, scene, inner);
    chain.pop_back();
    inner.ResolveFixups();
    for (const auto& e : inner.errors()) ctx.Error("in template: " + e);
    return root;
}

GameObject* BuildObject(const Json& j, Transform* parent, int scene, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("an object must be a JSON object");
        return nullptr;
    }
    std::string name =
        j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
    PathScope scope(ctx, "'" + ShortQuote(name) + "'");
    DepthScope depth;
    if (Depth() > kMaxDepth) {
        ctx.Error("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) {
            PathScope key(ctx, ShortQuote(it.key()));
            ctx.Error("unknown key");
        }

    GameObject* go = nullptr;
    if (j.contains("template")) {
        go = BuildFromTemplate(j, parent, scene, ctx);
        if (!go) return nullptr;
        if (j.contains("name")) go->set_name(name);
    } else {
        go = World::Get().CreateObject(name, scene);
        if (parent) go->transform()->SetParent(parent, false);
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string())
            go->set_tag(j["tag"].get<std::string>());
        else
            ctx.Error("\"tag\" must be a text");
    }
    if (j.contains("layer")) {
        if (j["layer"].is_number_integer() && j["layer"].get<int>() >= 0 && j["layer"].get<int>() <= 31)
            go->set_layer(j["layer"].get<int>());
        else
            ctx.Error("\"layer\" must be 0..31");
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            go->SetActive(j["active"].get<bool>());
        else
            ctx.Error("\"active\" must be true or false");
    }
    if (j.contains("transform")) ReadTransform(j["transform"], go->transform(), ctx);
    if (j.contains("id")) {
        if (j["id"].is_number_integer())
            ctx.DeclareId(j["id"].get<int64_t>(), go);
        else
            ctx.Error("\"id\" must be an integer");
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) {
            ctx.Error("\"components\" must be an array");
        } else {
            for (size_t i = 0; i < j["components"].size(); ++i) ReadComponent(j["components"][i], go, ctx, i);
        }
    }
    if (j.contains("overrides")) ApplyOverrides(j["overrides"], go, ctx);
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            ctx.Error("\"children\" must be an array");
        } else {
            for (const Json& child : j["children"]) BuildObject(child, go->transform(), scene, ctx);
        }
    }
    return go;
}

// Numbers the live tree depth first, parents before children. A root with two components and one
// child with one component gets 1 for the root, 2 and 3 for its components, 4 for the child and 5
// for the child's component. This must finish before SaveObject starts, as a field may refer to an
// object further down the tree.
void AssignIds(GameObject* go, SaveContext& ctx, int64_t& next) {
    const int64_t object_id = next++;
    ctx.Assign(go->handle(), object_id);
    // The Transform is not written as a component; a reference to it goes by its object's id,
    // which a Ref<Transform> resolves to that object's Transform.
    ctx.Assign(go->transform()->handle(), object_id);
    for (auto& c : go->components())
        if (c->alive() && c.get() != go->transform()) ctx.Assign(c->handle(), next++);
    for (Transform* child : go->transform()->children())
        if (child->alive()) AssignIds(child->gameObject(), ctx, next);
}

// Writes an object in the form BuildObject reads. Default tag, layer and active state are left
// out, and destroyed components and children are skipped.
Json SaveObject(GameObject* go, SaveContext& ctx) {
    Json j;
    j["id"] = ctx.LocalId(go->handle());
    j["name"] = go->name();
    if (go->tag() != "Untagged") j["tag"] = go->tag();
    if (go->layer() != 0) j["layer"] = go->layer();
    if (!go->activeSelf()) j["active"] = false;
    Transform* t = go->transform();
    j["transform"] = {{"position", FieldCodec<Vector3>::Write(t->localPosition(), ctx)},
                      {"rotation", FieldCodec<Quaternion>::Write(t->localRotation(), ctx)},
                      {"scale", FieldCodec<Vector3>::Write(t->localScale(), ctx)}};
    Json components = Json::array();
    for (auto& c : go->components()) {
        // The Transform's pose is already written under "transform", so it is not repeated among
        // the components.
        if (!c->alive() || c.get() == t) continue;
        // Looks up the dynamic type, so the component is written by the entry for its real class.
        const ComponentType* type = TypeRegistry::Find(std::type_index(typeid(*c)));
        if (!type) {
            Log::Warning("Cloning '" + go->name() + "': component " + c->type_name() +
                         " is not registered and is left out");
            continue;
        }
        Json cj = type->write(c.get(), ctx);
        cj["$type"] = type->name;
        cj["$id"] = ctx.LocalId(c->handle());
        if (!c->enabled()) cj["$enabled"] = false;
        components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : t->children())
        if (child->alive()) children.push_back(SaveObject(child->gameObject(), ctx));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

bool Finish(LoadContext& ctx) {
    ctx.ResolveFixups();
    if (!ctx.ok()) {
        const auto& errors = ctx.errors();
        for (size_t i = 0; i < errors.size() && i < kMaxLoggedErrors; ++i)
            Log::Error("Load error: " + errors[i]);
        if (errors.size() > kMaxLoggedErrors)
            Log::Error("Load error: " + ctx.file() + ": " + std::to_string(errors.size() - kMaxLoggedErrors) +
                       " more errors");
        World::Get().AbortBatch();
        return false;
    }
    World::Get().EndBatch();
    return true;
}

// A child goes into its parent's scene; an object without a parent goes into the active one.
int SceneOf(Transform* parent) {
    return parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene().id;
}

// Poses are in world space, and a null pointer keeps the built local value. With an unrotated,
// unscaled parent at (10, 0, 0), position (12, 0, 0) becomes local (2, 0, 0).
GameObject* Place(GameObject* root, const Vector3* position, const Quaternion* rotation) {
    if (root && position) root->transform()->set_position(*position);
    if (root && rotation) root->transform()->set_rotation(*rotation);
    return root;
}

// Shared end of all Instantiate overloads. The suffix is added to the saved name, so a clone of
// "Zombie(Clone)" becomes "Zombie(Clone)(Clone)".
GameObject* BuildPlaced(const Json& tree, const std::string& file, Transform* parent, const Vector3* position,
                        const Quaternion* rotation) {
    World::Get().BeginBatch();
    LoadContext ctx(file);
    GameObject* root = BuildObject(tree, parent, SceneOf(parent), ctx);
    // Name and pose are set before anything wakes, so Awake already sees what it is and where.
    if (root) root->set_name(root->name() + "(Clone)");
    Place(root, position, rotation);
    return Finish(ctx) ? root : nullptr;
}

}  // namespace

bool SceneLoader::LoadFile(const std::filesystem::path& file, int scene) {
    std::string error;
    std::shared_ptr<const Json> json = ReadJsonFile(file, &error);
    if (!json) {
        if (error == "unreadable file")
            Log::Error("Scene file could not be read: " + file.string());
        else
            Log::Error("Scene file " + file.string() + " is not valid JSON: " + CleanUtf8(error));
        return false;
    }
    return LoadJson(*json, file.string(), scene);
}

bool SceneLoader::LoadJson(const Json& document, const std::string& file, int scene) {
    LoadContext ctx(file);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        Log::Error("Load error: " + file + ": a scene file is {\"objects\": [...]}");
        return false;
    }
    World::Get().BeginBatch();
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") ctx.Error("unknown key '" + ShortQuote(it.key()) + "'");
    for (const Json& object : document["objects"]) BuildObject(object, nullptr, scene, ctx);
    return Finish(ctx);
}

// Unlike BuildPlaced, this keeps the name as written and takes the scene from the caller.
GameObject* SceneLoader::BuildTree(const Json& root, const std::string& file, Transform* parent, int scene) {
    World::Get().BeginBatch();
    LoadContext ctx(file);
    GameObject* go = BuildObject(root, parent, scene, ctx);
    return Finish(ctx) ? go : nullptr;
}

// root must not be null. The ids start at 1 on each call and have meaning only within the returned
// JSON.
Json SceneLoader::SaveTree(GameObject* root) {
    SaveContext ctx;
    int64_t next = 1;
    AssignIds(root, ctx, next);
    return SaveObject(root, ctx);
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    return BuildPlaced(original.root(), original.file().string(), parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return BuildPlaced(original.root(), original.file().string(), parent, &position, &rotation);
}

// The tree is saved in full before building starts, so a clone may be placed under its own
// original without copying itself. Without a pose, the saved local pose is applied relative to the
// new parent.
GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original || !original->alive()) return nullptr;
    Json tree = SceneLoader::SaveTree(original);
    return BuildPlaced(tree, "clone of " + original->name(), parent, nullptr, nullptr);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original || !original->alive()) return nullptr;
    Json tree = SceneLoader::SaveTree(original);
    return BuildPlaced(tree, "clone of " + original->name(), parent, &position, &rotation);
}

}  // namespace engine
