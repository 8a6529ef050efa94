#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

// A loaded picture. The pixels stay on the CPU side; each renderer keeps its own texture,
// which it drops once the sprite is gone.
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Loads a picture file (PNG); null if it is missing or not a picture.
    static std::shared_ptr<Sprite> Load(const std::string& file, std::string name);
    // A picture made in code: width × height pixels, rows from the top, each 0xRRGGBBAA.
    // Null if the sizes do not match.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, const std::vector<uint32_t>& rgba,
                                              std::string name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }  // resource path without extension
    // Four bytes a pixel, red, green, blue and alpha, rows from the top without padding.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // The pixel at a position (transparent outside the picture).
    Color PixelAt(int x, int y) const;

private:
    Sprite(int width, int height, std::vector<uint8_t> pixels, std::string name);

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
