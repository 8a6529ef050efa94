#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class Node;

// Scenes by name. A load happens at the end of the frame: every node below the root that is
// not marked to survive scene changes is destroyed, then the new scene is built and shown.
//
// A scene comes in two steps. `build` makes its nodes and has no effect outside them: no
// routine, sound, store write or web call. `show` starts what has an effect in time, the
// moment the scene comes on screen. So a scene can be built ahead (Prepare) while another is
// on screen, and still start on the frame it is shown exactly as one built then.
class SceneManager {
public:
    using Builder = std::function<void(Node& sceneRoot)>;
    // The hidden nodes of a built scene that its show step opens.
    using Opens = std::function<std::vector<const Node*>(const Node& sceneRoot)>;

    explicit SceneManager(Node& root);
    ~SceneManager();

    void Register(const std::string& name, Builder build, Builder show = nullptr, Opens opens = nullptr);
    bool Has(const std::string& name) const { return scenes_.count(name) > 0; }
    void LoadScene(const std::string& name) { pending_ = name; }
    const std::string& ActiveScene() const { return active_; }
    Node* SceneRoot() const { return sceneRoot_; }

    // Builds a scene now, off the tree: it is not updated, drawn or found until LoadScene puts
    // it in place. A scene prepared before replaces this one; loading another drops it.
    void Prepare(const std::string& name);
    // The prepared scene's root, if one waits.
    Node* Prepared() const { return prepared_.get(); }
    // On each frame after a Prepare, the next part of the prepared scene for the frame loop to
    // draw unseen: its root, then each node its show step will open; null once all were.
    const Node* NextToWarm();
    // Destroys the prepared scene as any scene is destroyed (a frame loop must still run).
    void DiscardPrepared();

    // Called by the frame loop after destruction; returns true if a scene was loaded.
    bool ApplyPending();

private:
    struct Steps {
        Builder build;
        Builder show;
        Opens opens;
    };
    Node* PlaceScene(const std::string& name, const Steps& steps);

    Node& root_;
    std::map<std::string, Steps> scenes_;
    std::string pending_;
    std::string active_;
    Node* sceneRoot_ = nullptr;
    std::unique_ptr<Node> prepared_;
    bool warmListed_ = false;
    std::vector<Ref<const Node>> toWarm_;  // the rest, last first
};

}  // namespace eng
