// Main: word wrap by rendered width, and the easing curves of the interface.
#include <cmath>

#include "engine/math/Mathf.h"
#include "game/core/Main.h"

namespace game {

// Wraps text to a rendered width and supplies two easing curves. SetText uses the mesh itself as
// its working buffer: it appends a word, measures, and rewrites the tail with a line break if the
// width is exceeded, so the mesh ends up holding the wrapped text.
int Main::SetText(engine::TextMesh* textMesh, const std::string& text, float max_size) {
    if (!textMesh) return 0;
    textMesh->set_text("");
    int lines = 1;
    size_t start = 0;
    while (start <= text.size()) {
        size_t space = text.find(' ', start);
        std::string word = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        std::string before = textMesh->text();
        textMesh->set_text(before + word + " ");
        if (textMesh->width() > max_size) {
            // Drops the space left after the previous word, so the finished line does not end in
            // one.
            size_t end = before.find_last_not_of(" \t\r\n");
            std::string trimmed = end == std::string::npos ? std::string() : before.substr(0, end + 1);
            textMesh->set_text(trimmed + "\n" + word + " ");
            lines++;
        }
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return lines;
}

// Value is not clamped, and 1 stops just short of the end: from 0 to 100 it gives about 99.9.
float Main::easeOutExpo(float start, float end, float value) {
    return start + (end - start) * (1.0f - std::pow(2.0f, -10.0f * value));
}

float Main::Berp(float start, float end, float value) {
    // Without the clamp, a value above 1 would make the base of the 2.2 power negative and the
    // result NaN.
    float v = engine::Mathf::Clamp01(value);
    float w = (std::sin(v * engine::Mathf::PI * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
              (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * w;
}

}  // namespace game
