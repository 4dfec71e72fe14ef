// Finding objects: by name and path, by tag, by component type; and layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/GameObject.h"

namespace engine::test {
namespace {

// Overrides no hooks; it exists only to be searched for by type.
struct Marker : Component {};

// Builds the same small tree afresh for each test, with one active branch and one switched off at
// its top.
class SceneFind : public EngineTest {
protected:
    // Garage ─ Car ─ Wheel
    //        └ Shelf (inactive) ─ Tyre
    void SetUp() override {
        EngineTest::SetUp();
        garage = GameObject::Create("Garage");
        car = Child(garage, "Car");
        wheel = Child(car, "Wheel");
        shelf = Child(garage, "Shelf");
        tyre = Child(shelf, "Tyre");
        // Only Shelf's own flag is cleared. Tyre is inactive through its parent, so switching
        // Shelf back on brings back both.
        shelf->SetActive(false);
    }

    // A new object starts as a root and is then moved under the parent.
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go;
    }

    GameObject *garage, *car, *wheel, *shelf, *tyre;
};

TEST_F(SceneFind, FindsActiveObjectsByNameAndByPathFromARoot) {
    struct Case {
        const char* query;
        GameObject* expected;
    };
    const Case cases[] = {
        {"Garage", garage},
        {"Wheel", wheel},  // a plain name matches at any depth
        {"Garage/Car", car},
        {"Garage/Car/Wheel", wheel},
        {"Car/Wheel", nullptr},  // a path starts at a root
        {"Garage/Wheel", nullptr},
        {"Shelf", nullptr},  // inactive
        {"Tyre", nullptr},   // under an inactive parent
        {"Garage/Shelf/Tyre", nullptr},
        {"Garage/Car/Wheel/Nut", nullptr},
        {"Bus", nullptr},
    };
    for (const Case& c : cases) {
        // The query is printed on failure, because the cases share this one line.
        EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
    }
}

TEST_F(SceneFind, AReactivatedObjectIsFoundAgainAndADestroyedOneIsNot) {
    shelf->SetActive(true);
    EXPECT_EQ(GameObject::Find("Garage/Shelf/Tyre"), tyre);
    // Destroying Car takes its child Wheel along, and the searches stop finding both at once,
    // without a frame in between.
    Destroy(car);
    EXPECT_EQ(GameObject::Find("Wheel"), nullptr);
    EXPECT_EQ(GameObject::Find("Garage/Car"), nullptr);
}

TEST_F(SceneFind, TagsFindOnlyActiveObjects) {
    car->set_tag("Player");
    tyre->set_tag("Player");
    wheel->set_tag("Respawn");
    EXPECT_TRUE(car->CompareTag("Player"));
    // Tags are compared with regard to case.
    EXPECT_FALSE(car->CompareTag("player"));
    EXPECT_EQ(garage->tag(), "Untagged");
    EXPECT_EQ(GameObject::FindWithTag("Player"), car);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{car});
    shelf->SetActive(true);
    // The order of the result is checked too: Car before Tyre, which is the order they were made
    // in.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{car, tyre}));
    EXPECT_EQ(GameObject::FindWithTag("Finish"), nullptr);
    Destroy(car);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{tyre});
}

TEST_F(SceneFind, LayersAreZeroToThirtyOne) {
    for (int layer : {0, 1, 8, 31}) {
        car->set_layer(layer);
        EXPECT_EQ(car->layer(), layer);
    }
    // Must come before the bad values, which log errors on purpose.
    EXPECT_TRUE(Errors().empty()) << ErrorText();
    // A known valid value, so the loop can show that a refused layer leaves the old one in place.
    car->set_layer(5);
    for (int bad : {32, -1, 1000}) {
        car->set_layer(bad);
        EXPECT_EQ(car->layer(), 5) << bad;
        EXPECT_TRUE(LoggedError({std::to_string(bad), "Car"})) << ErrorText();
    }
}

TEST_F(SceneFind, FindObjectOfTypeSeesOnlyActiveObjectsUnlessAsked) {
    auto* on_tyre = tyre->AddComponent<Marker>();
    // Tyre is under the inactive Shelf, so its marker is seen only when inactive objects are asked
    // for.
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(true), on_tyre);
    auto* on_wheel = wheel->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), on_wheel);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    // A disabled component on an active object still counts; a destroyed one never does.
    on_wheel->set_enabled(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), on_wheel);
    Destroy(on_wheel);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Marker>(true), std::vector<Marker*>{on_tyre});
}

TEST_F(SceneFind, ComponentsInChildrenAndInParents) {
    auto* on_wheel = wheel->AddComponent<Marker>();
    auto* on_tyre = tyre->AddComponent<Marker>();
    auto* on_garage = garage->AddComponent<Marker>();
    // The search includes the object it starts from, and lists it first. Tyre's marker is left out
    // until the argument is true.
    EXPECT_EQ(garage->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{on_garage, on_wheel}));
    EXPECT_EQ(garage->GetComponentsInChildren<Marker>(true),
              (std::vector<Marker*>{on_garage, on_wheel, on_tyre}));
    EXPECT_EQ(car->GetComponentInChildren<Marker>(), on_wheel);
    // Car has no marker, so the search climbs to Garage. On the next line Wheel has one of its
    // own, and that is returned before any ancestor's.
    EXPECT_EQ(car->GetComponentInParent<Marker>(), on_garage);
    EXPECT_EQ(wheel->GetComponentInParent<Marker>(), on_wheel);
    EXPECT_EQ(car->GetComponent<Marker>(), nullptr);
}

}  // namespace
}  // namespace engine::test
