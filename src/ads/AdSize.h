#pragma once

// An advert's size in the advert library's units, points of three pixels.
struct AdSize {
    int width = 0;
    int height = 0;
};

enum class AdPosition { Top, Bottom };
