// The level tool (tools/level/gen_level.py): committed scenes stay what their descriptions make,
// and what it makes loads in the engine with the road, pits, finish and placements described.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include "ToolRun.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/EngineTestSupport.h"
#include "engine/core/EngineAssembly.h"
#include "engine/io/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/GameTypes.h"
#include "game/world/FallPit.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

using tools::test::kSource;
using tools::test::ReadText;
using tools::test::RunTool;
using tools::test::ToolRun;

// Runs the tool with `args`, its messages kept in `scratch`.
ToolRun RunLevelTool(const std::string& args, const fs::path& scratch) {
    fs::path err = scratch / "tool-stderr.txt";
    std::string command = "python3 " + (kSource / "tools/level/gen_level.py").string() + " " + args +
                          " >/dev/null 2>" + err.string();
    return RunTool(command, err);
}

// The names of the levels that have a description: the file names in content/levels without their
// .json, other files being skipped.
std::vector<std::string> DescribedLevels() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kSource / "content/levels"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // A directory is listed in no set order, so sorting keeps the order of checks and failure
    // messages the same from one machine to the next.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a temporary folder of its own, so fresh scenes can be made beside the committed
// ones and compared without writing over them.
class CommittedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place with a unique ending. That is why the path is kept
        // in a writable string and read back into dir_ only after the call has succeeded.
        std::string pattern = (fs::temp_directory_path() / "rr-levels-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(CommittedLevelsTest, EveryGeneratedSceneIsWhatItsDescriptionMakes) {
    ToolRun run = RunLevelTool("--out " + (dir_ / "scenes").string(), dir_);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::vector<std::string> names = DescribedLevels();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        fs::path committed = kSource / "content/scenes" / (name + ".json");
        ASSERT_TRUE(fs::exists(committed))
            << committed << " is missing: run python3 tools/level/gen_level.py";
        EXPECT_EQ(ReadText(committed), ReadText(dir_ / "scenes" / (name + ".json")))
            << committed << " differs from what content/levels/" << name
            << ".json makes: change the description, not the scene, and run python3 tools/level/gen_level.py";
    }
}

// The check runs one way: each described level must be listed, while the list may also hold scenes
// that have no description.
TEST_F(CommittedLevelsTest, EveryDescribedLevelIsInTheBuildList) {
    auto build = ParseJson(ReadText(kSource / "content/build.json"));
    ASSERT_TRUE(build && (*build)["scenes"].is_array());
    std::set<std::string> scenes;
    for (const auto& s : (*build)["scenes"]) scenes.insert(s.get<std::string>());
    for (const std::string& name : DescribedLevels()) EXPECT_TRUE(scenes.count(name)) << name;
    // These two are asked for by name, so dropping them from the list fails even if their
    // descriptions are gone and the loop above no longer reaches them.
    EXPECT_TRUE(scenes.count("test_flat"));
    EXPECT_TRUE(scenes.count("test_hills"));
}

// What a catalogue level's committed scene puts on its road.
struct RoadContent {
    double length = 0;  // the finish's z
    int zombies = 0, birds = 0, pumpkins = 0;
};

RoadContent ReadRoad(const std::string& scene) {
    RoadContent r;
    auto json = ParseJson(ReadText(kSource / "content/scenes" / (scene + ".json")));
    if (!json || !(*json)["objects"].is_array()) return r;
    for (const auto& o : (*json)["objects"]) {
        const std::string t = o.value("template", "");
        if (o.value("name", "") == "finish") r.length = o["transform"]["position"][2].get<double>();
        if (t.rfind("zombie_", 0) == 0) ++r.zombies;
        if (t == "prop_bird") ++r.birds;
        if (t == "prop_pumpkin") ++r.pumpkins;
    }
    return r;
}

