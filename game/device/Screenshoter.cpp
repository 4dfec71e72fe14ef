// Screenshoter: taking the two pictures, showing them, and sharing them.
#include "game/device/Screenshoter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DateTime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Share.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/objDestructorHints.h"

namespace game {

ScreenshoterState Screenshoter::state;

namespace {

// The page the social targets link to with the picture's words.
constexpr const char* kGamePage = "https://rottenroad.example/";

engine::GameObject* FindUnder(const engine::Ref<WindowGUI>& window, const std::string& name) {
    if (!window) return nullptr;
    for (engine::Transform* t : window->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

engine::Pixels ToPixels(const engine::Image& image) {
    engine::Pixels pixels(image.width, image.height);
    for (size_t p = 0; p < static_cast<size_t>(image.width) * image.height; ++p) {
        pixels.rgba[p * 4] = image.rgb[p * 3];
        pixels.rgba[p * 4 + 1] = image.rgb[p * 3 + 1];
        pixels.rgba[p * 4 + 2] = image.rgb[p * 3 + 2];
        pixels.rgba[p * 4 + 3] = 255;
    }
    return pixels;
}

std::string Translated(const std::string& key) {
    return Translate::I ? Translate::I->DoTranslate(key) : key;
}

constexpr int kButtonLayer = 8;

engine::GameObject* Piece(const std::string& name, engine::Transform* parent, const engine::Vector3& position,
                          const engine::Vector3& scale) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->set_localPosition(position);
    go->transform()->set_localScale(scale);
    go->set_layer(kButtonLayer);
    return go;
}

void Picture(engine::GameObject* go, const std::string& material) {
    auto* ren = go->AddComponent<engine::MeshRenderer>();
    ren->mesh = engine::MeshKind::Quad;
    ren->sharedMaterial = engine::Resources::Load<engine::Material>(material);
}

void Pressable(engine::GameObject* go) {
    go->AddComponent<engine::BoxCollider>()->size = engine::Vector3(1, 1, 0.1f);
}

// A command button as the windows have them: its plate and its word.
engine::GameObject* CommandButton(const std::string& name, engine::Transform* parent, const std::string& key,
                                  const engine::Vector3& position, float width) {
    engine::GameObject* button = Piece(name, parent, position, engine::Vector3(width, 0.72f, 1));
    Pressable(button);
    engine::GameObject* img =
        Piece("img", button->transform(), engine::Vector3(0, 0, 0), engine::Vector3(1, 1, 1));
    Picture(img, "button_wide");
    engine::GameObject* label = Piece("label", button->transform(), engine::Vector3(0, 0, -0.05f),
                                      engine::Vector3(1 / width, 1 / 0.72f, 1));
    auto* text = label->AddComponent<engine::TextMesh>();
    text->set_text(Translated(key));
    text->characterSize = 0.3f;
    text->font = "DejaVuSans-Bold";
    return button;
}

engine::GameObject* FindChildNamed(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

// The results window's preview and the enlarged view's buttons, made once: the window's layout
// leaves their place free (beside the panel's title, and under the enlarged picture).
void EnsureResultsPieces(Menu& menu) {
    if (!menu.w_complete || FindChildNamed(menu.w_complete->gameObject(), "complete_screenshot_preview"))
        return;
    engine::GameObject* preview = Piece("complete_screenshot_preview", menu.w_complete->transform(),
                                        engine::Vector3(5.9f, 3.3f, -0.4f), engine::Vector3(3.2f, 1.8f, 1));
    Picture(preview, "race_shot");
    Pressable(preview);
    preview->SetActive(false);
    if (!menu.complete_screenshot_block) return;
    engine::Transform* block = menu.complete_screenshot_block->transform();
    // One row under the enlarged picture, inside the panel.
    CommandButton("complete_photo_back", block, "BACK", engine::Vector3(-3.7f, -3.1f, -0.45f), 1.7f);
    CommandButton("screenshot_to_disk", block, "SHARE_SAVE", engine::Vector3(-1.9f, -3.1f, -0.45f), 1.7f);
    CommandButton("screenshot_to_vk", block, "SHARE_VK", engine::Vector3(-0.3f, -3.1f, -0.45f), 1.2f);
    CommandButton("screenshot_to_facebook", block, "SHARE_FACEBOOK", engine::Vector3(1.45f, -3.1f, -0.45f),
                  1.9f);
    CommandButton("screenshot_to_twitter", block, "SHARE_TWITTER", engine::Vector3(3.55f, -3.1f, -0.45f),
                  2.0f);
}

// The game's logo over the race shot: the name in the game's orange at the view's top left.
engine::GameObject* MakeLogo(engine::Camera& camera) {
    engine::GameObject* logo = engine::GameObject::Create("main_logo");
    logo->transform()->SetParent(camera.transform(), false);
    auto* text = logo->AddComponent<engine::TextMesh>();
    text->set_text("ROTTEN ROAD");
    text->characterSize = 0.45f;
    text->anchor = engine::TextAnchor::UpperLeft;
    text->color = engine::Color(1.0f, 0.62f, 0.12f, 1);
    logo->set_layer(camera.gameObject()->layer());
    // 5 units along the ray through the view's top-left corner, then a little down and further on.
    const engine::Ray ray =
        camera.ScreenPointToRay(engine::Vector3(0, static_cast<float>(engine::Screen::height()), 0));
    const engine::Vector3 at = ray.origin + ray.direction() * 5.0f + engine::Vector3(0.3f, -0.7f, 0.5f);
    logo->transform()->set_position(at);
    logo->transform()->set_rotation(camera.transform()->rotation());
    return logo;
}

// The photo mode's pieces, made once: the logo over the scene, the photo's preview and its
// share button.
void EnsureGaragePieces(Menu& menu) {
    if (!menu.w_take_photo || FindChildNamed(menu.w_take_photo->gameObject(), "vr_logo")) return;
    engine::Transform* window = menu.w_take_photo->transform();
    engine::GameObject* logo =
        Piece("vr_logo", window, engine::Vector3(0, 3.6f, -0.3f), engine::Vector3(1, 1, 1));
    auto* text = logo->AddComponent<engine::TextMesh>();
    text->set_text("ROTTEN ROAD");
    text->characterSize = 0.7f;
    text->font = "DejaVuSans-Bold";
    text->color = engine::Color(1.0f, 0.62f, 0.12f, 1);
    engine::GameObject* block =
        Piece("screenshot_preview_block", window, engine::Vector3(0, 0, -0.5f), engine::Vector3(1, 1, 1));
    engine::GameObject* frame =
        Piece("frame", block->transform(), engine::Vector3(0, 0.4f, 0.02f), engine::Vector3(1, 1, 1));
    Picture(frame, "ui_panel");
    engine::GameObject* preview = Piece("screenshot_preview", block->transform(), engine::Vector3(0, 0.4f, 0),
                                        engine::Vector3(8.5f, 4.8f, 1));
    Picture(preview, "garage_photo");
    block->SetActive(false);
    engine::GameObject* share =
        Piece("garage_share_button", window, engine::Vector3(5.6f, -3.9f, -0.6f), engine::Vector3(1, 1, 1));
    CommandButton("screenshot_to_disk", share->transform(), "SHARE_SAVE", engine::Vector3(0, 0, 0), 2.4f);
    share->SetActive(false);
}

engine::Routine AnimateElementScale(engine::Ref<engine::Transform> element, float speed,
                                    engine::Ref<engine::GameObject> show, float delay) {
    if (delay > 0) {
        const float until = engine::Time::realtimeSinceStartup() + delay;
        while (engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame();
        SoundScript::PlaySound(SoundScript::Photo);
        if (element) element->gameObject()->SetActive(true);
    }
    if (!element) co_return;
    const engine::Vector3 s = element->localScale();
    for (float t = 0; t < 1 && element;) {
        const float dt = engine::Time::unscaledDeltaTime();
        const engine::Vector3 now = element->localScale();
        const float k = std::clamp(7 * dt, 0.0f, 1.0f);
        element->set_localScale(
            engine::Vector3(now.x + (1.3f * s.x - now.x) * k, now.y + (1.3f * s.y - now.y) * k, now.z));
        t += dt * speed;
        co_await engine::NextFrame();
    }
    if (show) show->SetActive(true);
}

engine::Routine GaragePhoto(engine::Ref<Menu> menu_ref) {
    Menu* menu = menu_ref.get();
    if (!menu) co_return;
    engine::GameObject* back = FindUnder(menu->w_take_photo, "photo_back");
    engine::GameObject* shutter = FindUnder(menu->w_take_photo, "take_photo_action");
    SetActive(FindUnder(menu->w_take_photo, "vr_logo"), true);
    SetActive(back, false);
    SetActive(shutter, false);
    SetActive(menu->fps_counter.get(), false);
    SetActive(menu->bridge_loading.get(), false);
    bool taken = false;
    engine::ScreenCapture::RequestScreen([&taken](const engine::Image& image) {
        Screenshoter::state.garage_photo = image;
        if (!image.rgb.empty())
            engine::Texture::SetRuntime(Screenshoter::kGaragePhotoTexture, ToPixels(image));
        taken = true;
    });
    // The frame is drawn with the interface hidden; its picture arrives once it is.
    for (int frames = 0; !taken && frames < 10; ++frames) co_await engine::NextFrame();
    menu = menu_ref.get();
    if (!menu) co_return;
    SetActive(back, true);
    SetActive(menu->fps_counter.get(), Main::isFPS);
    const float until = engine::Time::realtimeSinceStartup() + 0.5f;
    while (engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame();
    menu = menu_ref.get();
    if (!menu) co_return;
    SoundScript::PlaySound(SoundScript::Photo);
    engine::GameObject* preview = FindUnder(menu->w_take_photo, "screenshot_preview");
    Screenshoter::PreviewScaler(preview, 4.8f, &Screenshoter::state.garage_photo,
                                Screenshoter::kGaragePhotoTexture);
    SetActive(FindUnder(menu->w_take_photo, "screenshot_preview_block"), true);
    SetActive(FindUnder(menu->w_take_photo, "vr_logo"), false);
    engine::GameObject* share = FindUnder(menu->w_take_photo, "garage_share_button");
    menu->StartRoutine(
        AnimateElementScale(engine::Ref<engine::Transform>(preview ? preview->transform() : nullptr), 1,
                            engine::Ref<engine::GameObject>(share), 0));
}

}  // namespace

const char* ShareName(ShareType type) {
    switch (type) {
        case ShareType::to_disk:
            return "to_disk";
        case ShareType::to_vk:
            return "to_vk";
        case ShareType::to_facebook:
            return "to_facebook";
        case ShareType::to_twitter:
            return "to_twitter";
    }
    return "to_disk";
}

void Screenshoter::CreateRaceShot() {
    // One shot per race: a race left or restarted before its results is a new load of its scene.
    const int scene = engine::SceneManager::GetActiveScene().id;
    if (state.shot_scene != scene) is_already_screenshoted_in_race = false;
    state.shot_scene = scene;
    if (is_already_screenshoted_in_race) return;
    engine::Camera* race = engine::Camera::main();
    if (!race || !CarController::I) return;
    is_already_screenshoted_in_race = true;
    // A camera of its own at the race camera's place, so the shot has no interface over it.
    engine::GameObject* holder = engine::GameObject::Create("screenshot_camera");
    holder->transform()->set_position(race->transform()->position());
    holder->transform()->set_rotation(race->transform()->rotation());
    auto* camera = holder->AddComponent<engine::Camera>();
    camera->fieldOfView = race->fieldOfView;
    camera->nearClipPlane = race->nearClipPlane;
    camera->farClipPlane = race->farClipPlane;
    camera->clearFlags = race->clearFlags;
    camera->backgroundColor = race->backgroundColor;
    camera->cullingMask = race->cullingMask;
    camera->orthographic = race->orthographic;
    camera->orthographicSize = race->orthographicSize;
    camera->set_enabled(false);  // drawn once, for the picture alone
    holder->set_layer(race->gameObject()->layer());
    engine::GameObject* logo = MakeLogo(*camera);
    engine::Ref<engine::GameObject> holder_ref(holder), logo_ref(logo);
    engine::ScreenCapture::RequestCamera(camera, [holder_ref, logo_ref](const engine::Image& image) {
        if (!image.rgb.empty()) {
            state.race_shot = image;
            engine::Texture::SetRuntime(kRaceShotTexture, ToPixels(image));
        }
        if (logo_ref) engine::Destroy(logo_ref.get());
        if (holder_ref) engine::Destroy(holder_ref.get());
    });
}

void Screenshoter::PreviewScaler(engine::GameObject* preview, float height, const engine::Image* image,
                                 const char* texture) {
    if (!preview) return;
    const engine::Image* shape = image;
    if (image && !image->rgb.empty() && texture) {
        if (auto* ren = preview->GetComponent<engine::Renderer>(); ren && ren->material())
            ren->material()->data.mainTexture = texture;
    }
    if (!shape || shape->height <= 0) shape = &state.race_shot;
    const float aspect = shape->height > 0
                             ? static_cast<float>(shape->width) / static_cast<float>(shape->height)
                             : static_cast<float>(engine::Screen::width()) /
                                   std::max(1.0f, static_cast<float>(engine::Screen::height()));
    const engine::Vector3 s = preview->transform()->localScale();
    preview->transform()->set_localScale(engine::Vector3(aspect * height, height, s.z));
}

void Screenshoter::ShowInCompleteSmallPreview(Menu& menu) {
    is_already_screenshoted_in_race = false;
    EnsureResultsPieces(menu);
    engine::GameObject* preview = FindUnder(menu.w_complete, "complete_screenshot_preview");
    if (!preview) return;
    SetActive(menu.complete_screenshot_block.get(), false);
    // Nothing drawn, nothing to show: a headless race has no picture.
    if (state.race_shot.rgb.empty()) {
        preview->SetActive(false);
        return;
    }
    preview->SetActive(false);
    PreviewScaler(preview, Main::aspect_ratio > 2 ? 1.5f : 1.8f, &state.race_shot, kRaceShotTexture);
    StopAnimateElement(menu);
    is_already_screenshoted_in_race = false;
    state.co_animate =
        menu.StartRoutine(AnimateElementScale(engine::Ref<engine::Transform>(preview->transform()), 1.5f,
                                              nullptr, state.additional_delay_animation));
}

void Screenshoter::ShowInCompleteBigPreview(Menu& menu) {
    if (!menu.complete_main_block || !menu.complete_main_block->activeInHierarchy()) return;
    engine::GameObject* preview = FindUnder(menu.w_complete, "complete_screenshot_preview");
    if (!preview) return;
    menu.complete_main_block->SetActive(false);
    const engine::Vector3 p = preview->transform()->localPosition();
    state.complete_last_pos = p;
    preview->transform()->set_localPosition(engine::Vector3(0, 0.4f, p.z));
    PreviewScaler(preview, Main::aspect_ratio < 1.35f ? 5.25f : 4.0f, nullptr, nullptr);
    StopAnimateElement(menu);
    state.co_animate = menu.StartRoutine(AnimateElementScale(
        engine::Ref<engine::Transform>(preview->transform()), 1.5f, menu.complete_screenshot_block, 0));
}

void Screenshoter::HideInComplete(Menu& menu) {
    SetActive(menu.complete_screenshot_block.get(), false);
    SetActive(menu.complete_main_block.get(), true);
    engine::GameObject* preview = FindUnder(menu.w_complete, "complete_screenshot_preview");
    if (!preview) return;
    StopAnimateElement(menu);
    preview->transform()->set_localPosition(state.complete_last_pos);
    PreviewScaler(preview, 2.21f, nullptr, nullptr);
}

void Screenshoter::StopAnimateElement(Menu& menu) {
    is_already_screenshoted_in_race = false;
    if (state.co_animate) menu.StopRoutine(state.co_animate);
    state.co_animate = {};
}

void Screenshoter::ShowInGarage(Menu& menu) {
    EnsureGaragePieces(menu);
    SetActive(FindUnder(menu.w_take_photo, "vr_logo"), true);
    SetActive(FindUnder(menu.w_take_photo, "screenshot_preview_block"), false);
    SetActive(FindUnder(menu.w_take_photo, "garage_share_button"), false);
    SetActive(FindUnder(menu.w_take_photo, "photo_back"), true);
    SetActive(FindUnder(menu.w_take_photo, "take_photo_action"), true);
    if (menu.w_take_photo) menu.w_take_photo->Show();
}

void Screenshoter::CreateGaragePhoto(Menu& menu) {
    menu.StartRoutine(GaragePhoto(engine::Ref<Menu>(&menu)));
}

std::string Screenshoter::ShareAddress(ShareType type, const std::string& text) {
    const std::string t = engine::UrlEncode(text), page = engine::UrlEncode(kGamePage);
    switch (type) {
        case ShareType::to_vk:
            return "https://vk.com/share.php?url=" + page + "&title=" + t;
        case ShareType::to_facebook:
            return "https://www.facebook.com/sharer/sharer.php?u=" + page + "&quote=" + t;
        case ShareType::to_twitter:
            return "https://twitter.com/intent/tweet?text=" + t + "&url=" + page;
        case ShareType::to_disk:
            break;
    }
    return {};
}

bool Screenshoter::Share(Menu& menu, ShareType type) {
    const bool garage = Menu::is_garage;
    const engine::Image& image = garage ? state.garage_photo : state.race_shot;
    if (image.rgb.empty()) {
        Main::DebugLogError("Screenshoter - texture is NULL.");
        return false;
    }
    (void)menu;
    social_text = garage ? Translated("SCREEN_GARAGE_" + std::to_string(engine::Random::Range(1, 4)))
                         : Translated("SCREEN_GAMEPLAY_" + std::to_string(engine::Random::Range(1, 6)));
    // The shared copy lives in the cache; a new share replaces it.
    const std::filesystem::path cache = engine::Application::temporaryCachePath();
    std::error_code ec;
    std::filesystem::create_directories(cache, ec);
    state.last_shared_file = cache / kShareFileName;
    if (!engine::WritePng(image, state.last_shared_file.string())) return false;
    if (type != ShareType::to_disk) {
        engine::Application::OpenURL(ShareAddress(type, social_text));
        engine::Log::Info(std::string("Share result: opened, selected app: ") + ShareName(type));
        ScreenshotSaved(type);
        return true;
    }
    const std::filesystem::path saved = engine::SaveToPictures(state.last_shared_file, "rotten-road");
    if (saved.empty()) return false;
    state.last_saved_picture = saved;
    engine::Log::Info("Share result: saved, selected app: " + saved.string());
    ScreenshotSaved(type);
    return true;
}

void Screenshoter::ScreenshotSaved(ShareType type) {
    if (!CarController::I) return;  // the garage shows nothing
    Main::allow_to_show_hint_on_gameover = true;
    CarController::I->ShowHint(Translated("SCREENSHOT_SAVED"), static_cast<int>(HintType::big));
    Main::AnalyticsScreenshotPosted(ShareName(type));
}

}  // namespace game
