#pragma once
// RatingController: the leaderboard window. Five tabs (grand total, zombies, birds, flips,
// survival) by two segments (the world, the player's country), each list cached for a minute of
// game time; eleven rows shown at a time in three text columns with a flag per row, the
// player's own row in orange, and a scroll by finger, mouse drag or wheel.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/online/BridgePHP.h"
#include "game/ui/LevelTasks.h"

namespace game {

enum class RatingTab { grand_total = 0, kill_zombies = 1, kill_birds = 2, flips = 3, survive = 4 };
enum class RatingSegment { all_world = 0, local = 1 };

class RatingController : public engine::Component {
public:
    static constexpr int kTabs = 5;
    static constexpr int kSegments = 2;
    static constexpr int kVisibleRows = 11;
    static constexpr float kRowStep = 0.405f;
    static constexpr float kFreshSeconds = 60;
    static constexpr const char* orange_color = "#F75C32";

    static engine::Ref<RatingController> I;
    static bool is_loading;

    // Scene references.
    engine::Ref<engine::TextMesh> r_pos, r_name, r_points;
    std::vector<engine::Ref<TabItem>> tab_items;
    engine::Color tab_active{1.0f, 0.56f, 0.1f, 1};
    engine::Color tab_inactive{0.35f, 0.35f, 0.4f, 1};
    std::vector<engine::Ref<engine::MeshRenderer>> segment_renderers;  // world, local
    engine::Ref<engine::TextMesh> local_segment_textmesh;
    engine::Ref<engine::GameObject> loading_go;
    engine::Ref<engine::TextMesh> error_label;
    engine::Ref<engine::GameObject> flag_prefab;
    engine::Ref<engine::Transform> flag_container;
    engine::Ref<engine::GameObject> google_play_rating_butt, game_center_rating_butt;
    engine::Ref<engine::Transform> scroll_point;
    float scroll_top_pos = 0;
    float scroll_bottom_pos = -4;
    float speedFactor = 10;

    // The lists by tab and segment, and when each arrived (game time; 0: never).
    std::array<std::array<std::vector<Rating>, kSegments>, kTabs> rating{};
    std::array<std::array<float, kSegments>, kTabs> rating_load_time{};
    RatingTab current_tab = RatingTab::grand_total;
    RatingSegment current_segment = RatingSegment::all_world;
    bool is_init_complete = false;
    float rating_scroll = 0;
    float scroll_mult_count = 1;
    float deltaY = 0;

    static void Fields(engine::FieldList<RatingController>& f);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void InitSegment();
    void ChangeTab(int tab);
    void ChangeSegment(int segment);
    void UpdateFilterGUI();
    void LoadRating(RatingTab tab, RatingSegment segment);
    // The bridge hands a received list over here.
    void LoadRatingFromWWW(int tab, int segment, const std::vector<Rating>& list);
    void CleanRating();
    void FillRatingPanel();
    void processTouchInput();

    // The scroll speed factor for a list of n rows.
    static float ScrollMultiplier(size_t n);
    static void ResetStatics();

private:
    const std::vector<Rating>* CurrentList() const;
    bool PointerOverList(const engine::Vector2& screen) const;
    float spinner_angle_ = 0;
    float last_mouse_y_ = 0;
};

// The flag image of a country for a row, by its texture name; empty when there is none.
std::string CountryFlagTexture(int country_id);
// A copy of `prefab` under `container`, at its template's place moved by `offset` in the
// container's space, showing the country's flag; null without a flag image.
engine::GameObject* PlaceFlag(engine::GameObject* prefab, engine::Transform* container,
                              const engine::Vector3& offset, int country_id);

}  // namespace game

namespace game {

// --- the bridge's side (LeaderboardBridge.cpp) ---
// A LOAD_RATING reply's list for the window, by the request's tab and segment; a list the window
// cannot take is the error "ERROR_UNKNOWN" of the leaderboard.
void ApplyRatingReply(const std::vector<std::string>& param, const std::vector<Rating>& list,
                      std::optional<BridgeError>& error);
// A server copy of the progress arrived: the choice opens at once over the windows it may cover.
void OnServerSaveArrived();
// A request's error in the label of the screen that asked: the leaderboard's, the replay list's,
// the halloween list's, or the results' survival list when `results_list`.
void ShowBridgeErrorLabel(const BridgeError& error, bool results_list);
// A text object of the persistent interface by its name (inactive ones too); null when none.
engine::TextMesh* FindInterfaceLabel(const std::string& name);

}  // namespace game