// Each described level of the map has more zombies, birds and pumpkins on its road than its
// tasks ask for, and along each family (story, extreme, halloween, transport) the roads get no
// shorter and carry more zombies.
TEST_F(CommittedLevelsTest, EveryMapLevelOutnumbersItsTasksAndItsFamilyGetsHarderAlongTheMap) {
    auto catalogue = ParseJson(ReadText(kSource / "content/data/level_catalogue.json"));
    ASSERT_TRUE(catalogue && (*catalogue)["levels"].is_array());
    const struct {
        const char* family;
        int from, to;
    } families[] = {{"story", 1, 8}, {"extreme", 13, 20}, {"halloween", 21, 29}, {"transport", 30, 33}};
    std::vector<RoadContent> roads(64);
    for (const auto& e : (*catalogue)["levels"]) {
        const std::string scene = e.value("scene", "");
        if (!fs::exists(kSource / "content/levels" / (scene + ".json"))) continue;
        const int id = e["id"].get<int>();
        SCOPED_TRACE(scene);
        const RoadContent road = ReadRoad(scene);
        roads[static_cast<size_t>(id)] = road;
        for (const auto& task : e["tasks"]) {
            const int count = task["count"].get<int>();
            const std::string type = task["type"].get<std::string>();
            const int placed = type == "ZombiesKill"    ? road.zombies
                               : type == "BirdsKill"    ? road.birds
                               : type == "PumpkinsKill" ? road.pumpkins
                                                        : count + 1;  // flips and canisters: the car's own
            EXPECT_GT(placed, count) << type;
        }
    }
    for (const auto& f : families)
        for (int id = f.from + 1; id <= f.to; ++id) {
            SCOPED_TRACE(std::string(f.family) + " level " + std::to_string(id));
            const RoadContent& before = roads[static_cast<size_t>(id - 1)];
            const RoadContent& here = roads[static_cast<size_t>(id)];
            ASSERT_GT(here.length, 0) << "no described scene";
            EXPECT_GE(here.length, before.length);
            EXPECT_GT(here.zombies, before.zombies);
        }
}

// A description written into a private content folder, made into a scene there and loaded.
class LevelToolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterGameTypes();  // the game's components a level carries (its floor, a finish)
        Physics::Reset();
        AssembleEngine();  // the physics reset took its world out of the frame
        fs::create_directories(content_);
        fs::copy_file(kSource / "content/physics.json", content_ / "physics.json");
        WriteContent("materials/asphalt.json", R"({"shader": "lit", "color": "#404040FF"})");
        // The tool's default road and finish-line materials.
        WriteContent("materials/garage_floor.json", R"({"shader": "lit", "color": "#4A4440FF"})");
        WriteContent("materials/garage_lamp.json", R"({"shader": "unlit", "color": "#FFC870FF"})");
        WriteContent("templates/Marker.json",
                     R"({"name": "Marker", "components": [{"$type": "BoxCollider", "isTrigger": true}]})");
    }
    void TearDown() override {
        EngineTest::TearDown();
        Physics::Reset();
    }

    ToolRun Make(const std::string& name, const std::string& description) {
        WriteContent("levels/" + name + ".json", description);
        return RunLevelTool(
            "--levels " + (content_ / "levels").string() + " --content " + content_.string() + " " + name,
            content_);
    }

    // Needs a successful Make with the same name first. The scene is put in the build list before
    // it is loaded by name, and one frame is run so that the checks see the level after its first
    // update.
    void Load(const std::string& name) {
        SceneManager::SetBuildScenes({name});
        SceneManager::LoadSceneNow(name);
        World::Get().Frame();
    }

    // The height of the road's surface at x = 0 for a given z. The ray starts at y = 50 and
    // reaches down to -50, and its mask lets through layer 15 alone, the road's, so pits on 14 and
    // scenery on 17 don't count. A miss gives NAN, which fails any EXPECT_NEAR, so a hole can't
    // pass for ground at height 0.
    static float GroundAt(float z) {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(0, 50, z), Vector3(0, -1, 0), &hit, 100, 1u << 15)) return NAN;
        return hit.point.y;
    }
};

// Adding the segment lengths from z = -10 gives the positions the tests below expect: level to 40,
// the kicker to 50 at height 2, the gap to 58, the climb to 78 at height 6, and the plateau to
// 138. Changing a length or a rise moves those numbers. The fog has no colour and the finish no
// type on purpose, as two tests check what happens then.
constexpr const char* kHills = R"({
  "road": {"from": -10, "width": 10, "material": "asphalt", "segments": [
    {"flat": 50}, {"jump": 10, "rise": 2}, {"gap": 8, "to": 0}, {"climb": 20, "rise": 6}, {"flat": 60}]},
  "start": {"z": 5, "lift": 0.5},
  "finish": {"z": 100, "material": "asphalt", "stop": 10},
  "sky": "#102030",
  "fog": {"start": 30, "end": 400},
  "ambient": "#405060",
  "light": {"intensity": 0.8, "rotation": [40, 0, 0]},
  "camera": {"position": [12, 3, 0], "fieldOfView": 50},
  "objects": [{"template": "Marker", "z": 20, "every": 10, "count": 3, "offset": [1, 0.5, 0]},
              {"template": "Marker", "name": "on_the_hill", "z": 80},
              {"mesh": "box", "material": "asphalt", "z": 30, "offset": [0, 4, 9], "on_road": false}]
})";

