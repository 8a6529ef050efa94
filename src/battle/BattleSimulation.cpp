/*
 * Plays a whole battle without a person and reports how it went. Run seeds the random source,
 * prepares a record inside a standalone context, builds the battle screen under a temporary node
 * and steps frames with the autoplayer until the result panel opens or a limit makes it retire.
 * Earnings are the difference between the record before and after, so the record must be fully
 * prepared before the first reading. ToJson then prints the options and the result as one line.
 */
#include "battle/BattleSimulation.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "battle/BattleAutoPlayer.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattlePanel.h"
#include "battle/BattleResultPanel.h"
#include "battle/PlausiblePlayer.h"
#include "battle/StandaloneBattleContext.h"
#include "data/SaveData.h"
#include "engine/App.h"

namespace {
// Time given to the result's lines to appear before their picture is taken.
constexpr float kRevealSeconds = 4.5f;

// The record to play with: the given text, or a new player's when there is none or it does not parse.
SaveData PlayerRecord(const BattleSimulation::Options& options) {
    std::optional<SaveData> record = options.record ? SaveData::FromJson(*options.record) : std::nullopt;
    return record ? std::move(*record) : SaveData();
}
}  // namespace

BattleSimulation::Result BattleSimulation::Run(eng::App& app, const Options& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    // Seeding comes first, so that random draws made while the context and the battle are built
    // repeat with the seed as well.
    app.random.Seed(options.seed);
    auto context = std::make_unique<StandaloneBattleContext>(PlayerRecord(options));
    // The context is moved into the battle below, but the object itself stays where it is, so
    // these two references remain usable until the holder is destroyed.
    StandaloneBattleContext& tables = *context;
    SaveData& save = tables.record;
    if (options.plausible) {
        // The seed is the player's gacha luck too, so the seeds of a stage are players who own
        // different characters.
        PlausiblePlayer::Before(options.mapNumber, options.stageNumber, tables, save, options.strength, options.seed);
        tables.PreparePlayer();
    }
    // Set after the record is prepared, so the requested speed wins over the one stored in it, and
    // before the battle is created from that record.
    save.gameTimeScale = options.speed;
    if (!options.mugen) tables.SelectStage(options.mapNumber, options.stageNumber);
    tables.startMugenStage = options.mugenStart;
    const int goldBefore = save.gold;
    const int expBefore = save.expMeet;
    const int crystalBefore = save.crystal;

    auto* holder = app.Root().Add<eng::Node>("BattleSimulation");
    BattlePanel& panel = *StandaloneBattleContext::CreateBattle(*holder, std::move(context));
    app.RunFrames(1);
    panel.PanelInit(options.mugen ? -1 : options.stageNumber, options.mugen ? BattleMode::Mugen : BattleMode::MapStage);
    BattleAutoPlayer player(panel, options.tactic);
    BattleResultPanel& result = *panel.battleResultPanel;
    // Game time as the battle's clock counts it, frame by frame.
    double gameTime = 0;
    const uint64_t frameStart = app.clock.frameCount;
    // An empty path counts as already taken, which switches the picture off.
    bool shot = options.screenshot.empty();
    // Starting at stage 1 with 3 stages gives 4: the run stops on reaching stage 4, with three
    // stages cleared.
    const int lastMugenStage = options.mugenStart + options.mugenMaxStages;

    while (!result.ActiveSelf()) {
        // Both limits end by retiring, even an infinite run that reached its goal; its success is
        // judged by the stage below, not by the panel's win flag.
        if (gameTime > options.maxGameSeconds || (options.mugen && panel.nowMugenStage >= lastMugenStage)) {
            player.Retire();
            break;
        }
        player.BeforeFrame();
        app.Frame();
        // Scaled by the battle's own clock: a frame of 0.02 seconds at speed 4 counts as 0.08, and
        // a stopped clock adds nothing.
        gameTime += app.clock.unscaledDeltaTime * panel.BattleClock()->timeScale;
        if (!shot && gameTime >= options.screenshotAt) {
            shot = app.Screenshot(options.screenshot);
            if (!shot) std::fprintf(stderr, "could not write %s\n", options.screenshot.c_str());
            // A failed write is reported once and not tried again on later frames.
            shot = true;
        }
    }

    Result out;
    out.frames = static_cast<long>(app.clock.frameCount - frameStart);
    out.gameSeconds = gameTime;
    out.won = options.mugen ? panel.nowMugenStage >= lastMugenStage : result.isWonBool;
    out.lives = panel.battleHeaderPanel->nowLife;
    out.kills = panel.battleEnemyField->killCount;
    // A start below 1 is counted from stage 1, so start 0 and stage 3 reached give 2 cleared.
    out.mugenStagesCleared = options.mugen ? std::max(0, panel.nowMugenStage - std::max(1, options.mugenStart)) : 0;
    if (!options.resultScreenshot.empty()) {
        app.RunSeconds(kRevealSeconds);
        if (!app.Screenshot(options.resultScreenshot)) {
            std::fprintf(stderr, "could not write %s\n", options.resultScreenshot.c_str());
        }
    }
    // A gain that hits a cap in the record shows up only as the part that fitted.
    const SaveData& after = tables.record;
    out.gold = after.gold - goldBefore;
    out.expMeet = after.expMeet - expBefore;
    out.crystals = after.crystal - crystalBefore;
    // The panel and the context's record are read above, before their owner goes away.
    holder->Destroy();
    app.RunFrames(1);
    out.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return out;
}

std::string BattleSimulation::Result::ToJson(const Options& options) const {
    char line[512];
    // Only numbers and fixed words are printed, so nothing needs escaping.
    std::snprintf(line, sizeof line,
                  "{\"map\":%d,\"stage\":%d,\"mugen\":%s,\"seed\":%llu,\"speed\":%d,\"won\":%s,\"lives\":%d,"
                  "\"frames\":%ld,\"gameSeconds\":%.2f,\"kills\":%d,\"gold\":%d,\"expMeet\":%d,\"crystals\":%d,"
                  "\"mugenStagesCleared\":%d,\"wallMs\":%.1f}",
                  options.mapNumber, options.stageNumber, options.mugen ? "true" : "false",
                  static_cast<unsigned long long>(options.seed), options.speed, won ? "true" : "false", lives, frames,
                  gameSeconds, kills, gold, expMeet, crystals, mugenStagesCleared, wallMs);
    return line;
}
