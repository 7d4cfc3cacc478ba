/*
 * Every way of adding members goes through one linear search by key, which appends a group when
 * none is found, so a list built here from nothing holds each key once, in the order in which the
 * keys first came.
 */
#include "boolean/regions/key_groups.h"

#include "boolean/regions/region_tree.h"

namespace tavrix {

RegionNode& BO_KeyGroup(REGLIST& groups, std::uint32_t key) {
    const auto found = std::ranges::find(groups, key, &RegionNode::key);
    return found != groups.end() ? *found : ListAppend(groups, RegionNode{.key = key});
}

void BO_AddToKeyGroup(NewNode<RegionNode> region, REGLIST& groups) {
    REGLIST& members = BO_KeyGroup(groups, region.node->key).children;
    ListAppend(members, std::move(region));
}

void BO_AddRingToKeyGroup(REGLIST members, std::uint32_t key, REGLIST& groups) {
    // The look-up would append a group even for nothing, so an empty ring must stop here.
    if (!members.empty())
        ListConnect(BO_KeyGroup(groups, key).children, std::move(members));
}

void BO_MergeKeyGroups(REGLIST added, REGLIST& groups) {
    for (RegionNode& group : added)
        BO_AddRingToKeyGroup(std::move(group.children), group.key, groups);
}

REGLIST BO_SplitOpenGroups(REGLIST& groups) {
    REGLIST openGroups;
    for (RegionNode& group : groups)
        BO_AddRingToKeyGroup(BO_SplitOpenTree(group.children), group.key, openGroups);
    // Runs after the loop, as a group may only become empty once its open members are out.
    ListRemoveIf(groups, [](const RegionNode& group) { return group.children.empty(); });
    return openGroups;
}

}  // namespace tavrix
