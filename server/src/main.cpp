/*
 * Turns the command line into checked settings, builds the server's parts in Serve, and blocks
 * there until the server's run ends. Rejected settings exit with 2 and an exception from Serve
 * exits with 1, both with a message on stderr.
 */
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
#include "WriteQueue.h"

using namespace fuwarin::server;

namespace {

// A configured file is only read; creating a secret is left to the path used when none is
// configured.
std::string LoadSecret(const Settings& settings, AccessLog& log) {
    if (!settings.secretFile.empty()) return SecretFile::Read(settings.secretFile);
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
    // Seeded on a thread's first draw. The engine changes with every draw, so sharing one would
    // need a lock.
    thread_local std::mt19937_64 source{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(source);
}

// The order of these locals matters: they are destroyed in reverse, and the write queue keeps
// references to ranking and log, which must outlive its thread.
int Serve(const Settings& settings) {
    // The cast comes before the multiplication, so the product is computed as size_t: 2048 KB
    // gives 2097152 bytes.
    AccessLog log(settings.accessLog, static_cast<std::size_t>(settings.accessLogMaxKb) * 1024);
    const SecretHasher hasher(LoadSecret(settings, log));
    Ranking ranking;
    // Constructing the queue already publishes a first ranking, so one is there before the server
    // listens.
    WriteQueue writes(settings.dbPath, hasher, ranking, settings.RankingRefresh(), log);
    FailureLimits limits(AllowancesOf(settings));
    Endpoints endpoints(writes, hasher, limits, log, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    // Without a directory the inventory is empty, yet the endpoint is registered all the same.
    const AdInventory inventory = settings.adsDir.empty() ? AdInventory() : AdInventory::Load(settings.adsDir);
    const AdvertEndpoint adverts(inventory, UniformDraw);
    endpoints.ServeAdverts(adverts);
    if (!settings.adsDir.empty()) {
        log.Note("serving " + std::to_string(inventory.AdvertCount()) + " adverts from " + settings.adsDir);
    }
    Server server(settings, endpoints, log, ranking, writes.Version());
    const std::string url = server.Listen();
    std::cout << "fuwarin-server listening on " << url << std::endl;
    log.Note("listening on " + url);
    server.Run();
    // the last writes answer connections that the server still holds
    writes.Stop();
    log.Note("stopped");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App app{"fuwarin-server: the game's web server for profiles, the ranking, take-over and the time.",
                 "fuwarin-server"};
    settings.AddOptions(app);
    CLI11_PARSE(app, argc, argv);
    if (const std::optional<std::string> problem = settings.Validate()) {
        std::cerr << "fuwarin-server: " << *problem << "\n";
        return 2;
    }
    // Writing to a socket that the peer has closed would otherwise end the whole process; ignored,
    // the signal leaves the write to fail with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Serve(settings);
    } catch (const std::exception& error) {
        std::cerr << "fuwarin-server: " << error.what() << "\n";
        return 1;
    }
}
