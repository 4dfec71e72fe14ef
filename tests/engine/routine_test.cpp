// Routines: when each step runs, what they wait on, and what ends them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// Stamps notes with the frame they were made on. Before the first frame has run it gives "0",
// which is why first steps show up as "@0".
std::string Frame() {
    return std::to_string(Time::frameCount());
}

// Notes when the routine's frame is freed (its locals destroyed).
struct Cleanup {
    std::string name;
    // The local lives in the coroutine's frame, so this runs both when the body ends and when a
    // suspended routine is thrown away. That lets the journal show the exact moment of release.
    ~Cleanup() { Note(name + ".cleanup"); }
};

// Two waits split the body into three steps: .1 at the start, .2 one frame later, and .3 with the
// cleanup on the frame after that.
Routine Steps(std::string name) {
    Cleanup cleanup{name};
    Note(name + ".1");
    co_await NextFrame();
    Note(name + ".2");
    co_await NextFrame();
    Note(name + ".3");
}

// Has no end of its own, so a cleanup note from it means that something stopped it.
Routine Forever(std::string name) {
    Cleanup cleanup{name};
    for (;;) {
        Note(name + "@" + Frame());
        co_await NextFrame();
    }
}

class Runner : public Component {
public:
    // A member routine reads its component through `this`. With n = 2 it notes count0 when
    // started, count1 on frame 1 and count.done on frame 2.
    Routine Count(int n) {
        for (int i = 0; i < n; ++i) {
            Note("count" + std::to_string(i) + "@" + Frame());
            co_await NextFrame();
        }
        Note("count.done");
    }
};

class RoutineTest : public EngineTest {
protected:
    // The base set-up comes first, so the object and its component are created after it has done
    // its work.
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Car");
        runner = go->AddComponent<Runner>();
    }
    // Plain pointers that the fixture does not own. They stay usable until the end of the frame in
    // which the object or component is destroyed.
    GameObject* go = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, TheFirstStepRunsInsideStartRoutineAndOneStepPerFrameAfter) {
    RoutineHandle h = runner->StartRoutine(Steps("s"));
    EXPECT_TRUE(h);
    EXPECT_EQ(Journal(), Strings{"s.1"});
    EXPECT_EQ(World::Get().RoutineCount(), 1u);
    RunFrames(1);
    EXPECT_EQ(Journal(), (Strings{"s.1", "s.2"}));
    RunFrames(1);
    EXPECT_EQ(Journal(), (Strings{"s.1", "s.2", "s.3", "s.cleanup"}));
    EXPECT_EQ(World::Get().RoutineCount(), 0u);
    // Two more frames must leave the journal at its four entries, because a finished routine is
    // not stepped again.
    RunFrames(2);
    EXPECT_EQ(Journal().size(), 4u);
}

TEST_F(RoutineTest, AComponentMemberRoutineRunsOnItsComponent) {
    // Calling Count makes the routine without running its body; StartRoutine takes it to its first
    // wait. The third frame finds nothing left to do.
    runner->StartRoutine(runner->Count(2));
    RunFrames(3);
    EXPECT_EQ(Journal(), (Strings{"count0@0", "count1@1", "count.done"}));
}

TEST_F(RoutineTest, ACapturelessLambdaIsARoutine) {
    // The name and count are parameters, which the language copies into the coroutine's frame, so
    // the string passed in may vanish after the call.
    auto blink = [](std::string name, int times) -> Routine {
        for (int i = 0; i < times; ++i) {
            Note(name + std::to_string(i));
            co_await NextFrame();
        }
    };
    runner->StartRoutine(blink("blink", 3));
    RunFrames(3);
    EXPECT_EQ(Journal(), (Strings{"blink0", "blink1", "blink2"}));
}

