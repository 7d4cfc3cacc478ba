/*
 * Builds small EPS files with a metafile inside, byte by byte, and checks the preview image made
 * from them; a last test does the same through the open dialog. HandMetafile collects records and
 * wraps them in the EPS header, and PreviewOf takes the bytes through a temporary file, as the
 * loader reads from a path.
 */
#include "shell/files/file_preview.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QListView>

#include "drive/drive_test.h"
#include "platform/files.h"
#include "support/hand_packed.h"

namespace tavrix::test {
namespace {

class HandMetafile {
public:
    HandMetafile() { packed_.i16(1).i16(9).i16(0x300).i32(0).i16(0).i32(0).i16(0); }

    // A record's length counts 16-bit words, including 3 for the length and the function number.
    // With two parameters and no tail it is 5. The tail must have an even number of bytes.
    HandMetafile& record(int function, std::initializer_list<int> words, const std::string& tail = {}) {
        packed_.i32(3 + std::ssize(words) + std::ssize(tail) / 2).i16(function);
        for (int word : words)
            packed_.i16(word);
        packed_.raw(tail);
        return *this;
    }

    std::string asEpsFile() const {
        HandPacked file;
        // These fields take 30 bytes. The two bytes of PostScript follow at 30, and the metafile
        // at 32.
        file.i32(0xC6D3D0C5).i32(30).i32(2).i32(32).i32(std::ssize(packed_.bytes())).i32(0).i32(0).i16(-1);
        return file.raw("%!").raw(packed_.bytes()).bytes();
    }

private:
    HandPacked packed_;
};

QImage PreviewOf(const std::string& content) {
    const TemporaryFile file = TemporaryFile::unique();
    EXPECT_TRUE(ReplaceFile(file.path(), AsBytes(content)));
    return LoadFilePreview(file.path(), {100, 100});
}

TEST(FilePreview, AnEpsFileShowsTheShapesAndBitmapsOfItsMetafile) {
    HandPacked bluePixel;
    // The pixel is stored blue first, so 0x0000FF is blue, and its three bytes are padded to a row
    // of four.
    bluePixel.i32(40).i32(1).i32(1).i16(1).i16(24).raw(std::string(24, '\0')).i32(0x0000FF);
    HandMetafile metafile;
    metafile.record(0x020B, {1000, 0}).record(0x020C, {-1000, 2000});
    metafile.record(0x02FC, {0, 0, 0, 0}).record(0x02FA, {5, 0, 0, 0, 0}).record(0x01F0, {0});
    metafile.record(0x02FC, {0, 0x00FF, 0, 0}).record(0x012D, {0}).record(0x012D, {1});
    metafile.record(0x0324, {3, 0, 0, 1000, 0, 0, 1000});
    metafile.record(0x0F43, {0x20, 0xCC, 0, 1, 1, 0, 0, 500, 500, 500, 1500}, bluePixel.bytes())
        .record(0, {});

    const std::string file = metafile.asEpsFile();
    const QImage image = PreviewOf(file);
    // The drawing is 2000 by 1000, so a pixel covers 20 units, with y running upwards. Pixel (10,
    // 40) is near {200, 200} within the triangle, (40, 10) near {800, 800} beyond its slanted
    // side, and (88, 12) near {1760, 760} in the bitmap.
    ASSERT_EQ(image.size(), QSize(100, 50));
    EXPECT_EQ(image.pixelColor(10, 40), Qt::red);
    EXPECT_EQ(image.pixelColor(40, 10), Qt::white);
    EXPECT_EQ(image.pixelColor(88, 12), Qt::blue);

    // The header still promises the full length, which now runs past the end of the file.
    EXPECT_TRUE(PreviewOf(file.substr(0, file.size() - 20)).isNull());
    EXPECT_TRUE(PreviewOf("%!PS-Adobe-3.0 EPSF-3.0").isNull());

    // Offsets and lengths that no file of this size can hold.
    const auto header = [](std::int64_t metafileAt, std::int64_t metafileLength, std::int64_t tiffAt) {
        HandPacked packed;
        packed.i32(0xC6D3D0C5).i32(30).i32(2).i32(metafileAt).i32(metafileLength).i32(tiffAt).i32(8).i16(-1);
        return packed.raw("%!").raw(std::string(64, '\x01')).bytes();
    };
    // In 32 bits, 32 + 0xFFFFFFFF wraps to 31, which would seem to fit into the 96 bytes of the
    // file.
    EXPECT_TRUE(PreviewOf(header(32, 0xFFFFFFFF, 0)).isNull());
    EXPECT_TRUE(PreviewOf(header(0x7FFFFFFF, 64, 0)).isNull());
    EXPECT_TRUE(PreviewOf(header(0, 0, 0xFFFFFFF0)).isNull());
    // The place is within the file, but the bytes there are no image.
    EXPECT_TRUE(PreviewOf(header(0, 0, 32)).isNull());
}

using OpenDialog = DriveTest;

TEST_F(OpenDialog, ListsLowerCaseNamesAndPreviewsTheSelectedDrawing) {
    ASSERT_TRUE(command(CommandId::Oval) && drag({1, 1}, {23, 11}) && save(scratch / "sign"));
    ASSERT_TRUE(ReplaceFile(scratch / "notes.txt", {}));
    AppState().useDefaultDirectory = true;
    AppState().defaultDirectory = scratch.path();
    // The dialog stays open so that its widgets can be looked at and used.
    ASSERT_TRUE(command(CommandId::Merge, {.leaveOpen = true}));

    const auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* list = dialog->findChild<QListView*>("listView");
    // The folder is listed by another thread.
    for (int attempt = 0; attempt < 200 && list->model()->rowCount(list->rootIndex()) != 1; ++attempt)
        wait(std::chrono::milliseconds(10));
    // The text file in the same folder must not be listed.
    ASSERT_EQ(list->model()->rowCount(list->rootIndex()), 1);
    const QModelIndex entry = list->model()->index(0, 0, list->rootIndex());
    EXPECT_EQ(entry.data().toString(), "sign.zr");

    const auto* picture = dialog->findChild<QLabel*>("picture");
    EXPECT_TRUE(picture->pixmap().isNull());
    list->setCurrentIndex(entry);
    const QImage shown = picture->pixmap().toImage();
    // The oval is centred on the page, so the middle of the picture shows its fill.
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), Qt::black);
    dialog->findChild<QCheckBox*>("preview")->click();
    EXPECT_TRUE(picture->pixmap().isNull());
}

}  // namespace
}  // namespace tavrix::test
