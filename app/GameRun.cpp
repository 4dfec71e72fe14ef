#include "app/GameRun.h"
#include "app/PrefSettings.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WallClock.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceInfo.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace app {
namespace {

// A headless run without a limit still ends: ten seconds of the game, or, when its script
// quits by itself, at that quit (held to ten minutes in case a scene it waits for never loads).
constexpr double kDefaultHeadlessSeconds = 10.0;
constexpr double kScriptedHeadlessSeconds = 600.0;

// Why the level scene now active cannot be raced, or empty when it can: nothing of it loaded,
// no car was placed, or a level that ends at a finish has none.
bool AnyObjectIn(int scene) {
    for (engine::GameObject* go : engine::World::Get().Objects())
        if (go->alive() && go->scene() == scene) return true;
    return false;
}

// Why the level scene now active cannot be raced, or empty when it can: nothing of it loaded
// (`empty`: it had no objects of its own before the menu placed the car), no car was placed,
// or a level that ends at a finish has none.
std::string UnraceableReason(bool empty) {
    if (empty) return "nothing of it loaded (see the load errors above)";
    if (!game::CarController::I) return "no car was placed in it";
    const game::Level* level = game::Main::current_level.get();
    const bool needs_finish = level && !level->is_survive() && !level->is_random_lvl;
    if (needs_finish && !engine::GameObject::Find("finish")) return "it has no finish";
    return {};
}

}  // namespace

void GameRun::CheckLevelScene() {
    check_level_at_ = -1;
    const std::string why = UnraceableReason(level_empty_);
    if (why.empty()) return;
    engine::Log::Error("The level scene '" + engine::SceneManager::GetActiveScene().name +
                       "' cannot be raced: " + why);
    // A player is taken back to the garage and told; a headless run fails.
    if (frontend_ && game::Menu::I)
        game::Menu::I->LeaveUnraceableLevel();
    else
        unraceable_ = true;
}

int GameRun::SetUp() {
    engine::Application::Reset();  // a run in the same process starts clean (no quit left pending)
    // The engine's systems in the frame's order, before anything can ask for one; a window's
    // renderer joins after them when it opens.
    engine::AssembleEngine();
    engine::Application::SetEditor(options_.dev);
    engine::Application::SetHeadless(true);
    engine::Screen::SetResolution(options_.window_width, options_.window_height);
    engine::Time::SetClock(std::make_unique<engine::VirtualClock>());

    if (!options_.content_dir.empty()) engine::Resources::SetContentRoot(options_.content_dir);
    std::filesystem::path data = engine::Application::persistentDataPath();
    std::filesystem::path cache = engine::Application::temporaryCachePath();
    if (!options_.profile_dir.empty()) {
        data = options_.profile_dir;
        cache = data / "cache";
    }
    engine::Application::SetDataPaths(data, cache);
    if (frontend_ && !frontend_->Open(options_)) frontend_ = nullptr;
    game::RegisterGameTypes();
    // Content that has no scenes to play is refused first: nothing else can be checked without it.
    engine::Physics::LoadSettings(engine::Resources::ContentRoot() / "physics.json");
    if (!engine::SceneManager::LoadBuildSettings(engine::Resources::ContentRoot() / "build.json")) return 1;
    if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
        engine::Log::Error("The build settings list no scenes");
        return 1;
    }
    // Every secure value is sealed with the secret: a profile opened without it would read as
    // tampered throughout and be reset, so nothing touches the profile until it is there.
    game::Main::LoadMainMenu();
    if (game::Main::secret_my.empty()) {
        engine::Log::Error(
            "The game secret is missing or empty (the \"scrt\" text of the MainMenu data in the content, "
            "or ROTTEN_ROAD_SECRET): the profile is not opened and the game does not start");
        return 2;
    }
    engine::PlayerPrefs::Open(data / "profile.db");
    if (engine::PlayerPrefs::IsReadOnlyCopy()) {
        engine::Log::Warning(
            "The profile cannot be written: playing on its values, progress cannot be saved");
        game::Menu::GiveNotice("PROFILE_READ_ONLY");
    }
    game::Main::CheckProfileSecret();
    engine::Analytics::SetFolder((data / "analytics").string());

    if (options_.seed)
        engine::Random::InitState(*options_.seed);
    else
        engine::Random::Randomize();
    if (!options_.now.empty())
        engine::WallClock::FixStart(*engine::DateTime::ParseEnUs(options_.now));
    else
        engine::WallClock::FixStart(engine::DateTime::FromTimePoint(std::chrono::system_clock::now()));

    auto device = std::make_unique<engine::DesktopDeviceInfo>();
    if (!options_.system_language.empty()) device->set_system_language(options_.system_language);
    engine::DeviceInfo::Set(std::move(device));

    // Headless runs are silent (and keep the same playing state); a window may have sound.
    engine::Audio::Init(frontend_ ? engine::AudioBackend::Auto : engine::AudioBackend::Silent);
    if (!options_.set_prefs.empty()) {
        std::vector<PrefSetting> settings;
        for (const auto& kv : options_.set_prefs) {
            PrefSetting s;
            std::string error;
            if (!ParsePrefSetting(kv, &s, &error)) {
                engine::Log::Error(error);
                return 2;
            }
            settings.push_back(s);
        }
        ApplyPrefSettings(settings, engine::WallClock::Now());
    }
    if (!options_.script_file.empty()) {
        std::string error;
        if (!script_.Load(options_.script_file, &error) ||
            !script_.CheckScenes(
                [](const std::string& s) { return engine::SceneManager::BuildIndexOf(s) >= 0; }, &error)) {
            engine::Log::Error(error);
            return 2;
        }
        engine::Input::SetSource(&script_);
        script_callback_ = engine::SceneManager::AddSceneLoaded(
            [this](const engine::SceneInfo& s) { script_.OnSceneLoaded(s.name); });
    }
    if (options_.autopilot) {
        autopilot_ = Autopilot(options_.script_file.empty() ? nullptr : &script_);
        engine::Input::SetSource(&autopilot_);
    }
    // A headless run is a test or a benchmark: a level that cannot be raced fails it (exit 3)
    // rather than playing an empty scene to the end. A window takes the player back to the garage.
    level_callback_ = engine::SceneManager::AddSceneLoaded([this](const engine::SceneInfo& s) {
        if (s.buildIndex < 2) return;
        // Registered before the menu's, so this runs before the car is placed in the scene.
        level_empty_ = !AnyObjectIn(s.id);
        check_level_at_ = frames_ + 2;
    });
    engine::SceneManager::LoadSceneNow(engine::SceneManager::SceneNameAt(0));
    return 0;
}

