#pragma once
// Component types by name, registered explicitly in one place per layer (static
// self-registration gets dropped by the linker). Scene files name types by these names.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    unsigned hooks = 0;
    std::function<std::unique_ptr<Component>()> create;
    // Reads authored fields (keys starting with '$' are the loader's own).
    std::function<void(Component*, const Json&, LoadContext&)> read;
    // Writes the fields that differ from the type's defaults.
    std::function<Json(const Component*, SaveContext&)> write;
};

class TypeRegistry {
public:
    template <class T>
    static void Register(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        type.hooks = HookMaskOf<T>();
        type.create = [] { return std::make_unique<T>(); };
        if constexpr (HasFields<T>) {
            type.read = [](Component* c, const Json& j, LoadContext& ctx) {
                ReadFields(FieldsOf<T>(), *static_cast<T*>(c), j, ctx, kReserved());
            };
            type.write = [](const Component* c, SaveContext& ctx) {
                static const Json defaults = [] {
                    SaveContext none;
                    T fresh;
                    return WriteFields(FieldsOf<T>(), fresh, none);
                }();
                return WriteFields(FieldsOf<T>(), *static_cast<const T*>(c), ctx, &defaults);
            };
        } else {
            type.read = [](Component*, const Json& j, LoadContext& ctx) {
                for (auto it = j.begin(); it != j.end(); ++it)
                    if (it.key().empty() || it.key()[0] != '$') {
                        PathScope scope(ctx, it.key());
                        ctx.Error("unknown field (the type has no fields)");
                    }
            };
            type.write = [](const Component*, SaveContext&) { return Json::object(); };
        }
        Add(std::move(type));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static void Clear();

private:
    static void Add(ComponentType type);
    static const std::vector<std::string>& kReserved();
};

// The engine's own component types.
void RegisterEngineTypes();

}  // namespace engine
