// Scene loads: when they happen, in what order, and what survives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// The journal after the frame's last LateUpdate: the destroys and the load.
Strings EndOfFrame() {
    const Strings& j = Journal();
    size_t last = 0;
    // `last` is overwritten by each match, so it ends one past the final LateUpdate. For
    // {"G1.Update", "G1.LateUpdate", "G1.OnDisable"} it becomes 2 and just the OnDisable is
    // returned. With no LateUpdate at all it stays 0 and the whole journal comes back.
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i].ends_with(".LateUpdate")) last = i + 1;
    return Strings(j.begin() + static_cast<std::ptrdiff_t>(last), j.end());
}

// Gives each test two scene files and a build list of three names. The position in that list is
// the build index the tests rely on: Loader 0, Garage 1, Level 2.
class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The recorders sit on G1 and on the nested G2c, not on G2, so G2 has no recorder entries
        // and G2c shows that nested objects take part in a load.
        WriteContent("scenes/Garage.json", R"({"objects": [
            {"name": "G1", "components": [{"$type": "TestRecorder"}]},
            {"name": "G2", "children": [{"name": "G2c", "components": [{"$type": "TestRecorder"}]}]}]})");
        WriteContent("scenes/Level.json", R"({"objects": [
            {"name": "L1", "components": [{"$type": "TestRecorder"}]},
            {"name": "L2", "components": [{"$type": "TestRecorder"}]}]})");
        SceneManager::SetBuildScenes({"Loader", "Garage", "Level"});
    }
};

TEST_F(SceneManagerTest, ALoadRequestedInAFrameRunsAtItsEndInOrder) {
    SceneManager::LoadSceneNow("Garage");
    GameObject* g1 = GameObject::Find("G1");
    ASSERT_NE(g1, nullptr);
    // The raw pointer must not be used once the load has destroyed G1. The Ref can still be tested
    // then, and turns false.
    Ref<GameObject> g1_ref(g1);
    RunFrames(1);

    // Limits the request to the first Update that reaches the hook. The lambda holds this local by
    // reference, so the flag has to outlive the frames run below.
    bool requested = false;
    g1->GetComponent<Recorder>()->action = [&requested](Recorder&, std::string_view hook) {
        if (hook == "Update" && !requested) {
            requested = true;
            SceneManager::LoadScene("Level");
            // Checked while G1 is still inside its own Update: the request is queued, and the
            // running scene is not torn down under the caller.
            EXPECT_TRUE(SceneManager::LoadPending());
        }
    };
    // Without this flag the expectations inside the callback would pass silently if the callback
    // did not run.
    bool checked = false;
    SceneManager::AddSceneLoaded([&checked](const SceneInfo& s) {
        // Written to the same journal as the hooks, so its place in the list below shows that the
        // callback comes after the last OnEnable of the new scene.
        Note("loaded:" + s.name + ":" + std::to_string(s.buildIndex));
        // The new scene exists, the old one is gone, and nothing of the new one has started.
        EXPECT_NE(GameObject::Find("L2"), nullptr);
        EXPECT_EQ(GameObject::Find("G1"), nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene(), s);
        checked = true;
    });

    Journal().clear();
    RunFrames(1);
    EXPECT_TRUE(checked);
    // The old scene is torn down completely before the new one wakes. Each object gets both of its
    // calls before the next object gets its first, and no Start appears, because that waits for
    // the next frame.
    EXPECT_EQ(EndOfFrame(),
              (Strings{"G1.OnDisable", "G1.OnDestroy", "G2c.OnDisable", "G2c.OnDestroy", "L1.Awake",
                       "L1.OnEnable", "L2.Awake", "L2.OnEnable", "loaded:Level:2"}));
    EXPECT_FALSE(g1_ref);
    EXPECT_FALSE(SceneManager::LoadPending());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);

    Journal().clear();
    RunFrames(1);
    // Both Starts come before the first Update, so L1 can rely on L2 having started by the time it
    // updates.
    EXPECT_EQ(JournalWithout("FixedUpdate"),
              (Strings{"L1.Start", "L2.Start", "L1.Update", "L2.Update", "L1.LateUpdate", "L2.LateUpdate"}));
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveALoad) {
    SceneManager::LoadSceneNow("Garage");
    GameObject* menu = GameObject::Create("Menu");
    GameObject* window = GameObject::Create("Window");
    // Parented before the menu is marked, so the mark has to reach down to an existing child.
    window->transform()->SetParent(menu->transform());
    window->AddComponent<Recorder>();
    DontDestroyOnLoad(menu);
    EXPECT_TRUE(menu->persistent());
    EXPECT_TRUE(window->persistent());

    // A scene object put under a persistent one goes with it.
    GameObject* g1 = GameObject::Find("G1");
    g1->transform()->SetParent(window->transform());
    EXPECT_TRUE(g1->persistent());
    // Uses up the first Start of Window and G1. The exact lists at the end of the test can then
    // show that the load does not cause a second one.
    RunFrames(1);

    SceneManager::LoadScene("Level");
    // Clearing after the request loses nothing, since LoadScene just queues and the teardown
    // happens inside RunFrames.
    Journal().clear();
    RunFrames(1);
    // Comparing pointers shows that this is the same G1, not a copy rebuilt from the file. G2c,
    // which stayed in Garage, is the counterpart that must be gone.
    EXPECT_EQ(GameObject::Find("Menu/Window/G1"), g1);
    EXPECT_EQ(GameObject::Find("G2c"), nullptr);
    EXPECT_EQ(CountInJournal("Window.OnDisable"), 0);
    EXPECT_EQ(CountInJournal("G1.OnDisable"), 0);

    Journal().clear();
    RunFrames(1);
    // No second Start for survivors; they keep updating beside the new scene.
    EXPECT_EQ(JournalOf("Window."), (Strings{"Window.FixedUpdate", "Window.Update", "Window.LateUpdate"}));
    EXPECT_EQ(JournalOf("G1."), (Strings{"G1.FixedUpdate", "G1.Update", "G1.LateUpdate"}));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOfAChildKeepsItsWholeRoot) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    // The child is passed in, but the mark goes to the top of its tree: Root becomes persistent
    // and the whole path still resolves after the load.
    DontDestroyOnLoad(child);
    EXPECT_TRUE(root->persistent());
    SceneManager::LoadSceneNow("Level");
    EXPECT_EQ(GameObject::Find("Root/Child"), child);
}

