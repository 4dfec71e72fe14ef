// Templates and Instantiate: clones get their own objects, references are remapped inside the
// cloned tree and kept outside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// Zombie ─ Head; the zombie's fields point at itself, at its head and at the head's component.
constexpr const char* kZombie = R"({"id": 1, "name": "Zombie", "tag": "Enemy", "layer": 9,
  "components": [{"$type": "TestEverything", "$id": 2, "count": 5,
                  "target_object": {"ref": 1}, "pivot": {"ref": 3}, "target": {"ref": 4},
                  "parts": [{"id": "arm", "spring": {"anchor": {"ref": 3}}}]}],
  "children": [{"id": 3, "name": "Head", "transform": {"position": [0, 1.5, 0]},
                "components": [{"$type": "TestTarget", "$id": 4, "hp": 2}]}]})";

// Puts the Zombie template on disk for each test and offers one check for its internal references.
class SceneTemplate : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteContent("templates/Zombie.json", kZombie);
    }

    // The references of a zombie all point inside `root`.
    static void ExpectOwnReferences(GameObject* root) {
        // Clones share names and values, so the check compares addresses. Head is looked up
        // through `root` rather than by a global search, which could find another clone's head.
        // The function returns void because the ASSERT macros leave it with a plain return; they
        // end this helper, not the calling test.
        auto* e = root->GetComponent<Everything>();
        ASSERT_NE(e, nullptr);
        GameObject* head = root->transform()->Find("Head")->gameObject();
        EXPECT_EQ(e->target_object.get(), root);
        EXPECT_EQ(e->pivot.get(), head->transform());
        EXPECT_EQ(e->target.get(), head->GetComponent<Target>());
        // Must stop here on a wrong size, since the next line indexes the list.
        ASSERT_EQ(e->parts.size(), 1u);
        EXPECT_EQ(e->parts[0].spring.anchor.get(), head);
    }
};

TEST_F(SceneTemplate, TemplatesLoadByNameAndAreCached) {
    auto tpl = Resources::Load<Template>("Zombie");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->resource_name(), "Zombie");
    EXPECT_EQ(tpl->file(), content_ / "templates" / "Zombie.json");
    EXPECT_EQ(tpl->root()["name"], "Zombie");
    EXPECT_EQ(Resources::Load<Template>("Zombie"), tpl);
    EXPECT_TRUE(World::Get().Objects().empty()) << "loading a template creates nothing";
}

TEST_F(SceneTemplate, MissingOrBrokenTemplatesAreNullWithALoggedError) {
    WriteContent("templates/Broken.json", "{\"name\": ");
    WriteContent("templates/List.json", "[]");
    // List.json is valid JSON but not an object. "../templates/Zombie" leads back to a file that
    // exists and loads under its plain name, so the null shows that the name itself is refused.
    for (const char* name : {"Nope", "Broken", "List", "../templates/Zombie", ""}) {
        EXPECT_EQ(Resources::Load<Template>(name), nullptr) << name;
        EXPECT_TRUE(LoggedError({std::string("templates/") + name})) << name << "\n" << ErrorText();
    }
}

