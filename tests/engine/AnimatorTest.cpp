/*
 * Plays short clips on a headless node and checks which events fire and which values the tracks
 * write. Animated pairs a target node with its animator and tallies events by name, and Clip
 * builds clips with an event at time zero and another at the full length. Time passes through
 * t.Frames, 36 frames to the second.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/TestApp.h"

namespace {

using Property = eng::Track::Property;

// An animator on a node of its own, counting the events its clips fire.
struct Animated {
    explicit Animated(TestApp& t) {
        target = t.root().Add<eng::Node>("target");
        animator = target->Add<eng::Animator>();
    }
    void Count(const std::string& event) {
        // The handler keeps this, so an Animated must stay where it was built while events can
        // fire.
        animator->On(event, [this, event] { ++fired[event]; });
    }
    eng::Node* target;
    eng::Animator* animator;
    std::map<std::string, int> fired;
};

eng::AnimationClip Clip(std::string name, float length, bool loop, std::string next = {}) {
    eng::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    clip.next = std::move(next);
    clip.events = {{0, "start"}, {length, "end"}};
    return clip;
}

}  // namespace

TEST(Animator, EventsAtTheStartAndTheVeryEndOfAClipFireOncePerPlay) {
    struct EventCase {
        const char* name;
        eng::AnimationClip first;
        int starts, ends;  // over 80 frames, 2.2 s
    } kCases[] = {
        {"stays on its last frame", Clip("once", 0.5f, false), 1, 1},
        {"loops", Clip("loop", 0.5f, true), 5, 4},  // four loops ended, the fifth begun
        {"goes on to the next clip", Clip("first", 0.5f, false, "rest"), 2, 1},
    };
    for (auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        Animated a(t);
        a.Count("start");
        a.Count("end");
        // Ten seconds outlast the 80 frames and its "end" event is dropped, so a chained play adds
        // one start and no end.
        auto rest = Clip("rest", 10, false);
        rest.events = {{0, "start"}};
        // Copied before the clip is moved from below.
        const std::string first = c.first.name;
        a.animator->AddClip(std::move(c.first));
        a.animator->AddClip(std::move(rest));
        a.animator->Play(first);
        t.Frames(80);
        EXPECT_EQ(a.fired["start"], c.starts);
        EXPECT_EQ(a.fired["end"], c.ends);
    }
}

TEST(Animator, KeysAreInterpolatedAndPositionsAreOffsetsFromWhereTheNodeRests) {
    TestApp t;
    Animated a(t);
    a.target->position = {100, 50};
    eng::AnimationClip clip = Clip("move", 1, false);
    // X gains one unit per frame: 9 frames give 100 + 9 = 109, while alpha is halfway through its
    // half second.
    clip.tracks = {{Property::PositionX, {{0, 0}, {1, 36}}}, {Property::Alpha, {{0, 1}, {0.5f, 0}}}};
    a.animator->AddClip(std::move(clip));
    a.animator->Play("move");
    t.Frames(9);  // a quarter of a second
    EXPECT_NEAR(a.target->position.x, 109, 1e-3);
    EXPECT_NEAR(a.target->alpha, 0.5f, 1e-4);
    EXPECT_EQ(a.target->position.y, 50);
    // After 49 frames both tracks are past their last key and hold its value.
    t.Frames(40);
    EXPECT_NEAR(a.target->position.x, 136, 1e-3);
    EXPECT_EQ(a.target->alpha, 0);
}
