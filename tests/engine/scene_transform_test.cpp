// Transforms: world pose down a parent chain, reparenting, and finding children.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::test {
namespace {

// A small tree with a moved, turned and scaled parent, so that a wrong order of those steps, or a
// forgotten one, gives a different number. The child starts at world (1, 2, 1).
class SceneTransform : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A parent at (1, 2, 3) turned 90 degrees about y (its right is the world's back) at scale 2.
        parent = GameObject::Create("Parent")->transform();
        parent->set_localPosition(Vector3(1, 2, 3));
        parent->set_localEulerAngles(Vector3(0, 90, 0));
        parent->set_localScale(Vector3(2, 2, 2));
        child = GameObject::Create("Child")->transform();
        // Passing false keeps the child's local values, so its local scale stays 1 and its world
        // scale becomes 2. Keeping the world pose instead would leave a local scale of 0.5.
        child->SetParent(parent, false);
        child->set_localPosition(Vector3(1, 0, 0));
    }

    // q and -q are the same rotation, so compare by the angle between them.
    static void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
        EXPECT_LT(Quaternion::Angle(a, b), 0.01f) << a << " vs " << b;
    }

    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(SceneTransform, WorldPoseComposesDownTheParentChain) {
    EXPECT_EQ(parent->right(), Vector3(0, 0, -1));
    EXPECT_EQ(child->position(), Vector3(1, 2, 1));  // (1, 2, 3) + 2 * (0, 0, -1)
    ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(child->lossyScale(), Vector3(2, 2, 2));

    // The parent's 90 degrees and the child's own 90 add up to 180, which turns forward from +z to
    // -z.
    child->set_localEulerAngles(Vector3(0, 90, 0));
    ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(child->forward(), Vector3(0, 0, -1));

    Transform* grandchild = GameObject::Create("Grandchild")->transform();
    grandchild->SetParent(child, false);
    grandchild->set_localPosition(Vector3(0, 0, 1));
    // Child faces world back; one unit forward for it is two world units (scale 2) back.
    EXPECT_EQ(grandchild->position(), Vector3(1, 2, -1));
}

TEST_F(SceneTransform, SettingTheWorldPoseOfAChildWorksOutItsLocalPose) {
    // Seen from the parent at (1, 2, 3) the target is 4 along +z. The parent's right is -z, which
    // makes that -4 on its x axis, and dividing by the scale of 2 gives the local x of -2.
    child->set_position(Vector3(1, 2, 7));
    EXPECT_EQ(child->position(), Vector3(1, 2, 7));
    EXPECT_EQ(child->localPosition(), Vector3(-2, 0, 0));
    child->set_rotation(Quaternion::identity);
    ExpectSameRotation(child->rotation(), Quaternion::identity);
    // The local rotation has to cancel the parent's 90 degrees: 0 - 90 is -90, the same as 270.
    // Below, 30 - 90 is -60, which is read back as 300.
    ExpectSameRotation(child->localRotation(), Quaternion::Euler(0, 270, 0));
    child->set_eulerAngles(Vector3(0, 30, 0));
    EXPECT_NEAR(child->eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(child->localEulerAngles().y, 300.0f, 1e-3f);
}

TEST_F(SceneTransform, PointsAndDirectionsRoundTrip) {
    const Vector3 local(0.5f, -1, 2);
    Vector3 world = child->TransformPoint(local);
    EXPECT_EQ(child->InverseTransformPoint(world), local);
    EXPECT_EQ(parent->TransformPoint(Vector3(1, 0, 0)), child->position());
    // A direction is rotated but neither moved nor scaled: the result has length 1 although the
    // child's world scale is 2. A point, as above, goes through all three.
    Vector3 dir = child->TransformDirection(Vector3(1, 0, 0));
    EXPECT_EQ(dir, Vector3(0, 0, -1));
    EXPECT_EQ(child->InverseTransformDirection(dir), Vector3(1, 0, 0));
}

TEST_F(SceneTransform, TranslateAndRotateInLocalOrWorldSpace) {
    child->Translate(Vector3(0, 0, 1));  // along the child's own forward: world +x, scaled by nothing
    EXPECT_EQ(child->position(), Vector3(2, 2, 1));
    // With true the step follows the world axes, so z goes from 1 to 2; the child's own forward
    // would have changed x again.
    child->Translate(Vector3(0, 0, 1), true);
    EXPECT_EQ(child->position(), Vector3(2, 2, 2));
    child->Rotate(Vector3(0, 90, 0));
    ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 180, 0));
    // The child stands at 90 + 90 = 180 degrees by now, so turning back by 180 about the world's y
    // leaves no rotation.
    child->Rotate(Vector3(0, -180, 0), true);
    ExpectSameRotation(child->rotation(), Quaternion::identity);
}

