// Kills in a real race on the flat test road: what each zombie is worth, the combo and its
// hints, the tank's health under fire, the splatter and stuntman bonuses, birds and pumpkins.
#include <algorithm>
#include <cctype>
#include <string>

#include "RaceTest.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"
#include "game/world/Zombie.h"
#include "game/world/ZombieParts.h"
#include "game/world/ZombiePartsAccessor.h"
#include "game/world/objDestructorHints.h"

namespace game {
namespace {

using Damage = CarController::DamageType;

// The race clock stays stopped: the car stands braked and never runs out of time.
class KillsTest : public test::RaceTest {
protected:
    // A dormant zombie with its accessor, `z` units down the road (far from the car by
    // default, so that a tank's blast does not reach it).
    engine::GameObject* MakeZombie(ZombieType type, float z = 60, int health = 1) {
        // The object keeps no owner here. Tests that must see it removed hold it in an
        // engine::Ref, which turns false once the object is destroyed.
        engine::GameObject* go = engine::GameObject::Create("zombie");
        go->set_tag("zombie");
        go->transform()->set_position(engine::Vector3(0, 0.5f, z));
        auto* zombie = go->AddComponent<Zombie>();
        // The component stays disabled because the tests call KillZombie directly. Only its data,
        // the type and health set below, matters.
        zombie->set_enabled(false);
        zombie->type = type;
        zombie->health = health;
        // KillZombie reaches the zombie's type and health through this accessor. An object without
        // one is refused and nothing is counted.
        auto* zpa = go->AddComponent<ZombiePartsAccessor>();
        zpa->zombie = zombie;
        return go;
    }

