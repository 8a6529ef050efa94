#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/ScriptRunner.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "scenes/GameScenes.h"
#include "support/TestApp.h"

// A record past the opening stories: map 0 cleared up to stage 4, two characters in the deck
// and every item in it.
inline void PastTheTutorial(SaveData& save) {
    save.mapSaveDataList[0]->clearStageNumber = 4;
    save.characterSaveDataList[1]->GetInit();
    save.partySaveDataList[0]->deckList = {0, 1, -1, -1, -1, -1, -1, -1, -1, -1};
    save.partySaveDataList[0]->itemList = {0, 1, 2, 3};
    for (int item = 0; item < 4; ++item) save.getItemList[item] = 1;
}

// The Home scene of a registered player who has agreed to the terms, headless, with the save
// record prepared by the test before the scene starts. No server answers unless one is given.
class HomeScene {
public:
    using Prepare = std::function<void(SaveData&)>;

    explicit HomeScene(int language = 10, const Prepare& prepare = nullptr, eng::Vec2 screen = {414, 736},
                       const std::string& serverUrl = "http://127.0.0.1:9") {
        TestApp::Options options;
        options.language = language;
        options.platform = [screen](eng::Vec2) { return eng::Platform::CreateHeadless(screen); };
        options.serverUrl = serverUrl;
        app = std::make_unique<TestApp>(options);
        SaveData& save = SaveData::Instance();
        save.FillFirstRun(language == 22);
        save.titleDouiBoolInt = true;
        save.firstDataSendBool = true;
        save.userName = "Momo";
        if (prepare) prepare(save);
        save.Save();
        RegisterGameScenes(app->app());
        app->app().scenes->LoadScene("Home");
        app->Frames(2);
    }

    HomeMaster& Home() { return *HomeMaster::s_HomeMaster; }
    HomeUIMaster& Ui() { return *Home().homeUIMaster; }
    SaveData& Save() { return SaveData::Instance(); }
    // The record as stored, read back fresh.
    SaveData Stored() { return *SaveData::FromJson(app->Stored("SaveData")); }

    bool Play(const std::string& scriptFile) {
        eng::ScriptRunner runner(app->app());
        const bool ok = runner.RunFile(std::string(FUWARIN_TEST_DIR) + "/scripts/" + scriptFile);
        error = runner.Error();
        return ok;
    }
    bool Run(const std::string& text) {
        eng::ScriptRunner runner(app->app());
        const bool ok = runner.RunText(text);
        error = runner.Error();
        return ok;
    }

    // To the world map and back, so the party screen opens again as a player sees it.
    bool ReopenPartyScreen() {
        return Run("tap HomeFooterPanel/footerButton2\nwait 0.1\ntap HomeFooterPanel/footerButton0\nwait 0.1");
    }

    std::unique_ptr<TestApp> app;
    std::string error;
};
