// The frame order and the component lifecycle: which hook runs when, and how often.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// Notes the entry as soon as the routine starts, then once more each time it is resumed. The
// string is taken by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary would dangle after the first co_await.
Routine NoteEveryFrame(std::string entry) {
    for (;;) {
        Note(entry);
        co_await NextFrame();
    }
}

class SceneFrame : public EngineTest {};

// Puts a scene load, a destroy, a routine and a system into one frame, so the journal shows where
// each takes effect relative to the hooks.
TEST_F(SceneFrame, OneFrameRunsEveryPhaseInTheWrittenOrder) {
    WriteContent("scenes/Next.json",
                 R"({"objects": [{"name": "B", "components": [{"$type": "TestRecorder"}]}]})");
    SceneManager::SetBuildScenes({"Start", "Next"});
    Time::SetClock(std::make_unique<VirtualClock>(6));  // exactly one physics step per frame
    World::Get().AddSystem(&system);
    // Leaves a mark in the journal, which shows that the callback comes after the new scene's
    // objects have woken.
    SceneManager::AddSceneLoaded([](const SceneInfo& s) { Note("loaded:" + s.name); });

    GameObject* a = GameObject::Create("A");
    // Keeps A out of the scene change, so its OnDisable and OnDestroy below come from the Destroy
    // call in LateUpdate and not from the old scene being unloaded.
    DontDestroyOnLoad(a);
    auto* rec = a->AddComponent<Recorder>();
    rec->StartRoutine(NoteEveryFrame("A.routine"));
    rec->action = [](Recorder& r, std::string_view hook) {
        // Both calls here are requests that take effect late. The load asked for in Update leaves
        // the rest of the frame to run, and the destroy asked for in LateUpdate waits until after
        // rendering. The destroy is then carried out before the load.
        if (hook == "Update") SceneManager::LoadScene("Next");
        if (hook == "LateUpdate") Destroy(r.gameObject());
    };
    // No frame has run yet: Awake and OnEnable happen inside AddComponent, and the routine runs up
    // to its first co_await inside StartRoutine.
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "A.routine"}));

    Journal().clear();
    World::Get().Frame();
    EXPECT_EQ(Journal(), (Strings{"sys.Input", "A.Start", "A.FixedUpdate", "sys.PhysicsStep", "A.Update",
                                  "A.routine", "sys.Animate", "A.LateUpdate", "sys.Cull", "sys.Render",
                                  "A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable", "loaded:Next"}));

    // The loaded scene starts on the frame after the load.
    Journal().clear();
    World::Get().Frame();
    // No entry of A is left, not even from its routine, which would otherwise go on for ever: it
    // ended with its object.
    EXPECT_EQ(Journal(), (Strings{"sys.Input", "B.Start", "B.FixedUpdate", "sys.PhysicsStep", "B.Update",
                                  "sys.Animate", "B.LateUpdate", "sys.Cull", "sys.Render"}));
}

// Time that does not fill a whole step is kept for the next frame. Three frames of 20 ticks make
// 60, which is exactly ten steps of 6.
TEST_F(SceneFrame, ALongFrameRunsSeveralPhysicsStepsAndCarriesTheRemainder) {
    Time::SetClock(std::make_unique<VirtualClock>(20));  // 20 ticks a frame, a step is 6
    World::Get().AddSystem(&system);
    auto* rec = GameObject::Create("A")->AddComponent<Recorder>();
    std::vector<float> step_delta, step_time;
    std::vector<float> frame_delta;
    // The same Time calls are sampled in both hooks, because their answers depend on whether a
    // physics step is running.
    rec->action = [&](Recorder&, std::string_view hook) {
        if (hook == "FixedUpdate") {
            step_delta.push_back(Time::deltaTime());
            step_time.push_back(Time::time());
            EXPECT_TRUE(Time::inFixedTimeStep());
        }
        if (hook == "Update") {
            frame_delta.push_back(Time::deltaTime());
            EXPECT_FALSE(Time::inFixedTimeStep());
        }
    };

    std::vector<int> steps_per_frame;
    for (int frame = 0; frame < 3; ++frame) {
        Journal().clear();
        World::Get().Frame();
        steps_per_frame.push_back(CountInJournal("A.FixedUpdate"));
        // Systems step in pace with the components: one PhysicsStep for each FixedUpdate.
        EXPECT_EQ(CountInJournal("sys.PhysicsStep"), steps_per_frame.back());
    }
    // 20 = 3 steps + 2 left, 22 = 3 + 4, 24 = 4 + 0.
    EXPECT_EQ(steps_per_frame, (std::vector<int>{3, 3, 4}));

    // 3 + 3 + 4 steps. This must hold before the loop, which reads the three lists by the same
    // index.
    ASSERT_EQ(step_delta.size(), 10u);
    for (size_t i = 0; i < step_delta.size(); ++i) {
        EXPECT_FLOAT_EQ(step_delta[i], 0.02f) << "step " << i;
        EXPECT_FLOAT_EQ(system.step_dts[i], 0.02f) << "step " << i;
        // Inside a step, time is the end of that step: the tenth step ends at 0.2 s.
        EXPECT_FLOAT_EQ(step_time[i], 0.02f * static_cast<float>(i + 1)) << "step " << i;
    }
    // In Update the delta is that of the whole frame. The clock counts 300 ticks a second, so 20
    // ticks are 0.0667 s, and a step of 6 ticks is the 0.02 s seen above.
    for (float d : frame_delta) EXPECT_FLOAT_EQ(d, 20.0f / 300.0f);
}

