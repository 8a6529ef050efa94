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
    static constexpr int kSystemChannels = 10;
    static constexpr int kBattleChannels = 6;
    static constexpr int kLongChannels = 5;
    // At most one battle hit sound starts within this many seconds.
    static constexpr float kBattleSeGap = 0.03f;

    SoundManager();
    ~SoundManager() override;

    // Adds the player to a scene: the first one stays for the life of the process, later ones
    // remove themselves at once.
    static void Install(eng::Node& scene);
    // The shared player, or null (with the development error) when none exists.
    static SoundManager* Instance();

    SoundVolume volume;
    std::unique_ptr<eng::AudioChannel> BGMsource;
    std::vector<std::unique_ptr<eng::AudioChannel>> SystemSEsources;
    std::vector<std::unique_ptr<eng::AudioChannel>> BattleSEsources;
    std::vector<std::unique_ptr<eng::AudioChannel>> LongSEsources;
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

private:
    void CreateChannels();
    void LoadClips();
    // Starts the clip on the first idle channel of the group; false when all are busy.
    static bool PlayOnFreeChannel(std::vector<std::unique_ptr<eng::AudioChannel>>& group,
                                  const std::shared_ptr<eng::AudioClip>& clip);
    static void StopGroup(std::vector<std::unique_ptr<eng::AudioChannel>>& group);
    eng::Routine ClearNowSE();

    static eng::Ref<SoundManager> instance_;
};
