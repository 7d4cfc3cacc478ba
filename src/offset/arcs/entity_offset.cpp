/*
 * Offsets an object by walking its own outlines and, for a compound, its members, and writes each
 * resulting loop to the store as a path. OffsetEntity and OffsetCompound call each other, so
 * compounds may nest, and the options settled at one level pass down to the next. The first failed
 * status ends the walk and is handed up through the levels.
 */
#include "offset/arcs/entity_offset.h"

#include "boolean/commands/read_regions.h"
#include "boolean/commands/write_regions.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"

namespace tavrix {
namespace {

GeoStatus OffsetPathEntity(const Outline& outline, EntityHandle owner, const OutlineOffset& offset) {
    const SourceElements source =
        BO_LoopToSource(BO_Obj2Path(outline), outline.closed() ? Closure::Closed : Closure::Open,
                        ZOQ_CurveTolerance(offset.distance));
    const double toLeft = BO_OutlineSide(offset, outline.counterClockwise());
    for (int ring = 1; ring <= offset.rings; ++ring) {
        const GeoResult<LoopSet> loops = BO_OffsetRing(source, offset, toLeft, ring);
        if (!loops)
            return loops.status();
        // The same tolerance that the ring's joints had. At a distance of 0.5 and a factor of
        // 0.01, ring 1 gets 0.005 and ring 3 the cap of 0.01.
        const double tolerance = ZOQ_JointTolerance(toLeft * ring, offset.factor);
        for (const RegionNode& region : BO_ResultToRegions(*loops, tolerance))
            if (const auto path = BO_WriteRegion(region, owner, DocState().newPattern); !path)
                return path.status();
    }
    return GEO_OK;
}

GeoStatus OffsetCompound(EntityHandle compound, EntityHandle owner, const OutlineOffset& offset,
                         bool inPlace) {
    // Copied before anything is written: with `inPlace` the owner could be this very compound, and
    // the loop must not meet its own results.
    const std::vector<EntityHandle> members = MembersOf(compound).toVector();
    const EntityHandle target = inPlace ? owner : CreateObj(owner, CompoundRecord{});
    if (!Valid(target))
        return GEO_STOREFAIL;
    for (const EntityHandle member : members)
        if (const GeoStatus status = OffsetEntity(member, target, offset, inPlace); Failed(status))
            return status;
    if (!inPlace && MembersOf(target).empty())
        DeleteObj(target);
    return GEO_OK;
}

}  // namespace

GeoStatus OffsetEntity(EntityHandle entity, EntityHandle owner, const OutlineOffset& offset, bool inPlace) {
    OutlineOffset own = offset;
    // Once set, the fixed side holds for everything further down, plain paths within a compound
    // included.
    own.fixedSide = !IsPathObj(entity) || offset.fixedSide;

    EditBracket edit;
    if (KindOf(entity) == EntityKind::Compound)
        if (const GeoStatus status = OffsetCompound(entity, owner, own, inPlace); Failed(status))
            return status;
    for (const Outline& outline : OwnOutlines(*ObjPtr(entity)))
        if (const GeoStatus status = OffsetPathEntity(outline, owner, own); Failed(status))
            return status;
    // Reached only on success; the early returns above leave the bracket uncommitted.
    edit.commit();
    return GEO_OK;
}

}  // namespace tavrix
