#pragma once
// Where the renderers are, kept up to date at the cost of what changed. Every renderer's world
// box is measured when it is created and again only when its transform (or an ancestor's)
// moves or its object gains a component; the boxes are filed in cells along z, the direction
// of travel, since a level is a long strip and a camera sees a short stretch of it. A cell
// keeps the union of its boxes, so one box test leaves a whole stretch of the road out.
//
// Renderers whose shape changes without a move (lines, text labels) are measured live, every
// pass; boxes much longer than a cell (the road, the backdrops) sit in one list that every
// pass looks at. A renderer's mesh kind and its MeshFilter's authored shape are read when it
// is measured: changing them later without a move or a new mesh is not noticed.
//
// A tree that keeps moving as one (a car, whose body carries a few hundred parts) is measured as
// a group: the renderers that sit still on its root are one box in the root's space, moved with
// the root at the cost of one box. A pass answers for all of them from that box when it lies
// wholly inside or wholly outside a view, and measures a member only when the box crosses a
// view's edge, so the answers are the ones each renderer's own box would give. A member whose
// transform, or one between it and the root, moves leaves the group (a turning wheel); parts
// that keep moving together on the body (its shaking shell) become a group of their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visibility.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

struct RendererGroup {
    Ref<Transform> root_ref;
    Transform* root = nullptr;
    const Transform* top = nullptr;  // the root's topmost ancestor, as of this refresh
    std::vector<Renderer*> members;
    Bounds local;  // the members' boxes in the root's space
    Bounds world;  // the local box through the root's pose, as last measured
    // The renderers under the root outside any group, as its last walk found them, and what the
    // hierarchy and the groups were then: while both stand, a move of the root measures these
    // without a walk.
    std::vector<Renderer*> loose;
    uint64_t loose_hierarchy = ~uint64_t{0}, loose_membership = ~uint64_t{0};
    // This pass's answer for each view (see Verdict), worked out at the first member asked.
    uint32_t verdict_stamp = 0;
    std::vector<uint8_t> verdicts;

    // A rig: a tree whose parts keep turning under a moving root (a walking zombie's bones). Its
    // box is a bound rather than the members' union: no member's box reaches further than `reach`
    // (in the root's units) from the root, whatever the joints' turns, as long as every
    // transform under the root keeps its parent, local position and local scale. A joint that
    // only turns moves no box out of the bound, so it is not measured.
    bool rig = false;
    float reach = 0;
    struct Joint {
        const Transform* transform;
        Ref<Transform> ref;
        const Transform* parent;
        Vector3 position, scale;
    };
    std::vector<Joint> joints;    // every transform under the root, by address
    bool complete = false;        // every renderer under the root is a member
    uint32_t measured_stamp = 0;  // the pass that last measured the members (see MeasureRig)
};

class RendererIndex {
public:
    static constexpr float kCellLength = 10;  // metres of z per stretch of cells
    // A box longer than this along z is not filed in a cell.
    static constexpr float kWideLength = 4 * kCellLength;

    static RendererIndex& Get();

    // Called by Renderer's constructor and destructor.
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);

    // Takes the moves since the last call and measures every renderer they touched.
    void Refresh();

    // Every renderer that may touch one of the views: those in cells whose box touches a view,
    // the wide ones, the live ones, and those seen last pass (`Seen`). Each is passed once, in
    // no particular order; `f` must not change the seen list. `stamp` must differ from the
    // last call's.
    template <class F>
    void ForEachCandidate(const std::vector<ViewVolume>& views, uint32_t stamp, F&& f);

    // The world box as last measured (false: the renderer covers nothing). For a live
    // renderer this is measured anew; a group's member is measured now.
    bool BoundsOf(Renderer* renderer, Bounds* out) const;

    // Whether the renderer's box touches one of the views for which `applies(i)` holds (the
    // views whose mask holds its layer), as ViewVolume::Touches on its own box would say.
    // `stamp` is the pass's, as given to ForEachCandidate.
    template <class Applies>
    bool Touches(Renderer* renderer, const std::vector<ViewVolume>& views, uint32_t stamp, Applies applies);

    // The renderers seen in the last pass (the visibility pass keeps this list), in no order.
    void SetSeen(Renderer* renderer, bool seen);
    const std::vector<Renderer*>& seen() const { return seen_; }

    // How the renderers are filed, for tests and benchmarks.
    struct Stats {
        size_t cells = 0, filed = 0, wide = 0, live = 0, unfiled = 0, groups = 0, grouped = 0;
        uint64_t measured = 0;  // boxes measured since the start of the run
    };
    Stats stats() const;

