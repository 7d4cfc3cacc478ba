/*
 * Puts together the program's small forms: page size, ruler origin, program information and
 * measurements, along with the colour chooser. Each form is filled with fields or notes and then
 * run, and the editing ones turn the outcome into their return value. Forms that only inform go
 * through RunNotice, which leaves nothing to cancel.
 */
#include "tavcore/standard_dialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "tavcore/dialog_widgets.h"
#include "tavcore/dialogs.h"
#include "tavcore/icons.h"
#include "tavcore/maths.h"
#include "tavcore/render.h"

namespace tavrix {
namespace {

constexpr double kLeastPageSide = 0.01;
constexpr double kGreatestPageSide = 100'000;
constexpr int kAboutIconSide = 72;
constexpr int kAboutIconMargin = 8;

/// Shows a form that has nothing to cancel.
void RunNotice(TQXGenericDialog& dialog) {
    // The window must already have a button box with a Cancel button, as both lookups are used
    // directly.
    dialog.window().findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->hide();
    dialog.run();
}

std::string FormatPoint(Point point) {
    return FormatLengthWithUnit(point.x) + ",  " + FormatLengthWithUnit(point.y);
}

}  // namespace

// With resizing set, only the title differs and the buttons for starting from a file are left out.
NewDrawingChoice RunNewDrawingDialog(PageSettings& page, bool resizing) {
    TQXGenericDialog dialog(resizing ? "Drawing Size" : "New Drawing");
    dialog.length("width", "&Width:", page.width).range(kLeastPageSide, kGreatestPageSide);
    dialog.length("height", "&Height:", page.height).range(kLeastPageSide, kGreatestPageSide);

    // The color is edited as a copy and stored in the page only after OK, so leaving the form any
    // other way keeps the old one.
    RGBRecord substrate = page.substrate;
    auto* colorButton = new QPushButton(SwatchIcon(substrate), "&Substrate Color ...");
    // Qt makes push buttons in a dialog auto-default, so without this the Enter key could open the
    // color chooser.
    colorButton->setAutoDefault(false);
    QObject::connect(colorButton, &QPushButton::clicked, [&] {
        // Cancelling the chooser yields no color, and value_or then keeps the present one.
        substrate = ChooseColor(substrate, "Substrate Color").value_or(substrate);
        colorButton->setIcon(SwatchIcon(substrate));
    });
    dialog.widget(colorButton);

    // Remains Cancel unless one of the file buttons is pressed. "Open" sets it to Open and rejects
    // the window, so run returns false and Open is returned, with the substrate left as it was.
    NewDrawingChoice instead = NewDrawingChoice::Cancel;
    const auto offer = [&](std::string_view label, NewDrawingChoice choice) {
        // The choice is captured by value because the parameter is gone by the time the button is
        // clicked. The other captures are locals that outlast run.
        dialog.button(label, [&, choice] {
            instead = choice;
            dialog.window().reject();
        });
    };
    if (!resizing) {
        dialog.group("Or start from a file");
        offer("&Open ...", NewDrawingChoice::Open);
        offer("&Automatic Layout ...", NewDrawingChoice::AutomaticLayout);
    }
    if (!dialog.run())
        return instead;
    page.substrate = substrate;
    return NewDrawingChoice::Ok;
}

bool RunRulerOriginDialog(Point& origin) {
    TQXGenericDialog dialog("Ruler Origin");
    dialog.note({}, "Measured from the page's bottom left corner.");
    dialog.length("x", "&X:", origin.x);
    dialog.length("y", "&Y:", origin.y);
    return dialog.run();
}

void RunAboutDialog() {
    TQXGenericDialog dialog("About Tavrix");
    auto* logo = new QLabel;
    logo->setPixmap(NamedIcon("tavrix").pixmap(kAboutIconSide));
    logo->setMargin(kAboutIconMargin);
    dialog.widget(logo);
    dialog.nextColumn();
    dialog.widget(new QLabel(QString("<h2>Tavrix</h2><p>Version " TAVRIX_VERSION "</p>"
                                     "<p>Design and production for sign makers.<br>Built with Qt %1.</p>")
                                 .arg(qVersion())));
    RunNotice(dialog);
}

void ShowPointInfo(Point point) {
    TQXGenericDialog dialog("Measure");
    dialog.note("X:", FormatLengthWithUnit(point.x));
    dialog.note("Y:", FormatLengthWithUnit(point.y));
    RunNotice(dialog);
}

void ShowDistanceInfo(Point from, Point to) {
    TQXGenericDialog dialog("Measure");
    dialog.note("Distance:", FormatLengthWithUnit(Distance(from, to)));
    dialog.note("Angle:", FormatNumber(RadToDeg(AngleOf(to - from)), 2) + "°");
    // Differences are signed, end minus start: from x = 3 to x = 1 the horizontal is -2, while the
    // distance for equal y is 2.
    dialog.note("Horizontal:", FormatLengthWithUnit(to.x - from.x));
    dialog.note("Vertical:", FormatLengthWithUnit(to.y - from.y));
    dialog.note("From:", FormatPoint(from));
    dialog.note("To:", FormatPoint(to));
    RunNotice(dialog);
}

std::optional<RGBRecord> ChooseColor(RGBRecord initial, std::string_view caption) {
    const QColor chosen = QColorDialog::getColor(
        ToQColor(initial), DialogParent(), QString::fromUtf8(caption), QColorDialog::DontUseNativeDialog);
    // Qt returns an invalid color when the user cancels.
    return chosen.isValid() ? std::optional(ToRgb(chosen)) : std::nullopt;
}

}  // namespace tavrix
