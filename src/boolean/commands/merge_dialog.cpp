// The options of the combining commands. Each shows only the fields that it heeds.

#include "boolean/commands/merge.h"
#include "tavcore/colors.h"
#include "tavcore/dialogs.h"

namespace tavrix {
namespace {

void AddColorFields(TQXGenericDialog& dialog, MergeParamBlock& params) {
    // Filled in colour number order without gaps, so a position in the list is the very
    // `fColorIndex` that GetColorHandle takes.
    std::vector<FieldOption> colors;
    for (int number = 0; number < GetColorCount(); ++number)
        colors.emplace_back(ColorEntry(GetColorHandle(number)).name);
    dialog.group("Color of the Result");
    // The captions follow the order of `ColorMode`: Own, then Chosen.
    dialog.choice("fColorMode", params.fColorMode, {"That of the objects", "The color below"});
    dialog.list("fColorIndex", "Color:", params.fColorIndex, colors)
        .enabledBy("fColorMode", MergeParamBlock::ColorMode::Chosen);
    dialog.endGroup();
}

void AddTrapFields(TQXGenericDialog& dialog, MergeParamBlock& params) {
    dialog.group("Where Colors Overlap");
    dialog.checkBox("fDistancePass", "Trap the colors", params.fDistancePass);
    dialog.length("fDistance", "Overlap:", params.fDistance).atLeast(0).enabledBy("fDistancePass");
    dialog.endGroup();
}

}  // namespace

bool OPT_MergeObjects(MergeKind kind) {
    MergeParamBlock params = LoadMergeParams(kind);
    TQXGenericDialog dialog(OptionsCaptionOf(kind));
    if (kind == MergeKind::CutOut)
        dialog.checkBox("fKeepSecond", "Keep the second object", params.fKeepSecond);
    // Neither field would have an effect on Mask, which forces `fOrient` on and keeps the objects'
    // own colours.
    if (kind != MergeKind::Mask) {
        dialog.checkBox("fOrient", "Find holes automatically", params.fOrient);
        AddColorFields(dialog, params);
    }
    // Only these two kinds read `fDistancePass` and `fDistance`.
    if (kind == MergeKind::Weld || kind == MergeKind::Mask)
        AddTrapFields(dialog, params);
    // The fields work on a local copy, so leaving here without StoreParams keeps the stored
    // options as they were.
    if (!dialog.run())
        return false;
    StoreParams(params, CommandOf(kind));
    return true;
}

}  // namespace tavrix
