#pragma once

#include <string>

// The price rule of one basic training: defaultValue + level × upRate experience material.
// level names the save-record field the training raises.
struct KisoContentSet {
    std::string level;
    int defaultValue = 0;
    int upRate = 0;
};
