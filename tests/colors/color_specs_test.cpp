/*
 * Plays a user's part in the colour dialogs and checks what reaches the drawing. Answers are
 * queued in the DialogUser first, one entry for each dialog in the order of opening, and edit()
 * then runs ModifyColorInfos, which uses them up. Its result tells whether the edit went through,
 * names() shows the colours in list order, and the listener holds the messages. Each test starts
 * from four black colours, A to D, numbered from 0, with C current and holding the one line.
 */
#include "interchange/colors/color_specs.h"

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include <QColorDialog>
#include <QLineEdit>

#include "interchange/colors/foreground.h"
#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "support/dialog_user.h"
#include "support/drawing.h"
#include "support/sandbox.h"
#include "tavcore/colors.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/messages.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

using testing::ElementsAre;
using Fields = test::DialogUser::Fields;

class Colors : public testing::Test {
protected:
    Colors() {
        StartDocument(StartColors::None);
        for (const char* name : {"A", "B", "C", "D"})
            CreateColor({name, kBlack});
        // C has to be current before the line is made, since the line goes to the current layer.
        SetNewForeground(2, false);
        line = CreateObj(CurrentLayer(), Line{{0, 0}, {1, 1}});
        // From here on CanUndo and Undo concern only what the test itself does.
        ClearUndoHistory();
    }

    static std::vector<std::string> names() {
        std::vector<std::string> names;
        for (const EntityHandle color : MembersOf(EntityHandle::Colors))
            names.push_back(ColorEntry(color).name);
        return names;
    }

    static std::string current() { return ColorEntry(CurrentColor()).name; }
    static bool edit() { return ModifyColorInfos(GetColorNumber(CurrentColor())); }

    /// Presses Load, opens a library with these colours, does `choices` in it and accepts everything.
    bool load(const std::string& colors, Fields choices) {
        std::ofstream(scratch / "a.lib") << "%V% First\n%T% Matte\nGrey\t1\t0 0 0\t\t\n"
                                         << "%V% Acme\n%T% Matte\nGrey\t1\t0 0 0\t\t\n%T% Gloss\n"
                                         << colors;
        // Goes in front, so that the caller's choices already act on the list for Acme, Gloss.
        choices.insert(choices.begin(), {{"vendor", "Acme"}, {"type", "Gloss"}});
        // Pressing load opens the file dialog and then the library, so the three answers must be
        // queued in this order.
        user.thenAccepts({{"load", "1"}})
            .thenAccepts({{"fileNameEdit", QString::fromStdString(scratch / "a.lib")}})
            .thenAccepts(choices);
        return edit();
    }

    test::ScratchDirectory scratch;
    test::DialogUser user;
    test::RecordingUser listener;
    EntityHandle line;
};

TEST_F(Colors, ChoosingAColorMovesTheSelectionOrElseBecomesCurrent) {
    AddToSelection(line);
    // With a selection the line turns to A while C stays current.
    SetNewForeground(0, true);
    EXPECT_EQ(GetObjColor(line), GetColorHandle(0));
    EXPECT_EQ(current(), "C");
    EXPECT_TRUE(IsObjSelected(line));
    Undo();
    EXPECT_EQ(GetObjColor(line), GetColorHandle(2));

    // Moving the line to a hidden colour leaves nothing selected, so the same call made again
    // takes the other path and makes D current. Number 99 belongs to no colour and must change
    // nothing.
    SetLayerStatus(GetColorHandle(3), LayerStatus::Hidden);
    SetNewForeground(3, true);
    EXPECT_EQ(SelectionCount(), 0U);
    SetNewForeground(3, true);
    SetNewForeground(99, true);
    EXPECT_EQ(current(), "D");
    EXPECT_EQ(GetLayerStatus(GetColorHandle(2)), LayerStatus::Shown);
}

TEST_F(Colors, DeletingSparesUsedColorsAndKeepsTheCurrentOne) {
    const Fields deletions{{"colors", "A"}, {"delete", "1"}, {"colors", "C"}, {"delete", "1"}};
    // Makes the same deletions but never accepts the dialog, so the drawing must stay as it was.
    user.then([&](QDialog& dialog) {
        for (const auto& [name, value] : deletions)
            SetDialogField(dialog, name, value);
    });
    EXPECT_FALSE(edit());
    EXPECT_FALSE(CanUndo());

    user.thenAccepts(deletions);
    EXPECT_TRUE(edit());
    // A is unused and goes; C holds the line and stays. C's number drops from 2 to 1, yet it must
    // still be the current colour.
    EXPECT_THAT(names(), ElementsAre("B", "C", "D"));
    EXPECT_EQ(current(), "C");
    Undo();
    EXPECT_THAT(names(), ElementsAre("A", "B", "C", "D"));
}

