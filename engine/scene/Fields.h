#pragma once
// Authored fields. Every component and record type registers its fields once, by the game's
// own names, with the defaults its member initialisers give. Its header declares the list
// (FieldsFwd.h is enough there) and a source file that includes this header defines it:
//
//   void Level::Fields(FieldList<Level>& f) {
//       f.Add("id", &Level::id).Add("scene_id", &Level::scene_id).Add("tasks", &Level::tasks);
//   }
//
// Scene loading, cloning (Instantiate) and the debug dump all go through this one list.
// Supported: numbers, bools, strings, enums by name (EnumNames<E>), Vector2/3, Quaternion
// (Euler degrees), Color (array or "#RRGGBBAA"), LayerMask, nested records with their own
// Fields, std::vector of any of these, Ref<> to objects and components, and resources.
#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/io/Json.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

// What a load knows: the file, where in it we are, the ids seen and the references to fix.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    void Error(const std::string& message);
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& file() const { return file_; }

    void PushPath(std::string segment) { path_.push_back(std::move(segment)); }
    void PopPath() { path_.pop_back(); }
    std::string Path() const;

    void DeclareId(int64_t id, Object* object);
    Object* Lookup(int64_t id) const;
    // Runs after every object of the file exists.
    void AddFixup(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    void ResolveFixups();

private:
    std::string file_;
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
    std::unordered_map<int64_t, Object*> ids_;
    std::vector<std::function<void()>> fixups_;
};

struct PathScope {
    PathScope(LoadContext& ctx, std::string segment) : ctx(ctx) { ctx.PushPath(std::move(segment)); }
    ~PathScope() { ctx.PopPath(); }
    LoadContext& ctx;
};

// What a save knows: which live objects get local ids (those inside the tree being saved).
class SaveContext {
public:
    int64_t LocalId(ObjectHandle handle) const;  // 0 when outside the saved tree
    void Assign(ObjectHandle handle, int64_t id) { ids_[Key(handle)] = id; }

private:
    static uint64_t Key(ObjectHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }
    std::unordered_map<uint64_t, int64_t> ids_;
};

template <class T, class = void>
struct FieldCodec;  // the read/write of one value type

struct FieldEntry {
    std::string name;
    std::function<void(void* object, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* object, SaveContext& ctx)> write;
};

