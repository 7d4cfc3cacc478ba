// Saving where the disk runs out: the old file stays byte for byte, the drawing stays open and unsaved, and
// the user is told why and of a copy only where one is whole.
#include <QCheckBox>

#include "drive/drive_test.h"
#include "platform/files.h"
#include "shell/windows/document.h"
#include "support/small_disk.h"
#include "tavcore/messages.h"

namespace tavrix::test {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class FullDisk : public DriveTest {
protected:
    /// Save As with "Save preview" cleared.
    bool saveWithoutPreview(const fs::path& file) {
        return command(CommandId::SaveAs, {.dialog = [choose = ChooseFile(file)](QDialog& dialog) {
                           for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                               if (box->text() == "Save preview")
                                   box->setChecked(false);
                           return choose.dialog(dialog);
                       }});
    }

    /// Ovals enough for a drawing without a preview of more than 8 KB, which a nearly full disk does not
    /// take.
    void drawOvals() {
        ASSERT_TRUE(command(CommandId::Oval) && drag({1, 1}, {2, 1.5}));
        for (int doubling = 0; doubling < 7; ++doubling)
            ASSERT_TRUE(command(CommandId::SelectAll) && command(CommandId::Duplicate));
        ASSERT_EQ(AllObjects().size(), 128u);
    }

    static std::optional<Bytes> contentOf(const fs::path& path) { return ReadWholeFile(path); }

    /// The kept copy that the last messages name, which must open with all the drawing.
    void expectKeptCopyOpens(std::size_t objects) {
        const std::string& told = messages().at(messages().size() - 2);
        const std::string_view lead = "A temporary file:";
        const std::size_t start = told.find(lead);
        ASSERT_NE(start, std::string::npos) << told;
        const std::size_t end = told.find(" has been created instead");
        const fs::path kept = told.substr(start + lead.size(), end - start - lead.size());
        // Less than a write buffer, which is where a buffered writer let a disk cut it short unseen.
        EXPECT_LT(fs::file_size(kept), 16u * 1024);
        ASSERT_TRUE(open(kept)) << kept;
        EXPECT_EQ(AllObjects().size(), objects);
    }
};

TEST_F(FullDisk, ASaveThatTheDiskHasNoRoomForSaysSoAndKeepsTheOldFileAndTheDrawing) {
    const SmallDisk disk;
    ASSERT_TRUE(saveWithoutPreview(disk / "sign.zr"));
    const std::optional<Bytes> old = contentOf(disk / "sign.zr");
    disk.leaveFree(8 * 1024);
    drawOvals();
    const std::size_t objects = AllObjects().size();

    const struct {
        const char* how;
        std::function<bool()> save;
        fs::path untouched;
    } ways[] = {
        {"Save", [&] { return command(CommandId::Save); }, disk / "sign.zr"},
        {"Close, answering Yes", [&] { return command(CommandId::Close, {.answer = Answer::Yes}); },
         disk / "sign.zr"},
        {"Save As a new name", [&] { return saveWithoutPreview(disk / "other.zr"); }, disk / "other.zr"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const std::size_t before = messages().size();
        EXPECT_FALSE(way.save());
        EXPECT_TRUE(HasDocWindow() && DocState().modified);
        EXPECT_EQ(DocState().fileName, disk / "sign.zr");
        EXPECT_EQ(contentOf(disk / "sign.zr"), old);
        EXPECT_FALSE(fs::exists(disk / "other.zr"));
        ASSERT_EQ(messages().size(), before + 2);
        EXPECT_THAT(messages()[before], AllOf(HasSubstr(way.untouched.string()), HasSubstr("disk is full")));
        EXPECT_EQ(messages().back(), TextOf(Error::CannotSave));
    }
    expectKeptCopyOpens(objects);
}

TEST_F(FullDisk, NoCopyIsNamedWhereTheDataFolderIsFullToo) {
    const SmallDisk disk;
    const SmallDisk data(96, UserDataDirectory());
    ASSERT_TRUE(save(disk / "sign.zr"));
    disk.leaveFree(8 * 1024);
    data.leaveFree(8 * 1024);
    drawOvals();

    EXPECT_FALSE(command(CommandId::Save));
    ASSERT_GE(messages().size(), 2u);
    EXPECT_THAT(messages().at(messages().size() - 2),
                AllOf(HasSubstr("disk is full"), HasSubstr("No copy"), Not(HasSubstr("created"))));
    EXPECT_TRUE(DocState().modified);
    for (const SmallDisk* full : {&disk, &data})
        for (const fs::directory_entry& entry : fs::directory_iterator(full->path()))
            EXPECT_NE(entry.path().extension(), ".SAV") << entry.path();
}

TEST_F(FullDisk, ASaveNeedsNoTemporaryFolder) {
    drawOvals();
    // Full, and then gone while the program runs.
    {
        const SmallDisk temporary(96, PrivateTemporaryDirectory());
        temporary.leaveFree(0);
        ASSERT_TRUE(save(scratch / "sign.zr"));
    }
    fs::remove_all(PrivateTemporaryDirectory());
    ASSERT_TRUE(command(CommandId::Oval) && drag({10, 1}, {12, 2}));
    ASSERT_TRUE(command(CommandId::Save));
    ASSERT_TRUE(open(scratch / "sign.zr"));
    EXPECT_EQ(AllObjects().size(), 129u);
}

}  // namespace
}  // namespace tavrix::test
