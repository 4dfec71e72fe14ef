// The car put together: wheel sets, upgrades with their formulas and ghost handicaps, the
// showroom suspension, the ground snap and the transport mode; then every car of the roster
// from its template in the repository's content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CarRoster.h"
#include "LoadedGameTest.h"
#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/Menu.h"
#include "game/ui/ShopItem.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

class CarAssemblyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        log_sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { log_.push_back(e.text); });
        engine::World::Reset();
        engine::Physics::Reset();
        engine::AssembleEngine();  // the physics reset took its world out of the frame
        engine::SceneManager::Reset();
        ResetStatics();
        engine::PlayerPrefs::Close();
        RegisterGameTypes();
        content_ = fs::temp_directory_path() / ("rr-car-" + std::to_string(::getpid()));
        fs::remove_all(content_);
        fs::create_directories(content_ / "scenes");
        // The garage and a level with a floor on the ground layer, its top at -0.2.
        const char* floor =
            R"({"objects": [{"name": "floor", "layer": 15, "transform": {"position": [0, -0.7, 0]},
                "components": [{"$type": "BoxCollider", "size": [60, 1, 60]}]}]})";
        std::ofstream(content_ / "scenes" / "garage.json") << floor;
        std::ofstream(content_ / "scenes" / "level_test.json") << floor;
        engine::Resources::SetContentRoot(content_);
        engine::SceneManager::SetBuildScenes({"loader", "garage", "level_test"});
        Main::secret_my = "test-secret";
        MakeMenu();
        // The menu's and Main's first frame: Main restores the last car, the menu loads the garage.
        Frames(1);
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Physics::Reset();
        engine::SceneManager::Reset();
        ResetStatics();
        engine::Resources::SetContentRoot(fs::path(RR_SOURCE_DIR) / "content");
        engine::Log::RemoveSink(log_sink_);
        engine::Log::SetEcho(true);
        fs::remove_all(content_);
    }

    void MakeMenu() {
        // The persistent menu with Main and the shop list the car reads.
        GameObject* menu_go = GameObject::Create("Menu");
        // Scene loads would otherwise remove the menu. Main, the shop items and the levels from
        // MakeLevel are its children and survive with it.
        engine::DontDestroyOnLoad(menu_go);
        GameObject* main_go = GameObject::Create("_MainData");
        main_go->transform()->SetParent(menu_go->transform());
        auto* main = main_go->AddComponent<Main>();
        // Ten records make index 9 valid. It is the only one flagged as the tutorial car, the case
        // that TheTutorialCarHasEveryUpgradeWhateverTheProfileSays depends on.
        main->cars.resize(10);
        main->cars[9].is_tutorial_car = true;
        menu_ = menu_go->AddComponent<Menu>();
        Menu::I = menu_;
        // The level count becomes the length of the item's price list, and that length decides
        // which level is the last one.
        struct Item {
            const char* name;
            int levels;
        } items[] = {{"fuel", 4}, {"gun", 3}, {"nit", 3}, {"arm", 1}, {"wh", 2}};
        for (const auto& item : items) {
            GameObject* go = GameObject::Create(std::string("item_") + item.name);
            go->transform()->SetParent(menu_go->transform());
            // The item object is called item_fuel, while its button carries the bare word fuel,
            // the same word SetUpgrade puts in the profile key.
            GameObject* button = GameObject::Create(item.name);
            button->transform()->SetParent(go->transform());
            auto* shop = go->AddComponent<ShopItem>();
            shop->buy_button = button;
            // One price for each level. The fuel tests depend on the length: four entries make
            // level 4 the full tank, and cutting the list to three makes it level 3.
            shop->price.assign(static_cast<size_t>(item.levels), 100);
            menu_->shop_items.push_back(shop);
        }
        // The car switches these controls to match its equipment, and the gun test reads the fire
        // button's active state back through butt_fire.
        for (const char* block : {"fire", "nitro_panel"}) {
            GameObject* go = GameObject::Create(block);
            go->transform()->SetParent(menu_go->transform());
            if (std::string(block) == "fire")
                menu_->butt_fire.trans = go->transform();
            else
                menu_->nitro_panels_go.push_back(go);
        }
    }

    // Parenting to the menu lets a level be made before EnterScene and still exist afterwards, as
    // the canister test needs. The caller has to put the result in Main::current_level for it to
    // count.
    Level* MakeLevel(int id, bool ghost) {
        GameObject* go = GameObject::Create("lvl_" + std::to_string(id));
        go->transform()->SetParent(menu_->transform());
        auto* level = go->AddComponent<Level>();
        level->id = id;
        level->is_playable_with_ghost = ghost;
        return level;
    }

    // The level has to be written before the car's first frame. It stays in the profile for later
    // cars of the same test, so a test with several cases overwrites it or sets it back to 0.
    void SetUpgrade(int car, const char* item, int level) {
        Main::SET_SecurePlayersPrefs(keys::Car(car, item), level);
    }

    // A car object like the templates: a chassis, wheel sets of `entries`, gun, nitro, armour.
    CarController* BuildCar(int entries = 5, Vector3 at = Vector3(0, 0.3f, 0)) {
        GameObject* root = GameObject::Create("car");
        root->set_layer(9);
        root->SetActive(false);  // wake once everything is in place, as a template does
        root->transform()->set_position(at);
        auto* rb = root->AddComponent<engine::Rigidbody>();
        rb->mass = 600;
        GameObject* body = GameObject::Create("body");
        body->transform()->SetParent(root->transform(), false);
        // The box is 0.8 high around 0.9, so it spans 0.5 to 1.3 above the car's origin. The
        // wheels, centred at 0.47 with radius 0.42, reach down to 0.05 and keep it off the road.
        body->transform()->set_localPosition(Vector3(0, 0.9f, 0));
        body->AddComponent<engine::BoxCollider>()->size = Vector3(1.8f, 0.8f, 4);
        auto* car = root->AddComponent<CarController>();
        car->wheelRadius = 0.42f;
        car->suspensionDistance = 0.2f;
        car->springs = 30000;
        car->dampers = 3000;
        car->min_fuel = 1000;
        car->max_fuel = 3000;
        // Positions by wheel index: front right, front left, rear right, rear left, then a middle
        // pair, then one at the tail. With five entries the fifth is only the spare. The tables
        // hold seven places, so entries must not exceed 7.
        const float xs[] = {0.85f, -0.85f, 0.85f, -0.85f, 0.85f, -0.85f, 0};
        const float zs[] = {1.4f, 1.4f, -1.4f, -1.4f, 0, 0, -2};
        // The three sets sit at the same places, one for each tyre level, and the car is expected
        // to leave only the set of its level visible.
        for (auto* set : {&car->wheel_low, &car->wheel_middle, &car->wheel_top}) {
            for (int i = 0; i < entries; ++i) {
                GameObject* w = GameObject::Create("wheel" + std::to_string(i));
                w->transform()->SetParent(root->transform(), false);
                w->transform()->set_localPosition(Vector3(xs[i], 0.47f, zs[i]));
                set->push_back(w);
            }
        }
        for (auto* slot : {&car->gun_go, &car->nitro_go, &car->armor_go}) {
            GameObject* part = GameObject::Create("part");
            part->transform()->SetParent(root->transform(), false);
            *slot = part;
        }
        car->nitro_propeller = car->nitro_go->transform();
        // Activation runs the creation code at once, so the converted angles and the ghost role
        // can be checked right after BuildCar returns. Fuel, wheels and upgrades are settled in
        // the first frame, which leaves room to change the car's fields in between.
        root->SetActive(true);
        return car;
    }

    void EnterScene(const char* name) { engine::SceneManager::LoadSceneNow(name); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame();
    }

    // This compares whole messages; part of a log line does not match.
    bool Logged(const std::string& text) const {
        return std::find(log_.begin(), log_.end(), text) != log_.end();
    }

    fs::path content_;
    Menu* menu_ = nullptr;
    std::vector<std::string> log_;
    int log_sink_ = 0;
};

