// Main: statics, start-up, scene loading and the seasonal flags.
#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/Ini.h"
#include "engine/io/WallClock.h"
#include "engine/resources/ResourceFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/SoundScript.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {

MainState Main::state;

void Main::ResetStatics() {
    state = {};
}

void Main::Awake() {
    I = this;
    // Every number and date this program writes or parses uses the fixed en-US forms of
    // engine/io (TextFormat, DateTime), whatever the machine's locale says.
}

void Main::Start() {
    engine::Screen::SetNeverSleep(true);
    LoadMainMenu();
    // Read once, so both seasonal checks judge the same moment.
    engine::DateTime now = engine::WallClock::Now();
    // Set once, never cleared during a run.
    if (IsWinterDate(now)) is_winter_ = true;
    if (IsHalloweenDate(now)) is_halloween = true;
    current_car_id = Car::GetLastCarID();
    UpdateAspectRatio();
    // EasyBalance scales prices and upgrade factors in place, so a second run on the same objects
    // would scale them again: a price of 100 at 1.1 becomes 110, then 120.
    if (IsRebalancedPlatform(kBuildPlatform)) EasyBalance();
}

void Main::OnDestroy() {
    if (I == this) I.reset();
}

bool Main::IsWinterDate(const engine::DateTime& now) {
    return now.Month() == 12 || now.Month() == 1;
}

// Counting 1 January as day 1, the range runs from 25 October to 13 November, and one calendar day
// earlier in a leap year. Both ends are included.
bool Main::IsHalloweenDate(const engine::DateTime& now) {
    int day = now.DayOfYear();
    return day >= 298 && day <= 317;
}

namespace {

// The game secret may be set outside the content (an environment variable, or the
// "secret" key of the [game] section in rotten-road.ini in the user's config folder);
// the content's value is the default.
std::optional<std::string> SecretOverride() {
    if (const char* env = std::getenv("ROTTEN_ROAD_SECRET"); env && *env) return std::string(env);
    auto value = Main::UserConfig().Get("game", "secret");
    if (value && !value->empty()) return value;
    return std::nullopt;
}

}  // namespace

engine::Ini Main::UserConfig() {
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = std::filesystem::path(xdg) / "rotten-road" / "rotten-road.ini";
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config" / "rotten-road" / "rotten-road.ini";
    if (config.empty()) return {};
    return engine::Ini::Load(config);
}

void Main::LoadMainMenu() {
    if (auto over = SecretOverride()) {
        secret_my = *over;
        return;
    }
    auto asset = engine::Resources::Load<engine::DataAsset<MainMenu>>("MainMenu");
    if (!asset) {
        DebugLogError("Error getting MainMenu in Main: the resource is missing or unreadable");
        return;
    }
    if (asset->data.scrt.empty()) {
        DebugLogError("Error getting MainMenu in Main: its \"scrt\" (the game secret) is missing or empty");
        return;
    }
    secret_my = asset->data.scrt;
}

void Main::LoadLevel(const std::string& new_lvl_name, bool is_delay) {
    engine::SceneInfo active = engine::SceneManager::GetActiveScene();
    if (active.buildIndex == 1) {
        if (SoundScript::IsPlaying(SoundScript::MenuMusic)) SoundScript::MenuMusic->Stop();
    } else if (active.buildIndex > 1) {
        if (CarController::I) {
            if (SoundScript::Nitro1) SoundScript::Nitro1->Pause();
            if (SoundScript::Nitro2) SoundScript::Nitro2->Pause();
            if (CarController::I->engine_sound) CarController::I->engine_sound->Stop();
            if (SoundScript::IsPlaying(SoundScript::FinalScene)) SoundScript::FinalScene->Stop();
        }
        // Restarting the same level keeps its music going.
        if (SoundScript::IsPlaying(SoundScript::RaceMusic) && active.name != new_lvl_name)
            SoundScript::RaceMusic->Stop();
    }
    if (is_delay && I) {
        I->StartRoutine(I->LoadLevelWithDelay(new_lvl_name));
    } else {
        engine::SceneManager::LoadScene(new_lvl_name);
    }
}

// Takes the name by value because the routine goes on after LoadLevel has returned, when a
// reference to the caller's string could dangle.
engine::Routine Main::LoadLevelWithDelay(std::string new_lvl_name) {
    // Raised before the wait, so it covers the whole delay; this routine does not lower it again.
    isBlockInputThenLoadingLevel = true;
    engine::Time::SetTimeScale(0);
    // Game time is frozen, so the wait is on real time.
    const float until = engine::Time::realtimeSinceStartup() + 1.7f;
    while (engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame();
    // Undoes the freeze before the load, as nothing later in this routine would do it.
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(new_lvl_name);
}

void Main::UpdateAspectRatio() {
    // Both sides are cast first because integer division would drop the fraction: 1920 by 1080
    // gives about 1.78, not 1.
    aspect_ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

bool Main::IsShowPostEffect() {
    return GraphicsQuality == GFX::ULTRA;
}

void Main::CheckDeadMoroz() {
    if (!current_level || !zombie_fat_material || zombie_fat_normal_texture.empty() ||
        zombie_dead_moroz_texture.empty())
        return;
    int id = current_level->id;
    bool moroz = is_winter_ && (id == 4 || id == 8);
    zombie_fat_material->data.mainTexture = moroz ? zombie_dead_moroz_texture : zombie_fat_normal_texture;
}

}  // namespace game
