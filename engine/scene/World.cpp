#include "engine/scene/World.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Held by unique_ptr, so its address stays valid while routines_ grows. running means the
// coroutine is on the call stack and its frame must not be destroyed; stopped records a stop asked
// for during that time; dead marks an entry waiting to be erased.
struct World::RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
    bool dead = false;

    // Leaves the entry itself in routines_, so loops by index are not disturbed; a later sweep
    // erases it. Clearing the handle makes a second call harmless.
    void DestroyFrame() {
        if (handle) handle.destroy();
        handle = {};
        dead = true;
    }
};

World& World::Get() {
    static World world;
    return world;
}

void World::Reset() {
    World& w = Get();
    for (auto& entry : w.routines_)
        if (!entry->running) entry->DestroyFrame();
    w.routines_.clear();
    for (EngineSystem* system : w.systems_) system->OnWorldReset();
    // The engine stays assembled; what was added for one world goes with it.
    for (EngineSystem* system : w.systems_) system->joined_ = false;
    w.systems_ = w.engine_systems_;
    for (EngineSystem* system : w.systems_) system->joined_ = true;
    w.update_list_.clear();
    w.fixed_list_.clear();
    w.late_list_.clear();
    w.start_queue_.clear();
    w.pending_destroy_.clear();
    w.end_of_frame_.clear();
    SceneManager::CancelPendingLoad();
    w.batch_.clear();
    w.batch_depth_ = 0;
    w.objects_view_.clear();
    w.objects_.clear();
    ObjectRegistry::Reset();
    Time::Reset();
}

void World::Guard(Component* component, const char* hook, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of " + component->type_name() + " on '" +
                   (component->gameObject() ? component->gameObject()->name() : std::string("?")) +
                   "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + hook + " of " + component->type_name());
    }
}

// --- the frame ------------------------------------------------------------------------------

// A system may join while the systems run (the first animation enabled by a camera's first
// sight of a zombie joins the animation system in the middle of the cull), so the list is walked
// by index: a newcomer is appended and runs from its place on, and nothing is invalidated.
template <class F>
void World::EachSystem(F step) {
    for (size_t i = 0; i < systems_.size(); ++i) step(systems_[i]);
}

void World::Frame() {
    Time::BeginFrame();
    EachSystem([](EngineSystem* s) { s->OnInput(); });
    while (Time::NextFixedStep()) {
        RunPendingStarts();
        RunHook(kHookFixedUpdate);
        EachSystem([](EngineSystem* s) { s->OnPhysicsStep(Time::fixedDeltaTime()); });
    }
    Time::EndFixedSteps();
    RunPendingStarts();
    RunHook(kHookUpdate);
    RunRoutines();
    EachSystem([](EngineSystem* s) { s->OnAnimate(); });
    RunHook(kHookLateUpdate);
    EachSystem([](EngineSystem* s) { s->OnCull(); });
    EachSystem([](EngineSystem* s) { s->OnRender(); });
    FlushDestroys();
    auto work = std::move(end_of_frame_);
    end_of_frame_.clear();
    for (auto& w : work) w();
    EachSystem([](EngineSystem* s) { s->OnEndFrame(); });
}

void World::RunPendingStarts() {
    // Index loop: a Start may add components, whose Start then runs in this pass too.
    for (size_t i = 0; i < start_queue_.size(); ++i) {
        Component* c = start_queue_[i];
        // A component that cannot run now leaves the queue without Start. Clearing start_queued_
        // lets OnEnabledChanged queue it again when it is next enabled.
        if (!c->alive() || c->started_ || !c->isActiveAndEnabled()) {
            c->start_queued_ = false;
            continue;
        }
        // Set before the call, so a Start that disables and re-enables its own component does not
        // queue itself a second time.
        c->started_ = true;
        c->start_queued_ = false;
        Guard(c, "Start", [c] { c->Start(); });
    }
    start_queue_.clear();
}