TEST_F(LevelToolTest, TheRoadFollowsItsSegmentsAndBreaksAtTheGap) {
    ToolRun run = Make("hills", kHills);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    Load("hills");
    ASSERT_TRUE(Errors().empty()) << ErrorText();
    GameObject* before = GameObject::Find("road_1");
    GameObject* after = GameObject::Find("road_2");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->layer(), 15);
    auto first = before->GetComponent<MeshFilter>()->road_points;
    auto second = after->GetComponent<MeshFilter>()->road_points;
    EXPECT_FLOAT_EQ(first.front().x, -10);
    EXPECT_FLOAT_EQ(first.back().x, 50);  // the kicker's lip
    EXPECT_FLOAT_EQ(first.back().y, 2);
    EXPECT_FLOAT_EQ(second.front().x, 58);
    EXPECT_FLOAT_EQ(second.back().x, 138);
    // Heights where the car drives: level, a kicker steepening to its lip, nothing over the
    // gap, a climb that is steepest mid-way, the plateau.
    EXPECT_NEAR(GroundAt(20), 0, 1e-3);
    EXPECT_NEAR(GroundAt(45), 0.5f, 0.05f);  // 2 * (1/2)^2
    EXPECT_TRUE(std::isnan(GroundAt(54)));
    EXPECT_NEAR(GroundAt(68), 3, 0.05f);
    EXPECT_NEAR(GroundAt(120), 6, 1e-3);
    EXPECT_GT(GroundAt(69) - GroundAt(67), GroundAt(60) - GroundAt(58));
}

TEST_F(LevelToolTest, AGapHasAPitBelowItAndTheFinishIsATriggerOverTheRoad) {
    ASSERT_EQ(Make("hills", kHills).exit_code, 0);
    Load("hills");
    GameObject* pit = GameObject::Find("pit_1");
    ASSERT_TRUE(pit);
    EXPECT_TRUE(pit->CompareTag("yama"));
    EXPECT_EQ(pit->layer(), 14);
    auto* pit_box = pit->GetComponent<BoxCollider>();
    ASSERT_TRUE(pit_box);
    EXPECT_TRUE(pit_box->isTrigger);
    // The gap runs from 50 to 58, so its pit is centred on 54 and is as long as the gap, 8.
    EXPECT_FLOAT_EQ(pit->transform()->position().z, 54);
    EXPECT_FLOAT_EQ(pit_box->size.z, 8);
    // The centre plus half the height is the top of the box. It must be under 0, the lower of the
    // two edges (2 at the lip, 0 on the far side), or a car still on the road could touch the pit.
    EXPECT_LT(pit->transform()->position().y + pit_box->size.y / 2, 0);  // below both edges

    GameObject* finish = GameObject::Find("finish");
    ASSERT_TRUE(finish);
    EXPECT_TRUE(finish->CompareTag("Finish"));
    EXPECT_FLOAT_EQ(finish->transform()->position().z, 100);
    auto* box = finish->GetComponent<BoxCollider>();
    ASSERT_TRUE(box && box->isTrigger);
    // World bounds, so these checks take in the object's height as well as the box's size. At z =
    // 100 the road is the plateau at height 6: the trigger must begin below that and reach more
    // than 2 m above it, and be as wide as the road, 10.
    const Bounds b = box->bounds();
    EXPECT_LT(b.min().y, 6);  // reaches down to the plateau's surface
    EXPECT_GT(b.max().y, 8);
    EXPECT_FLOAT_EQ(b.size().x, 10);
    GameObject* stop = GameObject::Find("finish_stop");
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->CompareTag("finish_stop"));
    // The stop is measured from the finish and not from the start of the road: 100 + 10.
    EXPECT_FLOAT_EQ(stop->transform()->position().z, 110);
}

