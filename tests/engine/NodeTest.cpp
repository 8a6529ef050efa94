/*
 * Builds small node trees under the root of a test app, runs whole frames and checks what the
 * tree, the refs and the logs then show. Local node types write their Start, Update and Step calls
 * to a log owned by the test, so one comparison covers both which calls came and in what order.
 * Destroy only takes full effect when a frame ends, and added nodes start during a frame, so
 * checks on either follow a call to Frames. The remaining tests cover active flags, lookup by
 * path, cloning, world transforms and scene loading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Image.h"
#include "engine/NodePath.h"
#include "engine/StepGroup.h"
#include "support/TestApp.h"

TEST(Node, DestroyQueuesToTheEndOfTheFrameAndRefsReadAsGone) {
    TestApp t;
    auto* parent = t.root().Add<eng::Node>("parent");
    auto* child = parent->Add<eng::Image>("child");
    eng::Ref<eng::Image> childRef = child;
    eng::Ref<eng::Node> parentRef = parent;
    parent->Destroy();
    EXPECT_TRUE(childRef);  // still whole until the frame ends
    // Destroy was called on the parent alone, yet the child reports it at once.
    EXPECT_TRUE(child->IsDestroying());
    // Lookup by name already passes over a node waiting to be destroyed, while refs to it still
    // hold.
    EXPECT_EQ(t.Find("parent"), nullptr);
    t.Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(childRef.get(), nullptr);
}

TEST(Node, ANodeDestroyedDuringTheUpdateWalkIsNotTouchedAgain) {
    struct Killer : eng::Node {
        eng::Ref<eng::Node> victim;
        void Update() override {
            // From the second frame on the ref reads as empty, which keeps this from touching a
            // node that is gone.
            if (victim) victim->Destroy();
        }
    };
    struct Counter : eng::Node {
        int* updates;
        explicit Counter(int* u) : updates(u) {}
        void Update() override { ++*updates; }
    };
    TestApp t;
    int updates = 0;
    auto* killer = t.root().Add<Killer>();
    // Added after the killer, so the walk reaches it second; it is already marked by then and its
    // count stays 0.
    auto* victim = t.root().Add<Counter>(&updates);
    killer->victim = victim;
    t.Frames(3);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(killer->victim);
}

// The walk passes by subtrees whose nodes are all started and have no Update of their own,
// yet a node that joins or wakes in one updates on the very frame it did before.
TEST(Node, TheWalkSkipsIdleSubtreesButNeverAnUpdate) {
    struct Logger : eng::Node {
        std::vector<std::string>* log;
        eng::Node* addInto = nullptr;
        Logger(std::string name, std::vector<std::string>* l) : eng::Node(std::move(name)), log(l) {}
        void Start() override { log->push_back(Name() + ".start"); }
        void Update() override {
            log->push_back(Name());
            // The exchange empties addInto as it is read, so a node is added in one frame only.
            if (addInto) std::exchange(addInto, nullptr)->Add<Logger>(Name() + "+", log);
        }
    };
    TestApp t;
    std::vector<std::string> log;
    // Three idle chains, a busy node walked between the first two.
    auto chain = [&t](const char* name) {
        // Gives back the deepest node, "2"; its Parent()->Parent() is the named top of the chain.
        return t.root().Add<eng::Node>(name)->Add<eng::Node>("1")->Add<eng::Node>("2");
    };
    eng::Node* early = chain("early");
    auto* middle = t.root().Add<Logger>("middle", &log);
    eng::Node* late = chain("late");
    eng::Node* hidden = chain("hidden");
    // Switches off the node "1", which makes everything below it inactive too.
    hidden->Parent()->SetActive(false);
    t.Frames(1);
    EXPECT_FALSE(early->Parent()->Parent()->BusyBelow());
    EXPECT_EQ(log, (std::vector<std::string>{"middle.start", "middle"}));

    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> frame;
    };
    // Each case makes one change and lists the exact log of the next frame. A node added under
    // early while middle updates comes too late for that frame, so the third case shows middle
    // alone.
    const Case cases[] = {
        {"added deep", [&] { late->Add<Logger>("deep", &log); }, {"middle", "deep.start", "deep"}},
        {"added by an earlier node's update", [&] { middle->addInto = late; }, {"middle", "middle+.start", "middle+"}},
        {"added where the walk has passed", [&] { middle->addInto = early; }, {"middle"}},
        {"re-enabled",
         [&] {
             hidden->Add<Logger>("woken", &log);
             // Runs a frame with the node still inactive. It does not start here, so woken.start
             // must show up in the frame after re-enabling.
             t.Frames(1);
             hidden->Parent()->SetActive(true);
         },
         {"middle", "woken.start", "woken"}},
        {"moved between parents",
         [&] {
             late->Add<Logger>("mover", &log);
             // Lets mover start under late first, so the checked frame has no mover.start. Once
             // under early it updates ahead of middle.
             t.Frames(1);
             late->Child(0)->SetParent(early);
         },
         {"mover", "middle"}},
    };
    for (const Case& c : cases) {
        c.change();
        // Cleared after the change, because some changes run a frame of their own and log into it.
        log.clear();
        t.Frames(1);
        EXPECT_EQ(log, c.frame) << c.what;
        for (eng::Node* end : {early, late, hidden}) {
            // Destroyed nodes stay in the tree until the frame ends, so the list keeps its shape
            // during this loop.
            for (const auto& child : end->Children()) child->Destroy();
        }
        // Undoes the re-enabled case, so that every case begins with the same idle chains.
        hidden->Parent()->SetActive(false);
        t.Frames(1);
        EXPECT_FALSE(late->Parent()->Parent()->BusyBelow()) << c.what;
    }
}

TEST(Node, ActiveInHierarchyFollowsAncestors) {
    TestApp t;
    auto* a = t.root().Add<eng::Node>("a");
    auto* b = a->Add<eng::Node>("b");
    b->SetActive(false);
    a->SetActive(false);
    // Switching the parent off and on must leave the child's own flag as it was, which is off.
    a->SetActive(true);
    EXPECT_FALSE(b->ActiveInHierarchy());
    b->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
    a->SetActive(false);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
}

TEST(Node, FindByPathAndBySuffixAndCloneATemplate) {
    TestApp t;
    auto* panel = t.root().Add<eng::Node>("Panel");
    auto* image = panel->Add<eng::Image>("icon");
    image->color = eng::Color::Rgb(0xff0000);
    image->position = {10, 20};
    // A second icon one level deeper: the plain name must give the direct child, and row/icon must
    // give this one.
    panel->Add<eng::Node>("row")->Add<eng::Node>("icon");
    EXPECT_EQ(panel->Find("icon"), image);
    EXPECT_EQ(eng::FindNodeByPathSuffix(t.root(), "Panel/icon"), image);
    EXPECT_EQ(eng::FindNodeByPathSuffix(t.root(), "row/icon")->Parent()->Name(), "row");

    eng::Node* copy = panel->Clone(&t.root());
    auto* copiedImage = dynamic_cast<eng::Image*>(copy->Find("icon"));
    ASSERT_NE(copiedImage, nullptr);
    EXPECT_NE(copiedImage, image);
    EXPECT_EQ(copiedImage->color, image->color);
    EXPECT_EQ(copiedImage->position, image->position);
    EXPECT_NE(copy->Find("row/icon"), nullptr);
}

// A path's names match a chain of ancestors, so a wrapper added to a layout keeps old paths
// working; the first match in tree order still wins, and the order of the names counts.
TEST(Node, PathNamesMatchAChainOfAncestors) {
    TestApp t;
    auto* first = t.root().Add<eng::Node>("NamePanel")->Add<eng::Node>("box")->Add<eng::Node>("inputField");
    auto* second = t.root().Add<eng::Node>("NamePanel")->Add<eng::Node>("inputField");
    auto* deep =
        t.root().Add<eng::Node>("A")->Add<eng::Node>("x")->Add<eng::Node>("B")->Add<eng::Node>("y")->Add<eng::Node>(
            "leaf");
    // A path may skip levels: NamePanel/inputField gives first although box lies between, because
    // first precedes second in the tree. B/A/leaf has the right names in the wrong order, and
    // NamePanel/leaf mixes two subtrees, so both give null.
    const struct {
        const char* path;
        eng::Node* found;
    } kCases[] = {
        {"NamePanel/inputField", first},
        {"NamePanel/box/inputField", first},
        {"box/inputField", first},
        {"inputField", first},
        {"A/B/leaf", deep},
        {"A/y/leaf", deep},
        {"B/A/leaf", nullptr},
        {"box/NamePanel/inputField", nullptr},
        {"NamePanel/leaf", nullptr},
    };
    for (const auto& c : kCases) EXPECT_EQ(eng::FindNodeByPathSuffix(t.root(), c.path), c.found) << c.path;
    first->SetActive(false);
    // With true as the third argument the inactive match is passed over and the search goes on to
    // second.
    EXPECT_EQ(eng::FindNodeByPathSuffix(t.root(), "NamePanel/inputField", true), second);
}

TEST(Node, WorldTransformComposesScaleAndPosition) {
    TestApp t;
    auto* canvas = t.root().Add<eng::Node>("canvas");
    canvas->scale = {0.5f, 0.5f};
    canvas->position = {100, 100};
    auto* n = canvas->Add<eng::Node>("n");
    n->position = {40, -20};
    n->size = {20, 10};
    // The parent's scale applies to the offset: 100 + 0.5 * 40 = 120 and 100 + 0.5 * -20 = 90.
    EXPECT_EQ(n->WorldPosition(), (eng::Vec2{120, 90}));
    eng::Rect r = n->WorldRect();
    EXPECT_FLOAT_EQ(r.w, 10);
    // The rectangle is centred on the position: the width is 20 * 0.5 = 10, so the left edge is
    // 120 - 5 = 115.
    EXPECT_FLOAT_EQ(r.x, 115);
    n->SetWorldPosition({200, 200});
    // The reverse way divides by the scale: (200 - 100) / 0.5 = 200 on both axes.
    EXPECT_EQ(n->position, (eng::Vec2{200, 200}));
}

namespace {
// The first one to start records itself and asks to outlive scene loads; any other that starts
// while it is recorded destroys itself.
struct Single : eng::Node {
    static inline Single* instance = nullptr;
    Single() : eng::Node("Single") {}
    void Start() override {
        if (instance && instance != this) {
            Destroy();
            return;
        }
        instance = this;
        DontDestroyOnLoad();
    }
    void OnDestroy() override {
        // Compared first, so the end of a duplicate cannot clear the pointer to the one that
        // stays.
        if (instance == this) instance = nullptr;
    }
};
}  // namespace

TEST(Scene, LoadingDestroysAllButPersistentNodesAndASecondSingletonRemovesItself) {
    TestApp t;
    t.app().scenes->Register("A", [](eng::Node& scene) {
        scene.Add<eng::Node>("thing");
        scene.Add<Single>();
    });
    t.app().scenes->LoadScene("A");
    t.Frames(2);
    Single* first = Single::instance;
    ASSERT_NE(first, nullptr);
    eng::Ref<eng::Node> thing = t.Find("A/thing");
    ASSERT_TRUE(thing);
    t.app().scenes->LoadScene("A");
    t.Frames(2);
    EXPECT_FALSE(thing);
    EXPECT_EQ(Single::instance, first);
    int singles = 0;
    // The survivor is looked for among the root's direct children, whereas thing was found below
    // the scene node A.
    for (const auto& c : t.root().Children()) singles += c->Name() == "Single";
    EXPECT_EQ(singles, 1);
    // The pointer is static and outlives the app of this test, so it is reset by hand.
    Single::instance = nullptr;
}

TEST(StepGroup, StepsItsChildrenByTheWalksRules) {
    // Logs Update as well as Step, so the expected log also proves that the group's children get
    // Step and no Update.
    struct Walker : eng::Node {
        std::vector<std::string>* log;
        eng::Ref<eng::Node> victim;
        eng::Node* spawnInto = nullptr;
        Walker(std::string name, std::vector<std::string>* l) : eng::Node(std::move(name)), log(l) {}
        void Start() override { log->push_back(Name() + ".start"); }
        void Update() override { log->push_back(Name() + ".update"); }
        void Step(float seconds) {
            log->push_back(Name() + ".step");
            EXPECT_FLOAT_EQ(seconds, 1.0f / 36);
            if (victim) victim->Destroy();
            if (spawnInto) spawnInto->Add<Walker>("d", log);
            spawnInto = nullptr;
        }
    };
    TestApp t;
    std::vector<std::string> log;
    auto* group = t.root().Add<eng::StepGroup<Walker>>("group");
    auto* a = group->Add<Walker>("a", &log);
    // Inactive from the beginning, so b neither starts nor steps.
    group->Add<Walker>("b", &log)->SetActive(false);
    a->victim = group->Add<Walker>("c", &log);
    a->spawnInto = group;
    // The first frame gives a.start and a.step, in which a destroys c and adds d. The second gives
    // a.step, d.start and d.step.
    t.Frames(2);
    // c is destroyed before its turn; d, added during the loop, steps from the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.step", "a.step", "d.start", "d.step"}));
}
