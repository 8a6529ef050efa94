#pragma once

#include <string_view>

namespace eng {

class Node;

// Finds the first node, in tree order, named as the last name of `path` (names joined by
// "/") whose ancestors hold the earlier names in that order, not necessarily as direct
// parents: "NamePanel/inputField" finds "NamePanel/box/inputField". Nodes being destroyed are skipped. With
// `activeOnly`, only nodes that are active in the hierarchy count.
Node* FindNodeByPathSuffix(Node& root, std::string_view path, bool activeOnly = false);

}  // namespace eng
