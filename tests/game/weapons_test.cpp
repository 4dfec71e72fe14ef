// The car's weapons: bursts fired from the fire button, the fan of aiming rays, the line of fire
// over the road, the machine gun's effects, the beams of the flamethrower and the electric arc,
// and the bullet trail and beam components on their own.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../engine/FakeHaptics.h"
#include "GameTestSupport.h"
#include "RaceTest.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/vehicle/F3DLightningEasy.h"
#include "game/world/objDestructorHints.h"
#include "game/world/objDestructorTrail.h"

namespace game {
namespace {

using engine::Vector3;

constexpr int kZombie = 11;
constexpr int kProps = 13;
constexpr int kRoad = 15;

// The tolerance holds for each axis on its own, so a point may be up to about 1.7 times that far
// away and still pass. These checks are non-fatal, and `what` tells apart the cases of a loop.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// Notes the real time of every activation of the object it sits on.
class ShownRecorder : public engine::Component {
public:
    // Belongs to the test and is set after AddComponent returns. Until then it is null, so an
    // activation during AddComponent is not noted.
    std::vector<float>* shown = nullptr;
    void OnEnable() override {
        if (shown) shown->push_back(engine::Time::realtimeSinceStartup());
    }
};

// A race with the machine gun fully upgraded: 40 bursts, the trails, the ground impact and the
// muzzle flash. The car stands still at the start line, the race clock running.
class WeaponsTest : public test::RaceTest {
protected:
    // The gun level is stored ahead of the race, because SetUp expects is_gun to be true already
    // when the base set-up returns.
    void BeforeRace() override { Main::SET_SecurePlayersPrefs(keys::Car(0, "gun"), 3); }
    void SetUp() override {
        test::RaceTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so without this check the
        // lines below would go on with a car that may not exist.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(car_->is_gun);
        car_->StartingRace();
    }
    void TearDown() override {
        // Takes away the FakeHaptics that some tests install, so that its recorded plays do not
        // carry over into the next test.
        engine::Haptics::Reset();
        test::RaceTest::TearDown();
    }

    // Runs frames until the running burst is over (at most a second).
    void FinishBurst() {
        for (int i = 0; i < 60 && car_->firePressed; ++i) Frames(1);
        ASSERT_FALSE(car_->firePressed);
    }

    // Where the car aims at a zombie standing at `centre`: higher the closer it is.
    Vector3 ZombieAim(const Vector3& centre) const {
        float d2 = (centre - car_->transform()->position()).sqrMagnitude();
        return centre + Vector3(0, 0.7f + 0.6f * std::clamp(1 - d2 / 100, 0.0f, 1.0f), 0);
    }