private:
    struct Cell {
        std::vector<Renderer*> items;
        Bounds box;  // the union of the items' boxes, maybe looser
        bool has_box = false;
        bool shrink = false;  // an item left: the box is measured again after the refresh
        // The views (a bit each) the box lies wholly inside on pass `inside_stamp`: every item
        // touches them without a test of its own.
        uint32_t inside_stamp = 0, inside_views = 0;
    };

    static constexpr int32_t kUnfiled = INT32_MIN;  // covers nothing
    static constexpr int32_t kWide = INT32_MIN + 1;
    static constexpr int32_t kLive = INT32_MIN + 2;
    static constexpr int32_t kGrouped = INT32_MIN + 3;  // a group's member, in no list of its own
    // A moved tree with at least this many renderers outside any group, moved on two refreshes
    // running, is grouped (a group's parts that move together on it can be a group of their own).
    static constexpr size_t kGroupAtLeast = 12;
    static constexpr size_t kMembersAtLeast = 8;  // and of those, this many ride still on it
    enum Verdict : uint8_t { kOutside, kInside, kAcross };
    static constexpr int32_t kMaxCell = 1 << 20;
    static constexpr int32_t kBands = 4;  // across the road (x) in each stretch of z
    static constexpr float kNearSide = 20, kFarSide = 80;

    // An object's world pose as the walk down a moved tree carries it: the full affine map for
    // points (so a turned parent's uneven scale places children exactly as TransformPoint does),
    // and the rotation and scale a renderer's box is turned and sized by.
    struct Pose {
        float linear[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // row-major 3x3
        float turn[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};    // the world rotation, as a matrix
        Vector3 origin{0, 0, 0};
        Vector3 scale{1, 1, 1};
        static Pose Of(const Transform* transform);  // walks up to the root once
        Pose Child(const Transform& child) const;
        Bounds Box(const Bounds& local) const;  // a local box's world box, as MeshWorldBounds
    };

    // A pose worked out only when a renderer under it needs it: most of a moved tree was already
    // measured through an ancestor that moved too (a zombie's bones under its moving body).
    struct LazyPose {
        LazyPose(const LazyPose* parent_pose, const Transform* t) : parent(parent_pose), transform(t) {}
        const LazyPose* parent;
        const Transform* transform;
        mutable bool ready = false;
        mutable Pose pose;
        const Pose& get() const;
    };

    void MarkDirty(Renderer* renderer);
    // Groups: made from a measured tree, moved with their root, left by moved members.
    void FormGroup(Transform* root);
    // A rig of the tree under `root` (see RendererGroup::rig); false when too few of its
    // renderers can ride in it.
    bool FormRig(Transform* root, const Pose& pose);
    // Its members under `transform`, `reach` and `scale` being how far the transform may lie
    // from the root and how much it may magnify; returns how many renderers hang there.
    size_t GatherRig(Transform* transform, float reach, float scale, RendererGroup& group);
    // The rig's joints still hang as they did when it was made (checked after a change of who
    // hangs under whom).
    static bool JointsStand(const RendererGroup& rig);
    // A move of `transform` inside the rig only turned it: every member stays within the bound.
    static bool OnlyTurned(const RendererGroup& rig, const Transform* transform);
    static size_t RenderersUnder(const Transform* transform);
    // Every member's box, measured once in pass `stamp` by one walk down the rig (what each
    // member's own walk up to the root would give, at a fraction of the cost).
    void MeasureRig(RendererGroup& rig, uint32_t stamp) const;
    static void MeasureRigTree(const Transform* transform, const Pose& pose, const RendererGroup& rig);
    void GatherMembers(Transform* transform, const Pose& relative, RendererGroup& group);
    void Leave(Renderer* renderer);
    void LeaveTree(Transform* transform, RendererGroup& group);
    void Dissolve(RendererGroup& group);
    bool MoveGroup(RendererGroup& group);     // false: the root's pose cannot carry a box any more
    static bool SameShape(const Pose& pose);  // an even scale, no shear: boxes compose
    uint8_t VerdictOf(RendererGroup& group, size_t view, const std::vector<ViewVolume>& views,
                      uint32_t stamp);
    bool MemberTouches(Renderer* renderer, const ViewVolume& view) const;
    // A box that lies inside the view even when shrunk by the rounding its items' boxes and the
    // union of them may differ by.
    static bool WhollyInside(const ViewVolume& view, const Bounds& box);
    static bool IsCell(int32_t home) { return home > kGrouped; }
    // Measures what the move touched; returns how many renderers hang there outside any group.
    size_t MeasureTree(Transform* transform, const LazyPose& pose,
                       std::vector<Renderer*>* loose_out = nullptr);
    void Measure(Renderer* renderer, const Pose* pose);
    void File(Renderer* renderer, int32_t home);
    void Unfile(Renderer* renderer);
    std::vector<Renderer*>* ListOf(int32_t home);
    Cell& CellAt(int32_t cell);
    int32_t HomeOf(const Renderer& renderer, bool live) const;

    std::vector<Renderer*> dirty_, wide_, live_, seen_;
    std::vector<Cell> cells_;  // cells_[i] is cell number first_cell_ + i
    int32_t first_cell_ = 0;
    std::vector<int32_t> shrink_;
    std::vector<Renderer*> walked_;  // measured by this refresh's walk (kept for its storage)
    uint64_t measured_ = 0;
    std::vector<std::unique_ptr<RendererGroup>> groups_;
    // Trees walked by the last refresh with enough renderers to group (only compared).
    std::vector<const Transform*> busy_roots_, busy_now_;
    std::vector<const Transform*> declined_;  // too few still parts when last tried
    uint64_t refreshes_ = 0;
    uint64_t hierarchy_epoch_ = ~uint64_t{0};  // as of the last check of the groups' members
    uint64_t membership_epoch_ = 0;            // counts up whenever a group gains or loses members
    std::vector<Transform*> moved_now_;        // this refresh's moves, sorted, while it forms groups
    uint64_t component_epoch_ = ~uint64_t{0};  // as of the last check of the rigs' completeness
    // The groups by their root's topmost transform, for this refresh's moves to find theirs.
    std::vector<std::pair<const Transform*, RendererGroup*>> by_top_;
};

