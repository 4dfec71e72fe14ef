#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct ManagerState {
    std::vector<std::string> build_scenes;
    // Id 0 stands for the state before any load; loaded scenes are numbered from next_id, starting
    // at 1.
    SceneInfo active{0, "", -1};
    int next_id = 1;
    bool pending = false;
    std::string pending_name;
    std::map<int, SceneManager::LoadedCallback> callbacks;
    int next_callback = 1;
};

ManagerState& S() {
    static ManagerState state;
    return state;
}

void DoLoad(const std::string& name) {
    ManagerState& s = S();
    s.pending = false;
    std::filesystem::path file = Resources::ContentRoot() / "scenes" / (name + ".json");
    World::Get().DestroyScene(s.active.id);
    s.active = SceneInfo{s.next_id++, name, SceneManager::BuildIndexOf(name)};
    if (!SceneLoader::LoadFile(file, s.active.id))
        Log::Error("Scene '" + name + "' failed to load; it stays empty");
    auto callbacks = s.callbacks;  // a callback may add or remove callbacks
    for (auto& [id, callback] : callbacks) callback(s.active);
}

}  // namespace

bool SceneManager::LoadBuildSettings(const std::filesystem::path& build_json) {
    bool ok = false;
    std::string text = Resources::ReadFile(build_json, &ok);
    std::string error = ok ? "" : "unreadable file";
    std::optional<Json> json = ok ? ParseJson(text, &error) : std::nullopt;
    if (!json || !json->is_object() || !(*json)["scenes"].is_array()) {
        Log::Error("Build settings " + build_json.string() +
                   " are broken: " + (error.empty() ? "expected {\"scenes\": [...]}" : error));
        return false;
    }
    std::vector<std::string> names;
    for (auto& n : (*json)["scenes"]) {
        if (!n.is_string()) {
            Log::Error("Build settings " + build_json.string() + ": scene names must be texts");
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    SetBuildScenes(std::move(names));
    return true;
}

void SceneManager::SetBuildScenes(std::vector<std::string> names) {
    S().build_scenes = std::move(names);
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().build_scenes.size());
}

// Returns an empty string when out of range, which LoadScene(int) relies on to detect a bad index.
std::string SceneManager::SceneNameAt(int build_index) {
    if (build_index < 0 || build_index >= sceneCountInBuildSettings()) return {};
    return S().build_scenes[static_cast<size_t>(build_index)];
}

// Returns the first match if a name is listed twice, and -1 if it is absent.
int SceneManager::BuildIndexOf(const std::string& name) {
    for (size_t i = 0; i < S().build_scenes.size(); ++i)
        if (S().build_scenes[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    ManagerState& s = S();
    if (BuildIndexOf(name) < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build settings");
        return;
    }
    s.pending_name = name;  // the last request of a frame wins
    // The queued action reads pending_name when it runs. Asking for "A" and then "B" in one frame
    // therefore queues one action, which loads "B".
    if (s.pending) return;
    s.pending = true;
    World::Get().QueueEndOfFrame([] {
        // The flag is tested again because a cancel, a reset or an immediate load may have cleared
        // it since queueing.
        if (S().pending) DoLoad(S().pending_name);
    });
}

bool SceneManager::IsLoadable(const std::string& name) {
    std::error_code ec;
    return BuildIndexOf(name) >= 0 &&
           std::filesystem::is_regular_file(Resources::ContentRoot() / "scenes" / (name + ".json"), ec);
}

void SceneManager::LoadScene(int build_index) {
    std::string name = SceneNameAt(build_index);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(build_index) + " is not in the build settings");
        return;
    }
    LoadScene(name);
}

void SceneManager::LoadSceneNow(const std::string& name) {
    if (BuildIndexOf(name) < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build settings");
        return;
    }
    DoLoad(name);
}

bool SceneManager::LoadPending() {
    return S().pending;
}

void SceneManager::CancelPendingLoad() {
    S().pending = false;
}

SceneInfo SceneManager::GetActiveScene() {
    return S().active;
}

int SceneManager::AddSceneLoaded(LoadedCallback callback) {
    int id = S().next_callback++;
    S().callbacks[id] = std::move(callback);
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    S().callbacks.erase(id);
}

// Drops callbacks and any pending request, and restarts both id counters, so ids from before a
// reset must not be used afterwards.
void SceneManager::Reset() {
    auto scenes = std::move(S().build_scenes);
    S() = ManagerState{};
    S().build_scenes = std::move(scenes);  // the build list belongs to the content, not the run
}

}  // namespace engine
