// The circular, doubly linked list that holds regions, loops, hits and fragments.
// A ring owns its nodes. A node keeps its address for life, also when it moves to another ring as a
// `std::unique_ptr`, so other records may point at it. Copying a ring copies its nodes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavrix {

template <class T>
class Ring;

/// The base of a ring's node type `T`. A node outside any ring is its own neighbour.
template <class T>
class ListNode {
public:
    ListNode() = default;
    /// Links belong to the node's place, not to its value.
    ListNode(const ListNode&) noexcept {}
    ListNode& operator=(const ListNode&) noexcept { return *this; }

    T* next() { return static_cast<T*>(next_); }
    const T* next() const { return static_cast<const T*>(next_); }
    T* previous() { return static_cast<T*>(previous_); }
    const T* previous() const { return static_cast<const T*>(previous_); }

private:
    friend class Ring<T>;
    ListNode* next_ = this;
    ListNode* previous_ = this;
};

template <class T>
class Ring {
    template <class Node>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Node*;
        using reference = Node&;

        Iterator() = default;
        explicit Iterator(Node* head) : node_(head), head_(head) {}
        Node& operator*() const { return *node_; }
        Node* operator->() const { return node_; }
        Iterator& operator++() {
            node_ = node_->next() == head_ ? nullptr : node_->next();
            return *this;
        }
        Iterator operator++(int) { return std::exchange(*this, std::next(*this)); }
        bool operator==(const Iterator& other) const { return node_ == other.node_; }

    private:
        Node* node_ = nullptr;
        Node* head_ = nullptr;
    };

public:
    Ring() = default;
    Ring(const Ring& other) : Ring() {
        for (const T& node : other)
            insertBefore(nullptr, std::make_unique<T>(node));
    }
    Ring(Ring&& other) noexcept { swap(other); }
    Ring& operator=(Ring other) noexcept {
        swap(other);
        return *this;
    }
    ~Ring() {
        while (head_)
            remove(*head_);
    }

    bool empty() const { return !head_; }
    std::size_t size() const { return size_; }
    T& front() { return *head_; }
    const T& front() const { return *head_; }
    T& back() { return *head_->previous(); }
    const T& back() const { return *head_->previous(); }

    /// Iteration goes once round, from the head.
    Iterator<T> begin() { return Iterator<T>(head_); }
    Iterator<T> end() { return {}; }
    Iterator<const T> begin() const { return Iterator<const T>(head_); }
    Iterator<const T> end() const { return {}; }

    /// Makes one of the ring's nodes its head; the cyclic order stays.
    void rotateTo(T& node) { head_ = &node; }

    /// With a null `place`, or the head, the node becomes the tail.
    T& insertBefore(T* place, std::unique_ptr<T> node) {
        T& added = *node.release();
        if (head_)
            exchangePredecessors(place ? *place : *head_, added);
        else
            head_ = &added;
        ++size_;
        return added;
    }

    std::unique_ptr<T> remove(T& node) {
        if (--size_ == 0)
            head_ = nullptr;
        else if (head_ == &node)
            head_ = node.next();
        exchangePredecessors(node, *node.next());
        return std::unique_ptr<T>(&node);
    }

    void connect(Ring other) {
        if (!head_)
            return swap(other);
        if (other.head_)
            exchangePredecessors(*head_, *std::exchange(other.head_, nullptr));
        size_ += other.size_;
    }

private:
    /// Joins two cycles into one, or cuts one cycle in two, just before `a` and `b`.
    static void exchangePredecessors(ListNode<T>& a, ListNode<T>& b) {
        std::swap(a.previous_->next_, b.previous_->next_);
        std::swap(a.previous_, b.previous_);
    }

    void swap(Ring& other) noexcept {
        std::swap(head_, other.head_);
        std::swap(size_, other.size_);
    }

    T* head_ = nullptr;
    std::size_t size_ = 0;
};

/// A node on its way into a ring: one taken out of a ring, or a value from which one is made.
template <class T>
struct NewNode {
    NewNode(std::unique_ptr<T> taken) : node(std::move(taken)) {}
    NewNode(T value) : node(std::make_unique<T>(std::move(value))) {}
    std::unique_ptr<T> node;
};

