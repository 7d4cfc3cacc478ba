// The Drop Shadow command: the selected objects, grown and shifted, as one new compound in a chosen colour.
// Lengths are inches. Corners are mitred, and bevelled where a mitre would reach past `kMitreLimit`.
#pragma once

#include "geometry/regions.h"
#include "tavcore/handle.h"
#include "tavcore/params.h"
#include "tavcore/tool_event.h"

namespace tavrix {

/// "The shadow" is the objects grown by the depth and then shifted.
enum class ShadowType {
    Behind = 1,       ///< The shadow less the objects.
    Merged,           ///< The shadow united with the objects.
    Tucked,           ///< The shadow less the objects shrunk by the depth.
    Relief,           ///< The shadow less the grown objects.
    Detached,         ///< Not grown but pushed away by the depth, and kept clear of the objects.
    Outlined,         ///< The shadow united with the grown objects.
    Band,             ///< A band within the edge of `Relief`.
    BandWithObjects,  ///< The same, and the objects become bands too.
};

struct DropShadowParams {
    static constexpr CommandId kCommand = CommandId::DropShadow;

    double dx = 0.125;
    double dy = -0.125;
    ShadowType type = ShadowType::Behind;
    double depth = 0.03125;
    double width = 0.03125;  ///< Of a band.
    int colour = 0;

    void describe(ParamFields& fields) {
        fields.f64(20, dx);
        fields.f64(28, dy);
        fields.i16(36, type);
        fields.f64(38, depth);
        fields.f64(48, width);
        fields.i16(56, colour);
    }
};

/// The shadow of oriented solids, before it is made a band. Its regions may overlap.
GeoResult<REGLIST> BO_ShadowOfGroup(const DropShadowParams& params, const REGLIST& solids);

/// Writes the shadow of the selection into `owner`. `params` is left with a positive depth and width.
GeoStatus BO_ShadowColourGroups(DropShadowParams& params, EntityHandle owner);

/// Returns the geometry status.
int HF_DropShadow(ToolEventRecord& event);
bool OPT_DropShadow();

}  // namespace tavrix
