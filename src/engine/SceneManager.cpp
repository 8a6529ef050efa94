/*
 * Keeps each scene's steps by name and swaps scenes under the root. LoadScene only stores a name;
 * ApplyPending consumes it, destroys the root's non-persistent children, places the new scene and
 * then runs its show step. Placing adopts the tree Prepare built under that name, or else discards
 * any prepared one and builds afresh.
 */
#include "engine/SceneManager.h"

#include "engine/Node.h"

namespace eng {

SceneManager::SceneManager(Node& root) : root_(root) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder build, Builder show, Opens opens) {
    scenes_[name] = {std::move(build), std::move(show), std::move(opens)};
}

void SceneManager::Prepare(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    DiscardPrepared();
    prepared_ = std::make_unique<Node>(name);
    warmListed_ = false;
    toWarm_.clear();
    it->second.build(*prepared_);
}

const Node* SceneManager::NextToWarm() {
    if (!prepared_) return nullptr;
    if (!warmListed_) {
        warmListed_ = true;
        if (const Opens& opens = scenes_.at(prepared_->Name()).opens) {
            // Inserting at the front reverses the list, so pop_back hands nodes out in the order
            // `opens` gave them: A, B, C is kept as C, B, A.
            for (const Node* node : opens(*prepared_)) toWarm_.insert(toWarm_.begin(), node);
        }
        return prepared_.get();
    }
    while (!toWarm_.empty()) {
        const Node* node = toWarm_.back().get();
        toWarm_.pop_back();
        if (node) return node;
    }
    return nullptr;
}

void SceneManager::DiscardPrepared() {
    // Under the root for its last frame, so it goes the way of every destroyed node.
    if (prepared_) root_.AdoptChild(std::move(prepared_))->Destroy();
}

bool SceneManager::ApplyPending() {
    if (pending_.empty()) return false;
    // Emptied before any step runs, so a LoadScene made by build or show stays queued for the next
    // call.
    std::string name = std::move(pending_);
    pending_.clear();
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return false;
    for (const auto& child : root_.Children()) {
        if (!child->IsPersistent()) child->Destroy();
    }
    active_ = name;
    sceneRoot_ = PlaceScene(name, it->second);
    if (it->second.show) it->second.show(*sceneRoot_);
    return true;
}

Node* SceneManager::PlaceScene(const std::string& name, const Steps& steps) {
    if (prepared_ && prepared_->Name() == name) return root_.AdoptChild(std::move(prepared_));
    DiscardPrepared();
    Node* scene = root_.Add<Node>(name);
    steps.build(*scene);
    return scene;
}

}  // namespace eng
