#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/TimedStepGroup.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Routine.h"

// Reuses short-lived screen objects: an element is in use while it is active and goes back to
// the pool by hiding itself. The pool grows up to maxCount and, every `Interval` seconds of
// game time, destroys idle elements beyond prepareCount.
//
// The template is owned here, outside the tree, so clearing the pool's children (the end of a
// battle) never takes the template with it.
//
// Elements with a `Step(seconds)` (bullets, damage numbers) are stepped by the pool in one
// loop rather than one visit of the frame's walk each. Both the steps and the trimming follow
// the pool's `timeSource` (the battle's clock), or the process clock without one.
//
// Hiding the pool hands every element back: what was in flight when a battle closed does not
// resume in the next one, and the pool keeps the elements it made instead of making more.
class TimedPoolNode : public eng::Node {
public:
    using eng::Node::Node;
    std::shared_ptr<const eng::TimeSource> timeSource;
};
template <class E>
struct ObjectPoolBase {
    using type = TimedPoolNode;
};
template <eng::Steppable E>
struct ObjectPoolBase<E> {
    using type = TimedStepGroup<E>;
};

template <class E>
class ObjectPool : public ObjectPoolBase<E>::type {
    using Base = typename ObjectPoolBase<E>::type;

public:
    explicit ObjectPool(std::string name) : Base(std::move(name)) {}

    std::unique_ptr<E> objectTemplate;
    int maxCount = 100;
    int prepareCount = 0;
    std::vector<eng::Ref<E>> pooledObjectList;

    int Interval() const { return interval_; }
    void SetInterval(int value) {
        if (value == interval_) return;
        interval_ = value;
        StopTrimming();
        if (interval_ > 0) StartTrimming();
    }

    // An element parented under the pool itself.
    E* GetInstance() { return GetInstance(this); }

    // The first idle element switched on, or a new copy of the template while below the cap;
    // null at the cap with every element in use. Destroyed elements are dropped first.
    E* GetInstance(eng::Node* parent) {
        const size_t idle = FirstIdle();
        if (idle < pooledObjectList.size()) {
            E* element = pooledObjectList[idle].get();
            element->SetActive(true);
            scanFrom_ = idle + 1;
            return element;
        }
        if (static_cast<int>(pooledObjectList.size()) >= maxCount || !objectTemplate) return nullptr;
        auto* copy = static_cast<E*>(objectTemplate->Clone(this));
        copy->SetActive(true);
        if (parent != this) {
            copy->SetParent(parent, true);
            elementsElsewhere_ = true;
        }
        pooledObjectList.emplace_back(copy);
        scanFrom_ = pooledObjectList.size();
        return copy;
    }

    // Destroys idle elements until at most `max` remain tracked; elements in use stay.
    void RemoveObject(int max) {
        DropDestroyed();
        scanFrom_ = 0;
        if (max >= static_cast<int>(pooledObjectList.size())) return;
        int excess = static_cast<int>(pooledObjectList.size()) - max;
        auto snapshot = pooledObjectList;
        for (auto& ref : snapshot) {
            if (excess <= 0) break;
            E* element = ref.get();
            if (!element || element->ActiveSelf()) continue;
            std::erase(pooledObjectList, ref);
            element->Destroy();
            --excess;
        }
    }

    eng::Routine RemoveObjectCheck() {
        for (;;) {
            RemoveObject(prepareCount);
            co_await eng::Wait(static_cast<float>(interval_), this->timeSource);
        }
    }

    void Start() override {
        if (interval_ > 0) StartTrimming();
    }
    void OnEnable() override {
        if (this->Started() && interval_ > 0) StartTrimming();
    }
    void OnDisable() override { ReturnAll(); }

    // Every element back to idle; children the pool does not track are destroyed.
    void ReturnAll() {
        DropDestroyed();
        for (auto& ref : pooledObjectList) ref->SetActive(false);
        for (const auto& child : this->Children()) {
            const bool tracked = std::any_of(pooledObjectList.begin(), pooledObjectList.end(),
                                             [&child](const eng::Ref<E>& ref) { return ref.get() == child.get(); });
            if (!tracked) child->Destroy();
        }
        scanFrom_ = 0;
    }

private:
    // Elements are only released by being hidden, destroyed or moved away, each of which the
    // pool sees in its ChildReleases(). While that count stands, every element before
    // scanFrom_ is still alive and in use, so a burst of takes does not rescan the list.
    size_t FirstIdle() {
        if (elementsElsewhere_ || this->ChildReleases() != releasesSeen_) {
            DropDestroyed();
            scanFrom_ = 0;
            releasesSeen_ = this->ChildReleases();
        }
        size_t i = scanFrom_;
        while (i < pooledObjectList.size() && pooledObjectList[i]->ActiveSelf()) ++i;
        scanFrom_ = i;
        return i;
    }

    void DropDestroyed() {
        std::erase_if(pooledObjectList, [](const eng::Ref<E>& ref) { return !ref || ref->IsDestroying(); });
    }

    void StartTrimming() {
        if (!trimming_.Running()) trimming_ = this->StartHeldRoutine(RemoveObjectCheck());
    }
    void StopTrimming() { trimming_.Stop(); }

    int interval_ = 3;
    eng::RoutineHandle trimming_;
    size_t scanFrom_ = 0;
    uint32_t releasesSeen_ = 0;
    bool elementsElsewhere_ = false;
};
