#include "game/online/Leaderboard.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "protocol/Countries.h"

namespace game {

engine::Ref<RatingController> RatingController::I;
bool RatingController::is_loading = false;

void RatingController::ResetStatics() {
    I = {};
    is_loading = false;
}

// --- flags ---

std::string CountryFlagTexture(int country_id) {
    std::string code(protocol::CountryCode(country_id));
    if (code.empty()) return {};
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The flag images are found as textures by their code: a search root whose "textures" folder
    // is the installed flag folder, made once in the cache.
    static std::filesystem::path root;
    if (root.empty()) {
        root = engine::Application::temporaryCachePath() / "flag_textures";
        std::error_code ec;
        std::filesystem::create_directories(root, ec);
        const auto link = root / "textures";
        if (!std::filesystem::exists(link, ec))
            std::filesystem::create_directory_symlink(BridgePHP::FlagFolder(), link, ec);
        engine::Resources::AddSearchRoot(root);
    }
    if (!std::filesystem::exists(BridgePHP::FlagFolder() / (code + ".png"))) return {};
    return code;
}

engine::GameObject* PlaceFlag(engine::GameObject* prefab, engine::Transform* container,
                              const engine::Vector3& offset, int country_id) {
    if (!prefab || !container) return nullptr;
    const std::string texture = CountryFlagTexture(country_id);
    if (texture.empty()) return nullptr;
    engine::GameObject* flag = engine::Instantiate(prefab, container);
    flag->transform()->set_localPosition(prefab->transform()->localPosition() + offset);
    flag->transform()->set_localRotation(prefab->transform()->localRotation());
    flag->SetActive(true);
    if (auto* ren = flag->GetComponentInChildren<engine::MeshRenderer>(true))
        if (engine::Material* m = ren->material()) m->data.mainTexture = texture;
    return flag;
}

// --- the window ---

void RatingController::Awake() {
    I = this;
    // The platform's own leaderboards: this build's sign-in is the Google Play stand-in.
    if (google_play_rating_butt)
        google_play_rating_butt->SetActive(BridgePHP::sn == SN_PLATFORM::GOOGLE_PLAY);
    if (game_center_rating_butt) game_center_rating_butt->SetActive(false);
}

void RatingController::OnDestroy() {
    if (I.get() == this) I = {};
}

void RatingController::OnEnable() {
    if (scroll_point) scroll_point->gameObject()->SetActive(false);
    InitSegment();
    ChangeTab(static_cast<int>(current_tab));
    UpdateFilterGUI();
}

void RatingController::InitSegment() {
    if (is_init_complete) return;
    const std::string code = BridgePHP::GetCountryNameFromID(BridgePHP::player.country_id);
    if (local_segment_textmesh) local_segment_textmesh->set_text(code.empty() ? "??" : code);
    if (!code.empty()) is_init_complete = true;
}

void RatingController::ChangeTab(int tab) {
    if (!is_loading && tab >= 0 && tab < kTabs) {
        CleanRating();
        current_tab = static_cast<RatingTab>(tab);
        LoadRating(current_tab, current_segment);
    }
    for (const auto& item : tab_items) {
        if (!item) continue;
        engine::Transform* bg = item->transform()->Find("bg");
        if (!bg) continue;
        if (auto* ren = bg->gameObject()->GetComponent<engine::MeshRenderer>())
            if (engine::Material* m = ren->material())
                m->data.color = item->id == static_cast<int>(current_tab) ? tab_active : tab_inactive;
    }
}

void RatingController::ChangeSegment(int segment) {
    if (!is_loading && segment >= 0 && segment < kSegments) {
        CleanRating();
        current_segment = static_cast<RatingSegment>(segment);
        LoadRating(current_tab, current_segment);
    }
    UpdateFilterGUI();
}

void RatingController::UpdateFilterGUI() {
    for (size_t i = 0; i < segment_renderers.size(); ++i) {
        if (!segment_renderers[i]) continue;
        if (engine::Material* m = segment_renderers[i]->material())
            m->data.color =
                engine::Color(1, 1, 1, static_cast<int>(i) == static_cast<int>(current_segment) ? 1 : 0.2f);
    }
}

void RatingController::LoadRating(RatingTab tab, RatingSegment segment) {
    const auto t = static_cast<size_t>(tab), s = static_cast<size_t>(segment);
    const float loaded = rating_load_time[t][s];
    if (loaded != 0 && !rating[t][s].empty() && engine::Time::time() - loaded <= kFreshSeconds) {
        FillRatingPanel();
        return;
    }
    if (BridgePHP::I)
        BridgePHP::I->StartUser(WWW_MODE::LOAD_RATING, {std::to_string(static_cast<int>(current_tab)),
                                                        std::to_string(static_cast<int>(current_segment))});
}

void RatingController::LoadRatingFromWWW(int tab, int segment, const std::vector<Rating>& list) {
    if (tab < 0 || tab >= kTabs * kSegments) return;
    is_loading = false;
    // A tab past the grid's rows is no list of this window; a segment past its columns neither.
    if (tab >= kTabs || segment < 0 || segment >= kSegments) return;
    rating[tab][segment] = list;
    rating_load_time[tab][segment] = std::max(engine::Time::time(), 1e-6f);
    rating_scroll = 0;
    FillRatingPanel();
}

void RatingController::CleanRating() {
    for (auto* label : {&r_pos, &r_name, &r_points, &error_label})
        if (*label) (*label)->set_text("");
    if (!flag_container) return;
    const std::vector<engine::Transform*> flags = flag_container->children();
    // Out of the container at once, so the rows drawn next are its only children this frame.
    for (engine::Transform* flag : flags) {
        flag->SetParent(nullptr, false);
        engine::Destroy(flag->gameObject());
    }
}

const std::vector<Rating>* RatingController::CurrentList() const {
    const auto& list = rating[static_cast<size_t>(current_tab)][static_cast<size_t>(current_segment)];
    return list.empty() ? nullptr : &list;
}

float RatingController::ScrollMultiplier(size_t n) {
    if (n <= 13) return 0.1f;
    if (n <= 18) return 0.3f;
    if (n <= 25) return 0.5f;
    if (n <= 40) return 0.65f;
    return 1;
}

void RatingController::FillRatingPanel() {
    const std::vector<Rating>* list = CurrentList();
    if (!list) return;
    CleanRating();
    const size_t n = list->size();
    const float max_scroll = n > kVisibleRows ? static_cast<float>(n - kVisibleRows) : 0.0f;
    rating_scroll = std::clamp(rating_scroll, 0.0f, max_scroll);
    scroll_mult_count = ScrollMultiplier(n);

    const size_t first = static_cast<size_t>(rating_scroll);
    std::string pos, name, points;
    for (size_t k = 0; k < kVisibleRows && first + k < n; ++k) {
        const Rating& row = (*list)[first + k];
        const bool mine = BridgePHP::player.id != 0 && BridgePHP::player.id == row.id;
        const std::string open = mine ? std::string("<color=") + orange_color + ">" : "";
        const std::string close = mine ? "</color>\n" : "\n";
        if (BridgePHP::I && !BridgePHP::GetCountryNameFromID(row.country_id).empty() && flag_prefab)
            PlaceFlag(flag_prefab.get(), flag_container.get(),
                      engine::Vector3(0, -kRowStep * static_cast<float>(k), 0), row.country_id);
        pos += open + std::to_string(row.pos) + close;
        name += open + row.name + close;
        points += open + std::to_string(row.points) + close;
    }
    if (r_pos) r_pos->set_text(pos);
    if (r_name) r_name->set_text(name);
    if (r_points) r_points->set_text(points);

    if (!scroll_point) return;
    if (Menu::IsGamepadAvailable() || n <= kVisibleRows) {
        scroll_point->gameObject()->SetActive(false);
        return;
    }
    scroll_point->gameObject()->SetActive(true);
    const float v = std::clamp(rating_scroll / static_cast<float>(n - kVisibleRows), 0.0f, 1.0f);
    engine::Vector3 p = scroll_point->localPosition();
    p.y = scroll_top_pos + v * (scroll_bottom_pos - scroll_top_pos);
    scroll_point->set_localPosition(p);
}

bool RatingController::PointerOverList(const engine::Vector2& screen) const {
    if (!Menu::I || !Menu::I->cam_menu) return false;
    const engine::Ray ray = Menu::I->cam_menu->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0));
    return engine::Physics::Raycast(ray.origin, ray.direction(), nullptr, 40, Menu::I->raycastLayers.value);
}

