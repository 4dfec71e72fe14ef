#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/ui/HelpItem.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Zombie.h"

namespace app {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr uint32_t kRoadMask = 1u << game::Zombie::kGroundLayer;
// Rays come down from this far above the car, so a climb ahead is still below their start.
constexpr float kRayAbove = 25;
constexpr float kRayLength = 90;
// Scanning ahead for where the road stops: how far and how finely.
constexpr float kGapScan = 150;
constexpr float kGapStep = 2;
// A road that falls more than this from one sample to the next is a pit, not a slope.
constexpr float kPitDrop = 8;
constexpr float kZombieSight = 60;  // m ahead
constexpr float kTankSight = 100;   // a tank stands out from further off
// Bombs are seen as far as the road is scanned for ravines, and within a car's height of the
// road it is on; bombs closer than this to each other are one row to jump.
constexpr float kBombSight = 150;
constexpr float kBombBehind = -3;
constexpr float kBombHeight = 8;
constexpr float kBombRowGap = 6;
// A flight that comes down this near a bomb's middle lands on it: the bomb and the car are each
// a couple of metres long.
constexpr float kBombMargin = 3;
// A flight that comes down on the kicker before the bombs is as bad: the car rolls on into them.
constexpr float kBombShort = 3;
constexpr float kFlightHorizon = 6;  // s of a flight followed ahead
// Standing this slowly this long under the throttle is being stuck.
constexpr float kStallSpeed = 3;  // km/h
constexpr double kStallSeconds = 1;
constexpr float kCrestLook = 40;        // m ahead a crest is looked for
constexpr double kZombieRefresh = 0.5;  // s between looks for zombies that joined the road
// A run without a script ends this long after the results window opens (its coins have counted
// up by then), or after the race is over when none opens.
constexpr double kQuitAfterResults = 3;
constexpr double kQuitAfterOver = 30;
// The bot's fingers are numbered clear of a script's.
constexpr int kFirstFinger = 1000;

std::optional<float> RoadHeight(float x, float above, float z) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Vector3(x, above, z), engine::Vector3(0, -1, 0), &hit, kRayLength,
                                  kRoadMask))
        return std::nullopt;
    return hit.point.y;
}

float SlopeDeg(float rise, float run) {
    return std::atan2(rise, run) * kRadToDeg;
}

TutorialAsk AskOfPage() {
    game::Menu* menu = game::Menu::I.get();
    const int page = game::Menu::auto_tutorial_index;
    if (!menu || !menu->IsHelpIndex(page) || game::Menu::timer_show_tutorial > 0) return TutorialAsk::None;
    switch (menu->help_items[static_cast<size_t>(page)].type) {
        case game::HelpPage::accel:
        case game::HelpPage::fuel:
            return TutorialAsk::Throttle;
        case game::HelpPage::nitro:
            return TutorialAsk::Nitro;
        case game::HelpPage::tilt:
            return TutorialAsk::Tilt;
        case game::HelpPage::fire:
        case game::HelpPage::tramplin:
        case game::HelpPage::zombie_boss:
        case game::HelpPage::plasma_crystal:
            return TutorialAsk::Fire;
    }
    return TutorialAsk::None;
}

bool Heavy(game::ZombieType type) {
    switch (type) {
        case game::ZombieType::with_barrel:
        case game::ZombieType::fat:
        case game::ZombieType::with_shield:
            return true;
        default:
            return false;
    }
}

}  // namespace

void Autopilot::RefreshZombies() {
    zombies_.clear();
    for (game::Zombie* z : engine::FindObjectsOfType<game::Zombie>()) zombies_.emplace_back(z);
    bombs_.clear();
    for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("bomb")) bombs_.emplace_back(b);
    zombies_at_ = engine::Time::unscaledTime();
}

// The bombs on the road ahead, as a row: the nearest (it may lie just behind the car's middle
// while the car is over it) and the last one that follows it closely.
void Autopilot::LookAtBombs(const engine::Vector3& at, AutopilotView* view) const {
    std::vector<float> ahead;
    for (const auto& ref : bombs_) {
        engine::GameObject* b = ref.get();
        if (!b || !b->activeInHierarchy()) continue;
        const engine::Vector3 p = b->transform()->position();
        const float d = p.z - at.z;
        if (d > kBombBehind && d < kBombSight && std::abs(p.y - at.y) < kBombHeight) ahead.push_back(d);
    }
    if (ahead.empty()) return;
    std::sort(ahead.begin(), ahead.end());
    view->bomb_at = view->bomb_end = ahead.front();
    for (const float d : ahead) {
        if (d - view->bomb_end > kBombRowGap) break;
        view->bomb_end = d;
    }
}

