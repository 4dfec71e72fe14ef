// Text forms of the math types, for logs and test failure messages.
#include <charconv>
#include <initializer_list>
#include <ostream>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Shortest text that reads back as the same float, so a failing comparison shows the real difference.
void Put(std::ostream& out, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.write(buffer, result.ptr - buffer);
}

void PutAll(std::ostream& out, std::initializer_list<float> values) {
    out << '(';
    bool first = true;
    for (float value : values) {
        if (!first) out << ", ";
        Put(out, value);
        first = false;
    }
    out << ')';
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    PutAll(out, {v.x, v.y});
    return out;
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    PutAll(out, {v.x, v.y, v.z});
    return out;
}

std::ostream& operator<<(std::ostream& out, const Quaternion& v) {
    PutAll(out, {v.x, v.y, v.z, v.w});
    return out;
}

std::ostream& operator<<(std::ostream& out, const Color& v) {
    PutAll(out, {v.r, v.g, v.b, v.a});
    return out;
}

std::ostream& operator<<(std::ostream& out, const Bounds& v) {
    return out << "center: " << v.center << ", extents: " << v.extents;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& v) {
    for (int row = 0; row < 4; ++row) {
        if (row > 0) out << "; ";
        PutAll(out, {v(row, 0), v(row, 1), v(row, 2), v(row, 3)});
    }
    return out;
}

}  // namespace engine
