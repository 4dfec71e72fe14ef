#pragma once
// Main: the game-wide singleton. It owns the state every part shares (its statics), the
// assets the car and the levels need at run time, scene loading with the music hand-over,
// the seasonal flags, price re-balancing, the default graphics level, the device ids, text
// and easing helpers, the developer log, and the profile wrappers (main_prefs.cpp).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/DateTime.h"
#include "engine/io/Ini.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "game/vehicle/Car.h"

namespace engine {
class AudioSource;
class Transform;
class GameObject;
struct Touch;
}  // namespace engine

namespace game {

class Level;
enum class LevelStatus;

enum class GFX { LOW = 0, HIGH = 1, ULTRA = 2 };
enum class Fade { In = 0, Out = 1 };

// The "MainMenu" data asset: the game secret and a value nothing reads.
struct MainMenu {
    std::string scrt;
    std::string gggl;
    static void Fields(engine::FieldList<MainMenu>& f);
};

class Main;

// The run-wide shared game state, as one value with its defaults written once: ResetStatics
// starts a fresh run with `state = {}`. Main keeps the game's own names for each field
// (Main::current_level and the rest refer into it).
struct MainState {
    engine::Ref<Main> I;
    std::string secret_my;
    std::optional<std::string> android_id;
    bool android_id_init = false;
    bool isTouch = false;
    bool isJoystick = false;
    bool isBlockInputThenLoadingLevel = false;
    bool isSound = true;
    bool isMusic = true;
    bool isTiltWithButtons = false;
    GFX GraphicsQuality = GFX::ULTRA;
    bool isFPS = false;
    bool isLogs = false;
    bool isShowGDPR = true;
    bool isCaptureVideo = false;
    int current_car_id = 0;
    float screen_touch_mult = 1;
    float screen_mouse_mult = 1;
    engine::Ref<Level> current_level;
    int current_level_clicks = 0;
    float aspect_ratio = 1.7f;
    float start_realtime = 0;
    engine::Ref<engine::GameObject> instance_car;
    engine::Ref<engine::Transform> instance_projector;
    bool is_halloween = false;
    bool allow_to_show_hint_on_gameover = false;
};

class Main : public engine::Component {
public:
    static MainState state;
    // --- shared game state ---
    static inline engine::Ref<Main>& I = state.I;
    static inline std::string& secret_my = state.secret_my;
    static inline std::optional<std::string>& android_id = state.android_id;
    static inline bool& android_id_init = state.android_id_init;
    static inline bool& isTouch = state.isTouch;
    static inline bool& isJoystick = state.isJoystick;
    static inline bool& isBlockInputThenLoadingLevel = state.isBlockInputThenLoadingLevel;
    static inline bool& isSound = state.isSound;
    static inline bool& isMusic = state.isMusic;
    static inline bool& isTiltWithButtons = state.isTiltWithButtons;
    static inline GFX& GraphicsQuality = state.GraphicsQuality;
    static inline bool& isFPS = state.isFPS;
    static inline bool& isLogs = state.isLogs;
    static inline bool& isShowGDPR = state.isShowGDPR;
    static inline bool& isCaptureVideo = state.isCaptureVideo;
    static inline int& current_car_id = state.current_car_id;
    static inline float& screen_touch_mult = state.screen_touch_mult;
    static inline float& screen_mouse_mult = state.screen_mouse_mult;
    static inline engine::Ref<Level>& current_level = state.current_level;
    static inline int& current_level_clicks = state.current_level_clicks;
    static inline float& aspect_ratio = state.aspect_ratio;
    static inline float& start_realtime = state.start_realtime;
    static inline engine::Ref<engine::GameObject>& instance_car = state.instance_car;
    static inline engine::Ref<engine::Transform>& instance_projector = state.instance_projector;
    static inline bool& is_halloween = state.is_halloween;
    static inline bool& allow_to_show_hint_on_gameover = state.allow_to_show_hint_on_gameover;

    // --- authored with the "_MainData" template ---
    std::vector<Car> cars;
    std::shared_ptr<engine::Template> expl_big, expl_very_small_fast, expl_very_big_fast, expl_plus_small,
        expl_plus_big;
    std::shared_ptr<engine::Material> crashed_car, ghost_car;
    std::shared_ptr<engine::Template> wheels_dust, projector, directional_light_shadows;
    std::shared_ptr<engine::Template> bullet_trail, bullet_impact_ground, gun_muzzleflare;
    std::shared_ptr<engine::Template> water_splash, wood_box_smoke, pumpkin_crush, blood_small, blood_big,
        hp_damage_prefab;
    std::vector<std::string> zombie_parts_array;
    std::shared_ptr<engine::Material> gameplay_gui_default, gameplay_gui_anim;
    engine::Color color_city{0.55f, 0.55f, 0.55f, 1};
    engine::Color color_winter{0.93f, 0.95f, 1.0f, 1};
    engine::Color color_desert_and_forest{0.76f, 0.62f, 0.42f, 1};
    std::shared_ptr<engine::Material> zombie_fat_material;
    std::string zombie_fat_normal_texture;
    std::string zombie_dead_moroz_texture;

