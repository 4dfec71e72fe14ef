#pragma once
// What a header needs to declare a type's authored fields without the JSON library: the field
// list by name, layer masks and enum names. A type declares
//
//   static void Fields(FieldList<Level>& f);
//
// and defines it in a source file that includes Fields.h, so only those files compile the
// codecs (and nlohmann's header).
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Component;
class Transform;

// Bit per layer; authored as a number or as an array of layer numbers.
struct LayerMask {
    uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

// Specialise with `static constexpr std::pair<E, const char*> values[] = {...};`
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

template <NamedEnum E>
const char* EnumToName(E value) {
    for (auto& [v, n] : EnumNames<E>::values)
        if (v == value) return n;
    return "";
}

template <NamedEnum E>
bool EnumFromName(std::string_view name, E& out) {
    for (auto& [v, n] : EnumNames<E>::values)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

template <class T>
class FieldList;

template <class T>
concept HasFields = requires(FieldList<T>& list) {
    T::Fields(list);
};

}  // namespace engine

#include "engine/scene/GameObject.h"
