/*
 * Covers animation clips from their JSON text up to moving objects. The first tests parse a clip
 * straight from a string and sample its curves; the next load clips by name through Resources,
 * with its cache and error log; the rest play them through an Animation component while frames
 * run, and read back transforms, playing state and the events sent. One test steps a ClipPlayer by
 * hand where it needs exact time steps. Most expected numbers come from short linear slides, so
 * they can be worked out from elapsed time, speed and clip length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Transform.h"

namespace engine::test {
namespace {

// Text that isn't valid JSON fails the test here, as a mistake in the test itself. A clip that
// parses but is refused comes back as null with the reason in error, which callers that expect
// success can leave out.
std::shared_ptr<AnimationClip> Parse(const std::string& text, std::string* error = nullptr) {
    auto json = ParseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    std::string ignored;
    return AnimationClip::FromJson(*json, error ? error : &ignored);
}

// --- the clip resource ------------------------------------------------------------------------

TEST(AnimationClipTest, SamplesLinearlyAndHoldsAtTheEnds) {
    // The position keys are out of order on purpose, and the scale keys start late and end early
    // so that both ends can be sampled outside them. At 0.5 the position lies halfway between (0,
    // 2, 0) and (10, 0, 0), which is (5, 1, 0).
    auto clip = Parse(R"({"length": 2, "wrap": "clamp", "curves": [
        {"path": "body", "property": "localPosition", "keys": [[1, 10, 0, 0], [0, 0, 2, 0], [2, 10, 4, -6]]},
        {"path": "body", "property": "localScale", "keys": [[0.5, 1, 1, 1], [1.5, 3, 1, 2]]}]})");
    ASSERT_NE(clip, nullptr);
    const AnimationCurve& pos = clip->curves[0];
    const AnimationCurve& scale = clip->curves[1];
    struct Case {
        float t;
        Vector3 position, scale;
    } cases[] = {
        {0.0f, {0, 2, 0}, {1, 1, 1}},  // before the scale's first key: held
        {0.5f, {5, 1, 0}, {1, 1, 1}},  // keys were sorted by time
        {1.0f, {10, 0, 0}, {2, 1, 1.5f}}, {1.5f, {10, 2, -3}, {3, 1, 2}},
        {3.0f, {10, 4, -6}, {3, 1, 2}},  // after the last key: held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(pos.SampleVector(c.t), c.position);
        EXPECT_EQ(scale.SampleVector(c.t), c.scale);
    }
}

TEST(AnimationClipTest, RotationSlerpsBetweenEulerKeys) {
    // Keys are Euler angles in degrees. The results are compared by the angle between two
    // rotations, not component by component.
    auto clip = Parse(R"({"length": 1, "curves": [
        {"property": "localRotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
        {"property": "localRotation", "keys": [[0, 0, 350, 0], [1, 0, 10, 0]]}]})");
    ASSERT_NE(clip, nullptr);
    EXPECT_LT(Quaternion::Angle(clip->curves[0].SampleRotation(0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
    EXPECT_LT(Quaternion::Angle(clip->curves[0].SampleRotation(0.25f), Quaternion::Euler(0, 22.5f, 0)),
              0.01f);
    // The short way round through 0, not back across 180 as a lerp of the angles would go.
    EXPECT_LT(Quaternion::Angle(clip->curves[1].SampleRotation(0.5f), Quaternion::identity), 0.01f);
}

TEST(AnimationClipTest, ActiveKeysSwitchWithoutBlending) {
    // An active key may carry one value or three; the middle key uses the long form. The value
    // holds until the next key's time is reached, so 0.49 still gives the first key and 0.5
    // already gives the second.
    auto clip = Parse(
        R"({"length": 1, "curves": [{"path": "a", "property": "active", "keys": [[0, 0], [0.5, 1, 0, 0], [0.8, 0]]}]})");
    ASSERT_NE(clip, nullptr);
    const AnimationCurve& c = clip->curves[0];
    EXPECT_FALSE(c.SampleActive(0.0f));
    EXPECT_FALSE(c.SampleActive(0.49f));
    EXPECT_TRUE(c.SampleActive(0.5f));
    EXPECT_TRUE(c.SampleActive(0.79f));
    EXPECT_FALSE(c.SampleActive(0.9f));
}

// With a length of 2, loop wraps into the range from 0 up to but not including 2: 2.5 becomes 0.5,
// 4 becomes 0 and -0.5 becomes 1.5. Once and clamp both limit the time to 0 and 2, so 7 becomes 2
// and -1 becomes 0. A clip without curves is still valid.
TEST(AnimationClipTest, LocalTimeFollowsTheWrapMode) {
    struct Case {
        const char* wrap;
        float time, local;
    } cases[] = {
        {"loop", 2.5f, 0.5f}, {"loop", 4.0f, 0.0f},  {"loop", -0.5f, 1.5f},
        {"once", 2.5f, 2.0f}, {"clamp", 7.0f, 2.0f}, {"clamp", -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wrap) + " " + std::to_string(c.time));
        auto clip = Parse(std::string(R"({"length": 2, "wrap": ")") + c.wrap + R"("})");
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->LocalTime(c.time), c.local, 1e-5f);
    }
}

// Each text holds one mistake, and the error must contain the word that points to it. Unknown
// fields such as "ease" on a curve or "speed" on a clip are refused instead of being skipped, so a
// misspelt field can't go unnoticed.
TEST(AnimationClipTest, BrokenClipsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"length": 1, "wrap": "pingpong"})", "wrap"},
        {R"({"length": -1})", "length"},
        {R"({"curves": [{"property": "colour", "keys": [[0, 1, 1, 1]]}]})", "property"},
        {R"({"curves": [{"property": "localPosition", "keys": [[0, 1, 1]]}]})", "key"},
        {R"({"curves": [{"property": "active", "keys": [[0, 1, 1]]}]})", "key"},
        {R"({"curves": [{"property": "localPosition", "keys": []}]})", "key"},
        {R"({"curves": [{"property": "localScale", "keys": [[0, 1, 1, 1]], "ease": 1}]})", "ease"},
        {R"({"events": [{"time": 0.5}]})", "event"},
        {R"({"length": 1, "speed": 2})", "speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(Parse(c.json, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// These tests go through Resources and check the error log, so they need the fixture that the
// parsing tests above do without.
class AnimationClipLoadTest : public AnimTest {};

TEST_F(AnimationClipLoadTest, EveryShippedClipLoads) {
    // Reads the project's own content folder in place of clips written by the test. A clip's
    // resource name is its file name without the extension.
    Resources::SetContentRoot(std::filesystem::path(RR_SOURCE_DIR) / "content");
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::ContentRoot() / "anim")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        auto clip = Resources::Load<AnimationClip>(entry.path().stem().string());
        ASSERT_NE(clip, nullptr) << ErrorText();
        // An event later than the clip's length fails here, with its function name in the message.
        for (const AnimationEvent& e : clip->events) EXPECT_LE(e.time, clip->length) << e.function;
        ++clips;
    }
    // Without this the test would pass on a folder that holds no clips.
    EXPECT_GT(clips, 0);
}

TEST_F(AnimationClipLoadTest, LoadsByNameFromTheAnimFolder) {
    Clip(
        "door_open",
        R"({"length": 0.75, "wrap": "clamp", "events": [{"time": 0.5, "function": "Creak"}, {"time": 0.1, "function": "Unlatch"}]})");
    auto clip = Resources::Load<AnimationClip>("door_open");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.75f);
    EXPECT_EQ(clip->wrap, WrapMode::Clamp);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].function, "Unlatch");  // in time order
    // The same pointer comes back, so the second load is served from the cache and not parsed
    // again.
    EXPECT_EQ(Resources::Load<AnimationClip>("door_open"), clip);

    Clip("broken", R"({"length": 1, "wrap": "sometimes"})");
    EXPECT_EQ(Resources::Load<AnimationClip>("broken"), nullptr);
    EXPECT_TRUE(LoggedError({"anim/broken", "wrap"})) << ErrorText();
}

// --- the Animation component --------------------------------------------------------------------

class AnimationTest : public AnimTest {
protected:
    // The clip names are set after AddComponent, so the component has to look them up when it is
    // asked to play. No default clip is set, so nothing starts until a test calls Play.
    Animation* Animated(GameObject* go, std::vector<std::string> clips) {
        auto* anim = go->AddComponent<Animation>();
        anim->clips = std::move(clips);
        return anim;
    }
};

TEST_F(AnimationTest, PlayReportsUnknownClipsAndLengths) {
    SlideClip("walk", 0, 1, "loop");
    Clip("fall", R"({"length": 2.5})");
    auto* anim = Animated(GameObject::Create("zombie"), {"walk", "fall"});
    // A failed Play starts nothing, and the length of an unknown clip is 0 rather than an error.
    EXPECT_FALSE(anim->Play("dance"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->Length("fall"), 2.5f);
    EXPECT_FLOAT_EQ(anim->Length("dance"), 0.0f);
    EXPECT_TRUE(anim->Play("walk"));
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_FALSE(anim->IsPlaying("fall"));
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_TRUE(anim->Play("fall"));  // one at a time
    EXPECT_FALSE(anim->IsPlaying("walk"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, WrapModesAtTheEndOfTheClip) {
    struct Case {
        const char* wrap;
        float x_after;  // the object's x after 1.25 s of a 0 -> 10 slide of 1 s
        bool still_playing;
    } cases[] = {
        {"loop", 2.5f, true},
        {"once", 10.0f, false},  // stops, leaving its last pose
        {"clamp", 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrap);
        // Each round writes a new "slide" clip under the same name. Without clearing the cache,
        // later rounds would get the first one back with its wrap mode.
        Resources::ClearCache();
        SlideClip("slide", 0, 10, c.wrap);
        auto* go = GameObject::Create("box");
        auto* anim = Animated(go, {"slide"});
        ASSERT_TRUE(anim->Play("slide"));
        // The slide covers 10 units in 1 s. After 1.25 s the loop is 0.25 s into its second pass,
        // at x = 2.5, while the other two rest at 10. Once and clamp differ only in whether the
        // clip still counts as playing.
        RunSeconds(1.25f);
        EXPECT_NEAR(go->transform()->localPosition().x, c.x_after, 0.01f);
        EXPECT_EQ(anim->isPlaying(), c.still_playing);
        World::Get().Destroy(go);
    }
}

TEST_F(AnimationTest, FollowsScaledGameTimeAndSpeed) {
    SlideClip("slide", 0, 10, "clamp");
    auto* go = GameObject::Create("box");
    auto* anim = Animated(go, {"slide"});
    anim->Play("slide");
    // At speed 2, 0.25 s of game time moves the clip on by 0.5 s, which puts x at 5.
    anim->set_speed(2);
    RunSeconds(0.25f);
    EXPECT_NEAR(anim->time(), 0.5f, 1e-4f);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 0.01f);
    Time::SetTimeScale(0);
    RunSeconds(0.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 0.01f);  // a pause stops it
    Time::SetTimeScale(1);
    // With speed 0 the clip doesn't advance, but the frame still applies the pose for the time
    // just set: 0.1 s gives x = 1.
    anim->set_time(0.1f);
    anim->set_speed(0);
    RunFrames(1);
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 0.01f);
}

TEST_F(AnimationTest, CurvesReachChildrenByPath) {
    // Paths start below the object that holds the Animation. The last curve matches no child, and
    // its scale of 2 must not land on the root or stop the other curves.
    Clip("wave", R"({"length": 1, "wrap": "clamp", "curves": [
        {"path": "arm/hand", "property": "localRotation", "keys": [[0, 0, 0, 0], [1, 0, 0, 90]]},
        {"path": "arm/hand/flag", "property": "active", "keys": [[0, 0], [0.5, 1]]},
        {"path": "nobody", "property": "localScale", "keys": [[0, 2, 2, 2]]}]})");
    auto* go = GameObject::Create("zombie");
    auto* arm = GameObject::Create("arm");
    auto* hand = GameObject::Create("hand");
    auto* flag = GameObject::Create("flag");
    arm->transform()->SetParent(go->transform(), false);
    hand->transform()->SetParent(arm->transform(), false);
    flag->transform()->SetParent(hand->transform(), false);
    auto* anim = Animated(go, {"wave"});
    anim->Play("wave");
    // A quarter of the way from 0 to 90 degrees is 22.5, and the flag's first key has switched it
    // off. At 0.75 s the second key switches it on again, so the path must also reach a child that
    // is inactive.
    RunSeconds(0.25f);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_LT(Quaternion::Angle(hand->transform()->localRotation(), Quaternion::Euler(0, 0, 22.5f)), 0.1f);
    RunSeconds(0.5f);
    EXPECT_TRUE(flag->activeSelf());
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));  // a missing path leaves the rest alone
    EXPECT_EQ(arm->transform()->localRotation(), Quaternion::identity);
}

TEST_F(AnimationTest, CrossFadeBlendsThePosesOverTheFade) {
    // Both clips have a single key per curve and so hold still. What changes during the fade is
    // only the share each pose has in the result.
    Clip("stand",
         R"({"length": 1, "wrap": "loop", "curves": [{"property": "localPosition", "keys": [[0, 0, 0, 0]]},
        {"property": "localRotation", "keys": [[0, 0, 0, 0]]}]})");
    Clip("lie",
         R"({"length": 1, "wrap": "clamp", "curves": [{"property": "localPosition", "keys": [[0, 10, 2, 0]]},
        {"property": "localRotation", "keys": [[0, 90, 0, 0]]}]})");
    auto* go = GameObject::Create("zombie");
    auto* anim = Animated(go, {"stand", "lie"});
    anim->Play("stand");
    RunFrames(3);
    ASSERT_TRUE(anim->CrossFade("lie", 0.5f));
    EXPECT_EQ(anim->currentClip(), "lie");
    // 0.25 s of a 0.5 s fade gives each pose half: x is between 0 and 10, y between 0 and 2, and
    // the rotation about x between 0 and 90 degrees. The outgoing clip still counts as playing
    // until the fade is over, which the further 0.3 s takes it past.
    RunSeconds(0.25f);
    // Halfway through the fade: halfway between the poses.
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 0.05f);
    EXPECT_NEAR(go->transform()->localPosition().y, 1.0f, 0.01f);
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), Quaternion::Euler(45, 0, 0)), 0.5f);
    EXPECT_TRUE(anim->IsPlaying("stand"));
    RunSeconds(0.3f);
    EXPECT_FALSE(anim->IsPlaying("stand"));  // faded out, stopped
    EXPECT_TRUE(anim->IsPlaying("lie"));
    EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimationTest, CrossFadeToThePlayingClipKeepsItsTime) {
    SlideClip("walk", 0, 10, "loop");
    auto* anim = Animated(GameObject::Create("zombie"), {"walk"});
    anim->Play("walk");
    RunSeconds(0.5f);
    // A restart would show as a time of 0, because no frame runs between this call and the check.
    anim->CrossFade("walk");
    EXPECT_NEAR(anim->time(), 0.5f, 1e-3f);
}

TEST_F(AnimationTest, PlaysItsDefaultClipWhenEnabled) {
    SlideClip("idle", 0, 1, "loop");
    auto* go = GameObject::Create("zombie");
    // The objects are switched off before the component is added, so that the default clip and the
    // automatic play flag are in place when they are enabled.
    go->SetActive(false);
    // The clip list stays empty: the default clip plays without being listed there.
    auto* anim = Animated(go, {});
    anim->clip = "idle";
    auto* quiet = GameObject::Create("prop");
    quiet->SetActive(false);
    auto* still = Animated(quiet, {"idle"});
    still->clip = "idle";
    still->playAutomatically = false;
    go->SetActive(true);
    quiet->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_FALSE(still->isPlaying());
}

TEST_F(AnimationTest, DisabledAnimationDoesNotMove) {
    SlideClip("slide", 0, 10, "clamp");
    auto* go = GameObject::Create("box");
    auto* anim = Animated(go, {"slide"});
    anim->Play("slide");
    // No frame has run since Play, so x is still 0 and must stay there. Once enabled again the
    // clip carries on from where it was: the 0.5 s spent disabled don't count, and the next 0.5 s
    // bring x to 5, not 10.
    anim->set_enabled(false);
    RunSeconds(0.5f);
    EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
    anim->set_enabled(true);
    RunSeconds(0.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 0.01f);
}

// --- events -----------------------------------------------------------------------------------

TEST_F(AnimationTest, EventsFireOncePerPassEvenWhenAFrameSkipsOverThem) {
    Clip("walk", R"({"length": 1, "wrap": "loop", "events": [{"time": 0.25, "function": "StepLeft"},
        {"time": 0.75, "function": "StepRight"}]})");
    auto* go = GameObject::Create("zombie");
    auto* probe = go->AddComponent<EventProbe>();
    auto* sleeping = go->AddComponent<EventProbe>();
    sleeping->set_enabled(false);  // events reach disabled components too
    auto* anim = Animated(go, {"walk"});
    anim->Play("walk");
    RunSeconds(1.0f);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"StepLeft", "StepRight"}));
    // 2.5 passes in one frame: each event once per pass, in order.
    probe->events.clear();
    // A frame is 1/60 s, so speed 150 moves the clip on by 2.5 s. It starts at the end of the
    // first pass, so two full passes send four events and the last half pass sends one more
    // "StepLeft".
    anim->set_speed(150);
    RunFrames(1);
    EXPECT_EQ(probe->events,
              (std::vector<std::string>{"StepLeft", "StepRight", "StepLeft", "StepRight", "StepLeft"}));
    // This probe was not cleared in between: 2 events from the first second and 5 from the fast
    // frame.
    EXPECT_EQ(sleeping->events.size(), 7u);
}

TEST_F(AnimationTest, OnceClipEndEventFiresOnceAndSetTimeSkipsEvents) {
    // "Dead" sits exactly at the clip's length, where a once clip stops, so it must be sent before
    // the stop and not again afterwards.
    Clip("die", R"({"length": 0.5, "wrap": "once", "events": [{"time": 0.2, "function": "Thud"},
        {"time": 0.5, "function": "Dead"}]})");
    auto* go = GameObject::Create("zombie");
    auto* probe = go->AddComponent<EventProbe>();
    auto* anim = Animated(go, {"die"});
    anim->Play("die");
    anim->set_time(0.3f);  // jumps over "Thud" without sending it
    RunSeconds(1.0f);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"Dead"}));
    probe->events.clear();
    // Playing again starts from 0, so "Thud" is heard this time. Sixty frames are a full second,
    // well past the end of the clip.
    anim->Play("die");
    RunFrames(60);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"Thud", "Dead"}));
}

TEST_F(AnimationTest, ClampedClipSendsItsEndEventOnceThoughItPlaysOn) {
    // Steps of a quarter second land exactly on the end, and the clamped clip plays on past it.
    ClipPlayer player;
    // The events are listed out of time order, and the collected names must still come in time
    // order. The player hands back an index for the clip, which the later calls use.
    const int i = player.Add("land", Parse(R"({"length": 0.5, "wrap": "clamp", "events": [
        {"time": 0.5, "function": "Landed"}, {"time": 0.25, "function": "Flap"}]})"));
    GameObject* go = GameObject::Create("bat");
    player.Play(i);
    std::vector<std::string> events;
    // The four steps reach 0.25, 0.5, 0.75 and 1.0. The first sends "Flap", the second "Landed",
    // and the two past the end must send nothing. A quarter is exact in floating point, so the
    // second step meets the end without rounding.
    for (int step = 0; step < 4; ++step) player.Advance(0.25f, go, &events);
    EXPECT_TRUE(player.IsPlaying(i));
    EXPECT_EQ(events, (std::vector<std::string>{"Flap", "Landed"}));
}

TEST_F(AnimationTest, AnEventHandlerMayDestroyTheObject) {
    Clip("blink", R"({"length": 0.1, "wrap": "loop", "events": [{"time": 0.05, "function": "Gone"}]})");
    // Writes each event to the journal before it may destroy its own object, so the order of calls
    // can be read back after the object is gone.
    struct Destroyer : Component {
        std::string who;
        bool destroy = false;
        void OnAnimationEvent(const std::string& f) override {
            Note(who + "." + f);
            if (destroy) World::Get().Destroy(gameObject());
        }
    };
    auto* go = GameObject::Create("fx");
    auto* first = go->AddComponent<Destroyer>();
    first->who = "first";
    first->destroy = true;
    go->AddComponent<Destroyer>()->who = "second";
    auto* anim = Animated(go, {"blink"});
    anim->Play("blink");
    // 25 / 60 s is about 0.42 s, so the 0.1 s clip passes its event four times in this frame.
    // Sending must stop after the first call, in the middle of both the list of components and the
    // passes still due.
    anim->set_speed(25);  // several passes in one frame
    World::Get().Frame();
    // Once the object is destroyed, neither the later passes nor the other component hear more.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first.Gone"}));
    // The object is looked up by name because the pointers to it and its components are not to be
    // used after the frame that destroyed it.
    EXPECT_EQ(GameObject::Find("fx"), nullptr);
}

}  // namespace
}  // namespace engine::test