void Autopilot::LookAtZombies(const game::CarController& car, AutopilotView* view) {
    const double now = engine::Time::unscaledTime();
    if (zombies_at_ < 0 || now - zombies_at_ > kZombieRefresh || now < zombies_at_) RefreshZombies();
    const engine::Vector3 at = car.transform()->position();
    for (const auto& ref : zombies_) {
        game::Zombie* z = ref.get();
        if (!z || !z->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 p = z->ztr ? z->ztr->position() : z->transform()->position();
        const float ahead = p.z - at.z;
        // Behind the bonnet, far off, or not on the road the car is on (over a ravine, on a ledge).
        const bool tank = z->type == game::ZombieType::tank;
        if (ahead < 1 || ahead > (tank ? kTankSight : kZombieSight) || std::abs(p.y - at.y) > 6) continue;
        if (tank) view->tank_at = std::min(view->tank_at, ahead);
        if (ahead > kZombieSight) continue;
        if (ahead < view->zombie_at) {
            view->zombie_at = ahead;
            view->zombie_heavy = Heavy(z->type);
        }
    }
}

bool Autopilot::Look(AutopilotView* view) {
    game::CarController* car = game::CarController::I.get();
    if (!car || !car->rb || car->in_garage() || car->is_ghost) return false;
    if (game::CarController::is_gameover || game::Menu::is_paused) return false;
    // Only the race's own screen and its help pages take the race buttons; any other window (an
    // intro, the results) is the menus' business.
    const std::string window = game::Menu::CurrentWindowName();
    if (window != "w_gameplay" && window != "w_help") return false;
    AutopilotView v;
    const engine::Transform* t = car->transform();
    const engine::Vector3 pos = t->position();
    const engine::Vector3 f = t->forward();
    v.pitch = std::atan2(f.y, f.z) * kRadToDeg;
    v.spin = -car->rb->angularVelocity().x * kRadToDeg;
    v.wheels = car->wheels_count();
    for (const auto& w : car->wheels) v.wheels_down += w.floorcontact ? 1 : 0;
    const engine::Vector3 vel = car->rb->velocity();
    v.speed_kmh = vel.z * 3.6f;
    v.fuel = car->fuel;
    v.nitro = car->is_nitro ? car->nitro : 0;
    v.has_gun = car->is_gun;
    v.ammo = car->GunAmmo;
    v.tutorial = AskOfPage();

    const float above = pos.y + kRayAbove;
    const auto road = [&](float z) { return RoadHeight(pos.x, above, z); };
    const auto back = road(pos.z - 2), front = road(pos.z + 2);
    if (back && front) v.slope_here = SlopeDeg(*front - *back, 4);
    const auto near = road(pos.z + 3), far = road(pos.z + 15);
    if (near && far) v.slope_ahead = SlopeDeg(*far - *near, 12);
    if (back && front) {
        const float per_metre = (*front - *back) / 4;
        for (float d = 10; d <= kCrestLook; d += 5)
            if (const auto h = road(pos.z + d))
                v.crest_drop = std::max(v.crest_drop, *front + per_metre * (d - 2) - *h);
    }
    if (car->finish_collider && car->level_length > 0)
        v.finish_at = static_cast<float>(car->level_length) - pos.z;
    // Where the road stops: no road under a sample, or a fall too deep to be a slope. The end of
    // the road past the finish is no ravine to run at, and neither is a road with no far side in
    // sight (a generated road not yet laid that far).
    std::optional<float> last = road(pos.z);
    for (float d = kGapStep; d <= kGapScan; d += kGapStep) {
        const auto h = RoadHeight(pos.x, std::max(above, last.value_or(pos.y) + kRayAbove), pos.z + d);
        if (!h || (last && *last - *h > kPitDrop)) {
            v.gap_at = d;
            // Its far side: after nothing, the first road; after a fall, where the road comes
            // back within reach of the near edge's height.
            for (float e = d + kGapStep; e <= d + kGapScan; e += kGapStep) {
                const auto far =
                    RoadHeight(pos.x, std::max(above, last.value_or(pos.y) + kRayAbove), pos.z + e);
                if (far && (!h || !last || *last - *far < kPitDrop)) {
                    v.gap_length = e - d;
                    break;
                }
            }
            break;
        }
        last = h;
    }
    if (v.gap_at > v.finish_at || !std::isfinite(v.gap_length)) v.gap_at = kNoGap;
    // In the air: follow the fall until it meets the road, for the slope it comes down on. A
    // fall that comes down from over a ravine on the far side's very edge (it is followed in
    // steps of a few metres, so the edge is as good as the wall) is short; one still high when
    // the horizon is reached is judged again on a later frame.
    std::optional<float> landing_z;
    if (v.wheels_down == 0) {
        const engine::Vector3 g = engine::Physics::gravity();
        bool over_nothing = false;
        for (float s = 0.1f; s <= kFlightHorizon; s += 0.1f) {
            const engine::Vector3 p = pos + vel * s + g * (0.5f * s * s);
            const auto h = RoadHeight(pos.x, std::max(above, p.y + kRayAbove), p.z);
            const bool came_over_nothing = over_nothing;
            over_nothing = !h;
            if (!h || p.y - 1.0f > *h) continue;
            v.landing_short = came_over_nothing;
            landing_z = p.z;
            const auto a = RoadHeight(pos.x, p.y + kRayAbove, p.z - 2),
                       b = RoadHeight(pos.x, p.y + kRayAbove, p.z + 2);
            if (a && b) v.landing_slope = SlopeDeg(*b - *a, 4);
            v.landing_in = s;
            break;
        }
    }
    LookAtZombies(*car, &v);
    LookAtBombs(pos, &v);
    if (landing_z && std::isfinite(v.bomb_at)) {
        const float down = *landing_z - pos.z;
        v.landing_on_bombs = down > v.bomb_at - kBombShort && down < v.bomb_end + kBombMargin;
    }
    *view = v;
    return true;
}

void Autopilot::Press(engine::RawInput& raw, const game::Button& button, int finger) {
    game::Menu* menu = game::Menu::I.get();
    if (!menu || !menu->cam_menu || !button.col || !button.trans ||
        !button.trans->gameObject()->activeInHierarchy())
        return;
    const engine::Transform* t = button.col->transform();
    const engine::Vector3 p = menu->cam_menu->WorldToScreenPoint(t->TransformPoint(button.col->center));
    raw.fingers[finger] = engine::Vector2(p.x, p.y);
}

// The window a race opens with before the car may go (the second intro) asks for a tap on its
// button; a run without a script has nobody else to give it.
void Autopilot::AnswerIntro(engine::RawInput& raw) {
    game::Menu* menu = game::Menu::I.get();
    if (inner_ || !menu || !menu->cam_menu || game::Menu::CurrentWindowName() != "w_intro_2") return;
    engine::GameObject* go = engine::GameObject::Find("intro_2_go");
    if (!go || !go->activeInHierarchy()) return;
    // Down on one frame, up on the next: a tap.
    if (intro_finger_down_) {
        intro_finger_down_ = false;
        return;
    }
    const auto* col = go->GetComponent<engine::Collider>();
    const engine::Vector3 at =
        col ? go->transform()->TransformPoint(col->center) : go->transform()->position();
    const engine::Vector3 p = menu->cam_menu->WorldToScreenPoint(at);
    raw.fingers[kFirstFinger + 4] = engine::Vector2(p.x, p.y);
    intro_finger_down_ = true;
}

void Autopilot::Trace(const AutopilotView& v) const {
    static const bool on = std::getenv("RR_AUTOPILOT_TRACE") != nullptr;
    if (!on || frames_driven_ % 6 != 0) return;
    const game::CarController* car = game::CarController::I.get();
    const engine::Vector3 p = car->transform()->position();
    std::fprintf(
        stderr,
        "ap t=%.2f z=%.1f y=%.1f pitch=%.0f spin=%.0f wh=%d/%d v=%.0f here=%.0f ahead=%.0f crest=%.1f "
        "gap=%.0f/%.0f bomb=%.0f/%.0f fin=%.0f land=%.0f/%.1f%s%s zb=%.0f%s tank=%.0f ammo=%d nit=%.0f "
        "fuel=%.0f tut=%d -> T%d N%d F%d "
        "tilt%d shot=%s%s\n",
        engine::Time::time(), p.z, p.y, v.pitch, v.spin, v.wheels_down, v.wheels, v.speed_kmh, v.slope_here,
        v.slope_ahead, v.crest_drop, v.gap_at, v.gap_length, v.bomb_at, v.bomb_end, v.finish_at,
        v.landing_slope, v.landing_in, v.landing_short ? "short" : "", v.landing_on_bombs ? "bombs" : "",
        v.zombie_at, v.zombie_heavy ? "!" : "", v.tank_at, v.ammo, v.nitro, v.fuel,
        static_cast<int>(v.tutorial), last_.throttle, last_.nitro, last_.fire, last_.tilt,
        car->last_fire_target_name.c_str(), car->last_fire_landed ? "" : "(missed)");
}

// RR_AUTOPILOT_TRACE=1: at the moment the car is wrecked, what stood around it, so a trace says
// what did it (a bomb, a tank's blast, the roof).
void Autopilot::TraceWreck() {
    static const bool on = std::getenv("RR_AUTOPILOT_TRACE") != nullptr;
    game::CarController* car = game::CarController::I.get();
    if (!on || !car || car->in_garage()) return;
    if (!car->is_wheels_destroyed) {
        wreck_traced_ = false;
        return;
    }
    if (wreck_traced_) return;
    wreck_traced_ = true;
    const engine::Vector3 at = car->transform()->position();
    std::fprintf(stderr, "ap wreck t=%.2f z=%.1f y=%.1f angle=%.0f v=%.0f\n", engine::Time::time(), at.z,
                 at.y, car->angle_forward, car->rb ? car->rb->velocity().z * 3.6f : 0.0f);
    for (game::Zombie* z : engine::FindObjectsOfType<game::Zombie>()) {
        const engine::Vector3 p = z->ztr ? z->ztr->position() : z->transform()->position();
        if (std::abs(p.z - at.z) < 12)
            std::fprintf(stderr, "ap wreck   zombie %d at dz=%.1f dy=%.1f\n", static_cast<int>(z->type),
                         p.z - at.z, p.y - at.y);
    }
    for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("bomb")) {
        const engine::Vector3 p = b->transform()->position();
        if (std::abs(p.z - at.z) < 12)
            std::fprintf(stderr, "ap wreck   bomb at dz=%.1f dy=%.1f\n", p.z - at.z, p.y - at.y);
    }
}

