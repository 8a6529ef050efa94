#pragma once

#include <memory>
#include <string>

#include "engine/ScreenshotWriter.h"

namespace eng {

class FontSet;

// Screenshots drawn by SDL's software renderer onto a surface and saved with SDL_image: no
// window and no video driver needed.
class SdlScreenshotWriter final : public ScreenshotWriter {
public:
    explicit SdlScreenshotWriter(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}

    bool Save(const Node& root, Vec2 size, const std::string& file) override;

private:
    std::shared_ptr<FontSet> fonts_;
};

}  // namespace eng
