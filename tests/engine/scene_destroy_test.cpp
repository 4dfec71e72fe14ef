// Deferred destruction: a destroyed object reads empty at once, its hooks stop, and its
// OnDisable/OnDestroy and memory go at the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to EngineTest. The tests drive frames by hand and compare the journal, where each
// hook is noted under its object's or recorder's name.
class SceneDestroy : public EngineTest {};

TEST_F(SceneDestroy, RefsReadEmptyAtOnceAndHooksRunAtTheEndOfTheFrame) {
    // The system notes its own stages, which lets the journal place the end-of-frame hooks after
    // rendering.
    World::Get().AddSystem(&system);
    GameObject* go = GameObject::Create("Zombie");
    // In these tests a recorder given a label also notes its own destruction, as "Zombie.~"; those
    // added without one leave no such entry.
    auto* rec = go->AddComponent<Recorder>("Zombie");
    RunFrames(1);
    Ref<GameObject> ref_go(go);
    Ref<Recorder> ref_rec(rec);

    Journal().clear();
    Destroy(go);
    EXPECT_FALSE(ref_go);
    EXPECT_FALSE(ref_rec);
    EXPECT_EQ(ref_go.get(), nullptr);
    // The raw pointer may still be read here, because the memory stays until the end of the frame.
    // After the next frame it may not.
    EXPECT_FALSE(go->alive());
    EXPECT_TRUE(Journal().empty()) << "no hook runs inside Destroy";
    EXPECT_EQ(system.destroyed, Strings{"Zombie"});  // systems drop it at once

    World::Get().Frame();
    // No Update for a destroyed object; OnDisable, OnDestroy, then the memory, after render.
    EXPECT_EQ(JournalWithout("PhysicsStep"), (Strings{"sys.Input", "sys.Animate", "sys.Cull", "sys.Render",
                                                      "Zombie.OnDisable", "Zombie.OnDestroy", "Zombie.~"}));
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(SceneDestroy, DestroyingDuringUpdateStopsTheRestOfThatFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    RunFrames(1);
    // Runs inside A's Update, while the world is still working through the updates of this frame.
    a->GetComponent<Recorder>()->action = [b](Recorder&, std::string_view hook) {
        if (hook == "Update") Destroy(b);  // b comes later in the update list
    };
    Journal().clear();
    RunFrames(1);
    // B gets neither Update nor LateUpdate after the call, but its closing hooks still run in the
    // same frame.
    EXPECT_EQ(JournalWithout("FixedUpdate"),
              (Strings{"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(SceneDestroy, AnObjectMayDestroyItselfInsideItsOwnHook) {
    GameObject* a = GameObject::Create("A");
    // B is there to show that A's going does not make the world pass over a neighbour.
    GameObject::Create("B")->AddComponent<Recorder>();
    // The recorder is still running its own hook when its object is destroyed, so its memory has
    // to last at least until the hook returns. A gets no LateUpdate afterwards.
    a->AddComponent<Recorder>()->action = [](Recorder& r, std::string_view hook) {
        if (hook == "Update") Destroy(r.gameObject());
    };
    RunFrames(1);
    EXPECT_EQ(JournalOf("A."),
              (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(CountInJournal("B.LateUpdate"), 1);
    Journal().clear();
    RunFrames(1);
    EXPECT_EQ(JournalWithout("FixedUpdate"), (Strings{"B.Update", "B.LateUpdate"}));
}

// Destruction spreads through the whole tree at once, here two levels deep. The hooks come later,
// parent before child, with each object's OnDisable and OnDestroy together.
TEST_F(SceneDestroy, DestroyingAParentDestroysItsChildren) {
    GameObject* car = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel");
    GameObject* nut = GameObject::Create("Nut");
    wheel->transform()->SetParent(car->transform());
    nut->transform()->SetParent(wheel->transform());
    car->AddComponent<Recorder>();
    wheel->AddComponent<Recorder>();
    nut->AddComponent<Recorder>();
    Ref<GameObject> wheel_ref(wheel), nut_ref(nut);
    RunFrames(1);

    Journal().clear();
    Destroy(car);
    EXPECT_FALSE(wheel_ref);
    EXPECT_FALSE(nut_ref);
    EXPECT_EQ(GameObject::Find("Wheel"), nullptr);
    RunFrames(1);
    EXPECT_EQ(Journal(), (Strings{"Car.OnDisable", "Car.OnDestroy", "Wheel.OnDisable", "Wheel.OnDestroy",
                                  "Nut.OnDisable", "Nut.OnDestroy"}));
    EXPECT_TRUE(World::Get().Objects().empty());
}

TEST_F(SceneDestroy, DestroyingAChildLeavesTheParentWithoutIt) {
    GameObject* car = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(car->transform());
    Destroy(wheel);
    RunFrames(1);
    // The child is unlinked from its parent as well as removed from the world, so the parent keeps
    // no pointer to it.
    EXPECT_EQ(car->transform()->childCount(), 0);
    EXPECT_EQ(World::Get().Objects(), std::vector<GameObject*>{car});
}

// The wheel is reached three times: directly, through its parent, and directly again. Its pair of
// hooks must still run a single time.
TEST_F(SceneDestroy, EachHookRunsOnceWhenAChildAndItsParentAreBothDestroyed) {
    GameObject* car = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(car->transform());
    wheel->AddComponent<Recorder>();
    Journal().clear();
    Destroy(wheel);
    Destroy(car);
    Destroy(wheel);  // a second call is harmless
    RunFrames(1);
    EXPECT_EQ(Journal(), (Strings{"Wheel.OnDisable", "Wheel.OnDestroy"}));
}

TEST_F(SceneDestroy, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("Car");
    // Added first, so GetComponent would find this one if it did not pass over destroyed
    // components that are still in memory.
    auto* doomed = go->AddComponent<Recorder>("Doomed");
    go->AddComponent<Recorder>("Kept");
    RunFrames(1);
    Ref<Recorder> doomed_ref(doomed);

    Journal().clear();
    Destroy(doomed);
    EXPECT_FALSE(doomed_ref);
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_EQ(go->GetComponent<Recorder>()->label, "Kept");
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    RunFrames(1);
    EXPECT_EQ(JournalWithout("FixedUpdate"), (Strings{"Kept.Update", "Kept.LateUpdate", "Doomed.OnDisable",
                                                      "Doomed.OnDestroy", "Doomed.~"}));
    EXPECT_EQ(go->components().size(), 2u);  // the Transform and Kept
}

TEST_F(SceneDestroy, ATransformCannotBeDestroyedAlone) {
    GameObject* go = GameObject::Create("Car");
    // Refused with a logged error, since an object is not allowed to lose its transform while it
    // lives.
    Destroy(go->transform());
    RunFrames(1);
    EXPECT_TRUE(go->alive());
    EXPECT_EQ(go->transform()->gameObject(), go);
    EXPECT_TRUE(LoggedError({"Transform", "Car"})) << ErrorText();
}

TEST_F(SceneDestroy, AnObjectThatNeverWokeGetsNoHooks) {
    GameObject* go = GameObject::Create("Sleeper");
    // Deactivated before the recorder is added, so the recorder is never woken and has nothing to
    // be told at the end.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Destroy(go);
    RunFrames(1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SceneDestroy, AnInactiveObjectThatWokeGetsOnDestroyButNoSecondOnDisable) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // The recorder woke while the object was active, so this call already runs its OnDisable. That
    // note is cleared below, and OnDestroy is all that remains.
    go->SetActive(false);
    Journal().clear();
    Destroy(go);
    RunFrames(1);
    EXPECT_EQ(Journal(), Strings{"A.OnDestroy"});
}

TEST_F(SceneDestroy, WhatOnDestroyDestroysGoesInTheSameFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    a->AddComponent<Recorder>()->action = [b](Recorder&, std::string_view hook) {
        // This happens during the end-of-frame pass itself, so the pass has to go on until nothing
        // is waiting and not stop at the objects it began with.
        if (hook == "OnDestroy") Destroy(b);
    };
    RunFrames(1);
    Destroy(a);
    Journal().clear();
    RunFrames(1);
    // B still gets its Update and LateUpdate, because it is not destroyed until A's OnDestroy runs
    // at the end of that frame.
    EXPECT_EQ(JournalWithout("FixedUpdate"), (Strings{"B.Update", "B.LateUpdate", "A.OnDisable",
                                                      "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_TRUE(World::Get().Objects().empty());
}

TEST_F(SceneDestroy, ARefKeptAcrossAWorldResetNeverRevives) {
    // The handles are taken before the reset and read after it, when the objects they named no
    // longer exist.
    Ref<GameObject> old_object(GameObject::Create("Before"));
    Ref<Recorder> old_component(GameObject::Create("Before2")->AddComponent<Recorder>());
    World::Reset();
    // The fresh world hands out the same slots again; the old handles must not match them.
    for (int i = 0; i < 8; ++i) GameObject::Create("After")->AddComponent<Recorder>();
    EXPECT_FALSE(old_object);
    EXPECT_FALSE(old_component);
}

TEST_F(SceneDestroy, AFailedLoadLeavesAPendingDestroyAlone) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("A");
    Destroy(go);
    Journal().clear();
    // The component type is unknown, so the load fails after the object X has been described.
    // Undoing that must not also carry out the destruction waiting for A.
    Json broken = Json::parse(R"({"objects": [{"name": "X", "components": [{"$type": "NoSuchType"}]}]})");
    EXPECT_FALSE(SceneLoader::LoadJson(broken, "broken.json", 0));
    EXPECT_TRUE(Journal().empty()) << "the object must live until the end of the frame";
    RunFrames(1);
    EXPECT_EQ(Journal(), (Strings{"A.OnDisable", "A.OnDestroy", "A.~"}));
}

TEST_F(SceneDestroy, AFailedLoadDuringUpdateSkipsNoOtherComponent) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    c->AddComponent<Recorder>();
    RunFrames(1);
    b->GetComponent<Recorder>()->action = [a](Recorder&, std::string_view hook) {
        // The action is called for each of B's hooks, so this guard keeps the failed load to the
        // Update of that frame.
        if (hook != "Update") return;
        Destroy(a);  // already updated this frame, still on the list until the frame ends
        // An unknown key makes this load fail while the world is in the middle of its updates.
        Json broken = Json::parse(R"({"objects": [{"name": "X", "bad key": 1}]})");
        SceneLoader::LoadJson(broken, "broken.json", 0);
    };
    Journal().clear();
    RunFrames(1);
    // C.Update is the entry that matters. If the failed load took A off the list at once, C would
    // move from the third place to the second, and a walk going on to the third would miss it.
    EXPECT_EQ(JournalWithout("FixedUpdate"), (Strings{"A.Update", "B.Update", "C.Update", "B.LateUpdate",
                                                      "C.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

}  // namespace
}  // namespace engine::test
