/*
 * Keeps the node tree consistent while nodes are added, moved, hidden, copied and destroyed. Each
 * structural change updates three things together: the owning child list, the parent pointer and
 * the busy counts of all ancestors, which let the frame's walk pass by idle subtrees. Visibility
 * is cached per node and pushed down from the parent, while world position, scale and alpha are
 * worked out on demand by climbing to the root. Destroy only marks a subtree and queues its top
 * node; lookups skip marked nodes until they are deleted.
 */
#include "engine/Node.h"

#include <algorithm>
#include <utility>

#include "engine/App.h"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)), life_(std::make_shared<NodeLife>()) { life_->node = this; }

// The started, idle and busy fields keep their defaults, so a copy gets its own Start and counts
// as busy when adopted. It needs a life cell of its own, or references to the template would
// follow the copy.
Node::Node(const Node& other)
    : activeSelf_(other.activeSelf_),
      position(other.position),
      scale(other.scale),
      size(other.size),
      pivot(other.pivot),
      alpha(other.alpha),
      clip(other.clip),
      raycastTarget(other.raycastTarget),
      blocksRaycasts(other.blocksRaycasts),
      name_(other.name_),
      life_(std::make_shared<NodeLife>()) {
    life_->node = this;
}

Node::~Node() {
    // Cleared first, so that holders of the shared life cell no longer reach this node while it is
    // being torn down.
    life_->node = nullptr;
    destroying_ = true;  // so that nothing starts a routine on it from here on
    RoutineScheduler::Release(std::exchange(routines_, {}));
    // Children die first, deepest last-in first, while their parent is still whole.
    while (!children_.empty()) {
        children_.pop_back();
    }
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = SiblingIndex();
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index counts positions after this node was taken out: moving A to 2 in A B C D gives B C
    // A D. Negative or too large values mean the end.
    int to = (index < 0 || index > static_cast<int>(siblings.size())) ? static_cast<int>(siblings.size()) : index;
    siblings.insert(siblings.begin() + to, std::move(self));
}

// The child must be non-null and already out of its former parent. It is linked before its active
// state is refreshed, so OnEnable and OnDisable see it in place. A new node starts out as active,
// so adoption under a shown parent calls no OnEnable, but under a hidden one it calls OnDisable.
Node* Node::AdoptChild(std::unique_ptr<Node> child, int index) {
    Node* raw = child.get();
    raw->parent_ = this;
    AddBusyBelow(raw->BusyWeight());
    if (index < 0 || index > ChildCount()) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    raw->RefreshActiveInHierarchy(activeInHierarchy_);
    return raw;
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // The parent hears of the loss when the child is out of its list but still points to it.
    parent_->OnChildReleased(*this, true);
    // Unsigned wrap-around subtracts: a count of 5 plus (0 - 2) becomes 3. This must come before
    // parent_ is cleared, as the ancestors are reached through it.
    parent_->AddBusyBelow(0 - BusyWeight());
    parent_ = nullptr;
    return self;
}

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
    // Moving a node below itself would form a cycle that owns itself, so that is refused. A root
    // is refused too, since Detach has no owner to take it from.
    if (!newParent || newParent == parent_ || newParent == this || newParent->IsDescendantOf(this) || !parent_) return;
    Vec2 world = WorldPosition();
    // Detach leaves the cached active state alone, so a move between two shown parents stops no
    // routines and calls no enable hooks.
    newParent->AdoptChild(Detach());
    if (keepWorldPosition) SetWorldPosition(world);
}

void Node::DontDestroyOnLoad() {
    persistent_ = true;
    if (App::Exists() && parent_ && parent_ != &App::Get().Root()) SetParent(&App::Get().Root(), true);
}

// An empty path gives this node. Only the first live child of each name is followed, with no
// return to a later sibling of the same name.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Node* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name_ == head && !child->destroying_) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<Node*>(node);
}

Node* Node::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->destroying_) continue;
        if (child->name_ == name) return child.get();
        if (Node* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    if (!parent_) return name_;
    std::string prefix = parent_->Path();
    return prefix.empty() ? name_ : prefix + "/" + name_;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p == ancestor) return true;
    }
    return false;
}

void Node::Update() {
    // Before Start the node must still be visited, so it is not marked idle. Marking it once keeps
    // its weight from being subtracted twice.
    if (!started_ || updateIdle_) return;
    updateIdle_ = true;
    if (parent_) parent_->AddBusyBelow(0 - 1u);
}

