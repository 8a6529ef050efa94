#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

// Placed under an image: when it starts, a device that is not Japanese shows image_en, or
// hides the image altogether when there is no English picture.
class LocalizeImage : public eng::Node {
    ENG_CLONEABLE(LocalizeImage)
public:
    explicit LocalizeImage(std::shared_ptr<eng::Sprite> image_en = nullptr, std::string name = "LocalizeImage")
        : eng::Node(std::move(name)), image_en(std::move(image_en)) {}

    eng::Ref<eng::Image> myImage;
    std::shared_ptr<eng::Sprite> image_en;

    void Start() override;
};
