/*
 * Builds the platform that runs without a window and passes screenshots, at the current size, to
 * the writer it owns. Without a writer a screenshot logs an error and returns false, so the caller
 * can tell nothing was saved.
 */
#include "engine/HeadlessPlatform.h"

#include "engine/Log.h"
#include "engine/SilentAudio.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(Vec2 size, std::unique_ptr<ScreenshotWriter> screenshots)
    : size_(size), audio_(std::make_unique<SilentAudio>()), screenshots_(std::move(screenshots)) {}

bool HeadlessPlatform::Screenshot(const Node& root, const std::string& file) {
    if (screenshots_) return screenshots_->Save(root, size_, file);
    Log::Error("screenshot " + file + " failed: this headless run draws nothing");
    return false;
}

std::unique_ptr<Platform> Platform::CreateHeadless(Vec2 size, std::unique_ptr<ScreenshotWriter> screenshots) {
    return std::make_unique<HeadlessPlatform>(size, std::move(screenshots));
}

}  // namespace eng