TEST_F(SceneTemplate, InstantiatePlacesTheCloneAndWakesIt) {
    auto tpl = Resources::Load<Template>("Zombie");
    GameObject* road = GameObject::Create("Road");
    // The road is moved and turned so that world and local poses differ. If the position passed
    // below were taken as local to the road, the clone would land at (15, 4, -3) instead of (3, 4,
    // 5).
    road->transform()->set_position(Vector3(10, 0, 0));
    road->transform()->set_eulerAngles(Vector3(0, 90, 0));

    GameObject* z = Instantiate(*tpl, Vector3(3, 4, 5), Quaternion::Euler(0, 45, 0), road->transform());
    ASSERT_NE(z, nullptr) << ErrorText();
    EXPECT_EQ(z->name(), "Zombie(Clone)");
    EXPECT_EQ(z->tag(), "Enemy");
    EXPECT_EQ(z->layer(), 9);
    EXPECT_EQ(z->transform()->parent(), road->transform());
    EXPECT_EQ(z->transform()->position(), Vector3(3, 4, 5));  // world pose
    // Compared by angle with a tolerance, because the rotation has gone through the parent's and
    // picks up rounding, and because q and -q are the same rotation.
    EXPECT_LT(Quaternion::Angle(z->transform()->rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
    EXPECT_EQ(z->scene(), road->scene());
    auto* e = z->GetComponent<Everything>();
    EXPECT_EQ(e->count, 5);
    EXPECT_EQ(e->awake_position, Vector3(3, 4, 5)) << "placed before Awake";
    EXPECT_TRUE(e->awake_saw_target);
    ExpectOwnReferences(z);
}

TEST_F(SceneTemplate, EachCloneReferencesItsOwnObjects) {
    auto tpl = Resources::Load<Template>("Zombie");
    // Both clones come from the same cached template, so an id such as 3 has to be resolved anew
    // for each one. A lookup shared between them would point the second zombie at the first one's
    // head.
    GameObject* a = Instantiate(*tpl);
    GameObject* b = Instantiate(*tpl);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    ExpectOwnReferences(a);
    ExpectOwnReferences(b);
    // Without a parent argument the clone becomes a root object of the active scene, at the origin
    // because the template's root gives no transform.
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(a->scene(), SceneManager::GetActiveScene().id);
    EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(SceneTemplate, ABrokenTemplateInstantiatesNothing) {
    // The root and its recorder are valid; the fault is the text "x" for a number, one level down.
    // This way a loader that wakes objects as it reads them would be noticed.
    WriteContent("templates/Bad.json", R"({"name": "Bad", "components": [{"$type": "TestRecorder"}],
        "children": [{"name": "Child", "components": [{"$type": "TestEverything", "count": "x"}]}]})");
    // Loading succeeds because the file is a well-formed object. Field values are first checked
    // when the template is instantiated.
    auto tpl = Resources::Load<Template>("Bad");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(Instantiate(*tpl), nullptr);
    EXPECT_TRUE(World::Get().Objects().empty());
    // The root's recorder would have noted its Awake here, so an empty journal means that nothing
    // woke before the whole tree had been read.
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(LoggedError({"Bad.json", "count"})) << ErrorText();
}

TEST_F(SceneTemplate, ATemplateInstanceInASceneTakesItsOverrides) {
    // The raw string needs its own delimiter, js, because the text contains )" after "Zombie (2"
    // and a plain R"( would end there. Hunter stands first and refers to ids 9 and 10, which are
    // defined further down, so references must be resolved after all objects exist.
    WriteContent("scenes/Street.json", R"js({"objects": [
      {"name": "Hunter", "components": [{"$type": "TestEverything", "target_object": {"ref": 9},
                                         "target": {"ref": 10}}]},
      {"template": "Zombie", "id": 9, "name": "Zombie (2)", "transform": {"position": [5, 0, 0]},
       "overrides": [{"path": "Head", "$type": "TestTarget", "$id": 10, "hp": 1},
                     {"$type": "TestEverything", "count": 8, "title": "Walker"}],
       "children": [{"name": "Hat"}]}]})js");
    ASSERT_TRUE(SceneLoader::LoadFile(content_ / "scenes/Street.json", 0)) << ErrorText();
    GameObject* z = GameObject::Find("Zombie (2)");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->transform()->localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(z->tag(), "Enemy") << "what is not overridden comes from the template";
    // The override without a path applies to the instance's root, the one with "Head" to that
    // child. So count goes from 5 to 8 here, and hp on the head from 2 to 1.
    auto* e = z->GetComponent<Everything>();
    EXPECT_EQ(e->count, 8);
    EXPECT_EQ(e->title, "Walker");
    GameObject* head = GameObject::Find("Zombie (2)/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetComponent<Target>()->hp, 1);
    // Children listed on the instance are added beside those of the template; Head was found just
    // above.
    EXPECT_NE(GameObject::Find("Zombie (2)/Hat"), nullptr);
    // In the template the head's component has id 4, and the override gives it id 10 for the
    // scene. Both must lead to the same component: the zombie's own fields use the first, Hunter
    // the second.
    ExpectOwnReferences(z);

    auto* hunter = GameObject::Find("Hunter")->GetComponent<Everything>();
    EXPECT_EQ(hunter->target_object.get(), z);
    EXPECT_EQ(hunter->target.get(), head->GetComponent<Target>());
}

TEST_F(SceneTemplate, BadOverridesRefuseTheScene) {
    // `overrides` is the raw JSON value put into the scene, and `says` is the piece of the error
    // that must point at the mistake.
    struct Case {
        const char* overrides;
        const char* says;
    };
    // In order: a child that does not exist, a component the child does not have, an unknown
    // field, no $type, an object instead of a list, and then wrong value types for path, $enabled
    // and $id.
    const Case cases[] = {
        {R"([{"path": "Tail", "$type": "TestTarget", "hp": 1}])", "Tail"},
        {R"([{"path": "Head", "$type": "TestRecorder"}])", "TestRecorder"},
        {R"([{"path": "Head", "$type": "TestTarget", "armour": 1}])", "armour"},
        {R"([{"path": "Head", "hp": 1}])", "$type"},
        {R"({"path": "Head"})", "overrides"},
        {R"([{"path": 3, "$type": "TestTarget"}])", "path"},
        {R"([{"path": "Head", "$type": "TestTarget", "$enabled": "no"}])", "$enabled"},
        {R"([{"path": "Head", "$type": "TestTarget", "$id": "ten"}])", "$id"},
    };
    for (const Case& c : cases) {
        // Errors left from an earlier case could otherwise satisfy the check for this one.
        log_.clear();
        // The value is pasted in unquoted, which lets a case supply an object where a list
        // belongs. The closing }]} ends the scene object, the objects list and the file.
        std::string text =
            std::string(R"({"objects": [{"template": "Zombie", "overrides": )") + c.overrides + "}]}";
        WriteContent("scenes/Street.json", text);
        EXPECT_FALSE(SceneLoader::LoadFile(content_ / "scenes/Street.json", 0)) << c.overrides;
        // The template itself is sound, so this shows that a bad override also discards the
        // objects that could have been built from it.
        EXPECT_TRUE(World::Get().Objects().empty()) << c.overrides;
        EXPECT_TRUE(LoggedError({"Street.json", c.says})) << c.overrides << "\n" << ErrorText();
    }
}

// --- cloning live objects -------------------------------------------------------------------

class SceneClone : public SceneTemplate {};

TEST_F(SceneClone, CopiesFieldValuesStateAndChildren) {
    GameObject* car = GameObject::Create("Car");
    car->set_tag("Player");
    car->set_layer(3);
    car->transform()->set_localPosition(Vector3(1, 2, 3));
    car->transform()->set_localScale(Vector3(2, 2, 2));
    auto* e = car->AddComponent<Everything>();
    // The values from here on are picked to be recognisable in the copy, so a field that was
    // skipped and kept another value shows up. stiffness is not set, and the 100 expected below is
    // what it started with.
    e->count = 11;
    e->title = "Beater";
    e->surface = Surface::Snow;
    e->tint = Color(0.25f, 0.5f, 0.75f, 1.0f);
    e->mask.value = 0x81;
    e->spring.damper = 2;
    e->gears = {4, 5};
    e->parts = {Part{"hood", 20, {}}};
    auto* off = car->AddComponent<Target>();
    off->hp = 40;
    // A disabled component and, below, an inactive child: both have to be copied, and each copy
    // has to keep its off state.
    off->set_enabled(false);
    GameObject* seat = GameObject::Create("Seat");
    seat->transform()->SetParent(car->transform());
    seat->SetActive(false);

    GameObject* copy = Instantiate(car);
    ASSERT_NE(copy, nullptr) << ErrorText();
    EXPECT_NE(copy, car);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 3);
    // This call gives no pose, so the clone takes over the local position and scale of the
    // original.
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
    auto* ce = copy->GetComponent<Everything>();
    ASSERT_NE(ce, nullptr);
    // Equal values alone would also fit a shared component; the differing addresses rule that out.
    EXPECT_NE(ce, e);
    EXPECT_EQ(ce->count, 11);
    EXPECT_EQ(ce->title, "Beater");
    EXPECT_EQ(ce->surface, Surface::Snow);
    EXPECT_EQ(ce->tint, e->tint);
    EXPECT_EQ(ce->mask, e->mask);
    EXPECT_EQ(ce->spring.damper, 2.0f);
    EXPECT_EQ(ce->spring.stiffness, 100.0f);
    EXPECT_EQ(ce->gears, (std::vector<int>{4, 5}));
    ASSERT_EQ(ce->parts.size(), 1u);
    EXPECT_EQ(ce->parts[0].id, "hood");
    EXPECT_EQ(ce->parts[0].price, 20);
    auto* ct = copy->GetComponent<Target>();
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ct->hp, 40);
    EXPECT_FALSE(ct->enabled());
    Transform* seat_copy = copy->transform()->Find("Seat");
    ASSERT_NE(seat_copy, nullptr);
    EXPECT_NE(seat_copy, seat->transform());
    EXPECT_FALSE(seat_copy->gameObject()->activeSelf());
}

