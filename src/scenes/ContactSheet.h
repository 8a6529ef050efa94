#pragma once

#include <string>
#include <vector>

namespace eng {
class Node;
}

// A scene that lays out every picture of some resource folders in a labelled grid, so the
// art can be looked at as the game draws it: `fuwarin --scene CharacterSheet screenshot`.
class ContactSheet {
public:
    static void BuildCharacters(eng::Node& scene);
    static void BuildEffects(eng::Node& scene);

private:
    static void Build(eng::Node& scene, const std::vector<std::string>& folders, int columns);
};
