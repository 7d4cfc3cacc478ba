// Registration marks placed with the mark tool and its options, kept through saving and opening.
#include <QRadioButton>

#include "drive/drive_test.h"
#include "editing/panels/panel_commands.h"
#include "tavcore/command_id.h"
#include "tavcore/objects.h"

namespace tavrix::test {
namespace {

using namespace testing;

// Drives the program through its commands, with panel mode switched on before each test.
class Marks : public DriveTest {
protected:
    Marks() { EXPECT_TRUE(command(CommandId::PanelMode)); }

    // The options dialog takes the kind as the number of its enum value, which ties the dialog's
    // choices to those numbers.
    bool chooseKind(RegMarkKind kind, double size) {
        return options(CommandId::RegMark, {.fields = {{"kind", QString::number(static_cast<int>(kind))},
                                                       {"size", QString::number(size)}}});
    }

    // Keeps the order in which the marks are stored, so lists taken before and after saving can be
    // compared directly.
    static std::vector<Box> markBoxes() {
        std::vector<Box> boxes;
        for (const EntityHandle mark : MembersOf(EntityHandle::RegMarks))
            boxes.push_back(GetObjBox(mark));
        return boxes;
    }
};

TEST_F(Marks, EachKindIsPlacedAndSurvivesSaving) {
    ASSERT_TRUE(chooseKind(RegMarkKind::Target, 1));
    ASSERT_TRUE(command(CommandId::RegMark));
    // A click centres the mark on the point: size 1 at (5,5) reaches from 4.5 to 5.5.
    ASSERT_TRUE(click({5, 5}));
    ASSERT_TRUE(chooseKind(RegMarkKind::Hourglass, 0.5));
    ASSERT_TRUE(command(CommandId::RegMark));
    ASSERT_TRUE(click({10, 4}));
    ASSERT_TRUE(chooseKind(RegMarkKind::Box, 1));
    ASSERT_TRUE(command(CommandId::RegMark));
    // A box takes its extent from the drag and not from the size option.
    ASSERT_TRUE(drag({15, 3}, {18, 7}));
    // A click makes no box.
    ASSERT_TRUE(command(CommandId::RegMark));
    ASSERT_TRUE(click({20, 3}));

    // Four attempts but three marks, as the last click added nothing.
    const std::vector<Box> placed = markBoxes();
    ASSERT_THAT(placed,
                ElementsAre(IsBox(4.5, 4.5, 5.5, 5.5), IsBox(9.75, 3.75, 10.25, 4.25), IsBox(15, 3, 18, 7)));
    // Outlines are compared as well as boxes, since two kinds of mark can fill the same box.
    std::vector<std::vector<Outline>> shapes;
    for (const EntityHandle mark : MembersOf(EntityHandle::RegMarks))
        shapes.push_back(ObjOutlines(mark));
    // A target is a ring with a cross, an hourglass two triangles, a box one outline.
    EXPECT_THAT(shapes, ElementsAre(SizeIs(3), SizeIs(2), SizeIs(1)));

    ASSERT_TRUE(save(scratch / "marks.tvx"));
    ASSERT_TRUE(open(scratch / "marks.tvx"));
    EXPECT_EQ(markBoxes(), placed);
    std::vector<std::vector<Outline>> reopened;
    for (const EntityHandle mark : MembersOf(EntityHandle::RegMarks))
        reopened.push_back(ObjOutlines(mark));
    EXPECT_EQ(reopened, shapes);
}

TEST_F(Marks, AKindThatIsNotKnownIsOfferedAndMadeAsABox) {
    // Stored directly, because the dialog offers no such kind.
    StoreParams(RegMarkParams{.kind = static_cast<RegMarkKind>(5), .size = 1});
    ASSERT_TRUE(command(CommandId::RegMark));
    ASSERT_TRUE(drag({2, 2}, {4, 3}));
    EXPECT_THAT(markBoxes(), ElementsAre(IsBox(2, 2, 4, 3)));

    QString offered;
    // Notes which button is checked before accepting; the text stays empty if none is.
    const auto pressOk = [&](QDialog& dialog) {
        for (const QRadioButton* button : dialog.findChildren<QRadioButton*>())
            if (button->isChecked())
                offered = button->text();
        dialog.accept();
        return true;
    };
    ASSERT_TRUE(options(CommandId::RegMark, {.dialog = pressOk}));
    // The ampersand marks the shortcut letter and is part of the button's text.
    EXPECT_EQ(offered, "&Box, dragged to size");
    // Accepting the dialog replaces the unknown value in the stored options.
    EXPECT_EQ(LoadParams<RegMarkParams>().kind, RegMarkKind::Box);
}

}  // namespace
}  // namespace tavrix::test
