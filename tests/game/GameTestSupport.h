#pragma once
// Shared ground for the game tests: a fixture that gives every test an empty world, a fresh
// in-memory profile, every game static at its default, a fixed wall-clock date, a silent log it
// can read, a fake device, and a private content folder with tiny fixtures (a secret, a language
// file and a "_MainData" with five cars). The secret is loaded, as at launch. Builders make the objects the
// game code expects (a Menu, levels on a map, text meshes) directly, without a scene file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/DateTime.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WallClock.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Notifications.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/world/Level.h"

namespace game::test {

// A device whose every answer the test chooses. The Android calls throw, as on a desktop,
// unless the test gives them an answer.
class FakeDevice : public engine::DeviceInfo {
public:
    int memory_mb = 4096;
    std::string gpu = "OpenGL 4.5 (Core Profile) Mesa";
    std::string os = "Linux 6.1 x86_64";
    std::string unique_id = "fake-device-unique-id";
    std::string language = "English";
    std::optional<std::string> android_id;
    std::optional<std::string> advertising_id;

    int systemMemorySize() const override { return memory_mb; }
    std::string graphicsDeviceVersion() const override { return gpu; }
    std::string operatingSystem() const override { return os; }
    std::string deviceUniqueIdentifier() const override { return unique_id; }
    std::string systemLanguage() const override { return language; }
    std::string AndroidSecureSetting(const std::string&) const override {
        if (!android_id) throw engine::PlatformUnavailable("no Android here");
        return *android_id;
    }
    std::string AdvertisingId() const override {
        if (!advertising_id) throw engine::PlatformUnavailable("no advertising id here");
        return *advertising_id;
    }
    std::vector<std::string> InstalledPackages() const override {
        throw engine::PlatformUnavailable("no package manager here");
    }
};

// The date every test starts at, unless it fixes another: a Sunday in June, 10:00 in the morning.
inline engine::DateTime DefaultTestDate() {
    return engine::DateTime(2025, 6, 15, 10, 0, 0);
}

inline constexpr const char* kTestSecret = "unit-test-secret";

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::AssembleEngine();  // as the program does before its first object
        // Its tests hand each frame its input themselves (Input::Feed): the frame's own poll would
        // feed it again and turn every new touch into a held one.
        engine::World::Get().RemoveSystem(&engine::InputSystem::Instance());
        for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
            saved_build_.push_back(engine::SceneManager::SceneNameAt(i));
        engine::SceneManager::Reset();
        engine::SceneManager::SetBuildScenes({});
        game::ResetStatics();
        engine::PlayerPrefs::Close();
        engine::Analytics::Reset();
        engine::Notifications::Reset();
        engine::Application::Reset();
        engine::Application::SetEditor(false);
        engine::DeviceInfo::Set(std::make_unique<FakeDevice>());

