#pragma once
// Where objects are drawn, when that is not where they are. A body moved by 50 Hz physics steps
// under 60 Hz frames would stand still one frame in six; the physics world draws such a body
// between its last two states instead (a step behind). Only drawing asks here: the pose that
// game code and physics read is never touched, so a race plays the same with or without it.
//
// An object's whole tree is drawn moved with it (the nearest ancestor with a drawn pose
// decides); a follower, such as a chase camera that is placed from a body each frame but is not
// under it, is drawn shifted as far as its leader is.
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

class DrawnPoses {
public:
    // Forgets the poses of the last frame (the physics world sets this frame's before drawing).
    static void Clear();
    // `transform` is drawn at this world pose while its own pose stays what it is now.
    static void Set(Transform* transform, const Vector3& position, const Quaternion& rotation);
    // `follower` (and what hangs under it) is drawn shifted by `leader`'s drawn offset, while
    // both live; a null leader ends it.
    static void Follow(Transform* follower, Transform* leader);
    static bool Any();

    // The world pose `t` is drawn at (its own when nothing moves it).
    static Vector3 Position(const Transform& t);
    static Quaternion Rotation(const Transform& t);
    // Its model matrix: the drawn pose with the object's lossy scale.
    static Matrix4x4 Model(const Transform& t);
    // A world point of `t`'s tree as it is drawn.
    static Vector3 Point(const Transform& t, const Vector3& world_point);

    // A transform that goes leaves the set (its destructor calls this).
    static void Forget(Transform* transform);

private:
    struct Entry {
        Transform* transform;
        Vector3 position;  // its pose when set
        Vector3 drawn;
        Quaternion turn;  // drawn rotation times the inverse of its own
    };
    struct Shift {
        Vector3 by;
        Quaternion turn;
        Vector3 around;  // the simulated point the turn is about
        bool any = false;
    };
    static Shift ShiftOf(const Transform& t);
    static std::vector<Entry>& Entries();
    static std::vector<std::pair<Ref<Transform>, Ref<Transform>>>& Followers();
};

}  // namespace engine