template <class T>
T& ListAppend(Ring<T>& ring, std::type_identity_t<NewNode<T>> added) {
    return ring.insertBefore(nullptr, std::move(added.node));
}

template <class T>
T& ListInsertHead(Ring<T>& ring, std::type_identity_t<NewNode<T>> added) {
    ring.rotateTo(ListAppend(ring, std::move(added)));
    return ring.front();
}

template <class T>
T& ListInsertAfter(Ring<T>& ring, T& place, std::type_identity_t<NewNode<T>> added) {
    return ring.insertBefore(place.next(), std::move(added.node));
}

/// Inserts before the first node that the new one is `less` than. To order many nodes use `ListSort`.
template <class T, class Less>
T& ListInsertSort(Ring<T>& ring, std::type_identity_t<NewNode<T>> added, Less less) {
    const auto place = std::ranges::find_if(ring, [&](const T& node) { return less(*added.node, node); });
    if (place == ring.begin())
        return ListInsertHead(ring, std::move(added));
    return ring.insertBefore(place == ring.end() ? nullptr : &*place, std::move(added.node));
}

/// Links all of `other` in after the tail.
template <class T>
void ListConnect(Ring<T>& ring, Ring<T>&& other) {
    ring.connect(std::move(other));
}

/// Takes a node out. It is freed unless the caller keeps the result.
template <class T>
std::unique_ptr<T> ListRemove(Ring<T>& ring, T& node) {
    return ring.remove(node);
}

/// Null when the ring is empty.
template <class T>
std::unique_ptr<T> ListRemoveHead(Ring<T>& ring) {
    return ring.empty() ? nullptr : ring.remove(ring.front());
}

template <class T>
std::unique_ptr<T> ListRemoveTail(Ring<T>& ring) {
    return ring.empty() ? nullptr : ring.remove(ring.back());
}

/// Moves the nodes that `matches` picks into a ring of their own, keeping the order in both.
template <class T, class Predicate>
Ring<T> ListRemoveIf(Ring<T>& ring, Predicate matches) {
    Ring<T> removed;
    T* node = ring.empty() ? nullptr : &ring.front();
    for (std::size_t left = ring.size(); left > 0; --left) {
        T& tested = *std::exchange(node, node->next());
        if (matches(tested))
            ListAppend(removed, ring.remove(tested));
    }
    return removed;
}

template <class T>
std::size_t ListNumber(const Ring<T>& ring) {
    return ring.size();
}

template <class T>
void ListReverse(Ring<T>& ring) {
    Ring<T> reversed;
    while (!ring.empty())
        ListInsertHead(reversed, ListRemoveHead(ring));
    ring = std::move(reversed);
}

/// Orders the nodes as inserting each with `ListInsertSort` would: equal ones keep their order.
template <class T, class Less>
void ListSort(Ring<T>& ring, Less less) {
    std::vector<T*> order;
    for (T& node : ring)
        order.push_back(&node);
    std::ranges::stable_sort(order, [&](const T* a, const T* b) { return less(*a, *b); });
    for (T* node : order)
        ListAppend(ring, ring.remove(*node));
}

/// Cuts off the nodes from `at` to the tail and returns them.
template <class T>
Ring<T> ListSplit(Ring<T>& ring, const T& at) {
    Ring<T> second;
    while (!ring.empty() && (second.empty() || &second.front() != &at))
        ListInsertHead(second, ListRemoveTail(ring));
    return second;
}

/// Cuts off the second half, which gets the odd node. A ring of fewer than two nodes stays whole.
template <class T>
Ring<T> ListSplitHalf(Ring<T>& ring) {
    return ring.size() < 2 ? Ring<T>() : ListSplit(ring, *std::next(ring.begin(), ring.size() / 2));
}

template <class T>
Ring<T> ListCopy(const Ring<T>& ring) {
    return ring;
}

template <class T>
void FreeEntireList(Ring<T>& ring) {
    ring = {};
}

}  // namespace tavrix
