/*
 * Moves the current clip on by the frame's time, writes the sampled track values into the parent
 * node and calls the handlers of the events passed. Triggers, integer parameters, enabling and a
 * clip's `next` all lead to Play(), which poses the clip's start at once; Update() carries on from
 * there. Clips and handlers are found by name, and an unknown name does nothing.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/App.h"

namespace eng {

// Outside the keys the nearest end value holds. Between keys (0, 10) and (2, 20), t = 0.5 gives u
// = 0.25 and the value 12.5.
float Track::Sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // The returns above leave t strictly between the first and last key, so this finds a key that
    // has one before it.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.first; });
    const auto& [t1, v1] = *it;
    const auto& [t0, v0] = *(it - 1);
    float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    return v0 + (v1 - v0) * u;
}

void Animator::AddClip(AnimationClip clip) {
    std::string name = clip.name;
    // The first clip added is the one OnEnable() starts.
    if (defaultClip_.empty()) defaultClip_ = name;
    clips_[name] = std::move(clip);
}

void Animator::Play(const std::string& clip) {
    if (!clips_.count(clip)) return;
    Node* target = Parent();
    // Taken once, before a clip has moved the node; taken at every Play(), relative offsets would
    // add up.
    if (target && !restKnown_) {
        restPosition_ = target->position;
        restKnown_ = true;
    }
    current_ = clip;
    time_ = 0;
    const AnimationClip& c = clips_.at(clip);
    Apply(c, 0);
    // Starting from -1 lets an event at time 0 fall inside (from, to].
    FireEvents(c, -1, 0);
}

void Animator::SetTrigger(const std::string& trigger) {
    if (auto it = triggers_.find(trigger); it != triggers_.end()) Play(it->second);
}

void Animator::SetInteger(const std::string& parameter, int value) {
    integers_[parameter] = value;
    if (onParameter) {
        std::string clip = onParameter(parameter, value);
        if (!clip.empty()) Play(clip);
    }
}

int Animator::GetInteger(const std::string& parameter) const {
    auto it = integers_.find(parameter);
    return it == integers_.end() ? 0 : it->second;
}

void Animator::OnEnable() {
    // Showing an animated object starts its first clip again, as a freshly shown effect should.
    if (!defaultClip_.empty() && App::Exists()) Play(defaultClip_);
}

void Animator::Update() {
    if (current_.empty()) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) return;
    const AnimationClip& clip = it->second;
    float dt = useUnscaledTime ? App::Get().clock.unscaledDeltaTime : App::Get().clock.deltaTime;
    float from = time_;
    time_ += dt;
    if (time_ >= clip.length) {
        if (clip.loop && clip.length > 0) {
            // With length 1, a step from 0.9 to 1.2 fires (0.9, 1], wraps to 0.2, then fires from
            // the start up to 0.2.
            FireEvents(clip, from, clip.length);
            time_ = std::fmod(time_, clip.length);
            FireEvents(clip, -1, time_);
        } else {
            // Held at the end, later frames cover the empty range (length, length], so the last
            // events don't fire again.
            time_ = clip.length;
            Apply(clip, time_);
            std::string next = clip.next;
            FireEvents(clip, from, time_);
            // If a handler has switched to a different clip, `next` must not replace it.
            if (!next.empty() && current_ == clip.name) Play(next);
            return;
        }
    } else {
        FireEvents(clip, from, time_);
    }
    Apply(clip, time_);
}

void Animator::Apply(const AnimationClip& clip, float t) {
    Node* target = Parent();
    if (!target) return;
    for (const Track& track : clip.tracks) {
        float v = track.Sample(t);
        switch (track.property) {
            case Track::Property::PositionX: target->position.x = clip.relativePosition ? restPosition_.x + v : v; break;
            case Track::Property::PositionY: target->position.y = clip.relativePosition ? restPosition_.y + v : v; break;
            case Track::Property::ScaleX: target->scale.x = v; break;
            case Track::Property::ScaleY: target->scale.y = v; break;
            case Track::Property::Scale: target->scale = {v, v}; break;
            case Track::Property::Alpha: target->alpha = v; break;
        }
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    // Events in (from, to]; a handler may change the clip or hide the node, so copy first.
    std::vector<std::string> due;
    for (const auto& [time, name] : clip.events) {
        if (time > from && time <= to) due.push_back(name);
    }
    for (const auto& name : due) {
        if (auto h = handlers_.find(name); h != handlers_.end()) {
            // A copy, since the handler may replace its own entry through On() while running.
            auto handler = h->second;
            handler();
        }
    }
}

}  // namespace eng