// References and capturing lambdas would dangle across a suspension; they do not compile.
// (Plain functions returning a Routine stand in for lambda routines: a capturing lambda routine
// itself would stop this file compiling.)
auto capturing = [fuel = 3](int) -> Routine { return Routine{}; };
auto captureless = [](int) -> Routine { return Routine{}; };
// Values, strings and Refs may all be parameters, because each is stored whole in the routine's
// frame.
static_assert(detail::RoutineParamsCheck<int, std::string, Ref<Runner>>::value);
static_assert(detail::RoutineParamsCheck<Runner&, int>::value);  // a member routine's object
// A lambda's own object arrives as a const reference. That is accepted here because without
// captures the body has nothing to read from it.
static_assert(detail::RoutineParamsCheck<const decltype(captureless)&, int>::value);
static_assert(!detail::RoutineParamsCheck<const std::string&>::value);
static_assert(!detail::RoutineParamsCheck<int, const std::string&>::value);
// The reference allowed for the object in front does not extend to the parameters after it.
static_assert(!detail::RoutineParamsCheck<Runner&, int&>::value);
static_assert(!detail::RoutineParamsCheck<std::string&&>::value);
static_assert(!detail::RoutineParamsCheck<const decltype(capturing)&, int>::value);
static_assert(detail::IsCapturingLambda<const decltype(capturing)&, int>());
static_assert(!detail::IsCapturingLambda<const decltype(captureless)&, int>());
static_assert(!detail::IsCapturingLambda<Runner&, int>());
static_assert(!detail::IsCapturingLambda<std::function<bool()>, int>());  // a by-value predicate

TEST_F(RoutineTest, AStepStartedDuringUpdateWaitsForTheNextFrame) {
    auto* rec = go->AddComponent<Recorder>();
    rec->action = [this](Recorder&, std::string_view hook) {
        // The frame check starts the routine once, on frame 1, though Update runs again on frame
        // 2.
        if (hook == "Update" && Time::frameCount() == 1) runner->StartRoutine(Steps("u"));
    };
    // Drops what the recorder noted while it was being added, so the expected list can begin with
    // Start.
    Journal().clear();
    RunFrames(2);
    // Routine steps run between Update and LateUpdate, as u.2 shows. On frame 1 that point comes
    // after u.1 was noted, yet the new routine must not be resumed there.
    EXPECT_EQ(JournalWithout("FixedUpdate"), (Strings{"Car.Start", "Car.Update", "u.1", "Car.LateUpdate",
                                                      "Car.Update", "u.2", "Car.LateUpdate"}));
}

TEST_F(RoutineTest, ARoutineStartedByARoutineStepsOncePerFrame) {
    auto spawner = [](Ref<Runner> owner) -> Routine {
        co_await NextFrame();
        // The Ref is tested after the wait because the component may have been destroyed in the
        // meantime.
        if (owner) owner->StartRoutine(Forever("child"));
    };
    runner->StartRoutine(spawner(runner));
    RunFrames(3);
    // The child takes its first step inside the spawner's step on frame 1. If that same pass also
    // resumed it, child@1 would appear twice.
    EXPECT_EQ(Journal(), (Strings{"child@1", "child@2", "child@3"}));
}

// --- waiting on time ------------------------------------------------------------------------

enum class Clock { Game, Real };

// Waits on the chosen clock and then notes the frame it woke on, so a test can check the length of
// the wait in frames.
Routine WaitThenNote(Clock clock, float seconds) {
    if (clock == Clock::Game)
        co_await WaitSeconds(seconds);
    else
        co_await WaitSecondsRealtime(seconds);
    Note("end@" + Frame());
}

struct WaitCase {
    const char* name;
    Clock clock;
    float seconds;
    // Multiplies game time alone; 0 stands for a paused game.
    float time_scale;
    int end_frame;  // 0: never within the run
};

class RoutineWait : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Half a second is 30 frames at scale 1 and 15 at scale 2. At scale 0 game time stands still and
// the wait cannot end, while a realtime wait takes 30 frames at either scale.
TEST_P(RoutineWait, EndsOnTheFrameItsClockReachesTheTarget) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.time_scale);
    runner->StartRoutine(WaitThenNote(c.clock, c.seconds));
    // Two seconds of frames, four times the longest wait that is expected to end, so an empty
    // journal here is taken as never.
    RunFrames(120);
    if (c.end_frame == 0)
        EXPECT_TRUE(Journal().empty());
    else
        EXPECT_EQ(Journal(), Strings{"end@" + std::to_string(c.end_frame)});
}

