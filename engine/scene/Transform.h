#pragma once
// Transform: position, rotation and scale relative to a parent, and the object hierarchy.
// World values are composed translate-rotate-scale down the parent chain (no shear).
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Who wants to hear that a transform moved. Each consumer drains its own list once per pass and
// so pays for what changed, not for every object (see Transform::Moved).
enum class MoveListener : uint8_t { Visibility = 0, Physics = 1 };
constexpr int kMoveListenerCount = 2;

class Transform final : public Component {
public:
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as the editor does when objects are dragged.
    void SetParent(Transform* parent, bool world_position_stays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* ancestor) const;
    // A child by name, or a path "a/b/c" of children; inactive children count too.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return local_position_; }
    // Writing the value a transform already has is not a move (animations and followers write
    // every frame whether anything changed or not).
    void set_localPosition(const Vector3& p) { Assign(local_position_, p); }
    Quaternion localRotation() const { return local_rotation_; }
    void set_localRotation(const Quaternion& q) { Assign(local_rotation_, q); }
    Vector3 localScale() const { return local_scale_; }
    void set_localScale(const Vector3& s) { Assign(local_scale_, s); }
    Vector3 localEulerAngles() const;
    void set_localEulerAngles(const Vector3& euler);

    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void set_eulerAngles(const Vector3& euler);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    void Translate(const Vector3& delta, bool in_world_space = false);
    void Rotate(const Vector3& euler, bool in_world_space = false);

    // The transforms whose local pose or parent changed since `listener` last took the list
    // (each once, in the order of their first change). A moved transform moves its whole
    // subtree: the listener walks the children itself. Destroyed transforms leave the lists.
    static std::vector<Transform*> TakeMoved(MoveListener listener);
    // Forgets every listener's list (a world reset).
    static void ForgetMoved();
    // Tells the listeners that what hangs off this transform changed (a new mesh or component),
    // as a move does. Cheap when it is already marked.
    void MarkMoved() {
        if (moved_bits_ != kAllMoved) MarkMovedSlow();
    }

private:
    friend class GameObject;
    friend class World;
    friend class DrawnPoses;
    void DetachFromParent();
    void MarkMovedSlow();
    // Stores `value` and marks the move, unless the stored value has the very same bits.
    template <class T>
    void Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        MarkMoved();
    }
    static constexpr uint8_t kAllMoved = (1u << kMoveListenerCount) - 1;

    Vector3 local_position_{0, 0, 0};
    Quaternion local_rotation_{0, 0, 0, 1};
    Vector3 local_scale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint8_t moved_bits_ = 0;  // which listeners' lists hold this transform
    uint32_t moved_slot_[kMoveListenerCount] = {};
    int32_t drawn_slot_ = -1;  // its place among this frame's drawn poses, if it has one
};

}  // namespace engine
