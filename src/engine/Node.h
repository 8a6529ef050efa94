#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/RoutineScheduler.h"

namespace eng {

class Renderer;

// A display object: a named node of the tree with a local transform, an active flag, per-frame
// behaviour, routines and pointer handlers. A parent owns its children and a node its routines.
// Destroy() only queues: the node is deleted at the end of the frame, after its routines have
// been stopped. A node deleted any other way stops its routines in its destructor.
class Node {
    // What the frame's update walk reads of every node, first, so the walk touches one cache
    // line of a node (with its position) before it calls the node's Update.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    bool started_ = false;
    // Started, and its Update is Node's own: the walk has nothing to do for this node.
    bool updateIdle_ = false;
    // Descendants that are not update-idle, so the walk passes by a subtree with none.
    uint32_t busyBelow_ = 0;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;

protected:
    bool updatesChildren_ = false;

public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node& operator=(const Node&) = delete;

    // --- tree ---
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const { return children_.at(index).get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Creates a child of type T at the end of the child list.
    template <class T = Node, class... Args>
    T* Add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = child.get();
        AdoptChild(std::move(child), -1);
        return raw;
    }
    Node* AdoptChild(std::unique_ptr<Node> child, int index = -1);
    // Moves this node under another parent, keeping its world position when asked to.
    void SetParent(Node* newParent, bool keepWorldPosition = false);
    // Takes this node out of its parent and hands over its ownership.
    std::unique_ptr<Node> Detach();

    // A path of child names joined by "/", relative to this node.
    Node* Find(std::string_view path) const;
    template <class T>
    T* FindAs(std::string_view path) const {
        return dynamic_cast<T*>(Find(path));
    }
    // The first node in tree order below this one (depth first) with this name.
    Node* FindDescendant(std::string_view name) const;
    // The full path from the tree's root, names joined by "/".
    std::string Path() const;
    bool IsDescendantOf(const Node* ancestor) const;

    // --- activity ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Hiding a node stops its routines and those of every node below it.
    void SetActive(bool active);
    // A child of this node was hidden (`gone` false) or destroyed or taken away (`gone` true),
    // so an owner of many children learns which without looking at them all.
    virtual void OnChildReleased(Node& /*child*/, bool /*gone*/) {}
    // Where an owner that lists its children in an order of its own (a pool) keeps this one.
    uint32_t slotInOwner = 0;

    // --- transform: layout units of the parent, position is the pivot point ---
    Vec2 position;
    Vec2 scale{1, 1};
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    float alpha = 1;    // multiplies down the tree
    bool clip = false;  // children are drawn only inside this node's rect

    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    Vec2 WorldScale() const;
    float WorldAlpha() const;
    Rect WorldRect() const { return WorldRectAt(position); }
    // The rect the node would have standing at another local position.
    Rect WorldRectAt(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;

    // --- pointer input ---
    bool raycastTarget = false;  // this node can be hit by the pointer
    bool blocksRaycasts = true;  // false: the whole subtree lets hits pass through it
    virtual bool OnPointerDown(const PointerEvent&) { return false; }
    virtual bool OnPointerUp(const PointerEvent&) { return false; }
    virtual bool OnPointerClick(const PointerEvent&) { return false; }
    virtual bool OnBeginDrag(const PointerEvent&) { return false; }
    virtual bool OnDrag(const PointerEvent&) { return false; }
    virtual bool OnEndDrag(const PointerEvent&) { return false; }
    virtual bool OnDrop(const PointerEvent&) { return false; }
    virtual bool OnScroll(const PointerEvent&) { return false; }
    // A key press; true takes it, so no node below gets it.
    virtual bool OnKey(Key, const Input&) { return false; }

    // --- life cycle ---
    // True for a node whose Update updates its children itself (a pool of many small objects
    // stepping them in one tight loop): the frame's walk does not go below it.
    bool UpdatesChildren() const { return updatesChildren_; }
    // Whether the walk must visit this node for its own sake, and whether anything below it
    // still needs a visit. An override of Update must not call Node::Update: the first call of
    // Node's own Update tells the walk that this node never needs one again.
    bool UpdateIdle() const { return updateIdle_; }
    bool BusyBelow() const { return busyBelow_ > 0; }
    virtual void Start() {}
    virtual void Update();
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Draw(Renderer&) const {}

    void Destroy();
    bool IsDestroying() const { return destroying_; }
    // Keeps the node across scene changes; it moves to the top of the tree.
    void DontDestroyOnLoad();
    bool IsPersistent() const { return persistent_; }

    // --- routines: owned by this node, stopped when it is hidden or destroyed ---
    // For a routine that lives as long as the node; nothing (0) while the node is hidden.
    RoutineId StartRoutine(Routine routine);
    // For a routine kept in a field: it also stops when the handle is dropped.
    RoutineHandle StartHeldRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    // --- templates ---
    // Copies this node and its subtree (not its routines or handlers) under parent.
    Node* Clone(Node* parent) const;

    template <class T>
    Ref<T> RefAs() {
        return Ref<T>(static_cast<T*>(this));
    }
    const std::shared_ptr<NodeLife>& Life() const { return life_; }

    // Called once before the node's first Update; the engine's frame loop calls it.
    void RunStartOnce() {
        if (started_) return;
        started_ = true;
        Start();
    }
    // The walk's rule for one node this frame: skipped when hidden or destroyed, else started
    // once, and still updated only if Start left it shown and alive.
    bool StartForUpdate() {
        if (!activeInHierarchy_ || destroying_) return false;
        RunStartOnce();
        return activeInHierarchy_ && !destroying_;
    }
    bool Started() const { return started_; }

protected:
    // Copies the node's own properties, not its place in the tree, routines or life cell.
    Node(const Node& other);
    // Subclasses that can be cloned return a copy of themselves (see ENG_CLONEABLE).
    virtual std::unique_ptr<Node> CloneSelf() const;

private:
    void RefreshActiveInHierarchy(bool parentActive);
    void MarkDestroying();
    // This node and the busy ones below it.
    uint32_t BusyWeight() const { return (updateIdle_ ? 0 : 1) + busyBelow_; }
    // Adds to (or, wrapping, takes from) the busy count of this node and every ancestor.
    void AddBusyBelow(uint32_t count);

    friend class RoutineScheduler;

    std::string name_;
    std::shared_ptr<NodeLife> life_;
    RoutineList routines_;
};

template <class T>
Ref<T>::Ref(T* node) : life_(node ? node->Life() : nullptr) {}

// Makes a subclass cloneable through its copy constructor: `ENG_CLONEABLE(Image)` in the class.
// Ref fields of a copy still point where the template's did; set them after cloning.
#define ENG_CLONEABLE(Type)                                                                                           \
protected:                                                                                                            \
    std::unique_ptr<::eng::Node> CloneSelf() const override { return std::unique_ptr<::eng::Node>(new Type(*this)); } \
                                                                                                                      \
public:

}  // namespace eng
