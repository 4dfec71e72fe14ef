// The renderer index behind the visibility pass: boxes measured once and again only after a
// move, filed in cells along z, and a pass that looks at the cells near a view. The answers must
// be those of testing every renderer, only cheaper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererIndex.h"
#include "engine/render/Visibility.h"
#include "engine/scene/Transform.h"

namespace engine::test {
namespace {

class SeenNotes : public Component {
public:
    void OnBecameVisible() override { Note(gameObject()->name() + ".Visible"); }
    void OnBecameInvisible() override { Note(gameObject()->name() + ".Invisible"); }
};

class RendererIndexTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1280, 720);
    }

    // A side view, as in a race: the camera stands off the road and looks across it (+x).
    Camera* SideCamera(float z) {
        auto* go = GameObject::Create("camera");
        go->transform()->set_position(Vector3(-12, 2, z));
        go->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
        auto* camera = go->AddComponent<Camera>();
        camera->farClipPlane = 60;
        return camera;
    }

    GameObject* Box(const std::string& name, const Vector3& at, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->set_position(at);
        go->AddComponent<MeshRenderer>();
        go->AddComponent<SeenNotes>();
        return go;
    }

    // What testing every renderer against every waking camera would say.
    static std::set<const Renderer*> SeenByBruteForce() {
        std::set<const Renderer*> seen;
        const float aspect = 1280.0f / 720.0f;
        for (Renderer* r : Renderer::All()) {
            if (!r->alive() || !r->isActiveAndEnabled()) continue;
            Bounds box;
            if (!RendererWorldBounds(*r, &box)) continue;
            for (Camera* camera : CamerasInDrawOrder())
                if (camera->wakesObjects && camera->cullingMask.Contains(r->gameObject()->layer()) &&
                    ViewVolume::Of(*camera, aspect).Touches(box))
                    seen.insert(r);
        }
        return seen;
    }

    static std::set<const Renderer*> SeenByThePass() {
        std::set<const Renderer*> seen;
        for (Renderer* r : Renderer::All())
            if (r->alive() && r->isVisible()) seen.insert(r);
        return seen;
    }
};

// A long strip of boxes along the road, some near, some far off it, some high up; the camera
// drives along. At every stop the pass sees exactly what testing every box would, and it looks
// at a small part of the strip to find out.
TEST_F(RendererIndexTest, ThePassSeesExactlyWhatTestingEveryRendererSees) {
    for (int i = 0; i < 400; ++i) {
        const float z = -1000.0f + 5.0f * static_cast<float>(i);
        Box("near" + std::to_string(i), Vector3(0, 0.5f, z));
        Box("far" + std::to_string(i), Vector3(40 + static_cast<float>(i % 7) * 5, 3, z + 2));
        Box("high" + std::to_string(i), Vector3(10, 15 + static_cast<float>(i % 5) * 4, z + 1));
    }
    // A backdrop longer than any cell: it is seen from everywhere along it.
    GameObject* backdrop = Box("backdrop", Vector3(30, 5, 0));
    backdrop->transform()->set_localScale(Vector3(1, 10, 3000));
    Camera* camera = SideCamera(-980);
    for (float z : {-980.0f, -600.0f, -12.5f, 0.0f, 333.0f, 960.0f}) {
        SCOPED_TRACE(z);
        camera->transform()->set_position(Vector3(-12, 2, z));
        RunFrames(1);
        const std::set<const Renderer*> expected = SeenByBruteForce();
        EXPECT_GT(expected.size(), 10u);
        EXPECT_EQ(SeenByThePass(), expected);
        EXPECT_TRUE(backdrop->GetComponent<MeshRenderer>()->isVisible());
        // Most of the 1,201 renderers lie in cells no view touches.
        EXPECT_LT(Visibility::stats().candidates, 400u);
    }
}

// A renderer moved by its parent is measured again: it comes into view once, stays seen without
// a second message while its parent keeps moving inside the view, and leaves once.
TEST_F(RendererIndexTest, AChildMovedByItsParentEntersAndLeavesTheViewOnce) {
    SideCamera(0);
    auto* cart = GameObject::Create("cart");
    cart->transform()->set_position(Vector3(0, 0, 500));
    GameObject* load = Box("load", Vector3(0, 1, 500), cart->transform());
    RunFrames(2);
    EXPECT_TRUE(Journal().empty());
    for (float z = 500; z >= -500; z -= 2.5f) {
        cart->transform()->set_position(Vector3(0, 0, z));
        RunFrames(1);
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"load.Visible", "load.Invisible"}));
    EXPECT_FALSE(load->GetComponent<MeshRenderer>()->isVisible());
}

