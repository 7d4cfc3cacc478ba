// Drawings of format 2.5, packed by hand node by node.
#pragma once

#include <vector>

#include "support/hand_packed.h"

namespace tavrix::test {

/// It starts with the colour "Gold" and an empty draw layer of it.
class OldDrawing {
public:
    static constexpr int kLayerObjects = 25;

    OldDrawing() : nodes_(26, std::string(54, '\0')) {
        link(1, 0, 23).link(20, 0, 24).link(24, 10, kLayerObjects).link(24, 46, 23);
        set(23, 4, HandPacked().byte(2)).set(23, 14, HandPacked().raw("Gold"));
        set(23, 46, HandPacked().i16(255).i16(200).i16(0));
    }

    OldDrawing& set(int node, std::size_t offset, const HandPacked& value) {
        nodes_.at(node).replace(offset, value.bytes().size(), value.bytes());
        return *this;
    }

    OldDrawing& link(int node, std::size_t offset, int target) {
        return set(node, offset, HandPacked().i16(target));
    }

    /// A node that holds `content` from its fifth byte on.
    int data(const HandPacked& content = HandPacked(), int next = 0) {
        nodes_.emplace_back(54, '\0');
        const int node = static_cast<int>(nodes_.size()) - 1;
        link(node, 0, next).set(node, 4, content);
        return node;
    }

    int object(int type, std::initializer_list<double> values, int linked = 0, int subtype = 0,
               int pattern = 0) {
        const int node = data(HandPacked().byte(subtype).byte(pattern));
        set(node, 2, HandPacked().byte(type))
            .link(node, 10, linked)
            .set(node, 14, HandPacked().reals(values));
        return node;
    }

    /// Hangs the members on `head`, and gives that.
    int chain(int head, const std::vector<int>& members) {
        int previous = head;
        for (int member : members) {
            link(previous, 0, member);
            previous = member;
        }
        return head;
    }

    int container(int subtype, const std::vector<int>& children, int pattern = 0) {
        return object(11, {0, 0, 1, 1}, chain(data(), children), subtype, pattern);
    }

    /// By default with a tag to be passed over and a page of 30 x 20.
    std::string file(
        const HandPacked& tags =
            HandPacked().i16(7).i16(6).i16(0).i16(210).i16(38).reals({0, 0, 30, 20}).i16(0)) const {
        HandPacked packed;
        packed.i16(5).i16(0).i16(25000).i32(0).byte(0x81).byte(0).i16(0).i32(0);
        packed.i16(3).i16(static_cast<int>(nodes_.size())).i16(54).raw(std::string(6, '\0')).raw("---");
        packed.raw(tags.bytes()).i16(-1).i16(0);
        for (const std::string& node : nodes_)
            packed.raw(node);
        return packed.bytes();
    }

private:
    std::vector<std::string> nodes_;
};

}  // namespace tavrix::test
