/*
 * Keeps the user's preferences: reads them from the profile into the running program's state, lets
 * a dialog edit them and writes them back. The dialog is given references to some live settings
 * and local copies of others, and the copies are put back only once it has been accepted. After
 * that the settings are saved and the drawing is redrawn. The import settings live in one static
 * record, which loading, saving and the dialog share.
 */
#include "tavcore/preferences.h"

#include <algorithm>

#include <QComboBox>
#include <QFileDialog>

#include "platform/numbers.h"
#include "platform/profile.h"
#include "tavcore/changes.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/dialogs.h"
#include "tavcore/document.h"
#include "tavcore/fonts.h"
#include "tavcore/messages.h"
#include "tavcore/text/font_matching.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

constexpr std::string_view kSection = "Preferences";
/// For the grid spacing and the text height, in inches.
constexpr double kLeastLength = 0.001;
// Both limits apply to stored lengths as well as to the dialog's fields, so the two should be
// changed together.
constexpr double kGreatestLength = 1000;
// Brings a length back almost unchanged. FormatNumber drops the trailing zeros, so 0.5 is still
// stored as 0.5.
constexpr int kStoredDecimals = 15;

/// The length stored under `key`, or `otherwise` when there is none or it is out of range.
double StoredLength(const Profile& profile, std::string_view key, double otherwise) {
    const std::optional<double> stored = ParseNumber<double>(profile.text(kSection, key).value_or(""));
    // The limits themselves are accepted. NaN fails both comparisons and so gives `otherwise` too.
    return stored && *stored >= kLeastLength && *stored <= kGreatestLength ? *stored : otherwise;
}

std::vector<FieldOption> UnitOptions() {
    std::vector<FieldOption> options;
    for (const UnitInfo& info : kUnits)
        options.emplace_back(std::string(info.name), info.unit);
    return options;
}

/// The font and style lists, of which the second follows the first.
class FontFields {
public:
    // The callback captures this and the members point at widgets of the dialog, so the object
    // must stay where it is while the dialog is in use. Both lists start empty and are then found
    // by the names given here, which must agree with those passed to findChild.
    FontFields(TQXGenericDialog& dialog, const FontStyle& initial) {
        dialog.list("font", "&Font:", row_, {}).onChange([this] { listStyles({}); });
        dialog.list("style", "&Style:", row_, {});
        // Both boxes are looked up before the first font is added, since a change in the font list
        // runs listStyles, which uses both.
        fonts_ = dialog.window().findChild<QComboBox*>("font");
        styles_ = dialog.window().findChild<QComboBox*>("style");
        for (const std::string& name : FontNames())
            fonts_->addItem(QString::fromStdString(name));
        // An empty font name stands for the default font.
        select(*fonts_, initial.font.empty() ? GetDefaultFontNames().font : initial.font);
        // Comes after the font is selected, because the styles depend on it and a change of font
        // lists them anew with no style asked for.
        listStyles(initial.style);
    }

    FontStyle chosen() const {
        // Row 0 is "Regular", which is stored as an empty style. listStyles must therefore keep
        // that entry first.
        return {fonts_->currentText().toStdString(),
                styles_->currentIndex() == 0 ? std::string() : styles_->currentText().toStdString()};
    }

private:
    /// A name that is not installed here stays on offer.
    static void select(QComboBox& list, const std::string& name) {
        const QString text = QString::fromStdString(name);
        if (list.findText(text) < 0)
            list.addItem(text);
        list.setCurrentText(text);
    }

    void listStyles(const std::string& current) {
        QStringList names{"Regular"};
        for (const FamilyStyle& style : FamilyStyles(fonts_->currentText()))
            names << QString::fromStdString(style.name);
        // The first of equal names is kept, so a family with a "Regular" of its own still has it
        // at row 0 and not a second time further down.
        names.removeDuplicates();
        styles_->clear();
        styles_->addItems(names);
        // With no style asked for, the refilled list stays on its first row, "Regular".
        if (!current.empty())
            select(*styles_, current);
    }

    QComboBox* fonts_;
    QComboBox* styles_;
    /// The lists are read by name, so the rows chosen are of no interest.
    int row_ = 0;
};

void AddDirectoryFields(TQXGenericDialog& dialog, bool& used, std::string& directory) {
    dialog.checkBox("useDefaultDirectory", "Start file dialogs in this &directory:", used);
    dialog.text("defaultDirectory", {}, directory).enabledBy("useDefaultDirectory");
    dialog.button("&Browse ...", [&dialog] {
        const QString chosen =
            QFileDialog::getExistingDirectory(&dialog.window(), "Default Directory",
                                              QString::fromStdString(dialog.textValue("defaultDirectory")));
        // Cancelling the file dialog gives an empty string, which leaves both fields alone.
        // Picking a directory also ticks the box, so that the choice takes effect.
        if (!chosen.isEmpty()) {
            dialog.setTextValue("defaultDirectory", chosen.toStdString());
            dialog.setValue("useDefaultDirectory", true);
        }
    });
    // The directory matters only while the box is ticked, so a stale one does not block the form
    // otherwise. With the error code, is_directory returns false instead of throwing when the path
    // cannot be examined, and the user gets the same message.
    dialog.check([&dialog]() -> std::optional<std::string> {
        std::error_code error;
        const std::string typed = dialog.textValue("defaultDirectory");
        if (dialog.value("useDefaultDirectory") != 0 && !std::filesystem::is_directory(typed, error))
            return "There is no directory \"" + typed + "\".";
        return std::nullopt;
    });
}

}  // namespace

