#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/DrawnPose.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A zero axis gives 0 instead of infinity, which keeps results finite although that axis cannot be
// recovered. Scale (2, 0, 4) gives (0.5, 0, 0.25).
Vector3 SafeInverseScale(const Vector3& s) {
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return Vector3(inv(s.x), inv(s.y), inv(s.z));
}

std::vector<Transform*>& MovedList(int listener) {
    // Never freed: objects still alive at exit leave the lists in their destructors.
    static auto* lists = new std::vector<Transform*>[kMoveListenerCount];
    return lists[listener];
}

}  // namespace

Transform::~Transform() {
    if (drawn_slot_ >= 0) DrawnPoses::Forget(this);
    for (int i = 0; i < kMoveListenerCount; ++i) {
        if (!(moved_bits_ & (1u << i))) continue;
        // Swap the last entry into this one's slot: the order of the rest does not matter to
        // the listeners, which sort what they need.
        auto& list = MovedList(i);
        Transform* last = list.back();
        list[moved_slot_[i]] = last;
        last->moved_slot_[i] = moved_slot_[i];
        list.pop_back();
    }
}

void Transform::MarkMovedSlow() {
    for (int i = 0; i < kMoveListenerCount; ++i) {
        if (moved_bits_ & (1u << i)) continue;
        auto& list = MovedList(i);
        moved_slot_[i] = static_cast<uint32_t>(list.size());
        list.push_back(this);
        moved_bits_ |= static_cast<uint8_t>(1u << i);
    }
}

std::vector<Transform*> Transform::TakeMoved(MoveListener listener) {
    const int i = static_cast<int>(listener);
    std::vector<Transform*> taken;
    taken.swap(MovedList(i));
    for (Transform* t : taken) t->moved_bits_ &= static_cast<uint8_t>(~(1u << i));
    return taken;
}

void Transform::ForgetMoved() {
    for (int i = 0; i < kMoveListenerCount; ++i) {
        for (Transform* t : MovedList(i)) t->moved_bits_ &= static_cast<uint8_t>(~(1u << i));
        MovedList(i).clear();
    }
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    if (parent && !parent->alive()) {
        // It is freed at the end of the frame and would take this object's hooks with it.
        Log::Error("'" + gameObject()->name() + "' cannot be put under the destroyed '" +
                   parent->gameObject()->name() + "'");
        return;
    }
    Vector3 world_pos = position();
    Quaternion world_rot = rotation();
    Vector3 world_scale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkMoved();
    if (world_position_stays) {
        set_position(world_pos);
        set_rotation(world_rot);
        Vector3 parent_scale = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
        local_scale_ = Vector3::Scale(world_scale, SafeInverseScale(parent_scale));
    }
    World::Get().OnParentChanged(gameObject());
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    MarkMoved();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The index counts entries of children_ as they stand, including destroyed ones still linked.
Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// A root has no sibling list here, so the World supplies its position.
int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Get().RootSiblingIndex(gameObject());
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Has no effect on a root. The index applies to the list after this object is taken out: moving A
// to 2 in A, B, C leaves B, C, so the result is B, C, A.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// The walk starts at this object, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// An empty path returns this object. Each step takes the first live child with that name and does
// not go back: if two children are called "Body" and only the second has "Arm", "Body/Arm" returns
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->alive() && child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Vector3 Transform::localEulerAngles() const {
    return local_rotation_.eulerAngles();
}
void Transform::set_localEulerAngles(const Vector3& e) {
    Assign(local_rotation_, Quaternion::Euler(e.x, e.y, e.z));
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(local_position_) : local_position_;
}

void Transform::set_position(const Vector3& p) {
    Assign(local_position_, parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

void Transform::set_rotation(const Quaternion& q) {
    Assign(local_rotation_, parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}
void Transform::set_eulerAngles(const Vector3& e) {
    set_rotation(Quaternion::Euler(e.x, e.y, e.z));
}

// Multiplies scales axis by axis and ignores rotations between the levels.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), local_scale_) : local_scale_;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}

// Applies scale, then rotation, then position, and hands the result to the parent. With scale 2,
// no rotation and position (10, 0, 0), a root maps (1, 0, 0) to (12, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local_rotation_ * Vector3::Scale(local_scale_, local) + local_position_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Vector3::Scale(SafeInverseScale(local_scale_),
                          Quaternion::Inverse(local_rotation_) * (p - local_position_));
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

// By default delta follows this object's own axes. The distance is in world units either way, so a
// parent's scale does not stretch the step.
void Transform::Translate(const Vector3& delta, bool in_world_space) {
    set_position(position() + (in_world_space ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& euler, bool in_world_space) {
    Quaternion q = Quaternion::Euler(euler.x, euler.y, euler.z);
    if (in_world_space)
        set_rotation(q * rotation());
    else
        Assign(local_rotation_, local_rotation_ * q);
}

}  // namespace engine