void World::RunHook(unsigned hook_bit) {
    std::vector<Component*>& list = hook_bit == kHookUpdate        ? update_list_
                                    : hook_bit == kHookFixedUpdate ? fixed_list_
                                                                   : late_list_;
    const char* name = hook_bit == kHookUpdate        ? "Update"
                       : hook_bit == kHookFixedUpdate ? "FixedUpdate"
                                                      : "LateUpdate";
    const size_t count = list.size();  // components added during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->alive() || !c->started_ || !c->enabled_ || !c->game_object_->activeInHierarchy()) continue;
        switch (hook_bit) {
            case kHookUpdate:
                Guard(c, name, [c] { c->Update(); });
                break;
            case kHookFixedUpdate:
                Guard(c, name, [c] { c->FixedUpdate(); });
                break;
            default:
                Guard(c, name, [c] { c->LateUpdate(); });
                break;
        }
    }
}

// --- objects and activation -----------------------------------------------------------------

GameObject* World::CreateObject(std::string name, int scene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = object.get();
    // objects_ owns the object; objects_view_ repeats it as a raw pointer in the same creation
    // order, and the two must be changed together.
    objects_.push_back(std::move(object));
    objects_view_.push_back(raw);
    if (batch_depth_ > 0) batch_.push_back(raw);
    auto transform = std::unique_ptr<Transform>(new Transform());
    // Taken before the move below empties the local pointer.
    raw->transform_ = transform.get();
    raw->AttachComponent(std::move(transform), 0, "Transform");
    return raw;
}

// Counts the living root objects of the same scene that were created earlier. With roots A, B and
// C and B destroyed, C gets 1. For an object that is not in the list the result is the number of
// such roots.
int World::RootSiblingIndex(const GameObject* object) const {
    int index = 0;
    for (GameObject* go : objects_view_) {
        if (go == object) return index;
        if (go->alive() && !go->transform()->parent() && go->scene() == object->scene()) index++;
    }
    return index;
}

void EngineSystem::NotJoined(const char* name) {
    throw std::logic_error(std::string(name) +
                           " was asked for before the engine was assembled (engine::AssembleEngine)");
}

void World::AssembleSystems(std::vector<EngineSystem*> systems) {
    std::vector<EngineSystem*> added;
    for (EngineSystem* s : systems_) {
        const bool is_engine =
            std::find(engine_systems_.begin(), engine_systems_.end(), s) != engine_systems_.end() ||
            std::find(systems.begin(), systems.end(), s) != systems.end();
        if (!is_engine) added.push_back(s);
        s->joined_ = false;
    }
    engine_systems_ = std::move(systems);
    systems_ = engine_systems_;
    systems_.insert(systems_.end(), added.begin(), added.end());
    for (EngineSystem* s : systems_) s->joined_ = true;
}

void World::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
    system->joined_ = true;
}

void World::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
    engine_systems_.erase(std::remove(engine_systems_.begin(), engine_systems_.end(), system),
                          engine_systems_.end());
    system->joined_ = false;
}

void World::BeginBatch() {
    batch_depth_++;
}

// Only the outermost call wakes anything: after two BeginBatch calls the first EndBatch lowers the
// depth to 1 and returns, the second wakes the objects. A call with no open batch does nothing.
void World::EndBatch() {
    if (batch_depth_ == 0 || --batch_depth_ > 0) return;
    // Moved out because an Awake may open a batch of its own, which then fills an empty list.
    auto batch = std::move(batch_);
    batch_.clear();
    for (GameObject* go : batch) {
        // Tested for each object in turn, since the Awake of an earlier one may have destroyed or
        // deactivated it.
        if (go->alive() && go->activeInHierarchy()) Wake(go);
    }
}