// The box the index keeps follows every way the world box can change: the parent's move, turn
// and scale, the object's own scale, and a new mesh.
TEST_F(RendererIndexTest, TheKeptBoxFollowsTheParentAndANewMesh) {
    SideCamera(0);
    auto* parent = GameObject::Create("parent");
    GameObject* child = Box("child", Vector3(0, 0, 0), parent->transform());
    child->transform()->set_localPosition(Vector3(0, 0, 2));
    auto* renderer = child->GetComponent<MeshRenderer>();
    auto kept_matches_fresh = [&] {
        RunFrames(1);
        Bounds kept, fresh;
        if (!RendererIndex::Get().BoundsOf(renderer, &kept) || !RendererWorldBounds(*renderer, &fresh))
            return false;
        return (kept.center - fresh.center).magnitude() < 1e-5f &&
               (kept.extents - fresh.extents).magnitude() < 1e-5f;
    };
    ASSERT_TRUE(kept_matches_fresh());
    parent->transform()->set_position(Vector3(3, 1, 250));
    EXPECT_TRUE(kept_matches_fresh());
    Bounds moved;
    RendererIndex::Get().BoundsOf(renderer, &moved);
    EXPECT_NEAR(moved.center.z, 252, 1e-4f);
    parent->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(kept_matches_fresh());
    parent->transform()->set_localScale(Vector3(2, 2, 2));
    EXPECT_TRUE(kept_matches_fresh());
    child->AddComponent<MeshFilter>()->set_mesh(Mesh::Box(Vector3(1, 30, 1)));
    EXPECT_TRUE(kept_matches_fresh());
    Bounds tall;
    RendererIndex::Get().BoundsOf(renderer, &tall);
    EXPECT_NEAR(tall.extents.y, 30, 1e-3f);  // 30 m tall at twice the scale
}

// Destroying seen renderers between frames leaves no trace in the index, and one made since is
// judged at its first pass.
TEST_F(RendererIndexTest, DestroyedRenderersLeaveTheIndex) {
    SideCamera(0);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 20; ++i)
        boxes.push_back(Box("b" + std::to_string(i), Vector3(0, 0, 0.5f * static_cast<float>(i))));
    RunFrames(1);
    for (GameObject* b : boxes) EXPECT_TRUE(b->GetComponent<MeshRenderer>()->isVisible());
    const size_t filed = RendererIndex::Get().stats().filed;
    for (int i = 0; i < 20; i += 2) World::Get().Destroy(boxes[static_cast<size_t>(i)]);
    GameObject* late = Box("late", Vector3(0, 0, 5));
    RunFrames(2);
    EXPECT_EQ(RendererIndex::Get().stats().filed, filed - 10 + 1);
    EXPECT_TRUE(late->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_EQ(SeenByThePass(), SeenByBruteForce());
}