TEST_F(CarAssemblyTest, FuelUpgradeFillsTheTankBetweenItsLimits) {
    // Each level adds 0.21 of the range between min_fuel and max_fuel: level 2 gives 1000 + 0.42 *
    // 2000 = 1840, level 3 gives 2260. The last level does not follow the step, which would give
    // 2680, but fills the tank to 3000.
    struct Case {
        int level;
        float expected;
    } cases[] = {{0, 1000}, {2, 1000 + 0.42f * 2000}, {3, 1000 + 0.63f * 2000}, {4, 3000}};
    EnterScene("level_test");
    for (const auto& c : cases) {
        SetUpgrade(0, "fuel", c.level);
        CarController* car = BuildCar();
        Frames(1);
        EXPECT_NEAR(car->fuel, c.expected, 0.5f) << "level " << c.level;
        // Only a car with the last fuel level records its path here; level 3 is not enough.
        EXPECT_EQ(car->is_record_path, c.level == 4) << "level " << c.level;
        // Destruction is completed by the frame that follows, so the next case starts without the
        // old car on the same spot.
        engine::Destroy(car->gameObject());
        Frames(1);
    }
}

TEST_F(CarAssemblyTest, AThreeLevelFuelItemReachesTheFullTankAtItsLastLevel) {
    // Fuel is the first item MakeMenu adds. With three prices, level 3 is the last one and fills
    // the tank to 3000, where the four-level item would give 2260.
    menu_->shop_items.front()->price.resize(3);
    SetUpgrade(0, "fuel", 3);
    EnterScene("level_test");
    CarController* car = BuildCar();
    Frames(1);
    EXPECT_FLOAT_EQ(car->fuel, 3000);
}

