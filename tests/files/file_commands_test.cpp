/*
 * Runs the commands that save, open, merge, revert and close drawings, and checks the files they
 * leave, the messages they give and the state of the document. Replies to dialogs are handed over
 * with the command. Files live in the fixture's scratch folder, mostly under the name held in
 * sign, and some tests change bytes of a saved file or build one by hand before opening it.
 * Messages pile up during a test, so a test with several cases notes their number first and looks
 * at what came after.
 */
#include "drive/drive_test.h"
#include "platform/files.h"
#include "shell/windows/document.h"
#include "support/old_drawing.h"
#include "support/small_disk.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"

namespace tavrix::test {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Adds to DriveTest what these tests repeat: drawing an oval, and writing and reading whole files.
class FileCommands : public DriveTest {
protected:
    // A failed ASSERT in here leaves this helper and not the test that called it, so the test goes
    // on with the failure recorded.
    void drawOval(Point from = {1, 1}, Point to = {5, 3}) {
        ASSERT_TRUE(command(CommandId::Oval) && drag(from, to));
    }

    // Replaces a file of the same name, which lets a test put damaged content in the place of a
    // saved drawing.
    fs::path write(const fs::path& name, std::string_view content) {
        EXPECT_TRUE(ReplaceFile(scratch / name, AsBytes(content)));
        return scratch / name;
    }

    // Copies the bytes into a string of its own, so the result does not depend on the buffer that
    // was read.
    static std::string contentOf(const fs::path& path) {
        return std::string(AsText(ReadWholeFile(path).value()));
    }

    const fs::path sign = scratch / "sign.zr";
};

TEST_F(FileCommands, WhatIsSavedOpensAgain) {
    drawOval();
    ASSERT_TRUE(command(CommandId::Save, ChooseFile(sign)));
    EXPECT_FALSE(DocState().modified);
    drawOval({6, 1}, {8, 2});
    // The drawing has a name by now, so no file needs to be chosen.
    ASSERT_TRUE(command(CommandId::Save));
    // The first section starts behind the 128 bytes of the file's header, and the page box stands
    // 134 bytes into it as four reals of 8 bytes.
    EXPECT_EQ(contentOf(sign).substr(128 + 134, 32), HandPacked().reals({0, 0, 24, 12}).bytes());

    // A new drawing with another page size comes in between, so the page of 24 by 12 found
    // afterwards must have been read from the file.
    ASSERT_TRUE(newDrawing(5, 5) && open(sign));
    ASSERT_EQ(AllObjects().size(), 2u);
    EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(1, 1, 5, 3));
    EXPECT_THAT(PageBox(), IsBox(0, 0, 24, 12));
    EXPECT_EQ(DocState().fileName, sign);
    EXPECT_FALSE(DocState().untitled || DocState().modified || CanUndo());
    EXPECT_TRUE(DocState().gLEPreviewFlag);
}

TEST_F(FileCommands, TheFileHoldsTheDrawingTheParametersAndTheSettingsInTheirSections) {
    drawOval();
    ASSERT_TRUE(save(sign));
    const std::string file = contentOf(sign);
    // Reads a number of the type of its second argument, whose value is not used. Copying the
    // bytes avoids reading through a pointer that may not be aligned for the type.
    const auto number = [&](std::size_t at, auto type) {
        decltype(type) value{};
        std::memcpy(&value, file.data() + at, sizeof value);
        return static_cast<std::int64_t>(value);
    };
    // Each section but the preview has a header as long as the file's own.
    constexpr std::size_t kHeader = 128;
    // The last four bytes of the header give the place of the directory: a row count of 2 bytes,
    // then rows of 12 bytes with a section's number, start and length. The second row, for
    // example, starts at directory + 14.
    const std::size_t directory = number(124, std::int32_t{});
    std::map<std::int64_t, std::pair<std::size_t, std::size_t>> sections;
    for (std::int64_t row = 0; row < number(directory, std::int16_t{}); ++row) {
        const std::size_t at = directory + 2 + 12 * row;
        sections[number(at, std::int32_t{})] = {number(at + 4, std::int32_t{}),
                                                number(at + 8, std::int32_t{})};
    }
    // Looking up a missing number with [] would add an empty entry, so the sections have to be
    // known to exist first.
    ASSERT_TRUE(sections.contains(1) && sections.contains(3) && sections.contains(4));
    EXPECT_EQ(sections[1].first, kHeader);
    EXPECT_EQ(file.substr(sections[1].first + 134, 32), HandPacked().reals({0, 0, 24, 12}).bytes());
    // A section's length includes its own header, so the parameters begin kHeader bytes after its
    // start.
    EXPECT_EQ(sections[3].second, kHeader + kParamAreaSize);
    EXPECT_EQ(file.substr(sections[3].first + kHeader, kParamAreaSize), AsText(ParamArea()));
    EXPECT_EQ(sections[4].second, kHeader + 1410);
}

