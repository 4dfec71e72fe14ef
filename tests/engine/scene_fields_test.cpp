// Scene files: every kind of field, defaults, references, and the errors that refuse a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// Tests in this fixture write a scene as text into the content folder and read it back with the
// real loader, so parsing, building and waking are exercised together. The checks then look at the
// live objects, the journal of hook calls and the log.
class SceneFields : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The "note": "hello" field in kEverything names this resource, and the loaded note must
        // carry this text. Without the file that scene would ask for a missing resource, which
        // refuses the whole load, as the MissingResource case shows.
        WriteContent("text/hello.txt", "hi there");
    }

    // Writes the text as a content file, then loads that file into the active scene and returns
    // the loader's verdict, false meaning refused. The name is relative to the content folder.
    // Tests that expect an error pass a name of their own, so that the logged line can be matched
    // by it.
    bool Load(const std::string& text, const std::string& name = "scenes/Test.json") {
        WriteContent(name, text);
        return SceneLoader::LoadFile(content_ / name, SceneManager::GetActiveScene().id);
    }
};

// Object ids and component "$id"s are drawn from one set of numbers: 1 is Car, 2 its component, 3
// Ramp, 4 the TestTarget on Ramp, 5 the child Pivot. Car stands first but points at 3 and 4, which
// come later, so its references can't be resolved in a single pass from top to bottom. Plain gives
// its component no fields and itself no tag, layer or transform, which makes it the sample for
// defaults.
constexpr const char* kEverything = R"({"objects": [
  {"id": 1, "name": "Car", "tag": "Player", "layer": 8,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [{"$type": "TestEverything", "$id": 2,
     "count": 42, "speed": 2.5, "armed": false, "title": "Rusty", "surface": "SAND",
     "offset": [1, 2, 3], "turn": [0, 0, 90], "tint": "#FF800040", "shade": [0.5, 0.25, 1], "mask": [0, 8, 31],
     "spring": {"stiffness": 250, "anchor": {"ref": 3}},
     "parts": [{"id": "engine", "price": 300}, {"id": "tyres", "spring": {"damper": 4, "anchor": {"ref": 1}}}],
     "gears": [1, 2, 3],
     "target_object": {"ref": 3}, "target": {"ref": 4}, "target_by_object": {"ref": 3}, "pivot": {"ref": 5},
     "note": "hello"}],
   "children": [{"id": 5, "name": "Pivot", "active": false}]},
  {"id": 3, "name": "Ramp", "components": [{"$type": "TestTarget", "$id": 4, "hp": 9}]},
  {"name": "Plain", "components": [{"$type": "TestEverything"}]}
]})";

