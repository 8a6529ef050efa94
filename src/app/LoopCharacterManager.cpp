/*
 * Fills the container once at start with clones of the template, each given a randomly drawn
 * picture that may repeat; without container, template or pictures it adds nothing.
 */
#include "app/LoopCharacterManager.h"

#include "engine/App.h"
#include "engine/Image.h"

void LoopCharacterManager::Start() {
    if (!contentParent || !imageTemplate) return;
    eng::App& app = eng::App::Get();
    const auto sprites = app.resources.AllSprites(kFolder);
    if (sprites.empty()) return;
    for (int i = 0; i < kCopies; ++i) {
        auto* copy = static_cast<eng::Image*>(imageTemplate->Clone(contentParent.get()));
        copy->sprite = sprites[app.random.Range(0, static_cast<int>(sprites.size()))];
        copy->SetActive(true);
    }
}