// The handicap scales the 3000 limit and depends on car and level together: Snowstorm on level 1
// keeps 0.9 of it, 2700, and Veteran on level 2 keeps 0.8, 2400. Veteran on level 1 loses nothing.
TEST_F(CarAssemblyTest, GhostLevelsHandicapOtherCarsFuel) {
    struct Case {
        CarName car;
        int level;
        float max_fuel;
    } cases[] = {{CarName::Snowstorm, 1, 2700}, {CarName::Veteran, 1, 3000}, {CarName::Veteran, 2, 2400}};
    EnterScene("level_test");
    for (const auto& c : cases) {
        Main::current_car_id = static_cast<int>(c.car);
        Main::current_level = MakeLevel(c.level, true);
        CarController* car = BuildCar();
        Frames(1);
        EXPECT_FLOAT_EQ(car->max_fuel, c.max_fuel) << static_cast<int>(c.car) << " on " << c.level;
        engine::Destroy(car->gameObject());
        engine::Destroy(Main::current_level->gameObject());
        Frames(1);
    }
}

// Ammunition is 10 plus 10 for each level, so level 2 gives 30. At level 0 the car still counts 10
// rounds, but the gun and the fire button are both hidden.
TEST_F(CarAssemblyTest, GunLevelsGiveAmmunitionAndTheFireButton) {
    struct Case {
        int level, ammo;
        bool gun;
    } cases[] = {{0, 10, false}, {1, 20, true}, {2, 30, true}, {3, 40, true}};
    EnterScene("level_test");
    for (const auto& c : cases) {
        SetUpgrade(0, "gun", c.level);
        CarController* car = BuildCar();
        Frames(1);
        EXPECT_EQ(car->GunAmmo, c.ammo) << c.level;
        EXPECT_EQ(car->is_gun, c.gun) << c.level;
        ASSERT_TRUE(car->gun_go);
        EXPECT_EQ(car->gun_go->activeSelf(), c.gun);
        EXPECT_EQ(menu_->butt_fire.trans->gameObject()->activeSelf(), c.gun);
        engine::Destroy(car->gameObject());
        Frames(1);
    }
}

// No upgrade is written to the profile here, so everything the car has comes from its tutorial
// flag. The values are those of the top levels: 40 rounds from gun level 3, and stiffness 1.7 with
// torque 588 from wheel level 2.
TEST_F(CarAssemblyTest, TheTutorialCarHasEveryUpgradeWhateverTheProfileSays) {
    EnterScene("level_test");
    Main::current_car_id = static_cast<int>(CarName::HarvesterVR1);
    CarController* car = BuildCar();
    Frames(1);
    EXPECT_FLOAT_EQ(car->fuel, car->max_fuel);
    EXPECT_EQ(car->GunAmmo, 40);
    EXPECT_TRUE(car->is_gun && car->is_nitro && car->is_armor);
    EXPECT_FLOAT_EQ(car->nitro, car->max_nitro);
    EXPECT_FLOAT_EQ(car->stiffness, 1.7f);  // top wheels
    EXPECT_NEAR(car->torque, 560 * 1.05f, 1e-3f);
}