// Compares the built objects with kEverything value by value. The ASSERT lines guard pointers and
// sizes that later lines rely on, so a failed load ends the test instead of crashing it.
TEST_F(SceneFields, EveryKindOfFieldLoads) {
    ASSERT_TRUE(Load(kEverything)) << ErrorText();
    GameObject* car = GameObject::Find("Car");
    GameObject* ramp = GameObject::Find("Ramp");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(ramp, nullptr);
    auto* e = car->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);

    EXPECT_EQ(car->tag(), "Player");
    EXPECT_EQ(car->layer(), 8);
    EXPECT_EQ(car->transform()->localPosition(), Vector3(1, 2, 3));
    // Three numbers for a rotation are Euler angles in degrees; four are a quaternion, as
    // OtherSpellingsOfValues shows.
    EXPECT_EQ(car->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(car->transform()->localScale(), Vector3(2, 2, 2));

    EXPECT_EQ(e->count, 42);
    // 2.5 has an exact float form, so comparing with == is sound here.
    EXPECT_EQ(e->speed, 2.5f);
    EXPECT_FALSE(e->armed);
    EXPECT_EQ(e->title, "Rusty");
    EXPECT_EQ(e->surface, Surface::Sand);
    EXPECT_EQ(e->offset, Vector3(1, 2, 3));
    EXPECT_EQ(e->turn, Quaternion::Euler(0, 0, 90));
    // Two hex digits a channel, in the order red, green, blue, alpha: FF is 255 and gives 1, 80 is
    // 128, 00 is 0, and 40 is 64, each divided by 255.
    EXPECT_EQ(e->tint, Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
    // A colour may also be a list of plain channel values. With three of them, alpha becomes 1.
    EXPECT_EQ(e->shade, Color(0.5f, 0.25f, 1.0f, 1.0f));
    // A list names layers, one bit for each: 0, 8 and 31 give 1 + 256 + 2147483648 = 2147483905.
    // The shifts use 1u because bit 31 is the sign bit of a 32-bit int.
    EXPECT_EQ(e->mask.value, (1u << 0) | (1u << 8) | (1u << 31));
    EXPECT_TRUE(e->mask.Contains(31));
    EXPECT_FALSE(e->mask.Contains(1));
    EXPECT_EQ(e->spring.stiffness, 250.0f);
    EXPECT_EQ(e->spring.damper, 10.0f) << "left out: the record's default";
    EXPECT_EQ(e->spring.anchor.get(), ramp);
    ASSERT_EQ(e->parts.size(), 2u);
    EXPECT_EQ(e->parts[0].id, "engine");
    EXPECT_EQ(e->parts[0].price, 300);
    // The first part has no "spring" at all, so its nested record stays at its defaults and the
    // anchor is empty.
    EXPECT_EQ(e->parts[0].spring.anchor.get(), nullptr);
    EXPECT_EQ(e->parts[1].price, 0);
    EXPECT_EQ(e->parts[1].spring.damper, 4.0f);
    // A reference inside a record inside a list element is resolved as well, here back to the
    // object that owns the component.
    EXPECT_EQ(e->parts[1].spring.anchor.get(), car);
    EXPECT_EQ(e->gears, (std::vector<int>{1, 2, 3}));
    // The file holds only the name "hello"; the loader turns it into the resource that SetUp
    // wrote, so the field is a pointer to loaded text and not the name itself.
    ASSERT_NE(e->note, nullptr);
    EXPECT_EQ(e->note->text, "hi there");

    // References resolve across the whole file, forwards too.
    EXPECT_EQ(e->target_object.get(), ramp);
    // Two ways to the same component: "target" gives the component's own id, 4, and
    // "target_by_object" gives the id of the object it sits on, 3.
    EXPECT_EQ(e->target.get(), ramp->GetComponent<Target>());
    EXPECT_EQ(e->target_by_object.get(), ramp->GetComponent<Target>()) << "an object id gives its component";
    // Pivot is inactive and GameObject::Find passes over inactive objects, so it is reached
    // through its parent's transform.
    GameObject* pivot = car->transform()->Find("Pivot")->gameObject();
    // The field holds a Transform while id 5 belongs to an object, so an object id also works for
    // the transform.
    EXPECT_EQ(e->pivot.get(), pivot->transform());
    EXPECT_FALSE(pivot->activeSelf());
    EXPECT_EQ(ramp->GetComponent<Target>()->hp, 9);

    // Awake already saw the references, and the pose.
    EXPECT_TRUE(e->awake_saw_target);
    EXPECT_EQ(e->awake_position, Vector3(1, 2, 3));
}

// Loads a component with no fields and compares it with one built directly in code. Defaults can
// change in the type without an edit here, as long as the loader leaves unnamed fields alone.
TEST_F(SceneFields, AFieldLeftOutKeepsItsDefault) {
    ASSERT_TRUE(Load(kEverything)) << ErrorText();
    const Everything* loaded = GameObject::Find("Plain")->GetComponent<Everything>();
    // Stands on its own, attached to no object; it serves only as a source of default values.
    Everything fresh;
    EXPECT_EQ(loaded->count, fresh.count);
    EXPECT_EQ(loaded->speed, fresh.speed);
    EXPECT_EQ(loaded->armed, fresh.armed);
    EXPECT_EQ(loaded->title, fresh.title);
    EXPECT_EQ(loaded->surface, fresh.surface);
    EXPECT_EQ(loaded->offset, fresh.offset);
    EXPECT_EQ(loaded->tint, fresh.tint);
    EXPECT_EQ(loaded->mask, fresh.mask);
    EXPECT_EQ(loaded->spring.stiffness, fresh.spring.stiffness);
    EXPECT_TRUE(loaded->parts.empty());
    EXPECT_FALSE(loaded->target);
    EXPECT_EQ(loaded->note, nullptr);
    // The same rule for the object itself: with no "tag", "layer" or "transform" in the file it is
    // untagged, on layer 0 and at scale 1.
    GameObject* plain = GameObject::Find("Plain");
    EXPECT_EQ(plain->tag(), "Untagged");
    EXPECT_EQ(plain->layer(), 0);
    EXPECT_EQ(plain->transform()->localScale(), Vector3(1, 1, 1));
}

// Alternative forms the loader accepts for the same kinds of field. The null "target" and the
// whole number for the float "speed" must not make the load fail.
TEST_F(SceneFields, OtherSpellingsOfValues) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "A", "components": [{"$type": "TestEverything",
        "mask": 5, "tint": "#00ff00", "turn": [0, 0, 0.7071068, 0.7071068], "speed": 3, "target": null,
        "surface": 2, "count": -2147483648}]}]})"))
        << ErrorText();
    auto* e = GameObject::Find("A")->GetComponent<Everything>();
    // A bare number is the mask's bits themselves: 5 is binary 101, so layers 0 and 2. In a list,
    // [5] would mean layer 5 alone, bit value 32.
    EXPECT_EQ(e->mask.value, 5u);
    // Hex digits may be lower case, and six digits leave out alpha, which becomes 1.
    EXPECT_EQ(e->tint, Color(0, 1, 0, 1));
    // Four numbers are x, y, z, w. A turn of 90 degrees about z has z = sin 45 and w = cos 45,
    // both 0.7071068.
    EXPECT_EQ(e->turn, Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(e->speed, 3.0f);
    EXPECT_EQ(e->surface, Surface::Snow) << "a number that is one of the values";
    // The lowest int must be accepted. It is written as a subtraction because 2147483648 does not
    // fit a 32-bit int, so its negated literal would have a wider type.
    EXPECT_EQ(e->count, -2147483647 - 1);
}

