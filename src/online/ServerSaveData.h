#pragma once

#include <string>

// One take-over record as the server sends it; only savedata is used.
struct ServerSaveData {
    std::string pass;
    std::string savedata;
    std::string version;
};