    static std::string Upper(std::string s) {
        // The lambda takes unsigned char because std::toupper is undefined for negative values,
        // which a plain char from a non-English translation could give.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
        return s;
    }
    // Expected texts go through the same translation keys as the game, so the checks hold for
    // whichever language is active. They are compared in upper case.
    static std::string Tr(const char* key) { return Upper(Translate::I->DoTranslate(key)); }
    // Reads the label of one hint slot, which shows just the latest text there. Hinted searches
    // the car's list instead, where earlier hints such as "(X2)" remain after "(X3)" is shown.
    std::string HintText(HintType type) const {
        return Menu::I->hints_instance[static_cast<size_t>(type)]->tm->text();
    }
    // Matches the whole string, so a hint with a counter such as " (X2)" does not count as the
    // plain one.
    bool Hinted(const std::string& text) const {
        return std::find(car_->race_hints.begin(), car_->race_hints.end(), text) != car_->race_hints.end();
    }
    // Sets the contact flags by hand. The tests run no frame between this call and the kill, so
    // flags and position are still as set when the bonus is decided.
    void SetAirborne(bool airborne) {
        car_->wheels[0].floorcontact = !airborne;
        car_->wheels[2].floorcontact = !airborne;
    }
};

TEST_F(KillsTest, DrivingIntoAWalkerKillsItAndThrowsItsParts) {
    auto tpl = engine::Resources::Load<engine::Template>("zombie_walk");
    ASSERT_TRUE(tpl);
    // Turned by 180 degrees about the vertical axis, it faces back down the road towards the car.
    engine::Ref<engine::GameObject> zombie =
        engine::Instantiate(*tpl, engine::Vector3(0, 0, 25), engine::Quaternion::Euler(0, 180, 0));
    ASSERT_TRUE(zombie);
    // Allows at most 600 frames, ten seconds at 60 a second, and stops as soon as the Ref reports
    // the zombie gone. A miss therefore fails below instead of hanging.
    for (int i = 0; i < 60 * 10 && zombie; ++i) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
    }
    Hold(Menu::I->butt_accel, false);
    EXPECT_FALSE(zombie);
    EXPECT_EQ(car_->zombies_kill, 1);
    EXPECT_EQ(car_->kills_by_type[static_cast<size_t>(ZombieType::walk)], 1);
    // A lower bound, since a moving car may earn a speed bonus on top of the walker's 5 points.
    EXPECT_GE(car_->points, 5);
    // Its part set flies in its place: a live copy, the pool's own stays asleep.
    int live_sets = 0;
    for (auto* set : engine::FindObjectsOfType<ZombieParts>()) {
        live_sets++;
        // The zombie started at z = 25, so parts beyond 20 show that the set was placed where it
        // died.
        EXPECT_GT(set->transform()->position().z, 20.0f);
    }
    EXPECT_EQ(live_sets, 1);
    EXPECT_FALSE(car_->is_wheels_destroyed);
}

TEST_F(KillsTest, EachZombieTypePaysItsPointsAndIsCountedByType) {
    struct Case {
        ZombieType type;
        int points;
    } cases[] = {{ZombieType::walk, 5},        {ZombieType::crawl, 5},      {ZombieType::with_barrel, 10},
                 {ZombieType::run, 10},        {ZombieType::fat, 15},       {ZombieType::tank, 25},
                 {ZombieType::with_shield, 0}, {ZombieType::run_reverse, 0}};
    int killed = 0;
    for (const auto& c : cases) {
        car_->zombie_combo = 0;  // a fresh combo, so no payout mixes in
        // Points add up over the whole table, so each row compares the difference.
        const int before = car_->points;
        // The default health of 1 lets a single melee hit kill every type, the tank included.
        engine::Ref<engine::GameObject> zombie = MakeZombie(c.type);
        car_->KillZombie(Damage::Melee, zombie.get());
        EXPECT_EQ(car_->points - before, c.points) << static_cast<int>(c.type);
        EXPECT_FALSE(zombie) << "the killed zombie is removed";
        // Exactly 1, because each type stands in the table once.
        EXPECT_EQ(car_->kills_by_type[static_cast<size_t>(c.type)], 1) << static_cast<int>(c.type);
        // The increment inside the macro is sound, as EXPECT_EQ evaluates its arguments once.
        EXPECT_EQ(car_->zombies_kill, ++killed);
    }
    EXPECT_FALSE(car_->is_wheels_destroyed) << "a tank far ahead does not reach the car";
}

TEST_F(KillsTest, AZombieWithoutItsAccessorIsAnErrorAndChangesNothing) {
    engine::GameObject* bare = engine::GameObject::Create("zombie");
    car_->KillZombie(Damage::Melee, bare);
    car_->KillZombie(Damage::Melee, nullptr);
    EXPECT_EQ(car_->points, 0);
    EXPECT_EQ(car_->zombies_kill, 0);
    // The refused object is also left in the scene, not destroyed.
    EXPECT_TRUE(bare->alive());
}

TEST_F(KillsTest, ThreeKillsInTheWindowShowTheComboAndTheNextKillAfterItPays) {
    const std::string combo = Tr("COMBO");
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    // 12 frames are 0.2 s, so the three kills fall at 0, 0.2 and 0.4 s, inside the one-second
    // window.
    Frames(12);
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_EQ(HintText(HintType::combo), combo + " (X2)");
    Frames(12);
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_EQ(HintText(HintType::combo), combo + " (X3)");
    EXPECT_TRUE(Hinted(combo + " (X2)"));
    EXPECT_EQ(car_->points, 15) << "no payout while the window is open";
    EXPECT_EQ(car_->zombie_combo, 3);

    // The window closed one second after the first kill, so this kill comes too late to join the
    // combo and settles it instead.
    Frames(120);  // two seconds later
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    // Integer division makes 3 / 2 equal 1, so the payout is 5 and the total 15 + 5 + 5 = 25.
    EXPECT_EQ(car_->points, 15 + 5 + 5 * (3 / 2));
    EXPECT_EQ(car_->zombie_combo, 0) << "the paying kill starts no new combo";
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_EQ(car_->zombie_combo, 1) << "the next one does";
}

TEST_F(KillsTest, TheWindowIsNotExtendedByLaterKills) {
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    // Despite its name, the value is the moment the window closes, one second after the first
    // kill, not the time of the latest kill.
    const float window = CarController::zombie_kill_last_time;
    EXPECT_NEAR(window, engine::Time::time() + 1, 1e-4f);
    Frames(30);
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_FLOAT_EQ(CarController::zombie_kill_last_time, window);
    // 30 + 36 frames put this kill 1.1 s after the first but only 0.6 s after the second. Had the
    // second kill moved the window, this one would join the combo and pay nothing extra.
    Frames(36);  // past the first kill's second
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    // Three walkers give 15 and the combo of two pays 5 * (2 / 2) = 5, so 20.
    EXPECT_EQ(car_->points, 3 * 5 + 5 * (2 / 2));
}

TEST_F(KillsTest, TheFifthKillOfACombo) {
    // No frame runs between the kills, so all share one moment and one window.
    for (int i = 0; i < 4; ++i) car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_FALSE(Hinted(Tr("GREAT_COMBO")));
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_TRUE(Hinted(Tr("GREAT_COMBO")));
    EXPECT_EQ(HintText(HintType::combo), Tr("COMBO") + " (X5)");
}

TEST_F(KillsTest, ATankTakesItsHealthInFireHits) {
    engine::Ref<engine::GameObject> tank = MakeZombie(ZombieType::tank, 60, 3);
    auto* zpa = tank->GetComponent<ZombiePartsAccessor>();
    engine::GameObject* fire = engine::GameObject::Create("barrel_fire");
    fire->SetActive(false);
    // The fire starts inactive, so finding it active later proves that a hit lit it.
    zpa->barrel_fire = fire;
    car_->KillZombie(Damage::Fire, tank.get());
    car_->KillZombie(Damage::Fire, tank.get());
    // Stops the test if the tank died early, because zpa belongs to it and is read on the next
    // line.
    ASSERT_TRUE(tank);
    EXPECT_EQ(zpa->zombie->health, 1);
    EXPECT_TRUE(fire->activeSelf()) << "its load burns";
    EXPECT_EQ(car_->points, 0);
    EXPECT_EQ(car_->zombies_kill, 0);
    // The third hit takes the health from 1 to 0, and only now are points and the kill counted.
    car_->KillZombie(Damage::Fire, tank.get());
    EXPECT_FALSE(tank);
    EXPECT_EQ(car_->points, 25);
    EXPECT_EQ(car_->zombies_kill, 1);
}

TEST_F(KillsTest, ATankDyingBesideTheCarWrecksIt) {
    // Two units ahead of the car is within the blast, unlike the default distance of 60.
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::tank, car_->transform()->position().z + 2));
    EXPECT_TRUE(car_->is_wheels_destroyed);
    EXPECT_EQ(car_->end_cause, "crash");
}