// The floor under the whole level: 20 m below the underside of its lowest road (the hills'
// lowest points are at 0, the road 1 m thick), and the last object written, so adding it gave
// every other object the id it had.
TEST_F(LevelToolTest, TheLevelsFloorLiesWellBelowItsLowestRoadAndIsWrittenLast) {
    ASSERT_EQ(Make("hills", kHills).exit_code, 0);
    // The order of objects is a matter of the written file, so it is read from the JSON before the
    // scene is loaded for the height check.
    auto scene = ParseJson(ReadText(content_ / "scenes" / "hills.json"));
    ASSERT_TRUE(scene && (*scene)["objects"].is_array());
    EXPECT_EQ((*scene)["objects"].back()["name"], "fall_pit");
    Load("hills");
    auto pits = FindObjectsOfType<game::FallPit>();
    ASSERT_EQ(pits.size(), 1u);
    // The lowest surface at 0, less 1 for the road's thickness, less 20 of clearance.
    EXPECT_FLOAT_EQ(pits[0]->y, -21);
}

TEST_F(LevelToolTest, PlacementsSitOnTheRoadAtTheirZ) {
    ASSERT_EQ(Make("hills", kHills).exit_code, 0);
    Load("hills");
    // Copies are numbered from 1 while k counts from 0. They stand at z = 20, 30 and 40, all on
    // the level stretch at height 0, so their height is just the 0.5 of the offset.
    for (int k = 0; k < 3; ++k) {
        GameObject* marker = GameObject::Find("Marker (" + std::to_string(k + 1) + ")");
        ASSERT_TRUE(marker) << k;
        EXPECT_TRUE(marker->GetComponent<BoxCollider>());
        EXPECT_EQ(marker->transform()->position(), Vector3(1, 0.5f, 20 + 10 * k));
    }
    // A single placement keeps its name with no number added. At z = 80 it is 2 m past the end of
    // the climb, so the road lifts it to 6 although the description gives no height.
    GameObject* on_hill = GameObject::Find("on_the_hill");
    ASSERT_TRUE(on_hill);
    EXPECT_NEAR(on_hill->transform()->position().y, 6, 1e-3);  // the climb's top
    // With no name given, the object is called after its mesh. The offset's z is added to the
    // placement's, 30 + 9 = 39, and with on_road off the height is the offset's own 4.
    GameObject* box = GameObject::Find("box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->transform()->position(), Vector3(0, 4, 39));
    // The car's start: z = 5 from the description, raised by the lift of 0.5 above the level road.
    GameObject* place = GameObject::Find("car_place");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->transform()->position(), Vector3(0, 0.5f, 5));
}

TEST_F(LevelToolTest, TheSkyLightAndCameraComeFromTheDescription) {
    ASSERT_EQ(Make("hills", kHills).exit_code, 0);
    Load("hills");
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    // Colours are written as hex bytes and loaded as fractions of 255: the blue of #102030 is
    // 0x30, so 48 / 255, about 0.188. The fog check below uses the green of the same colour and
    // the ambient check the red of its own.
    EXPECT_NEAR(camera->backgroundColor.b, 0x30 / 255.0f, 1e-3);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    EXPECT_EQ(camera->transform()->position(), Vector3(12, 3, 0));
    GameObject* sun = GameObject::Find("sun");
    ASSERT_TRUE(sun);
    ASSERT_TRUE(sun->GetComponent<Light>());
    EXPECT_FLOAT_EQ(sun->GetComponent<Light>()->intensity, 0.8f);
    // The fog takes the sky's colour unless it names its own.
    const RenderSettings* settings = RenderSettings::Active();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->fog);
    EXPECT_NEAR(settings->fogColor.g, 0x20 / 255.0f, 1e-3);
    EXPECT_FLOAT_EQ(settings->fogStartDistance, 30);
    EXPECT_FLOAT_EQ(settings->fogEndDistance, 400);
    EXPECT_NEAR(settings->ambientLight.r, 0x40 / 255.0f, 1e-3);
}

