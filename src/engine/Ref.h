#pragma once

#include <memory>
#include <type_traits>

namespace eng {

class Node;

// The shared cell a node clears when it dies; every Ref to the node reads it.
struct NodeLife {
    Node* node = nullptr;
};

// A weak handle to a node. It reads as gone (null) once the node has been destroyed, so a
// reference kept across frames can never reach freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* node);  // defined in Node.h
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : life_(other.life_) {}

    T* get() const { return life_ && life_->node ? static_cast<T*>(life_->node) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<NodeLife> life_;
};

}  // namespace eng
