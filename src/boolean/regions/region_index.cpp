/*
 * Boxes and pointers are both gathered in list order, so a number that the tree returns picks the
 * region with that box.
 */
#include "boolean/regions/region_index.h"

namespace tavrix {
namespace {

std::vector<Box> BoxesOf(const REGLIST& list) {
    std::vector<Box> boxes;
    for (const RegionNode& region : list)
        boxes.push_back(region.box);
    return boxes;
}

}  // namespace

RegionIndex::RegionIndex(REGLIST& list) : tree_(BoxTree::bySpace(BoxesOf(list))) {
    for (RegionNode& region : list)
        regions_.push_back(&region);
}

}  // namespace tavrix
