/*
 * Plays music and effects from clip lists addressed by index. Install creates the shared player,
 * its channels and its clips at once, while Start applies the saved volumes later. Music has one
 * looping channel; an effect takes the first idle channel of its own group and is dropped when
 * none is free. Battle effects must also pass nowSE, which a routine clears after a short gap. An
 * unknown index or an empty slot is silently ignored.
 */
#include "app/SoundManager.h"

#include <nlohmann/json.hpp>

#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Log.h"

eng::Ref<SoundManager> SoundManager::instance_;

namespace {

using Clips = std::vector<std::shared_ptr<eng::AudioClip>>;

// Gives null both for an index out of range and for an empty slot, so callers need one test. The
// pointer refers into the list and is valid only until the list changes.
const std::shared_ptr<eng::AudioClip>* ClipAt(const Clips& clips, int index) {
    if (index < 0 || index >= static_cast<int>(clips.size()) || !clips[index]) return nullptr;
    return &clips[index];
}

// Volumes count in tenths: 7 gives 0.7 and 10 gives 1. Zero only mutes and leaves the channel's
// level as it was.
void ApplyVolume(eng::AudioChannel& channel, int volume) {
    channel.SetMute(volume == 0);
    if (volume != 0) channel.SetVolume(static_cast<float>(volume) / 10.0f);
}

}  // namespace

SoundManager::SoundManager() : eng::Node("SoundManager") {}

SoundManager::~SoundManager() = default;

void SoundManager::Install(eng::Node& scene) {
    auto* player = scene.Add<SoundManager>();
    // A surplus copy leaves before it gets channels or clips, so the first player goes on
    // undisturbed.
    if (instance_) {
        player->Destroy();
        return;
    }
    instance_ = player;
    player->DontDestroyOnLoad();
    player->CreateChannels();
    player->LoadClips();
}

SoundManager* SoundManager::Instance() {
    // With no reference held, a player already in the tree is adopted by its node name, unless it
    // is being destroyed.
    if (!instance_ && eng::App::Exists()) {
        auto* found = dynamic_cast<SoundManager*>(eng::App::Get().Root().FindDescendant("SoundManager"));
        if (found && !found->IsDestroying()) instance_ = found;
    }
    if (!instance_) eng::Log::Error("SoundManager Instance Error");
    return instance_.get();
}

void SoundManager::CreateChannels() {
    eng::Audio& audio = eng::App::Get().GetAudio();
    BGMsource = audio.CreateChannel();
    BGMsource->SetLoop(true);
    BGMsource->SetVolume(volume.BGM);
    auto fill = [&audio](std::vector<std::unique_ptr<eng::AudioChannel>>& group, int count) {
        group.clear();
        for (int i = 0; i < count; ++i) group.push_back(audio.CreateChannel());
    };
    fill(SystemSEsources, kSystemChannels);
    fill(BattleSEsources, kBattleChannels);
    fill(LongSEsources, kLongChannels);
}

void SoundManager::LoadClips() {
    eng::App& app = eng::App::Get();
    auto text = app.resources.Text("Layout/sounds");
    if (!text) return;
    // With exceptions turned off, broken text yields a discarded value, which fails the object
    // test below instead of throwing.
    nlohmann::json layout = nlohmann::json::parse(*text, nullptr, false);
    if (!layout.is_object()) {
        eng::Log::Warning("Layout/sounds is not a JSON object");
        return;
    }
    auto load = [&](const char* key, Clips& clips) {
        clips.clear();
        auto it = layout.find(key);
        if (it == layout.end() || !it->is_array()) return;
        for (const auto& entry : *it) {
            std::string path = entry.is_string() ? entry.get<std::string>() : std::string();
            // An empty or non-string entry still takes a slot, so the indexes after it keep their
            // meaning.
            clips.push_back(path.empty() ? nullptr : app.resources.LoadClip(path, app.GetAudio()));
        }
    };
    load("BGM", BGM);
    load("SystemSE", SystemSE);
    load("BattleSE", BattleSE);
    load("LongSE", LongSE);
}

void SoundManager::Start() {
    const SaveData& save = SaveData::Instance();
    SetVolume(save.bgmVolume, save.seVolume);
}

void SoundManager::SetVolume(int bgmVolume, int seVolume) {
    if (BGMsource) ApplyVolume(*BGMsource, bgmVolume);
    for (auto* group : {&SystemSEsources, &BattleSEsources, &LongSEsources}) {
        for (auto& channel : *group) ApplyVolume(*channel, seVolume);
    }
}

void SoundManager::PlayBGM(int index) {
    const auto* clip = ClipAt(BGM, index);
    if (!clip || !BGMsource) return;
    // The same track keeps playing from where it is.
    if (BGMsource->Clip() == *clip) return;
    BGMsource->Stop();
    BGMsource->SetClip(*clip);
    BGMsource->Play();
}

void SoundManager::StopBGM() {
    if (!BGMsource) return;
    BGMsource->Stop();
    // PlayBGM skips a track whose clip is still set, so without this the stopped track could not
    // be started again.
    BGMsource->SetClip(nullptr);
}

bool SoundManager::PlayOnFreeChannel(std::vector<std::unique_ptr<eng::AudioChannel>>& group,
                                     const std::shared_ptr<eng::AudioClip>& clip) {
    for (auto& channel : group) {
        if (channel->IsPlaying()) continue;
        channel->SetClip(clip);
        channel->Play();
        return true;
    }
    return false;
}

void SoundManager::PlaySystemSE(int index) {
    if (const auto* clip = ClipAt(SystemSE, index)) PlayOnFreeChannel(SystemSEsources, *clip);
}

void SoundManager::PlayLongSE(int index) {
    if (const auto* clip = ClipAt(LongSE, index)) PlayOnFreeChannel(LongSEsources, *clip);
}

void SoundManager::PlayBattleSE(int index) {
    const auto* clip = ClipAt(BattleSE, index);
    if (!clip || nowSE) return;
    // The gap begins only once a sound has really started; when all channels are busy, the next
    // call may try again at once.
    if (!PlayOnFreeChannel(BattleSEsources, *clip)) return;
    nowSE = true;
    StartRoutine(ClearNowSE());
}

eng::Routine SoundManager::ClearNowSE() {
    co_await eng::Wait(kBattleSeGap);
    nowSE = false;
}

void SoundManager::StopGroup(std::vector<std::unique_ptr<eng::AudioChannel>>& group) {
    for (auto& channel : group) {
        channel->Stop();
        channel->SetClip(nullptr);
    }
}

void SoundManager::StopSystemSE() { StopGroup(SystemSEsources); }
void SoundManager::StopBattleSE() { StopGroup(BattleSEsources); }
void SoundManager::StopLongSE() { StopGroup(LongSEsources); }
