#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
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

    // The first idle element in creation order switched on, or a new copy of the template
    // while below the cap; null at the cap with every element in use.
    E* GetInstance() {
        if (E* element = FirstIdle()) {
            element->SetActive(true);
            OnTaken(element->slotInOwner);
            return element;
        }
        if (static_cast<int>(pooledObjectList.size()) >= maxCount || !objectTemplate) return nullptr;
        auto* copy = static_cast<E*>(objectTemplate->Clone(this));
        copy->SetActive(true);
        copy->slotInOwner = static_cast<uint32_t>(pooledObjectList.size());
        pooledObjectList.emplace_back(copy);
        if (pooledObjectList.size() > idle_.size() * 64) idle_.push_back(0);
        OnTaken(copy->slotInOwner);
        return copy;
    }

    // Destroys idle elements until at most `max` remain tracked; elements in use stay.
    void RemoveObject(int max) {
        Reindex();
        if (max >= static_cast<int>(pooledObjectList.size())) return;
        int excess = static_cast<int>(pooledObjectList.size()) - max;
        for (const auto& ref : pooledObjectList) {
            if (excess <= 0) break;
            E* element = ref.get();
            if (!element || element->ActiveSelf()) continue;
            element->Destroy();
            --excess;
        }
        Reindex();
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
        Reindex();
        for (auto& ref : pooledObjectList) ref->SetActive(false);
        for (const auto& child : this->Children()) {
            const bool tracked = std::any_of(pooledObjectList.begin(), pooledObjectList.end(),
                                             [&child](const eng::Ref<E>& ref) { return ref.get() == child.get(); });
            if (!tracked) child->Destroy();
        }
    }

    void OnChildReleased(eng::Node& child, bool gone) override {
        const size_t slot = child.slotInOwner;
        const bool tracked = slot < pooledObjectList.size() && pooledObjectList[slot].get() == &child;
        if (!tracked) return;
        if (gone) {
            listChanged_ = true;
        } else {
            idle_[slot / 64] |= uint64_t{1} << (slot % 64);
        }
        OnReleased(slot);
    }

protected:
    // For a pool that keeps data of its own slot by slot (the bullets' flights): an element
    // switched on, one hidden or gone, and after a renumbering the old slot of each new one.
    virtual void OnTaken(size_t /*slot*/) {}
    virtual void OnReleased(size_t /*slot*/) {}
    virtual void OnRenumbered(const std::vector<size_t>& /*oldSlots*/) {}

private:
    // The lowest idle slot from the bits the releases set; an element switched on again by
    // someone else only has its stale bit cleared.
    E* FirstIdle() {
        if (listChanged_) Reindex();
        for (size_t word = 0; word < idle_.size(); ++word) {
            while (idle_[word] != 0) {
                const size_t slot = word * 64 + static_cast<size_t>(std::countr_zero(idle_[word]));
                idle_[word] &= idle_[word] - 1;
                E* element = pooledObjectList[slot].get();
                if (!element->ActiveSelf()) return element;
            }
        }
        return nullptr;
    }

    // After elements were destroyed or moved away: drops them, numbers the rest again and
    // reads which are idle.
    void Reindex() {
        listChanged_ = false;
        std::vector<size_t> oldSlots;
        for (size_t slot = 0; slot < pooledObjectList.size(); ++slot) {
            const eng::Ref<E>& ref = pooledObjectList[slot];
            if (!ref || ref->IsDestroying() || ref->Parent() != this) continue;
            if (oldSlots.size() != slot) pooledObjectList[oldSlots.size()] = std::move(pooledObjectList[slot]);
            oldSlots.push_back(slot);
        }
        const bool dropped = oldSlots.size() != pooledObjectList.size();
        pooledObjectList.resize(oldSlots.size());
        idle_.assign((pooledObjectList.size() + 63) / 64, 0);
        for (size_t slot = 0; slot < pooledObjectList.size(); ++slot) {
            E* element = pooledObjectList[slot].get();
            element->slotInOwner = static_cast<uint32_t>(slot);
            if (!element->ActiveSelf()) idle_[slot / 64] |= uint64_t{1} << (slot % 64);
        }
        if (dropped) OnRenumbered(oldSlots);
    }

    void StartTrimming() {
        if (!trimming_.Running()) trimming_ = this->StartHeldRoutine(RemoveObjectCheck());
    }
    void StopTrimming() { trimming_.Stop(); }

    int interval_ = 3;
    eng::RoutineHandle trimming_;
    // Bit i stands for pooledObjectList[i] handed back; set by OnChildReleased.
    std::vector<uint64_t> idle_;
    bool listChanged_ = false;
};
