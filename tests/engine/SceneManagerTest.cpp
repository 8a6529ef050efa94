/*
 * Checks how eng::SceneManager builds, prepares, shows and drops scenes. Prepare builds a scene
 * off the tree, and LoadScene followed by a frame puts it on screen, using the prepared one if the
 * name matches. A Probe node and the scene's show callback write into one log, so its order tells
 * what ran and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "support/TestApp.h"

namespace {

// Writes what happens to it into a shared log.
class Probe : public eng::Node {
public:
    explicit Probe(std::vector<std::string>& log) : eng::Node("Probe"), log_(log) {}
    void Start() override { log_.push_back("start"); }
    void Update() override { log_.push_back("update"); }
    void OnDestroy() override { log_.push_back("destroy"); }

private:
    // Held by reference, so the log must outlive the node, including the OnDestroy call when the
    // app closes.
    std::vector<std::string>& log_;
};

struct Scenes {
    explicit Scenes(std::vector<std::string>& out) : log(out) {
        // The callbacks capture this, so a Scenes object has to stay where it was built for as
        // long as its app runs.
        Manager().Register(
            "Probe", [this](eng::Node& scene) { scene.Add<Probe>(log); },
            [this](eng::Node&) { log.push_back("show"); });
        Manager().Register("Other", [](eng::Node&) {});
    }
    eng::SceneManager& Manager() { return *app.app().scenes; }

    std::vector<std::string>& log;
    TestApp app;
};

}  // namespace

TEST(SceneManager, PreparedSceneWaitsOffTheTreeAndIsTheOneShown) {
    std::vector<std::string> log;
    Scenes s(log);
    s.Manager().Prepare("Probe");
    eng::Node* prepared = s.Manager().Prepared();
    ASSERT_NE(prepared, nullptr);
    s.app.Frames(3);
    EXPECT_TRUE(s.log.empty()) << "not started, updated or shown while it waits";
    EXPECT_EQ(s.app.Find("Probe"), nullptr);

    s.Manager().LoadScene("Probe");
    s.app.Frames(1);
    // The same pointer proves that the prepared tree was used and not built a second time.
    EXPECT_EQ(s.Manager().SceneRoot(), prepared);
    EXPECT_EQ(s.Manager().Prepared(), nullptr);
    s.app.Frames(1);
    // Two frames have run but there is one update, so the scene went in after the first frame's
    // updates: shown in that frame, started and updated in the next.
    EXPECT_EQ(s.log, (std::vector<std::string>{"show", "start", "update"}));
}

TEST(SceneManager, SceneBuiltAtOnceIsShownOnTheSameFrame) {
    std::vector<std::string> log;
    Scenes s(log);
    s.Manager().LoadScene("Probe");
    s.app.Frames(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"show"}));
}

TEST(SceneManager, PreparedSceneIsDestroyedWhenReplacedLeftOrLeftWaiting) {
    using Log = std::vector<std::string>;
    // Declared outside the inner scope so that it can still be read after Scenes, and the app in
    // it, have been destroyed.
    Log log;
    {
        Scenes s(log);
        s.Manager().Prepare("Probe");
        s.Manager().Prepare("Probe");
        s.app.Frames(1);
        EXPECT_EQ(log, Log{"destroy"}) << "a second preparation replaces the first";
        s.Manager().LoadScene("Other");
        s.app.Frames(1);
        EXPECT_EQ(log, (Log{"destroy", "destroy"})) << "loading another scene drops it";
        EXPECT_EQ(s.Manager().Prepared(), nullptr);
        s.Manager().Prepare("Probe");
    }
    EXPECT_EQ(log, (Log{"destroy", "destroy", "destroy"})) << "the app's close destroys the one still waiting";
}

TEST(SceneManager, PreparedSceneIsWarmedAPartAFrameRootFirst) {
    TestApp app;
    eng::SceneManager& scenes = *app.app().scenes;
    scenes.Register(
        "Panels",
        [](eng::Node& scene) {
            // Both panels are hidden, yet NextToWarm still has to hand them out, because the
            // scene's own list names them.
            scene.Add<eng::Node>("a")->SetActive(false);
            scene.Add<eng::Node>("b")->SetActive(false);
        },
        nullptr,
        [](const eng::Node& scene) {
            return std::vector<const eng::Node*>{scene.Find("a"), scene.Find("b")};
        });
    EXPECT_EQ(scenes.NextToWarm(), nullptr);
    scenes.Prepare("Panels");
    const eng::Node* root = scenes.Prepared();
    EXPECT_EQ(scenes.NextToWarm(), root);
    EXPECT_EQ(scenes.NextToWarm(), root->Find("a"));
    EXPECT_EQ(scenes.NextToWarm(), root->Find("b"));
    EXPECT_EQ(scenes.NextToWarm(), nullptr);

    scenes.Prepare("Panels");
    // Takes just the root, leaving a and b unwarmed, so the null after loading comes from the
    // scene being shown and not from an exhausted list.
    scenes.NextToWarm();
    scenes.LoadScene("Panels");
    app.Frames(1);
    EXPECT_EQ(scenes.NextToWarm(), nullptr) << "a scene on screen is drawn, not warmed";
}