void Node::AddBusyBelow(uint32_t count) {
    for (Node* node = this; node; node = node->parent_) node->busyBelow_ += count;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The parent is told before routines stop and OnDisable runs.
    if (!active && parent_) parent_->OnChildReleased(*this, false);
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged node ends the descent, because its children were already computed from the same
    // value. A child hidden by its own flag thus stays hidden when its parent is shown.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    if (now) {
        OnEnable();
    } else {
        StopAllRoutines();
        OnDisable();
    }
    // Indexing, not iterators, because a hook may add children and make the vector reallocate.
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshActiveInHierarchy(now);
    }
}

Vec2 Node::WorldScale() const {
    Vec2 s = scale;
    for (const Node* p = parent_; p; p = p->parent_) s = s * p->scale;
    return s;
}

// The offset is scaled by the ancestors, not by the node's own scale: under a root at x 100 with
// scale 2, a child at x 10 stands at 120.
Vec2 Node::WorldPosition() const {
    if (!parent_) return position;
    return parent_->WorldPosition() + position * parent_->WorldScale();
}

void Node::SetWorldPosition(Vec2 world) { position = parent_ ? parent_->WorldToLocal(world) : world; }

Vec2 Node::WorldToLocal(Vec2 world) const {
    Vec2 s = WorldScale();
    Vec2 origin = WorldPosition();
    // An axis scaled to zero has no inverse, so it gives 0.
    return {s.x != 0 ? (world.x - origin.x) / s.x : 0, s.y != 0 ? (world.y - origin.y) / s.y : 0};
}

float Node::WorldAlpha() const {
    float a = alpha;
    for (const Node* p = parent_; p; p = p->parent_) a *= p->alpha;
    return a;
}

Rect Node::WorldRectAt(Vec2 local) const {
    Vec2 s = WorldScale();
    Vec2 p = parent_ ? parent_->WorldPosition() + local * parent_->WorldScale() : local;
    Vec2 extent = size * s;
    // A mirrored node has negative scale but still needs a positive size: width 40 at scale -1, x
    // 100 and pivot 0.5 gives a rect from 80 to 120.
    float w = std::abs(extent.x);
    float h = std::abs(extent.y);
    return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
}

void Node::Destroy() {
    // Descendants are marked along with their top node, so destroying one of them afterwards
    // neither queues it nor notifies its parent.
    if (destroying_) return;
    MarkDestroying();
    if (parent_) parent_->OnChildReleased(*this, true);
    if (App::Exists()) {
        App::Get().QueueDestroy(this);
    }
}

void Node::MarkDestroying() {
    destroying_ = true;
    for (auto& child : children_) child->MarkDestroying();
}

RoutineId Node::StartRoutine(Routine routine) {
    if (!activeInHierarchy_ || destroying_) return 0;
    return App::Get().routines.Start(*this, std::move(routine));
}

RoutineHandle Node::StartHeldRoutine(Routine routine) { return RoutineHandle(*this, StartRoutine(std::move(routine))); }

void Node::StopRoutine(RoutineId id) {
    for (auto& entry : routines_) {
        if (entry->id == id) entry->Stop();
    }
}

void Node::StopAllRoutines() {
    for (auto& entry : routines_) entry->Stop();
}

bool Node::IsRoutineRunning(RoutineId id) const {
    // A stopped routine can still be in the list, so its dead flag is checked as well.
    return std::any_of(routines_.begin(), routines_.end(), [id](const auto& e) { return e->id == id && !e->dead; });
}

// The copy constructor is protected, which std::make_unique could not reach. A subclass that
// inherits this version is copied as a plain Node.
std::unique_ptr<Node> Node::CloneSelf() const { return std::unique_ptr<Node>(new Node(*this)); }

Node* Node::Clone(Node* parent) const {
    auto copy = CloneSelf();
    for (const auto& child : children_) {
        if (child->destroying_) continue;
        auto childCopy = child->Clone(nullptr);
        copy->AdoptChild(std::unique_ptr<Node>(childCopy));
    }
    // Without a parent the caller owns the returned pointer, as the recursive call above does.
    // With one, the subtree is complete before it joins the tree.
    if (!parent) return copy.release();
    return parent->AdoptChild(std::move(copy));
}

}  // namespace eng
