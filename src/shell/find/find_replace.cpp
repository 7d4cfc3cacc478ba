#include "shell/find/find_replace.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/find/text_search.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/messages.h"

namespace tavrix {
namespace {

/// The display has one character where a block has CR LF.
QString DisplayedText(const std::string& block) {
    return QString::fromStdString(block).remove('\r');
}

class TQXFindReplaceDialog : public QDialog {
public:
    explicit TQXFindReplaceDialog(const FindReplaceParams& params) : QDialog(DialogParent()) {
        setWindowTitle("Find/Replace Options");
        setUpEdit(*findEdit_, "findText", params.findText);
        setUpEdit(*replaceEdit_, "replaceText", params.replaceText);
        wholeWordBox_->setObjectName("wholeWord");
        wholeWordBox_->setChecked(params.wholeWord);
        setUpDisplay();

        auto* form = new QFormLayout;
        form->addRow("Find what:", findEdit_);
        form->addRow("Replace with:", replaceEdit_);
        form->addRow(QString(), wholeWordBox_);
        form->addRow(display_);
        auto* columns = new QHBoxLayout(this);
        columns->addLayout(form, 1);
        columns->addLayout(makeButtons());

        connect(findEdit_, &QLineEdit::textChanged, [this] { startOver(); });
        showSearch();
    }

    FindReplaceParams params() const {
        return {findEdit_->text().toStdString(), replaceEdit_->text().toStdString(),
                wholeWordBox_->isChecked()};
    }

private:
    static void setUpEdit(QLineEdit& edit, const char* name, const std::string& text) {
        constexpr int kVisibleCharacters = 36;
        edit.setObjectName(name);
        edit.setMaxLength(FindReplaceParams::kTextWidth - 1);
        edit.setMinimumWidth(kVisibleCharacters * edit.fontMetrics().averageCharWidth());
        edit.setText(QString::fromStdString(text));
        edit.selectAll();
    }

    void setUpDisplay() {
        display_->setObjectName("block");
        display_->setReadOnly(true);
        display_->setFocusPolicy(Qt::NoFocus);
        // The match has to stand out although the focus is elsewhere.
        QPalette colors = display_->palette();
        for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
        display_->setPalette(colors);
    }

    QLayout* makeButtons() {
        auto* column = new QVBoxLayout;
        const auto add = [&](const char* name, const char* label, void (TQXFindReplaceDialog::*response)()) {
            auto* button = new QPushButton(label);
            button->setObjectName(name);
            connect(button, &QPushButton::clicked, this, response);
            column->addWidget(button);
            return button;
        };
        findButton_ = add("find", "Find Next", &TQXFindReplaceDialog::findNext);
        findButton_->setDefault(true);
        replaceButton_ = add("replace", "Replace", &TQXFindReplaceDialog::replace);
        add("replaceAll", "Replace All", &TQXFindReplaceDialog::replaceAll);
        column->addStretch();
        add("done", "Done", &TQXFindReplaceDialog::accept);
        return column;
    }

    SearchPattern pattern() const { return {params().findText, params().wholeWord}; }

    void startOver() {
        search_.startOver();
        endReached_ = false;
        findButton_->setText("Find");
        showSearch();
    }

    void findNext() {
        if (pattern().text.empty())
            return ShowMessage(Severity::Warning, "You haven't defined text pattern.");
        const bool searchedBefore = endReached_ || search_.hasFound();
        endReached_ = !search_.FindNextMatch(pattern());
        showSearch();
        if (endReached_)
            ShowMessage(Severity::Warning,
                        searchedBefore ? "There's no more pattern to be found." : "Pattern not found.");
        else
            findButton_->setText("Find Next");
    }

    void replace() {
        if (!search_.ReplaceAtMatch(params().replaceText))
            ShowMessage(Severity::Warning, "Cannot replace this one.(Error)");
        findButton_->setFocus();
        showSearch();
    }

    void replaceAll() {
        constexpr int kCountWidth = 6;
        if (pattern().text.empty())
            return;
        const std::optional<int> count = search_.replaceAll(pattern(), params().replaceText, [] {
            return UserInterface::current().ask("Replace failed for one text block. Continue?",
                                                Buttons::OkCancel) == Answer::Yes;
        });
        startOver();
        if (count)
            ShowMessage(Severity::Information,
                        QString("%1 occurences replaced.").arg(*count, kCountWidth).toStdString());
    }

    void showSearch() {
        const std::string& block = search_.block();
        const std::optional<TextSearch::Match>& match = search_.match();
        display_->setPlainText(DisplayedText(block));
        replaceButton_->setEnabled(match.has_value());
        if (!match)
            return;
        const auto positionOf = [&](std::size_t offset) {
            return static_cast<int>(DisplayedText(block.substr(0, offset)).size());
        };
        QTextCursor cursor = display_->textCursor();
        cursor.setPosition(positionOf(match->start));
        cursor.setPosition(positionOf(match->start + match->length), QTextCursor::KeepAnchor);
        display_->setTextCursor(cursor);
    }

    TextSearch search_;
    bool endReached_ = false;
    QLineEdit* findEdit_ = new QLineEdit;
    QLineEdit* replaceEdit_ = new QLineEdit;
    QCheckBox* wholeWordBox_ = new QCheckBox("Match whole word only");
    QPlainTextEdit* display_ = new QPlainTextEdit;
    QPushButton* findButton_ = nullptr;
    QPushButton* replaceButton_ = nullptr;
};

}  // namespace

int RunFindReplace(ToolEventRecord& event) {
    TQXFindReplaceDialog dialog(LoadParams<FindReplaceParams>());
    dialog.exec();
    StoreParams(dialog.params());
    return event.done();
}

}  // namespace tavrix