void World::AbortBatch() {
    if (batch_depth_ == 0) return;
    // Ends all nested levels at once. An EndBatch that an outer level still makes finds depth 0
    // and returns.
    batch_depth_ = 0;
    auto batch = std::move(batch_);
    batch_.clear();
    // Only the batch's own objects go: others that are dead already wait for the end of the
    // frame (their hooks, their memory), and a hook list being walked must not shift.
    std::vector<Component*> dropped;
    std::vector<GameObject*> dropped_objects;
    for (GameObject* go : batch) {
        if (!go->alive()) continue;
        dropped_objects.push_back(go);
        for (auto& c : go->components_) {
            c->Retire();
            dropped.push_back(c.get());
        }
        go->Retire();
        // Links are cut in both directions, so no surviving parent or child keeps a pointer to an
        // object freed below.
        go->transform_->DetachFromParent();
        for (Transform* child : go->transform_->children_) child->parent_ = nullptr;
        go->transform_->children_.clear();
    }
    auto in_batch = [&dropped](Component* c) {
        return std::find(dropped.begin(), dropped.end(), c) != dropped.end();
    };
    std::erase_if(update_list_, in_batch);
    std::erase_if(fixed_list_, in_batch);
    std::erase_if(late_list_, in_batch);
    std::erase_if(start_queue_, in_batch);
    auto dropped_object = [&dropped_objects](const GameObject* go) {
        return std::find(dropped_objects.begin(), dropped_objects.end(), go) != dropped_objects.end();
    };
    std::erase_if(objects_view_, dropped_object);
    // Freed last, after every list has let go of the pointers.
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& go) { return dropped_object(go.get()); });
}

// Hook lists are joined even in a batch or on an inactive object, because RunHook checks the state
// at call time. Awake and OnEnable wait for an active object outside a batch; otherwise Wake runs
// them later.
void World::OnComponentAttached(Component* c) {
    if (c->hooks_ & kHookUpdate) update_list_.push_back(c);
    if (c->hooks_ & kHookFixedUpdate) fixed_list_.push_back(c);
    if (c->hooks_ & kHookLateUpdate) late_list_.push_back(c);
    if (batch_depth_ > 0) return;
    if (c->game_object_->activeInHierarchy()) {
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard(c, "Awake", [c] { c->Awake(); });
        }
        OnEnabledChanged(c);
    }
}

// Takes components in attach order and finishes Awake and OnEnable of one before the next, so a
// later component's Awake runs after an earlier one's OnEnable. Components that are already awake
// only get the enable step. Start is left to RunPendingStarts.
void World::Wake(GameObject* go) {
    // Index loop: Awake may add components to its own object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // Repeated for each component because a hook of the previous one may have destroyed or
        // deactivated the object.
        if (!go->alive() || !go->activeInHierarchy()) return;
        if (!c->alive()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard(c, "Awake", [c] { c->Awake(); });
        }
        OnEnabledChanged(c);
    }
}

