#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleOutcome.h"
#include "battle/BattleSetup.h"
#include "battle/MapStage.h"

class CharacterMaster;
class MapMaster;
class SoundManager;
class StageGiftMaster;

// What the battle reads from the game around it and what it tells it: the characters, the
// stage the world map sent into battle, what it takes of the record, the outcome it hands back,
// the Home overlays, the way back, sound and the web. In the game the Home scene answers
// (HomeBattleContext); the simulator and the tests run the same battle on a context of their
// own (StandaloneBattleContext).
class BattleContext {
public:
    virtual ~BattleContext() = default;

    // The character table's rows, by position, with the player's level values computed.
    virtual const std::vector<std::shared_ptr<CharacterMaster>>& Characters() = 0;
    // Null when there is no sound player (headless tools).
    virtual SoundManager* Sound() = 0;

    // The stage being played: the current map's rows, map and stage number, gift row.
    virtual const std::vector<std::shared_ptr<MapMaster>>& MapRows() = 0;
    virtual int NowMapNumber() = 0;
    virtual int NowStageNumber() = 0;
    virtual StageGiftMaster* NowStageGift() = 0;
    virtual std::string MapNameAndStageText() = 0;
    virtual std::string MapBackground() = 0;
    virtual std::string MugenBackground() = 0;
    // The stage after the one being played: the next of its map, or the first of the next
    // map; none after the last stage of the last map.
    virtual std::optional<MapStage> StageAfter() = 0;
    // Whether the player may play the stage now (its map open and the stage before it cleared).
    virtual bool IsStageOpen(MapStage stage) = 0;

    // What the battle takes of the record as it opens.
    virtual BattleSetup Setup() = 0;
    // Applies a battle's outcome to the record (rewards, gift, first clear, infinite record) and
    // saves it when the outcome says so.
    virtual void ApplyOutcome(const BattleOutcome& outcome) = 0;
    // The player changed the battle speed; the record keeps it for the next battle.
    virtual void BattleSpeedChanged(int gameTimeScale) = 0;
    // The result was closed and the battle screen left (the adverts count results). `then` runs
    // once any advert this shows has closed, so nothing starts underneath it.
    virtual void ResultClosed(std::function<void()> then) = 0;

    // The infinite-mode screen: the chosen start stage, closing it, and its ranking going stale.
    virtual int StartMugenStage() = 0;
    virtual void CloseMugenPanel() = 0;
    virtual void MugenRankingOutdated() = 0;

    virtual void ShowCaution(const std::string& text) = 0;
    virtual void Transition(float waitTime, const std::string& title, std::function<void()> done) = 0;
    virtual void StoryTalk(int storyNumber, std::function<void()> done) = 0;
    // Footer tab 2 and the world map, or footer tab 0 and the party screen.
    virtual void OpenWorldMap() = 0;
    virtual void OpenParty() = 0;
    // Opens a map stage the way its button on the world map does, once the way back is over.
    virtual void PlayStage(MapStage stage) = 0;
    virtual void RefreshHomeHeader() = 0;
    // Uploads the player's profile; the callback gets the web status code. A profile uploaded
    // (code 2) no longer waits to be sent.
    virtual void SendMyData(std::function<void(int)> callback) = 0;
};