    // Hints are shown in capitals, so the expected text is converted the same way. It works byte
    // by byte, and the lambda takes unsigned char because toupper is undefined for negative
    // values.
    std::string Upper(const char* key) const {
        std::string text = Translate::I->DoTranslate(key);
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        return text;
    }
};

TEST_F(WeaponsTest, TheFittedGunArmsItsEffectsAndShowsItsAmmunition) {
    EXPECT_EQ(car_->GunAmmo, 40);
    ASSERT_TRUE(Menu::I->gun_ammo_label);
    EXPECT_EQ(Menu::I->gun_ammo_label->text(), "40");
    ASSERT_TRUE(car_->gun_muzzleflare);
    EXPECT_EQ(car_->gun_muzzleflare->transform()->parent(), car_->transform());
    // The flare hangs on the car, not on the muzzle transform, so its place has to be compared
    // separately from its parent.
    ExpectNear(car_->gun_muzzleflare->transform()->position(), car_->gun_effect_trans->position(), 1e-4f,
               "flare");
    EXPECT_FALSE(car_->gun_muzzleflare->activeSelf());
    for (auto* trail : {car_->bullet_1.get(), car_->bullet_2.get()}) {
        ASSERT_NE(trail, nullptr);
        EXPECT_NE(trail->GetComponent<objDestructorTrail>(), nullptr);
        EXPECT_FALSE(trail->activeSelf());
    }
    // Two separate objects are needed: the second shot comes 0.1 s after the first, while the
    // first trail is still in its 0.4 s of flight.
    EXPECT_NE(car_->bullet_1.get(), car_->bullet_2.get());
    EXPECT_TRUE(car_->bullet_impact_ground);
}

TEST_F(WeaponsTest, ABurstFlashesThreeTimesATenthOfASecondApartButAimsOnce) {
    const Vector3 first(0, 1, 10);
    Box("zombie_walker", "zombie", kZombie, first, Vector3(0.6f, 2, 0.6f), true);
    std::vector<float> flashes;
    // Added while the flare is switched off, so the first time noted is that of the first shot.
    car_->gun_muzzleflare->AddComponent<ShownRecorder>()->shown = &flashes;

    // The first shot happens inside this call: the round, the label, the aim and the first trail
    // can be checked before any frame has run.
    car_->Fire();
    EXPECT_TRUE(car_->firePressed);
    EXPECT_EQ(car_->GunAmmo, 39);
    EXPECT_EQ(Menu::I->gun_ammo_label->text(), "39");
    const Vector3 aim = CarController::hit_point;
    ExpectNear(aim, ZombieAim(first), 1e-3f, "aim");
    EXPECT_TRUE(car_->last_fire_landed);
    ASSERT_TRUE(car_->bullet_1);
    EXPECT_TRUE(car_->bullet_1->activeSelf());  // the first shot's trail
    EXPECT_FALSE(car_->bullet_2->activeSelf());

    // A nearer target stepping in after the first shot changes nothing: the burst aimed once.
    Box("zombie_late", "zombie", kZombie, Vector3(0, 1, 6), Vector3(0.6f, 2, 0.6f), true);
    // Seven frames are about 0.117 s: past the second shot at 0.1 s and well before the third at
    // 0.2 s.
    Frames(7);
    EXPECT_TRUE(car_->bullet_2->activeSelf());  // the second shot's trail
    // About 0.117 s here. Had the third shot restarted this trail at 0.2 s, its age at the end of
    // the burst, near 0.3 s, would be only about 0.1 s and the comparison below would fail.
    const float first_trail_age = car_->bullet_1->GetComponent<objDestructorTrail>()->age();
    FinishBurst();
    // The third shot has no trail: the first one was not restarted.
    EXPECT_GT(car_->bullet_1->GetComponent<objDestructorTrail>()->age(), first_trail_age);
    ExpectNear(CarController::hit_point, aim, 1e-6f, "after the burst");

    ASSERT_EQ(flashes.size(), 3u);
    // A shot waits for the first frame at or after its time, so a gap may be off by one frame; the
    // small extra covers float rounding.
    for (size_t i = 1; i < flashes.size(); ++i)
        EXPECT_NEAR(flashes[i] - flashes[i - 1], 0.1f, 1.0f / 60 + 1e-4f) << i;
    EXPECT_FALSE(car_->gun_muzzleflare->activeSelf());
    // A burst costs one round, not one for each of its three flashes.
    EXPECT_EQ(car_->GunAmmo, 39);
}

TEST_F(WeaponsTest, ABurstRunsOnRealTimeThroughAPause) {
    car_->Fire();
    engine::Time::SetTimeScale(0);
    // 25 frames are about 0.42 s of real time, more than the 0.3 s of a burst, while game time
    // does not move at all.
    Frames(25);
    EXPECT_FALSE(car_->firePressed);
    EXPECT_FALSE(car_->gun_muzzleflare->activeSelf());
    // The time scale is global, so it is put back before the fixture is torn down.
    engine::Time::SetTimeScale(1);
}

// A press needs a started race, a gun and a clock at full speed; half speed is refused just like a
// pause. The tutorial flag lets one shot through even with the clock stopped.
TEST_F(WeaponsTest, WhenAPressFiresDependsOnTheRaceTheGunAndTheClock) {
    struct Case {
        const char* what;
        bool started, gun, tutorial;
        float scale;
        bool fires;
    } cases[] = {
        {"running race", true, true, false, 1, true},    {"before the start", false, true, false, 1, false},
        {"no gun", true, false, false, 1, false},        {"paused", true, true, false, 0, false},
        {"slow motion", true, true, false, 0.5f, false}, {"tutorial page", true, true, true, 0, true},
    };
    for (const auto& c : cases) {
        CarController::is_started = c.started;
        car_->is_gun = c.gun;
        car_->is_can_fire_in_tutorial = c.tutorial;
        engine::Time::SetTimeScale(c.scale);
        // Refilled for each case, so that 9 or 10 afterwards tells whether this press took a
        // round.
        car_->SetGunAmmo(10);
        car_->Fire();
        EXPECT_EQ(car_->GunAmmo, c.fires ? 9 : 10) << c.what;
        EXPECT_EQ(car_->firePressed, c.fires) << c.what;
        EXPECT_FALSE(car_->is_can_fire_in_tutorial) << c.what;  // a tutorial shot is used up
        engine::Time::SetTimeScale(1);
        // Returns at once where nothing was fired. After a shot it is needed, or the next case's
        // press would be ignored as part of the same burst.
        FinishBurst();
    }
}

TEST_F(WeaponsTest, TheLastRoundShowsOutOfAmmoAndSoDoesTheNextPress) {
    const std::string hint = Upper("OUT_OF_AMMO");
    // The label is looked up by its hint type, while race_hints keeps the texts; the test checks
    // both, the count of hints given and the label on screen.
    objDestructorHints* label = Menu::I->hints_instance[static_cast<size_t>(HintType::out_of_cons)].get();
    ASSERT_NE(label, nullptr);
    // Counts by text, so other hints given during the race do not disturb the result, and a
    // repeated hint counts again.
    auto shown = [&] { return std::count(car_->race_hints.begin(), car_->race_hints.end(), hint); };

    // Starting from two rounds shows that the hint waits for zero: the burst that leaves one round
    // must not give it.
    car_->SetGunAmmo(2);
    car_->Fire();
    FinishBurst();
    EXPECT_EQ(car_->GunAmmo, 1);
    EXPECT_EQ(shown(), 0);

    car_->Fire();  // the last round: fired, and the hint at once
    EXPECT_TRUE(car_->firePressed);
    EXPECT_EQ(car_->GunAmmo, 0);
    EXPECT_EQ(Menu::I->gun_ammo_label->text(), "0");
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(label->showing());
    FinishBurst();

    // With the label hidden, the later showing() check can pass only if the empty press brings it
    // back.
    label->gameObject()->SetActive(false);  // as if it had faded
    car_->Fire();                           // nothing to fire: only the hint
    EXPECT_FALSE(car_->firePressed);
    EXPECT_EQ(car_->GunAmmo, 0);
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(label->showing());
    ASSERT_TRUE(label->tm);
    EXPECT_EQ(label->tm->text(), hint);
}

TEST_F(WeaponsTest, PressesDuringABurstStartNothing) {
    car_->Fire();
    car_->Fire();
    EXPECT_EQ(car_->GunAmmo, 39);
    // Ten frames are about 0.17 s, inside the 0.3 s of the burst, so each of these presses comes
    // while firePressed is still set.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        car_->Fire();
    }
    EXPECT_EQ(car_->GunAmmo, 39);
}

// Bursts are recognised by the ammunition dropping, which happens once at the start of each, so
// the frame noted is the frame of its first shot.
TEST_F(WeaponsTest, HoldingTheFireButtonFiresABurstAboutEveryThirdOfASecond) {
    std::vector<int> burst_frames;
    int last_ammo = car_->GunAmmo;
    for (int frame = 0; frame < 120; ++frame) {
        Hold(Menu::I->butt_fire, true);
        Frames(1);
        if (car_->GunAmmo != last_ammo) {
            EXPECT_EQ(car_->GunAmmo, last_ammo - 1);
            burst_frames.push_back(frame);
            last_ammo = car_->GunAmmo;
        }
    }
    Hold(Menu::I->butt_fire, false);
    // Over 120 frames the slowest allowed pace, one burst per 20 frames, starts bursts at frames
    // 0, 20, 40, 60, 80 and 100, which makes six.
    ASSERT_GE(burst_frames.size(), 6u);
    // The press takes effect in the same frame in which it is made.
    EXPECT_EQ(burst_frames.front(), 0);
    for (size_t i = 1; i < burst_frames.size(); ++i) {
        int gap = burst_frames[i] - burst_frames[i - 1];
        EXPECT_GE(gap, 18) << i;  // three shots 0.1 s apart, never overlapping
        EXPECT_LE(gap, 20) << i;
    }
}

TEST_F(WeaponsTest, TheNearestOfThreeTargetsTheFanFindsIsShot) {
    // Each stands in the way of one ray of the fan only (low, middle, high), so the fan meets the
    // nearest neither first nor last.
    Box("zombie_low", "zombie", kZombie, Vector3(0, 0.55f, 10), Vector3(0.6f, 0.5f, 0.6f), true);
    Box("zombie_middle", "zombie", kZombie, Vector3(0, 1.4f, 6), Vector3(0.6f, 0.5f, 0.6f), true);
    Box("zombie_high", "zombie", kZombie, Vector3(0, 2, 14), Vector3(0.6f, 0.3f, 0.6f), true);
    car_->Fire();
    EXPECT_EQ(car_->last_fire_target_name, "zombie_middle");
    // The aim comes from the target's position, not from where the ray met it. It lies at least
    // 0.7 above the centre while the box ends 0.25 above it, and the shot still counts as landed.
    ExpectNear(CarController::hit_point, ZombieAim(Vector3(0, 1.4f, 6)), 1e-3f, "aim");
    EXPECT_TRUE(car_->last_fire_landed);
}

TEST_F(WeaponsTest, AZombieOfTheGameIsShotThroughItsTriggerVolume) {
    // Unlike the plain boxes of the other tests, this one loads the game's own zombie, whose
    // collider is off until it wakes.
    auto zombie_template = engine::Resources::Load<engine::Template>("zombie_walk");
    ASSERT_TRUE(zombie_template);
    engine::GameObject* zombie =
        engine::Instantiate(*zombie_template, Vector3(0, 0, 9), engine::Quaternion::Euler(0, 180, 0));
    Frames(3);  // seen by the race camera, it wakes and its collider comes on
    ASSERT_TRUE(zombie->GetComponent<engine::Collider>()->enabled());
    car_->Fire();
    // The name is searched rather than compared whole, since an instance may carry more than the
    // template's name.
    EXPECT_NE(car_->last_fire_target_name.find("zombie_walk"), std::string::npos)
        << car_->last_fire_target_name;
    EXPECT_TRUE(car_->last_fire_landed);
    // The zombie may move a little in the frames before the shot, so only its distance along the
    // road is checked, and loosely.
    EXPECT_NEAR(CarController::hit_point.z, 9, 0.5f);
}

// The tag alone does not settle the aim: crawling, ragdoll and standing zombies share the tag
// "zombie" and get different offsets, so the name counts too. The layer is the same for all the
// cases and plays no part in the difference.
TEST_F(WeaponsTest, TheAimPointDependsOnWhatIsShot) {
    const Vector3 centre(0, 1, 8);
    struct Case {
        const char* name;
        const char* tag;
        Vector3 offset;  // from the target's position; a standing zombie is worked out below
    } cases[] = {
        {"zombie_crawl_3", "zombie", Vector3(0, 0.3f, 0)},
        {"HumanPelvis", "zombie", Vector3(0, 0, 0)},
        {"bus_yellow", "bus", Vector3(0, 0, -0.5f)},
        {"bat_1", "bat", Vector3(0, 1, 0)},
        {"barrel_1", "barrel", Vector3(0, 0, 0)},
        {"ice_crystal_1", "ice_crystal", Vector3(0, 0, 0)},
        {"zombie_walker", "zombie", ZombieAim(centre) - centre},
    };
    for (const auto& c : cases) {
        // Held by a Ref because the shot may destroy the target; the test below then finds it
        // empty and does not destroy it twice.
        engine::Ref<engine::GameObject> target =
            Box(c.name, c.tag, kProps, centre, Vector3(0.6f, 2, 0.6f), true);
        car_->Fire();
        EXPECT_EQ(car_->last_fire_target_name, c.name);
        ExpectNear(CarController::hit_point, centre + c.offset, 1e-3f, c.name);
        if (target) engine::Destroy(target.get());
        FinishBurst();
        // One more frame lets the destroyed target leave the scene before the next one is put in
        // the same place.
        Frames(1);
    }
}

TEST_F(WeaponsTest, ATargetBehindARiseOfTheRoadIsAimedAtButNotHit) {
    // The zombie is 12 units ahead, beyond the range of the extra height, so the aim is at 1.1 +
    // 0.7 = 1.8. The rise tops out at 1.9 and the zombie at 2.2: a high ray passes over to find
    // it, but the line to 1.8 runs into the rise. The flat run proves that the rise makes the
    // difference.
    for (bool rise : {false, true}) {
        engine::Ref<engine::GameObject> zombie =
            Box("zombie_walker", "zombie", kZombie, Vector3(0, 1.1f, 12), Vector3(0.6f, 2.2f, 0.6f), true);
        // Only the top ray of the fan clears the rise, and the muzzle's line to the aim point does not.
        engine::GameObject* hill =
            rise ? Box("rise", "Untagged", kRoad, Vector3(0, 0.95f, 7), Vector3(3, 1.9f, 1), false) : nullptr;
        car_->Fire();
        EXPECT_EQ(car_->last_fire_target_name, "zombie_walker") << rise;
        ExpectNear(CarController::hit_point, ZombieAim(Vector3(0, 1.1f, 12)), 1e-3f, rise ? "rise" : "flat");
        EXPECT_EQ(car_->last_fire_landed, !rise);
        FinishBurst();
        if (zombie) engine::Destroy(zombie.get());
        if (hill) engine::Destroy(hill);
        Frames(1);
    }
}

// The faces stand half a unit before the centres, at 14.5, 20 and 21.5. The first two are met and
// the last is not, so the reach of the forward ray ends between 20 and 21.5.
TEST_F(WeaponsTest, WithNothingAheadTheImpactPlaysWhereTheForwardRayMeetsTheRoad) {
    ASSERT_TRUE(car_->bullet_impact_ground);
    const Vector3 muzzle = car_->gun_effect_trans->position();
    struct Case {
        float wall_z;  // the road's rise facing the car, 1 unit thick
        bool hit;
    } cases[] = {{15, true}, {20.5f, true}, {22, false}};
    for (const auto& c : cases) {
        engine::GameObject* wall =
            Box("rise", "Untagged", kRoad, Vector3(0, 2, c.wall_z), Vector3(4, 4, 1), false);
        // For the miss, the impact has to stay where the previous case left it, so its place is
        // noted before each shot.
        const Vector3 before = car_->bullet_impact_ground->transform()->position();
        car_->Fire();
        EXPECT_FALSE(car_->last_fire_target) << c.wall_z;
        if (c.hit) {
            // The ray leaves the muzzle level and straight ahead, so it meets the face at the
            // muzzle's own height.
            const Vector3 face(0, muzzle.y, c.wall_z - 0.5f);
            ExpectNear(CarController::hit_point, face, 1e-3f, "hit point");
            ExpectNear(car_->bullet_impact_ground->transform()->position(), face, 1e-3f, "impact");
            EXPECT_TRUE(car_->bullet_impact_ground->activeSelf());
        } else {
            // A zero hit point stands for "nothing hit"; the trail and the beam read it in that
            // sense too.
            EXPECT_EQ(CarController::hit_point.sqrMagnitude(), 0) << c.wall_z;
            ExpectNear(car_->bullet_impact_ground->transform()->position(), before, 1e-6f, "no impact");
        }
        FinishBurst();
        engine::Destroy(wall);
        Frames(1);
    }
}

TEST_F(WeaponsTest, TheMachineGunVibratesUnlessTheNitroDoes) {
    engine::test::FakeHaptics* haptics = engine::test::FakeHaptics::Install();
    car_->Fire();
    // One vibration for the whole burst, begun inside Fire. The fatal form protects the plays[0]
    // below from an empty list.
    ASSERT_EQ(haptics->plays.size(), 1u);
    EXPECT_FLOAT_EQ(haptics->plays[0].strength, 0.5f);
    EXPECT_FLOAT_EQ(haptics->plays[0].duration, 0.25f);
    FinishBurst();
    car_->is_nitro_effect = true;
    car_->Fire();
    // The count is still the one from the first burst: with the nitro effect on, the second adds
    // nothing.
    EXPECT_EQ(haptics->plays.size(), 1u);
}

// The same race on the lowest graphics level.
class WeaponsLowGraphicsTest : public WeaponsTest {
protected:
    // The level has to be set before the race is built, since the trails and the impact are
    // already missing when the test body starts. The base call keeps the gun upgrade.
    void BeforeRace() override {
        WeaponsTest::BeforeRace();
        Main::GraphicsQuality = GFX::LOW;
    }
};

TEST_F(WeaponsLowGraphicsTest, TheMachineGunHasNoTrailsAndNoImpactButStillShoots) {
    ASSERT_EQ(Main::GraphicsQuality, GFX::LOW);
    EXPECT_FALSE(car_->bullet_1);
    EXPECT_FALSE(car_->bullet_2);
    EXPECT_FALSE(car_->bullet_impact_ground);
    EXPECT_TRUE(car_->gun_muzzleflare);
    // With the trails and the impact null, aiming, hitting and counting rounds must not depend on
    // them.
    Box("zombie_walker", "zombie", kZombie, Vector3(0, 1, 10), Vector3(0.6f, 2, 0.6f), true);
    car_->Fire();
    EXPECT_EQ(car_->last_fire_target_name, "zombie_walker");
    EXPECT_TRUE(car_->last_fire_landed);
    FinishBurst();
    EXPECT_EQ(car_->GunAmmo, 39);
}

// The electric arc: a beam object at the muzzle instead of bullets.
class BeamWeaponTest : public WeaponsTest {
protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        if (HasFatalFailure()) return;
        // is_gun stays true and the bullet trails still exist; the weapon type alone sends Fire
        // down the beam's path.
        car_->weapon_type = WeaponType::Electro;
        engine::GameObject* beam_go = engine::GameObject::Create("electro");
        // Without keeping the world position, the beam takes its place from the muzzle, and so
        // starts exactly there.
        beam_go->transform()->SetParent(car_->gun_effect_trans.get(), false);
        line_ = beam_go->AddComponent<engine::LineRenderer>();
        beam_ = beam_go->AddComponent<F3DLightningEasy>();
        // Off until a shot, as Fire is expected to switch it on and the end of the burst to switch
        // it off.
        beam_go->SetActive(false);
        car_->electro = beam_go;
    }
    // Both point to components of the beam object, which the scene owns; they are not to be freed
    // here.
    engine::LineRenderer* line_ = nullptr;
    F3DLightningEasy* beam_ = nullptr;
};

