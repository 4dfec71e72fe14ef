#pragma once
// World: every live object, the scenes, the per-frame hook lists, routines and deferred work.
// There is one world per process; tests reset it with World::Reset().
//
// The frame, in this order (World::Frame is the only place that runs it):
//   1. time      the clock advances; game time moves by the clamped, scaled delta
//   2. input     systems read devices (or a script) into the input state
//   3. physics   as many fixed 0.02 s steps as the accumulated time asks, each:
//                Start for new components, FixedUpdate, simulate, contacts delivered
//   4. Start     for components that have not started yet
//   5. Update
//   6. routines  steps of routines whose wait has ended
//   7. animation
//   8. LateUpdate
//   9. culling   became visible / invisible
//  10. render
//  11. destroys  OnDisable/OnDestroy of destroyed objects, memory freed
//  12. scene loads requested during the frame
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Component;
class GameObject;
class Object;

constexpr int kPersistentScene = -1;

// A back-end that takes part in the frame (physics, input, rendering, animation, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnPhysicsStep(float /*dt*/) {}  // simulate, then deliver contacts
    virtual void OnAnimate() {}
    virtual void OnCull() {}
    virtual void OnRender() {}
    virtual void OnEndFrame() {}
    virtual void OnObjectDestroyed(GameObject*) {}
    virtual void OnComponentDestroyed(Component*) {}
    virtual void OnWorldReset() {}

    // Taking part in the world's frame: assembled with the engine or added (a window's renderer).
    bool joined() const { return joined_; }
    // What a system's getter hands out: the system once it takes part in the frame. Asked for
    // before that (no AssembleEngine yet), it throws, naming the system.
    template <class S>
    static S& Joined(S& system, const char* name) {
        if (!system.joined()) NotJoined(name);
        return system;
    }
    [[noreturn]] static void NotJoined(const char* name);

private:
    friend class World;
    bool joined_ = false;
};

class World {
public:
    static World& Get();
    // Destroys every object without running hooks, forgets scenes, routines and systems'
    // state, and resets time. For tests and a fresh start.
    static void Reset();

    void Frame();

    GameObject* CreateObject(std::string name, int scene);
    const std::vector<GameObject*>& Objects() const { return objects_view_; }
    int RootSiblingIndex(const GameObject* object) const;

    // The engine's own systems, in the order each step of the frame runs them, ahead of any
    // added one. A world reset clears their state and keeps them; AssembleEngine
    // (engine/core/EngineAssembly.h) is the one caller.
    void AssembleSystems(std::vector<EngineSystem*> systems);
    // One more system after the engine's (a window's renderer, a test's recorder); a reset drops it.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Object creation in a batch (a scene file, a template): components attach but nothing
    // wakes until EndBatch, which wakes the batch's objects in creation order.
    void BeginBatch();
    void EndBatch();
    // Drops a failed batch's objects without running any hook.
    void AbortBatch();

    void Destroy(Object* object);
    void FlushDestroys();
    // Destroys (with hooks, at once) every object of a scene; used when a scene unloads.
    void DestroyScene(int scene);

    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    size_t RoutineCount() const;

    // Per-frame work queued for the end of the frame (scene loads).
    void QueueEndOfFrame(std::function<void()> work);

    // Hook plumbing used by GameObject and Component.
    void OnComponentAttached(Component* component);
    void OnActiveChanged(GameObject* object);
    void OnParentChanged(GameObject* object);
    void OnEnabledChanged(Component* component);
    void MoveToScene(GameObject* root, int scene);

    // Runs one hook with the frame's exception guard.
    static void Guard(Component* component, const char* hook, const std::function<void()>& call);

private:
    World() = default;
    struct RoutineEntry;

    template <class F>
    void EachSystem(F step);
    void RunPendingStarts();
    void RunHook(unsigned hook_bit);
    void RunRoutines();
    bool ResumeRoutine(RoutineEntry& entry);
    void Wake(GameObject* object);
    void RefreshActive(GameObject* object, bool parent_active);
    void FinalizeDestroy(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> objects_view_;
    std::vector<Component*> update_list_, fixed_list_, late_list_, start_queue_;
    std::vector<Object*> pending_destroy_;
    std::vector<EngineSystem*> systems_;         // the frame's: the engine's, then the added ones
    std::vector<EngineSystem*> engine_systems_;  // the assembled engine, in its order
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::function<void()>> end_of_frame_;
    std::vector<GameObject*> batch_;
    int batch_depth_ = 0;
    uint64_t next_routine_id_ = 1;
    RoutineEntry* running_routine_ = nullptr;
};

}  // namespace engine
