// Paint mode in the running program: it asks for an image when there is none, and then the pointer moves
// and scales the image instead of picking objects.
#include "drive/drive_test.h"
#include "support/tiff_files.h"
#include "tavcore/images.h"

namespace tavrix::test {
namespace {

using namespace testing;

class PaintMode : public DriveTest {
protected:
    PaintMode() { WriteBytes(scan, CornerMarkedScan().bytes()); }

    Box imageBox() const { return ObjAs<ImageRecord>(CurrentBitmap())->box(); }

    std::filesystem::path scan = scratch.path() / "scan.tif";
};

TEST_F(PaintMode, WithoutAnImageCancelGoesBackToDrawMode) {
    command(CommandId::PaintMode, {.answer = Answer::Cancel});
    ASSERT_THAT(questions(), ElementsAre(HasSubstr("needs an image")));
    EXPECT_EQ(DocState().panelMode, DocumentMode::Draw);
    EXPECT_FALSE(Valid(CurrentBitmap()));
    // Nothing to pick, and nothing happens.
    EXPECT_FALSE(command(CommandId::ImagePick));
    EXPECT_TRUE(click({5, 5}));
}

TEST_F(PaintMode, OpensAnImageAtItsSizeThenMovesAndScalesIt) {
    ASSERT_TRUE(command(CommandId::PaintMode, ChooseFile(scan)));
    EXPECT_EQ(DocState().panelMode, DocumentMode::Paint);
    ASSERT_TRUE(Valid(CurrentBitmap()));
    // 600 by 300 pixels at 300 dots an inch, upright at the page's top left corner.
    EXPECT_THAT(imageBox(), IsBox(0, 11, 2, 12));

    // With Shift a move is kept to the horizontal or the vertical, whichever it is nearer.
    ASSERT_TRUE(drag({1, 11.5}, {4, 11.7}, Qt::ShiftModifier));
    EXPECT_THAT(imageBox(), IsBox(3, 11, 5, 12));
    ASSERT_TRUE(drag({4, 11.5}, {4.5, 11}));
    ASSERT_TRUE(drag({4.5, 11}, {4, 11.5}));
    EXPECT_THAT(imageBox(), IsBox(3, 11, 5, 12));

    // The bottom right corner scales about the top left one, keeping the shape.
    ASSERT_TRUE(drag({4.95, 11.05}, {7, 10.5}));
    EXPECT_THAT(imageBox(), IsBox(3, 10, 7, 12));
    EXPECT_DOUBLE_EQ(ObjAs<ImageRecord>(CurrentBitmap())->scale, 2);
}

TEST_F(PaintMode, AnImageInColourPlanesIsRefusedUnderItsOwnTitle) {
    const std::filesystem::path packed = scratch.path() / "packed.tif";
    const std::filesystem::path planes = scratch.path() / "planes.tif";
    WriteBytes(packed, TiffPicture{2, 1, 8, 2, "abcdef"}.bytes());
    const std::string recode = "tiffcp -p separate '" + packed.string() + "' '" + planes.string() + "'";
    ASSERT_EQ(std::system(recode.c_str()), 0);

    command(CommandId::PaintMode, ChooseFile(planes));
    EXPECT_FALSE(Valid(CurrentBitmap()));
    ASSERT_THAT(messages(), ElementsAre(EndsWith("can't handle color by plane now!")));
    EXPECT_THAT(messageTitles(), ElementsAre("24BitColor"));
}

}  // namespace
}  // namespace tavrix::test
