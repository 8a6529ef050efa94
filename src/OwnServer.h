#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

// The game's own fuwarin-server on a free loopback port, for a player who has set no server:
// its database and log in the player's data folder, started and answering before the game
// opens, stopped when this object goes. A server that does not start leaves the url empty and
// the game plays offline.
class OwnServer {
public:
    // The server program gameBinary's folder holds (or its server/ folder in a build), else
    // the one on PATH; its files in dataFolder; the house adverts of adsFolder when there is one.
    OwnServer(const std::string& gameBinary, const std::string& dataFolder, const std::string& adsFolder = "");
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    // For the window game: when serverUrl is empty, starts the game's own server with its files
    // in dataFolder and points serverUrl at it. Null when an address was set or the start failed
    // (which it reports on standard error: the game then plays offline).
    static std::unique_ptr<OwnServer> StartUnlessSet(std::string& serverUrl, const std::string& gameBinary,
                                                     const std::string& dataFolder, const std::string& adsFolder = "");

    // "http://127.0.0.1:PORT" once the server answers; empty otherwise.
    const std::string& Url() const { return url_; }
    const std::string& Error() const { return error_; }

    // The seconds a start may take before the game gives up on it.
    static constexpr int kStartTimeoutMs = 5000;

private:
    void Start(const std::string& program, const std::string& dataFolder, const std::string& adsFolder);
    void Stop();

    pid_t pid_ = -1;
    std::string url_;
    std::string error_;
};
