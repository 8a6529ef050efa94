#include "engine/SceneManager.h"

#include "engine/Node.h"

namespace eng {

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::ApplyPending() {
    if (pending_.empty()) return false;
    std::string name = std::move(pending_);
    pending_.clear();
    auto it = builders_.find(name);
    if (it == builders_.end()) return false;
    for (const auto& child : root_.Children()) {
        if (!child->IsPersistent()) child->Destroy();
    }
    active_ = name;
    sceneRoot_ = root_.Add<Node>(name);
    it->second(*sceneRoot_);
    return true;
}

}  // namespace eng
