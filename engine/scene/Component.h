#pragma once
// Component: the unit of behaviour on a GameObject.
//
// What each hook guarantees:
//   Awake        once, when the object is first active in the hierarchy (an object created or
//                loaded inactive wakes when first activated). Other objects of the same scene
//                file exist and references are resolved, but their Awake may not have run.
//   OnEnable     each time the component becomes enabled on an active object (after Awake).
//   Start        once, before the component's first FixedUpdate or Update, whichever comes
//                first; only while enabled. Every Awake of the scene has run by then.
//   Update, FixedUpdate, LateUpdate
//                per frame / per physics step / after routines and animation. Opt-in: a
//                component that does not override them costs nothing per frame.
//   OnDisable    when it stops being enabled-and-active, and before OnDestroy.
//   OnDestroy    at the end of the frame in which Destroy was called (only if it woke).
//   Contacts, visibility and animation-event messages reach a component even while it is
//   disabled. OnBecameVisible: a camera that wakes objects started seeing its renderer;
//   OnBecameInvisible follows only after it, when no such camera sees it any more.
// A hook that throws is logged with its component and object, and the frame goes on.
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

enum HookBits : unsigned {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookContacts = 1u << 3,  // any trigger or collision message
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return game_object_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    const std::string& type_name() const { return type_name_; }
    // A renderer (the visibility pass finds an object's renderers without a cast).
    bool isRenderer() const { return is_renderer_; }
    // Which hooks its type overrides (HookBits): messages it does not override can be left out.
    unsigned hooks() const { return hooks_; }
    // A rigidbody or a collider (the physics sync finds them under a moved transform).
    bool isPhysicsPart() const { return is_physics_part_; }

    // Routines belong to the component that starts them; they end when its object is
    // deactivated or destroyed (not when the component is merely disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // An event of a clip playing on this object (Animation or Animator) was passed.
    virtual void OnAnimationEvent(const std::string& /*function*/) {}

protected:
    Component() = default;
    bool is_renderer_ = false;
    bool is_physics_part_ = false;

private:
    friend class World;
    friend class GameObject;

    GameObject* game_object_ = nullptr;
    std::string type_name_;
    unsigned hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
    bool start_queued_ = false;
};

// Which per-frame hooks a component type overrides, worked out at compile time.
template <class T>
constexpr unsigned HookMaskOf() {
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    using TriggerHook = void (Component::*)(Collider*);
    using CollisionHook = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
        mask |= kHookContacts;
    return mask;
}

}  // namespace engine
