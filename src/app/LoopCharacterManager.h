#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {
class Image;
}

// Fills a container with 500 random character pictures once; the container's own layout and
// animation move them.
class LoopCharacterManager : public eng::Node {
public:
    static constexpr int kCopies = 500;
    static inline const std::string kFolder = "CharacterImage";

    explicit LoopCharacterManager(std::string name = "LoopCharacterManager") : eng::Node(std::move(name)) {}

    eng::Ref<eng::Node> contentParent;
    eng::Ref<eng::Image> imageTemplate;

    void Start() override;
};
