#pragma once

#include <array>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Text.h"

// One floating damage number. It rises and fades for `kShowTime` seconds of game time, then
// hides itself, which hands it back to its pool.
class DamageTextObject : public eng::Node {
    ENG_CLONEABLE(DamageTextObject)
public:
    explicit DamageTextObject(std::string name = "DamageTextObject");
    DamageTextObject(const DamageTextObject& other);

    static constexpr float kShowTime = 0.8f;
    // Scale by kind: 0 plain, 1 critical.
    static const std::array<eng::Vec2, 2> sizeList;

    eng::Ref<eng::Text> damageText;
    // The number's own rectangle: the node itself, whose scale sets the size.
    eng::Node* RectTransform() { return this; }

    void SetText(const std::string& amount, int syurui);
    void SelfClose();

    void Update() override;

private:
    eng::Text* Label();
    float shownTime_ = 0;
};
