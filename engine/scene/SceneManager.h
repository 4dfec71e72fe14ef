#pragma once
// Scenes by name and by build index. content/build.json lists them in build order:
// 0 the loader, 1 the garage, then the levels, then test scenes.
//
// A load requested during a frame happens at its end, in this order: the old scene's objects
// are disabled and destroyed; the new scene's objects are created (Awake, OnEnable); the
// scene-loaded callbacks run; Start runs on the first frame after.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SceneInfo {
    int id = 0;  // unique per load; objects carry it
    std::string name;
    int buildIndex = -1;
    bool operator==(const SceneInfo&) const = default;
};

class SceneManager {
public:
    using LoadedCallback = std::function<void(const SceneInfo&)>;

    // Reads the build list; false (and a logged error) when it is missing or malformed.
    static bool LoadBuildSettings(const std::filesystem::path& build_json);
    static void SetBuildScenes(std::vector<std::string> names);
    static int sceneCountInBuildSettings();
    static std::string SceneNameAt(int build_index);
    static int BuildIndexOf(const std::string& name);

    static void LoadScene(const std::string& name);
    // In the build list and its file is there: a load of it will find its objects.
    static bool IsLoadable(const std::string& name);
    static void LoadScene(int build_index);
    // The same sequence at once; for start-up and tests, never from inside a hook.
    static void LoadSceneNow(const std::string& name);
    static bool LoadPending();
    // Forgets a requested load (the world it was queued in was reset).
    static void CancelPendingLoad();

    static SceneInfo GetActiveScene();

    static int AddSceneLoaded(LoadedCallback callback);
    static void RemoveSceneLoaded(int id);

    static void Reset();
};

}  // namespace engine