TEST_F(FileCommands, ANameIsLowerCasedBeforeTheQuestionAboutReplacing) {
    fs::create_directory(scratch / "Jobs");
    const fs::path existing = write("Jobs/van.zr", "old");
    // The name lacks the extension and is in capitals; both are settled before the file is looked
    // for, while the folder keeps its capital J. Otherwise the existing van.zr would go unnoticed.
    Reply declining = ChooseFile(scratch / "Jobs/VAN");
    declining.answer = Answer::No;
    EXPECT_FALSE(command(CommandId::SaveAs, declining));
    EXPECT_THAT(questions(), ElementsAre(HasSubstr("Jobs/van.zr")));
    EXPECT_EQ(contentOf(existing), "old");

    ASSERT_TRUE(save(scratch / "Jobs/VAN"));
    EXPECT_EQ(DocState().fileName, existing);
    EXPECT_TRUE(open(existing));
}

TEST_F(FileCommands, AFailedSaveLeavesTheTargetAndALoadableCopy) {
    drawOval();
    // No account, however mighty, can replace a file of the kernel's.
    const fs::path target = "/proc/version";
    const std::string before = contentOf(target);
    // Setting the name directly makes Save go straight to this target, without a dialog.
    DocState().fileName = target;
    DocState().untitled = false;
    EXPECT_FALSE(command(CommandId::Save));
    // Closing tries to save once more, so each of the two attempts leaves its pair of messages.
    // The second copy is called version-2.SAV because version.SAV is taken by then.
    EXPECT_FALSE(command(CommandId::Close));
    EXPECT_TRUE(DocState().modified);
    EXPECT_EQ(contentOf(target), before);

    const fs::path kept = UserDataDirectory() / "version.SAV";
    EXPECT_THAT(messages(), ElementsAre(HasSubstr(kept.string()), TextOf(Error::CannotSave),
                                        HasSubstr("version-2.SAV"), TextOf(Error::CannotSave)));
    ASSERT_TRUE(open(kept));
    EXPECT_EQ(AllObjects().size(), 1u);
}

TEST_F(FileCommands, AFailedSaveKeepsItsCopyBesideTheTargetOrSaysThatNoneWasKept) {
    // Nothing can be made among the kernel's files, so the user's data folder takes no copy.
    const std::string userData = std::getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", "/proc/version/data", 1);
    // Puts the variable back when the test ends, also when a failed ASSERT leaves it early, so
    // that later tests find the usual folder.
    const struct Restore {
        ~Restore() { setenv("XDG_DATA_HOME", folder.c_str(), 1); }
        std::string folder;
    } restore{userData};

    drawOval();
    // A folder in the way of the drawing's name cannot be replaced, but leaves room beside it.
    fs::create_directory(scratch / "sign.zr");
    // Beside sign.zr there is room for sign.SAV. Beside /proc/version there is none, and the data
    // folder is shut off as well, so no copy can be kept.
    const struct {
        fs::path target;
        std::optional<fs::path> kept;
    } cases[] = {{scratch / "sign.zr", scratch / "sign.SAV"}, {"/proc/version", std::nullopt}};
    for (const auto& [target, kept] : cases) {
        SCOPED_TRACE(target);
        DocState().fileName = target;
        DocState().untitled = false;
        const std::size_t before = messages().size();
        EXPECT_FALSE(command(CommandId::Save));
        // The command itself counts as finished, although command() reports that the save failed.
        EXPECT_EQ(outcome(CommandId::Save), ToolStatus::Done);
        // Each failed save tells first what became of the copy and then that saving failed.
        ASSERT_EQ(messages().size(), before + 2);
        EXPECT_EQ(messages().back(), TextOf(Error::CannotSave));
        const std::string& told = messages()[before];
        EXPECT_THAT(told, HasSubstr(target.string()));
        if (kept) {
            EXPECT_THAT(told, HasSubstr(kept->string() + " has been created instead"));
        } else {
            EXPECT_THAT(told, AllOf(HasSubstr("No copy"), Not(HasSubstr("created"))));
        }
        // Closing offers to save again, which fails again, so the drawing stays.
        EXPECT_FALSE(command(CommandId::Close, {.answer = Answer::Yes}));
        EXPECT_TRUE(HasDocWindow() && DocState().modified);
    }
    ASSERT_TRUE(open(scratch / "sign.SAV"));
    EXPECT_EQ(AllObjects().size(), 1u);
}

