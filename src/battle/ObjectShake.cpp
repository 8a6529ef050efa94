/*
 * Runs a shake as a routine that draws a new random offset each frame, measured from the starting
 * position so that offsets do not add up.
 */
#include "battle/ObjectShake.h"

#include "combat/GameTime.h"
#include "engine/App.h"

eng::Routine ObjectShake::DoShake(float duration, float magnitude) {
    const eng::Vec2 rest = position;
    float elapsed = 0;
    eng::App& app = eng::App::Get();
    while (elapsed < duration) {
        const float a = app.random.Range(-1.0f, 1.0f);
        const float b = app.random.Range(-1.0f, 1.0f);
        position = {rest.x + a * magnitude, rest.y + b * magnitude};
        co_await eng::NextFrame();
        elapsed += GameDeltaTime(timeSource);
    }
    // Not `rest`, which is already displaced when shakes overlap.
    position = {0, 0};
}
