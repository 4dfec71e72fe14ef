#pragma once
// Every scene object and component is an Object with a registry handle (index + generation).
// Destroying an object retires its handle at once, so every Ref to it reads empty from then
// on, while its memory lives until the end of the frame.
#include <cstdint>
#include <string>

namespace engine {

struct ObjectHandle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    ObjectHandle handle() const { return handle_; }
    // The order objects were made in over the whole run. A handle's slot is a freed slot reused,
    // so its index depends on everything made and destroyed before (a richer garage shifts a
    // level's); the creation order among a level's own objects does not.
    uint32_t creation_order() const { return creation_order_; }
    // False from the moment Destroy is called on it.
    bool alive() const { return alive_; }

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class World;
    void Retire();  // leaves the registry; Refs read empty

    std::string name_;
    ObjectHandle handle_;
    uint32_t creation_order_;
    bool alive_ = true;
};

class ObjectRegistry {
public:
    static ObjectHandle Register(Object* object);
    static void Unregister(ObjectHandle handle);
    static Object* Get(ObjectHandle handle);
    static size_t LiveCount();
    // Forgets every entry; only for a world that has been emptied.
    static void Reset();
};

}  // namespace engine
