/*
 * Puts one options dialog through scripted sessions and checks what ends up in the variables bound
 * to its fields. The sessions are queued on `user` first, and each later run() uses up the next
 * one. run() builds the dialog anew from the fixture's members, so what one session accepts is
 * what the next one starts from. The last test calls the length parser and formatter directly,
 * without a dialog.
 */
#include <numbers>

#include <gmock/gmock.h>

#include <QLocale>

#include "support/dialog_user.h"
#include "support/drawing.h"
#include "support/locales.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/dialogs.h"

namespace tavrix {
namespace {

using test::DialogUser;
using testing::ElementsAre;

class GenericDialog : public testing::Test {
protected:
    // The values are neither consecutive nor counted from zero, so a choice that confused an
    // entry's value with its place in the list would show up.
    enum class Mode : std::int16_t { Free = 3, Sized = 7 };

    // The current unit outlives the fixture. Left at millimetres, it would change how the next
    // test's lengths are shown and read.
    ~GenericDialog() override { SetCurrentUnit(Unit::Inches); }

    bool run() {
        TQXGenericDialog dialog("Options");
        dialog.group("Size");
        dialog.choice("mode", mode, {{"Draw Freehand", Mode::Free}, {"Specify Size:", Mode::Sized}});
        // The limits are in inches whatever unit is typed: 254 mm is exactly 10 and still passes.
        dialog.length("width", "&Width:", width).positive().atMost(10).enabledBy("mode", Mode::Sized);
        dialog.angle("angle", "Angle:", angle);
        dialog.nextColumn();
        // The box is found by name when the callback runs, as it is added only afterwards.
        // Entering 4 copies ticks it, since 4 > 1.
        dialog.integer("copies", "Copies:", copies).atLeast(1).onChange([&] {
            dialog.setValue("many", dialog.value("copies") > 1);
        });
        dialog.checkBox("many", "Many", many);
        dialog.anchor("anchor", "Anchor:", anchor);
        dialog.text("title", "Title:", title);
        // Reads the text in the dialog, because `title` keeps its old value until OK succeeds. A
        // returned string refuses OK and becomes the message.
        dialog.check([&]() -> std::optional<std::string> {
            return dialog.textValue("title").empty() ? std::optional("No title.") : std::nullopt;
        });
        return dialog.run();
    }

    DialogUser user;
    test::RecordingUser listener;
    Mode mode = Mode::Sized;
    double width = 1.0 / 3;
    double angle = 1;
    std::int16_t copies = 1;
    bool many = false;
    int anchor = 3;
    std::string title = "Sign";
};

TEST_F(GenericDialog, WritesBackOnOkOnly) {
    user.then([](QDialog& dialog) { SetDialogField(dialog, "width", "5"); });
    EXPECT_FALSE(run());
    EXPECT_EQ(width, 1.0 / 3);

    // Free disables the width, yet its valid 5 is still written back. Angles are typed in degrees
    // and kept in radians.
    user.thenAccepts({{"mode", "3"}, {"width", "5"}, {"angle", "90"}, {"copies", "4"}, {"anchor", "9"}});
    EXPECT_TRUE(run());
    EXPECT_EQ(mode, Mode::Free);
    EXPECT_EQ(width, 5);
    EXPECT_DOUBLE_EQ(angle, std::numbers::pi / 2);
    EXPECT_EQ(copies, 4);
    EXPECT_TRUE(many);
    EXPECT_EQ(anchor, 9);
}

// A third of an inch shows as 8.467 mm, which would read back as about 0.33335, so a field nobody
// edited must not be parsed again.
TEST_F(GenericDialog, LengthsAreInTheCurrentUnitAndUntouchedValuesStayExact) {
    SetCurrentUnit(Unit::Millimeters);
    user.thenAccepts().then([](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("width");
        EXPECT_EQ(edit->text(), "8.467");
        edit->setText("254");
        dialog.accept();
    });
    EXPECT_TRUE(run());
    EXPECT_EQ(width, 1.0 / 3);
    EXPECT_EQ(angle, 1);
    EXPECT_TRUE(run());
    EXPECT_DOUBLE_EQ(width, 10);
}

TEST_F(GenericDialog, BadInputGetsAMessageAndChangesNothing) {
    SetCurrentUnit(Unit::Centimeters);
    for (const auto& field : DialogUser::Fields{{"width", "0"},
                                                {"width", "11"},
                                                {"width", "wide"},
                                                {"copies", "1.5"},
                                                {"copies", "40000"},
                                                {"title", ""}}) {
        // The good angle goes in beside the bad field, so an angle still at 1 afterwards shows
        // that nothing is written unless everything passes.
        user.thenAccepts({{"angle", "10"}, field});
        EXPECT_FALSE(run());
    }
    EXPECT_THAT(listener.messages,
                ElementsAre("Width must be greater than 0.", "Width must be at most 25.4 cm.",
                            "Width must be a number.", "Copies must be a whole number.",
                            "Copies must be at most 32767.", "No title."));
    EXPECT_EQ(angle, 1);

    user.thenAccepts({{"width", "-1"}, {"mode", "Draw Freehand"}});
    EXPECT_TRUE(run()) << "a disabled field does not hold up OK";
    EXPECT_EQ(width, 1.0 / 3);
}

TEST(Units, LengthsAreParsedAndFormatted) {
    EXPECT_EQ(ParseLength(" 2 ", Unit::Feet), 24);
    EXPECT_EQ(ParseLength("25.4MM", Unit::Feet), 1);
    EXPECT_EQ(ParseLength("1e2 pt", Unit::Inches), 100 / 72.0);
    // The last one is a valid number, but in inches it exceeds the largest double.
    for (const char* bad : {"", "mm", "3 miles", "nan", "1e308 m"})
        EXPECT_EQ(ParseLength(bad), std::nullopt) << bad;
    {
        // Where the comma groups thousands, "1,200" is neither 1.2 nor 1200.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(ParseLength("1,200"), std::nullopt);
        QLocale::setDefault(before);
    }
    {
        const test::GermanNumbers comma;
        EXPECT_EQ(ParseLength("1,25"), 1.25);
        EXPECT_EQ(ParseLength("2,5 mm", Unit::Feet), 2.5 / 25.4);
    }
    EXPECT_EQ(FormatLengthWithUnit(100, Unit::Millimeters), "2540 mm");
    // Rounding must not leave a "-0".
    EXPECT_EQ(FormatLength(-1e-9, Unit::Inches), "0");
}

}  // namespace
}  // namespace tavrix