TEST_F(FileCommands, AFileThatCannotBeReadSaysWhyAndOpensNothing) {
    drawOval();
    ASSERT_TRUE(save(sign));
    const std::string whole = contentOf(sign);
    const std::string older = OldDrawing().file();
    // The cases differ in where the damage lies. Byte 294 is 128 + 134 + 32, just behind the page
    // box, so the header still reads as a drawing's and the content is damaged. Byte 50 is within
    // the 128 bytes of the header, so the file is not taken for a drawing at all. An older drawing
    // that lacks even its last byte has a message of its own.
    const std::pair<std::string, Message> cases[] = {
        {whole.substr(0, whole.size() / 2), Message::DamagedDrawing},
        {std::string(whole).replace(294, 2, "??"), Message::DamagedDrawing},
        {"Dear customer,", Message::NotADrawing},
        {"", Message::NotADrawing},
        {std::string(whole).replace(50, 1, "\1"), Message::NotADrawing},
        {older.substr(0, older.size() - 1), Message::DamagedOldDrawing},
    };
    for (const auto& [content, message] : cases) {
        const std::size_t before = messages().size();
        EXPECT_FALSE(open(write("bad.zr", content)));
        EXPECT_THAT(std::span(messages()).subspan(before), ElementsAre(TextOf(message)));
        // No window may be left behind by an attempt that failed.
        EXPECT_EQ(DocState().documentWindow, nullptr);
    }
}

TEST_F(FileCommands, NonsenseInTheParametersLeavesTheDrawingUsable) {
    drawOval();
    ASSERT_TRUE(save(sign));
    const std::string whole = contentOf(sign);
    // The parameters are found by comparing with those in memory, which are still the ones just
    // saved.
    const std::size_t start = whole.find(AsText(ParamArea()));
    ASSERT_NE(start, std::string::npos);
    // Filled with these bytes, numbers become huge positive ones, huge negative ones, and -1 or
    // not a number. As many bytes are put in as are taken out, so the section's place and length
    // stay right.
    for (char filler : {'\x7F', '\xFE', '\xFF'}) {
        ASSERT_TRUE(
            open(write("odd.zr", std::string(whole).replace(start, kParamAreaSize, kParamAreaSize, filler))));
        EXPECT_THAT(PageBox(), IsBox(0, 0, 24, 12));
        EXPECT_FALSE(screenshot().isNull());
        EXPECT_TRUE(command(CommandId::Save));
    }
}

TEST_F(FileCommands, AnOlderDrawingOpensModifiedAndLeavesNoTemporaryFile) {
    OldDrawing old;
    // The oval is given by its centre {2, 3} and half sizes 1 and 0.5, which makes the box {1,
    // 2.5, 3, 3.5}.
    old.chain(OldDrawing::kLayerObjects, {old.object(6, {2, 3, 1, 0.5, 0}, old.data())});
    ASSERT_TRUE(open(write("old.zr", old.file())));
    EXPECT_THAT(GetObjBox(AllObjects().at(0)), IsBox(1, 2.5, 3, 3.5));
    EXPECT_THAT(PageBox(), IsBox(0, 0, 30, 20));
    EXPECT_TRUE(DocState().modified);
    EXPECT_TRUE(fs::is_empty(PrivateTemporaryDirectory()));
}

TEST_F(FileCommands, AnOlderDrawingThatTheTemporaryFolderHasNoRoomToConvertSaysSoAndOpensNothing) {
    // One oval, which a write buffer takes whole, and ovals enough to cut the conversion short on the way.
    for (const auto& [ovals, leftFree] : {std::pair(1, 0), std::pair(400, 4096)}) {
        SCOPED_TRACE(ovals);
        OldDrawing old;
        std::vector<int> objects;
        for (int oval = 0; oval < ovals; ++oval)
            objects.push_back(old.object(6, {2, 3, 1, 0.5, 0}, old.data()));
        old.chain(OldDrawing::kLayerObjects, objects);
        const fs::path file = write("old.zr", old.file());
        const std::size_t before = messages().size();
        {
            // The small disk stands in for the temporary folder within this block alone, so the
            // second attempt below has room again.
            const SmallDisk temporary(96, PrivateTemporaryDirectory());
            temporary.leaveFree(leftFree);
            EXPECT_FALSE(open(file));
        }
        EXPECT_THAT(std::span(messages()).subspan(before),
                    ElementsAre(HasSubstr("no temporary file can be written")));
        EXPECT_EQ(DocState().documentWindow, nullptr);
        // The same file opens now, so the earlier failure came from the lack of space and not from
        // the drawing.
        ASSERT_TRUE(open(file));
        EXPECT_EQ(AllObjects().size(), static_cast<std::size_t>(ovals));
    }
}

TEST_F(FileCommands, AnOlderDrawingWhoseLayerHasNoColourOpensAndSaysWhichItTook) {
    OldDrawing old;
    // The layer names the head of the layers' list as its colour.
    old.link(24, 46, 20);
    old.chain(OldDrawing::kLayerObjects, {old.object(1, {0, 0, 1, 1})});
    ASSERT_TRUE(open(write("old.zr", old.file())));
    ASSERT_EQ(AllObjects().size(), 1u);
    EXPECT_EQ(ColorEntry(GetObjColor(AllObjects()[0])).name, "Gold");
    // The choice of colour is told once, and nothing else is reported.
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("colour \"Gold\"")));
}

