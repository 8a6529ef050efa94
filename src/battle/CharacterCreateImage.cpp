/*
 * Attaches a one-shot scale animation to the given picture, not to this node, and replays it on
 * each StartAnim.
 */
#include "battle/CharacterCreateImage.h"

#include "engine/Animator.h"
#include "engine/Image.h"

CharacterCreateImage::CharacterCreateImage(eng::Ref<eng::Image> picture) : eng::Node("characterCreateImage") {
    auto* animator = picture->Add<eng::Animator>("anim");
    // Grows from 0.2 past full size to 1.15, then settles at exactly 1 after 0.3 seconds.
    eng::AnimationClip pop{
        "Create", 0.3f, false, true, {{eng::Track::Property::Scale, {{0, 0.2f}, {0.18f, 1.15f}, {0.3f, 1}}}}, {}, ""};
    animator->AddClip(pop);
    animator->MapTrigger("Create", "Create");
    anim = animator;
}

void CharacterCreateImage::StartAnim() { anim->SetTrigger("Create"); }
