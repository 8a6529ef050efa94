#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataChecker.h"

namespace eng {
class Resources;
}

// Checks that every picture and sound clip the tables and the layout data name exists and
// decodes, so a missing file is found before the game draws a blank frame or plays silence.
class MediaChecker {
public:
    explicit MediaChecker(const eng::Resources& resources) : resources_(resources) {}

    std::vector<DataChecker::Fault> Run();

private:
    // Resource path → the data files that name it.
    using Named = std::map<std::string, std::set<std::string>>;

    void CollectFromTables();
    void CollectFromLayout();
    void Collect(const std::string& name, const std::string& namedBy);
    void CheckPicture(const std::string& name, const std::set<std::string>& namedBy);
    void CheckClip(const std::string& name, const std::set<std::string>& namedBy);
    void Report(const std::string& name, const std::string& problem, const std::set<std::string>& namedBy);

    const eng::Resources& resources_;
    Named pictures_;
    Named clips_;
    std::vector<DataChecker::Fault> faults_;
};