TEST_F(LevelToolTest, ABadDescriptionIsRefusedNamingWhatIsWrong) {
    struct Case {
        const char* description;
        const char* says;
    };
    const Case cases[] = {
        {R"({"road": {"segments": [{"bump": 5}]}, "finish": {"z": 1}})", "road.segments[0]"},
        {R"({"road": {"segments": [{"flat": 50, "rise": 2}]}, "finish": {"z": 10}})", "flat segment"},
        {R"({"road": {"segments": [{"flat": 50}, {"gap": 10}]}, "finish": {"z": 10}})", "end with a gap"},
        {R"({"road": {"segments": [{"flat": 30}, {"gap": 10}, {"flat": 30}]}, "finish": {"z": 15}})",
         "finish.z"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10},
             "objects": [{"template": "Nobody", "z": 5}]})",
         "Nobody"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10}, "weather": "rain"})", "weather"},
        {R"({"road": {"segments": [{"flat": -5}]}, "finish": {"z": 10}})", "greater than 0"},
        {R"({"road": {"segments": [{"flat": 50}]}})", "needs a finish"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10, "type": "rocket"}})", "finish.type"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10}, "fog": {"start": 80, "end": 40}})",
         "fog.end"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10}, "objects": [{"kit": "tree", "z": 5}]})",
         "no kit 'tree'"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10}, "ground": [{"material": "asphalt"}]})",
         "ground[0].x"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10},
             "objects": [{"mesh": "box", "material": "asphalt", "z": 5, "jitter": {"scale": 1.5}}]})",
         "jitter.scale"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10},
             "kits": {"tree": [{"mesh": "cone", "material": "asphalt"}]}})",
         "kits.tree[0].mesh"},
    };
    for (const Case& c : cases) {
        ToolRun run = Make("bad", c.description);
        EXPECT_EQ(run.exit_code, 2) << c.description;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.description << "\n" << run.output;
        EXPECT_FALSE(fs::exists(content_ / "scenes/bad.json")) << c.description;
    }
}

// Scenery: bands of ground that follow the road, kits of parts placed as one object, copies
// that take their materials in turn and a seeded scatter.
constexpr const char* kScenery = R"({
  "road": {"from": -10, "width": 10, "material": "asphalt", "segments": [
    {"flat": 40}, {"jump": 10, "rise": 2}, {"gap": 8, "to": 0}, {"flat": 60}]},
  "finish": {"z": 80},
  "ground": [{"name": "sand", "material": "garage_floor", "x": [-5, -45], "drop": 0.1, "extend": 20}],
  "kits": {"tree": [
    {"mesh": "cylinder", "material": "asphalt", "name": "trunk", "offset": [0, 1, 0], "scale": [0.5, 2, 0.5]},
    {"mesh": "sphere", "material": ["asphalt", "garage_floor"], "name": "crown", "offset": [0, 3, 0]}]},
  "objects": [
    {"kit": "tree", "z": 10, "every": 10, "count": 2, "offset": [-12, 0, 0], "layer": "Background"},
    {"mesh": "box", "name": "rock", "material": "asphalt", "z": 60, "every": 5, "count": 6, "offset": [-9, 0, 0],
     "jitter": {"x": 2, "z": 1, "scale": 0.25, "turn": 30}}]
})";

TEST_F(LevelToolTest, GroundBandsFollowTheRoadAndStopAtItsGaps) {
    ToolRun run = Make("scenery", kScenery);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    Load("scenery");
    ASSERT_TRUE(Errors().empty()) << ErrorText();
    GameObject* before = GameObject::Find("sand_1");
    GameObject* after = GameObject::Find("sand_2");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->layer(), 17);  // Background: drawn, never collided with
    EXPECT_FALSE(before->GetComponent<MeshCollider>());
    EXPECT_FLOAT_EQ(before->transform()->position().x, -25);
    auto* strip = before->GetComponent<MeshFilter>();
    EXPECT_FLOAT_EQ(strip->road_width, 40);
    // Reaching 20 m before the road, 0.1 below it, and up the kicker to its lip.
    EXPECT_FLOAT_EQ(strip->road_points.front().x, -30);
    EXPECT_FLOAT_EQ(strip->road_points.front().y, -0.1f);
    EXPECT_FLOAT_EQ(strip->road_points.back().x, 40);
    EXPECT_FLOAT_EQ(strip->road_points.back().y, 1.9f);
    auto points = after->GetComponent<MeshFilter>()->road_points;
    EXPECT_FLOAT_EQ(points.front().x, 48);  // the far edge of the gap
    EXPECT_FLOAT_EQ(points.back().x, 128);  // the road's end and the 20 m beyond
    // The car's ground rays see only the road.
    EXPECT_NEAR(GroundAt(20), 0, 1e-3);
}

