// The Cut/Plot and Fill Plot dialog. It stays open while jobs are cut, and can move the cutter's head to
// where the job will lie. While it waits for the cutter, only Stop acts.
#pragma once

#include <QDialog>
#include <QTimer>

#include "output/cutplot/cut_plot_state.h"
#include "tavcore/dialog_widgets.h"

class QCheckBox;
class QComboBox;
class QLayout;
class QToolButton;

namespace tavrix {

class CutPreview;
class QX_DLGColorBar;

class TQXCutPlotDialog : public QDialog {
public:
    explicit TQXCutPlotDialog(CutPlotState& state);

    /// The Cut button, which is Stop while a job runs.
    void accept() override;
    /// The Done button.
    void reject() override;

private:
    class Progress;

    QLayout* makeHeading();
    QLayout* makeDeviceRow();
    QLayout* makeReadouts();
    QLayout* makePreview();
    QLayout* makeSettings();
    QLayout* makeButtons();
    QCheckBox* makeCheckBox(const QString& name, const QString& label, bool checked,
                            std::function<void(bool)> change);
    NumberEdit* makeEdit(const QString& name, NumberEdit::Kind kind);
    QToolButton* makeIconButton(const QString& name, std::string_view icon, const QString& tip);
    QPushButton* makeButton(const QString& name, const QString& label, void (TQXCutPlotDialog::*action)());

    /// Makes every control show the state.
    void showState();
    void tick();

    void readEdits();
    void deviceChosen(int index);
    void customSizeChosen(int index);
    /// False, with nothing changed, when the media is refused.
    bool changeMedia(const PanelSetupRecord& setup, bool polled);
    void pollSize();
    void toggleRotation();

    void enterInteractive();
    void leaveInteractive();
    void parkAtJob();
    void showMe();
    /// Does nothing unless Interactive is on, and switches that off if `move` fails.
    void moveHead(const std::function<bool()>& move);

    /// Runs an exchange with the cutter. It may take any time, but the user can stop it.
    void withCutter(const std::function<void()>& exchange);
    void showWaiting(bool waiting);

    CutPlotState& state_;
    std::vector<PlotDeviceRecord> devices_ = GetPlotDeviceList();
    /// The device's own size, and then the custom ones.
    std::vector<MediaSize> sizes_;
    bool busy_ = false;
    bool waiting_ = false;
    bool interactive_ = false;

    QTimer timer_;
    QString hint_;
    qsizetype marqueePos_ = 0;
    int plotIconFrame_ = 0;

    /// All that is disabled while the dialog waits.
    QWidget* controls_ = new QWidget;
    QWidget* settings_ = new QWidget;
    QLabel* topText_ = nullptr;
    QLabel* plotIcon_ = nullptr;
    QComboBox* deviceList_ = nullptr;
    QComboBox* sizeList_ = nullptr;
    QLabel* pageHeight_ = nullptr;
    QLabel* pageLength_ = nullptr;
    QLabel* mediaHeight_ = nullptr;
    QLabel* mediaLength_ = nullptr;
    QLabel* stripCount_ = nullptr;
    QLabel* colorName_ = nullptr;
    CutPreview* preview_ = nullptr;
    QX_DLGColorBar* colorBar_ = nullptr;
    QToolButton* mirrorButton_ = nullptr;
    QToolButton* rotateButton_ = nullptr;
    NumberEdit* offsetX_ = nullptr;
    NumberEdit* offsetY_ = nullptr;
    NumberEdit* copies_ = nullptr;
    /// These two are null in the Cut/Plot dialog.
    NumberEdit* fillAngle_ = nullptr;
    NumberEdit* penSize_ = nullptr;
    QCheckBox* interactiveBox_ = nullptr;
    QPushButton* pollSizeButton_ = nullptr;
    QPushButton* showMeButton_ = nullptr;
    QPushButton* doneButton_ = nullptr;
    QPushButton* cutButton_ = nullptr;
};

}  // namespace tavrix