// Five entries make four wheels and a spare. Seven make six wheels, with entries 4 and 5 as the
// middle pair, and the seventh is a decoration that shares its place with the nitro.
TEST_F(CarAssemblyTest, WheelSetsBuildFourOrSixWheelColliders) {
    EnterScene("level_test");
    {
        CarController* car = BuildCar(5);
        Frames(1);
        EXPECT_EQ(car->wheels.size(), 4u);
        EXPECT_EQ(car->wheels[0].transform, car->wheel_low[0]->transform());
        EXPECT_EQ(car->wheels[2].wheeltype, JWheelType::Back);
        EXPECT_TRUE(car->wheel_low[4]->activeSelf());  // the fifth entry is decoration
        engine::Destroy(car->gameObject());
        Frames(1);
    }
    {
        // One nitro level is enough to fit the part, and that hides the seventh entry even though
        // its set is the one being shown.
        SetUpgrade(0, "nit", 1);
        CarController* car = BuildCar(7);
        Frames(1);
        ASSERT_EQ(car->wheels.size(), 6u);
        EXPECT_EQ(car->wheels[4].wheeltype, JWheelType::Middle);
        EXPECT_FALSE(car->wheel_low[6]->activeSelf());  // the nitro sits there
        engine::Destroy(car->gameObject());
        Frames(1);
    }
    {
        // The profile still holds the level from the block above, so it is set back. The low set's
        // tail entry returns, while the middle set's stays hidden because that set is not worn.
        SetUpgrade(0, "nit", 0);
        CarController* car = BuildCar(7);
        Frames(1);
        EXPECT_TRUE(car->wheel_low[6]->activeSelf());
        EXPECT_FALSE(car->wheel_middle[6]->activeSelf());
    }
}

// Torque grows by 2.5 percent of 560 for each level: 560, 574, 588. Grip takes its own fixed value
// for each level.
TEST_F(CarAssemblyTest, WheelsUpgradeShowsItsSetAndTunesGripAndTorque) {
    struct Case {
        int level;
        float stiffness, torque;
    } cases[] = {{0, 0.6f, 560}, {1, 1.2f, 560 * 1.025f}, {2, 1.7f, 560 * 1.05f}};
    EnterScene("level_test");
    for (const auto& c : cases) {
        SetUpgrade(0, "wh", c.level);
        CarController* car = BuildCar();
        Frames(1);
        EXPECT_FLOAT_EQ(car->stiffness, c.stiffness);
        EXPECT_NEAR(car->torque, c.torque, 1e-3f);
        auto* shown = c.level == 2 ? &car->wheel_top : c.level == 1 ? &car->wheel_middle : &car->wheel_low;
        EXPECT_TRUE((*shown)[0]->activeSelf());
        // Stiffness follows the tyre level, while spring and radius must stay as BuildCar gave
        // them whichever set is shown.
        for (auto& w : car->wheels) {
            EXPECT_FLOAT_EQ(w.col->forwardFriction.stiffness, c.stiffness);
            EXPECT_FLOAT_EQ(w.col->suspensionSpring.spring, 30000);
            EXPECT_FLOAT_EQ(w.col->radius, 0.42f);
        }
        engine::Destroy(car->gameObject());
        Frames(1);
    }
}

// Four corners are the least a car can stand on. With three entries the car logs the error and
// builds no wheels at all, not a partial set.
TEST_F(CarAssemblyTest, AShortWheelSetIsAnErrorAndBuildsNoWheels) {
    EnterScene("level_test");
    CarController* car = BuildCar(3);
    Frames(1);
    EXPECT_TRUE(car->wheels.empty());
    EXPECT_TRUE(Logged("Wheels error 2"));
}

TEST_F(CarAssemblyTest, TheShowroomLowersTheCarToItsGarageTravel) {
    EnterScene("garage");
    CarController* car = BuildCar(5, Vector3(0, 1.0f, 0));
    // This is set after BuildCar but before the first frame, when the car reads it. Travel shrinks
    // from 0.2 to 0.1, so the car comes down by the difference, from 1.0 to 0.9.
    car->suspensionDistanceGarage = 0.1f;
    float before = car->transform()->position().y;
    Frames(1);
    EXPECT_NEAR(car->transform()->position().y, before - 0.1f, 0.01f);  // less the first step's fall
    for (auto& w : car->wheels) EXPECT_FLOAT_EQ(w.col->suspensionDistance, 0.1f);
}

