#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace eng {

// A map that keeps at most `capacity` entries and drops the least recently used one first.
// Values are destroyed when they are dropped, so they may own resources.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

    // The value for a key, marked as just used; null if absent.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        items_.splice(items_.begin(), items_, it->second);
        return &it->second->second;
    }

    Value& Insert(Key key, Value value) {
        if (auto it = index_.find(key); it != index_.end()) {
            items_.erase(it->second);
            index_.erase(it);
        }
        items_.emplace_front(std::move(key), std::move(value));
        index_.emplace(items_.front().first, items_.begin());
        while (items_.size() > capacity_) {
            index_.erase(items_.back().first);
            items_.pop_back();
        }
        return items_.front().second;
    }

    // The value that has gone unused longest (null when empty), and dropping it.
    const Value* LeastRecent() const { return items_.empty() ? nullptr : &items_.back().second; }
    void DropLeastRecent() {
        if (items_.empty()) return;
        index_.erase(items_.back().first);
        items_.pop_back();
    }

    size_t Size() const { return items_.size(); }
    void Clear() {
        index_.clear();
        items_.clear();
    }

private:
    size_t capacity_;
    std::list<std::pair<Key, Value>> items_;
    std::unordered_map<Key, typename std::list<std::pair<Key, Value>>::iterator, Hash> index_;
};

}  // namespace eng