// Covers the order of waking: a parent, then its child, then the next root, with Awake and
// OnEnable of one object side by side.
TEST_F(SceneFields, ObjectsWakeInFileOrderAfterEverythingIsBuilt) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "A", "components": [{"$type": "TestRecorder"}],
         "children": [{"name": "A1", "components": [{"$type": "TestRecorder"}]}]},
        {"name": "Off", "active": false, "components": [{"$type": "TestRecorder"}]},
        {"name": "B", "components": [{"$type": "TestRecorder", "$enabled": false}]}]})"))
        << ErrorText();
    // Off is missing because an inactive object does not wake. B is active but its component is
    // disabled by "$enabled", so it gets Awake without OnEnable.
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake"}));
    EXPECT_FALSE(GameObject::Find("B")->GetComponent<Recorder>()->enabled());
    Journal().clear();
    // The world lists objects in file order with children after their parent: A, A1, Off, B, hence
    // index 2. Find can't be used, since it skips inactive objects.
    World::Get().Objects()[2]->SetActive(true);  // "Off" wakes when first activated
    EXPECT_EQ(Journal(), (Strings{"Off.Awake", "Off.OnEnable"}));
}

// One way to break a scene file, with the words its error must contain.
struct BadFile {
    const char* name;
    // Becomes the second entry of "objects", after Good with id 100. A case may therefore use 100
    // to collide with it or refer to it.
    const char* object;             // one object, loaded after a good one
    std::vector<const char*> says;  // each appears in one logged line, with the file's name
};

class SceneFieldsBadFile : public SceneFields, public ::testing::WithParamInterface<BadFile> {};

// Refusal is all or nothing. Good comes before the broken object and is valid by itself, so if the
// loader built and woke objects as it read them, Good would be left in the world and its Awake in
// the journal.
TEST_P(SceneFieldsBadFile, IsRefusedWholeAndTheErrorNamesTheFileAndTheField) {
    std::string text =
        std::string(
            R"({"objects": [{"id": 100, "name": "Good", "components": [{"$type": "TestRecorder"}]},)") +
        GetParam().object + "]}";
    EXPECT_FALSE(Load(text, "scenes/Broken.json"));
    EXPECT_TRUE(World::Get().Objects().empty());
    // The world's list could be empty while objects still existed elsewhere, so the count of live
    // objects is checked too.
    EXPECT_EQ(ObjectRegistry::LiveCount(), 0u);
    EXPECT_TRUE(Journal().empty()) << "no hook of a refused file runs";
    // The file name is required with the case's own words, so a matching line from elsewhere does
    // not count.
    std::vector<std::string_view> parts{"Broken.json"};
    for (const char* s : GetParam().says) parts.push_back(s);
    EXPECT_TRUE(LoggedError(parts)) << ErrorText();
}