TEST_F(LevelToolTest, AKitIsOneObjectWithItsPartsAndCopiesTakeTheirMaterialsInTurn) {
    ASSERT_EQ(Make("scenery", kScenery).exit_code, 0);
    Load("scenery");
    ASSERT_TRUE(Errors().empty()) << ErrorText();
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        GameObject* tree = GameObject::Find("tree (" + std::to_string(k + 1) + ")");
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->transform()->position(), Vector3(-12, 0, 10 + 10 * k));
        EXPECT_EQ(tree->layer(), 17);
        // Asserted, not just expected, because the two GetChild calls below need both children to
        // be there. They come in the order in which the kit lists its parts.
        ASSERT_EQ(tree->transform()->childCount(), 2);
        GameObject* trunk = tree->transform()->GetChild(0)->gameObject();
        GameObject* crown = tree->transform()->GetChild(1)->gameObject();
        EXPECT_EQ(trunk->name(), "trunk");
        EXPECT_EQ(trunk->layer(), 17);
        EXPECT_EQ(trunk->transform()->localPosition(), Vector3(0, 1, 0));
        EXPECT_EQ(trunk->transform()->localScale(), Vector3(0.5f, 2, 0.5f));
        // The world position is the tree's own plus the part's offset: for the second copy (-12,
        // 0, 20) + (0, 3, 0) = (-12, 3, 20).
        EXPECT_EQ(crown->transform()->position(), Vector3(-12, 3, 10 + 10 * k));
        auto* renderer = crown->GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->sharedMaterial);
        // A part's material may be a list, from which the copies take entries in order: the first
        // tree gets asphalt, the second garage_floor.
        EXPECT_EQ(renderer->sharedMaterial->resource_name(), k == 0 ? "asphalt" : "garage_floor");
    }
}

TEST_F(LevelToolTest, AScatterStaysWithinItsSpreadAndIsTheSameEveryTime) {
    ASSERT_EQ(Make("scenery", kScenery).exit_code, 0);
    // Kept before the second run, which writes over the same file. The two texts must match to the
    // byte, or regenerating an unchanged level would alter its committed scene.
    const std::string first = ReadText(content_ / "scenes/scenery.json");
    ASSERT_EQ(Make("scenery", kScenery).exit_code, 0);
    EXPECT_EQ(ReadText(content_ / "scenes/scenery.json"), first);
    Load("scenery");
    std::set<float> xs;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        GameObject* rock = GameObject::Find("rock (" + std::to_string(k + 1) + ")");
        ASSERT_TRUE(rock);
        const Vector3 p = rock->transform()->position();
        // The jitter is a distance to either side of the placement: x stays within -11 to -7, and
        // z within 1 of 60 + 5k, so the last rock lies between 84 and 86. The small extra allows
        // for float rounding at the limits.
        EXPECT_LE(std::abs(p.x + 9), 2 + 1e-4);
        EXPECT_LE(std::abs(p.z - (60 + 5 * k)), 1 + 1e-4);
        const Vector3 s = rock->transform()->localScale();
        // A scale jitter of 0.25 means a factor between 1 - 0.25 and 1 + 0.25.
        EXPECT_GE(s.x, 0.75f - 1e-4);
        EXPECT_LE(s.x, 1.25f + 1e-4);
        EXPECT_FLOAT_EQ(s.x, s.y);  // grown alike on every axis
        xs.insert(p.x);
    }
    // The limits above would also hold if no jitter were applied at all, so at least two different
    // x values are asked for.
    EXPECT_GT(xs.size(), 1u);  // scattered, not stacked
}

// The set-piece is a game component, so this scene is read as text, not loaded.
TEST_F(LevelToolTest, TheFinishNamesItsSetPiece) {
    ASSERT_EQ(Make("camp", R"({"road": {"material": "asphalt", "segments": [{"flat": 120}]},
                              "finish": {"z": 80, "type": "forest_camp"}})")
                  .exit_code,
              0);
    auto scene = ParseJson(ReadText(content_ / "scenes/camp.json"));
    ASSERT_TRUE(scene);
    // Points into the parsed scene, which therefore has to stay alive and unchanged until the
    // checks are done.
    const Json* finish = nullptr;
    for (const auto& o : (*scene)["objects"])
        if (o.value("name", "") == "finish") finish = &o;
    ASSERT_TRUE(finish);
    // Records that the component was met at all; a finish without one would otherwise skip the
    // check inside the loop and pass.
    bool found = false;
    for (const auto& c : (*finish)["components"])
        if (c["$type"] == "Finish") {
            found = true;
            EXPECT_EQ(c["type"], "forest_camp");
        }
    EXPECT_TRUE(found);
    // Without a type the finish is only its trigger, as before.
    ASSERT_EQ(Make("plain", kHills).exit_code, 0);
    // A missing file would read as empty and satisfy this as well, so it rests on the exit code
    // asserted just before.
    EXPECT_EQ(ReadText(content_ / "scenes/plain.json").find("\"$type\": \"Finish\""), std::string::npos);
}

