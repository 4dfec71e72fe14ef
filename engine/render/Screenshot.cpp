#include "engine/render/Screenshot.h"

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

void FlipRows(Image& image) {
    const size_t row = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < image.height / 2; ++y) {
        uint8_t* a = image.rgb.data() + row * y;
        uint8_t* b = image.rgb.data() + row * (image.height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool WritePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        Log::Error("Screenshot: there is no picture to write to " + path);
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Log::Error("Screenshot: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
