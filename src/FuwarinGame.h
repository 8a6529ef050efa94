#pragma once

#include "engine/GameInfo.h"

// What the engine is told of this game: its names, its layout size and its version.
inline eng::GameInfo FuwarinGame() {
    return {.title = "Fuwarin Defense",
            .folderName = "fuwarin",
            .fontVariable = "FUWARIN_FONT",
            .referenceSize = {1242, 2208},
            .version = FUWARIN_VERSION};
}
