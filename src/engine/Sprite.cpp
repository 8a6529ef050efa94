/*
 * Reads PNG pictures through libpng's simplified API and keeps their pixels as RGBA bytes that can
 * be dropped and decoded again. Load takes only the size from the header, while FromPng and
 * FromPixels hold their pixels from the start and have no file to go back to. Pixels, Opaque,
 * LendPixels and DecodeAll take the sprite's mutex before they call EnsureDecoded, which fills the
 * shared buffer when it is absent. LendPixels is the one place that frees it.
 */
#include "engine/Sprite.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/Log.h"

namespace eng {

namespace {

constexpr size_t kDecodeThreads = 4;
constexpr size_t kSpritesPerThread = 4;  // fewer than this a thread does not pay for itself

// A PNG ends with its IEND chunk: a file without one was cut short.
bool EndsLikePng(const std::string& file) {
    static constexpr std::array<uint8_t, 12> kEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::array<uint8_t, 12> tail{};
    // Seeking back 12 bytes fails on a shorter file, which therefore counts as cut short too.
    bool ok = std::fseek(f, -static_cast<long>(tail.size()), SEEK_END) == 0 &&
              std::fread(tail.data(), 1, tail.size(), f) == tail.size() && tail == kEnd;
    std::fclose(f);
    return ok;
}

bool AllOpaque(const std::vector<uint8_t>& rgba) {
    // Alpha is every fourth byte, from index 3. An empty vector gives true, so the constructor
    // tests decoded_ first.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

}  // namespace

// opaque_ reads decoded_ and pixels_, and decoded_ reads file_, so the fields must stay declared
// in that order.
Sprite::Sprite(int width, int height, std::vector<uint8_t> pixels, std::string name, std::string file)
    : name_(std::move(name)),
      file_(std::move(file)),
      width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      decoded_(file_.empty()),
      opaque_(decoded_ && AllOpaque(pixels_)) {}

std::shared_ptr<Sprite> Sprite::Load(const std::string& file, std::string name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return nullptr;
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    png_image_free(&image);
    if (!EndsLikePng(file)) return nullptr;
    return std::shared_ptr<Sprite>(new Sprite(width, height, {}, std::move(name), file));
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, const std::vector<uint32_t>& rgba, std::string name) {
    // The cast makes the product a size_t, so large sizes do not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height) return nullptr;
    std::vector<uint8_t> pixels;
    pixels.reserve(rgba.size() * 4);
    for (uint32_t p : rgba) {
        // Splits from the top byte down: 0x11223344 becomes 11, 22, 33, 44 whatever the machine's
        // byte order.
        for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<uint8_t>(p >> shift));
    }
    return std::shared_ptr<Sprite>(new Sprite(width, height, std::move(pixels), std::move(name), {}));
}

std::shared_ptr<Sprite> Sprite::FromPng(const std::string& bytes, std::string name, size_t maxPixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    const size_t pixelCount = static_cast<size_t>(image.width) * image.height;
    std::vector<uint8_t> pixels;
    // The header's size is checked before the buffer is allocated, so a small download that claims
    // huge dimensions costs no memory.
    bool ok = pixelCount > 0 && pixelCount <= maxPixels;
    if (ok) {
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(pixelCount * 4);
        ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    }
    png_image_free(&image);
    if (!ok) return nullptr;
    return std::shared_ptr<Sprite>(new Sprite(static_cast<int>(image.width), static_cast<int>(image.height),
                                              std::move(pixels), std::move(name), {}));
}

void Sprite::EnsureDecoded() const {
    if (decoded_) return;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // One pixel layout for every sprite, whatever the file held (palette, grey, RGB).
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    // The file may have changed since Load. The buffer has the old size, so reading a larger
    // picture into it would overrun it.
    bool ok = png_image_begin_read_from_file(&image, file_.c_str()) &&
              image.width == static_cast<png_uint_32>(width_) && image.height == static_cast<png_uint_32>(height_);
    if (ok) {
        image.format = PNG_FORMAT_RGBA;
        ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    }
    png_image_free(&image);
    if (!ok) {
        Log::Warning("cannot decode the picture " + file_ + "; it draws as transparent");
        // A failed read may have left some rows behind; they are wiped too.
        std::fill(pixels.begin(), pixels.end(), 0);
    }
    pixels_ = std::move(pixels);
    opaque_ = AllOpaque(pixels_);
    // Set after a failure as well, so a bad file is not read and warned about on each call.
    decoded_ = true;
    ++decodes_;
}

// The reference outlives the lock. readBack_ is never cleared and stops LendPixels from freeing
// the buffer, so the reference holds as long as the sprite does.
const std::vector<uint8_t>& Sprite::Pixels() const {
    std::lock_guard lock(mutex_);
    EnsureDecoded();
    readBack_ = true;
    return pixels_;
}

Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // With a width of 10, x 3 and y 2 give pixel 23, byte 92. Going through Pixels keeps the whole
    // picture in memory from here on.
    const uint8_t* p = &Pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Sprite::Opaque() const {
    std::lock_guard lock(mutex_);
    // Known for good once decoded, even after the pixels were freed.
    if (decodes_ == 0) EnsureDecoded();
    return opaque_;
}

void Sprite::LendPixels(const std::function<void(const std::vector<uint8_t>&)>& use) const {
    std::lock_guard lock(mutex_);
    EnsureDecoded();
    // The mutex is held and not recursive, so the callback must not ask this same sprite for its
    // pixels or opacity.
    use(pixels_);
    if (readBack_ || file_.empty()) return;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    decoded_ = false;
}

void Sprite::DecodeAll(std::span<const Sprite* const> sprites) {
    auto decode = [](const Sprite* sprite) {
        std::lock_guard lock(sprite->mutex_);
        sprite->EnsureDecoded();
    };
    // 7 sprites give 1 and stay on the calling thread, 8 give 2, and 16 or more give 4.
    const size_t threads = std::min(kDecodeThreads, sprites.size() / kSpritesPerThread);
    if (threads <= 1) {
        std::for_each(sprites.begin(), sprites.end(), decode);
        return;
    }
    std::atomic<size_t> next = 0;
    auto work = [&] {
        // Each worker takes the next free index, so one slow picture does not hold up a fixed
        // share of the others.
        for (size_t i = next++; i < sprites.size(); i = next++) decode(sprites[i]);
    };
    // Declared after next and work, so the threads join before what they refer to is destroyed.
    std::vector<std::jthread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
}

}  // namespace eng
