#pragma once

#include <string>

#include "engine/Node.h"

// An effect object that ends itself from its animation's last event: SelfClose hides it, so a
// pooled effect can be shown again; SelfDestroy removes it. The visuals are its children, and an
// Animator child calls one of the two through a timeline event.
class SelfCloseObject : public eng::Node {
    ENG_CLONEABLE(SelfCloseObject)
public:
    explicit SelfCloseObject(std::string name = "SelfCloseObject") : eng::Node(std::move(name)) {}

    void SelfClose() { SetActive(false); }
    void SelfDestroy() { Destroy(); }
};
