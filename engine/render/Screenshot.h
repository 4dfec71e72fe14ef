#pragma once
// Screenshots: RGB pixels written as a PNG (libpng, Png.cpp).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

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

}  // namespace engine