    static void Fields(engine::FieldList<Main>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- start-up and scenes ---
    static void LoadMainMenu();
    // The player's own settings file (rotten-road.ini in the user's config folder); empty when absent.
    static engine::Ini UserConfig();
    static void LoadLevel(const std::string& new_lvl_name, bool is_delay);
    engine::Routine LoadLevelWithDelay(std::string new_lvl_name);
    static engine::Routine FadeAudio(engine::Ref<engine::AudioSource> _audio, float timer, Fade fadeType);
    static void UpdateAspectRatio();
    static GFX GFXDefault();
    static bool IsShowPostEffect();
    void CheckDeadMoroz();
    bool is_winter() const { return is_winter_; }
    // Month 12 or 1 is winter; days 298 to 317 of the year are halloween.
    static bool IsWinterDate(const engine::DateTime& now);
    static bool IsHalloweenDate(const engine::DateTime& now);

    // --- prices ---
    void EasyBalance();
    static void IncreasePrice(int& price, float multiplier);

    // --- text and easing ---
    static int SetText(engine::TextMesh* textMesh, const std::string& text, float max_size);
    static float easeOutExpo(float start, float end, float value);
    static float Berp(float start, float end, float value);

    // --- device ---
    static void InitAndroidID();
    static std::string GetGoogleAdvertisingID();
    static std::string GetDeviceUniqueID();
    static int GetAndroidAPI();
    static bool checkPackageAppIsPresent(const std::string& package_name);
    static bool IsRunningOnMobile();
    static bool isAppleHomeIndicator() { return false; }
    // A touch's movement since the last frame, as the scrolling widgets read it (main_input.cpp).
    static engine::Vector2 FixTouchDelta(const engine::Touch& touch);

    // --- logging ---
    static void DebugLog(const std::string& text);
    static void DebugLogError(const std::string& text);
    static void DebugLogTest(const std::string& text, bool is_error);
    static void DrawLogs();

    // --- analytics (main_analytics.cpp; errors and resets in main_logs.cpp) ---
    static void AnalyticsErrors(const std::string& error_text);
    static void AnalyticsResetProfile(int complete_lvls);
    static bool IsCheatUsed();
    // The level events of `current_level`: at the race start and at its end.
    static void AnalyticsLevel(LevelStatus status, int points, bool is_ghost, const std::string& win_or_lose,
                               int dist_perc);
    static void AnalyticsLevelCompleteAttempts();
    static void AnalyticsScreenshotPosted(const std::string& share_type);
    static void AnalyticsAchComplete(int ach_id);
    static void AnalyticsSyncProfile(const std::string& sync_type);
    static void AnalyticsShowSaveFuelWindow(int fuel_used_perc);
    static void AnalyticsBannerClick(const std::string& click_window);
    static void AnalyticsRewarded(const std::string& rewarded_type);
    static void AnalyticsCrossPromo(const std::string& event_type);
    static void Clicked_Rate_Us(int stars);

    // --- profile ---
    static int GET_SecurePlayersPrefs(const std::string& key, int default_value);
    static void SET_SecurePlayersPrefs(const std::string& key, int value);
    static int GET_NormalPlayersPrefsInt(const std::string& key, int default_value);
    static std::string GET_NormalPlayersPrefsString(const std::string& key, const std::string& default_value);
    static void SET_NormalPlayersPrefsString(const std::string& key, const std::string& value);
    static bool HAS_KeyPlayersPrefs(const std::string& key);
    static void DELETE_KeyPlayerPrefs(const std::string& key);
    static void DELETE_ALLPlayerPrefs();
    static void SAVE_PlayerPrefs();
    static std::string CalculateFastHash(std::string_view read);
    static std::string SecureHashOf(int value);
    // Once the profile is open: when every secure value it holds fails its check at once, the
    // secret is not the one they were sealed with (not tampering). Logged; the run then plays on
    // an in-memory copy, so the stored values stay as they are for the right secret. False then.
    static bool CheckProfileSecret();

    // Every static back to its default, as at the start of a run.
    static void ResetStatics();

private:
    bool is_winter_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::GFX> {
    static constexpr std::pair<game::GFX, const char*> values[] = {
        {game::GFX::LOW, "LOW"}, {game::GFX::HIGH, "HIGH"}, {game::GFX::ULTRA, "ULTRA"}};
};
