#include "engine/NodePath.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

namespace {
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The last name is the node's own; each earlier one names an ancestor above the one matched
// after it, at any distance, so wrappers added to a layout do not break a path. Taking the
// nearest ancestor of each name never misses a chain that exists.
bool EndsWith(const Node& node, const std::vector<std::string_view>& parts) {
    if (node.Name() != parts.back()) return false;
    const Node* n = node.Parent();
    for (auto it = std::next(parts.rbegin()); it != parts.rend(); ++it) {
        while (n && n->Name() != *it) n = n->Parent();
        if (!n) return false;
        n = n->Parent();
    }
    return true;
}

Node* Search(Node& node, const std::vector<std::string_view>& parts, bool activeOnly) {
    for (const auto& child : node.Children()) {
        if (child->IsDestroying()) continue;
        if (activeOnly && !child->ActiveInHierarchy()) continue;
        if (EndsWith(*child, parts)) return child.get();
        if (Node* found = Search(*child, parts, activeOnly)) return found;
    }
    return nullptr;
}
}  // namespace

Node* FindNodeByPathSuffix(Node& root, std::string_view path, bool activeOnly) {
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    return Search(root, parts, activeOnly);
}

}  // namespace eng
