#include "engine/scene/DrawnPose.h"

#include "engine/scene/Transform.h"

namespace engine {

std::vector<DrawnPoses::Entry>& DrawnPoses::Entries() {
    // Never freed: transforms alive at exit leave it in their destructors.
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

std::vector<std::pair<Ref<Transform>, Ref<Transform>>>& DrawnPoses::Followers() {
    static auto* followers = new std::vector<std::pair<Ref<Transform>, Ref<Transform>>>();
    return *followers;
}

void DrawnPoses::Clear() {
    for (Entry& e : Entries()) e.transform->drawn_slot_ = -1;
    Entries().clear();
}

void DrawnPoses::Set(Transform* transform, const Vector3& position, const Quaternion& rotation) {
    if (!transform) return;
    Entry entry{transform, transform->position(), position,
                (rotation * Quaternion::Inverse(transform->rotation())).normalized()};
    if (transform->drawn_slot_ >= 0) {
        Entries()[static_cast<size_t>(transform->drawn_slot_)] = entry;
        return;
    }
    transform->drawn_slot_ = static_cast<int32_t>(Entries().size());
    Entries().push_back(entry);
}

void DrawnPoses::Follow(Transform* follower, Transform* leader) {
    auto& followers = Followers();
    std::erase_if(followers, [&](const auto& pair) { return !pair.first || pair.first.get() == follower; });
    if (follower && leader) followers.emplace_back(follower, leader);
}

bool DrawnPoses::Any() {
    return !Entries().empty();
}

void DrawnPoses::Forget(Transform* transform) {
    const int32_t slot = transform->drawn_slot_;
    if (slot < 0) return;
    auto& entries = Entries();
    entries[static_cast<size_t>(slot)] = entries.back();
    entries[static_cast<size_t>(slot)].transform->drawn_slot_ = slot;
    entries.pop_back();
    transform->drawn_slot_ = -1;
}

DrawnPoses::Shift DrawnPoses::ShiftOf(const Transform& t) {
    Shift shift;
    if (Entries().empty()) return shift;
    for (const Transform* u = &t; u; u = u->parent())
        if (u->drawn_slot_ >= 0) {
            const Entry& e = Entries()[static_cast<size_t>(u->drawn_slot_)];
            return Shift{e.drawn - e.position, e.turn, e.position, true};
        }
    for (const auto& [follower, leader] : Followers()) {
        const Transform* f = follower.get();
        const Transform* l = leader.get();
        if (!f || !l || l == &t || !t.IsChildOf(f)) continue;
        const Shift by_leader = ShiftOf(*l);
        if (!by_leader.any) return shift;
        const Vector3 p = l->position();
        return Shift{by_leader.around + by_leader.turn * (p - by_leader.around) + by_leader.by - p,
                     Quaternion::identity, Vector3(0, 0, 0), true};
    }
    return shift;
}

Vector3 DrawnPoses::Point(const Transform& t, const Vector3& world_point) {
    const Shift s = ShiftOf(t);
    if (!s.any) return world_point;
    return s.around + s.by + s.turn * (world_point - s.around);
}

Vector3 DrawnPoses::Position(const Transform& t) {
    return Point(t, t.position());
}

Quaternion DrawnPoses::Rotation(const Transform& t) {
    const Shift s = ShiftOf(t);
    return s.any ? s.turn * t.rotation() : t.rotation();
}

Matrix4x4 DrawnPoses::Model(const Transform& t) {
    const Shift s = ShiftOf(t);
    const Vector3 p = t.position();
    if (!s.any) return Matrix4x4::TRS(p, t.rotation(), t.lossyScale());
    return Matrix4x4::TRS(s.around + s.by + s.turn * (p - s.around), s.turn * t.rotation(), t.lossyScale());
}

}  // namespace engine
