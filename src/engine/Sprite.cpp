#include "engine/Sprite.h"

#include <png.h>

namespace eng {

Sprite::Sprite(int width, int height, std::vector<uint8_t> pixels, std::string name)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}

std::shared_ptr<Sprite> Sprite::Load(const std::string& file, std::string name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return nullptr;
    // One pixel layout for every sprite, whatever the file held (palette, grey, RGB).
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    return std::shared_ptr<Sprite>(new Sprite(width, height, std::move(pixels), std::move(name)));
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, const std::vector<uint32_t>& rgba, std::string name) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height) return nullptr;
    std::vector<uint8_t> pixels;
    pixels.reserve(rgba.size() * 4);
    for (uint32_t p : rgba) {
        for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<uint8_t>(p >> shift));
    }
    return std::shared_ptr<Sprite>(new Sprite(width, height, std::move(pixels), std::move(name)));
}

Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace eng