        saved_echo_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { log_.push_back(e); });

        // The secret can come from outside the content; keep the machine's own out of the tests.
        SaveEnv("ROTTEN_ROAD_SECRET");
        SaveEnv("XDG_CONFIG_HOME");
        unsetenv("ROTTEN_ROAD_SECRET");

        saved_root_ = engine::Resources::ContentRoot();
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        content_ = pattern;
        setenv("XDG_CONFIG_HOME", (content_ / "config").c_str(), 1);
        engine::Resources::SetContentRoot(content_);
        WriteTinyContent();

        game::RegisterGameTypes();
        engine::WallClock::FixStart(DefaultTestDate());
        // As at launch, where Main's first frame loads the secret before anything is written.
        Main::LoadMainMenu();
    }

    void TearDown() override {
        engine::World::Reset();
        engine::SceneManager::Reset();
        engine::SceneManager::SetBuildScenes(saved_build_);
        game::ResetStatics();
        engine::PlayerPrefs::Close();
        engine::Analytics::Reset();
        engine::Notifications::Reset();
        engine::Application::Reset();
        engine::DeviceInfo::Reset();
        engine::WallClock::UseSystemClock();
        engine::Log::RemoveSink(sink_);
        engine::Log::SetEcho(saved_echo_);
        engine::Resources::SetContentRoot(saved_root_);
        for (auto& [name, value] : saved_env_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(content_, ec);
    }

    // --- content ---------------------------------------------------------------------------

    void WriteContent(const std::string& relative, const std::string& text) {
        auto file = content_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The game's real content folder, for the tests that load its scenes.
    static std::filesystem::path RepoContent() { return std::filesystem::path(RR_SOURCE_DIR) / "content"; }
    void UseRepoContent() { engine::Resources::SetContentRoot(RepoContent()); }

    // A scene with one named object, for scene-flow tests.
    void WriteScene(const std::string& name, const std::string& object_name) {
        WriteContent("scenes/" + name + ".json",
                     R"({"objects": [{"id": 1, "name": ")" + object_name + R"("}]})");
    }

    // --- the device ------------------------------------------------------------------------

    // Installs a fresh fake device and returns it for the test to configure.
    FakeDevice& Device() {
        auto device = std::make_unique<FakeDevice>();
        FakeDevice* raw = device.get();
        engine::DeviceInfo::Set(std::move(device));
        return *raw;
    }

    // --- frames and the log ----------------------------------------------------------------

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame();
    }

    // True when a line of that level contains `fragment`.
    bool Logged(engine::LogLevel level, std::string_view fragment) const {
        for (const auto& e : log_)
            if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : log_)
            if (e.level == engine::LogLevel::Error) out.push_back(e.text);
        return out;
    }

    std::string ErrorText() const {
        std::string out;
        for (const auto& e : Errors()) out += e + "\n";
        return out;
    }

    // --- builders --------------------------------------------------------------------------

    // A Menu on its own object. Its Awake makes it Menu::I and instantiates "_MainData" (so
    // Main::I exists, with the fixture's cars). Its first-frame step, which reads the settings
    // and loads the garage, is left out: unit tests drive the parts they test themselves.
    Menu* MakeMenu() {
        engine::GameObject* go = engine::GameObject::Create("Menu");
        Menu* menu = go->AddComponent<Menu>();
        menu->set_enabled(false);
        return menu;
    }

    // A level on the map, with the children the map works with: a point, a cursor, three
    // stars, a name label, a ghost icon and (unless `with_road` is false) a road. It joins the
    // Menu's levels when there is a Menu.
    Level* MakeLevel(int id, Level* unlocked_after = nullptr, bool with_road = true) {
        engine::GameObject* go = engine::GameObject::Create("lvl_" + std::to_string(id));
        Level* level = go->AddComponent<Level>();
        level->id = id;
        level->scene_id = "level_" + std::to_string(id);
        level->unlocked_after_lvl = unlocked_after;
        auto child = [go](const std::string& name) {
            engine::GameObject* c = engine::GameObject::Create(name);
            c->transform()->SetParent(go->transform(), false);
            return c;
        };
        level->point_ren = child("point")->AddComponent<engine::MeshRenderer>();
        engine::GameObject* cursor = child("cursor");
        level->cursor_trans = cursor->transform();
        level->cursor_ren = cursor->AddComponent<engine::MeshRenderer>();
        for (int n = 1; n <= 3; ++n)
            level->stars.push_back(child("star_" + std::to_string(n))->AddComponent<engine::MeshRenderer>());
        level->name_label = child("name")->AddComponent<engine::TextMesh>();
        engine::GameObject* ghost = child("ghost");
        ghost->SetActive(false);
        level->ghost_trans = ghost->transform();
        if (with_road) level->road_renderer = child("road")->AddComponent<engine::MeshRenderer>();
        if (Menu::I) Menu::I->levels.push_back(level);
        return level;
    }

    // A level whose only use is its id and progress (no map children).
    Level* MakeBareLevel(int id) {
        Level* level = engine::GameObject::Create("lvl_" + std::to_string(id))->AddComponent<Level>();
        level->id = id;
        if (Menu::I) Menu::I->levels.push_back(level);
        return level;
    }

    engine::TextMesh* MakeTextMesh(const std::string& name = "label") {
        return engine::GameObject::Create(name)->AddComponent<engine::TextMesh>();
    }

    std::filesystem::path content_;
    std::vector<engine::LogEntry> log_;

private:
    void WriteTinyContent() {
        WriteContent("data/MainMenu.json", std::string(R"({"scrt": ")") + kTestSecret + R"(", "gggl": ""})");
        WriteContent("text/translate.ini",
                     "[English]\n"
                     "LEVEL = Level\n"
                     "EXTREME = Extreme\n"
                     "HALLOWEEN = Halloween\n"
                     "TRANSPORT = Transport\n"
                     "LVL_DESERT = Desert\n"
                     "LVL_CITY = City\n"
                     "LVL_NAME_SURVIVE = Survival\n"
                     "NEXT_IN = Next in\n"
                     "RANDOM_LVL_RESPAWN = A new random road\n");
        WriteContent("templates/_MainData.json", R"({
 "name": "_MainData",
 "components": [{"$type": "Main", "cars": [
   {"name": "Veteran", "price": 0, "upgrades_koef": 1.0},
   {"name": "Peacemaker", "price": 2500, "upgrades_koef": 1.3},
   {"name": "Slogger", "price": 6000, "upgrades_koef": 1.6},
   {"name": "Snowstorm", "price": 12000, "upgrades_koef": 2.0},
   {"name": "Harvester VR1", "price": 0, "upgrades_koef": 1.0, "is_tutorial_car": true}
 ]}]
})");
    }

    void SaveEnv(const char* name) {
        const char* v = std::getenv(name);
        saved_env_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }

    std::filesystem::path saved_root_;
    std::vector<std::string> saved_build_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
    bool saved_echo_ = true;
    int sink_ = 0;
};

}  // namespace game::test