// A frame is 1/60 s; the routine starts before frame 1, at time 0.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineWait,
                         ::testing::Values(WaitCase{"GameTime", Clock::Game, 0.5f, 1.0f, 30},
                                           WaitCase{"GameTimeFrozen", Clock::Game, 0.5f, 0.0f, 0},
                                           WaitCase{"GameTimeFast", Clock::Game, 0.5f, 2.0f, 15},
                                           WaitCase{"GameTimeZeroIsNextFrame", Clock::Game, 0.0f, 1.0f, 1},
                                           WaitCase{"RealTimeWhilePaused", Clock::Real, 0.5f, 0.0f, 30},
                                           WaitCase{"RealTimeIgnoresScale", Clock::Real, 0.5f, 2.0f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AGameTimeWaitResumesWhenThePauseEnds) {
    runner->StartRoutine(WaitThenNote(Clock::Game, 0.25f));
    RunFrames(6);  // 0.1 s
    Time::SetTimeScale(0);
    // The frame counter goes on to 106 while game time stays at 0.1 s, so the wait still has 0.15
    // s, or 9 frames, to go.
    RunFrames(100);
    EXPECT_TRUE(Journal().empty());
    Time::SetTimeScale(1);
    RunFrames(9);  // 0.25 s of game time on frame 106 + 9
    EXPECT_EQ(Journal(), Strings{"end@115"});
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameFromTheNextFrame) {
    // The test and the routine share these through shared_ptr, since a routine may not take a
    // reference to the test's locals.
    auto flag = std::make_shared<bool>(false);
    auto checks = std::make_shared<int>(0);
    auto waiter = [](std::shared_ptr<bool> flag, std::shared_ptr<int> checks) -> Routine {
        // The predicate owns two shared pointers, so it needs a name; WaitUntil refuses an owning
        // temporary.
        auto ready = [flag, checks] {
            ++*checks;
            return *flag;
        };
        co_await WaitUntil(ready);
        Note("done@" + Frame());
    };
    runner->StartRoutine(waiter(flag, checks));
    EXPECT_EQ(*checks, 1);  // once when it is awaited
    RunFrames(3);
    EXPECT_EQ(*checks, 4);
    EXPECT_TRUE(Journal().empty());
    *flag = true;
    // Frame 4 finds the flag set and ends the wait, so frame 5 checks nothing: 1 + 3 + 1 = 5
    // calls.
    RunFrames(2);
    EXPECT_EQ(Journal(), Strings{"done@4"});
    EXPECT_EQ(*checks, 5);
}

// A temporary predicate inside co_await must not own anything (see WaitUntil); a named one may.
auto owning = [name = std::string("fuel")] { return name.empty(); };
auto by_ref = [ref = Ref<Runner>()] { return !ref; };
// A plain type in is_constructible stands for a temporary and a type with & for a named object, so
// these lines tell apart the two ways of passing the same predicate.
static_assert(!std::is_constructible_v<WaitUntil, decltype(owning)>);
static_assert(!std::is_constructible_v<WaitUntil, std::function<bool()>>);
static_assert(std::is_constructible_v<WaitUntil, decltype(owning)&>);
static_assert(std::is_constructible_v<WaitUntil, const std::function<bool()>&>);
// A Ref capture does not count as owning, so this lambda may be written straight into the
// co_await.
static_assert(std::is_constructible_v<WaitUntil, decltype(by_ref)>);

TEST_F(RoutineTest, AWaitUntilWrittenInPlaceWithARefCapture) {
    auto waiter = [](Ref<Runner> owner) -> Routine {
        co_await WaitUntil([owner] { return !owner->enabled(); });
        Note("disabled@" + Frame());
    };
    runner->StartRoutine(waiter(runner));
    RunFrames(2);
    runner->set_enabled(false);  // a disabled component's routines keep running
    RunFrames(1);
    EXPECT_EQ(Journal(), Strings{"disabled@3"});
}

// The check made on awaiting succeeds, so the routine never suspends and its note lands inside
// StartRoutine, on frame 0.
TEST_F(RoutineTest, WaitUntilAlreadyTrueDoesNotWait) {
    auto waiter = []() -> Routine {
        co_await WaitUntil([] { return true; });
        Note("done@" + Frame());
    };
    runner->StartRoutine(waiter());
    EXPECT_EQ(Journal(), Strings{"done@0"});
}

// --- nesting --------------------------------------------------------------------------------

Routine Parent() {
    // Awaiting another routine runs it as part of this one. The line after the await is reached
    // when the child has finished.
    Note("p1");
    co_await Steps("child");
    Note("p2");
    co_await NextFrame();
    Note("p3");
}

Routine Quick(std::string name) {
    Note(name);
    // The co_return is what makes this function a coroutine, as it has no co_await. It finishes in
    // its first step.
    co_return;
}

Routine Outer() {
    Note("o1");
    co_await Quick("q1");
    co_await Quick("q2");
    Note("o2");
    co_await Parent();
    Note("o3");
}

// The outer routine goes on in the same step in which the nested one ends, so child.3 and p2 share
// a frame. The child's locals are destroyed before p2 is noted.
TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    runner->StartRoutine(Parent());
    EXPECT_EQ(Journal(), (Strings{"p1", "child.1"}));
    RunFrames(1);
    EXPECT_EQ(Journal(), (Strings{"p1", "child.1", "child.2"}));
    RunFrames(1);
    EXPECT_EQ(Journal(), (Strings{"p1", "child.1", "child.2", "child.3", "child.cleanup", "p2"}));
    RunFrames(1);
    EXPECT_EQ(Journal().back(), "p3");
    // The nested routine and the outer one are both finished, so nothing may remain in the world's
    // count.
    EXPECT_EQ(World::Get().RoutineCount(), 0u);
}

