#pragma once

#include <string>

#include "engine/Math.h"

namespace eng {

class Node;

// Draws a tree offscreen and saves it as a PNG file: the part of drawing a headless run needs
// only for screenshots, so that a run without one needs no graphics library.
class ScreenshotWriter {
public:
    virtual ~ScreenshotWriter() = default;
    // Draws the tree onto a black picture of the given size in pixels; false if it failed.
    virtual bool Save(const Node& root, Vec2 size, const std::string& file) = 0;
};

}  // namespace eng