// With the road top at -0.5 the car drops by about 0.21, from 1.0 to 0.79. At -0.2, the height of
// the usual test floor, it stays where it was placed.
TEST_F(CarAssemblyTest, TheGroundSnapLowersACarStandingAboveALowRoad) {
    struct Case {
        float road_top, expected_drop;
    } cases[] = {{-0.5f, 0.21f}, {-0.2f, 0.0f}};
    for (const auto& c : cases) {
        // The floor is 1 high, so its centre lies half a unit under the wanted top: -1.0 for a top
        // at -0.5. The file is rewritten before EnterScene, because the load is what brings the
        // new height into the world.
        const std::string floor =
            std::string(R"({"objects": [{"name": "floor", "layer": 15, "transform": {"position": [0, )") +
            std::to_string(c.road_top - 0.5f) +
            R"(, 0]}, "components": [{"$type": "BoxCollider", "size": [60, 1, 60]}]}]})";
        std::ofstream(content_ / "scenes" / "level_test.json") << floor;
        EnterScene("level_test");
        CarController* car = BuildCar(5, Vector3(0, 1.0f, 0));
        Frames(1);  // Start runs before the first step moves anything
        EXPECT_NEAR(car->transform()->position().y, 1.0f - c.expected_drop, 0.02f) << c.road_top;
        engine::Destroy(car->gameObject());
        Frames(1);
    }
}

// Both cars have the last fuel level, so the full tank cannot explain the difference. Only the
// starting place does: z 0 records, z 8 does not.
TEST_F(CarAssemblyTest, ACarStartingDownTheTrackDoesNotRecordItsPath) {
    SetUpgrade(0, "fuel", 4);
    EnterScene("level_test");
    CarController* near_start = BuildCar(5, Vector3(0, 0.3f, 0));
    Frames(1);
    EXPECT_TRUE(near_start->is_record_path);
    engine::Destroy(near_start->gameObject());
    Frames(1);
    CarController* far_down = BuildCar(5, Vector3(0, 0.3f, 8));
    Frames(1);
    EXPECT_FALSE(far_down->is_record_path);
}

TEST_F(CarAssemblyTest, TheSloggerCarriesCanistersOnATransportLevel) {
    Main::current_level = MakeLevel(30, false);
    EnterScene("level_test");
    Main::current_car_id = static_cast<int>(CarName::Slogger);
    CarController* car = BuildCar(5);
    // The colliders and canisters join the car after BuildCar and before the first frame, in which
    // the car looks through these lists and switches to transport mode.
    GameObject* normal = GameObject::Create("collider_normal");
    normal->transform()->SetParent(car->transform(), false);
    GameObject* bed = GameObject::Create("collider_transport");
    bed->transform()->SetParent(car->transform(), false);
    bed->SetActive(false);
    std::vector<GameObject*> cans;
    for (int i = 0; i < 3; ++i) {
        GameObject* can = GameObject::Create("canister");
        can->transform()->SetParent(car->transform(), false);
        can->transform()->set_localPosition(Vector3(0, 0.8f, -1.0f - 0.3f * i));
        car->fuel_canisters.push_back(can->transform());
        cans.push_back(can);
    }
    GameObject* can = cans.front();
    car->colliders_normal = {normal};
    car->colliders_transport = {bed};
    // A Ref turns empty once its object is destroyed, while the plain pointer would dangle. This
    // tells a removed collider from one that is merely hidden.
    engine::Ref<GameObject> normal_ref(normal);
    Frames(2);
    EXPECT_TRUE(car->is_transport_mode);
    EXPECT_EQ(CarController::fuel_canister_count, 3);
    EXPECT_FALSE(normal_ref);
    EXPECT_TRUE(bed->activeSelf());
    EXPECT_EQ(can->transform()->parent(), nullptr);  // loose in the load bed
    EXPECT_FALSE(car->wheel_low[4]->activeSelf());   // the fifth entry makes room
    EXPECT_FALSE(car->is_nitro);
    // A canister that falls out of the bed stops counting.
    cans.back()->transform()->set_position(car->transform()->position() + Vector3(0, 0, -6));
    Frames(1);
    EXPECT_EQ(CarController::fuel_canister_count, 2);
}

