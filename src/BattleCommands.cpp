/*
 * Adds two subcommands that play battles in a headless app with the autoplayer and print what came
 * of them. simulate reads the player's record from a copy, sets up a SimulationApp, checks the
 * stage and runs one battle. balance has BalancePlan lay out a list of battles, hands the list to
 * ParallelBattles and gives the results back to the plan, which walks them in the same order to
 * tally each stage. Both do their work inside the parse, in callbacks, and end by throwing
 * CLI::RuntimeError with the exit status, on success too.
 */
#include "BattleCommands.h"

#include <CLI/CLI.hpp>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FuwarinGame.h"
#include "NumberChecks.h"
#include "battle/BattleSimulation.h"
#include "battle/ParallelBattles.h"
#include "data/LayoutData.h"
#include "data/MapTable.h"
#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlBackend.h"

namespace fs = std::filesystem;

namespace {

// A headless game on a preferences file of its own, removed afterwards: simulations never
// touch the player's file.
class SimulationApp {
public:
    SimulationApp(const std::string& assetsDir, int language, eng::Vec2 screen) {
        // The process id keeps programs running at once, such as balance's workers, out of each
        // other's folder.
        dir_ = fs::temp_directory_path() / ("fuwarin-simulate-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        eng::AppOptions options{assetsDir, (dir_ / "prefs.db").string(), language, 1, "", ""};
        // The backend's headless platform, so the battle and result screenshots draw.
        app = std::make_unique<eng::App>(FuwarinGame(), std::move(options),
                                         eng::SdlBackend::CreateHeadless(screen, FuwarinGame()));
        // The skills' development lines would drown the report; warnings and errors still show.
        previousSink_ = eng::Log::SetSink([](eng::Log::Level level, std::string_view message) {
            if (level != eng::Log::Level::Info)
                std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
        });
    }
    ~SimulationApp() {
        // The app goes first: it uses the preferences file in dir_, and anything it logs while
        // closing still passes the filter. Then the sink that was there before returns.
        app.reset();
        eng::Log::SetSink(previousSink_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::unique_ptr<eng::App> app;

private:
    fs::path dir_;
    eng::Log::Sink previousSink_;
};

// The stored record of a preferences file, read from a copy so the file stays as it was.
std::optional<std::string> ReadRecord(const std::string& prefsFile) {
    // No path, no file, no entry and an empty entry all come out as nullopt, so a caller has one
    // case for having no record.
    if (prefsFile.empty() || !fs::exists(prefsFile)) return std::nullopt;
    const fs::path copy = fs::temp_directory_path() / ("fuwarin-record-" + std::to_string(::getpid()) + ".db");
    fs::copy_file(prefsFile, copy, fs::copy_options::overwrite_existing);
    std::optional<std::string> text;
    {
        // The store has to be closed before its file is removed, hence the block of its own.
        eng::Prefs store(copy.string());
        text = store.Get("SaveData");
    }
    std::error_code ec;
    fs::remove(copy, ec);
    return text && !text->empty() ? text : std::nullopt;
}

// A stage to simulate must exist: an unknown one is a usage error, not an empty battle.
void RequireStage(int mapNumber, int stageNumber) {
    // LayoutData::Get and the table below are given no Resources, and simulate calls this after
    // the app is set up; BalancePlan, which has no app, passes Resources itself.
    const int maps = LayoutData::Get().GetTotalMapAmount();
    if (mapNumber < 0 || mapNumber >= maps) {
        throw CLI::ValidationError(
            "--map", "no map " + std::to_string(mapNumber) + " (maps 0.." + std::to_string(maps - 1) + ")");
    }
    MapTable table;
    table.LoadToMapNumber(std::to_string(mapNumber));
    const int stages = table.GetTotalStageLength();
    if (stageNumber < 0 || stageNumber >= stages) {
        throw CLI::ValidationError("--stage", "no stage " + std::to_string(stageNumber) + " on map " +
                                                  std::to_string(mapNumber) + " (stages 0.." +
                                                  std::to_string(stages - 1) + ")");
    }
}

constexpr int kMaxSeeds = 1000;
constexpr int kMaxMugenStages = 1000;

// The option keeps a reference to tactic and writes it during the parse, so the caller must keep
// it alive until then. The default text is for the help alone; the value used when --tactic is
// missing is the one tactic already holds.
void AddTacticOption(CLI::App& command, BattleAutoPlayer::Tactic& tactic) {
    command
        .add_option_function<std::string>(
            "--tactic",
            [&tactic](const std::string& name) {
                if (!BattleAutoPlayer::TacticNamed(name, tactic)) {
                    throw CLI::ValidationError("--tactic", "\"" + name + "\" is not a tactic");
                }
            },
            "How the autoplayer plays: normal, summon-only, single-summon, summon-spam or sell-loop")
        ->default_str("normal");
}

void AddSimulate(CLI::App& cli, BattleCommandGlobals globals) {
    // Shared because the options hold references into *args and are filled in after this function
    // has returned; the callback's copy of the pointer keeps it alive.
    auto args = std::make_shared<BattleSimulation::Options>();
    BattleSimulation::Options& o = *args;
    CLI::App* command =
        cli.add_subcommand("simulate", "Play one battle headless with the autoplayer; print one JSON line");
    command->fallthrough();
    command->add_option("--map", o.mapNumber, "Map number (0-based)")->capture_default_str();
    command->add_option("--stage", o.stageNumber, "Stage number of the map (0-based)")->capture_default_str();
    command->add_flag("--mugen", o.mugen, "An infinite run instead of a map stage");
    command->add_option("--start", o.mugenStart, "Infinite run: start stage")
        ->capture_default_str()
        ->check(CLI::Range(1, SaveData::MAX_RANK));
    command->add_option("--max-stages", o.mugenMaxStages, "Infinite run: stages to clear before retiring")
        ->capture_default_str()
        ->check(CLI::Range(1, kMaxMugenStages));
    command->add_flag("--plausible", o.plausible, "Play with the record a player could have by this stage");
    command->add_option("--strength", o.strength, "With --plausible: the share of the earnings that player had")
        ->capture_default_str()
        ->check(NumberChecks::FinitePositive());
    command->add_option("--speed", o.speed, "Battle speed")->check(CLI::IsMember({1, 2, 4}))->capture_default_str();
    AddTacticOption(*command, o.tactic);
    command->add_option("--screenshot", o.screenshot, "Write a PNG of the battle at --at game seconds");
    command->add_option("--at", o.screenshotAt, "Game seconds of the battle screenshot")->capture_default_str();
    command->add_option("--result-screenshot", o.resultScreenshot, "Write a PNG of the revealed result");
    command->callback([args, globals] {
        BattleSimulation::Options& options = *args;
        // With a picture to write, the screen is 1.5 times as large each way: 414 x 736 becomes
        // 621 x 1104.
        const bool pictures = !options.screenshot.empty() || !options.resultScreenshot.empty();
        BattleSimulation::Result result;
        try {
            options.record = ReadRecord(globals.prefs);
            // 0 counts as not given and leaves the seed that options already has.
            if (globals.seed != 0) options.seed = globals.seed;
            SimulationApp game(globals.assetsDir, globals.language,
                               pictures ? eng::Vec2{621, 1104} : eng::Vec2{414, 736});
            if (!options.mugen) RequireStage(options.mapNumber, options.stageNumber);
            result = BattleSimulation::Run(*game.app, options);
        } catch (const CLI::Error&) {
            // CLI::Error is a std::exception too, so it is caught first and passed on: a usage
            // error from RequireStage keeps its own message and exit status.
            throw;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            throw CLI::RuntimeError(1);
        }
        std::cout << result.ToJson(options) << std::endl;
        // Ends the parse with status 0 whether the battle was won or lost; 1 is for a run that
        // failed.
        throw CLI::RuntimeError(0);
    });
}

// The options of balance with their defaults. maps counts from 0 and stages from 1; an empty
// stages means every stage.
struct BalanceArgs {
    float strength = 1;
    int seeds = 3;
    int speed = 2;
    std::string maps = "0,1,2,3,4,5,6,7";
    std::string stages;
    bool json = false;
    BattleAutoPlayer::Tactic tactic = BattleAutoPlayer::Tactic::Normal;
    // hardware_concurrency may answer 0 when the number is unknown, and at least one worker is
    // needed.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// The 1-based stage numbers of a comma-separated list; empty for every stage.
std::vector<int> StageList(const std::string& text) {
    std::vector<int> stages;
    if (text.empty()) return stages;
    for (const auto& piece : CLI::detail::split(text, ',')) {
        int stage = 0;
        // There is no upper bound here, as maps can differ in length: a number past a map's last
        // stage just matches nothing on it.
        if (!CLI::detail::lexical_cast(piece, stage) || stage < 1) {
            throw CLI::ValidationError("--stages", "\"" + piece + "\" is not a stage number (1 and up)");
        }
        stages.push_back(stage);
    }
    return stages;
}

// stage counts from 0 and the list from 1, so stage 2 is chosen by "3".
bool Chosen(const std::vector<int>& stages, int stage) {
    return stages.empty() || std::find(stages.begin(), stages.end(), stage + 1) != stages.end();
}

// The battles of the table in its order: the first stage with the starter alone, as a new
// player meets it, then every stage of each map with a plausible record, each once per seed.
class BalancePlan {
public:
    // Lays out battles_ in blocks of seeds_ entries: the starter's first, then one block per
    // chosen stage, map by map. Print relies on this order. With 3 seeds the starter has entries 0
    // to 2 and the first chosen stage 3 to 5. A bad list throws here, before any battle is played.
    BalancePlan(const BalanceArgs& args, const eng::Resources& resources) : seeds_(args.seeds), json_(args.json) {
        const std::vector<int> chosen = StageList(args.stages);
        // The starter's battle keeps the default map, stage and record options, and is planned
        // whatever --maps and --stages choose; --strength does not touch it.
        BattleSimulation::Options starter;
        starter.speed = args.speed;
        starter.tactic = args.tactic;
        AddSeeds(starter);
        for (const int map : MapList(args.maps, resources)) {
            stagesByMap_.emplace_back(map, StageCount(resources, map));
            for (int stage = 0; stage < stagesByMap_.back().second; ++stage) {
                if (!Chosen(chosen, stage)) continue;
                played_.emplace(map, stage);
                BattleSimulation::Options o;
                o.tactic = args.tactic;
                o.mapNumber = map;
                o.stageNumber = stage;
                o.plausible = true;
                o.strength = args.strength;
                o.speed = args.speed;
                AddSeeds(o);
            }
        }
    }

    const std::vector<BattleSimulation::Options>& Battles() const { return battles_; }

    // Prints the table of the results, in the order of Battles(), or with --json every battle
    // but the starter's as a line of its own; returns the stages never won.
    int Print(const std::vector<BattleSimulation::Result>& results) const {
        if (json_) return PrintLines(results);
        // next moves through the results as the stages are tallied, so the loops below must visit
        // the stages in the order the constructor added them, and results must hold as many
        // entries as battles_.
        auto next = results.begin();
        int unwinnable = 0;
        const Tally starter = TallyStage(next);
        std::printf("starter deck, map 0 stage 1: won %d/%d\n", starter.wins, seeds_);
        if (starter.wins == 0) ++unwinnable;
        std::printf("wins/battles and lives left on average, by map and stage\n");
        std::printf("map ");
        for (int stage = 1; stage <= 20; ++stage) std::printf(" %6d", stage);
        std::printf("\n");
        for (const auto& [map, stages] : stagesByMap_) {
            std::printf("%3d ", map);
            for (int stage = 0; stage < stages; ++stage) {
                // A stage that was not chosen has no results, so next stays where it is.
                if (!played_.count({map, stage})) {
                    std::printf(" %7s", "-");
                    continue;
                }
                const Tally tally = TallyStage(next);
                if (tally.wins == 0) ++unwinnable;
                // Wins, battles and mean lives, those of lost battles included: 3 battles with 2
                // wins and 8 lives in all print as 2/3:2.7.
                std::printf(" %d/%d:%.1f", tally.wins, seeds_, static_cast<double>(tally.lives) / seeds_);
            }
            std::printf("\n");
        }
        std::printf("stages never won: %d\n", unwinnable);
        return unwinnable;
    }

private:
    struct Tally {
        int wins = 0;
        int lives = 0;
    };

    // Both loops start past the starter's seeds_ results, so the starter is neither printed nor
    // counted as never won; in the table it is. results[i] is printed with battles_[i], the
    // options it was played with.
    int PrintLines(const std::vector<BattleSimulation::Result>& results) const {
        int unwinnable = 0;
        for (size_t i = static_cast<size_t>(seeds_); i < results.size(); ++i) {
            std::printf("%s\n", results[i].ToJson(battles_[i]).c_str());
        }
        for (auto next = results.begin() + seeds_; next != results.end();) unwinnable += TallyStage(next).wins == 0;
        return unwinnable;
    }

    // The map numbers of a comma-separated list; each must be a map of the world map.
    static std::vector<int> MapList(const std::string& text, const eng::Resources& resources) {
        const int total = LayoutData::Load(resources).GetTotalMapAmount();
        std::vector<int> maps;
        for (const auto& piece : CLI::detail::split(text, ',')) {
            int map = -1;
            if (!CLI::detail::lexical_cast(piece, map) || map < 0 || map >= total) {
                throw CLI::ValidationError(
                    "--maps", "\"" + piece + "\" is not a map number (maps 0.." + std::to_string(total - 1) + ")");
            }
            maps.push_back(map);
        }
        return maps;
    }

    static int StageCount(const eng::Resources& resources, int map) {
        MapTable table;
        table.LoadToMapNumber(resources, std::to_string(map));
        return table.GetTotalStageLength();
    }

    // Takes a copy since the seed changes per battle. Every stage gets the same seeds, 1 to
    // seeds_, and the global --seed plays no part.
    void AddSeeds(BattleSimulation::Options options) {
        for (int seed = 1; seed <= seeds_; ++seed) {
            options.seed = static_cast<uint64_t>(seed);
            battles_.push_back(options);
        }
    }

    // The next stage's battles, one per seed.
    Tally TallyStage(std::vector<BattleSimulation::Result>::const_iterator& next) const {
        // Moves next on by seeds_ results, which the caller must know to be there.
        Tally tally;
        for (int seed = 1; seed <= seeds_; ++seed, ++next) {
            tally.wins += next->won ? 1 : 0;
            tally.lives += next->lives;
        }
        return tally;
    }

    int seeds_;
    bool json_;
    std::vector<BattleSimulation::Options> battles_;
    std::vector<std::pair<int, int>> stagesByMap_;  // map, stages
    std::set<std::pair<int, int>> played_;          // map, stage
};

void AddBalance(CLI::App& cli, BattleCommandGlobals globals) {
    auto args = std::make_shared<BalanceArgs>();
    CLI::App* command =
        cli.add_subcommand("balance", "Play every stage with a plausible record; print a table of win rates");
    command->fallthrough();
    command->add_option("--seeds", args->seeds, "Battles per stage")
        ->capture_default_str()
        ->check(CLI::Range(1, kMaxSeeds));
    command->add_option("--speed", args->speed, "Battle speed")->check(CLI::IsMember({1, 2, 4}))->capture_default_str();
    command->add_option("--maps", args->maps, "Maps to play, comma-separated")->capture_default_str();
    command->add_option("--stages", args->stages, "Stages to play (1-based, comma-separated); by default all");
    AddTacticOption(*command, args->tactic);
    command->add_flag("--json", args->json, "Print every battle as simulate's JSON line instead of the table");
    command
        ->add_option("--strength", args->strength,
                     "Share of the experience, gold and crystals the plausible player earned (margin check)")
        ->capture_default_str()
        ->check(NumberChecks::FinitePositive());
    command->add_option("--jobs", args->jobs, "Battles played at once, each worker a process of its own")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();
    command->callback([args, globals] {
        std::vector<BattleSimulation::Result> results;
        // Optional so that it can be built inside the try, where a bad list or unusable data is
        // reported, and still be there for Print below.
        std::optional<BalancePlan> plan;
        try {
            plan.emplace(*args, eng::Resources(globals.assetsDir));
            results = ParallelBattles::Run(plan->Battles(), args->jobs, [&] {
                // The app is shared with the function returned here, and so lives as long as that
                // function can be called for another battle.
                auto game = std::make_shared<SimulationApp>(globals.assetsDir, globals.language, eng::Vec2{414, 736});
                return [game](const BattleSimulation::Options& o) { return BattleSimulation::Run(*game->app, o); };
            });
        } catch (const CLI::Error&) {
            throw;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            throw CLI::RuntimeError(1);
        }
        // Status 1 also tells that at least one stage was never won, not just that a run failed.
        throw CLI::RuntimeError(plan->Print(results) == 0 ? 0 : 1);
    });
}

}  // namespace

// globals is copied, but its members are references read when a callback runs: what they refer to
// must outlive the parse.
void AddBattleCommands(CLI::App& cli, BattleCommandGlobals globals) {
    AddSimulate(cli, globals);
    AddBalance(cli, globals);
}