// Case names become part of the test names, so gtest needs them to be unique and made of letters
// and digits. Several values sit just past a limit: layer 32 where 31 is the highest, or
// 3000000000 against an int's 2147483647. Id 100 is the Good object, which exists but has no
// Target, so referring to it fails by type, while 99 fails as unknown. Nested problems are named
// by path, such as parts[1].price with indices from 0, and objects by their chain of parents, such
// as 'Car'.'Wheel'.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFieldsBadFile,
    ::testing::Values(
        BadFile{"UnknownField",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "colour": 1}]})",
                {"'Car'", "colour", "unknown field"}},
        BadFile{"UnknownFieldOfAFieldlessType",
                R"({"name": "Car", "components": [{"$type": "TestPlain", "x": 1}]})",
                {"'Car'", "x"}},
        BadFile{"UnknownComponentType",
                R"({"name": "Car", "components": [{"$type": "Turbo"}]})",
                {"'Car'", "Turbo"}},
        BadFile{
            "ComponentWithoutType", R"({"name": "Car", "components": [{"count": 1}]})", {"'Car'", "$type"}},
        BadFile{"UnknownObjectKey", R"({"name": "Car", "positon": [1, 2, 3]})", {"'Car'", "positon"}},
        BadFile{"UnknownTransformKey",
                R"({"name": "Car", "transform": {"pos": [1, 2, 3]}})",
                {"'Car'", "transform.pos"}},
        BadFile{"TextForANumber",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "count": "many"}]})",
                {"count", "number"}},
        BadFile{"FractionForAnInteger",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "count": 1.5}]})",
                {"count", "integer"}},
        BadFile{"IntegerOutOfRange",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "count": 3000000000}]})",
                {"count", "3000000000"}},
        BadFile{"NegativeIntegerOutOfRange",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "count": -3000000000}]})",
                {"count", "-3000000000"}},
        BadFile{"NumberForABool",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "armed": 1}]})",
                {"armed"}},
        BadFile{"UnknownEnumName",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "surface": "LAVA"}]})",
                {"surface", "LAVA"}},
        BadFile{"EnumNumberThatNamesNothing",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "surface": 7}]})",
                {"surface", "7"}},
        BadFile{"BadColour",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "tint": "#GG0000"}]})",
                {"tint"}},
        BadFile{"ShortVector",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "offset": [1, 2]}]})",
                {"offset"}},
        BadFile{"LayerOutOfMask",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "mask": [32]}]})",
                {"mask"}},
        BadFile{"UnknownNestedField",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "spring": {"stifness": 3}}]})",
                {"spring.stifness"}},
        BadFile{
            "BadElement",
            R"({"name": "Car", "components": [{"$type": "TestEverything", "parts": [{}, {"price": "x"}]}]})",
            {"parts[1].price"}},
        BadFile{"UnknownRefId",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "target": {"ref": 99}}]})",
                {"target", "99"}},
        BadFile{"RefOfTheWrongType",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "target": {"ref": 100}}]})",
                {"target", "100"}},
        BadFile{"RefNotAnObject",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "target": 3}]})",
                {"target", "ref"}},
        BadFile{"RefInsideAList",
                R"({"name": "Car", "components": [{"$type": "TestEverything",
                    "parts": [{"spring": {"anchor": {"ref": 7}}}]}]})",
                {"parts[0].spring.anchor", "7"}},
        BadFile{"IdUsedTwice", R"({"id": 100, "name": "Car"})", {"100", "twice"}},
        BadFile{"LayerOutOfRange", R"({"name": "Car", "layer": 32})", {"'Car'", "layer"}},
        BadFile{"ActiveNotABool", R"({"name": "Car", "active": "yes"})", {"'Car'", "active"}},
        BadFile{"ComponentsNotAList",
                R"({"name": "Car", "components": {"$type": "TestTarget"}})",
                {"'Car'", "components"}},
        BadFile{"MissingTemplate", R"({"template": "Nope", "name": "Car"})", {"Nope"}},
        BadFile{"MissingResource",
                R"({"name": "Car", "components": [{"$type": "TestEverything", "note": "nope"}]})",
                {"note", "nope"}},
        BadFile{"ChildError",
                R"({"name": "Car", "children": [{"name": "Wheel", "components": [{"$type": "X"}]}]})",
                {"'Car'.'Wheel'", "X"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The loader does not stop at the first problem. One load must report the unknown key and the
// unknown component type of A, and go on to B to report its layer 40.
TEST_F(SceneFields, EveryProblemOfAFileIsLogged) {
    EXPECT_FALSE(Load(R"({"objects": [{"name": "A", "colour": 1, "components": [{"$type": "Turbo"}]},
                                      {"name": "B", "layer": 40}]})"));
    EXPECT_TRUE(LoggedError({"colour"})) << ErrorText();
    EXPECT_TRUE(LoggedError({"Turbo"})) << ErrorText();
    EXPECT_TRUE(LoggedError({"'B'", "layer"})) << ErrorText();
}

TEST_F(SceneFields, BrokenDocumentsAreRefused) {
    // In turn: JSON that is cut off, a list at the top, no "objects", "objects" that is not a
    // list, and an unknown key beside a valid empty list.
    const char* cases[] = {"{", "[]", R"({"things": []})", R"({"objects": {}})",
                           R"({"objects": [], "lights": []})"};
    for (const char* text : cases) {
        EXPECT_FALSE(Load(text, "scenes/Doc.json")) << text;
        EXPECT_TRUE(LoggedError({"Doc.json"})) << text << "\n" << ErrorText();
        // The cases share one file name, so without this an error from an earlier case would
        // satisfy the check for the next.
        log_.clear();
    }
    // A file that does not exist is reported the same way as a broken one: false, and its name in
    // the log.
    EXPECT_FALSE(SceneLoader::LoadFile(content_ / "scenes" / "Missing.json", 0));
    EXPECT_TRUE(LoggedError({"Missing.json"})) << ErrorText();
}

}  // namespace
}  // namespace engine::test