TEST_F(CarAssemblyTest, CreationTurnsAnglesIntoCosinesAndTheSecondCarBecomesTheGhost) {
    EnterScene("level_test");
    CarController* car = BuildCar();
    EXPECT_NEAR(car->maxAngZ, std::cos(15 * engine::Mathf::Deg2Rad), 1e-6f);
    // The angle of 10 degrees becomes about 0.9848. If the second car converted that value again,
    // the result would be about 0.99985 and the last check would fail.
    EXPECT_NEAR(CarController::maxShootAng, std::cos(10 * engine::Mathf::Deg2Rad), 1e-6f);
    // The flag is raised only after the first car exists. That car is already CarController::I, so
    // the next one takes the ghost's role.
    CarController::is_play_with_ghost = true;
    CarController* ghost = BuildCar(5, Vector3(0, 0.3f, -10));
    EXPECT_EQ(CarController::I, car);
    EXPECT_TRUE(ghost->is_ghost);
    // The static angle is converted once per run, not again for the next car.
    EXPECT_NEAR(CarController::maxShootAng, std::cos(10 * engine::Mathf::Deg2Rad), 1e-6f);
}

TEST_F(CarAssemblyTest, DecalsHideOrShowTheChosenPaintAndRememberIt) {
    EnterScene("garage");
    CarController* car = BuildCar();
    // No frame is run in this test: SetDecal works directly on these two lists, so they have to be
    // filled before the first call. Two paints make 0 and 1 the valid numbers.
    car->decals_textures = {"flames", "skull"};
    for (int i = 0; i < 2; ++i) {
        GameObject* d = GameObject::Create("decal");
        d->transform()->SetParent(car->transform(), false);
        car->decals.push_back(d->AddComponent<engine::MeshRenderer>());
    }
    car->SetDecal(1, true);
    EXPECT_EQ(car->decals[0]->activeMaterial()->data.mainTexture, "skull");
    EXPECT_TRUE(car->decals[1]->gameObject()->activeSelf());  // the showroom shows every decal
    EXPECT_EQ(Car::GetCurrentDecal(-1), 1);
    // The number -1 means no paint: the decal is hidden and the choice is remembered, so a bare
    // car stays bare.
    car->SetDecal(-1, true);
    EXPECT_FALSE(car->decals[0]->gameObject()->activeSelf());
    EXPECT_EQ(Car::GetCurrentDecal(-1), -1);
    car->SetDecal(5, true);  // no such paint: nothing changes
    EXPECT_EQ(Car::GetCurrentDecal(-1), -1);
}

// Every car of the roster on the flat test road, spawned from its catalogue entry's template.
class RosterCarTest : public test::LoadedGameTest<::testing::TestWithParam<CarName>> {
protected:
    // Every shop item but the paints at `level`, or at its last level for -1.
    void BuyUpgrades(int level) const {
        // A level below zero stands for each item's own last level, since items differ in how many
        // they have. This has to run before Race, because the car reads its levels as it starts.
        for (auto& item : Menu::I->shop_items)
            if (item && !item->is_decal)
                Main::SET_SecurePlayersPrefs(keys::Car(static_cast<int>(GetParam()), item->ItemName()),
                                             level < 0 ? item->MaxLvl() : level);
    }

    // Returns null if the car has no catalogue record, its template does not load or the spawned
    // object has no controller, so callers assert the result before using it.
    CarController* Race() const {
        engine::SceneManager::LoadSceneNow("test_flat_road");
        // The menu put the profile's car on the line; the test brings the one it asks for.
        if (Main::instance_car) engine::Destroy(Main::instance_car.get());
        // Car::Current looks up the record by this id, so it is set before the lookup and before
        // the spawned car starts.
        Main::current_car_id = static_cast<int>(GetParam());
        Car* record = Car::Current();
        if (!record) return nullptr;
        auto tpl = engine::Resources::Load<engine::Template>(record->prefab_name);
        if (!tpl) return nullptr;
        GameObject* go = engine::Instantiate(*tpl, Vector3(0, 0.2f, 0), engine::Quaternion::identity);
        Frames(2);
        return go ? go->GetComponent<CarController>() : nullptr;
    }

    // Something of it is drawn: an active renderer under it.
    static bool Shows(const GameObject* go) {
        // The check covers the parents too: a part that is switched on under a hidden parent is
        // not visible and does not count. A null part gives false.
        return go && go->activeInHierarchy() && !go->GetComponentsInChildren<engine::Renderer>().empty();
    }
};

