#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Text.h"

namespace eng {
class Sprite;
}

// One floating damage number: its own label and rectangle. It swells, rises and fades for
// `kShowTime` seconds of game time, then hides itself, which hands it back to its pool. Behind
// it, where the hit landed, a spark flashes and fades: the pool's template picks it, so a
// critical hit shows a burst that a plain one does not.
class DamageTextObject : public eng::Text {
    ENG_CLONEABLE(DamageTextObject)
public:
    explicit DamageTextObject(std::string name = "DamageTextObject");

    static constexpr float kShowTime = 0.8f;
    // Scale by kind: 0 plain, 1 critical.
    static const std::array<eng::Vec2, 2> sizeList;
    static constexpr float kSparkTime = 0.25f;

    std::shared_ptr<eng::Sprite> spark;
    float sparkSize = 0;  // layout units across, as it appears

    // The label and the rectangle are the number itself.
    eng::Text* DamageText() { return this; }
    eng::Node* RectTransform() { return this; }

    void SetText(const std::string& amount, int syurui);
    void SelfClose() { SetActive(false); }

    void Update() override;
    // One frame of the show.
    void Step(float seconds);
    void Draw(eng::Renderer& renderer) const override;

private:
    void Animate();
    void DrawSpark(eng::Renderer& renderer) const;
    eng::Vec2 start_;
    eng::Vec2 size_{0.75f, 0.75f};
    float shownTime_ = 0;
};