// Outer passes through two finished routines and into Parent's child without giving up a frame.
// The frames that follow are spent on the waits in Steps and Parent alone.
TEST_F(RoutineTest, NestedRoutinesThatDoNotWaitRunInTheSameStep) {
    runner->StartRoutine(Outer());
    EXPECT_EQ(Journal(), (Strings{"o1", "q1", "q2", "o2", "p1", "child.1"}));
    RunFrames(3);
    EXPECT_EQ(Journal(), (Strings{"o1", "q1", "q2", "o2", "p1", "child.1", "child.2", "child.3",
                                  "child.cleanup", "p2", "p3", "o3"}));
}

// Throws one frame after it starts, so the exception comes from a resumed step and not from
// StartRoutine.
Routine Throws(std::string what) {
    co_await NextFrame();
    throw std::runtime_error(what);
}

TEST_F(RoutineTest, ANestedRoutinesExceptionReachesTheOuterRoutine) {
    auto catcher = []() -> Routine {
        try {
            // The exception leaves the nested routine and is thrown again at this await, so an
            // ordinary try block around it is enough.
            co_await Throws("flat tyre");
        } catch (const std::exception& e) {
            Note(std::string("caught ") + e.what());
        }
        // This wait stands after the handler because C++ does not allow co_await inside a catch
        // block. It also shows that the routine can still suspend after catching.
        co_await NextFrame();
        Note("went on");
    };
    runner->StartRoutine(catcher());
    RunFrames(2);
    EXPECT_EQ(Journal(), (Strings{"caught flat tyre", "went on"}));
    EXPECT_TRUE(Errors().empty()) << ErrorText();
}

// --- stopping -------------------------------------------------------------------------------

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutineAndFreesItAtOnce) {
    RoutineHandle a = runner->StartRoutine(Forever("a"));
    RoutineHandle b = runner->StartRoutine(Forever("b"));
    EXPECT_NE(a, b);
    RunFrames(1);
    // Removes the notes from the start and from frame 1, so the cleanup is the first entry.
    Journal().clear();
    runner->StopRoutine(a);
    EXPECT_EQ(Journal(), Strings{"a.cleanup"});
    // The handle now refers to a routine that is gone, and using it must not disturb the one still
    // running.
    runner->StopRoutine(a);                // again: nothing
    runner->StopRoutine(RoutineHandle{});  // empty: nothing
    RunFrames(2);
    EXPECT_EQ(Journal(), (Strings{"a.cleanup", "b@2", "b@3"}));
    EXPECT_EQ(World::Get().RoutineCount(), 1u);
}

