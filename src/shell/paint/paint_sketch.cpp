/*
 * Carries out the commands of paint mode and the drag that moves or scales an image. DoImagePick
 * takes a first point, makes the image there current and hands a copy of it to a PaintSketch.
 * Until the second point comes, the sketch supplies the preview and the constraint. The same
 * draggedTo() serves the preview and the final SetObjData, so what is stored is what was shown,
 * and the stored image stays as it was until then.
 */
#include "shell/paint/paint_sketch.h"

#include "shell/files/file_dialogs.h"
#include "tavcore/changes.h"
#include "tavcore/document.h"
#include "tavcore/images.h"
#include "tavcore/messages.h"
#include "tavcore/tracking.h"

namespace tavrix {
namespace {

/// How near to both of its edges, in inches, a pick takes a corner.
constexpr double kCornerTolerance = 0.2;

/// The end of a span that lies opposite the one at `value`.
std::optional<double> OppositeEnd(double value, double low, double high) {
    // For a span from 0 to 4, a value of 0.15 gives 4, 3.9 gives 0, and 2 gives nothing. The
    // tolerance reaches outside the span too, and in a very short span the low end wins because it
    // is tested first.
    if (std::abs(value - low) <= kCornerTolerance)
        return high;
    return std::abs(value - high) <= kCornerTolerance ? std::optional(low) : std::nullopt;
}

EntityHandle ImageAt(Point point) {
    // The first hit in member order wins where images overlap. A point off every image falls back
    // to the current one, so a drag can start beside it.
    for (const EntityHandle image : MembersOf(EntityHandle::Images))
        if (GetObjBox(image).contains(point))
            return image;
    return CurrentBitmap();
}

/// Paint mode is of no use without an image.
int FinishWithoutNewImage(ToolEventRecord& event) {
    const bool stranded = DocState().panelMode == DocumentMode::Paint && !Valid(CurrentBitmap());
    return stranded ? event.chain(CommandId::DrawMode) : event.nothingDone();
}

}  // namespace

PaintSketch::PaintSketch(ImageRecord image, Point start) : image_(std::move(image)), start_(start) {
    const Box box = image_.box();
    const std::optional<double> x = OppositeEnd(start.x, box.left, box.right);
    const std::optional<double> y = OppositeEnd(start.y, box.bottom, box.top);
    // Both axes must match. A pick near the middle of a side has only one of them and stays a
    // move.
    if (x && y)
        fixedCorner_ = Point{*x, *y};
}

// Works from the image as it was picked, not from the last preview, so repeated calls do not add
// up.
ImageRecord PaintSketch::draggedTo(Point pointer) const {
    ImageRecord image = image_;
    if (!fixedCorner_) {
        image.origin += pointer - start_;
        return image;
    }
    const Point reach = pointer - *fixedCorner_;
    // The larger ratio counts, which keeps the proportions: 6 across on a width of 4 and 2 up on a
    // height of 2 give 1.5 and 1, so the factor is 1.5. Absolute values keep the image from
    // flipping when the pointer passes the fixed corner.
    const double factor =
        std::max(std::abs(reach.x) / image.widthInches, std::abs(reach.y) / image.heightInches);
    // An image of no size could never be picked again.
    if (std::isnormal(factor)) {
        image.origin = Lerp(*fixedCorner_, image.origin, factor);
        image.setScale(image.scale * factor);
    }
    return image;
}

void PaintSketch::RubPaintSketch(Overlay& overlay, Point pointer) const {
    overlay.box(draggedTo(pointer).box());
    overlay.line(start_, pointer, Ink::Dashed);
}

Point PaintSketch::ShiftPaintSketch(Point pointer) const {
    if (fixedCorner_)
        return pointer;
    const Point shift = pointer - start_;
    // A shift of (3, 1) stays horizontal. Equal shifts count as vertical.
    return std::abs(shift.x) > std::abs(shift.y) ? Point{pointer.x, start_.y} : Point{start_.x, pointer.y};
}

int DoPaintMode(ToolEventRecord& event) {
    DocState().panelMode = DocumentMode::Paint;
    RedrawDrawing();
    if (Valid(CurrentBitmap()))
        return event.done();
    return event.chain(AskOkCancelById(Text::OpenAnImage) ? CommandId::OpenImage : CommandId::DrawMode);
}

int DoOpenImage(ToolEventRecord& event) {
    const std::optional<ImageToRead> file = RunOpenImageDialog();
    if (!file)
        return FinishWithoutNewImage(event);
    ImageResult loaded = LoadImageFile(file->path, file->type);
    if (loaded.image)
        loaded.image->origin = PageBox().topLeft();
    if (loaded.image && Valid(CreateBitmapRecord(std::move(*loaded.image))))
        return event.done();
    ShowTitledMessage(
        Severity::Error, loaded.caption,
        "The image " + file->path.filename().string() + " cannot be opened.\n\n" + loaded.problem);
    return FinishWithoutNewImage(event);
}

int DoImagePick(ToolEventRecord& event) {
    if (!Valid(CurrentBitmap()))
        return event.nothingDone();
    ShowCommandPrompt(Prompt::PickImage);
    const std::optional<Point> start = PickWorldPoint(event, {.snap = false});
    // A missing point can mean that another command came instead. Clear is answered here by
    // deleting the current image.
    if (!start)
        return event.nextCommand() == CommandId::Clear ? event.doneIf(DeleteBitmapRecord(CurrentBitmap()))
                                                       : event.abandoned();
    const EntityHandle image = ImageAt(*start);
    if (!Valid(image))
        return event.nothingDone();
    // Done before the drag, so a click, or a drag that is given up, still leaves this image
    // current.
    SetCurrentBitmap(image);

    const PaintSketch sketch(*ObjAs<ImageRecord>(image), *start);
    const std::optional<Point> end = PickWorldPoint(
        event, {.drag = true,
                .draw = [&](Overlay& overlay, Point pointer) { sketch.RubPaintSketch(overlay, pointer); },
                .constraint = [&](Point pointer) { return sketch.ShiftPaintSketch(pointer); },
                .snap = false});
    if (!end)
        return event.abandoned();
    // A mere click near a corner must not nudge the scale.
    return *end == *start ? event.done() : event.doneIf(SetObjData(image, sketch.draggedTo(*end)));
}

}  // namespace tavrix
