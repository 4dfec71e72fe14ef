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
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visibility.h"

namespace engine {

class Transform;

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
    // renderer this is measured anew.
    bool BoundsOf(Renderer* renderer, Bounds* out) const;

    // The renderers seen in the last pass (the visibility pass keeps this list), in no order.
    void SetSeen(Renderer* renderer, bool seen);
    const std::vector<Renderer*>& seen() const { return seen_; }

    // How the renderers are filed, for tests and benchmarks.
    struct Stats {
        size_t cells = 0, filed = 0, wide = 0, live = 0, unfiled = 0;
        uint64_t measured = 0;  // boxes measured since the start of the run
    };
    Stats stats() const;

private:
    struct Cell {
        std::vector<Renderer*> items;
        Bounds box;  // the union of the items' boxes, maybe looser
        bool has_box = false;
        bool shrink = false;  // an item left: the box is measured again after the refresh
    };

    static constexpr int32_t kUnfiled = INT32_MIN;  // covers nothing
    static constexpr int32_t kWide = INT32_MIN + 1;
    static constexpr int32_t kLive = INT32_MIN + 2;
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
    void MeasureTree(Transform* transform, const LazyPose& pose);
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
};

template <class F>
void RendererIndex::ForEachCandidate(const std::vector<ViewVolume>& views, uint32_t stamp, F&& f) {
    auto offer = [&](Renderer* r) {
        if (r->pass_stamp_ == stamp) return;
        r->pass_stamp_ = stamp;
        f(r);
    };
    for (Renderer* r : seen_) offer(r);
    for (Renderer* r : live_) offer(r);
    if (views.empty()) return;
    for (Renderer* r : wide_) offer(r);
    for (const Cell& cell : cells_) {
        if (!cell.has_box || cell.items.empty()) continue;
        bool touches = false;
        for (const ViewVolume& v : views)
            if (v.Touches(cell.box)) {
                touches = true;
                break;
            }
        if (!touches) continue;
        for (Renderer* r : cell.items) offer(r);
    }
}

}  // namespace engine
