/*
 * Gathers the objects that take part, reads them as shapes by colour, traps the closed ones
 * against each other and puts the result in place of the objects. The order of the gathered list
 * matters, for the colour that gives way must come first. The options dialog only edits the
 * parameters; the command loads them, brings them to a consistent form before any geometry is
 * read, and stores them again afterwards.
 */
#include "offset/commands/trapping.h"

#include <algorithm>

#include "boolean/commands/read_regions.h"
#include "boolean/commands/region_command.h"
#include "offset/commands/colour_shapes.h"
#include "tavcore/colors.h"
#include "tavcore/dialogs.h"
#include "tavcore/maths.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

constexpr double kNoWidth = 1e-4;

/// The objects that take part, those of the colour that gives way first.
GeoResult<std::vector<EntityHandle>> BO_CollectTrapObjects(const TrapParams& params) {
    if (params.allColours) {
        std::vector<EntityHandle> objects = ObjectsInScope(params.wholeDrawing);
        // Lower colour numbers come first and so give way; the stable sort keeps objects of one
        // colour in the order in which they were found.
        std::ranges::stable_sort(objects, {},
                                 [](EntityHandle object) { return GetColorNumber(GetObjColor(object)); });
        return objects;
    }
    // The dialog refuses equal colours too, but parameters can arrive here without having passed
    // through it.
    if (params.colourA == params.colourB)
        return GEO_BADARG;
    std::vector<EntityHandle> objects;
    for (const int number : {params.colourA, params.colourB}) {
        const EntityHandle colour = GetColorHandle(number);
        if (!Valid(colour))
            return GEO_BADARG;
        for (const EntityHandle object : MembersOf(DrawLayerOf(colour)))
            if (params.wholeDrawing || IsObjOrGroupSelected(object))
                objects.push_back(object);
    }
    return objects;
}

bool RunTrapOptions(TrapParams& params) {
    TQXGenericDialog dialog("Trapping Options");
    dialog.group("Trap");
    dialog.choice("type", params.type,
                  {"Cut back: the lower color runs on under the upper",
                   "Spread: the upper color overlaps the lower", "Knockout: no overlap"});
    dialog.length("width", "Trap width:", params.width).atLeast(0).enabledIf([&] {
        return dialog.value("type") != FieldValue(TrapType::Knockout).number;
    });
    dialog.group("Apply to");
    dialog.choice("wholeDrawing", params.wholeDrawing, {"Selected objects", "Whole drawing"});
    dialog.checkBox("allColours", "All colors", params.allColours);
    dialog.color("colourA", "Lower color:", params.colourA).enabledBy("allColours", false);
    dialog.color("colourB", "Upper color:", params.colourB).enabledBy("allColours", false);
    dialog.check([&]() -> std::optional<std::string> {
        if (dialog.value("allColours") == 0 && dialog.value("colourA") == dialog.value("colourB"))
            return "Choose two different colors.";
        return std::nullopt;
    });
    return dialog.run();
}

}  // namespace

GeoStatus BO_TrapCommand(TrapParams& params, TrapEngine engine) {
    const bool overlaps = params.type == TrapType::CutBack || params.type == TrapType::Spread;
    // A width within 0.0001 of zero counts as none: a spread of 0.00005 becomes a knockout of
    // width 0, while 0.03125 is kept. This test comes before the next, which clears the width that
    // a knockout may still hold.
    if (overlaps && EqualWithinTol(params.width, 0, kNoWidth))
        params.type = TrapType::Knockout;
    if (params.type == TrapType::Knockout)
        params.width = 0;
    params.groupMode = 1;

    const GeoResult<std::vector<EntityHandle>> objects = BO_CollectTrapObjects(params);
    if (!objects)
        return objects.status();
    GeoResult<ColourShapes> shapes = ReadColourShapes(*objects);
    if (!shapes)
        return shapes.status();
    // Open paths and slivers take no part, so objects of nothing else would only be gathered into compounds.
    if (!objects->empty() && shapes->closed.empty())
        return NoClosedRegion(*objects, GEO_NOREGION);
    // Works on the closed shapes in place. A failure returns here, before ReplaceColourShapes is
    // reached.
    if (const GeoStatus status = BO_TrapGroups(params.type, params.width, shapes->closed, engine);
        Failed(status))
        return status;
    return ReplaceColourShapes(std::move(*shapes));
}

int HF_Trapping(ToolEventRecord& event) {
    TrapParams params = LoadParams<TrapParams>();
    const GeoStatus status = RunRegionCommand(
        event, "Trapping", [&] { return BO_TrapCommand(params); }, FailureReport::ReasonOnly);
    // Stored whatever the status, so the next run and the dialog start from the type and width as
    // BO_TrapCommand left them.
    StoreParams(params);
    return static_cast<int>(status);
}

bool OPT_Trapping() {
    return EditParams<TrapParams>(RunTrapOptions);
}

}  // namespace tavrix
