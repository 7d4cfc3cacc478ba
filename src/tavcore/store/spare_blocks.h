// An allocator that keeps blocks of one size when they are given back, for the next container to take.
// A long journal is freed and grown again at every large edit, and memory that the heap has handed back
// to the system costs a page fault on each page when it is next touched; a kept block is warm.
// Blocks of any other size go to the heap as usual. The store is used from one thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tavrix {

template <class T, std::size_t kBlock, std::size_t kKept>
class SpareBlockAllocator {
public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = SpareBlockAllocator<U, kBlock, kKept>;
    };

    SpareBlockAllocator() = default;
    template <class U>
    explicit SpareBlockAllocator(const SpareBlockAllocator<U, kBlock, kKept>&) {}

    T* allocate(std::size_t count) {
        std::vector<T*>& spare = Spare().blocks;
        if (count != kBlock || spare.empty())
            return std::allocator<T>().allocate(count);
        T* block = spare.back();
        spare.pop_back();
        return block;
    }

    void deallocate(T* block, std::size_t count) {
        std::vector<T*>& spare = Spare().blocks;
        if (count == kBlock && spare.size() < kKept)
            spare.push_back(block);
        else
            std::allocator<T>().deallocate(block, count);
    }

    /// How many blocks are kept now.
    static std::size_t spareCount() { return Spare().blocks.size(); }

    friend bool operator==(const SpareBlockAllocator&, const SpareBlockAllocator&) { return true; }

private:
    struct Blocks {
        std::vector<T*> blocks;
    };

    /// Never destroyed: the undo history and the store are static too, and give their blocks back as
    /// the program ends, in whatever order.
    static Blocks& Spare() {
        static Blocks& spare = *new Blocks;
        return spare;
    }
};

}  // namespace tavrix
