#pragma once

#include <string_view>

namespace eng {

class Node;

// Finds the first node, in tree order, whose full path ends with `path` (names joined by
// "/", matched name by name). Nodes being destroyed are skipped. With `activeOnly`, only nodes
// that are active in the hierarchy count.
Node* FindNodeByPathSuffix(Node& root, std::string_view path, bool activeOnly = false);

}  // namespace eng
