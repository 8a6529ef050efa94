#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

// A picture. Loading reads only the file's header, for the size; the pixels are decoded the
// first time something needs them. A renderer borrows them to make its texture, after which
// they are freed again, unless something read them back (they stay for it from then on).
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // A picture file (PNG); null if it is missing, cut short or not a picture.
    static std::shared_ptr<Sprite> Load(const std::string& file, std::string name);
    // A PNG held in memory (a download), decoded at once; null if it is not a whole picture or
    // has more than maxPixels pixels.
    static std::shared_ptr<Sprite> FromPng(const std::string& bytes, std::string name, size_t maxPixels);
    // A picture made in code: width × height pixels, rows from the top, each 0xRRGGBBAA.
    // Null if the sizes do not match.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, const std::vector<uint32_t>& rgba,
                                              std::string name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }  // resource path without extension

    // Four bytes a pixel, red, green, blue and alpha, rows from the top without padding. A body
    // that will not decode reads as transparent (with a warning).
    const std::vector<uint8_t>& Pixels() const;
    // The pixel at a position (transparent outside the picture).
    Color PixelAt(int x, int y) const;
    // Whether every pixel is fully opaque (decodes the picture if it must).
    bool Opaque() const;

    // Hands the pixels to `use` (a renderer making its texture), then frees them unless they
    // were read back or made in code.
    void LendPixels(const std::function<void(const std::vector<uint8_t>&)>& use) const;
    // Decodes the pictures that are not decoded yet, on a few threads when there are many.
    static void DecodeAll(std::span<const Sprite* const> sprites);

    // How many times the file's pixels were decoded (0 for a picture never needed).
    int Decodes() const { return decodes_.load(); }

private:
    Sprite(int width, int height, std::vector<uint8_t> pixels, std::string name, std::string file);
    // Decodes the file if the pixels are not in memory; the caller holds the lock.
    void EnsureDecoded() const;

    std::string name_;
    std::string file_;  // empty for a picture made in code
    int width_ = 0;
    int height_ = 0;
    mutable std::mutex mutex_;
    mutable std::vector<uint8_t> pixels_;
    mutable bool decoded_ = false;
    mutable bool readBack_ = false;
    mutable bool opaque_ = false;
    mutable std::atomic<int> decodes_ = 0;
};

}  // namespace eng
