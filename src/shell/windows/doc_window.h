// The window of the one open document: the drawing window with its rulers, and all that floats over them.
#pragma once

#include <QTimer>
#include <QWidget>

#include "shell/palettes/palette_set.h"
#include "tavcore/changes.h"

namespace tavrix {

class CommandInfoWindow;
class ReadoutWindow;
class RulerCorner;
class RulerWindow;
class TQXDrawWindow;

class TQXDocWindow final : public QWidget {
public:
    explicit TQXDocWindow(QWidget* parent);
    ~TQXDocWindow() override;

    /// Null when no document is open.
    static TQXDocWindow* current();

    PaletteSet& palettes() { return palettes_; }

    /// Shows, hides and docks the rulers and palettes as the document state has them.
    void followDocumentState();

    /// Brings up the tool palette of the document's mode. Fills are off for as long as that is panel mode.
    void switchPaletteMode();

    QString prompt() const;
    void showPrompt(const QString& prompt);

    /// Shows the waiting pick's rubber band and read-out.
    void showFeedback();

private:
    void refreshReadout();

    TQXDrawWindow* drawWindow_;
    RulerWindow* horizontalRuler_;
    RulerWindow* verticalRuler_;
    RulerCorner* rulerCorner_;
    ReadoutWindow* readout_;
    CommandInfoWindow* commandInfo_;
    PaletteSet palettes_;

    DocumentMode paletteMode_ = DocumentMode::Draw;
    bool fillsBeforePanelMode_ = true;
    /// Refreshes the read-out only when a pick has come to wait, not for each that passes on the way.
    QTimer readoutTimer_;
    ChangeListener listener_;
};

}  // namespace tavrix