// A truck of many parts drives past the camera, turning as it goes, one wheel spinning and its
// deck shaking: its still parts are measured as one group and the deck's as another, and every
// frame the pass still sees exactly what testing each part would, each part coming into view
// once and leaving once. A root scaled unevenly cannot carry its parts' boxes and is not
// grouped; the answers are the same.
TEST_F(RendererIndexTest, AMovingTreeMeasuredAsOneSeesWhatEachPartWould) {
    struct Case {
        const char* name;
        Vector3 scale;
        size_t groups;
    };
    for (const Case& c :
         {Case{"even scale", Vector3(1.5f, 1.5f, 1.5f), 2}, Case{"uneven scale", Vector3(1, 2, 1), 0}}) {
        SCOPED_TRACE(c.name);
        World::Reset();
        Journal().clear();
        SideCamera(0);
        auto* truck = GameObject::Create("truck");
        truck->transform()->set_position(Vector3(0, 0, 80));
        truck->transform()->set_localScale(c.scale);
        Transform* deck = Box("deck", Vector3(0, 1, 80), truck->transform())->transform();
        std::vector<GameObject*> parts;
        for (int i = 0; i < 60; ++i) {
            GameObject* part =
                Box("part" + std::to_string(i), Vector3(0, 0, 0), i % 2 ? deck : truck->transform());
            part->transform()->set_localPosition(Vector3(static_cast<float>(i % 4) - 1.5f,
                                                         0.3f * static_cast<float>(i % 5),
                                                         0.2f * static_cast<float>(i)));
            part->transform()->set_localRotation(Quaternion::Euler(0, 15.0f * static_cast<float>(i), 0));
            parts.push_back(part);
        }
        GameObject* wheel = Box("wheel", Vector3(0, 0, 0), truck->transform());
        wheel->transform()->set_localPosition(Vector3(1, -0.5f, 0));
        size_t formed = 0;
        for (int frame = 0; frame < 260; ++frame) {
            const float z = 80 - 0.7f * static_cast<float>(frame);
            truck->transform()->set_position(Vector3(2 * std::sin(0.05f * z), 0.5f, z));
            truck->transform()->set_rotation(
                Quaternion::Euler(5 * std::sin(0.1f * z), 30 * std::sin(0.02f * z), 0));
            wheel->transform()->set_localRotation(Quaternion::Euler(7.0f * static_cast<float>(frame), 0, 0));
            deck->set_localRotation(Quaternion::Euler(0, 0, 2 * std::sin(0.9f * static_cast<float>(frame))));
            RunFrames(1);
            formed = std::max(formed, RendererIndex::Get().stats().groups);
            ASSERT_EQ(SeenByThePass(), SeenByBruteForce()) << "frame " << frame << " at z " << z;
        }
        EXPECT_EQ(formed, c.groups);
        for (GameObject* part : parts) {
            EXPECT_EQ(CountInJournal(part->name() + ".Visible"), 1) << part->name();
            EXPECT_EQ(CountInJournal(part->name() + ".Invisible"), 1) << part->name();
        }
        // The truck goes, and its group with it.
        World::Get().Destroy(truck);
        RunFrames(2);
        EXPECT_EQ(RendererIndex::Get().stats().groups, 0u);
        EXPECT_EQ(SeenByThePass(), SeenByBruteForce());
    }
}

// A body whose limbs keep turning under it as it walks (a zombie): it is judged as one rig
// whose box bounds every limb however they turn, and each part still gets the answer its own box
// would. A limb stretched (moved, not turned) and a limb hung under another keep the answers.
TEST_F(RendererIndexTest, ABodyWhoseLimbsTurnUnderItSeesWhatEachPartWould) {
    SideCamera(0);
    auto* walker = GameObject::Create("walker");
    walker->transform()->set_position(Vector3(0, 0, 80));
    std::vector<Transform*> limbs;
    std::vector<GameObject*> parts;
    for (int l = 0; l < 4; ++l) {
        auto* limb = GameObject::Create("limb" + std::to_string(l));
        limb->transform()->SetParent(walker->transform(), false);
        limb->transform()->set_localPosition(Vector3(0.4f * static_cast<float>(l) - 0.6f, 1, 0));
        limbs.push_back(limb->transform());
        for (int i = 0; i < 4; ++i) {
            GameObject* part = Box("part" + std::to_string(l) + "_" + std::to_string(i), Vector3(0, 0, 0),
                                   limb->transform());
            part->transform()->set_localPosition(Vector3(0, -0.25f * static_cast<float>(i), 0.1f));
            part->transform()->set_localScale(Vector3(0.2f, 0.25f, 0.3f));
            parts.push_back(part);
        }
    }
    // A long spear held out ahead: its box reaches far beyond its limb (and, swung, may dip in and
    // out of view more than once).
    Box("spear", Vector3(0, 0, 0), limbs[0])->transform()->set_localScale(Vector3(0.1f, 0.1f, 12));
    size_t formed = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const float z = 80 - 0.7f * static_cast<float>(frame);
        walker->transform()->set_position(Vector3(0, 0, z));
        for (size_t l = 0; l < limbs.size(); ++l)
            limbs[l]->set_localRotation(Quaternion::Euler(
                40 * std::sin(0.2f * static_cast<float>(frame) + static_cast<float>(l)), 0, 0));
        // Stretched far behind, just before the body comes into view: the part trails it in.
        if (frame == 85) limbs[1]->set_localPosition(Vector3(-0.2f, 1, 8));
        if (frame == 110) limbs[3]->SetParent(limbs[2], false);  // hung under another limb
        RunFrames(1);
        formed = std::max(formed, RendererIndex::Get().stats().groups);
        ASSERT_EQ(SeenByThePass(), SeenByBruteForce()) << "frame " << frame << " at z " << z;
    }
    EXPECT_GE(formed, 1u);
    for (GameObject* part : parts) {
        EXPECT_EQ(CountInJournal(part->name() + ".Visible"), 1) << part->name();
        EXPECT_EQ(CountInJournal(part->name() + ".Invisible"), 1) << part->name();
    }
}