// How fast the gauge falls while the throttle alone is held (nitro burns its own tank), and so
// how many seconds of throttle are left.
void Autopilot::WatchFuel(double now, AutopilotView* view) {
    const bool burning = last_.throttle && !last_.nitro;
    if (burning && last_fuel_ >= 0 && now > last_fuel_at_ && view->fuel < last_fuel_)
        fuel_rate_ = static_cast<float>((last_fuel_ - view->fuel) / (now - last_fuel_at_));
    last_fuel_ = view->fuel;
    last_fuel_at_ = now;
    if (fuel_rate_ > 0) view->fuel_seconds = view->fuel / fuel_rate_;
}

void Autopilot::Poll(engine::RawInput& raw) {
    TraceWreck();
    if (inner_) {
        inner_->Poll(raw);
    } else {
        // Alone, the bot is the only hand: nothing is held but what it holds this frame.
        raw.fingers.clear();
        raw.keys.clear();
        raw.text.clear();
        raw.acceleration = engine::Vector3(0, 0, 0);
    }
    AnswerIntro(raw);
    AutopilotView view;
    if (!Look(&view)) {
        last_ = {};
        // A run of the bot alone ends once its race is over and settled: its results window has
        // counted up (or, should none come, after a long wait).
        game::CarController* car = game::CarController::I.get();
        const bool over = car && !car->in_garage() && game::CarController::is_gameover;
        const bool results = over && game::Menu::CurrentWindowName() == "w_complete";
        const double now = engine::Time::unscaledTime();
        if (!over) over_since_ = -1;
        if (!results) results_since_ = -1;
        if (over && over_since_ < 0) over_since_ = now;
        if (results && results_since_ < 0) results_since_ = now;
        if (!inner_ && ((results && now - results_since_ > kQuitAfterResults) ||
                        (over && now - over_since_ > kQuitAfterOver)))
            engine::Application::Quit(0);
        return;
    }
    over_since_ = results_since_ = -1;
    frames_driven_++;
    const double now = engine::Time::time();
    if (std::abs(view.speed_kmh) > kStallSpeed || !last_.throttle) still_since_ = now;
    view.stalled = now - still_since_ > kStallSeconds;
    WatchFuel(now, &view);
    last_ = DecideControls(view);
    Trace(view);
    game::Menu* menu = game::Menu::I.get();
    if (!menu) return;
    if (last_.throttle) Press(raw, menu->butt_accel, kFirstFinger);
    if (last_.nitro) Press(raw, menu->butt_nitro, kFirstFinger + 1);
    if (last_.fire) Press(raw, menu->butt_fire, kFirstFinger + 2);
    if (game::Main::isTiltWithButtons) {
        if (last_.tilt > 0) Press(raw, menu->butt_tilt_left, kFirstFinger + 3);
        if (last_.tilt < 0) Press(raw, menu->butt_tilt_right, kFirstFinger + 3);
    } else {
        // The accelerometer: tipping the device left lifts the nose.
        raw.acceleration = engine::Vector3(-0.35f * static_cast<float>(last_.tilt), 0, 0);
    }
}

}  // namespace app
