#include "engine/render/TextMesh.h"

#include "engine/render/TextLayout.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::vector<TextMesh*>& Texts() {
    // Never freed: texts still alive at exit leave it in their destructors.
    static auto* all = new std::vector<TextMesh*>();
    return *all;
}

TextMetrics MeasureText(const TextMesh& mesh) {
    // Tries the named font, then the default; with neither, the text measures as empty.
    std::shared_ptr<Font> font = Font::Load(mesh.font);
    if (!font) font = Font::Default();
    if (!font) return TextMetrics{0, 0, 0};
    return Measure(*font, mesh.text(), mesh.characterSize, mesh.lineSpacing);
}

}  // namespace

Bounds TextMesh::bounds() const {
    TextMetrics m = MeasureText(*this);
    Vector3 scale = transform() ? transform()->lossyScale() : Vector3(1, 1, 1);
    float w = m.width * std::abs(scale.x);
    float h = m.height * std::abs(scale.y);
    // The anchor says where the object's origin sits on the text's box.
    int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
    // Anchor 5 gives column 2 and row 1: the origin is on the right edge at mid-height, so the
    // centre lies w / 2 to the left.
    float cx = column == 0 ? w * 0.5f : column == 2 ? -w * 0.5f : 0.0f;
    float cy = row == 0 ? -h * 0.5f : row == 2 ? h * 0.5f : 0.0f;
    Vector3 origin = transform() ? transform()->position() : Vector3(0, 0, 0);
    return Bounds(origin + Vector3(cx, cy, 0), Vector3(w, h, 0));
}

float TextMesh::width() const {
    return bounds().extents.x * 2.0f;
}

int TextMesh::lineCount() const {
    return MeasureText(*this).lines;
}

TextMesh::TextMesh() {
    Texts().push_back(this);
}

TextMesh::~TextMesh() {
    std::erase(Texts(), this);
}

const std::vector<TextMesh*>& TextMesh::All() {
    return Texts();
}

}  // namespace engine