// A part taken off a grouped body and put under a still holder is judged by its own box from
// then on: the body drives out of view, the part stays in it.
TEST_F(RendererIndexTest, APartPutUnderAnotherParentLeavesItsGroup) {
    SideCamera(0);
    auto* body = GameObject::Create("body");
    std::vector<GameObject*> parts;
    for (int i = 0; i < 30; ++i) {
        parts.push_back(Box("part" + std::to_string(i), Vector3(0, 0, 0), body->transform()));
        parts.back()->transform()->set_localPosition(Vector3(0, 0, 0.3f * static_cast<float>(i)));
    }
    for (int frame = 0; frame < 4; ++frame) {
        body->transform()->set_position(Vector3(0, 0, static_cast<float>(frame)));
        RunFrames(1);
    }
    ASSERT_EQ(RendererIndex::Get().stats().groups, 1u);
    auto* holder = GameObject::Create("holder");
    holder->transform()->set_position(Vector3(0, 0, 2));
    parts[5]->transform()->SetParent(holder->transform());
    for (int frame = 0; frame < 60; ++frame) {
        body->transform()->set_position(Vector3(0, 0, 4 + 5.0f * static_cast<float>(frame)));
        RunFrames(1);
        ASSERT_EQ(SeenByThePass(), SeenByBruteForce()) << "frame " << frame;
    }
    EXPECT_TRUE(parts[5]->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(parts[6]->GetComponent<MeshRenderer>()->isVisible());
}

// Each moved transform is listed once per listener, however often it moved, and a destroyed one
// leaves the lists.
TEST_F(RendererIndexTest, MovedTransformsAreListedOncePerListener) {
    Transform::TakeMoved(MoveListener::Physics);
    Transform::TakeMoved(MoveListener::Visibility);
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    Transform::TakeMoved(MoveListener::Physics);
    for (int i = 0; i < 5; ++i) a->transform()->set_position(Vector3(static_cast<float>(i), 0, 0));
    b->transform()->set_localScale(Vector3(2, 2, 2));
    EXPECT_EQ(Transform::TakeMoved(MoveListener::Physics),
              (std::vector<Transform*>{a->transform(), b->transform()}));
    EXPECT_TRUE(Transform::TakeMoved(MoveListener::Physics).empty());
    b->transform()->Rotate(Vector3(0, 10, 0));
    World::Get().Destroy(b);
    World::Get().FlushDestroys();
    // The visibility list still held both from before; b is gone from every list.
    EXPECT_EQ(Transform::TakeMoved(MoveListener::Visibility), (std::vector<Transform*>{a->transform()}));
    EXPECT_TRUE(Transform::TakeMoved(MoveListener::Physics).empty());
}

// The camera registry gives what a search of every object gave: enabled cameras on active
// objects, by depth, ties in scene order; the main camera is the first marked one.
TEST_F(RendererIndexTest, CamerasComeInDepthThenSceneOrder) {
    auto make = [](const char* name, float depth) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    };
    Camera* ui = make("ui", 5);
    Camera* first = make("first", 0);
    Camera* off = make("off", -1);
    Camera* second = make("second", 0);
    Camera* hidden = make("hidden", -2);
    off->set_enabled(false);
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(CamerasInDrawOrder(), (std::vector<Camera*>{first, second, ui}));
    EXPECT_EQ(Camera::main(), nullptr);
    second->isMain = true;
    ui->gameObject()->set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), ui);  // first in scene order
    World::Get().Destroy(ui->gameObject());
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(CamerasInDrawOrder(), (std::vector<Camera*>{first, second}));
}

}  // namespace
}  // namespace engine::test
