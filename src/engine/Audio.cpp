/*
 * Chooses the sound backend: CreateMixer() falls back to the silent one when no mixer opens.
 */
#include "engine/Audio.h"

#include "engine/MixerAudio.h"
#include "engine/SilentAudio.h"

namespace eng {

std::unique_ptr<Audio> Audio::CreateMixer() {
    if (auto mixer = MixerAudio::Open()) return mixer;
    return CreateSilent();
}

std::unique_ptr<Audio> Audio::CreateSilent() { return std::make_unique<SilentAudio>(); }

}  // namespace eng
