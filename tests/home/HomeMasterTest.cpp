#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TranditionPanel.h"
#include "data/SaveData.h"
#include "engine/Image.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/PienTalkPanel.h"
#include "support/TestApp.h"

namespace {

struct StartCase {
    const char* what;
    bool agreed;
    bool registered;
    bool prologue;
    std::vector<std::string> calls;  // in order, up to the end of the prologue if there is one
};

// The Home start on its own, with the web side's callbacks written down: it asks the web side
// for exactly what the record calls for, whatever the builder wires behind them.
TEST(HomeMasterTest, TheStartCallsTheWebSideForWhatTheRecordCallsFor) {
    const StartCase cases[] = {
        {"agreed to the terms", true, true, false, {"sendMyData", "checkTakeOvered"}},
        {"registered, not agreed", false, true, false, {"checkTakeOvered"}},
        {"first run", false, false, true, {"checkTakeOvered", "openNamePanel"}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        SaveData& save = SaveData::Instance();
        save.FillFirstRun(false);
        save.titleDouiBoolInt = c.agreed;
        save.firstDataSendBool = c.registered;
        save.Save();
        auto* home = app.root().Add<HomeMaster>();
        auto* overlays = app.root().Add<HomeUIMaster>();
        overlays->pienTalkPanel = overlays->Add<PienTalkPanel>();
        overlays->AddBlackPanel();
        overlays->tranditionPanel = overlays->Add<TranditionPanel>();
        home->homeUIMaster = overlays;
        std::vector<std::string> calls;
        home->sendMyData = [&] { calls.push_back("sendMyData"); };
        home->openNamePanel = [&] { calls.push_back("openNamePanel"); };
        home->checkTakeOvered = [&] { calls.push_back("checkTakeOvered"); };
        home->RunStartOnce();

        PienTalkPanel& talk = *overlays->pienTalkPanel;
        EXPECT_EQ(talk.ActiveSelf(), c.prologue);
        for (int taps = 0; taps < 200 && talk.ActiveSelf(); ++taps) app.Tap("PienTalkPanel/talkButton");
        EXPECT_FALSE(talk.ActiveSelf());
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(overlays->tranditionPanel->ActiveSelf(), c.registered && !c.agreed);
    }
}

}  // namespace