// Parent is suspended inside Steps when it is stopped. Parent has no Cleanup of its own, so the
// single note comes from the nested frame being released with it.
TEST_F(RoutineTest, StoppingAnOuterRoutineFreesTheNestedOneToo) {
    RoutineHandle h = runner->StartRoutine(Parent());
    Journal().clear();
    runner->StopRoutine(h);
    EXPECT_EQ(Journal(), Strings{"child.cleanup"});
    RunFrames(3);
    EXPECT_EQ(Journal(), Strings{"child.cleanup"});
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    // StartRoutine returns the handle after the first step has run, so the routine cannot be given
    // it as a value. The shared slot is filled in later, and the routine's first wait makes sure
    // it reads the slot after that.
    auto handle = std::make_shared<RoutineHandle>();
    auto self_stopping = [](Ref<Runner> owner, std::shared_ptr<RoutineHandle> handle) -> Routine {
        Cleanup cleanup{"self"};
        co_await NextFrame();
        Note("stopping");
        // A coroutine may not be destroyed while it is running, so its frame has to outlive this
        // call until the next co_await suspends it. The line after that await is then never
        // reached.
        owner->StopRoutine(*handle);
        co_await NextFrame();
        Note("never");
    };
    *handle = runner->StartRoutine(self_stopping(runner, handle));
    RunFrames(3);
    EXPECT_EQ(Journal(), (Strings{"stopping", "self.cleanup"}));
    EXPECT_EQ(World::Get().RoutineCount(), 0u);
}

// Both components sit on the same object, so c@1 shows that routines are kept apart by component
// and not by object.
TEST_F(RoutineTest, StopAllRoutinesEndsOnlyThisComponentsRoutines) {
    auto* other = go->AddComponent<Runner>();
    runner->StartRoutine(Forever("a"));
    runner->StartRoutine(Forever("b"));
    other->StartRoutine(Forever("c"));
    Journal().clear();
    runner->StopAllRoutines();
    RunFrames(1);
    EXPECT_EQ(Journal(), (Strings{"a.cleanup", "b.cleanup", "c@1"}));
}

struct LifeCase {
    const char* name;
    // Applied after frame 1, with the routine suspended. It gets the object and the component, and
    // reaches the parent through the transform.
    std::function<void(GameObject* go, Runner* runner)> act;
    // True when the routine must still be stepped on frames 2 and 3; otherwise the cleanup must be
    // the one note left.
    bool keeps_running;
};

