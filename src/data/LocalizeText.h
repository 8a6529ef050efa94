#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
class Text;
}

// Placed under a text label: when it starts, a device that is not Japanese shows text_en in
// the label instead of the layout's text (even when text_en is empty).
class LocalizeText : public eng::Node {
    ENG_CLONEABLE(LocalizeText)
public:
    explicit LocalizeText(std::string text_en = "", std::string name = "LocalizeText")
        : eng::Node(std::move(name)), text_en(std::move(text_en)) {}

    eng::Ref<eng::Text> myText;
    std::string text_en;

    void Start() override;
};