TEST_P(RosterCarTest, StandsOnFourWheelsWithItsBodyClearOfTheRoad) {
    BuyUpgrades(0);
    CarController* car = Race();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->wheel_low.size(), 5u);
    EXPECT_EQ(car->wheel_middle.size(), 5u);
    EXPECT_EQ(car->wheel_top.size(), 5u);
    ASSERT_EQ(car->wheels.size(), 4u);
    // The tutorial car has every upgrade, so its top tyres; the others have the low ones.
    const auto& shown = GetParam() == CarName::HarvesterVR1 ? car->wheel_top : car->wheel_low;
    const JWheelType types[] = {JWheelType::Front, JWheelType::Front, JWheelType::Back, JWheelType::Back};
    for (size_t i = 0; i < 4; ++i) {
        const WheelData& w = car->wheels[i];
        EXPECT_EQ(w.wheeltype, types[i]) << i;
        EXPECT_EQ(w.transform, shown[i]->transform()) << i;
        EXPECT_FLOAT_EQ(w.col->radius, car->wheelRadius) << i;
        EXPECT_EQ(w.transform->gameObject()->layer(), 10) << i;
    }
    // The driving and impact code take wheel 0 for the front right and wheel 2 for the rear right.
    const Vector3 fr = car->wheels[0].startPos, rr = car->wheels[2].startPos, fl = car->wheels[1].startPos;
    EXPECT_GT(fr.z, 0);
    EXPECT_LT(rr.z, 0);
    EXPECT_GT(fr.x, 0);
    EXPECT_GT(rr.x, 0);
    EXPECT_LT(fl.x, 0);
    // Two seconds at 60 frames a second let the car drop from its spawn height and settle on its
    // springs before contact and clearance are measured.
    Frames(120);
    for (auto& w : car->wheels) EXPECT_TRUE(w.col->isGrounded()) << w.transform->name();
    int body = 0;
    // Triggers, colliders that belong to another body and the wheels are left out. The wheels are
    // meant to touch the road and would fail the clearance check.
    for (auto* c : car->gameObject()->GetComponentsInChildren<engine::Collider>()) {
        if (c->isTrigger || c->attachedRigidbody() != car->rb.get() ||
            dynamic_cast<engine::WheelCollider*>(c))
            continue;
        body++;
        // The body rides on its springs, not on the road.
        EXPECT_GT(c->bounds().min().y, 0.1f) << c->gameObject()->name();
    }
    // Without this count a car with no body colliders would pass, because the loop would have
    // checked nothing.
    EXPECT_GE(body, 2);
    // Nothing bought yet: no gun, nitro or armour, the low tyres.
    EXPECT_EQ(car->is_gun, GetParam() == CarName::HarvesterVR1);
    EXPECT_EQ(car->gun_go->activeSelf(), car->is_gun);
}

TEST_P(RosterCarTest, ShowsEveryFittingAtTheTopUpgrades) {
    BuyUpgrades(-1);
    CarController* car = Race();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->is_gun && car->is_nitro && car->is_armor);
    EXPECT_TRUE(Shows(car->gun_go.get()));
    // A second gun is optional, so it is checked only on cars that have one.
    if (car->gun_go_2) {
        EXPECT_TRUE(Shows(car->gun_go_2.get()));
    }
    EXPECT_TRUE(Shows(car->nitro_go.get()));
    EXPECT_TRUE(Shows(car->armor_go.get()));
    EXPECT_FALSE(car->nitro_effects_new.empty());
    EXPECT_FLOAT_EQ(car->stiffness, 1.7f);
    // The loop covers the spare as well as the four driven wheels, so no entry of a lower set may
    // remain visible.
    for (size_t i = 0; i < car->wheel_top.size(); ++i) {
        EXPECT_TRUE(Shows(car->wheel_top[i].get())) << i;
        EXPECT_FALSE(car->wheel_low[i]->activeSelf()) << i;
        EXPECT_FALSE(car->wheel_middle[i]->activeSelf()) << i;
    }
    // The weapon fires from the gun it shows; a beam weapon carries its beam at that muzzle.
    ASSERT_TRUE(car->gun_effect_trans);
    EXPECT_TRUE(car->gun_effect_trans->IsChildOf(car->gun_go->transform()));
    // A plain gun has no beam object, so the reference stays empty for it and the check below is
    // skipped.
    engine::Ref<GameObject> beam = car->weapon_type == WeaponType::Fire      ? car->fire_laser
                                   : car->weapon_type == WeaponType::Electro ? car->electro
                                                                             : engine::Ref<GameObject>();
    if (car->weapon_type != WeaponType::Gun) {
        ASSERT_TRUE(beam);
        EXPECT_TRUE(beam->transform()->IsChildOf(car->gun_effect_trans.get()));
    }
    // The comparison works both ways: Electric must have the electro weapon, and no other car of
    // the roster may have it.
    EXPECT_EQ(car->weapon_type == WeaponType::Electro, GetParam() == CarName::Electric);
}

