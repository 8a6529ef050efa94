/*
 * Overwrites the parent label's text once, at start; a parent of another type casts to null and is
 * left alone.
 */
#include "data/LocalizeText.h"

#include "data/LanguageSystem.h"
#include "engine/Text.h"

void LocalizeText::Start() {
    auto* label = dynamic_cast<eng::Text*>(Parent());
    myText = eng::Ref<eng::Text>(label);
    if (label != nullptr && !LanguageSystem::IsJapanese()) label->text = text_en;
}