void RatingController::processTouchInput() {
    if (engine::Input::touchCount() != 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved || !PointerOverList(touch.position)) return;
    deltaY = touch.deltaPosition.y * speedFactor * engine::Time::deltaTime() * Main::screen_touch_mult *
             scroll_mult_count;
    rating_scroll += deltaY;
    FillRatingPanel();
}

void RatingController::Update() {
    const bool loading = is_loading || BridgePHP::is_loading;
    if (loading_go) {
        loading_go->SetActive(loading);
        if (loading) {
            spinner_angle_ = std::fmod(spinner_angle_ - 150 * engine::Time::unscaledDeltaTime(), 360.0f);
            loading_go->transform()->set_localEulerAngles(engine::Vector3(0, 0, spinner_angle_));
        }
    }
    if (Menu::IsGamepadAvailable()) return;
    if (Main::isTouch) {
        processTouchInput();
        return;
    }
    const engine::Vector2 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButton(0) && PointerOverList(mouse)) {
        // The "Mouse Y" axis: a tenth per pixel moved since the last frame.
        const float axis = (mouse.y - last_mouse_y_) * 0.1f;
        if (axis != 0) {
            rating_scroll += 2 * axis * Main::screen_mouse_mult * scroll_mult_count;
            FillRatingPanel();
        }
    }
    last_mouse_y_ = mouse.y;
    const float wheel = engine::Input::mouseScrollDelta().y * 0.1f;
    if (std::abs(wheel) > 0.01f) {
        rating_scroll -= wheel * 20 * scroll_mult_count;
        FillRatingPanel();
    }
}

}  // namespace game