// A level over a landscape preset: the preset's road fields, sky, fog, kits, ground and objects
// under the level's own, the landscape's scrolling tiles, a row of two templates in turn up to
// the road's end, and no copy on the rift or within 5 m of its edges.
constexpr const char* kWoods = R"({
  "about": "a preset's own notes stay out of the level",
  "road": {"material": "asphalt", "width": 10},
  "sky": "#102030",
  "fog": {"start": 30, "end": 200},
  "scenery": "forest",
  "kits": {"bush": [{"mesh": "sphere", "material": "asphalt"}]},
  "objects": [{"kit": "bush", "name": "preset_bush", "z": 5, "offset": [-9, 0, 0]}]
})";

constexpr const char* kOverWoods = R"({
  "include": "woods",
  "road": {"from": -10, "segments": [{"flat": 40}, {"jump": 10, "rise": 2}, {"gap": 8, "to": -1}, {"flat": 60}]},
  "finish": {"z": 90},
  "fog": {"end": 500},
  "kits": {"stone": [{"mesh": "box", "material": "garage_floor"}]},
  "objects": [
    {"kit": "stone", "z": 20, "offset": [-7, 0, 0]},
    {"template": ["Marker", "Beacon"], "z": 0, "every": 10, "to": "end", "gap_margin": 5}]
})";

class LevelPresetTest : public LevelToolTest {
protected:
    void SetUp() override {
        LevelToolTest::SetUp();
        WriteContent("templates/Beacon.json",
                     R"({"name": "Beacon", "components": [{"$type": "SphereCollider", "isTrigger": true}]})");
        for (const char* tile : {"ground", "mountain", "sky"})
            WriteContent(std::string("templates/bg_forest_") + tile + ".json",
                         std::string(R"({"name": "bg_forest_)") + tile + "\"}");
        WriteContent("levels/landscapes/woods.json", kWoods);
    }

    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> found;
        for (GameObject* go : World::Get().Objects())
            if (go->alive() && go->name() == name) found.push_back(go);
        return found;
    }

    static const Json* SceneObject(const Json& scene, const std::string& name) {
        for (const auto& o : scene["objects"])
            if (o.value("name", "") == name) return &o;
        return nullptr;
    }
};

TEST_F(LevelPresetTest, TheLevelStandsOnItsPresetAndWinsWhereBothSaySomething) {
    ToolRun run = Make("over", kOverWoods);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    Load("over");
    ASSERT_TRUE(Errors().empty()) << ErrorText();
    // The preset's road fields under the level's segments.
    GameObject* road = GameObject::Find("road_1");
    ASSERT_TRUE(road);
    EXPECT_FLOAT_EQ(road->GetComponent<MeshFilter>()->road_width, 10);
    EXPECT_EQ(road->GetComponent<MeshRenderer>()->sharedMaterial->resource_name(), "asphalt");
    // The sky from the preset; the fog's end from the level, its start still the preset's.
    EXPECT_NEAR(Camera::main()->backgroundColor.b, 0x30 / 255.0f, 1e-3);
    const RenderSettings* settings = RenderSettings::Active();
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->fogStartDistance, 30);
    EXPECT_FLOAT_EQ(settings->fogEndDistance, 500);
    // Kits of both, and the preset's objects first.
    GameObject* bush = GameObject::Find("preset_bush");
    GameObject* stone = GameObject::Find("stone");
    ASSERT_TRUE(bush && stone);
    EXPECT_EQ(bush->transform()->position(), Vector3(-9, 0, 5));
    EXPECT_LT(bush->creationOrder(), stone->creationOrder());
}