// A clock speed and the exact journal it must give for the first frame.
struct StartCase {
    const char* name;
    int ticks_per_frame;
    Strings first_frame;
};

class SceneFrameStart : public EngineTest, public ::testing::WithParamInterface<StartCase> {};

// Start is tied to the component's first frame and not to one particular hook: it comes before
// FixedUpdate if the frame has a physics step, otherwise before Update.
TEST_P(SceneFrameStart, StartRunsOnceBeforeWhicheverHookComesFirst) {
    Time::SetClock(std::make_unique<VirtualClock>(GetParam().ticks_per_frame));
    GameObject::Create("A")->AddComponent<Recorder>();
    // Drops the Awake and OnEnable that AddComponent has already noted.
    Journal().clear();
    World::Get().Frame();
    EXPECT_EQ(Journal(), GetParam().first_frame);
    // The journal is not cleared here, so the count covers six frames in all and a second Start in
    // a later one would show.
    RunFrames(5);
    EXPECT_EQ(CountInJournal("A.Start"), 1);
}

// A step needs 6 ticks: 5 give none in the first frame, 6 give one and 12 give two. With two
// steps, Start still comes once, before the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFrameStart,
    ::testing::Values(
        StartCase{"NoStepThisFrame", 5, {"A.Start", "A.Update", "A.LateUpdate"}},
        StartCase{"OneStep", 6, {"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
        StartCase{"TwoSteps", 12, {"A.Start", "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFrame, AComponentAddedDuringUpdateStartsOnTheNextFrame) {
    // 5 ticks a frame leave the first frame without a step. The second has 5 + 5 = 10, enough for
    // one step with 4 left over.
    Time::SetClock(std::make_unique<VirtualClock>(5));
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Recorder>()->action = [b](Recorder&, std::string_view hook) {
        // Update runs again in the second frame, so without the check B would get another recorder
        // there.
        if (hook == "Update" && !b->GetComponent<Recorder>()) b->AddComponent<Recorder>();
    };
    RunFrames(1);
    // Awake and OnEnable at once; no Update or LateUpdate before its Start.
    EXPECT_EQ(JournalOf("B."), (Strings{"B.Awake", "B.OnEnable"}));
    Journal().clear();
    RunFrames(1);  // this frame has a physics step, so Start comes before FixedUpdate
    EXPECT_EQ(JournalOf("B."), (Strings{"B.Start", "B.FixedUpdate", "B.Update", "B.LateUpdate"}));
}

// Start is put off for as long as the component is disabled, and is not lost: it comes in the
// first frame after enabling.
TEST_F(SceneFrame, ADisabledComponentStartsOnlyOnceEnabled) {
    auto* rec = GameObject::Create("A")->AddComponent<Recorder>();
    rec->set_enabled(false);
    RunFrames(3);
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    Journal().clear();
    rec->set_enabled(true);
    RunFrames(1);
    // FixedUpdate is filtered out because the number of physics steps depends on the clock, which
    // this test does not set.
    EXPECT_EQ(JournalWithout("FixedUpdate"), (Strings{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(SceneFrame, AnObjectCreatedInactiveWakesOnceOnFirstActivation) {
    GameObject* go = GameObject::Create("A");
    // Must come before AddComponent; on an active object Awake would run right there.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    RunFrames(2);
    EXPECT_TRUE(Journal().empty());

    go->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    RunFrames(1);
    // The journal still holds the first activation, so this shows that Awake and Start come once
    // each although OnEnable comes twice.
    EXPECT_EQ(JournalWithout("FixedUpdate"), (Strings{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable",
                                                      "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(SceneFrame, AnInactiveObjectRunsNoPerFrameHooks) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    RunFrames(1);
    go->SetActive(false);
    // Removes the first frame's entries and the OnDisable from SetActive, so whatever is left must
    // come from the three frames.
    Journal().clear();
    RunFrames(3);
    EXPECT_TRUE(Journal().empty());
}

// Parent P with child C; the recorder sits on C.
struct ToggleCase {
    const char* name;
    // Gets the parent, the child and the recorder, and uses those it needs. The calls run outside
    // any frame, so the hooks must fire inside the calls themselves.
    std::function<void(GameObject* parent, GameObject* child, Recorder* rec)> act;
    Strings expected;
};

class SceneFrameToggle : public EngineTest, public ::testing::WithParamInterface<ToggleCase> {};

// The hooks follow one combined state: the component is enabled, and its object and the objects
// above it are active. OnDisable and OnEnable fire when that combined state changes, not whenever
// one of the flags does.
TEST_P(SceneFrameToggle, EnableAndDisableComeInPairs) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    // Removes the Awake and OnEnable from the setup, so the expected lists begin with the action.
    Journal().clear();
    GetParam().act(parent, child, rec);
    EXPECT_EQ(Journal(), GetParam().expected);
}

// The cases differ in which flag changes first. While one of them already holds the component off,
// changing another must add no entry, so the sequences of four calls still give a single pair.
INSTANTIATE_TEST_SUITE_P(Cases, SceneFrameToggle,
                         ::testing::Values(ToggleCase{"Component",
                                                      [](GameObject*, GameObject*, Recorder* r) {
                                                          r->set_enabled(false);
                                                          r->set_enabled(true);
                                                      },
                                                      {"C.OnDisable", "C.OnEnable"}},
                                           ToggleCase{"Object",
                                                      [](GameObject*, GameObject* c, Recorder*) {
                                                          c->SetActive(false);
                                                          c->SetActive(true);
                                                      },
                                                      {"C.OnDisable", "C.OnEnable"}},
                                           ToggleCase{"Parent",
                                                      [](GameObject* p, GameObject*, Recorder*) {
                                                          p->SetActive(false);
                                                          p->SetActive(true);
                                                      },
                                                      {"C.OnDisable", "C.OnEnable"}},
                                           ToggleCase{"ParentWhileChildIsOff",
                                                      [](GameObject* p, GameObject* c, Recorder*) {
                                                          // This call gives the OnDisable. The parent going
                                                          // off and on changes nothing for a child that is off
                                                          // itself, and OnEnable waits for the child's own
                                                          // flag.
                                                          c->SetActive(false);
                                                          p->SetActive(false);
                                                          p->SetActive(
                                                              true);  // the child stays off by itself
                                                          c->SetActive(true);
                                                      },
                                                      {"C.OnDisable", "C.OnEnable"}},
                                           ToggleCase{"ObjectWhileComponentIsOff",
                                                      [](GameObject*, GameObject* c, Recorder* r) {
                                                          // The component is already off when its object is
                                                          // toggled, so the two SetActive calls are silent.
                                                          r->set_enabled(false);
                                                          c->SetActive(false);
                                                          c->SetActive(true);
                                                          r->set_enabled(true);
                                                      },
                                                      {"C.OnDisable", "C.OnEnable"}},
                                           ToggleCase{"ComponentWhileObjectIsOff",
                                                      [](GameObject*, GameObject* c, Recorder* r) {
                                                          // The reverse of the case before: the object goes
                                                          // off first, and toggling the component under it is
                                                          // silent until the object returns.
                                                          c->SetActive(false);
                                                          r->set_enabled(false);
                                                          r->set_enabled(true);
                                                          c->SetActive(true);
                                                      },
                                                      {"C.OnDisable", "C.OnEnable"}},
                                           ToggleCase{"RepeatedCallsChangeNothing",
                                                      [](GameObject* p, GameObject* c, Recorder* r) {
                                                          // All three flags are already true, so setting them
                                                          // again must not fire a hook.
                                                          r->set_enabled(true);
                                                          c->SetActive(true);
                                                          p->SetActive(true);
                                                      },
                                                      {}},
                                           ToggleCase{"ReparentUnderAnInactiveObject",
                                                      [](GameObject* p, GameObject* c, Recorder*) {
                                                          // Has no recorder, so creating it and switching it
                                                          // off leaves no entry in the journal.
                                                          GameObject* off = GameObject::Create("Off");
                                                          off->SetActive(false);
                                                          // C's own flag stays true. Its place in the tree
                                                          // alone decides here: moving under an inactive
                                                          // parent disables it, and moving back enables it.
                                                          c->transform()->SetParent(off->transform());
                                                          c->transform()->SetParent(p->transform());
                                                      },
                                                      {"C.OnDisable", "C.OnEnable"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Per-frame hooks are opt-in: only the ones a type overrides put it on a hook list.
struct OnlyAwake : Component {
    // Awake is not a per-frame hook, so this type's mask is 0.
    void Awake() override {}
};
struct OnlyLate : Component {
    void LateUpdate() override {}
};
struct Mover : Component {
    void Update() override {}
    void FixedUpdate() override {}
};
struct FastMover : Mover {};  // inherits its base's overrides
struct Steered : Mover {
    void LateUpdate() override {}
};

// Needs no fixture, since the mask is worked out from the type alone, without an object or a
// world. The cases cover a type's own overrides, inherited ones, and both together.
TEST(SceneHookMask, OnlyOverriddenPerFrameHooksAreListed) {
    EXPECT_EQ(HookMaskOf<OnlyAwake>(), 0u);
    EXPECT_EQ(HookMaskOf<OnlyLate>(), unsigned{kHookLateUpdate});
    EXPECT_EQ(HookMaskOf<Mover>(), kHookUpdate | kHookFixedUpdate);
    // FastMover declares nothing itself. If inherited overrides did not count, its mask would be 0
    // and its Update would not be listed.
    EXPECT_EQ(HookMaskOf<FastMover>(), kHookUpdate | kHookFixedUpdate);
    EXPECT_EQ(HookMaskOf<Steered>(), kHookUpdate | kHookFixedUpdate | kHookLateUpdate);
    EXPECT_EQ(HookMaskOf<Transform>(), 0u);
}

// The mask is also kept in the registry entry, so it can be had from a type's name alone.
TEST_F(SceneFrame, RegisteredTypesCarryTheirHookMask) {
    TypeRegistry::Register<OnlyAwake>("TestOnlyAwake");
    ASSERT_NE(TypeRegistry::Find("TestOnlyAwake"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("TestOnlyAwake")->hooks, 0u);
    ASSERT_NE(TypeRegistry::Find("TestRecorder"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("TestRecorder")->hooks, kHookUpdate | kHookFixedUpdate | kHookLateUpdate);
}

// An exception is caught around the single hook call. It costs neither the other objects their
// hooks nor the thrower its later ones.
TEST_F(SceneFrame, AThrowingHookIsLoggedWithItsSourceAndTheFrameGoesOn) {
    Time::SetClock(std::make_unique<VirtualClock>(6));
    GameObject* a = GameObject::Create("Thrower");
    a->AddComponent<Recorder>()->action = [](Recorder&, std::string_view hook) {
        if (hook == "Update" || hook == "FixedUpdate") throw std::runtime_error("wheel fell off");
    };
    GameObject::Create("Other")->AddComponent<Recorder>();
    Journal().clear();
    World::Get().Frame();
    // Hooks run phase by phase across the objects, not object by object: both Starts, then both
    // FixedUpdates, and so on. Thrower still gets its Update and LateUpdate after throwing in
    // FixedUpdate.
    EXPECT_EQ(Journal(),
              (Strings{"Thrower.Start", "Other.Start", "Thrower.FixedUpdate", "Other.FixedUpdate",
                       "Thrower.Update", "Other.Update", "Thrower.LateUpdate", "Other.LateUpdate"}));
    EXPECT_TRUE(LoggedError({"Update", "TestRecorder", "Thrower", "wheel fell off"})) << ErrorText();
    EXPECT_TRUE(LoggedError({"FixedUpdate", "TestRecorder", "Thrower", "wheel fell off"})) << ErrorText();
}

TEST_F(SceneFrame, AThrowingAwakeStillEnablesTheComponent) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);  // so that the action is in place before Awake
    // AddComponent on an inactive object returns before Awake has run, which leaves time to set
    // the action.
    a->AddComponent<Recorder>()->action = [](Recorder&, std::string_view hook) {
        if (hook == "Awake") throw std::runtime_error("no fuel");
    };
    a->SetActive(true);
    RunFrames(1);
    // A.Awake is in the journal although its action threw, so the recorder notes a hook before it
    // runs the action. The component then goes on as if Awake had returned normally.
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    EXPECT_TRUE(LoggedError({"Awake", "TestRecorder", "'A'", "no fuel"})) << ErrorText();
}

}  // namespace
}  // namespace engine::test
