/*
 * Checks that a linked scan is drawn upright and at its size, also after the drawing is saved and
 * opened again. The test places one scan twice and probes single points through GreyAt, which
 * renders a tiny view around each. At the end it removes the scan file to see that the drawing
 * still opens.
 */
#include "tavcore/images.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "sample_drawing.h"
#include "support/sandbox.h"
#include "support/tiff_files.h"
#include "tavcore/document.h"
#include "tavcore/render.h"

namespace tavrix::test {
namespace {

/// The screen's grey at a point of the page, with that point in the middle.
int GreyAt(Point point, double pixelsPerInch) {
    ViewRecord view{.clientRect = {0, 0, 9, 9}};
    SetViewCentreScale(view, point, pixelsPerInch);
    QImage screen(9, 9, QImage::Format_RGB32);
    QPainter painter(&screen);
    RenderDrawing(painter, view);
    return qGreen(screen.pixel(4, 4));
}

TEST(PlacedImages, ShowUprightAtTheirSizeAlsoAfterReopening) {
    const ScratchDirectory folder;
    const std::filesystem::path scan = folder / "Café Ω.tif";
    WriteBytes(scan, CornerMarkedScan().bytes());
    StartDocument();
    // With black behind the scan, a 0 shows that a point lies outside it.
    SetSubstrateColor(kBlack);
    ASSERT_TRUE(Valid(PlaceLinkedImage(scan, 0, {3, 5}, 1)));
    ASSERT_TRUE(Valid(PlaceLinkedImage(scan, 0, {10, 5}, 2)));
    EXPECT_TRUE(DocState().modified);

    const std::string file = SavedBytes();
    EXPECT_THAT(file, testing::HasSubstr(HandPacked().i16(0x101B).reals({10, 5, 0, 0, 2}).bytes()));
    ASSERT_TRUE(Reopen(file));
    // The point given is the top left corner. At scale 2 the scan covers 4 by 2, so the first one,
    // at scale 1 from (3, 5), ends at x 5 and y 4.
    EXPECT_EQ(GetObjBox(CurrentBitmap()), (Box{10, 3, 14, 5}));
    for (const double zoom : {40.0, 300.0, 1e5}) {
        EXPECT_EQ(GreyAt({3.1, 4.9}, zoom), 128) << zoom;
        EXPECT_EQ(GreyAt({4.9, 4.9}, zoom), 255) << zoom;
        EXPECT_EQ(GreyAt({3.1, 4.1}, zoom), 255) << zoom;
        EXPECT_EQ(GreyAt({5.1, 4.1}, zoom), 0) << zoom;
        EXPECT_EQ(GreyAt({4.9, 3.9}, zoom), 0) << zoom;
    }

    std::filesystem::remove(scan);
    EXPECT_TRUE(Reopen(file)) << "a missing image does not cost the drawing";
    EXPECT_FALSE(Valid(CurrentBitmap()));
}

}  // namespace
}  // namespace tavrix::test
