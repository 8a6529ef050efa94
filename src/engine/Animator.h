#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

// Keyframes of one property of the animated node, linear between keys.
struct Track {
    enum class Property { PositionX, PositionY, ScaleX, ScaleY, Scale, Alpha } property;
    std::vector<std::pair<float, float>> keys;  // (time, value), sorted by time
    float Sample(float t) const;
};

// A named clip: tracks, timeline events, and what comes after it.
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    bool relativePosition = true;  // position keys are offsets from the node's rest position
    std::vector<Track> tracks;
    std::vector<std::pair<float, std::string>> events;  // (time, event name)
    std::string next;  // clip to play when this one ends (empty: stay on the last frame)
};

// Plays clips on its parent node in game time. Triggers start the clip mapped to them;
// integer parameters select clips through the `onParameter` rule; events call handlers by
// name, the way an effect ends itself with SelfClose at the end of its animation.
class Animator : public Node {
public:
    explicit Animator(std::string name = "Animator") : Node(std::move(name)) {}

    void AddClip(AnimationClip clip);
    void MapTrigger(const std::string& trigger, const std::string& clip) { triggers_[trigger] = clip; }
    void On(const std::string& event, std::function<void()> handler) { handlers_[event] = std::move(handler); }
    // Chooses the clip for an integer parameter's value, e.g. "FusionLevel" -> "Level2".
    std::function<std::string(const std::string&, int)> onParameter;

    void Play(const std::string& clip);
    void SetTrigger(const std::string& trigger);
    void SetInteger(const std::string& parameter, int value);
    int GetInteger(const std::string& parameter) const;
    const std::string& CurrentClip() const { return current_; }
    float ClipTime() const { return time_; }
    bool useUnscaledTime = false;

    void Update() override;
    void OnEnable() override;

private:
    void Apply(const AnimationClip& clip, float t);
    void FireEvents(const AnimationClip& clip, float from, float to);

    std::map<std::string, AnimationClip> clips_;
    std::map<std::string, std::string> triggers_;
    std::map<std::string, std::function<void()>> handlers_;
    std::map<std::string, int> integers_;
    std::string current_;
    std::string defaultClip_;
    float time_ = 0;
    Vec2 restPosition_;
    bool restKnown_ = false;
};

}  // namespace eng
