#include "game/world/objDestructor.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {

namespace {
// The console and store builds place their birds over the road's centre line, lower on the
// first two levels, where the camera sits lower.
bool IsBirdPlacedPlatform() {
    return kBuildPlatform == SN_PLATFORM::WIN_STORE || kBuildPlatform == SN_PLATFORM::XBOX_CONSOLE ||
           kBuildPlatform == SN_PLATFORM::PLAY_STATION;
}
}  // namespace

void objDestructor::OnEnable() {
    curTime_ = 0;
    if (!is_bird) return;
    if (!bird_hidden_) {
        bird_hidden_ = true;
        trans_ = transform();
        if (IsBirdPlacedPlatform()) {
            engine::Vector3 p = trans_->position();
            p.x = 0;
            if (Main::current_level && Main::current_level->id == 1) p.y -= 0.75f;
            if (Main::current_level && Main::current_level->id == 2) p.y -= 0.2f;
            trans_->set_position(p);
        }
        // Read after the platform's shift, so the flight starts from the lowered height.
        start_height_ = trans_->position().y;
        gameObject()->SetActive(false);
        return;
    }
    flying_ = true;
}

void objDestructor::LateUpdate() {
    curTime_ += engine::Time::deltaTime();
    if (flying_ && trans_ && CarController::I) {
        // The rise is 0 up to 7 s, then linear: at 8 s it is (8 - 7) / 2 * 15 = 7.5, and from 9 s
        // it stays at 15.
        const float rise =
            std::clamp((curTime_ - kBirdRideSeconds) / kBirdRiseSeconds, 0.0f, 1.0f) * kBirdRise;
        const float z = CarController::I->transform()->position().z;
        trans_->set_position(engine::Vector3(0, start_height_ + rise, z));
    }
    if (curTime_ > timeToDestruct) engine::Destroy(gameObject());
}

}  // namespace game
