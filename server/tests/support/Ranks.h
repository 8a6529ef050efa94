#pragma once

#include <map>
#include <string>

class HttpClient;

// The ranking as the server answers it now: each shown id with its rank.
std::map<std::string, int> RanksById(HttpClient& client);
