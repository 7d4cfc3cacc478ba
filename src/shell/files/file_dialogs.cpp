/*
 * Builds the modal dialogs that choose a file to open, merge, load as an image or save. A common
 * base sets up Qt's own dialog, a second layer adds a picture of the current file for the reading
 * dialogs, and the save dialog works out the final name itself. The name filters are made from
 * tables in table order, so the row of the chosen filter is also the index of its type or
 * extension. The Run functions construct a dialog, execute it and pass on its answer, which is
 * empty after a cancel.
 */
#include "shell/files/file_dialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>

#include "platform/text_codec.h"
#include "shell/files/file_preview.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/document.h"
#include "tavcore/messages.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

// Goes through Qt's file name decoding, and PathOfText through the matching encoding, so that a
// path with letters outside ASCII survives the trip both ways.
QString TextOfPath(const fs::path& path) {
    return QFile::decodeName(path.c_str());
}

fs::path PathOfText(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// Gives the form that Qt parses, such as "DXF (*.dxf)", where the pattern is read from the
// parentheses.
QString NameFilter(std::string_view name, std::string_view filter) {
    return QString::fromStdString(std::string(name) + " (" + std::string(filter) + ")");
}

/// Qt's own dialog, since the desktop's has no room for a preview. Its filters ignore case.
class TQXFileDialog : public QFileDialog {
protected:
    explicit TQXFileDialog(const QString& caption) : QFileDialog(DialogParent()) {
        // Has to come first: the layout and the child widgets that are looked up below exist only
        // in Qt's own dialog.
        setOption(DontUseNativeDialog);
        setWindowTitle(caption);
        if (AppState().useDefaultDirectory)
            setDirectory(TextOfPath(AppState().defaultDirectory));

        // Left alone, Qt shows a mnemonic's ampersand in the type's label and cuts sizes and dates short.
        if (auto* typeLabel = findChild<QLabel*>("fileTypeLabel"))
            typeLabel->setBuddy(findChild<QWidget*>("fileTypeCombo"));
        if (auto* columns = findChild<QHeaderView*>()) {
            // The last column must stop stretching, or it would take the spare width that is meant
            // for the first. The mode for all columns is set before that of column 0, since the
            // other order would overwrite it.
            columns->setStretchLastSection(false);
            columns->setSectionResizeMode(QHeaderView::ResizeToContents);
            columns->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    }

    // The cast holds because Qt's own dialog is laid out in a grid, and the constructor rules out
    // the native one.
    QGridLayout& grid() { return *static_cast<QGridLayout*>(layout()); }
    std::size_t selectedRow() const {
        // Filters are matched by their whole text, so two types may share a pattern such as *.eps
        // as long as their names differ. A filter that is not found gives -1, which is raised to
        // row 0.
        return std::max<qsizetype>(nameFilters().indexOf(selectedNameFilter()), 0);
    }
};

/// Asks for an existing file, and shows a picture of the one that is pointed at.
class TQXPreviewDialog : public TQXFileDialog {
protected:
    explicit TQXPreviewDialog(const QString& caption) : TQXFileDialog(caption) {
        setFileMode(ExistingFile);
        setLabelText(DialogLabel::FileType, "File &Type:");
        addPreview();
    }

    // Called with the current file and the space in device pixels. A null image leaves the picture
    // blank.
    virtual QImage previewOf(const fs::path& path, QSize room) const = 0;

private:
    void addPreview() {
        constexpr QSize kPreviewSize(200, 200);
        previewBox_->setObjectName("preview");
        // Ticked before the signals are connected, so that showPreviewOf, and with it the pure
        // virtual previewOf, cannot run while the derived dialog is still unbuilt.
        previewBox_->setChecked(true);
        picture_->setObjectName("picture");
        picture_->setFixedSize(kPreviewSize);
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setFrameShape(QFrame::StyledPanel);

        auto* column = new QVBoxLayout;
        column->addWidget(picture_);
        column->addWidget(previewBox_);
        column->addStretch();
        // Takes a new column at the right edge, from the second row to the last: in a grid of 4
        // rows and 3 columns it fills column 3, rows 1 to 3.
        grid().addLayout(column, 1, grid().columnCount(), grid().rowCount() - 1, 1);
        resize(sizeHint());

        connect(this, &QFileDialog::currentChanged, [this](const QString& path) { showPreviewOf(path); });
        // Entering a directory or changing the filter leaves no current file, so the empty path
        // clears the old picture.
        connect(this, &QFileDialog::directoryEntered, [this] { showPreviewOf({}); });
        connect(this, &QFileDialog::filterSelected, [this] { showPreviewOf({}); });
        connect(previewBox_, &QCheckBox::toggled, [this] { showPreviewOf(current_); });
    }

    void showPreviewOf(const QString& path) {
        // Remembered even while the box is unticked, so that ticking it can show the file at once.
        current_ = path;
        // The picture is made in device pixels and then marked with the ratio. At a ratio of 2, a
        // space 198 wide asks for 396 pixels, which are drawn 198 wide and stay sharp.
        const QSize room = picture_->contentsRect().size() * devicePixelRatio();
        QImage image = previewBox_->isChecked() ? previewOf(PathOfText(path), room) : QImage();
        image.setDevicePixelRatio(devicePixelRatio());
        picture_->setPixmap(QPixmap::fromImage(image));
    }

    QLabel* picture_ = new QLabel(this);
    QCheckBox* previewBox_ = new QCheckBox("&Preview", this);
    QString current_;
};

class TQXOpenDialog : public TQXPreviewDialog {
public:
    TQXOpenDialog(const QString& caption, tavrix::FileType initialType) : TQXPreviewDialog(caption) {
        QStringList filters;
        for (const ImportType& type : ImportTypes())
            filters << NameFilter(type.name, type.filter);
        setNameFilters(filters);
        // The filter text must be built just as it was for the list, or Qt would not find it. A
        // type without a table row leaves the selection alone.
        if (const ImportType* type = FindImportType(initialType))
            selectNameFilter(NameFilter(type->name, type->filter));
    }

    std::optional<FileToRead> run() {
        if (exec() != Accepted)
            return std::nullopt;
        // The type is that of the chosen filter, whatever the file's extension. It is valid only
        // while the filters stand in the order of ImportTypes().
        return FileToRead{PathOfText(selectedFiles().value(0)), ImportTypes()[selectedRow()].type};
    }

private:
    QImage previewOf(const fs::path& path, QSize room) const override { return LoadFilePreview(path, room); }
};

// The extension includes its dot. Those of the image formats must be in lower case, because typeOf
// compares them with a lowered one.
struct SaveFormat {
    std::string_view name;
    std::string_view extension;
};

constexpr SaveFormat kDrawingFormats[] = {{"Tavrix", ".ZR"}};
/// In the order of `ImageFileType`.
constexpr SaveFormat kImageFormats[] = {{"TIFF", ".tif"}, {"BITMAP", ".bmp"}, {"ZSoft PCX", ".pcx"}};

QStringList NameFilters(std::span<const SaveFormat> formats) {
    QStringList filters;
    for (const auto& [name, extension] : formats)
        filters << NameFilter(name, "*" + std::string(extension));
    return filters;
}

class TQXOpenImageDialog : public TQXPreviewDialog {
public:
    TQXOpenImageDialog() : TQXPreviewDialog("Open Image") { setNameFilters(NameFilters(kImageFormats)); }

    std::optional<ImageToRead> run() {
        if (exec() != Accepted)
            return std::nullopt;
        const fs::path path = PathOfText(selectedFiles().value(0));
        return ImageToRead{path, typeOf(path)};
    }

private:
    /// A typed name need not be of the type that is listed.
    ImageFileType typeOf(const fs::path& path) const {
        // The place in the table is the type: "PHOTO.BMP" becomes ".bmp", which is entry 1. An
        // extension that is not listed, such as ".tiff", falls back to the chosen filter.
        const auto* format =
            std::ranges::find(kImageFormats, Lowercase(path.extension().string()), &SaveFormat::extension);
        return static_cast<ImageFileType>(format != std::end(kImageFormats) ? format - kImageFormats
                                                                            : selectedRow());
    }

    QImage previewOf(const fs::path& path, QSize room) const override {
        return DrawBitmapPreview(LoadImageFile(path, typeOf(path)), room);
    }
};

class TQXSaveDialog : public TQXFileDialog {
public:
    /// Without `withPreview` that choice is not offered.
    TQXSaveDialog(const QString& caption, std::span<const SaveFormat> formats,
                  std::optional<bool> withPreview)
        : TQXFileDialog(caption), formats_(formats) {
        setAcceptMode(AcceptSave);
        setLabelText(DialogLabel::FileType, "Format:");
        setNameFilters(NameFilters(formats));
        previewBox_->setObjectName("preview");
        previewBox_->setChecked(withPreview.value_or(false));
        // A choice that is not offered is hidden and unticked, so run() reports false for it.
        previewBox_->setVisible(withPreview.has_value());
        grid().addWidget(previewBox_, grid().rowCount(), 1);
    }

    std::optional<FileToSave> run() {
        // accept() has filled in target_ by the time exec() returns Accepted.
        return exec() == Accepted ? std::optional(FileToSave{target_, previewBox_->isChecked()})
                                  : std::nullopt;
    }

    /// The question about an existing file has to be about the name that will really be written.
    void accept() override {
        const QFileInfo typed(selectedFiles().value(0));
        // Qt's own handling opens a directory instead of ending the dialog.
        if (typed.isDir() || typed.fileName().isEmpty())
            return QFileDialog::accept();
        QString name = typed.fileName();
        // With the drawing format, "Plan" becomes "plan.zr", while "Plan.v2" already has a dot and
        // becomes "plan.v2". Only the name is lowered; the directory keeps its case.
        if (!name.contains('.'))
            name += QString::fromStdString(std::string(formats_[selectedRow()].extension));
        const QFileInfo target(typed.dir(), name.toLower());
        target_ = PathOfText(target.absoluteFilePath());
        // Ends the dialog through QDialog, past QFileDialog's own checks, which would ask about
        // the name as typed. A refusal leaves the dialog open for another name.
        if (!target.exists() || AskYesNoById(Text::ReplaceFile, target_.string()))
            QDialog::accept();
    }

private:
    // Does not own the table, which must outlive the dialog; the callers pass constant arrays.
    std::span<const SaveFormat> formats_;
    QCheckBox* previewBox_ = new QCheckBox("Save preview", this);
    fs::path target_;
};

}  // namespace

std::optional<FileToRead> RunOpenDialog(FileType initialType) {
    return TQXOpenDialog("Open Drawing", initialType).run();
}

std::optional<FileToRead> RunMergeDialog(FileType initialType) {
    return TQXOpenDialog("Merge Drawing", initialType).run();
}

std::optional<ImageToRead> RunOpenImageDialog() {
    return TQXOpenImageDialog().run();
}

std::optional<FileToSave> RunSaveDialog(bool withPreview) {
    return TQXSaveDialog("Save Drawing", kDrawingFormats, withPreview).run();
}

std::optional<FileToSave> RunSaveAsDialog(const FileToSave& current, bool asTemplate) {
    // Nothing of `current` is used here, neither its name nor its preview choice.
    if (asTemplate)
        return TQXSaveDialog("Save As Drawing", kImageFormats, std::nullopt).run();
    TQXSaveDialog dialog("Save As Drawing", kDrawingFormats, current.withPreview);
    if (!current.path.empty())
        dialog.selectFile(TextOfPath(current.path));
    return dialog.run();
}

}  // namespace tavrix