class RoutineLife : public RoutineTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(RoutineLife, EndsWithItsObjectButNotWithTheComponentsEnabledFlag) {
    // Gives the car a parent, so the cases that deactivate or destroy the parent have one to act
    // on.
    GameObject* root = GameObject::Create("Root");
    go->transform()->SetParent(root->transform());
    runner->StartRoutine(Forever("r"));
    RunFrames(1);
    Journal().clear();
    GetParam().act(go, runner);
    RunFrames(2);
    if (GetParam().keeps_running) {
        EXPECT_EQ(Journal(), (Strings{"r@2", "r@3"}));
    } else {
        EXPECT_EQ(Journal(), Strings{"r.cleanup"});
        EXPECT_EQ(World::Get().RoutineCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineLife,
    ::testing::Values(
        LifeCase{"ComponentDisabled", [](GameObject*, Runner* r) { r->set_enabled(false); }, true},
        LifeCase{"ObjectDeactivated", [](GameObject* go, Runner*) { go->SetActive(false); }, false},
        LifeCase{"ObjectDeactivatedAndBack",
                 [](GameObject* go, Runner*) {
                     go->SetActive(false);
                     go->SetActive(true);  // routines do not come back
                 },
                 false},
        LifeCase{"ParentDeactivated",
                 [](GameObject* go, Runner*) { go->transform()->parent()->gameObject()->SetActive(false); },
                 false},
        LifeCase{"ObjectDestroyed", [](GameObject* go, Runner*) { Destroy(go); }, false},
        LifeCase{"ParentDestroyed",
                 [](GameObject* go, Runner*) { Destroy(go->transform()->parent()->gameObject()); }, false},
        LifeCase{"ComponentDestroyed", [](GameObject*, Runner* r) { Destroy(r); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds its parameter in the routine's frame, so the caller can see when the frame is freed.
Routine Holding(std::shared_ptr<int> token) {
    // Noted by the first step, so an empty journal proves that the body was not entered.
    Note("body");
    co_await NextFrame();
    (void)token;
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    go->SetActive(false);
    auto token = std::make_shared<int>(0);
    RoutineHandle h = runner->StartRoutine(Holding(token));
    EXPECT_FALSE(h);
    EXPECT_TRUE(Journal().empty()) << "the body never runs";
    // The routine's copy of the token lives in its frame, so a count of 1 means that only the
    // test's own pointer is left.
    EXPECT_EQ(token.use_count(), 1) << "its frame is freed";
    EXPECT_EQ(World::Get().RoutineCount(), 0u);
    EXPECT_TRUE(LoggedError({"routine", "Car"})) << ErrorText();
}

TEST_F(RoutineTest, CannotStartOnADestroyedComponent) {
    // Destruction is deferred to the end of the frame, so the pointer can still be used for the
    // call below although the component already counts as gone.
    Destroy(runner);
    auto token = std::make_shared<int>(0);
    RoutineHandle h = runner->StartRoutine(Holding(token));
    EXPECT_FALSE(h);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_TRUE(LoggedError({"routine", "Car"})) << ErrorText();
}

// --- errors ---------------------------------------------------------------------------------

TEST_F(RoutineTest, AnExceptionInAStepIsLoggedAndTheFrameGoesOn) {
    go->AddComponent<Recorder>();
    // Started before the endless routine, so its failure on frame 1 comes first and would hold up
    // next@1 if it escaped the pass.
    runner->StartRoutine(Throws("engine seized"));
    runner->StartRoutine(Forever("next"));
    Journal().clear();
    RunFrames(2);
    EXPECT_EQ(JournalWithout("FixedUpdate"), (Strings{"Car.Start", "Car.Update", "next@1", "Car.LateUpdate",
                                                      "Car.Update", "next@2", "Car.LateUpdate"}));
    EXPECT_TRUE(LoggedError({"routine", "Runner", "Car", "engine seized"})) << ErrorText();
    // The failed routine has been removed and the endless one is still there.
    EXPECT_EQ(World::Get().RoutineCount(), 1u);
}

TEST_F(RoutineTest, AnExceptionInTheFirstStepIsLoggedInsideStartRoutine) {
    auto thrower = []() -> Routine {
        throw std::runtime_error("no key");
        // Never reached, but it makes the lambda a coroutine. Without it the throw would happen in
        // the call itself, before StartRoutine had a routine to guard.
        co_return;
    };
    runner->StartRoutine(thrower());
    EXPECT_TRUE(LoggedError({"routine", "Car", "no key"})) << ErrorText();
    EXPECT_EQ(World::Get().RoutineCount(), 0u);
    RunFrames(1);
}

// The error passes from the nested routine through the outer one, which does not catch it. It must
// be logged where it leaves the outermost routine and not once per level.
TEST_F(RoutineTest, AnUncaughtNestedExceptionIsLoggedOnce) {
    auto outer = []() -> Routine {
        co_await Throws("broken axle");
        Note("never");
    };
    runner->StartRoutine(outer());
    RunFrames(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Errors().size(), 1u) << ErrorText();
    EXPECT_TRUE(LoggedError({"routine", "Car", "broken axle"})) << ErrorText();
}

TEST_F(RoutineTest, AThrowingWaitConditionEndsTheRoutineWithALoggedError) {
    auto waiter = []() -> Routine {
        Cleanup cleanup{"w"};
        // The return type is written out because a body that just throws would be deduced as void,
        // which is not a condition.
        co_await WaitUntil([]() -> bool { throw std::runtime_error("sensor"); });
        Note("never");
    };
    // The first check happens when it is awaited, inside StartRoutine.
    runner->StartRoutine(waiter());
    RunFrames(2);
    // Cleanup still runs: the exception from the check unwinds the routine's locals like any
    // other.
    EXPECT_EQ(Journal(), Strings{"w.cleanup"});
    EXPECT_TRUE(LoggedError({"sensor"})) << ErrorText();
}

}  // namespace
}  // namespace engine::test
