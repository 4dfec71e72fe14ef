/*
 * Runs an Animator over a small door state machine and checks which state it is in, what pose its
 * clip gives the object and what becomes of its triggers. The fixture supplies the clips and the
 * door, and a test then sets triggers or calls Play, lets frames pass and looks at the result.
 * Frames are what move the machine on: a trigger set between them is acted on in a later frame.
 * Some tests edit the door's states and transitions by index, so they rely on the order in which
 * the fixture lists them.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/scene/Transform.h"

namespace engine::test {
namespace {

// A door: Closed -> Open on "Open", any -> Closed on "Close", Open -> Swing when Open has played
// through, and a "StartFire" state reachable from anywhere.
class AnimatorTest : public AnimTest {
protected:
    // The clips pose the object in different places, so a position shows which one is applied:
    // Closed holds x at 0, Swing holds x at 20, Fire holds y at 5 and Open slides x from 0 to 10.
    void SetUp() override {
        AnimTest::SetUp();
        Clip(
            "door_closed",
            R"({"length": 1, "wrap": "loop", "curves": [{"property": "localPosition", "keys": [[0, 0, 0, 0]]}]})");
        Clip(
            "door_open",
            R"({"length": 0.5, "wrap": "clamp", "curves": [{"property": "localPosition", "keys": [[0, 0, 0, 0], [0.5, 10, 0, 0]]}],
            "events": [{"time": 0.25, "function": "Creak"}]})");
        Clip(
            "door_swing",
            R"({"length": 1, "wrap": "loop", "curves": [{"property": "localPosition", "keys": [[0, 20, 0, 0]]}]})");
        Clip(
            "fire",
            R"({"length": 1, "wrap": "loop", "curves": [{"property": "localPosition", "keys": [[0, 0, 5, 0]]}]})");
    }

    // The lists are filled in after AddComponent, so the animator can't use them before its first
    // frame or a call to Play. Tests reach states[2] for Swing and transitions[2] for any ->
    // Closed, so keep the order.
    Animator* Door(GameObject* go) {
        auto* a = go->AddComponent<Animator>();
        a->states = {{"Closed", "door_closed", 1},
                     {"Open", "door_open", 1},
                     {"Swing", "door_swing", 1},
                     {"Fire", "fire", 1}};
        // Each entry gives source, target, trigger and fade time in seconds. An empty trigger
        // means the transition waits for the clip to play through, and a fade of 0 cuts straight
        // to the target.
        a->transitions = {{"Closed", "Open", "Open", 0},
                          {"Open", "Swing", "", 0},
                          {"any", "Closed", "Close", 0},
                          {"any", "Fire", "StartFire", 0}};
        a->entry = "Closed";
        return a;
    }
};

TEST_F(AnimatorTest, StartsInTheEntryStateOrTheFirst) {
    auto* door = Door(GameObject::Create("door"));
    door->entry = "Swing";
    RunFrames(1);
    EXPECT_EQ(door->currentState(), "Swing");

    auto* other = Door(GameObject::Create("door2"));
    other->entry = "";
    RunFrames(1);
    EXPECT_EQ(other->currentState(), "Closed");
}

TEST_F(AnimatorTest, TriggerTakesTheMatchingTransitionOnceAndIsUsedUp) {
    auto* go = GameObject::Create("door");
    auto* door = Door(go);
    RunFrames(1);
    door->SetTrigger("Open");
    RunFrames(1);
    EXPECT_EQ(door->currentState(), "Open");
    EXPECT_FALSE(door->GetTrigger("Open"));
    // The clip covers 10 units in 0.5 s, so 0.25 s gives x = 5. A frame more or less moves it by
    // about 0.33, which the tolerance of 0.4 allows.
    RunSeconds(0.25f);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 0.4f);  // the Open clip moves it
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesItUnlessReset) {
    auto* door = Door(GameObject::Create("door"));
    door->Play("Swing");
    door->SetTrigger("Open");  // nothing leaves Swing on "Open"
    RunFrames(3);
    EXPECT_EQ(door->currentState(), "Swing");
    EXPECT_TRUE(door->GetTrigger("Open"));
    door->SetTrigger("Close");
    // Only one transition is taken in this frame: "Close" leads to Closed, and the "Open" still
    // waiting is left for the frame after.
    RunFrames(1);
    EXPECT_EQ(door->currentState(), "Closed");
    RunFrames(1);
    EXPECT_EQ(door->currentState(), "Open");  // the waiting trigger applies now

    door->SetTrigger("Close");
    door->ResetTrigger("Close");
    RunFrames(2);
    EXPECT_NE(door->currentState(), "Closed");
}

TEST_F(AnimatorTest, AnyTransitionLeavesEveryStateButNeverReentersItsTarget) {
    struct Case {
        const char* from;
    } cases[] = {{"Closed"}, {"Open"}, {"Swing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        auto* door = Door(GameObject::Create("door"));
        ASSERT_TRUE(door->Play(c.from));
        door->SetTrigger("StartFire");
        RunFrames(1);
        EXPECT_EQ(door->currentState(), "Fire");
    }
    auto* door = Door(GameObject::Create("door"));
    door->Play("Fire");
    // Half a second into Fire gives a state time that a restart would visibly throw back towards
    // 0.
    RunSeconds(0.5f);
    const float before = door->stateTime();
    door->SetTrigger("StartFire");
    RunFrames(1);
    EXPECT_GT(door->stateTime(), before);        // not restarted
    EXPECT_TRUE(door->GetTrigger("StartFire"));  // and the trigger is still waiting
}

TEST_F(AnimatorTest, TransitionWithoutTriggerWaitsForTheClipToPlayThrough) {
    auto* door = Door(GameObject::Create("door"));
    door->Play("Open");
    // Open lasts 0.5 s: at 0.4 s it is still playing, at 0.6 s it has been left.
    RunSeconds(0.4f);
    EXPECT_EQ(door->currentState(), "Open");
    RunSeconds(0.2f);
    EXPECT_EQ(door->currentState(), "Swing");
}

TEST_F(AnimatorTest, TransitionCrossFadesOverItsDuration) {
    auto* go = GameObject::Create("door");
    auto* door = Door(go);
    // Swing holds x = 20 and Closed x = 0, so 0.25 s into a 0.5 s fade gives x = 10. The target
    // already counts as the current state while the fade runs.
    door->transitions[2].duration = 0.5f;  // any -> Closed
    door->Play("Swing");
    RunFrames(1);
    EXPECT_NEAR(go->transform()->localPosition().x, 20.0f, 1e-4f);
    door->SetTrigger("Close");
    RunSeconds(0.25f);
    EXPECT_EQ(door->currentState(), "Closed");
    EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 0.5f);
    RunSeconds(0.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, StateAndAnimatorSpeedsMultiply) {
    auto* door = Door(GameObject::Create("door"));
    door->states[2].speed = 2;
    door->speed = 1.5f;
    door->Play("Swing");
    // 0.5 s x 2 x 1.5 = 1.5 s of state time. The clip is 1 s long and loops, yet neither time
    // wraps back to 0.5.
    RunSeconds(0.5f);
    EXPECT_NEAR(door->stateTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(door->normalizedTime(), 1.5f, 1e-3f);
}

TEST_F(AnimatorTest, StateClipEventsReachTheObject) {
    auto* go = GameObject::Create("door");
    auto* probe = go->AddComponent<EventProbe>();
    auto* door = Door(go);
    RunFrames(1);
    door->SetTrigger("Open");
    RunSeconds(1.0f);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"Creak"}));
}

TEST_F(AnimatorTest, ReenablingGoesBackToTheEntryState) {
    auto* go = GameObject::Create("door");
    auto* door = Door(go);
    door->Play("Swing");
    RunFrames(2);
    go->SetActive(false);
    go->SetActive(true);
    // No frame has run since the object was switched on again, so the return to the entry state
    // can't depend on one.
    EXPECT_EQ(door->currentState(), "Closed");
}

TEST_F(AnimatorTest, UnknownTargetStateIsLoggedAndSkipped) {
    auto* door = Door(GameObject::Create("door"));
    // Placed in front, the bad transition is tried before the good one on the same trigger. It
    // must not use the trigger up, or the door would stay Closed.
    door->transitions.insert(door->transitions.begin(), AnimatorTransition{"Closed", "Ajar", "Open", 0});
    RunFrames(1);
    door->SetTrigger("Open");
    RunFrames(1);
    EXPECT_EQ(door->currentState(), "Open");  // the next transition on the trigger
    EXPECT_TRUE(LoggedError({"Ajar"})) << ErrorText();
    EXPECT_FALSE(door->Play("Ajar"));
}

}  // namespace
}  // namespace engine::test
