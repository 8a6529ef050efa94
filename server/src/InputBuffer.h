#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace fuwarin::server {

// The bytes a connection has received and not yet used up, in one block that grows as a request
// needs it and is never cleared byte by byte before a read.
class InputBuffer {
public:
    static constexpr std::size_t kInitial = 16 * 1024;

    std::string_view View() const { return {data_.get(), size_}; }
    bool Empty() const { return size_ == 0; }
    std::size_t Size() const { return size_; }

    // Room for at least `bytes` more after what is held.
    char* Spare(std::size_t bytes) {
        if (capacity_ - size_ < bytes) Grow(size_ + bytes);
        return data_.get() + size_;
    }
    std::size_t SpareSize() const { return capacity_ - size_; }
    void Commit(std::size_t bytes) { size_ += bytes; }
    // Drops the first `bytes`; a block grown for a large request goes back to its first size.
    void Consume(std::size_t bytes) {
        size_ -= bytes;
        if (size_ > 0) std::memmove(data_.get(), data_.get() + bytes, size_);
        if (size_ == 0 && capacity_ > 4 * kInitial) {
            data_.reset();
            capacity_ = 0;
        }
    }

private:
    void Grow(std::size_t needed) {
        std::size_t capacity = capacity_ ? capacity_ : kInitial;
        while (capacity < needed) capacity *= 2;
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace fuwarin::server
