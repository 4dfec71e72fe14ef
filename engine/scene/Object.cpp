#include "engine/scene/Object.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct RegistryState {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays null
    std::vector<uint32_t> free_list;
    size_t live = 0;
    uint32_t base_generation = 1;  // new slots start here; raised by every reset
};

RegistryState& R() {
    // Never destroyed: objects of the static world may still unregister at exit.
    static RegistryState* state = new RegistryState;
    return *state;
}

}  // namespace

namespace {
uint32_t next_creation_order = 1;
}

Object::Object() : handle_(ObjectRegistry::Register(this)), creation_order_(next_creation_order++) {}
Object::Object(std::string name)
    : name_(std::move(name)),
      handle_(ObjectRegistry::Register(this)),
      creation_order_(next_creation_order++) {}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    if (!alive_) return;
    alive_ = false;
    ObjectRegistry::Unregister(handle_);
}

ObjectHandle ObjectRegistry::Register(Object* object) {
    RegistryState& r = R();
    uint32_t index;
    if (!r.free_list.empty()) {
        index = r.free_list.back();
        r.free_list.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{nullptr, r.base_generation});
    }
    r.slots[index].object = object;
    r.live++;
    return ObjectHandle{index, r.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
    RegistryState& r = R();
    if (handle.index == 0 || handle.index >= r.slots.size()) return;
    Slot& slot = r.slots[handle.index];
    if (slot.generation != handle.generation || !slot.object) return;
    slot.object = nullptr;
    slot.generation++;
    r.free_list.push_back(handle.index);
    r.live--;
}

Object* ObjectRegistry::Get(ObjectHandle handle) {
    RegistryState& r = R();
    if (handle.index == 0 || handle.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
    return R().live;
}

void ObjectRegistry::Reset() {
    // Back to a fresh registry, so a run after a reset hands out the same indices as the
    // first run (physics and anything ordered by handle stay repeatable); generations keep
    // counting so that a Ref kept across a reset can never revive.
    RegistryState& r = R();
    uint32_t highest = r.base_generation;
    for (const Slot& slot : r.slots) highest = std::max(highest, slot.generation);
    r.base_generation = highest + 1;
    r.slots.assign(1, Slot{});
    r.free_list.clear();
    r.live = 0;
}

}  // namespace engine