TEST_F(SceneManagerTest, ObjectsCreatedInCodeBelongToTheActiveScene) {
    SceneManager::LoadSceneNow("Garage");
    GameObject* spawned = GameObject::Create("Spawned");
    // Kept as a number because GetActiveScene reports a different id once Level is loaded.
    const int garage = SceneManager::GetActiveScene().id;
    EXPECT_EQ(spawned->scene(), garage);
    Ref<GameObject> ref(spawned);
    SceneManager::LoadSceneNow("Level");
    EXPECT_FALSE(ref);
    EXPECT_NE(SceneManager::GetActiveScene().id, garage);
}

TEST_F(SceneManagerTest, LoadingByBuildIndexAndTheLastRequestWins) {
    // Index 1 is Garage. Both requests arrive before a frame ends, so the second replaces the
    // first, and Garage is not even built on the way to Level.
    SceneManager::LoadScene(1);
    SceneManager::LoadScene("Level");
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
    EXPECT_EQ(CountInJournal("G1.Awake"), 0) << "the first request never loads";
    EXPECT_EQ(CountInJournal("L1.Awake"), 1);

    SceneManager::LoadScene(1);
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(GameObject::Find("G1"), nullptr);
}

TEST_F(SceneManagerTest, EachLoadGetsAFreshSceneId) {
    SceneManager::LoadSceneNow("Garage");
    int first = SceneManager::GetActiveScene().id;
    EXPECT_EQ(GameObject::Find("G1")->scene(), first);
    // Loading the same file again still gives a new id, so an id stands for one load, while the
    // build index stands for the scene.
    SceneManager::LoadSceneNow("Garage");
    EXPECT_NE(SceneManager::GetActiveScene().id, first);
    EXPECT_EQ(GameObject::Find("G1")->scene(), SceneManager::GetActiveScene().id);
    // One Garage holds two recorders, G1 and G2c. Four would mean that the previous copy was still
    // alive.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u) << "the old copy is gone";
}