template <class F>
void RendererIndex::ForEachCandidate(const std::vector<ViewVolume>& views, uint32_t stamp, F&& f) {
    auto offer = [&](Renderer* r) {
        if (r->pass_stamp_ == stamp) return;
        r->pass_stamp_ = stamp;
        f(r);
    };
    // A pass reads a renderer and its object for each candidate, scattered in memory: both are
    // fetched a few candidates ahead, so the walk waits on memory once rather than per item.
    auto offer_all = [&](const std::vector<Renderer*>& list) {
        constexpr size_t kAhead = 8;
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
            if (i + kAhead / 2 < n) {
                const Renderer* soon = list[i + kAhead / 2];
                __builtin_prefetch(&soon->pass_stamp_);
                __builtin_prefetch(soon->gameObject());
            }
            offer(list[i]);
        }
    };
    offer_all(seen_);
    offer_all(live_);
    if (views.empty()) return;
    offer_all(wide_);
    for (const auto& group : groups_) {
        bool touches = false;
        for (size_t i = 0; i < views.size() && !touches; ++i)
            touches = VerdictOf(*group, i, views, stamp) != kOutside;
        if (touches) offer_all(group->members);
    }
    for (Cell& cell : cells_) {
        if (!cell.has_box || cell.items.empty()) continue;
        bool touches = false;
        for (const ViewVolume& v : views)
            if (v.Touches(cell.box)) {
                touches = true;
                break;
            }
        if (!touches) continue;
        uint32_t inside = 0;
        for (size_t i = 0; i < views.size() && i < 32; ++i)
            if (WhollyInside(views[i], cell.box)) inside |= 1u << i;
        cell.inside_stamp = stamp;
        cell.inside_views = inside;
        offer_all(cell.items);
    }
}

template <class Applies>
bool RendererIndex::Touches(Renderer* renderer, const std::vector<ViewVolume>& views, uint32_t stamp,
                            Applies applies) {
    if (RendererGroup* group = renderer->group_) {
        for (size_t i = 0; i < views.size(); ++i) {
            if (!applies(i)) continue;
            const uint8_t verdict = VerdictOf(*group, i, views, stamp);
            if (verdict == kInside) return true;
            if (verdict != kAcross) continue;
            if (group->rig) {
                MeasureRig(*group, stamp);
                if (views[i].Touches(renderer->world_bounds_)) return true;
            } else if (MemberTouches(renderer, views[i])) {
                return true;
            }
        }
        return false;
    }
    if (IsCell(renderer->home_)) {
        const Cell& cell = cells_[static_cast<size_t>(renderer->home_ - first_cell_)];
        if (cell.inside_stamp == stamp)
            for (size_t i = 0; i < views.size() && i < 32; ++i)
                if (applies(i) && ((cell.inside_views >> i) & 1u)) return true;
    }
    Bounds box;
    if (!BoundsOf(renderer, &box)) return false;
    for (size_t i = 0; i < views.size(); ++i)
        if (applies(i) && views[i].Touches(box)) return true;
    return false;
}

}  // namespace engine