TEST_F(SceneClone, ReferencesInsideAreRemappedAndOutsideAreKept) {
    GameObject* garage = GameObject::Create("Garage");
    auto* lift = garage->AddComponent<Target>();
    GameObject* car = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(car->transform());
    auto* wheel_target = wheel->AddComponent<Target>();
    auto* e = car->AddComponent<Everything>();
    // The references mix both kinds on purpose, within one component and within one list: "rim"
    // points at the wheel inside the tree, "tow" at the garage outside. Each reference therefore
    // has to be decided by its own target.
    e->target_object = garage;  // outside the cloned tree
    e->target_by_object = lift;
    e->target = wheel_target;  // inside
    e->pivot = wheel->transform();
    e->spring.anchor = car;
    e->parts = {Part{"rim", 0, Spring{1, 1, Ref<GameObject>(wheel)}},
                Part{"tow", 0, Spring{1, 1, Ref<GameObject>(garage)}}};

    GameObject* copy = Instantiate(car, Vector3(0, 0, 9), Quaternion::identity);
    ASSERT_NE(copy, nullptr) << ErrorText();
    auto* ce = copy->GetComponent<Everything>();
    GameObject* wheel_copy = copy->transform()->Find("Wheel")->gameObject();
    EXPECT_EQ(ce->target_object.get(), garage);
    EXPECT_EQ(ce->target_by_object.get(), lift);
    EXPECT_EQ(ce->target.get(), wheel_copy->GetComponent<Target>());
    EXPECT_EQ(ce->pivot.get(), wheel_copy->transform());
    // A reference to the root of the cloned tree counts as inside, so it moves from the car to the
    // copy.
    EXPECT_EQ(ce->spring.anchor.get(), copy);
    ASSERT_EQ(ce->parts.size(), 2u);
    EXPECT_EQ(ce->parts[0].spring.anchor.get(), wheel_copy);
    EXPECT_EQ(ce->parts[1].spring.anchor.get(), garage);
    EXPECT_EQ(copy->transform()->position(), Vector3(0, 0, 9));
    // The original is untouched.
    EXPECT_EQ(e->target.get(), wheel_target);
    EXPECT_EQ(e->pivot.get(), wheel->transform());
}