// Compares the wanted state with enable_called_, so a call without a real change does nothing and
// OnEnable and OnDisable strictly alternate. The flag flips before the hook, which keeps this true
// when the hook itself toggles the component.
void World::OnEnabledChanged(Component* c) {
    if (batch_depth_ > 0 || !c->alive() || !c->awoken_) return;
    bool should_run = c->enabled_ && c->game_object_->activeInHierarchy();
    if (should_run && !c->enable_called_) {
        c->enable_called_ = true;
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
        // Disabling and enabling again before the Start pass finds start_queued_ still set, so the
        // component is queued once.
        if (!c->started_ && !c->start_queued_) {
            c->start_queued_ = true;
            start_queue_.push_back(c);
        }
    } else if (!should_run && c->enable_called_) {
        c->enable_called_ = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void World::OnActiveChanged(GameObject* go) {
    GameObject::NoteHierarchyChanged();
    Transform* parent = go->transform()->parent();
    RefreshActive(go, parent ? parent->gameObject()->activeInHierarchy() : true);
    // Again once every flag below is settled: a cache filled by a hook while the flags were
    // half updated must not outlive them.
    GameObject::NoteHierarchyChanged();
}

void World::OnParentChanged(GameObject* go) {
    Transform* parent = go->transform()->parent();
    if (parent && parent->gameObject()->scene() != go->scene())
        MoveToScene(go, parent->gameObject()->scene());
    OnActiveChanged(go);
}

void World::RefreshActive(GameObject* go, bool parent_active) {
    bool now_active = go->active_self_ && parent_active;
    // Children depend on this object only through its result, so an unchanged result ends the walk
    // here. Deactivating the parent of an already inactive child, for instance, does not go below
    // that child.
    if (now_active == go->active_in_hierarchy_) {
        return;
    }
    go->active_in_hierarchy_ = now_active;
    // Inside a batch only the flags move; EndBatch reads them to decide what to wake.
    if (batch_depth_ == 0) {
        if (now_active) {
            Wake(go);
        } else {
            for (size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (!c->alive()) continue;
                // Deactivating an object ends its components' routines for good. OnEnabledChanged
                // stops none, so disabling a component alone does not end them through it.
                StopRoutinesOf(c);
                OnEnabledChanged(c);
            }
        }
    }
    // A hook above may have changed the object again; children follow what it is now.
    auto children = go->transform_->children_;
    // Walks a copy, so a hook that reparents objects does not disturb the loop.
    for (Transform* child : children) RefreshActive(child->gameObject(), go->active_in_hierarchy_);
}

void World::MoveToScene(GameObject* root, int scene) {
    root->scene_ = scene;
    for (Transform* child : root->transform_->children_) MoveToScene(child->gameObject(), scene);
}

// --- destruction ----------------------------------------------------------------------------

namespace {

// Only collects the subtree, parents before children; Destroy does the retiring.
void RetireTree(World& world, GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) RetireTree(world, child->gameObject(), out);
}

}  // namespace

void World::Destroy(Object* object) {
    if (!object || !object->alive()) return;
    GameObject::NoteHierarchyChanged();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> tree;
        RetireTree(*this, go, tree);
        for (GameObject* node : tree) {
            for (auto& c : node->components_) {
                StopRoutinesOf(c.get());
                for (EngineSystem* s : systems_) s->OnComponentDestroyed(c.get());
            }
            for (EngineSystem* s : systems_) s->OnObjectDestroyed(node);
        }
        // Retire after the systems saw them alive; from here every Ref reads empty.
        for (GameObject* node : tree) {
            for (auto& c : node->components_) c->Retire();
            node->Retire();
        }
        pending_destroy_.push_back(go);
        return;
    }
    auto* c = static_cast<Component*>(object);
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject ('" +
                   c->gameObject()->name() + "')");
        return;
    }
    StopRoutinesOf(c);
    for (EngineSystem* s : systems_) s->OnComponentDestroyed(c);
    c->Retire();
    pending_destroy_.push_back(c);
}

// Runs a parent's hooks before its children's. A child destroyed on its own before its parent is
// reached twice in one flush, and the cleared flags keep its hooks from running again. A component
// that never woke gets no OnDestroy.
void World::FinalizeDestroy(GameObject* go) {
    for (auto& c : go->components_) {
        Component* comp = c.get();
        if (comp->enable_called_) {
            comp->enable_called_ = false;
            Guard(comp, "OnDisable", [comp] { comp->OnDisable(); });
        }
        if (comp->awoken_) {
            comp->awoken_ = false;
            Guard(comp, "OnDestroy", [comp] { comp->OnDestroy(); });
        }
    }
    for (Transform* child : go->transform_->children_) FinalizeDestroy(child->gameObject());
}

