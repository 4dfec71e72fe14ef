#include "engine/render/RendererIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

RendererIndex& RendererIndex::Get() {
    // Never freed: renderers still alive at exit leave it in their destructors.
    static auto* index = new RendererIndex();
    return *index;
}

void RendererIndex::Add(Renderer* renderer) {
    renderer->home_ = kUnfiled;
    MarkDirty(renderer);
}

void RendererIndex::Remove(Renderer* renderer) {
    if (renderer->group_) Leave(renderer);
    Unfile(renderer);
    if (renderer->dirty_) {
        Renderer* last = dirty_.back();
        dirty_[renderer->dirty_slot_] = last;
        last->dirty_slot_ = renderer->dirty_slot_;
        dirty_.pop_back();
        renderer->dirty_ = false;
    }
    SetSeen(renderer, false);
}

void RendererIndex::MarkDirty(Renderer* renderer) {
    if (renderer->dirty_) return;
    renderer->dirty_ = true;
    renderer->dirty_slot_ = static_cast<uint32_t>(dirty_.size());
    dirty_.push_back(renderer);
}

namespace {

// A unit quaternion's turn as a row-major 3x3 matrix (taken as unit, as TransformPoint does: no
// normalising square root for every object of a moved tree).
void TurnMatrix(const Quaternion& q, float* r) {
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2, xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    r[0] = 1 - (yy + zz), r[1] = xy - wz, r[2] = xz + wy;
    r[3] = xy + wz, r[4] = 1 - (xx + zz), r[5] = yz - wx;
    r[6] = xz - wy, r[7] = yz + wx, r[8] = 1 - (xx + yy);
}

// a * b, then each column scaled by s (row-major 3x3).
void MultiplyScaled(const float* a, const float* b, const Vector3& s, float* out) {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out[row * 3 + column] =
                (a[row * 3] * b[column] + a[row * 3 + 1] * b[3 + column] + a[row * 3 + 2] * b[6 + column]) *
                s[column];
}

}  // namespace

RendererIndex::Pose RendererIndex::Pose::Of(const Transform* transform) {
    const Transform* chain[64];
    int depth = 0;
    for (const Transform* t = transform; t && depth < 64; t = t->parent()) chain[depth++] = t;
    Pose pose{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, Vector3(0, 0, 0), Vector3(1, 1, 1)};
    if (depth == 64) {
        // Deeper than any scene of ours: the transform's own answers, without the walk.
        TurnMatrix(transform->rotation(), pose.turn);
        pose.scale = transform->lossyScale();
        MultiplyScaled(pose.turn, Pose{}.linear, pose.scale, pose.linear);
        pose.origin = transform->position();
        return pose;
    }
    while (depth > 0) pose = pose.Child(*chain[--depth]);
    return pose;
}

RendererIndex::Pose RendererIndex::Pose::Child(const Transform& child) const {
    const Vector3 p = child.localPosition(), s = child.localScale();
    float r[9];
    TurnMatrix(child.localRotation(), r);
    Pose out;
    MultiplyScaled(linear, r, s, out.linear);
    MultiplyScaled(turn, r, Vector3(1, 1, 1), out.turn);
    const float* l = linear;
    out.origin = Vector3(l[0] * p.x + l[1] * p.y + l[2] * p.z, l[3] * p.x + l[4] * p.y + l[5] * p.z,
                         l[6] * p.x + l[7] * p.y + l[8] * p.z) +
                 origin;
    out.scale = Vector3::Scale(scale, s);
    return out;
}

Bounds RendererIndex::Pose::Box(const Bounds& local) const {
    // As the renderer is drawn: turned by the world rotation, sized by the lossy scale, at the
    // world position; the half-size through the absolute matrix.
    Bounds out;
    const Vector3& c = local.center;
    const Vector3& e = local.extents;
    for (int row = 0; row < 3; ++row) {
        const float m0 = turn[row * 3] * scale.x, m1 = turn[row * 3 + 1] * scale.y,
                    m2 = turn[row * 3 + 2] * scale.z;
        out.center[row] = m0 * c.x + m1 * c.y + m2 * c.z + origin[row];
        out.extents[row] = std::abs(m0) * e.x + std::abs(m1) * e.y + std::abs(m2) * e.z;
    }
    return out;
}