TEST_F(BeamWeaponTest, TheBeamReachesTheTargetVibratesLateAndHidesAfterAThirdOfASecond) {
    engine::test::FakeHaptics* haptics = engine::test::FakeHaptics::Install();
    const Vector3 centre(0, 1, 10);
    Box("zombie_walker", "zombie", kZombie, centre, Vector3(0.6f, 2, 0.6f), true);
    line_->set_enabled(false);  // an earlier close shot switched it off
    const float start = engine::Time::time();
    car_->Fire();
    EXPECT_TRUE(car_->electro->activeSelf());
    EXPECT_TRUE(line_->enabled());
    // The beam is aimed and laid out within Fire itself, so its ends are right before the first
    // frame is drawn.
    ExpectNear(beam_->hit_point, ZombieAim(centre), 1e-3f, "beam target");
    ExpectNear(line_->positions[0], car_->gun_effect_trans->position(), 1e-3f, "beam start");
    ExpectNear(line_->positions[1], beam_->hit_point, 1e-3f, "beam end");
    EXPECT_FALSE(car_->bullet_1->activeSelf());  // no bullets from a beam weapon
    EXPECT_TRUE(haptics->plays.empty());
    // Minus one means not yet vibrated, so only the first vibration sets the time.
    float vibrated_at = -1;
    for (int i = 0; i < 60 && car_->firePressed; ++i) {
        Frames(1);
        if (vibrated_at < 0 && !haptics->plays.empty()) vibrated_at = engine::Time::time() - start;
    }
    EXPECT_FALSE(car_->firePressed);
    EXPECT_FALSE(car_->electro->activeSelf());
    // The beam keeps firePressed set for 0.3 s, so the loop's end gives its duration. Half a frame
    // beyond one frame is allowed, because the end is noticed only at a frame.
    EXPECT_NEAR(engine::Time::time() - start, 0.3f, 1.5f / 60);
    ASSERT_EQ(haptics->plays.size(), 1u);
    EXPECT_NEAR(vibrated_at, 0.1f, 1.5f / 60);
    EXPECT_FLOAT_EQ(haptics->plays[0].strength, 0.5f);
    EXPECT_FLOAT_EQ(haptics->plays[0].duration, 0.2f);
}