INSTANTIATE_TEST_SUITE_P(Roster, RosterCarTest, ::testing::ValuesIn(test::kRosterCars), test::RosterCarName);

// The real Slogger on a transport level: the tub takes the canisters and keeps them on the road.
class SloggerTransportTest : public test::LoadedGameTest<> {};

TEST_F(SloggerTransportTest, TheTubKeepsItsThreeCanistersWhileTheSloggerDrives) {
    Level* transport = nullptr;
    // The loop does not stop at the first match, so the last transport level in the menu's list is
    // the one used.
    for (auto& level : Menu::I->levels)
        if (level && level->is_transport()) transport = level.get();
    ASSERT_NE(transport, nullptr);
    // The nitro is bought on purpose, to show that transport mode leaves it off even when the
    // profile grants it.
    Main::SET_SecurePlayersPrefs(keys::Car(static_cast<int>(CarName::Slogger), keys::kItemNitro), 3);
    engine::SceneManager::LoadSceneNow("test_flat_road");
    if (Main::instance_car) engine::Destroy(Main::instance_car.get());
    // Level and car id are set before the template is spawned, because the car chooses transport
    // mode as it starts.
    Main::current_level = transport;
    Main::current_car_id = static_cast<int>(CarName::Slogger);
    // The drive covers more than 80 units, and without the finish object the car cannot reach it
    // on the way.
    if (GameObject* finish = GameObject::Find("finish")) engine::Destroy(finish);
    auto tpl = engine::Resources::Load<engine::Template>("Slogger");
    ASSERT_TRUE(tpl);
    GameObject* go = engine::Instantiate(*tpl, Vector3(0, 0.2f, 0), engine::Quaternion::identity);
    ASSERT_NE(go, nullptr);
    Frames(2);
    auto* car = go->GetComponent<CarController>();
    ASSERT_TRUE(car->is_transport_mode);
    EXPECT_FALSE(car->is_nitro);  // bought, but the canisters ride instead
    ASSERT_TRUE(car->slogger_door_close && car->slogger_door_open);
    EXPECT_TRUE(car->slogger_door_close->activeInHierarchy());
    EXPECT_FALSE(car->slogger_door_open->activeInHierarchy());
    // The references must be empty: the normal colliders are destroyed, not just switched off, to
    // make way for the transport ones checked below.
    for (auto& c : car->colliders_normal) EXPECT_FALSE(c);
    ASSERT_FALSE(car->colliders_transport.empty());
    for (auto& c : car->colliders_transport) EXPECT_TRUE(c && c->activeInHierarchy());
    ASSERT_EQ(car->fuel_canisters.size(), 3u);
    for (auto& can : car->fuel_canisters) {
        ASSERT_TRUE(can);
        EXPECT_EQ(can->parent(), nullptr);  // loose, on their own bodies
        EXPECT_NE(can->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    }
    EXPECT_FALSE(car->wheel_low[4]->activeSelf());  // the spare makes room
    // The canisters are loose bodies, so they get one second to come to rest in the tub before the
    // drive begins.
    Frames(60);
    EXPECT_EQ(CarController::fuel_canister_count, 3);
    const float start_z = car->transform()->position().z;
    // Eight seconds at 60 frames a second. The pedal is pressed anew before each frame, and
    // covering more than 80 units means an average above 10 units a second, enough to shake a
    // badly held load.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
    }
    EXPECT_GT(car->transform()->position().z - start_z, 80.0f);
    EXPECT_EQ(CarController::fuel_canister_count, 3);
    // The canisters have no parent, so their height is compared in world space. One that had
    // dropped to the road would lie well below 0.9 above the car's origin.
    for (auto& can : car->fuel_canisters) EXPECT_GT(can->position().y, car->transform()->position().y + 0.9f);
}

}  // namespace
}  // namespace game
