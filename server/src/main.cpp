#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <random>

#include "AccessLog.h"
#include "AdInventory.h"
#include "AdvertEndpoint.h"
#include "Endpoints.h"
#include "FailureLimits.h"
#include "Ranking.h"
#include "SecretFile.h"
#include "SecretHasher.h"
#include "Server.h"
#include "Settings.h"
#include "Store.h"
#include "WriteQueue.h"
#include "postgres/StoreCopy.h"

using namespace fuwarin::server;

namespace {

// Instances that share a database must share the secret too, so none makes one of its own.
std::string LoadSecret(const Settings& settings, const Store& store, AccessLog& log) {
    if (!settings.secretFile.empty()) return SecretFile::Read(settings.secretFile);
    if (std::optional<std::string> secret = SecretFile::FromEnvironment()) return std::move(*secret);
    if (store.IsShared()) {
        throw std::runtime_error(std::string("a shared database needs the secret all its instances use: give "
                                             "--secret-file or set ") +
                                 SecretFile::kVariable);
    }
    bool created = false;
    std::string secret = SecretFile::ReadOrCreate(settings.SecretPath(), created);
    if (created)
        log.Note("created the take-over secret file " + settings.SecretPath() + " (keep it with the database)");
    return secret;
}

FailureLimits::Allowances AllowancesOf(const Settings& settings) {
    return {settings.restoreFailuresPerAddress, settings.restoreFailuresPerIdAndAddress, settings.restoreFailuresPerId,
            settings.RestoreWindow(), static_cast<std::size_t>(settings.limiterKeys)};
}

// A number in [0, 1), from a source of each thread's own.
double UniformDraw() {
    thread_local std::mt19937_64 source{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(source);
}

int Serve(const Settings& settings) {
    AccessLog log(settings.accessLog, static_cast<std::size_t>(settings.accessLogMaxKb) * 1024);
    const std::unique_ptr<Store> store = Store::Open(settings.dbPath, settings.dbPool);
    const SecretHasher hasher(LoadSecret(settings, *store, log));
    Ranking ranking;
    WriteQueue writes(*store, hasher, ranking, settings.RankingRefresh(), log);
    const FailureLimits::Allowances allowances = AllowancesOf(settings);
    FailureLimits limits(allowances,
                         store->OpenPlayerAttempts({allowances.perId, allowances.window, allowances.maxKeys}));
    Endpoints endpoints(writes, hasher, limits, log, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    const AdInventory inventory = settings.adsDir.empty() ? AdInventory() : AdInventory::Load(settings.adsDir);
    const AdvertEndpoint adverts(inventory, UniformDraw);
    endpoints.ServeAdverts(adverts);
    if (!settings.adsDir.empty()) {
        log.Note("serving " + std::to_string(inventory.AdvertCount()) + " adverts from " + settings.adsDir);
    }
    Server server(settings, endpoints, log, *store, ranking, writes.Version());
    const std::string url = server.Listen();
    std::cout << "fuwarin-server listening on " << url << std::endl;
    log.Note("listening on " + url);
    server.Run();
    // the last writes answer connections that the server still holds
    writes.Stop();
    log.Note("stopped");
    return 0;
}

int Migrate(const std::string& db) {
    Store::Open(db, 1);
    std::cout << "fuwarin-server: the tables of the database are up to date" << std::endl;
    return 0;
}

int Copy(const std::string& from, const std::string& to) {
    if (!Store::IsPostgres(to)) throw std::runtime_error("--to wants a postgresql:// URL");
    const StoreCopy::Counts counts = StoreCopy::Run(from, to);
    std::cout << "fuwarin-server: copied " << counts.players << " profiles and " << counts.takeOvers
              << " take-over codes" << std::endl;
    return 0;
}

int Run(CLI::App& migrate, CLI::App& copy, Settings& settings, const std::string& from, const std::string& to) {
    if (migrate) return Migrate(settings.dbPath);
    if (copy) return Copy(from, to);
    if (const std::optional<std::string> problem = settings.Validate()) {
        std::cerr << "fuwarin-server: " << *problem << "\n";
        return 2;
    }
    return Serve(settings);
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App app{"fuwarin-server: the game's web server for profiles, the ranking, take-over and the time.",
                 "fuwarin-server"};
    settings.AddOptions(app);
    CLI::App& migrate = *app.add_subcommand("migrate", "Bring the database's tables up to date, then exit");
    migrate.add_option("--db", settings.dbPath, "SQLite database file or postgresql://... URL")->required();
    std::string from;
    std::string to;
    CLI::App& copy = *app.add_subcommand(
        "copy", "Copy an SQLite database, every record, code and hash, into an empty PostgreSQL one");
    copy.add_option("--from", from, "The SQLite database file")->required()->check(CLI::ExistingFile);
    copy.add_option("--to", to, "The postgresql://... URL")->required();
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Run(migrate, copy, settings, from, to);
    } catch (const std::exception& error) {
        std::cerr << "fuwarin-server: " << error.what() << "\n";
        return 1;
    }
}
