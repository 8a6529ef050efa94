#pragma once

#include <memory>
#include <string>

#include "app/SelfCloseObject.h"
#include "engine/Clock.h"

// A short effect that swells and fades over its lifetime in game time, then ends itself:
// hidden when it belongs to a pool, destroyed otherwise. Its pictures are its children.
class BattleEffect : public SelfCloseObject {
    ENG_CLONEABLE(BattleEffect)
public:
    enum class End { Close, Destroy };

    explicit BattleEffect(std::string name = "BattleEffect", float lifetime = 0.5f, End end = End::Destroy);

    float lifetime;
    End end;
    float fromScale = 0.6f;
    float toScale = 1.4f;
    // The battle's clock; copies share it.
    std::shared_ptr<const eng::TimeSource> timeSource;

    void OnEnable() override { elapsed_ = 0; }
    void Update() override;

private:
    float elapsed_ = 0;
};
