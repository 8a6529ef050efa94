#include "engine/HeadlessPlatform.h"

#include "engine/SdlRenderer.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(Vec2 size) : size_(size), audio_(Audio::CreateSilent()) {}

bool HeadlessPlatform::Screenshot(const Node& root, const std::string& file) {
    // The software renderer needs no video driver; fonts and the PNG writer start on first use.
    return SdlRenderer::SaveScreenshot(root, size_, file);
}

std::unique_ptr<Platform> Platform::CreateHeadless(Vec2 size) { return std::make_unique<HeadlessPlatform>(size); }

}  // namespace eng
