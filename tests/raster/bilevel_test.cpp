/*
 * Checks the pixel side of image records: sampling rows and columns, making blank canvases,
 * copying regions and showing a bitmap or an error. Small TIFF pictures built in memory are read
 * into records, and each test hands these to the function under test. Most expected numbers follow
 * from one scan of 600 by 300 pixels at 300 dots an inch, which covers 2 by 1 inches below the
 * page's zero line.
 */
#include <gmock/gmock.h>

#include "raster/bitmap_object.h"
#include "raster/image_debug_dialog.h"
#include "raster/image_readers.h"
#include "raster/sampling.h"
#include "support/dialog_user.h"
#include "support/tiff_files.h"

namespace tavrix {
namespace {

using testing::Each;
using testing::ElementsAre;

ImageRecord Read(const test::TiffPicture& picture) {
    return ReadGenTIFF(AsBytes(picture.bytes())).image.value();
}

ImageRecord Scan() {
    ImageRecord scan = ReadBilevelTIFF(AsBytes(test::CornerMarkedScan().bytes())).image.value();
    MakeMonoBitmap(scan);
    return scan;
}

TEST(Sampling, EachKindHasItsOwnScale) {
    // The length is passed because the pixel data holds zero bytes, at which a plain literal would
    // end.
    const ImageRecord rgb = Read({3, 1, 8, 2, std::string("\xFF\0\0\xFF\xFF\xFF\0\0\0", 9)});
    EXPECT_THAT(GetGRow(rgb, 0, {0, 3}).value(), ElementsAre(171, 3, 255));
    const ImageRecord grey = Read({1, 2, 4, 1, "\xF0\x10"});
    EXPECT_THAT(GetGCol(grey, 0, {0, 0, 0, 2}).value(), ElementsAre(0, 238));

    // The table has one colour while the second pixel asks for index 1. It reads as 254, close to
    // the dark end, instead of failing.
    Dib shortTable = Dib::create(2, 1, 8, {kWhite}).value();
    shortTable.row(0)[1] = 1;
    const ImageRecord palette =
        ImageResult::of(shortTable, ImageKind::Palette, ImageFileType::Bmp, 72, 72).image.value();
    EXPECT_THAT(GetGRow(palette, 0, {0, 2}).value(), ElementsAre(2, 254));

    EXPECT_THAT(GetGCol(Scan(), 0, {0, 0, 149, 151}).value(), ElementsAre(255, 0)) << "from the bottom";
    // A range includes its start and not its end: {0, 3} gives three samples of a row 3 wide,
    // while {0, 4} overruns it and {2, 1} runs backwards.
    for (const PixelRange outside : {PixelRange{-1, 2}, {0, 4}, {2, 1}})
        EXPECT_EQ(GetGRow(rgb, 0, outside), std::nullopt);
    EXPECT_EQ(GetGRow(rgb, 1, {0, 1}), std::nullopt);
}

TEST(BlankCanvas, IsClippedToItsSource) {
    ImageRecord source = Scan();
    const ImageRecord half = CreateBlankBWImageRecord(source, {}, {1, -5, 3, -0.5}, false).value();
    EXPECT_EQ(half.box(), (Box{1, -1, 2, -0.5}));
    // One inch by half an inch at 300 dots is 300 by 150. A row of 300 bits needs 38 bytes and is
    // padded to a multiple of four, 40.
    EXPECT_EQ(std::tuple(half.width, half.height, half.dib->rowBytes()), std::tuple(300, 150, 40U));
    EXPECT_THAT(GetGRow(half, 149, {0, 300}).value(), Each(0xFF));
    EXPECT_FALSE(CreateBlankBWImageRecord(source, {0, 9, 0, 9}, {3, -1, 4, 0}, true));

    source.setScale(2);
    // 900 pixels at 300 dots, doubled by the scale, are 6 inches, so the canvas runs from 1 to 7
    // across and from 0 down to -6.
    EXPECT_EQ(CreateBlankBWImageRecord(source, {0, 900, 0, 900}, {1, -1, 9, 0}, true)->box(),
              (Box{1, -6, 7, 0}));
    EXPECT_EQ(CreateBlankBWImageRecord(source, {0, 7, 0, 9}, {1, -1, 2, 0}, false)->width, 7);
}

TEST(DuplicateImage, CopiesARegionInItsPlaceWithAClearBorder) {
    ImageRecord copy = DuplicateImageRecord(Scan(), {251, 351, 120, 170}, 2).value();
    // The region is 100 by 50, and a border of 2 on each side makes it 104 by 54.
    EXPECT_EQ(std::tuple(copy.width, copy.height, copy.monoBitmap->rowBytes()), std::tuple(104, 54, 16U));
    EXPECT_LT(Distance(copy.origin, {249 / 300.0, -118 / 300.0}), 1e-12);
    for (int y = 0; y < 54; ++y) {
        for (int x = 0; x < 104; ++x) {
            const bool border = x < 2 || x >= 102 || y < 2 || y >= 52;
            // Pixel (x, y) of the copy is (x + 249, y + 118) of the scan, since the border starts
            // 2 before 251 and 120. The bit is set outside the scan's marked top left quarter.
            ASSERT_EQ(copy.monoBitmap->indexAt(x, y), !border && (x + 249 >= 300 || y + 118 >= 150))
                << x << ", " << y;
        }
    }
    EXPECT_FALSE(DuplicateImageRecord(Scan(), {590, 610, 0, 10}, 0));
    ImageRecord sizeless = Scan();
    sizeless.dpi = 0;
    EXPECT_FALSE(DuplicateImageRecord(sizeless, {0, 10, 0, 10}, 2)) << "it would have no size on the page";

    ASSERT_TRUE(MakeWhiteCanvas(copy));
    EXPECT_THAT(GetGRow(copy, 10, {0, 104}).value(), Each(0));
    InitImageData(copy, true);
    EXPECT_FALSE(MakeWhiteCanvas(copy));
}

TEST(BitmapObject, ShowsItsPictureOnItsRectangle) {
    QXBitmapObject picture({2, 1, 2, 2}, Qt::red, Qt::blue);
    picture.painter().drawPoint(1, 1);
    QImage window(5, 5, QImage::Format_RGB32);
    window.fill(Qt::white);
    QPainter painter(&window);
    ASSERT_TRUE(picture.Update(painter));
    EXPECT_EQ(window.pixelColor(1, 1), Qt::white);
    EXPECT_EQ(window.pixelColor(2, 1), Qt::blue);
    // Point (1, 1) of the picture lands at (3, 2), as the rectangle starts at (2, 1).
    EXPECT_EQ(window.pixelColor(3, 2), Qt::red);
    EXPECT_FALSE(QXBitmapObject({}, Qt::red, Qt::blue).Update(painter));
}

TEST(RasterDialogs, ShowOnlyWhatTheyCan) {
    test::DialogUser user;
    QStringList titles;
    // Two dialogs are prepared for but one title arrives, so one of the two images opens no
    // window.
    for (int dialog = 0; dialog < 2; ++dialog)
        user.then([&](QDialog& shown) { titles << shown.windowTitle(); });
    DisplayDebuggingImage(nullptr, Read({1, 1, 8, 2, "rgb"}), 0);
    DisplayDebuggingImage(nullptr, Scan(), 0);
    ShowDibError(DibError{27});
    ShowDibError(DibError{-1});
    EXPECT_EQ(titles, QStringList{"ImgDebug"});
    EXPECT_THAT(user.messages(), ElementsAre("Error writing DIB file!", "Undefined Error!"));
}

}  // namespace
}  // namespace tavrix