TEST_F(SceneClone, AReferenceToADestroyedObjectClonesEmpty) {
    GameObject* gone = GameObject::Create("Gone");
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<Everything>()->target_object = gone;
    // No frame runs between this and the clone, so the reference must count as empty as soon as
    // Destroy is called, and it must not make the clone fail.
    Destroy(gone);
    GameObject* copy = Instantiate(car);
    ASSERT_NE(copy, nullptr) << ErrorText();
    EXPECT_FALSE(copy->GetComponent<Everything>()->target_object);
}

TEST_F(SceneClone, ACloneWakesLikeANewObjectAndStartsNextFrame) {
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<Recorder>();
    // Lets the original start first. The clone's own Start below then shows that having started is
    // not copied along with the fields.
    RunFrames(1);
    Journal().clear();
    GameObject* copy = Instantiate(car);
    ASSERT_NE(copy, nullptr);
    // No frame has run since the journal was cleared, so Awake and OnEnable happen inside
    // Instantiate, before it returns.
    EXPECT_EQ(Journal(), (Strings{"Car(Clone).Awake", "Car(Clone).OnEnable"}))
        << "the clone is renamed before it wakes";
    Journal().clear();
    RunFrames(1);
    EXPECT_EQ(JournalOf("Car(Clone)."), (Strings{"Car(Clone).Start", "Car(Clone).FixedUpdate",
                                                 "Car(Clone).Update", "Car(Clone).LateUpdate"}));
}

TEST_F(SceneClone, NothingOrADestroyedObjectClonesToNothing) {
    // The cast gives the null a type and so selects the overload for live objects.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    GameObject* car = GameObject::Create("Car");
    Destroy(car);
    // Null is returned in the same frame as the Destroy, without waiting for the end of the frame.
    EXPECT_EQ(Instantiate(car), nullptr);
}

}  // namespace
}  // namespace engine::test
