/*
 * Checks a ring of linked nodes through strings of letters. RingOf builds a ring with one node per
 * letter, a test moves, splits or sorts the nodes, and Spelled turns the ring back into text while
 * it checks links and count, so a broken link shows even where the letters come out right. Several
 * tests put two rings into one string with a bar between them, which lets one comparison cover
 * both sides of a move.
 */
#include "geometry/ring.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

struct Letter : ListNode<Letter> {
    char value = 0;
};

Ring<Letter> RingOf(std::string_view letters) {
    Ring<Letter> ring;
    for (char letter : letters)
        ListAppend(ring, Letter{.value = letter});
    return ring;
}

/// The letters in order, once the links both ways and the count have been checked.
std::string Spelled(const Ring<Letter>& ring) {
    std::string text;
    for (const Letter& node : ring) {
        EXPECT_EQ(node.next()->previous(), &node);
        text += node.value;
    }
    EXPECT_EQ(ListNumber(ring), text.size());
    return text;
}

// Strictly less, so 'a' and 'A' are equal to the sort: neither comes before the other.
bool IgnoringCase(const Letter& a, const Letter& b) {
    return std::tolower(a.value) < std::tolower(b.value);
}

TEST(Ring, NodesKeepTheirAddressWhenTheyChangeRings) {
    Ring<Letter> from = RingOf("abc");
    Ring<Letter> to = RingOf("x");
    const Letter* a = &from.front();
    EXPECT_EQ(&ListInsertHead(to, ListRemoveHead(from)), a);
    ListInsertAfter(to, to.front(), ListRemoveTail(from));
    EXPECT_EQ(Spelled(to), "acx");

    const std::unique_ptr<Letter> last = ListRemove(from, from.front());
    EXPECT_EQ(last->next(), last.get());
    EXPECT_EQ(ListRemoveHead(from), nullptr);
}

TEST(Ring, SplitsConnectsReversesAndCopies) {
    Ring<Letter> ring = RingOf("abcde");
    const Ring<Letter> copy = ListCopy(ring);
    Ring<Letter> second = ListSplitHalf(ring);
    EXPECT_EQ(Spelled(ring) + "|" + Spelled(second), "ab|cde");
    ListReverse(second);
    // Splitting at the front takes all of "ab" and leaves `ring` empty; "edc" and "ab" then make
    // "edcab".
    ListConnect(second, ListSplit(ring, ring.front()));
    EXPECT_EQ(Spelled(ring) + "|" + Spelled(second), "|edcab");
    const Ring<Letter> vowels =
        ListRemoveIf(second, [](const Letter& node) { return node.value == 'a' || node.value == 'e'; });
    EXPECT_EQ(Spelled(vowels) + "|" + Spelled(second), "ea|dcb");
    FreeEntireList(second);
    EXPECT_EQ(Spelled(second) + "|" + Spelled(copy), "|abcde");
}

TEST(Ring, SortingKeepsTheOrderOfEqualNodes) {
    Ring<Letter> ring = RingOf("cbBaCA");
    Ring<Letter> inserted;
    // This has to run before `ring` itself is sorted, as it needs the letters in their first
    // order, 'b' ahead of 'B'.
    for (const Letter& node : ring)
        ListInsertSort(inserted, node, IgnoringCase);
    ListSort(ring, IgnoringCase);
    EXPECT_EQ(Spelled(ring), "aAbBcC");
    EXPECT_EQ(Spelled(inserted), "aAbBcC");
}

}  // namespace
}  // namespace tavrix