const RendererIndex::Pose& RendererIndex::LazyPose::get() const {
    if (!ready) {
        pose = parent ? parent->get().Child(*transform) : Pose::Of(transform);
        ready = true;
    }
    return pose;
}

size_t RendererIndex::MeasureTree(Transform* transform, const LazyPose& pose,
                                  std::vector<Renderer*>* loose_out) {
    // A renderer already waiting in the dirty list is measured with the rest of that list; one
    // this walk measured is marked dirty until the walk ends, so another moved ancestor's walk
    // passes it by.
    size_t loose = 0;
    for (const auto& c : transform->gameObject()->components()) {
        if (!c->isRenderer()) continue;
        auto* r = static_cast<Renderer*>(c.get());
        if (r->group_) continue;  // a member moves with its group's box
        ++loose;
        if (loose_out) loose_out->push_back(r);
        if (r->dirty_) continue;
        r->dirty_ = true;
        walked_.push_back(r);
        Measure(r, &pose.get());
        ++measured_;
    }
    for (Transform* child : transform->children())
        loose += MeasureTree(child, LazyPose{&pose, child}, loose_out);
    return loose;
}

void RendererIndex::SetSeen(Renderer* renderer, bool seen) {
    if (seen == renderer->listed_visible_) return;
    renderer->listed_visible_ = seen;
    if (seen) {
        renderer->visible_slot_ = static_cast<uint32_t>(seen_.size());
        seen_.push_back(renderer);
        return;
    }
    Renderer* last = seen_.back();
    seen_[renderer->visible_slot_] = last;
    last->visible_slot_ = renderer->visible_slot_;
    seen_.pop_back();
}

std::vector<Renderer*>* RendererIndex::ListOf(int32_t home) {
    if (home == kUnfiled || home == kGrouped) return nullptr;
    if (home == kWide) return &wide_;
    if (home == kLive) return &live_;
    return &CellAt(home).items;
}

RendererIndex::Cell& RendererIndex::CellAt(int32_t cell) {
    if (cells_.empty()) {
        first_cell_ = cell;
        cells_.resize(1);
    } else if (cell < first_cell_) {
        cells_.insert(cells_.begin(), static_cast<size_t>(first_cell_ - cell), Cell{});
        first_cell_ = cell;
    } else if (cell - first_cell_ >= static_cast<int32_t>(cells_.size())) {
        cells_.resize(static_cast<size_t>(cell - first_cell_) + 1);
    }
    return cells_[static_cast<size_t>(cell - first_cell_)];
}

void RendererIndex::Unfile(Renderer* renderer) {
    std::vector<Renderer*>* list = ListOf(renderer->home_);
    if (list) {
        Renderer* last = list->back();
        (*list)[renderer->home_slot_] = last;
        last->home_slot_ = renderer->home_slot_;
        list->pop_back();
        if (renderer->home_ != kWide && renderer->home_ != kLive) {
            Cell& cell = CellAt(renderer->home_);
            if (!cell.shrink) {
                cell.shrink = true;
                shrink_.push_back(renderer->home_);
            }
        }
    }
    renderer->home_ = kUnfiled;
}

void RendererIndex::File(Renderer* renderer, int32_t home) {
    renderer->home_ = home;
    std::vector<Renderer*>* list = ListOf(home);
    if (!list) return;
    renderer->home_slot_ = static_cast<uint32_t>(list->size());
    list->push_back(renderer);
    if (home == kWide || home == kLive) return;
    Cell& cell = CellAt(home);
    if (cell.has_box) {
        cell.box.Encapsulate(renderer->world_bounds_);
    } else {
        cell.box = renderer->world_bounds_;
        cell.has_box = true;
    }
}

