/*
 * Builds three dialogs from named fields, each starting from a value that the caller passes in,
 * and returns what the dialog's run answers. Rules between fields look the others up by name, so a
 * name must match wherever it is read or used to enable another field.
 */
#include "tavcore/dialogs.h"
#include "tavcore/plot_dialogs.h"

namespace tavrix {
namespace {

/// Far more than any real knife has.
constexpr double kLargestKnifeOffset = 0.5;

}  // namespace

bool RunDeviceOptionsDialog(PanelSetupRecord& setup) {
    TQXGenericDialog dialog("Plotter Options");
    dialog.group("Knife");
    dialog.integer("passes", "&Passes:", setup.passes).range(1, kMaxPlotPasses);
    dialog.checkBox("compensationOn", "Correct for the &knife's offset", setup.compensationOn);
    dialog.length("compensationDistance", "O&ffset:", setup.compensationDistance)
        .range(0, kLargestKnifeOffset)
        .enabledBy("compensationOn");
    dialog.group("Pauses");
    dialog.checkBox("promptPerColor", "Before each &colour", setup.promptPerColor);
    dialog.checkBox("pauseBetweenPieces", "Between strips and &tiles", setup.pauseBetweenPieces);

    dialog.nextColumn();
    dialog.group("Panels");
    dialog.length("overlap", "&Overlap:", setup.overlap).atLeast(0);
    dialog.checkBox("separateTiles", "Overlap and separate the tiles of a st&rip too", setup.separateTiles);
    dialog.length("spacing", "&Spacing:", setup.spacing).atLeast(0);
    dialog.length("borderMargin", "&Border margin:", setup.borderMargin).range(0, kMaxMediaLength);

    dialog.check([&]() -> std::optional<std::string> {
        // Works on the values in the dialog, not those in `setup`. An offset that is switched off
        // counts as zero, whatever its field holds.
        const double knife = dialog.value("compensationOn") != 0 ? dialog.value("compensationDistance") : 0;
        const double room = std::min(setup.media.width(), setup.media.height()) - 2 * knife;
        // The knife's offset is lost on both sides of the media's shorter dimension. With media of
        // 24 by 50 and an offset of 0.25 the room is 23.5, and an overlap of exactly 23.5 is
        // already refused.
        if (std::max(dialog.value("overlap"), dialog.value("spacing")) >= room)
            return "The overlap and the spacing must be less than the media's height and length.";
        return std::nullopt;
    });
    return dialog.run();
}

bool RunPanelChoiceDialog(PanelScope& scope, double& margin) {
    TQXGenericDialog dialog("Make Panels");
    dialog.choice("scope", scope,
                  {"One panel around the &current colour", "One panel for &each colour",
                   "One panel around &all colours"});
    dialog.length("margin", "&Margin:", margin).range(0, kMaxMediaLength);
    return dialog.run();
}

bool RunRegMarkDialog(RegMarkKind& kind, double& size) {
    TQXGenericDialog dialog("Registration Mark Options");
    dialog.choice("kind", kind,
                  {{"&Box, dragged to size", RegMarkKind::Box},
                   {"&Target", RegMarkKind::Target},
                   {"&Hourglass", RegMarkKind::Hourglass}});
    // A box gets its size by dragging, so the field is enabled only for the other kinds. The
    // condition holds `dialog` by reference and reads the kind chosen at that moment.
    dialog.length("size", "&Size:", size).positive().enabledIf([&dialog] {
        return dialog.value("kind") != FieldValue(RegMarkKind::Box).number;
    });
    return dialog.run();
}

}  // namespace tavrix
