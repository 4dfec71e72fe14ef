/*
 * Maps component names and C++ types to their ComponentType entries, in one static state. Add
 * fills both maps; a lookup by type first finds the name and then the entry, so the two maps must
 * stay in step.
 */
#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct RegistryState {
    // The transparent comparator allows lookup by string_view without building a string.
    std::map<std::string, ComponentType, std::less<>> by_name;
    std::unordered_map<std::type_index, std::string> names;
};

RegistryState& S() {
    static RegistryState state;
    return state;
}

}  // namespace

// Adding a name again overwrites its entry in place. Pointers returned by Find survive later
// additions, as map nodes do not move, but not Clear.
void TypeRegistry::Add(ComponentType type) {
    S().names[type.type] = type.name;
    std::string name = type.name;
    S().by_name[name] = std::move(type);
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
    auto it = S().by_name.find(name);
    return it == S().by_name.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) {
    auto it = S().names.find(type);
    return it == S().names.end() ? nullptr : Find(it->second);
}

void TypeRegistry::Clear() {
    S().by_name.clear();
    S().names.clear();
}

const std::vector<std::string>& TypeRegistry::kReserved() {
    static const std::vector<std::string> reserved = {"$type", "$id", "$enabled"};
    return reserved;
}

// Registered types give their registered name; others fall back to the demangled class name
// without its namespace, or the raw name if demangling fails.
std::string ComponentTypeName(std::type_index type) {
    auto it = S().names.find(type);
    if (it != S().names.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so the text is copied and then freed here; freeing
    // null is harmless.
    std::free(demangled);
    // "game::Menu" reads better as "Menu" in logs
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