TEST_F(SceneTransform, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform* other = GameObject::Create("Other")->transform();
    other->set_position(Vector3(-5, 0, 0));
    other->set_localScale(Vector3(0.5f, 0.5f, 0.5f));

    const Vector3 world_pos = child->position();
    const Quaternion world_rot = child->rotation();
    // To keep a world scale of 2 under a parent of 0.5, the local scale has to become 2 / 0.5 = 4.
    child->SetParent(other);  // world position stays
    EXPECT_EQ(child->parent(), other);
    EXPECT_EQ(child->position(), world_pos);
    ExpectSameRotation(child->rotation(), world_rot);
    EXPECT_EQ(child->lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(child->localScale(), Vector3(4, 4, 4));

    const Vector3 local_pos = child->localPosition();
    // Now the local 4 is kept and the world scale follows from it: 4 * 2 = 8. Without a parent,
    // further down, local and world scale are the same 8.
    child->SetParent(parent, false);  // local pose stays
    EXPECT_EQ(child->localPosition(), local_pos);
    EXPECT_EQ(child->localScale(), Vector3(4, 4, 4));
    EXPECT_EQ(child->lossyScale(), Vector3(8, 8, 8));

    child->SetParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->localScale(), Vector3(8, 8, 8));
    // Both former parents must have dropped the child from their lists, or it would appear under
    // several at once.
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(other->childCount(), 0);
}

TEST_F(SceneTransform, SetParentRefusesCycles) {
    Transform* grandchild = GameObject::Create("Grandchild")->transform();
    grandchild->SetParent(child);
    // The chain is parent, child, grandchild. Neither putting its top under its own end nor under
    // itself has an effect; either would make a walk up to the root endless.
    parent->SetParent(grandchild);
    parent->SetParent(parent);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(grandchild->root(), parent);
    EXPECT_TRUE(grandchild->IsChildOf(parent));
    // IsChildOf counts the transform itself as well as its ancestors.
    EXPECT_TRUE(grandchild->IsChildOf(grandchild));
    EXPECT_FALSE(parent->IsChildOf(grandchild));
}

TEST_F(SceneTransform, ChildrenKeepTheirOrder) {
    Transform* second = GameObject::Create("Second")->transform();
    Transform* third = GameObject::Create("Third")->transform();
    second->SetParent(parent);
    third->SetParent(parent);
    EXPECT_EQ(parent->children(), (std::vector<Transform*>{child, second, third}));
    EXPECT_EQ(parent->GetChild(1), second);
    // With three children the valid indices are 0 to 2; outside that range the result is null.
    EXPECT_EQ(parent->GetChild(3), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);
    EXPECT_EQ(third->GetSiblingIndex(), 2);
    // Moving to 0 shifts the others back by one and keeps their order. An index past the end, such
    // as 99 below, means the last place.
    third->SetSiblingIndex(0);
    EXPECT_EQ(parent->children(), (std::vector<Transform*>{third, child, second}));
    child->SetSiblingIndex(99);
    EXPECT_EQ(parent->children(), (std::vector<Transform*>{third, second, child}));
}

TEST_F(SceneTransform, FindWalksAPathOfChildrenIncludingInactiveOnes) {
    Transform* wheel = GameObject::Create("Wheel")->transform();
    wheel->SetParent(child);
    child->gameObject()->SetActive(false);
    EXPECT_EQ(parent->Find("Child"), child);
    EXPECT_EQ(parent->Find("Child/Wheel"), wheel);
    EXPECT_EQ(parent->Find("Wheel"), nullptr) << "only direct children by a plain name";
    EXPECT_EQ(parent->Find("Child/Tyre"), nullptr);
    EXPECT_EQ(parent->Find("Child/Wheel/Nut"), nullptr);
    EXPECT_EQ(child->Find("Wheel"), wheel);
    // The path stops resolving at once, with no frame run after the Destroy.
    Destroy(wheel->gameObject());
    EXPECT_EQ(parent->Find("Child/Wheel"), nullptr);
}

TEST_F(SceneTransform, AnObjectCannotBePutUnderADestroyedOne) {
    // The recorder makes a wrong result visible: had the child ended up under Doomed, it would go
    // down with it at the end of the frame and note an OnDestroy.
    child->gameObject()->AddComponent<Recorder>();
    GameObject* doomed = GameObject::Create("Doomed");
    Destroy(doomed);
    child->SetParent(doomed->transform());
    // A refused SetParent leaves the old parent in place instead of detaching the child.
    EXPECT_EQ(child->parent(), parent);
    EXPECT_TRUE(LoggedError({"Child", "Doomed"})) << ErrorText();
    Journal().clear();
    RunFrames(1);
    EXPECT_EQ(CountInJournal("Child.OnDestroy"), 0);
    EXPECT_TRUE(child->alive());
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(SceneTransform, ReparentingMovesTheObjectToItsNewParentsScene) {
    GameObject* menu = GameObject::Create("Menu");
    DontDestroyOnLoad(menu);
    child->SetParent(menu->transform());
    EXPECT_TRUE(child->gameObject()->persistent());
    // Persistence is not a lasting mark on the child. It comes with the tree the child is in, so
    // moving back under an ordinary parent takes it away again.
    child->SetParent(parent);
    EXPECT_FALSE(child->gameObject()->persistent());
    EXPECT_EQ(child->gameObject()->scene(), parent->gameObject()->scene());
}

}  // namespace
}  // namespace engine::test