// One refused request. It is stored as a callable so that it runs inside the test body, after
// Garage is loaded, and `message` is the part of the error that names the bad value.
struct BadRequest {
    const char* name;
    std::function<void()> request;
    const char* message;
};

class SceneManagerBadRequest : public SceneManagerTest, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(SceneManagerBadRequest, IsLoggedAndChangesNothing) {
    SceneManager::LoadSceneNow("Garage");
    SceneInfo before = SceneManager::GetActiveScene();
    GetParam().request();
    // Catches a bad request that was queued anyway; the frame that follows catches one that would
    // take effect at the frame's end.
    EXPECT_FALSE(SceneManager::LoadPending());
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene(), before);
    EXPECT_NE(GameObject::Find("G1"), nullptr);
    EXPECT_TRUE(LoggedError({GetParam().message, "build settings"})) << ErrorText();
}

// With three scenes the valid indices are 0 to 2, so 3 is the first one past the end. The last
// lambda turns `name` into the test's suffix, which googletest needs to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneManagerBadRequest,
    ::testing::Values(BadRequest{"UnknownName", [] { SceneManager::LoadScene("Moon"); }, "Moon"},
                      BadRequest{"IndexPastTheEnd", [] { SceneManager::LoadScene(3); }, "3"},
                      BadRequest{"NegativeIndex", [] { SceneManager::LoadScene(-1); }, "-1"},
                      BadRequest{"NowWithUnknownName", [] { SceneManager::LoadSceneNow("Moon"); }, "Moon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneManagerTest, ASceneThatFailsToLoadLeavesAnEmptySceneAndSaysWhy) {
    WriteContent("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"$type": "Nope"}]}]})");
    // Broken has to be in the list, or the request would be refused for its name before the file
    // was read.
    SceneManager::SetBuildScenes({"Loader", "Garage", "Level", "Broken"});
    // Starting from a filled scene makes the empty world below prove two things: Garage was
    // destroyed, and no half-built X was left behind.
    SceneManager::LoadSceneNow("Garage");
    int loaded = 0;
    SceneManager::AddSceneLoaded([&loaded](const SceneInfo&) { loaded++; });
    SceneManager::LoadSceneNow("Broken");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Broken");
    EXPECT_TRUE(World::Get().Objects().empty());
    // The callback still fires once for a failed load, so a listener cannot take it as a sign that
    // the scene has objects.
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(LoggedError({"Broken"})) << ErrorText();
}

TEST_F(SceneManagerTest, RemovedCallbacksAreNotCalled) {
    int calls = 0;
    int id = SceneManager::AddSceneLoaded([&calls](const SceneInfo&) { calls++; });
    SceneManager::LoadSceneNow("Garage");
    SceneManager::RemoveSceneLoaded(id);
    SceneManager::LoadSceneNow("Level");
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneManagerTest, BuildSettingsComeFromTheBuildList) {
    WriteContent("build.json", R"({"scenes": ["Loader", "Garage", "Desert1"]})");
    ASSERT_TRUE(SceneManager::LoadBuildSettings(content_ / "build.json"));
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::SceneNameAt(0), "Loader");
    EXPECT_EQ(SceneManager::SceneNameAt(2), "Desert1");
    // Lookups outside the list return an empty name or -1 instead of failing.
    EXPECT_EQ(SceneManager::SceneNameAt(3), "");
    EXPECT_EQ(SceneManager::BuildIndexOf("Garage"), 1);
    EXPECT_EQ(SceneManager::BuildIndexOf("Moon"), -1);
}

TEST_F(SceneManagerTest, BrokenBuildSettingsAreRefusedAndKeepTheOldList) {
    // In order: cut-off JSON, a string where the list belongs, a list with a non-string entry, and
    // an array at the top level. The third has a valid first entry, so an unchanged count shows
    // that a list is not taken over in part.
    for (const char* text : {"{", R"({"scenes": "Garage"})", R"({"scenes": ["Garage", 2]})", "[]"}) {
        WriteContent("build.json", text);
        EXPECT_FALSE(SceneManager::LoadBuildSettings(content_ / "build.json")) << text;
        EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3) << text;
    }
    EXPECT_FALSE(SceneManager::LoadBuildSettings(content_ / "missing.json"));
    EXPECT_TRUE(LoggedError({"build.json"})) << ErrorText();
}

}  // namespace
}  // namespace engine::test