void GameRun::Loop() {
    const bool bounded = options_.frames || options_.seconds;
    // A window plays until it is closed.
    const double unbounded = script_.HasQuitLine() ? kScriptedHeadlessSeconds : kDefaultHeadlessSeconds;
    const double seconds = options_.seconds.value_or(bounded || frontend_ ? 1e300 : unbounded);
    while (!engine::Application::QuitRequested()) {
        if (options_.frames && frames_ >= *options_.frames) break;
        if (engine::Time::unscaledTime() + 1e-9 >= seconds) break;
        engine::World::Get().Frame();
        director_.EndFrame();
        if (!director_.error().empty()) break;  // --level asked for a race that cannot start
        if (check_level_at_ >= 0 && frames_ + 1 >= check_level_at_) CheckLevelScene();
        if (unraceable_) break;
        report_.SampleFrame();
        frames_++;
        if (frontend_) frontend_->EndFrame();
    }
}

void GameRun::TearDown() {
    engine::SceneManager::RemoveSceneLoaded(script_callback_);
    engine::SceneManager::RemoveSceneLoaded(level_callback_);
    engine::Input::SetSource(nullptr);
    engine::Input::Reset();
    engine::World::Reset();
    engine::Physics::Reset();
    engine::SceneManager::Reset();
    game::ResetStatics();
    engine::Audio::Shutdown();
}

int GameRun::Run() {
    const auto wall_start = std::chrono::steady_clock::now();
    report_.Begin();
    director_.Begin();
    int exit_code = 0;
    try {
        if (const int refused = SetUp(); refused != 0) {
            exit_code = refused;
        } else {
            Loop();
            exit_code = engine::Application::ExitCode();
            if (!director_.error().empty()) exit_code = 2;
            if (unraceable_) exit_code = 3;
            if (const std::string wait = script_.OpenWait(); !wait.empty() && exit_code == 0) {
                engine::Log::Error(wait);
                exit_code = 3;
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The run stopped on an error: ") + e.what());
        exit_code = 1;
    }
    if (frontend_) {
        try {
            frontend_->Close();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("The window did not close cleanly: ") + e.what());
        }
    } else if (!options_.screenshot_file.empty()) {
        engine::Log::Warning("--screenshot needs a window: a headless run draws nothing, so none was saved");
    }
    report_.set_frames(frames_);
    report_.set_races(director_.races());
    director_.End();
    report_.set_exit(exit_code);
    report_.set_wall_seconds(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count());
    report_.End();
    if (!options_.report_file.empty() && !report_.WriteTo(options_.report_file)) {
        std::cerr << "rotten-road: the report could not be written to " << options_.report_file << "\n";
        if (exit_code == 0) exit_code = 1;
    }
    if (!options_.headless && !frontend_) std::cout << report_.Dump() << "\n";
    engine::Log::Info("Run ended after " + std::to_string(frames_) + " frames");
    try {
        TearDown();
    } catch (...) {
    }
    return exit_code;
}

}  // namespace app
