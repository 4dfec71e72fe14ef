#include "app/GameRun.h"
#include "app/PrefSettings.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WallClock.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceInfo.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"

namespace app {
namespace {

// A headless run without a limit still ends: ten seconds of the game, or, when its script
// quits by itself, at that quit (held to ten minutes in case a scene it waits for never loads).
constexpr double kDefaultHeadlessSeconds = 10.0;
constexpr double kScriptedHeadlessSeconds = 600.0;

}  // namespace

bool GameRun::SetUp() {
    engine::Application::Reset();  // a run in the same process starts clean (no quit left pending)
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
    engine::PlayerPrefs::Open(data / "profile.db");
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
    game::RegisterGameTypes();
    if (!options_.set_prefs.empty()) {
        std::vector<PrefSetting> settings;
        for (const auto& kv : options_.set_prefs) {
            PrefSetting s;
            std::string error;
            if (!ParsePrefSetting(kv, &s, &error)) {
                engine::Log::Error(error);
                return false;
            }
            settings.push_back(s);
        }
        game::Main::LoadMainMenu();  // the values are sealed with the game's secret
        ApplyPrefSettings(settings, engine::WallClock::Now());
    }
    engine::Physics::LoadSettings(engine::Resources::ContentRoot() / "physics.json");
    if (!engine::SceneManager::LoadBuildSettings(engine::Resources::ContentRoot() / "build.json"))
        return false;
    if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
        engine::Log::Error("The build settings list no scenes");
        return false;
    }
    engine::InputSystem::Get();
    if (!options_.script_file.empty()) {
        std::string error;
        if (!script_.Load(options_.script_file, &error)) {
            engine::Log::Error(error);
            return false;
        }
        engine::Input::SetSource(&script_);
        script_callback_ = engine::SceneManager::AddSceneLoaded(
            [this](const engine::SceneInfo& s) { script_.OnSceneLoaded(s.name); });
    }
    engine::SceneManager::LoadSceneNow(engine::SceneManager::SceneNameAt(0));
    return true;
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
        report_.SampleFrame();
        frames_++;
        if (frontend_) frontend_->EndFrame();
    }
}

void GameRun::TearDown() {
    engine::SceneManager::RemoveSceneLoaded(script_callback_);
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
        if (!SetUp()) {
            exit_code = 1;
        } else {
            Loop();
            exit_code = engine::Application::ExitCode();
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
    if (!options_.headless && !frontend_) std::cout << report_.ToJson().dump(2) << "\n";
    engine::Log::Info("Run ended after " + std::to_string(frames_) + " frames");
    try {
        TearDown();
    } catch (...) {
    }
    return exit_code;
}

}  // namespace app
