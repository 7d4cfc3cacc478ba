#include "shell/files/file_dialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include "shell/files/file_preview.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/document.h"
#include "tavcore/messages.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

QString TextOfPath(const fs::path& path) {
    return QFile::decodeName(path.c_str());
}

fs::path PathOfText(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QString NameFilter(std::string_view name, std::string_view filter) {
    return QString::fromStdString(std::string(name) + " (" + std::string(filter) + ")");
}

/// Qt's own dialog, since the desktop's has no room for a preview. Its filters ignore case.
class TQXFileDialog : public QFileDialog {
protected:
    explicit TQXFileDialog(const QString& caption) : QFileDialog(DialogParent()) {
        setOption(DontUseNativeDialog);
        setWindowTitle(caption);
        if (AppState().useDefaultDirectory)
            setDirectory(TextOfPath(AppState().defaultDirectory));
    }

    QGridLayout& grid() { return *static_cast<QGridLayout*>(layout()); }
    std::size_t selectedRow() const {
        return std::max<qsizetype>(nameFilters().indexOf(selectedNameFilter()), 0);
    }
};

class TQXOpenDialog : public TQXFileDialog {
public:
    TQXOpenDialog(const QString& caption, tavrix::FileType initialType) : TQXFileDialog(caption) {
        setFileMode(ExistingFile);
        setLabelText(DialogLabel::FileType, "File &Type:");
        QStringList filters;
        for (const ImportType& type : ImportTypes())
            filters << NameFilter(type.name, type.filter);
        setNameFilters(filters);
        if (const ImportType* type = FindImportType(initialType))
            selectNameFilter(NameFilter(type->name, type->filter));
        addPreview();
    }

    std::optional<FileToRead> run() {
        if (exec() != Accepted)
            return std::nullopt;
        return FileToRead{PathOfText(selectedFiles().value(0)), ImportTypes()[selectedRow()].type};
    }

private:
    void addPreview() {
        constexpr QSize kPreviewSize(200, 200);
        previewBox_->setObjectName("preview");
        previewBox_->setChecked(true);
        picture_->setObjectName("picture");
        picture_->setFixedSize(kPreviewSize);
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setFrameShape(QFrame::StyledPanel);

        auto* column = new QVBoxLayout;
        column->addWidget(picture_);
        column->addWidget(previewBox_);
        column->addStretch();
        grid().addLayout(column, 1, grid().columnCount(), grid().rowCount() - 1, 1);
        resize(sizeHint() + QSize(kPreviewSize.width(), 0));

        connect(this, &QFileDialog::currentChanged, [this](const QString& path) { showPreviewOf(path); });
        connect(this, &QFileDialog::directoryEntered, [this] { showPreviewOf({}); });
        connect(this, &QFileDialog::filterSelected, [this] { showPreviewOf({}); });
        connect(previewBox_, &QCheckBox::toggled, [this] { showPreviewOf(current_); });
    }

    void showPreviewOf(const QString& path) {
        current_ = path;
        const QSize room = picture_->contentsRect().size() * devicePixelRatio();
        QImage image = previewBox_->isChecked() ? LoadFilePreview(PathOfText(path), room) : QImage();
        image.setDevicePixelRatio(devicePixelRatio());
        picture_->setPixmap(QPixmap::fromImage(image));
    }

    QLabel* picture_ = new QLabel(this);
    QCheckBox* previewBox_ = new QCheckBox("&Preview", this);
    QString current_;
};

struct SaveFormat {
    std::string_view name;
    std::string_view extension;
};

constexpr SaveFormat kDrawingFormats[] = {{"Tavrix", ".ZR"}};
constexpr SaveFormat kTemplateFormats[] = {{"TIFF", ".tif"}, {"BITMAP", ".bmp"}, {"ZSoft PCX", ".pcx"}};

class TQXSaveDialog : public TQXFileDialog {
public:
    /// Without `withPreview` that choice is not offered.
    TQXSaveDialog(const QString& caption, std::span<const SaveFormat> formats,
                  std::optional<bool> withPreview)
        : TQXFileDialog(caption), formats_(formats) {
        setAcceptMode(AcceptSave);
        setLabelText(DialogLabel::FileType, "Format:");
        QStringList filters;
        for (const auto& [name, extension] : formats)
            filters << NameFilter(name, "*" + std::string(extension));
        setNameFilters(filters);
        previewBox_->setObjectName("preview");
        previewBox_->setChecked(withPreview.value_or(false));
        previewBox_->setVisible(withPreview.has_value());
        grid().addWidget(previewBox_, grid().rowCount(), 1);
    }

    std::optional<FileToSave> run() {
        return exec() == Accepted ? std::optional(FileToSave{target_, previewBox_->isChecked()})
                                  : std::nullopt;
    }

    /// The question about an existing file has to be about the name that will really be written.
    void accept() override {
        const QFileInfo typed(selectedFiles().value(0));
        if (typed.isDir() || typed.fileName().isEmpty())
            return QFileDialog::accept();
        QString name = typed.fileName();
        if (!name.contains('.'))
            name += QString::fromStdString(std::string(formats_[selectedRow()].extension));
        const QFileInfo target(typed.dir(), name.toLower());
        target_ = PathOfText(target.absoluteFilePath());
        if (!target.exists() || AskYesNoById(Text::ReplaceFile, target_.string()))
            QDialog::accept();
    }

private:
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

std::optional<FileToSave> RunSaveDialog(bool withPreview) {
    return TQXSaveDialog("Save Drawing", kDrawingFormats, withPreview).run();
}

std::optional<FileToSave> RunSaveAsDialog(const FileToSave& current, bool asTemplate) {
    if (asTemplate)
        return TQXSaveDialog("Save As Drawing", kTemplateFormats, std::nullopt).run();
    TQXSaveDialog dialog("Save As Drawing", kDrawingFormats, current.withPreview);
    if (!current.path.empty())
        dialog.selectFile(TextOfPath(current.path));
    return dialog.run();
}

}  // namespace tavrix
