// The texts of the numbered messages. No switch has a default, so the compiler finds a missing text.
#include "tavcore/messages.h"

namespace tavrix {
namespace {

// Shared by Error and EditError, which each have an OutOfMemory of their own, so the two wordings
// cannot drift apart.
constexpr const char* kOutOfMemory = "There is not enough memory for this.";
// Shared by the Warning and the Error of the same name. It says that the import has stopped, so it
// fits only where the import really ends.
constexpr const char* kTooManyOperands =
    "The file holds PostScript that this filter does not understand. The import has stopped.";

// Gives the raw text, in which a %s may still stand for a subject. LoadMessageText fills it in, so
// callers outside this file get the finished sentence.
std::string TemplateOf(Text id) {
    using enum Text;
    switch (id) {
    case SendPlotFileTitle: return "Send Plot File";
    case Plotting: return "Sending to the cutter ...";
    case SavePlotFileTitle: return "Save Plot File";
    // This text and the next tell the user to press OK, so they need a question with an OK button,
    // not Buttons::YesNo.
    case NextRow: return "This row is cut. Press OK when the cutter is ready for the next row.";
    case NextTile: return "This tile is cut. Press OK when the cutter is ready for the next tile.";
    case PanelTooLarge:
        // The compiler joins neighbouring literals with nothing between them, so the space at the
        // seam has to be inside one of them. The same goes for every text here that is split over
        // lines.
        return "A strip or tile of this panel is larger than the media. Divide the panel afresh so that it "
               "fits?";
    case Loading: return "Opening the drawing ...";
    case SaveClipArtTitle: return "Save Clip Art";
    // The quotes round the name belong to the template, so the subject is passed without any. Yes
    // means that the changes are given up.
    case Revert: return "Go back to \"%s\" as it was last saved? All changes since then will be lost.";
    case SaveChanges: return "Save the changes to \"%s\"?";
    case ReplaceFile: return "\"%s\" already exists. Replace it?";
    case NotIllustrator:
        // The question is put so that Yes goes on with the import, as in the FreeHand text below.
        return "This file was not written by Illustrator and may not come in whole. Import it anyway?";
    case OpenLibraryTitle: return "Open Vinyl Library";
    case NotFreeHand:
        return "This file was not written by FreeHand and may not come in whole. Import it anyway?";
    // Here Yes means staying: the drawing is kept open. In Revert, by contrast, Yes goes ahead and
    // loses the changes.
    case ImageUnsaved: return "A placed image has changes that are not saved. Keep the drawing open?";
    case OpenAnImage: return "Paint mode needs an image. Open one now?";
    case NoImage: return "There is no image to save.";
    case PrintAsItems: return "Tiles@Page";
    case CutToItems: return "Cutter";
    // Ends in a colon and a space so that a phrase can follow directly. With SelectedObjects
    // behind it the whole reads "Cut: selected objects".
    case CutTitle: return "Cut: ";
    case FillTitle: return "Fill Plot: ";
    // This phrase and the next two are in lower case and have no full stop, so that they can stand
    // inside a longer line.
    case SelectedObjects: return "selected objects";
    case SelectedPanels: return "selected panels";
    case WholeDrawing: return "whole drawing";
    // Names the button that CutButton labels, so the two have to change together.
    case CutPlotHint: return "Choose a colour, load its vinyl and press Cut.";
    case CutPlotRunning: return "Cutting ...";
    case DoesNotFitDevice:
        // A question, so the user can decline the division. DoesNotFitMedia below only announces
        // that the job will be divided, and leaves no choice.
        return "The panels do not fit the media of this device. Divide the job automatically instead?";
    case StopButton: return "Stop";
    case CutButton: return "Cut";
    case DoesNotFitMedia:
        return "The job does not fit the media as it is laid out, so it will be divided automatically.";
    case CannotRotate: return "Only a job of one tile that also fits across the media can be rotated.";
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to Text. It
    // gives an empty text where running off the end of the function would be undefined. The tables
    // below end in the same way.
    return {};
}

}  // namespace

std::string LoadMessageText(Text id, std::string_view subject) {
    std::string text = TemplateOf(id);
    // Only the first %s is filled in, and the inserted subject is not searched again, so a file
    // name that holds %s itself stays as it is. A template without the mark ignores the subject.
    // With the subject Sign, SaveChanges becomes: Save the changes to "Sign"?
    if (const std::size_t place = text.find("%s"); place != std::string::npos)
        text.replace(place, 2, subject);
    return text;
}

// These texts are shown as they stand, with no placeholder filled in. ShowMessageById can add a
// detail below, so each is complete without one.
std::string TextOf(Message id) {
    using enum Message;
    switch (id) {
    case UnknownSaveFormat: return "The drawing cannot be saved in this format.";
    case NoTextSupport: return "No usable fonts were found, so texts cannot be shown.";
    case DamagedOldDrawing: return "This older drawing is damaged and cannot be read.";
    case NoBoundingBox:
        // Both percent signs are meant to be seen, as the PostScript comment is spelled
        // %%BoundingBox. No formatter reads this text, so doubling or halving them would show.
        return "The file does not say how large its picture is: it has no usable %%BoundingBox line.";
    case CompoundsTooDeep:
        // The import goes on in this case, with the innermost shapes simplified, unlike the one
        // that kTooManyOperands reports.
        return "The file nests compound shapes too deeply. The innermost are imported as single paths.";
    // Spells out a menu path, as some other texts do, so renaming the menu entry means changing
    // the text as well.
    case NoPrinter: return "No printer is available. Choose one with File > Printer Setup.";
    case DamagedDrawing:
        return "This drawing is damaged, or was saved by a later version, and cannot be read.";
    case NotADrawing: return "This file is not a Tavrix drawing.";
    case NotPostScript:
        return "This is not a PostScript file. Save the artwork as Illustrator 3 or as EPS and try again.";
    case ImageNotBilevel: return "Only a black-and-white image can be saved as a template.";
    case SizeNotPositive: return "The size must be greater than zero.";
    case PlotterRefused:
        // For a cutter that did not take the data. PlotterStalled among the errors is for one that
        // stopped part of the way, which leaves an incomplete job.
        return "The cutter did not take the data. Check that it is on, online and connected.";
    case NothingSelected: return "Nothing is selected.";
    case PlotFileNeedsPort:
        return "A plot file can only be sent to a cutter on a port, and the chosen device is a file.";
    case DeviceCannotSpool: return "The chosen device cannot write a plot file in this way.";
    case LastColor: return "A drawing must keep at least one of its colours.";
    case ClipboardUnavailable:
        return "Tavrix does not cut or copy to the clipboard. Use Edit > Duplicate to make a copy.";
    }
    return {};
}

// ShowWarningById shows these with Severity::Warning. The overload is chosen by the type of the
// number, so a name may occur in several of the enumerations, as TooManyOperands does.
std::string TextOf(Warning id) {
    using enum Warning;
    switch (id) {
    case CannotOpenLibrary: return "The vinyl library could not be opened.";
    case NothingToPrint:
        return "There is nothing to print: the visible colours hold nothing that has both width and height.";
    case ColorNameUsed: return "Another colour already has this name.";
    case NothingToCut: return "There is nothing to cut in the visible colours.";
    case TooManyOperands: return kTooManyOperands;
    }
    return {};
}

std::string TextOf(Error id) {
    using enum Error;
    switch (id) {
    case OutOfMemory: return kOutOfMemory;
    case CannotOpenPort:
        return "The cutter's port could not be opened. Check the cable and the port under Edit > Setup > "
               "Plotting.";
    case TooManyPages: return "The job has too many pages to be spooled.";
    case PlotterStalled:
        return "The cutter stopped taking data, so the job is incomplete. Check that it is on, online and "
               "connected.";
    case CannotOpenSpoolFile: return "The plot data could not be written to or read from its file.";
    // This and NothingToDuplicate concern what is selected, so the user can put them right and
    // repeat the command.
    case DifferentColors: return "This command needs objects of one colour.";
    case WhiteImported:
        return "Some of the imported artwork is white, and may be hard to see on a white page.";
    case CannotSave: return "The drawing could not be saved.";
    case PointOutsideEnvelope: return "A point lies outside the envelope and cannot be distorted.";
    case NothingToDuplicate: return "Select the objects to duplicate first.";
    case TooManyOperands: return kTooManyOperands;
    }
    return {};
}

// ShowEditErrorById takes no detail, so each text has to explain the failure by itself and, where
// it can, say what to try next.
std::string TextOf(EditError id) {
    using enum EditError;
    switch (id) {
    case NoClosedRegion: return "The selection has no closed outline to work on.";
    case OutOfMemory: return kOutOfMemory;
    case NothingToWorkOn: return "The selection has nothing that this command can work on.";
    case BadArgument:
        return "This command cannot work on these objects or with these values. It needs closed outlines.";
    case BadElementKind: return "An outline has a kind of segment that this command cannot handle.";
    case Degenerate: return "An outline has a part too small or too flat to work on.";
    case OutlineNotClosed: return "An outline could not be followed all the way round.";
    case CrossingsInconsistent:
        return "The crossings of these outlines could not be worked out. Move one of them very slightly and "
               "try again.";
    case TooComplex: return "An outline is too intricate for this command.";
    case General: return "The new outlines could not be worked out.";
    case ResultUnsound:
        // The text promises that the drawing is unchanged. Code that reports this, NothingLeft or
        // CrossingsUnresolved must therefore not have altered it.
        return "These outlines could not be combined reliably, so the drawing has been left as it was.";
    case NothingLeft:
        return "Nothing would be left at this distance, so the drawing has been left as it was.";
    case OnlySlivers:
        return "One of the objects fills nothing, or only slivers too thin to work on, as where it holds an "
               "outline twice. Delete the extra outline, or leave that object out, and try again.";
    case PieceInHole:
        // Names the command Cut Out and its choice to keep the second object, so it depends on how
        // that command is worded.
        return "A piece would lie in the hole of another and share its outline, which separated loops cannot "
               "show. Cut the inner object out of the outer one with Cut Out, keeping the second object, "
               "instead.";
    case CrossingsUnresolved:
        return "Where these outlines cross, what they fill could not be worked out, so the drawing has been "
               "left as it was. Move one of them very slightly and try again.";
    }
    return {};
}

std::string TextOf(LineError id) {
    using enum LineError;
    switch (id) {
    case BadColorLine:
        // That makes seven fields in all: name, part number, three colour values and two more.
        return "a colour needs its name, part number, three colour values and two more fields, separated by "
               "tabs.";
    // The order that these texts describe is a vendor, then its types, and after each type its
    // colours.
    case TypeBeforeVendor: return "a vinyl type comes before any vendor.";
    case ColorBeforeType: return "a colour comes before any vinyl type.";
    // The gap shows only when the next vendor begins, so the text points back from the line given
    // to the vendor before it. TypeWithoutColor does the same for types.
    case VendorIncomplete: return "the vendor before this one has no type, or a type without colours.";
    case TypeWithoutColor: return "the vinyl type before this one has no colours.";
    }
    return {};
}

// Prompts say what to do next with the mouse, and ShowCommandPrompt passes them on without any
// subject or detail.
std::string TextOf(Prompt id) {
    using enum Prompt;
    switch (id) {
    case None: return "";
    case DragToSize: return "Drag to the size you want and let go.";
    case Pick: return "Click an outline to select it, or drag round several. Shift adds to the selection.";
    case PlaceOval: return "Click where the oval's centre goes.";
    // Dragging sets the size directly, while a click leads to typing it. The prompts for the
    // rectangle and the circle offer the same two ways.
    case OvalFirstCorner: return "Drag out the oval, or click to type its size.";
    case Marquee: return "Drag over what you want to select.";
    case PlaceCircle: return "Click where the circle's centre goes.";
    case PickImage: return "Drag the image to move it, or one of its corners to scale it.";
    case PanelFirstCorner: return "Drag out the panel, or click to fit one round the artwork.";
    case PanelSecondCorner: return "Drag to the panel's opposite corner.";
    case MarkFirstPoint: return "Drag from one corner of the registration mark to the other.";
    case MarkSecondPoint: return "Drag to the mark's opposite corner.";
    case PlaceMark: return "Click where the registration mark goes.";
    case RotateFirstPoint:
        return "Press at the centre of rotation and drag, or click there to type an angle.";
    case RotateDrag: return "Drag in the direction that the selection is to take.";
    case MeasureFrom: return "Drag along the distance to measure, or click a point.";
    case MeasureTo: return "Drag to the other end.";
    case BoxFirstCorner: return "Drag out the rectangle, or click to type its size.";
    case PlaceBox: return "Click to place it. Tab changes the point that you hold it by.";
    case ConcentricCentre: return "Click the centre of the circles.";
    case ConcentricRadius: return "Click a point of the next circle. Escape ends.";
    // This prompt and the next two belong together, one for each of the three points that fix a
    // circle.
    case CircleFirstPoint: return "Click the first point of the circle.";
    case CircleSecondPoint: return "Click the second point of the circle.";
    case CircleThirdPoint: return "Click the third point of the circle.";
    case DragNode: return "Drag the node to its new place.";
    case ReshapeNode:
        return "Drag a handle to reshape the curve. Ctrl makes a corner smooth, or a smooth node a corner.";
    case SlantMarquee:
        // Letting go of Ctrl is what divides the two drags: the first sets the slant and the
        // second selects.
        return "Drag to set the slant, then let go of Ctrl and drag over what you want to select.";
    case CircleCentre: return "Drag out the circle, or click to type its size.";
    case Saving: return "Saving ...";
    }
    return {};
}

// The reason follows a full stop, so it has to read as a sentence of its own. The name is copied
// into a std::string because a string_view cannot be joined with +.
std::string CannotWriteText(std::string_view file, const FileWritten& failure) {
    return "\"" + std::string(file) + "\" could not be written. " + failure.reason();
}

}  // namespace tavrix
