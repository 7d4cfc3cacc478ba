// The driver's steps that go through a file dialog.
#include <QFileDialog>
#include <QLineEdit>

#include "drive/driver.h"
#include "tavcore/document.h"
#include "tavcore/tracking.h"

namespace tavrix::test {
namespace {

// A type that is not in the list gives the row after the last.
int RowOf(FileType type) {
    const std::span<const ImportType> types = ImportTypes();
    return static_cast<int>(std::ranges::find(types, type, &ImportType::type) - types.begin());
}

}  // namespace

Reply ChooseFile(const std::filesystem::path& file, int typeRow) {
    // The path is made absolute when the reply is built, so a later change of directory does not
    // matter.
    return {.dialog = [path = std::filesystem::absolute(file), typeRow](QDialog& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        // With a row beyond the filters nothing is accepted, yet the dialog still counts as dealt
        // with, so answerDialog() cancels it.
        if (chooser && typeRow < chooser->nameFilters().size()) {
            chooser->selectNameFilter(chooser->nameFilters()[typeRow]);
            chooser->findChild<QLineEdit*>("fileNameEdit")->setText(QFile::decodeName(path.c_str()));
            dialog.accept();
        }
        // Other dialogs of the step get the usual treatment.
        return chooser != nullptr;
    }};
}

Reply ChooseFile(const std::filesystem::path& file, FileType type) {
    return ChooseFile(file, RowOf(type));
}

bool Driver::open(const std::filesystem::path& file, FileType type) {
    if (!closeDrawing())
        return false;
    // A reader may report a flaw in a file and read it all the same.
    command(CommandId::Open, ChooseFile(file, RowOf(type)));
    // carriedOut() ignores error messages, unlike the result of command(). It must come first, as
    // the click in placeInPlace() clears the step's commands.
    return carriedOut(CommandId::Open) && placeInPlace(CommandId::Open);
}

bool Driver::import(FileType type, const std::filesystem::path& file) {
    command(CommandId::Merge, ChooseFile(file, RowOf(type)));
    return carriedOut(CommandId::Merge) && placeInPlace(CommandId::Merge);
}

bool Driver::save(const std::filesystem::path& file) {
    // Here an error message does fail the step.
    return command(CommandId::SaveAs, ChooseFile(file));
}

bool Driver::placeInPlace(CommandId reader) {
    const auto ended = [&](ToolStatus outcome) {
        return std::ranges::count(step_.commands, std::pair(reader, outcome)) != 0;
    };
    // A reader that is already done asked for no place. Otherwise the click ends its pick, and the
    // second check looks at the step of the release.
    if (!ended(ToolStatus::Done))
        click(GetTrackRecord().live.restingPoint.value_or(PageBox().topLeft()));
    return ended(ToolStatus::Done);
}

}  // namespace tavrix::test
