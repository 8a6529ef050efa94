#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {
class AudioChannel;
class AudioClip;
}  // namespace eng

// Initial channel volumes; only BGM is used, until the saved volumes are applied.
struct SoundVolume {
    float BGM = 1, Voice = 1, SE = 1;
    bool bgmMute = false, seMute = false;
    void Init() { *this = SoundVolume{}; }
};

// The one sound player: a looping music channel and three pools of effect channels, named by
// group and index. It survives scene changes; a second copy removes itself.
class SoundManager : public eng::Node {
public:
    SoundManager();
    ~SoundManager() override;

    // The shared player, or null (with the development error) when none exists.
    static SoundManager* Instance();

    SoundVolume volume;
    std::unique_ptr<eng::AudioChannel> BGMsource;
    std::vector<std::unique_ptr<eng::AudioChannel>> SystemSEsources;  // 10
    std::vector<std::unique_ptr<eng::AudioChannel>> BattleSEsources;  // 6
    std::vector<std::unique_ptr<eng::AudioChannel>> LongSEsources;    // 5
    std::vector<std::shared_ptr<eng::AudioClip>> BGM, SystemSE, BattleSE, LongSE;
    bool nowSE = false;

    void SetVolume(int bgmVolume, int seVolume);
    void PlayBGM(int index);
    void StopBGM();
    void PlaySystemSE(int index);
    void PlayBattleSE(int index);
    void PlayLongSE(int index);
    void StopSystemSE();
    void StopBattleSE();
    void StopLongSE();

    void Start() override;
    void OnDestroy() override;
};