TEST_F(KillsTest, TheSplatterBonusPaysOnceInEightSeconds) {
    car_->splatter_bonus_speed = -1;  // any speed beats it, the car standing included
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_EQ(car_->points, 5 + 5);
    EXPECT_TRUE(Hinted(Tr("SPLATTER_BONUS")));
    car_->zombie_combo = 0;
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_EQ(car_->points, 10 + 5) << "the next splatter waits";
    // 485 frames are about 8.08 s, just past the wait.
    Frames(60 * 8 + 5);
    car_->zombie_combo = 0;
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_EQ(car_->points, 15 + 5 + 5);
}

TEST_F(KillsTest, StuntmanKillsInTheAirCountUpWithinHalfASecond) {
    const std::string stunt = Tr("EXTRA_STYLE_BONUS");
    // On the ground: no bonus.
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_EQ(car_->points, 5);
    EXPECT_EQ(car_->stuntman_count, 0);
    // Two metres over the road, both right wheels free.
    car_->transform()->set_position(car_->transform()->position() + engine::Vector3(0, 2, 0));
    SetAirborne(true);
    car_->zombie_combo = 0;
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    // 5 from the ground kill, 5 for this walker and 5 for the first stunt.
    EXPECT_EQ(car_->points, 5 + 5 + 5);
    EXPECT_TRUE(Hinted(stunt));
    // With no frame in between, this kill falls within the half second and raises the streak to 2.
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    EXPECT_EQ(car_->stuntman_count, 2);
    // The bonus is multiplied by the streak: 15 + 5 + 2 * 5 = 30.
    EXPECT_EQ(car_->points, 15 + 5 + 2 * 5);
    EXPECT_EQ(HintText(HintType::standart), stunt + " (X2)");
}

TEST_F(KillsTest, AStuntmanStreakRestartsAfterHalfASecond) {
    car_->transform()->set_position(car_->transform()->position() + engine::Vector3(0, 2, 0));
    SetAirborne(true);
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    ASSERT_EQ(car_->stuntman_count, 2);
    // Moving the stored time back, rather than running frames, keeps the car where it was placed
    // in the air.
    car_->stuntman_last_time -= 0.6f;  // as if the previous one was 0.6 s ago
    car_->KillZombie(Damage::Melee, MakeZombie(ZombieType::walk));
    // The late kill is itself a stunt, so the streak restarts at 1, not 0.
    EXPECT_EQ(car_->stuntman_count, 1);
}

TEST_F(KillsTest, AZombieHitByAThrownObjectPaysTheExtraStyleBonus) {
    car_->KillZombie(Damage::DynamicObject, MakeZombie(ZombieType::run));
    // 10 for the runner plus 5 for the thrown object. The kill still counts as one.
    EXPECT_EQ(car_->points, 10 + 5);
    EXPECT_TRUE(Hinted(Tr("EXTRA_STYLE_BONUS_2")));
    EXPECT_EQ(car_->zombies_kill, 1);
}

TEST_F(KillsTest, KillsAfterTheRaceEndCountNothing) {
    CarController::is_gameover = true;
    engine::Ref<engine::GameObject> zombie = MakeZombie(ZombieType::fat);
    car_->KillZombie(Damage::Melee, zombie.get());
    // The zombie is still removed after the race. Only the scoring stops.
    EXPECT_FALSE(zombie);
    EXPECT_EQ(car_->points, 0);
    EXPECT_EQ(car_->zombies_kill, 0);
}

TEST_F(KillsTest, BirdsAndPumpkins) {
    engine::Ref<engine::GameObject> bird = engine::GameObject::Create("bird");
    car_->KillBird(bird.get());
    EXPECT_FALSE(bird);
    EXPECT_EQ(car_->birds_kill, 1);
    EXPECT_EQ(car_->points, 50);
    EXPECT_TRUE(Hinted(Tr("FLYING_BONUS")));

    engine::Ref<engine::GameObject> pumpkin = engine::GameObject::Create("pumpkin");
    car_->KillPumpkin(pumpkin->transform());
    EXPECT_FALSE(pumpkin);
    EXPECT_EQ(car_->pumpkins_kill, 1);
    // 50 from the bird plus 25 for the pumpkin.
    EXPECT_EQ(car_->points, 75);
}

}  // namespace
}  // namespace game
