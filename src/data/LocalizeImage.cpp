/*
 * Binds myImage to the parent when the node starts, then leaves a Japanese device's picture as the
 * layout set it.
 */
#include "data/LocalizeImage.h"

#include "data/LanguageSystem.h"
#include "engine/Image.h"

void LocalizeImage::Start() {
    auto* image = dynamic_cast<eng::Image*>(Parent());
    myImage = eng::Ref<eng::Image>(image);
    if (image == nullptr || LanguageSystem::IsJapanese()) return;
    if (image_en) {
        image->SetSprite(image_en);
    } else {
        image->SetActive(false);
    }
}
