#pragma once

#include <memory>
#include <string>

namespace eng {

// A loaded picture. The pixels stay on the CPU side; each renderer keeps its own texture.
class Sprite {
public:
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Loads a PNG file; null if it is missing or not a picture.
    static std::shared_ptr<Sprite> Load(const std::string& file, std::string name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }  // resource path without extension
    void* Surface() const { return surface_; }         // the backend's pixel surface

private:
    Sprite() = default;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    void* surface_ = nullptr;
};

}  // namespace eng