int32_t RendererIndex::HomeOf(const Renderer& renderer, bool live) const {
    if (live) return kLive;
    if (!renderer.has_bounds_) return kUnfiled;
    const Bounds& b = renderer.world_bounds_;
    if (!(b.extents.z * 2 <= kWideLength)) return kWide;  // NaN boxes too
    const float cell = std::floor(b.center.z / kCellLength);
    if (!(std::abs(cell) < static_cast<float>(kMaxCell))) return kWide;
    // Each stretch of z is split across the road too: near the road, off to either side, and
    // the far backdrops, so the road's cells do not take the size of the mountains behind it.
    const float x = b.center.x;
    const int32_t band = !(x >= -kNearSide) ? 0 : x < kNearSide ? 1 : x < kFarSide ? 2 : 3;
    return static_cast<int32_t>(cell) * kBands + band;
}

void RendererIndex::Measure(Renderer* renderer, const Pose* pose) {
    // What the renderer shows is looked up again only when some object gained a component or
    // a mesh since the last look; a move alone keeps it.
    const uint64_t epoch = GameObject::componentEpoch();
    if (renderer->shape_epoch_ != epoch) {
        renderer->shape_epoch_ = epoch;
        renderer->shape_mesh_.reset();
        // Lines and text change shape without moving: they are measured on every pass instead.
        renderer->shape_live_ = dynamic_cast<LineRenderer*>(renderer) != nullptr;
        if (!renderer->shape_live_) {
            auto* mesh_renderer = dynamic_cast<MeshRenderer*>(renderer);
            std::shared_ptr<Mesh> mesh = mesh_renderer ? MeshFor(*mesh_renderer) : nullptr;
            if (mesh && !mesh->vertices.empty())
                renderer->shape_mesh_ = std::move(mesh);
            else
                renderer->shape_live_ = renderer->gameObject()->GetComponent<TextMesh>() != nullptr;
        }
    }
    renderer->has_bounds_ = renderer->shape_mesh_ != nullptr;
    if (renderer->shape_mesh_)
        renderer->world_bounds_ = pose ? pose->Box(renderer->shape_mesh_->bounds())
                                       : MeshWorldBounds(*renderer->shape_mesh_, *renderer->transform());
    const int32_t home = HomeOf(*renderer, renderer->shape_live_);
    // Moving within a cell only grows the cell's box; leaving it shrinks the old one later.
    if (home == renderer->home_ && home != kUnfiled && home != kWide && home != kLive) {
        CellAt(home).box.Encapsulate(renderer->world_bounds_);
        return;
    }
    if (home == renderer->home_) return;
    Unfile(renderer);
    File(renderer, home);
}

