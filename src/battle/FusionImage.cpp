/*
 * Shows a fusion level by swapping the picture and letting the animator play a short pop; levels
 * of 0 and below hide the node.
 */
#include "battle/FusionImage.h"

#include <string>

#include "app/Ui.h"
#include "engine/Animator.h"

FusionImage::FusionImage(float slotSize) : eng::Image("fusionImage") {
    size = {slotSize * 0.42f, slotSize * 0.42f};
    preserveAspect = true;
    auto* animator = Add<eng::Animator>("anim");
    eng::AnimationClip pop{
        "Pop", 0.25f, false, true, {{eng::Track::Property::Scale, {{0, 0.3f}, {0.15f, 1.25f}, {0.25f, 1}}}}, {}, ""};
    animator->AddClip(pop);
    // Each level above 0 picks the same clip; only the picture tells them apart.
    animator->onParameter = [](const std::string&, int value) {
        return value > 0 ? std::string("Pop") : std::string();
    };
    anim = animator;
}

void FusionImage::SetFusionImage(int fusionLevel) {
    // Set before the early return, so that the animator does not keep the old level while the
    // badge is hidden.
    anim->SetInteger("FusionLevel", fusionLevel);
    if (fusionLevel <= 0) {
        SetActive(false);
        return;
    }
    ui::SetPicture(this, "UI/fusion" + std::to_string(fusionLevel), ui::palette::kLemon);
    SetActive(true);
}