void World::FlushDestroys() {
    // Most frames destroy nothing: then there is nothing to free either.
    if (pending_destroy_.empty()) return;
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pending_destroy_.empty()) {
        auto batch = std::move(pending_destroy_);
        pending_destroy_.clear();
        std::vector<GameObject*> roots;
        std::vector<Component*> components;
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o))
                roots.push_back(go);
            else
                components.push_back(static_cast<Component*>(o));
        }
        for (Component* c : components) {
            if (!c->game_object_->alive()) continue;  // its object goes below
            if (c->enable_called_) {
                c->enable_called_ = false;
                Guard(c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (c->awoken_) {
                c->awoken_ = false;
                Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        }
        for (GameObject* go : roots) FinalizeDestroy(go);

        auto dead = [](Component* c) { return !c->alive(); };
        std::erase_if(update_list_, dead);
        std::erase_if(fixed_list_, dead);
        std::erase_if(late_list_, dead);
        std::erase_if(start_queue_, dead);
        for (auto& entry : routines_)
            if (entry->dead && !entry->running) entry->DestroyFrame();
        std::erase_if(routines_,
                      [](const std::unique_ptr<RoutineEntry>& e) { return e->dead && !e->running; });

        for (Component* c : components) {
            GameObject* owner = c->game_object_;
            if (!owner->alive()) continue;
            std::erase_if(owner->components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (GameObject* go : roots) {
            Transform* parent = go->transform_->parent_;
            if (parent && parent->alive()) go->transform_->DetachFromParent();
        }
    }
    // Freed only once nothing is pending: an object destroyed by an OnDestroy above is
    // already retired but still waits for its own hooks.
    std::erase_if(objects_view_, [](GameObject* go) { return !go->alive(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return !go->alive(); });
}

void World::DestroyScene(int scene) {
    // Only roots are passed on, since Destroy takes the children along. The flush waits until
    // after the loop because it erases from objects_view_, and it also settles what was pending
    // from other scenes.
    for (GameObject* go : objects_view_)
        if (go->alive() && go->scene() == scene && !go->transform()->parent()) Destroy(go);
    FlushDestroys();
}

void World::QueueEndOfFrame(std::function<void()> work) {
    end_of_frame_.push_back(std::move(work));
}

// --- routines -------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine) return {};
    if (!owner || !owner->alive() || !owner->gameObject()->activeInHierarchy()) {
        Log::Error("A routine cannot be started on '" +
                   (owner ? owner->gameObject()->name() : std::string("?")) +
                   "': its object is inactive or destroyed");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = next_routine_id_++;
    entry->owner = owner;
    entry->handle = routine.release();
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    ResumeRoutine(*raw);
    return RoutineHandle{raw->id};
}

// Resumes the innermost nested routine, as that is the one waiting. Returns false once the routine
// has ended and its frame is gone.
bool World::ResumeRoutine(RoutineEntry& entry) {
    Routine::Handle leaf = entry.handle;
    while (leaf.promise().child) leaf = leaf.promise().child;
    entry.running = true;
    leaf.promise().wait = RoutineWait{};
    leaf.resume();
    entry.running = false;
    // A stop asked for during the step is carried out here, now that the coroutine is no longer
    // executing.
    if (entry.stopped) {
        entry.DestroyFrame();
        return false;
    }
    if (entry.handle.done()) {
        // Rethrown only to read its message. This must come before DestroyFrame, which frees the
        // promise that holds it.
        if (auto ex = entry.handle.promise().exception) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("Exception in a routine of " + entry.owner->type_name() + " on '" +
                       entry.owner->gameObject()->name() + "': " + what);
        }
        entry.DestroyFrame();
        return false;
    }
    return true;
}

void World::RunRoutines() {
    const int frame = Time::frameCount();
    const double game_time = Time::timeAsDouble();
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.dead || e.stopped || e.running) continue;
        Routine::Handle leaf = e.handle;
        while (leaf.promise().child) leaf = leaf.promise().child;
        const RoutineWait& wait = leaf.promise().wait;
        bool ready = false;
        if (wait.frame < frame) {
            switch (wait.kind) {
                case RoutineWait::Kind::None:
                case RoutineWait::Kind::NextFrame:
                    ready = true;
                    break;
                case RoutineWait::Kind::GameTime:
                    ready = game_time >= wait.target - 1e-9;
                    break;
                case RoutineWait::Kind::RealTime:
                    ready = Time::GetClock().Realtime() >= wait.target - 1e-9;
                    break;
                case RoutineWait::Kind::Until:
                    try {
                        ready = !wait.until || wait.until();
                    } catch (const std::exception& ex) {
                        Log::Error(std::string("Exception in a routine's wait condition: ") + ex.what());
                        e.DestroyFrame();
                        continue;
                    }
                    break;
            }
        }
        if (ready) ResumeRoutine(e);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead && !e->running; });
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& e : routines_) {
        if (e->id != handle.id || e->dead) continue;
        // A routine may stop itself, and destroying a coroutine while it executes is undefined, so
        // it is only marked.
        if (e->running)
            e->stopped = true;
        else
            e->DestroyFrame();
    }
}

void World::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_) {
        if (e->owner != owner || e->dead) continue;
        if (e->running)
            e->stopped = true;
        else
            e->DestroyFrame();
    }
}

// Leaves out a routine that was told to stop but is still finishing its step.
size_t World::RoutineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e->dead && !e->stopped) n++;
    return n;
}

}  // namespace engine
