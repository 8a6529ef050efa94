#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/SoundManager.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"
#include "scenes/GameScenes.h"
#include "support/TestApp.h"

namespace {

constexpr int kFramesAfterShow = 72;  // two seconds: the opening talk types on meanwhile

// What a player could see of a tree: every node's place, shape, activity and text.
void Dump(const eng::Node& node, std::ostringstream& out, int depth = 0) {
    out << std::string(depth, ' ') << node.Name() << (node.ActiveSelf() ? "" : " (hidden)") << ' ' << node.position.x
        << ',' << node.position.y << ' ' << node.size.x << 'x' << node.size.y << ' ' << node.alpha;
    if (const auto* text = dynamic_cast<const eng::Text*>(&node)) out << " \"" << text->text << '"';
    out << '\n';
    for (const auto& child : node.Children()) Dump(*child, out, depth + 1);
}

std::string DumpHome(TestApp& app) {
    std::ostringstream out;
    Dump(*app.app().scenes->SceneRoot(), out);
    return out.str();
}

// Music or any sound effect (a first run's opening talk stops the music and types on).
bool AnythingPlays() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return false;
    if (sound->BGMsource && sound->BGMsource->IsPlaying()) return true;
    for (const auto* group : {&sound->SystemSEsources, &sound->BattleSEsources, &sound->LongSEsources}) {
        for (const auto& channel : *group) {
            if (channel->IsPlaying()) return true;
        }
    }
    return false;
}

// A first run on an idle screen, with the sound already installed, until Home is asked for.
struct FirstRun {
    FirstRun() {
        RegisterGameScenes(app.app());
        SoundManager::Install(app.root());
        app.app().scenes->LoadScene("PlatformCheck");
        app.Frames(1);
    }
    eng::SceneManager& Scenes() { return *app.app().scenes; }

    TestApp app;
};

// What Home shows from its first frame on, built at once or while another screen waited.
std::string HomeShown(bool prepared) {
    FirstRun run;
    if (prepared) {
        run.Scenes().Prepare("Home");
        run.app.Frames(10);
    }
    run.Scenes().LoadScene("Home");
    run.app.Frames(1);
    std::string shown = DumpHome(run.app);
    run.app.Frames(kFramesAfterShow);
    return shown + "--- later\n" + DumpHome(run.app) + "--- stored\n" + run.app.Stored("SaveData");
}

}  // namespace

TEST(PreparedHome, StartsNothingUntilShownThenStartsAll) {
    FirstRun run;
    const size_t routines = run.app.app().routines.Count();
    const float frameRate = run.app.app().clock.targetFrameRate;
    run.Scenes().Prepare("Home");
    run.app.Frames(10);
    EXPECT_EQ(run.app.app().routines.Count(), routines);
    EXPECT_FALSE(AnythingPlays());
    EXPECT_EQ(run.app.Stored("SaveData"), "") << "the first run's record is stored only once Home shows";
    EXPECT_EQ(run.app.app().clock.targetFrameRate, frameRate);
    EXPECT_EQ(run.app.Find("Home"), nullptr) << "a prepared scene is off the tree";
    ASSERT_NE(run.Scenes().Prepared(), nullptr);
    EXPECT_FALSE(run.Scenes().Prepared()->FindAs<HomeMaster>("HomeMaster")->Started());

    run.Scenes().LoadScene("Home");
    run.app.Frames(1);
    EXPECT_EQ(run.Scenes().Prepared(), nullptr);
    EXPECT_NE(run.app.Find("Home/HomeMaster"), nullptr);
    EXPECT_GT(run.app.app().routines.Count(), routines);
    EXPECT_TRUE(AnythingPlays());
    EXPECT_NE(run.app.Stored("SaveData"), "");
    EXPECT_EQ(run.app.app().clock.targetFrameRate, HomeMaster::kTargetFrameRate);
}

TEST(PreparedHome, ShowsWhatHomeBuiltAtOnceShows) { EXPECT_EQ(HomeShown(true), HomeShown(false)); }

TEST(PreparedHome, StartUpScreenShowsThePreparedHome) {
    TestApp app;
    RegisterGameScenes(app.app());
    app.app().scenes->LoadScene(FirstSceneName());
    app.Frames(2);
    eng::Node* prepared = app.app().scenes->Prepared();
    ASSERT_NE(prepared, nullptr);
    app.Seconds(2);
    EXPECT_EQ(app.app().scenes->ActiveScene(), "Home");
    EXPECT_EQ(app.app().scenes->SceneRoot(), prepared);
}