TEST_F(FileCommands, AMergeHangsByThePageAndCanBeGivenUp) {
    drawOval();
    SetPageBox({1, 1, 7, 4});
    ASSERT_TRUE(save(sign) && newDrawing(24, 12));

    ASSERT_TRUE(command(CommandId::Merge, ChooseFile(sign)));
    // Until the merged drawing is placed, nothing has been added, so giving it up leaves the
    // document unmodified.
    key("Escape");
    EXPECT_TRUE(AllObjects().empty());
    EXPECT_FALSE(DocState().modified);

    ASSERT_TRUE(command(CommandId::Merge, ChooseFile(sign)));
    // Starting another tool gives the waiting merge up too: the oval is the one object there.
    drawOval({20, 1}, {22, 2});
    ASSERT_EQ(AllObjects().size(), 1u);

    // Two presses of Tab lead from the top left corner to the centre.
    ASSERT_TRUE(command(CommandId::Merge, ChooseFile(sign)) && key("Tab") && key("Tab") && click({14, 7.5}));
    // The page {1, 1, 7, 4} has its centre at {4, 2.5}. Clicking at {14, 7.5} therefore shifts the
    // drawing by {10, 5}, and its oval goes from {1, 1, 5, 3} to {11, 6, 15, 8}.
    EXPECT_THAT(GetObjBox(AllObjects().at(1)), IsBox(11, 6, 15, 8));
    // An import, unlike a merge, is not placed by a click and keeps the coordinates of the file.
    ASSERT_TRUE(import(FileType::Native, sign));
    EXPECT_THAT(GetObjBox(AllObjects().at(2)), IsBox(1, 1, 5, 3));
    EXPECT_THAT(PageBox(), IsBox(0, 0, 24, 12));
    EXPECT_TRUE(DocState().untitled && DocState().modified);
}

TEST_F(FileCommands, RevertGoesBackOnlyToAFileThatIsWhole) {
    drawOval();
    // A drawing that was never saved has nothing to go back to.
    EXPECT_FALSE(command(CommandId::Revert));
    ASSERT_TRUE(save(sign));
    drawOval({6, 1}, {8, 2});
    EXPECT_FALSE(command(CommandId::Revert, {.answer = Answer::Cancel}));
    ASSERT_TRUE(command(CommandId::Revert));
    EXPECT_EQ(AllObjects().size(), 1u);
    EXPECT_FALSE(DocState().modified);

    drawOval({6, 1}, {8, 2});
    const std::string whole = contentOf(sign);
    // The header is left whole and the content damaged, so the revert has to look further than the
    // header before it gives up the open drawing.
    write("sign.zr", std::string(whole).replace(294, 2, "??"));
    EXPECT_FALSE(command(CommandId::Revert));
    fs::remove(sign);
    EXPECT_FALSE(command(CommandId::Revert));
    // The system's own words, in the user's language.
    EXPECT_THAT(messages(), ElementsAre(TextOf(Message::DamagedDrawing),
                                        HasSubstr(std::generic_category().message(ENOENT))));
    // Both failed reverts leave the two ovals as they were.
    EXPECT_EQ(AllObjects().size(), 2u);
}

TEST_F(FileCommands, ARevertThatFailsLateLeavesAnUntitledDrawing) {
    ASSERT_TRUE(save(sign));
    drawOval();
    // This file gets far enough for the old drawing to be given up before the reading fails, so
    // there is nothing to return to.
    write("sign.zr", HandPacked().i16(0x100E).asDrawingFile());
    EXPECT_FALSE(command(CommandId::Revert));
    EXPECT_THAT(messages(), ElementsAre(testing::_));
    EXPECT_TRUE(DocState().untitled);
    // The drawing that is left still has its colours and is not an empty shell.
    EXPECT_GT(GetColorCount(), 1);
}

TEST_F(FileCommands, ClosingOffersToSaveAndLeavesThePreviewOut) {
    ASSERT_TRUE(save(sign));
    drawOval();
    // Cancel stops the closing as well as the saving, so the next Close finds the drawing still
    // open.
    EXPECT_FALSE(command(CommandId::Close, {.answer = Answer::Cancel}));
    ASSERT_TRUE(command(CommandId::Close));
    ASSERT_TRUE(open(sign));
    // The file was saved while empty, so the oval in it comes from the save on closing.
    EXPECT_EQ(AllObjects().size(), 1u);
    EXPECT_FALSE(DocState().gLEPreviewFlag);
}

}  // namespace
}  // namespace tavrix::test
