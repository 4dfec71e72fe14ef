#pragma once
// Screenshoter: the race shot and the garage photo, their previews and their sharing. At the
// finish the race camera's view is drawn once off screen with the game's logo over it; the
// results window shows it small, pops it in, and enlarges it with its share buttons. In the
// garage the photo mode hides the interface and keeps the screen. Sharing writes the PNG to
// the cache folder; "to disk" copies it into the player's pictures folder, the social targets
// open their web share pages in the browser with the game's words.
#include <filesystem>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace game {

class Menu;

enum class ShareType { to_disk = 0, to_vk = 1, to_facebook = 2, to_twitter = 3 };
const char* ShareName(ShareType type);

struct ScreenshoterState {
    std::string social_text = "Rotten Road";
    bool is_already_screenshoted_in_race = false;
    int shot_scene = 0;          // the level load the flag belongs to: a restart or a new race clears it
    engine::Image race_shot;     // the finish's picture, at the screen's size
    engine::Image garage_photo;  // the garage's
    engine::Vector3 complete_last_pos{0, 0, 0};
    float additional_delay_animation = 0.7f;
    engine::RoutineHandle co_animate;
    std::filesystem::path last_shared_file;  // the cache copy of the last share
    std::filesystem::path last_saved_picture;
};

class Screenshoter {
public:
    static ScreenshoterState state;
    static inline std::string& social_text = state.social_text;
    static inline bool& is_already_screenshoted_in_race = state.is_already_screenshoted_in_race;
    static constexpr const char* kRaceShotTexture = "race_shot";
    static constexpr const char* kGaragePhotoTexture = "garage_photo";
    static constexpr const char* kShareFileName = "rotten_road_img.png";

    // The finish asks for the race shot; only its first request in a race is taken.
    static void CreateRaceShot();
    // The garage photo: interface hidden for a frame, the whole screen kept (take_photo_action).
    static void CreateGaragePhoto(Menu& menu);
    static void ShowInGarage(Menu& menu);
    static void ShowInCompleteSmallPreview(Menu& menu);
    static void ShowInCompleteBigPreview(Menu& menu);
    static void HideInComplete(Menu& menu);
    // Shows the image on the renderer (when given) at `height`, as wide as the image's shape.
    static void PreviewScaler(engine::GameObject* preview, float height, const engine::Image* image,
                              const char* texture);
    static void StopAnimateElement(Menu& menu);
    // False (logged) when there is no picture or it cannot be written.
    static bool Share(Menu& menu, ShareType type);
    static void ScreenshotSaved(ShareType type);
    // The web page a social target shares through, with the text.
    static std::string ShareAddress(ShareType type, const std::string& text);

    static void ResetStatics() { state = {}; }
};

}  // namespace game