ImportTextSettings& ImportTextPreference() {
    // Created with its default values on the first call and shared by all callers, who may change
    // it through the reference.
    static ImportTextSettings settings;
    return settings;
}

void LoadPreferences() {
    const Profile profile = Profile::ofUser();
    // A stored number that matches no unit becomes the first entry of kUnits, because
    // SetCurrentUnit looks it up through InfoOf.
    SetCurrentUnit(static_cast<Unit>(profile.integer(kSection, "Units", static_cast<int>(Unit::Inches))));
    Point& grid = GetViewRecord().gridSpacing;
    // The spacing already in the view record serves as the default for each axis, so one bad entry
    // does not discard the other.
    grid = {StoredLength(profile, "GridX", grid.x), StoredLength(profile, "GridY", grid.y)};
    AppState().useDefaultDirectory = profile.integer(kSection, "UseDefaultDirectory", 0) != 0;
    AppState().defaultDirectory = profile.text(kSection, "DefaultDirectory").value_or("");
    ImportTextSettings& text = ImportTextPreference();
    text.font = {profile.text(kSection, "TextFont").value_or(""),
                 profile.text(kSection, "TextStyle").value_or("")};
    text.height = StoredLength(profile, "TextHeight", text.height);
}

// Uses the same eight keys as LoadPreferences. A setting added to one function has to be added to
// the other, or it will not last between runs.
FileWritten SavePreferences() {
    Profile profile = Profile::ofUser();
    profile.set(kSection, "Units", static_cast<int>(CurrentUnit()));
    profile.set(kSection, "GridX", FormatNumber(GetViewRecord().gridSpacing.x, kStoredDecimals));
    profile.set(kSection, "GridY", FormatNumber(GetViewRecord().gridSpacing.y, kStoredDecimals));
    profile.set(kSection, "UseDefaultDirectory", AppState().useDefaultDirectory ? 1 : 0);
    profile.set(kSection, "DefaultDirectory", AppState().defaultDirectory.string());
    const ImportTextSettings& text = ImportTextPreference();
    profile.set(kSection, "TextFont", text.font.font);
    profile.set(kSection, "TextStyle", text.font.style);
    profile.set(kSection, "TextHeight", FormatNumber(text.height, kStoredDecimals));
    return profile.save();
}

bool RunPreferencesDialog() {
    Unit unit = CurrentUnit();
    Point& grid = GetViewRecord().gridSpacing;
    ImportTextSettings& text = ImportTextPreference();
    // The state holds a path but the text field edits a string, so a copy is edited and assigned
    // back after the dialog is accepted.
    std::string directory = AppState().defaultDirectory.string();

    TQXGenericDialog dialog("Preferences");
    dialog.group("Measurement");
    // The fields are looked up when the unit changes, not now, so the lengths added further down
    // are reached as well. Plain text edits fail the cast and are passed over. Only the text of a
    // length changes, as its value stays in inches.
    dialog.list("unit", "&Units:", unit, UnitOptions()).onChange([&dialog] {
        for (QLineEdit* edit : dialog.window().findChildren<QLineEdit*>())
            if (auto* number = dynamic_cast<NumberEdit*>(edit))
                number->setUnit(static_cast<Unit>(dialog.value("unit")));
    });
    dialog.length("gridX", "Grid spacing &across:", grid.x).range(kLeastLength, kGreatestLength);
    dialog.length("gridY", "Grid spacing u&p:", grid.y).range(kLeastLength, kGreatestLength);
    dialog.group("Imported plain text");
    FontFields font(dialog, text.font);
    dialog.length("textHeight", "&Height:", text.height).range(kLeastLength, kGreatestLength);
    dialog.group("Drawings");
    AddDirectoryFields(dialog, AppState().useDefaultDirectory, directory);
    if (!dialog.run())
        return false;

    SetCurrentUnit(unit);
    text.font = font.chosen();
    AppState().defaultDirectory = directory;
    // A failed save does not undo anything: the new settings stay in force, the user is warned and
    // the function still returns true.
    if (const FileWritten saved = SavePreferences(); !saved)
        ShowMessage(Severity::Warning, CannotWriteText(Profile::ofUser().path().string(), saved) +
                                           " The preferences last only until you leave the program.");
    ReportChange({Change::Kind::View});
    RedrawDrawing();
    return true;
}

}  // namespace tavrix