// --- the trail and the beam on their own -----------------------------------------------------

class TrailTest : public test::GameTest {
protected:
    // No car is needed: the trail takes its direction and end from CarController's static fields,
    // so a test sets those before PlayTrail.
    objDestructorTrail* MakeTrail(const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("trail");
        go->transform()->set_position(at);
        return go->AddComponent<objDestructorTrail>();
    }
};

TEST_F(TrailTest, ItFliesAlongTheShotStopsAtTheHitPointAndSwitchesOff) {
    CarController::fire_direction = Vector3(0, 0, 1);
    CarController::hit_point = Vector3(0, 1, 5);
    objDestructorTrail* trail = MakeTrail(Vector3(0, 1, 0));
    trail->PlayTrail();
    RunFrames(2);
    // The trail flies 80 units a second, so two frames carry it about 2.67 units.
    EXPECT_NEAR(trail->transform()->position().z, 2 * 80.0f / 60, 1e-3f);
    // Twelve frames would make 16 units, far past the hit point at 5. It waits there, still
    // switched on, until its time is up.
    RunFrames(10);
    EXPECT_NEAR(trail->transform()->position().z, 5, 1e-4f);  // not beyond
    EXPECT_TRUE(trail->gameObject()->activeSelf());
    // 24 frames make exactly 0.4 s, where rounding could decide either way, so the check is made
    // one frame later.
    RunFrames(13);  // 25 frames: past 0.4 s
    EXPECT_FALSE(trail->gameObject()->activeSelf());
    // Played again, it starts over from where it is put.
    trail->transform()->set_position(Vector3(0, 1, 1));
    // PlayTrail switches the object on again by itself and sets the age back to zero.
    trail->PlayTrail();
    EXPECT_TRUE(trail->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(trail->age(), 0);
}

TEST_F(TrailTest, WithNothingAimedAtItFliesOnUntilItsTimeIsUp) {
    CarController::fire_direction = Vector3(0, 0, 1);
    // Zero means no target. Taken as a real point, it would hold the trail back instead of letting
    // it fly its full time.
    CarController::hit_point = Vector3(0, 0, 0);
    objDestructorTrail* trail = MakeTrail(Vector3(0, 1, 0));
    trail->PlayTrail();
    // 23 frames are about 0.383 s, just short of the end, and the trail is about 30.7 units out by
    // then.
    RunFrames(23);
    EXPECT_NEAR(trail->transform()->position().z, 23 * 80.0f / 60, 1e-3f);
    EXPECT_TRUE(trail->gameObject()->activeSelf());
    RunFrames(2);  // past 0.4 s
    EXPECT_FALSE(trail->gameObject()->activeSelf());
}

class BeamTest : public test::GameTest {
protected:
    F3DLightningEasy* MakeBeam() {
        engine::GameObject* go = engine::GameObject::Create("beam");
        line_ = go->AddComponent<engine::LineRenderer>();
        F3DLightningEasy* beam = go->AddComponent<F3DLightningEasy>();
        engine::GameObject* impact = engine::GameObject::Create("impact");
        // The impact is a separate object and not a child of the beam, so the beam has to place it
        // in the world itself.
        beam->rayImpact = impact->transform();
        return beam;
    }
    engine::LineRenderer* line_ = nullptr;
};

// Without a target the beam runs 20 units and the impact sits at its very end. With one, the
// impact is set half a unit back along z, not along the beam: for (0, 3, 4) it is at (0, 3, 3.5).
// That beam is 5 long, so at scale 2 its texture repeats 5 * 2 / 10 = 1 time.
TEST_F(BeamTest, TheBeamRunsToItsTargetOrItsFullLengthAndItsTextureRepeatsPerTenUnits) {
    struct Case {
        Vector3 target;
        float scale;
        float length;
        Vector3 end, impact;
    } cases[] = {
        {Vector3(0, 0, 0), 1, 20, Vector3(0, 0, 20), Vector3(0, 0, 20)},
        {Vector3(0, 0, 8), 1, 8, Vector3(0, 0, 8), Vector3(0, 0, 7.5f)},
        {Vector3(0, 3, 4), 2, 5, Vector3(0, 3, 4), Vector3(0, 3, 3.5f)},
    };
    F3DLightningEasy* beam = MakeBeam();
    for (const auto& c : cases) {
        beam->hit_point = c.target;
        beam->beamScale = c.scale;
        beam->Raycast();
        EXPECT_FLOAT_EQ(beam->beamLength, c.length);
        ExpectNear(line_->positions[0], Vector3(0, 0, 0), 1e-5f, "start");
        ExpectNear(line_->positions[1], c.end, 1e-4f, "end");
        ExpectNear(beam->rayImpact->position(), c.impact, 1e-4f, "impact");
        EXPECT_FLOAT_EQ(line_->material()->data.mainTextureScale.x, c.length * c.scale / 10);
        EXPECT_FLOAT_EQ(line_->material()->data.mainTextureScale.y, 1);
    }
}

TEST_F(BeamTest, ACloseTargetFarOffTheCarsHeadingSwitchesTheLineOff) {
    // The player's car, facing along the road: its Awake makes it the car and sets the 10° limit.
    engine::GameObject::Create("car")->AddComponent<CarController>();
    ASSERT_TRUE(CarController::I);
    // The limit is kept as a cosine, about 0.985, so a larger value means a smaller angle.
    ASSERT_NEAR(CarController::maxShootAng, std::cos(10 * engine::Mathf::Deg2Rad), 1e-6f);
    // The line goes off when the target is both near and too far off the heading, judged by height
    // and distance ahead with the sideways part left out. Seen from above, (2, 0, 3) is 34° off,
    // yet it counts as straight ahead.
    struct Case {
        Vector3 target;
        bool stays_on;
    } cases[] = {
        {Vector3(0, 1, 3), false},    // 18° up, 3.2 away
        {Vector3(0, 0.3f, 4), true},  // 4° up
        {Vector3(0, 2, 6), true},     // steep, but 6.3 away
        {Vector3(2, 0, 3), true},     // off to the side does not count
        {Vector3(0, 0, -3), false},   // behind
    };
    F3DLightningEasy* beam = MakeBeam();
    for (const auto& c : cases) {
        // Switched on again for each case, or a line put out by an earlier one could be mistaken
        // for this one's result.
        line_->set_enabled(true);
        beam->hit_point = c.target;
        beam->Raycast();
        EXPECT_EQ(line_->enabled(), c.stays_on) << c.target.y << " " << c.target.z;
        // The ends are laid out even when the line is switched off.
        ExpectNear(line_->positions[1], c.target, 1e-5f, "end");
    }
}

TEST_F(BeamTest, TheTextureRunsAlongTheBeamEveryFrame) {
    F3DLightningEasy* beam = MakeBeam();
    beam->AnimateUV = true;
    beam->UVTime = -1.5f;
    beam->hit_point = Vector3(0, 0, 6);
    RunFrames(37);
    // Subtracting the floor keeps the offset from 0 up to 1 even when the texture runs backwards.
    // At 37/60 s the run is -0.925, its floor is -1 and the offset is 0.075.
    float run = engine::Time::time() * -1.5f;
    EXPECT_NEAR(line_->material()->data.mainTextureOffset.x, run - std::floor(run), 1e-5f);
    EXPECT_GE(line_->material()->data.mainTextureOffset.x, 0);
    EXPECT_FLOAT_EQ(beam->beamLength, 6);  // laid out by the frame, not by a call
    EXPECT_FLOAT_EQ(line_->material()->data.mainTextureScale.x, 0.6f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A press grows a race button's picture by a fifth and the release gives it back its own size,
// press after press: the fire button's picture is authored small inside a large tap area.
TEST_F(WeaponsTest, EachPressOfTheFireButtonGrowsItsPictureAFifthAndTheReleaseRestoresIt) {
    Button& fire = Menu::I->butt_fire;
    ASSERT_TRUE(fire.trans_img_for_scale);
    const Vector3 authored = fire.trans_img_for_scale->localScale();
    for (int press = 0; press < 3; ++press) {
        Hold(fire, true);
        Frames(1);
        EXPECT_NEAR(fire.trans_img_for_scale->localScale().x, authored.x * 1.2f, 1e-5f) << press;
        Hold(fire, false);
        Frames(1);
        EXPECT_NEAR(fire.trans_img_for_scale->localScale().x, authored.x, 1e-5f) << press;
        FinishBurst();
    }
}

}  // namespace
}  // namespace game