void RendererIndex::Refresh() {
    // A member taken out of its group's tree (put under another parent) leaves; a change of
    // parent anywhere shows in the hierarchy's epoch.
    const uint64_t components = GameObject::componentEpoch();
    if (const uint64_t epoch = GameObject::hierarchyEpoch();
        epoch != hierarchy_epoch_ || components != component_epoch_) {
        const bool rehung = epoch != hierarchy_epoch_;
        hierarchy_epoch_ = epoch;
        component_epoch_ = components;
        for (const auto& group : groups_) {
            if (!group->rig) continue;
            // A rig whose joints were moved to other parents (or went) bounds nothing any more.
            if (!group->root_ref || (rehung && !JointsStand(*group))) {
                Dissolve(*group);
                continue;
            }
            group->complete = RenderersUnder(group->root) == group->members.size();
        }
        for (const auto& group : groups_)
            for (size_t i = 0; rehung && i < group->members.size();) {
                Renderer* r = group->members[i];
                if (group->root_ref && r->transform()->IsChildOf(group->root)) {
                    ++i;
                    continue;
                }
                Leave(r);  // the last member takes its slot
                MarkDirty(r);
            }
    }
    // Groups whose root went, or that every member left, are given up first.
    std::erase_if(groups_, [this](const std::unique_ptr<RendererGroup>& group) {
        if (group->root_ref && !group->members.empty()) return false;
        Dissolve(*group);
        return true;
    });
    // Down each moved tree with the pose carried along, so a renderer deep in a zombie costs
    // one step from its parent rather than a walk up to the root for each of its pose's parts.
    std::vector<Transform*> moved = Transform::TakeMoved(MoveListener::Visibility);
    busy_now_.clear();
    // Only a move in a group's own tree can touch it: most moves (a zombie's bones) are in
    // other trees, told apart by their topmost transform.
    by_top_.clear();
    for (const auto& group : groups_) {
        group->top = group->root_ref ? group->root->root() : nullptr;
        if (group->root_ref) by_top_.emplace_back(group->top, group.get());
    }
    std::stable_sort(by_top_.begin(), by_top_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (Transform* t : moved) {
        bool is_root = false;
        bool turned_only = false;      // a joint of a rig that holds every renderer below it
        RendererGroup* own = nullptr;  // the group rooted here
        const Transform* top = by_top_.empty() ? nullptr : t->root();
        auto first =
            std::lower_bound(by_top_.begin(), by_top_.end(), top,
                             [](const auto& entry, const Transform* key) { return entry.first < key; });
        for (auto it = first; it != by_top_.end() && it->first == top; ++it) {
            RendererGroup* group = it->second;
            if (group->root == t || group->root->IsChildOf(t)) {
                // Carried by this move: the group's box goes with its root.
                if (group->root == t) {
                    is_root = true;
                    own = group;
                }
                if (!MoveGroup(*group)) Dissolve(*group);
            } else if (t->IsChildOf(group->root)) {
                if (group->rig && OnlyTurned(*group, t)) {
                    turned_only = turned_only || group->complete;  // its bound holds
                } else {
                    LeaveTree(t, *group);  // these parts move on their own now
                    group->complete = false;
                }
            }
        }
        // Every renderer below is a rig member whose bound still holds: nothing to measure.
        if (turned_only && !is_root) continue;
        size_t loose = 0;
        if (own && own->loose_hierarchy == GameObject::hierarchyEpoch() &&
            own->loose_membership == membership_epoch_) {
            // The body's walk found these outside any group, and nothing has changed since:
            // they are measured without walking its hundreds of grouped parts again.
            for (Renderer* r : own->loose) {
                if (r->dirty_ || r->group_) continue;
                r->dirty_ = true;
                walked_.push_back(r);
                const Pose pose = Pose::Of(r->transform());
                Measure(r, &pose);
                ++measured_;
            }
            loose = own->loose.size();
        } else {
            if (own) own->loose.clear();
            loose = MeasureTree(t, LazyPose{nullptr, t}, own ? &own->loose : nullptr);
            if (own) {
                own->loose_hierarchy = GameObject::hierarchyEpoch();
                own->loose_membership = membership_epoch_;
            }
        }
        if (!is_root && loose >= kGroupAtLeast &&
            std::find(declined_.begin(), declined_.end(), t) == declined_.end())
            busy_now_.push_back(t);
    }
    for (Renderer* r : walked_) r->dirty_ = false;
    walked_.clear();
    // A tree busy on two refreshes running is likely a body that keeps moving: group it.
    if (!busy_now_.empty()) {
        moved_now_ = std::move(moved);
        std::sort(moved_now_.begin(), moved_now_.end());
        // Outer trees first: a body takes its turning limbs into one rig before a limb could
        // take its own.
        auto depth = [](const Transform* t) {
            int d = 0;
            for (; t->parent(); t = t->parent()) ++d;
            return d;
        };
        std::stable_sort(busy_now_.begin(), busy_now_.end(),
                         [&](const Transform* a, const Transform* b) { return depth(a) < depth(b); });
        for (const Transform* t : busy_now_)
            if (std::find(busy_roots_.begin(), busy_roots_.end(), t) != busy_roots_.end())
                FormGroup(const_cast<Transform*>(t));
        moved_now_.clear();
    }
    busy_roots_.swap(busy_now_);
    if (++refreshes_ % 600 == 0) declined_.clear();
    std::vector<Renderer*> dirty;
    dirty.swap(dirty_);
    for (Renderer* r : dirty) {
        r->dirty_ = false;
        if (r->group_) Leave(r);
        // A renderer not yet attached is measured once it is.
        if (!r->gameObject()) {
            MarkDirty(r);
            continue;
        }
        Measure(r, nullptr);
        ++measured_;
    }
    for (int32_t number : shrink_) {
        Cell& cell = CellAt(number);
        cell.shrink = false;
        cell.has_box = !cell.items.empty();
        for (size_t i = 0; i < cell.items.size(); ++i) {
            if (i == 0)
                cell.box = cell.items[i]->world_bounds_;
            else
                cell.box.Encapsulate(cell.items[i]->world_bounds_);
        }
    }
    shrink_.clear();
}

bool RendererIndex::BoundsOf(Renderer* renderer, Bounds* out) const {
    if (renderer->home_ == kLive) return RendererWorldBounds(*renderer, out);
    if (renderer->group_) {
        *out = Pose::Of(renderer->transform()).Box(renderer->shape_mesh_->bounds());
        return true;
    }
    if (!renderer->has_bounds_) return false;
    *out = renderer->world_bounds_;
    return true;
}

RendererIndex::Stats RendererIndex::stats() const {
    Stats s;
    for (const Cell& cell : cells_) {
        s.cells += cell.items.empty() ? 0 : 1;
        s.filed += cell.items.size();
    }
    s.measured = measured_;
    s.wide = wide_.size();
    s.live = live_.size();
    s.groups = groups_.size();
    for (const auto& group : groups_) s.grouped += group->members.size();
    for (Renderer* r : Renderer::All()) s.unfiled += r->home_ == kUnfiled ? 1 : 0;
    return s;
}

// --- groups ---------------------------------------------------------------------------------

namespace {

// How far one box may stray from the same box worked out along another chain of poses (float
// rounding), in metres: more for a box far from the origin.
float Slack(const Bounds& b) {
    const float reach = std::max({std::abs(b.center.x), std::abs(b.center.y), std::abs(b.center.z)}) +
                        std::max({b.extents.x, b.extents.y, b.extents.z});
    return 1e-2f + reach * 1e-5f;
}

// The box lies wholly inside the view volume: its corner nearest each plane is inside it.
bool Inside(const ViewVolume& view, const Bounds& box) {
    for (const ViewVolume::Plane& plane : view.planes) {
        const Vector3& n = plane.normal;
        const Vector3 near(box.center.x - (n.x >= 0 ? box.extents.x : -box.extents.x),
                           box.center.y - (n.y >= 0 ? box.extents.y : -box.extents.y),
                           box.center.z - (n.z >= 0 ? box.extents.z : -box.extents.z));
        if (Vector3::Dot(n, near) + plane.distance < 0) return false;
    }
    return true;
}

}  // namespace

bool RendererIndex::SameShape(const Pose& pose) {
    // Boxes in a root's space carry over to the world only through an even scale without shear:
    // then turning and scaling commute, and a part's box lies in the root's box turned.
    const Vector3& s = pose.scale;
    const float size = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    if (!(size > 0) || std::abs(s.x - s.y) > 1e-5f * size || std::abs(s.x - s.z) > 1e-5f * size) return false;
    for (int i = 0; i < 9; ++i)
        if (std::abs(pose.linear[i] - pose.turn[i] * s.x) > 1e-5f * size) return false;
    return true;
}

void RendererIndex::FormGroup(Transform* root) {
    const Pose pose = Pose::Of(root);
    if (!SameShape(pose)) return;
    auto group = std::make_unique<RendererGroup>();
    group->root = root;
    group->root_ref = root;
    GatherMembers(root, Pose{}, *group);
    if (group->members.size() < kMembersAtLeast) {
        for (Renderer* r : group->members) r->group_ = nullptr;
        // Most of it moves on its own: a body whose parts turn under it rides as a rig, and
        // anything else is not asked again for a while.
        if (!FormRig(root, pose)) declined_.push_back(root);
        return;
    }
    for (Renderer* r : group->members) {
        Unfile(r);
        r->home_ = kGrouped;
    }
    group->world = pose.Box(group->local);
    groups_.push_back(std::move(group));
    ++membership_epoch_;
}

void RendererIndex::GatherMembers(Transform* transform, const Pose& relative, RendererGroup& group) {
    const uint64_t epoch = GameObject::componentEpoch();
    for (const auto& c : transform->gameObject()->components()) {
        if (!c->isRenderer() || !c->alive()) continue;
        auto* r = static_cast<Renderer*>(c.get());
        // Only a plain mesh, measured now and filed in a cell, rides with the group.
        if (r->group_ || r->dirty_ || !r->shape_mesh_ || r->shape_live_ || r->shape_epoch_ != epoch ||
            r->home_ == kUnfiled || r->home_ == kWide || r->home_ == kLive)
            continue;
        const Bounds box = relative.Box(r->shape_mesh_->bounds());
        if (group.members.empty())
            group.local = box;
        else
            group.local.Encapsulate(box);
        r->group_ = &group;
        r->group_slot_ = static_cast<uint32_t>(group.members.size());
        group.members.push_back(r);
    }
    for (Transform* child : transform->children()) {
        // A part that moved on its own this refresh keeps moving on its own (a turning wheel).
        if (std::binary_search(moved_now_.begin(), moved_now_.end(), child)) continue;
        GatherMembers(child, relative.Child(*child), group);
    }
}

void RendererIndex::Leave(Renderer* renderer) {
    RendererGroup& group = *renderer->group_;
    Renderer* last = group.members.back();
    group.members[renderer->group_slot_] = last;
    last->group_slot_ = renderer->group_slot_;
    group.members.pop_back();
    renderer->group_ = nullptr;
    renderer->home_ = kUnfiled;
    ++membership_epoch_;
}

void RendererIndex::LeaveTree(Transform* transform, RendererGroup& group) {
    for (const auto& c : transform->gameObject()->components()) {
        if (!c->isRenderer()) continue;
        auto* r = static_cast<Renderer*>(c.get());
        if (r->group_ == &group) Leave(r);
    }
    for (Transform* child : transform->children()) LeaveTree(child, group);
}

void RendererIndex::Dissolve(RendererGroup& group) {
    while (!group.members.empty()) {
        Renderer* r = group.members.back();
        Leave(r);
        MarkDirty(r);
    }
}

bool RendererIndex::MoveGroup(RendererGroup& group) {
    if (!group.root_ref) return false;
    const Pose pose = Pose::Of(group.root);
    if (!SameShape(pose)) return false;
    if (group.rig) {
        // The ball of the reach around the root, turned as it may be: the box around it.
        const float size = 2 * group.reach * std::abs(pose.scale.x);
        group.world = Bounds(pose.origin, Vector3(size, size, size));
    } else {
        group.world = pose.Box(group.local);
    }
    return true;
}

bool RendererIndex::FormRig(Transform* root, const Pose& pose) {
    if (!SameShape(pose)) return false;
    auto group = std::make_unique<RendererGroup>();
    group->rig = true;
    group->root = root;
    group->root_ref = root;
    const size_t renderers = GatherRig(root, 0, 1, *group);
    if (group->members.size() < kMembersAtLeast) {
        for (Renderer* r : group->members) r->group_ = nullptr;
        return false;
    }
    group->complete = renderers == group->members.size();
    std::sort(group->joints.begin(), group->joints.end(),
              [](const RendererGroup::Joint& a, const RendererGroup::Joint& b) {
                  return a.transform < b.transform;
              });
    for (Renderer* r : group->members) {
        Unfile(r);
        r->home_ = kGrouped;
    }
    MoveGroup(*group);
    groups_.push_back(std::move(group));
    ++membership_epoch_;
    return true;
}

size_t RendererIndex::GatherRig(Transform* transform, float reach, float scale, RendererGroup& group) {
    // A point of this transform's space lies within `reach` plus `scale` times its distance from
    // the transform's origin of the root, however the joints above it are turned: each joint's
    // offset is at most its length times the magnification above it.
    size_t renderers = 0;
    const uint64_t epoch = GameObject::componentEpoch();
    for (const auto& c : transform->gameObject()->components()) {
        if (!c->isRenderer() || !c->alive()) continue;
        ++renderers;
        auto* r = static_cast<Renderer*>(c.get());
        if (r->group_ || r->dirty_ || !r->shape_mesh_ || r->shape_live_ || r->shape_epoch_ != epoch ||
            r->home_ == kUnfiled || r->home_ == kWide || r->home_ == kLive)
            continue;
        // A box's corners lie within its centre's distance plus its half diagonal.
        const Bounds& box = r->shape_mesh_->bounds();
        group.reach =
            std::max(group.reach, reach + scale * (box.center.magnitude() + box.extents.magnitude()));
        r->group_ = &group;
        r->group_slot_ = static_cast<uint32_t>(group.members.size());
        group.members.push_back(r);
    }
    for (Transform* child : transform->children()) {
        const Vector3 p = child->localPosition(), s = child->localScale();
        group.joints.push_back({child, Ref<Transform>(child), transform, p, s});
        const float magnify = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        renderers += GatherRig(child, reach + scale * p.magnitude(), scale * magnify, group);
    }
    return renderers;
}

bool RendererIndex::JointsStand(const RendererGroup& rig) {
    for (const RendererGroup::Joint& joint : rig.joints) {
        const Transform* t = joint.ref.get();
        if (!t || t->parent() != joint.parent) return false;
    }
    return true;
}

bool RendererIndex::OnlyTurned(const RendererGroup& rig, const Transform* transform) {
    auto it = std::lower_bound(
        rig.joints.begin(), rig.joints.end(), transform,
        [](const RendererGroup::Joint& joint, const Transform* key) { return joint.transform < key; });
    if (it == rig.joints.end() || it->transform != transform || transform->parent() != it->parent)
        return false;
    const Vector3 p = transform->localPosition(), s = transform->localScale();
    return p.x == it->position.x && p.y == it->position.y && p.z == it->position.z && s.x == it->scale.x &&
           s.y == it->scale.y && s.z == it->scale.z;
}

void RendererIndex::MeasureRig(RendererGroup& rig, uint32_t stamp) const {
    if (rig.measured_stamp == stamp || !rig.root_ref) return;
    rig.measured_stamp = stamp;
    MeasureRigTree(rig.root, Pose::Of(rig.root), rig);
}

void RendererIndex::MeasureRigTree(const Transform* transform, const Pose& pose, const RendererGroup& rig) {
    for (const auto& c : transform->gameObject()->components()) {
        if (!c->isRenderer()) continue;
        auto* r = static_cast<Renderer*>(c.get());
        if (r->group_ == &rig) r->world_bounds_ = pose.Box(r->shape_mesh_->bounds());
    }
    for (const Transform* child : transform->children()) MeasureRigTree(child, pose.Child(*child), rig);
}

size_t RendererIndex::RenderersUnder(const Transform* transform) {
    size_t n = 0;
    for (const auto& c : transform->gameObject()->components()) n += c->isRenderer() && c->alive() ? 1 : 0;
    for (const Transform* child : transform->children()) n += RenderersUnder(child);
    return n;
}

bool RendererIndex::WhollyInside(const ViewVolume& view, const Bounds& box) {
    Bounds inner = box;
    const float slack = Slack(box);
    inner.extents = inner.extents + Vector3(slack, slack, slack) * -1.0f;
    return inner.extents.x >= 0 && inner.extents.y >= 0 && inner.extents.z >= 0 && Inside(view, inner);
}

uint8_t RendererIndex::VerdictOf(RendererGroup& group, size_t view, const std::vector<ViewVolume>& views,
                                 uint32_t stamp) {
    if (group.verdict_stamp != stamp || group.verdicts.size() != views.size()) {
        group.verdict_stamp = stamp;
        group.verdicts.assign(views.size(), kAcross);
        // Wholly outside even when grown by the slack, or wholly inside even when shrunk by it:
        // then every member's own box says the same.
        const float slack = Slack(group.world);
        Bounds outer = group.world, inner = group.world;
        outer.extents = outer.extents + Vector3(slack, slack, slack);
        inner.extents = inner.extents + Vector3(slack, slack, slack) * -1.0f;
        const bool inner_exists = inner.extents.x >= 0 && inner.extents.y >= 0 && inner.extents.z >= 0;
        for (size_t i = 0; i < views.size(); ++i) {
            if (!views[i].Touches(outer))
                group.verdicts[i] = kOutside;
            else if (inner_exists && Inside(views[i], inner))
                group.verdicts[i] = kInside;
        }
    }
    return group.verdicts[view];
}

bool RendererIndex::MemberTouches(Renderer* renderer, const ViewVolume& view) const {
    Bounds box;
    return BoundsOf(renderer, &box) && view.Touches(box);
}

}  // namespace engine
