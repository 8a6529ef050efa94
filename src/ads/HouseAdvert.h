#pragma once

#include <memory>
#include <string>

namespace eng {
class Sprite;
}

// One advert of our advert service: the picture to draw and where a click on it leads.
struct HouseAdvert {
    std::string picturePath;  // the picture's path on the service
    std::string link;
    int width = 0;  // the picture's size in pixels, as the service gave it
    int height = 0;
    std::shared_ptr<eng::Sprite> picture;
};
