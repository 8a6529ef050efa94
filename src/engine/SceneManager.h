#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {

class Node;

// Scenes by name. A load happens at the end of the frame: every node below the root that is
// not marked to survive scene changes is destroyed, then the new scene's builder runs.
class SceneManager {
public:
    using Builder = std::function<void(Node& sceneRoot)>;

    explicit SceneManager(Node& root) : root_(root) {}

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    void LoadScene(const std::string& name) { pending_ = name; }
    const std::string& ActiveScene() const { return active_; }
    Node* SceneRoot() const { return sceneRoot_; }

    // Called by the frame loop after destruction; returns true if a scene was loaded.
    bool ApplyPending();

private:
    Node& root_;
    std::map<std::string, Builder> builders_;
    std::string pending_;
    std::string active_;
    Node* sceneRoot_ = nullptr;
};

}  // namespace eng
