// A sequence that grows by whole chunks: its elements never move, and growing never copies them.
// Chunks double from the first size up to the largest, so a short list stays small and a long one
// costs one allocation per largest chunk, small enough for the heap to reuse after it is freed.
// The chunks are allocated as whole blocks of their size, so an allocator can keep the largest ones.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace tavrix {

template <class T, std::size_t kFirstChunk, std::size_t kLargestChunk, class Allocator = std::allocator<T>>
class ChunkedList {
    static_assert(std::has_single_bit(kFirstChunk) && std::has_single_bit(kLargestChunk) &&
                  kFirstChunk <= kLargestChunk);

public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](std::size_t index) {
        const Place place = placeOf(index);
        return chunks_[place.chunk][place.offset];
    }
    const T& operator[](std::size_t index) const {
        const Place place = placeOf(index);
        return chunks_[place.chunk][place.offset];
    }
    T& back() { return chunks_.back().back(); }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (chunks_.empty() || chunks_.back().size() == chunkSize(chunks_.size() - 1)) {
            const std::size_t capacity = chunkSize(chunks_.size());
            chunks_.emplace_back().reserve(capacity);
        }
        ++size_;
        return chunks_.back().emplace_back(std::forward<Args>(args)...);
    }

    /// Drops the elements from `size` on.
    void truncate(std::size_t size) {
        assert(size <= size_);
        for (; size_ > size; --size_) {
            chunks_.back().pop_back();
            if (chunks_.back().empty())
                chunks_.pop_back();
        }
    }

    void clear() {
        chunks_.clear();
        size_ = 0;
    }

    /// Gives back what the last chunk has spare, which in a short list is most of what it has spare.
    void shrinkToFit() {
        if (!chunks_.empty())
            chunks_.back().shrink_to_fit();
    }

    /// Visits the elements from `start` on, last first.
    template <class Visit>
    void forEachBackwardFrom(std::size_t start, Visit visit) {
        for (std::size_t index = size_; index > start; --index)
            visit((*this)[index - 1]);
    }

    template <class Visit>
    void forEach(Visit visit) {
        for (Chunk& chunk : chunks_)
            for (T& element : chunk)
                visit(element);
    }

private:
    struct Place {
        std::size_t chunk;
        std::size_t offset;
    };

    /// How many chunks double before they reach the largest size, and how much those hold.
    static constexpr std::size_t kGrowingChunks = std::bit_width(kLargestChunk / kFirstChunk) - 1;
    static constexpr std::size_t kHeldByGrowing = kLargestChunk - kFirstChunk;

    static constexpr std::size_t chunkSize(std::size_t chunk) {
        return chunk < kGrowingChunks ? kFirstChunk << chunk : kLargestChunk;
    }

    static Place placeOf(std::size_t index) {
        if (index >= kHeldByGrowing) {
            const std::size_t beyond = index - kHeldByGrowing;
            return {kGrowingChunks + beyond / kLargestChunk, beyond % kLargestChunk};
        }
        // Chunk c starts at kFirstChunk * (2^c - 1).
        const std::size_t chunk = std::bit_width(index / kFirstChunk + 1) - 1;
        return {chunk, index - kFirstChunk * ((std::size_t{1} << chunk) - 1)};
    }

    using Chunk = std::vector<T, Allocator>;

    std::vector<Chunk> chunks_;
    std::size_t size_ = 0;
};

}  // namespace tavrix