TEST_F(LevelPresetTest, TheLandscapesTilesStandOnceEachBelowTheLowestRoad) {
    ASSERT_EQ(Make("over", kOverWoods).exit_code, 0);
    Load("over");
    // The road's lowest point is the far side of the rift, at -1; the tiles lie 0.3 below it.
    const struct {
        const char* name;
        Vector3 at;
    } tiles[] = {{"bg_forest_ground", {0, -1.3f, -28}},
                 {"bg_forest_mountain", {-90, -1.3f, -28}},
                 {"bg_forest_sky", {-700, -1.3f, 0}}};
    for (const auto& t : tiles) {
        SCOPED_TRACE(t.name);
        auto found = Named(t.name);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->transform()->position(), t.at);
    }
    // A level that names a height puts them there.
    std::string high = kOverWoods;
    const std::string include = R"("include": "woods",)";
    high.replace(high.find(include), include.size(),
                 R"("include": "woods", "scenery": {"landscape": "forest", "y": 4},)");
    ASSERT_EQ(Make("high", high).exit_code, 0) << high;
    auto scene = ParseJson(ReadText(content_ / "scenes/high.json"));
    ASSERT_TRUE(scene);
    const Json* ground = SceneObject(*scene, "bg_forest_ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ((*ground)["transform"]["position"][1], 4);
}

TEST_F(LevelPresetTest, ARowUpToTheRoadsEndTakesItsTemplatesInTurnAndKeepsOffTheRift) {
    ASSERT_EQ(Make("over", kOverWoods).exit_code, 0);
    Load("over");
    ASSERT_TRUE(Errors().empty()) << ErrorText();
    // z 0, 10, ... 100 up to the road's end at 108; the rift runs from 40 to 48, so the copies
    // at 40 and 50 (within 5 m of its edges) are left out and the others keep their numbers.
    for (int k = 0; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const bool marker = k % 2 == 0;
        const std::string name =
            std::string(marker ? "Marker" : "Beacon") + " (" + std::to_string(k + 1) + ")";
        GameObject* copy = GameObject::Find(name);
        if (k == 4 || k == 5) {
            EXPECT_FALSE(copy);
            continue;
        }
        ASSERT_TRUE(copy);
        EXPECT_FLOAT_EQ(copy->transform()->position().z, 10.0f * k);
        EXPECT_EQ(copy->GetComponent<BoxCollider>() != nullptr, marker);
        EXPECT_EQ(copy->GetComponent<SphereCollider>() != nullptr, !marker);
    }
    EXPECT_TRUE(Named("Marker (12)").empty());
}

TEST_F(LevelPresetTest, ABadPresetOrRowIsRefusedNamingWhatIsWrong) {
    struct Case {
        const char* description;
        const char* says;
    };
    const Case cases[] = {
        {R"({"include": "swamp", "road": {"segments": [{"flat": 50}]}, "finish": {"z": 10}})",
         "no landscape 'swamp'"},
        {R"({"include": "../woods", "road": {"segments": [{"flat": 50}]}, "finish": {"z": 10}})", "include"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10}, "scenery": "moon"})",
         "scenery.landscape"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10},
             "objects": [{"template": "Marker", "z": 5, "every": 5, "count": 2, "to": 20}]})",
         "either \"count\" or \"to\""},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10},
             "objects": [{"template": "Marker", "z": 30, "every": 5, "to": 20}]})",
         "objects[0].to"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10},
             "objects": [{"template": "Marker", "z": 5, "to": 20}]})",
         "objects[0].every"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10},
             "objects": [{"template": ["Marker", "Nobody"], "z": 5, "every": 5, "count": 2}]})",
         "objects[0].template[1]"},
        {R"({"road": {"segments": [{"flat": 50}]}, "finish": {"z": 10},
             "objects": [{"template": "Marker", "z": 5, "gap_margin": -1}]})",
         "gap_margin"},
    };
    WriteContent("levels/landscapes/broken.json", R"({"weather": "rain"})");
    for (const Case& c : cases) {
        ToolRun run = Make("bad", c.description);
        EXPECT_EQ(run.exit_code, 2) << c.description;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.description << "\n" << run.output;
        EXPECT_FALSE(fs::exists(content_ / "scenes/bad.json")) << c.description;
    }
    // A preset may only hold what a landscape gives.
    ToolRun run =
        Make("bad", R"({"include": "broken", "road": {"segments": [{"flat": 50}]}, "finish": {"z": 10}})");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.output.find("weather"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace engine::test