TEST_F(Colors, TheLastOfTheDrawingsColorsStaysAndEditingRevivesOne) {
    // C could not be deleted while the line used it.
    DeleteObj(line);
    Fields deletions{{"new", "1"}};
    for (const char* name : {"A", "B", "C", "D"})
        deletions.insert(deletions.end(), {{"colors", name}, {"delete", "1"}});
    user.thenAccepts(deletions);
    // The new Color 0 does not count: with A to D all deleted, none of the drawing's own colours
    // would be left, and the edit is refused.
    EXPECT_FALSE(edit());
    EXPECT_THAT(listener.messages, ElementsAre(TextOf(Message::LastColor)));

    // Editing the vendor of the deleted B brings it back. One old colour now remains, so the
    // deletions of A, C and D go through.
    deletions.insert(deletions.end(), {{"colors", "B"}, {"vendor", "Acme"}});
    user.thenAccepts(deletions);
    EXPECT_TRUE(edit());
    EXPECT_THAT(names(), ElementsAre("B", "Color 0"));
}

TEST_F(Colors, NamesCanBeSwappedButNotShared) {
    ChangeColor(GetColorHandle(0), {.name = "A", .rgb = kBlack, .notes = std::string(100, 'n')});
    // Naming A "B" at once is refused with the single warning, since the name is taken. The swap
    // goes by way of X: A becomes X, B becomes A, X becomes B.
    user.thenAccepts({{"colors", "A"},
                      {"name", "B"},
                      {"name", "X"},
                      {"colors", "B"},
                      {"name", "A"},
                      {"colors", "X"},
                      {"name", "B"}});
    EXPECT_TRUE(edit());
    EXPECT_THAT(listener.messages, ElementsAre(TextOf(Warning::ColorNameUsed)));
    EXPECT_THAT(names(), ElementsAre("B", "A", "C", "D"));
    EXPECT_EQ(ColorEntry(GetColorHandle(0)).notes, std::string(100, 'n'));
}

TEST_F(Colors, ANewColorStartsBlankAndCanBeRecolored) {
    user.thenAccepts({{"vendor", "Acme"}, {"new", "1"}, {"new", "1"}, {"notes", "thin"}, {"change", "1"}})
        .then([](QDialog& picker) {
            // Answers the picker opened by "change". The cast to a reference throws if some other
            // dialog has appeared.
            dynamic_cast<QColorDialog&>(picker).setCurrentColor(QColor(1, 2, 3));
            picker.accept();
        });
    EXPECT_TRUE(edit());
    // The notes hold vendor, type, number and remark, parted by tabs. The vendor goes to C, the
    // current colour, and must not leak into the new ones, where "thin" fills just the last part.
    EXPECT_EQ(ColorEntry(GetColorHandle(2)).notes, "Acme\t\t\t");
    EXPECT_EQ(ColorEntry(GetColorHandle(5)), (ColorEntryRecord{"Color 1", {1, 2, 3}, 2, "\t\t\tthin"}));
}

TEST_F(Colors, LibraryColorsArriveWithTheirVinylAndDistinctNames) {
    // The two long names have 47 characters and differ in the last alone. Cut to 31 they are
    // equal, so the second keeps 30 and gets a 0, which again makes 31.
    const std::string stem(46, 'L');
    const std::pair<QString, QString> add{"add", "1"};
    EXPECT_TRUE(load(
        "Red\t123-45\t65535 32768 0\tx\ty\tnote\n" + stem + "1\t1\t0 0 0\t\t\n" + stem + "2\t2\t0 0 0\t\t\n",
        {add, add, add, {"library", "1"}, add, {"library", "2"}, add}));
    EXPECT_THAT(names(), ElementsAre("A", "B", "C", "D", "Red", "Red0", "Red1", stem.substr(0, 31),
                                     stem.substr(0, 30) + '0'));
    // Library channels have 16 bits: 65535 becomes 255 and 32768 becomes 128. The fields x and y
    // are not carried over.
    EXPECT_EQ(ColorEntry(GetColorHandle(4)),
              (ColorEntryRecord{"Red", {255, 128, 0}, 2, "Acme\tGloss\t123-45\tnote"}));

    // Saved and opened again, the names stay distinct and the vinyl stays with its colour.
    std::stringstream file;
    ASSERT_TRUE(TWriteOrlendaDrawing(file, false));
    // Begins without colours, so the names found next come from the file.
    StartDocument(StartColors::None);
    ASSERT_TRUE(TReadOrlendaDrawing(file));
    EXPECT_THAT(names(), ElementsAre("A", "B", "C", "D", "Red", "Red0", "Red1", stem.substr(0, 31),
                                     stem.substr(0, 30) + '0'));
    EXPECT_EQ(ColorEntry(GetColorHandle(4)),
              (ColorEntryRecord{"Red", {255, 128, 0}, 2, "Acme\tGloss\t123-45\tnote"}));
}

TEST_F(Colors, WhatCameBeforeAFaultInALibraryIsStillOffered) {
    EXPECT_TRUE(
        load("Red\t1\t0 0 0\t\t\n%V% Empty\n%V% Next\n", {{"add", "1"}, {"colors", "D"}, {"remove", "1"}}));
    EXPECT_THAT(listener.messages, ElementsAre(testing::HasSubstr("10")));
    EXPECT_THAT(names(), ElementsAre("A", "B", "C", "Red"));
}

}  // namespace
}  // namespace tavrix