template <class T>
class FieldList {
public:
    template <class V, class Base>
    requires std::is_base_of_v<Base, T> FieldList& Add(std::string name, V Base::*member) {
        entries_.push_back(FieldEntry{std::move(name),
                                      [member](void* object, const Json& value, LoadContext& ctx) {
                                          FieldCodec<V>::Read(value, static_cast<T*>(object)->*member, ctx);
                                      },
                                      [member](const void* object, SaveContext& ctx) {
                                          return FieldCodec<V>::Write(static_cast<const T*>(object)->*member,
                                                                      ctx);
                                      }});
        return *this;
    }
    const std::vector<FieldEntry>& entries() const { return entries_; }
    const FieldEntry* Find(std::string_view name) const {
        for (auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }

private:
    std::vector<FieldEntry> entries_;
};

// The field list of a type, built once.
template <HasFields T>
const FieldList<T>& FieldsOf() {
    static const FieldList<T> list = [] {
        FieldList<T> l;
        T::Fields(l);
        return l;
    }();
    return list;
}

// Reads the members named in `json` into `object`; an unknown name is an error.
template <class T>
void ReadFields(const FieldList<T>& fields, T& object, const Json& json, LoadContext& ctx,
                const std::vector<std::string>& reserved = {}) {
    if (!json.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (std::find(reserved.begin(), reserved.end(), it.key()) != reserved.end()) continue;
        const FieldEntry* entry = fields.Find(it.key());
        PathScope scope(ctx, it.key());
        if (!entry) {
            ctx.Error("unknown field");
            continue;
        }
        entry->read(&object, it.value(), ctx);
    }
}

// Writes every field whose value differs from `defaults` (all when defaults is null).
template <class T>
Json WriteFields(const FieldList<T>& fields, const T& object, SaveContext& ctx,
                 const Json* defaults = nullptr) {
    Json out = Json::object();
    for (auto& e : fields.entries()) {
        Json v = e.write(&object, ctx);
        if (defaults && defaults->contains(e.name) && (*defaults)[e.name] == v) continue;
        out[e.name] = std::move(v);
    }
    return out;
}

// --- codecs ---------------------------------------------------------------------------------

void ReadNumberError(LoadContext& ctx, const char* expected);
// A bad value as an error message shows it: a short prefix of a text or number, the size of an
// array or object (never the whole of a value that may be huge or nested thousands deep).
std::string QuoteJson(const Json& j);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_number()) return ReadNumberError(ctx, "a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer() && !j.is_number_unsigned()) return ReadNumberError(ctx, "an integer");
            // get<T> would wrap silently
            const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>())
                                                     : std::in_range<T>(j.get<int64_t>());
            if (!fits) return ctx.Error("the number " + QuoteJson(j) + " is out of range");
        }
        out = j.get<T>();
    }
    static Json Write(const T& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) return ReadNumberError(ctx, "true or false");
        out = j.get<bool>();
    }
    static Json Write(const bool& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) return ReadNumberError(ctx, "a text");
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v, SaveContext&) { return v; }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static void Read(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            // Only a number that is one of the named values: anything else is no value of E.
            for (auto& [v, n] : EnumNames<E>::values)
                if (j.get<int64_t>() == static_cast<int64_t>(v)) {
                    out = v;
                    return;
                }
            return ctx.Error("not a value of the enumeration: " + QuoteJson(j));
        }
        if (!j.is_string() || !EnumFromName(j.get<std::string>(), out))
            ctx.Error("not a value of the enumeration: " + QuoteJson(j));
    }
    static Json Write(const E& v, SaveContext&) { return EnumToName(v); }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& j, Vector2& out, LoadContext& ctx);
    static Json Write(const Vector2& v, SaveContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& out, LoadContext& ctx);
    static Json Write(const Vector3& v, SaveContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Quaternion> {
    // Authored as Euler degrees [x, y, z]; [x, y, z, w] is read as a quaternion.
    static void Read(const Json& j, Quaternion& out, LoadContext& ctx);
    static Json Write(const Quaternion& v, SaveContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& out, LoadContext& ctx);
    static Json Write(const Color& v, SaveContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldCodec<LayerMask> {
    static void Read(const Json& j, LayerMask& out, LoadContext& ctx);
    static Json Write(const LayerMask& v, SaveContext&) { return v.value; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const Json& j, std::vector<V>& out, LoadContext& ctx) {
        if (!j.is_array()) return ReadNumberError(ctx, "an array");
        out.clear();
        out.reserve(j.size());  // references into the elements must not move after reading
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope scope(ctx, "[" + std::to_string(i) + "]");
            out.emplace_back();
            FieldCodec<V>::Read(j[i], out.back(), ctx);
        }
    }
    static Json Write(const std::vector<V>& v, SaveContext& ctx) {
        Json out = Json::array();
        for (auto& e : v) out.push_back(FieldCodec<V>::Write(e, ctx));
        return out;
    }
};

// Nested records: every field of the record type, defaults left out.
template <HasFields T>
requires(!std::is_base_of_v<Object, T>) struct FieldCodec<T> {
    static void Read(const Json& j, T& out, LoadContext& ctx) { ReadFields(FieldsOf<T>(), out, j, ctx); }
    static Json Write(const T& v, SaveContext& ctx) {
        static const Json defaults = [] {
            SaveContext none;
            return WriteFields(FieldsOf<T>(), T{}, none);
        }();
        return WriteFields(FieldsOf<T>(), v, ctx, &defaults);
    }
};

// References: {"ref": id} by the file's ids, resolved after the whole file is built;
// {"handle": [index, generation]} keeps a live target outside a cloned tree.
Json WriteRef(ObjectHandle handle, SaveContext& ctx);
bool ReadHandleRef(const Json& j, ObjectHandle& out);

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        ObjectHandle handle;
        if (ReadHandleRef(j, handle)) {
            out = Ref<T>(dynamic_cast<T*>(ObjectRegistry::Get(handle)));
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer()) {
            ctx.Error("expected a reference {\"ref\": id}");
            return;
        }
        int64_t id = j["ref"].get<int64_t>();
        std::string where = ctx.Path();
        Ref<T>* target = &out;
        LoadContext* context = &ctx;
        ctx.AddFixup([target, id, where, context] {
            Object* found = context->Lookup(id);
            if (!found) {
                context->Error(where + ": reference to unknown id " + std::to_string(id));
                return;
            }
            T* resolved = ResolveAs(found);
            if (!resolved) {
                context->Error(where + ": id " + std::to_string(id) + " is not of the referenced type");
                return;
            }
            *target = Ref<T>(resolved);
        });
    }
    static Json Write(const Ref<T>& v, SaveContext& ctx) {
        return v ? WriteRef(v.handle(), ctx) : Json(nullptr);
    }

private:
    static T* ResolveAs(Object* found);
};

template <class T>
T* FieldCodec<Ref<T>>::ResolveAs(Object* found) {
    if (auto* direct = dynamic_cast<T*>(found)) return direct;
    auto* go = dynamic_cast<GameObject*>(found);
    if (!go) go = dynamic_cast<Component*>(found) ? static_cast<Component*>(found)->gameObject() : nullptr;
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return go->transform();
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return go->GetComponent<T>();
    } else {
        return nullptr;
    }
}

}  // namespace engine
