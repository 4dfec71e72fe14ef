#pragma once
// Screenshots: RGB pixels written as a PNG (libpng, Png.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Camera;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, rows top to bottom
};

// A PNG file's bytes (8-bit RGB); empty for an empty or inconsistent image.
std::vector<uint8_t> EncodePng(const Image& image);
// Writes the PNG; false (logged) when the image is empty or the file cannot be written.
bool WritePng(const Image& image, const std::string& path);

// The chunk checksum PNG uses (CRC-32 over type and data).
uint32_t PngCrc(const uint8_t* data, size_t size, uint32_t crc = 0);

// Rows read back from OpenGL run bottom to top; images run top to bottom.
void FlipRows(Image& image);

// Pictures of the game as it is drawn. A camera's picture is drawn off screen at the start of
// the next frame, alone (no interface over it) and at the screen's size; the player never sees
// it. The screen's picture is the next frame as shown. A run that draws nothing (headless)
// answers at once with an empty image, so a caller never waits for a picture that cannot come.
class ScreenCapture {
public:
    using Done = std::function<void(const Image&)>;
    static void RequestCamera(Camera* camera, Done done);
    static void RequestScreen(Done done);

    // --- for the renderer ---
    // A renderer that reads its pixels back says so while it runs.
    static void SetAvailable(bool available);
    static bool available();
    struct CameraRequest {
        Ref<Camera> camera;  // gone when the camera went before the frame
        Done done;
    };
    // The camera requests waiting (taken, so each is answered once), and the screen's.
    static std::vector<CameraRequest> TakeCameraRequests();
    static std::vector<Done> TakeScreenRequests();
    static void Reset();
};

}  // namespace engine
