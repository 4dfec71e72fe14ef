#include "engine/render/Screenshot.h"

#include <cstring>
#include <fstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

struct CaptureState {
    bool available = false;
    std::vector<ScreenCapture::CameraRequest> cameras;
    std::vector<ScreenCapture::Done> screens;
};

CaptureState& C() {
    static CaptureState state;
    return state;
}

}  // namespace

void ScreenCapture::RequestCamera(Camera* camera, Done done) {
    if (!C().available || !camera) {
        Log::Info("Screen capture: no picture (nothing is drawn in this run)");
        done(Image{});
        return;
    }
    C().cameras.push_back({Ref<Camera>(camera), std::move(done)});
}

void ScreenCapture::RequestScreen(Done done) {
    if (!C().available) {
        Log::Info("Screen capture: no picture (nothing is drawn in this run)");
        done(Image{});
        return;
    }
    C().screens.push_back(std::move(done));
}

void ScreenCapture::SetAvailable(bool available) {
    C().available = available;
}
bool ScreenCapture::available() {
    return C().available;
}

std::vector<ScreenCapture::CameraRequest> ScreenCapture::TakeCameraRequests() {
    return std::exchange(C().cameras, {});
}
std::vector<ScreenCapture::Done> ScreenCapture::TakeScreenRequests() {
    return std::exchange(C().screens, {});
}
void ScreenCapture::Reset() {
    C() = CaptureState{};
}

void FlipRows(Image& image) {
    const size_t row = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> tmp(row);
    // Swaps from the outside in; with an odd height the middle row stays where it is.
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
