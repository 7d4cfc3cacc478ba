/*
 * Keeps the tool palettes, colour bar, read-out and command information in place over one document
 * window, floating or docked. The place each window wants is held apart from its present geometry,
 * so a small window or docking does not lose it. The constructor builds the frames and reads the
 * profile; from then on `follow()` carries the document state into the frames and ends in
 * `arrange()`, which lays them out. Moves by the user come back through `onPlaced`, and events of
 * the document window through the event filter. The destructor saves before it deletes the frames,
 * because saving reads them.
 */
#include "shell/palettes/palette_set.h"

#include <array>

#include <QEvent>

#include "shell/palettes/float_color_bar.h"
#include "shell/palettes/palette_definitions.h"
#include "shell/palettes/palette_places.h"
#include "shell/palettes/tool_palette.h"
#include "tavcore/pending_command.h"

namespace tavrix {
namespace {

// The strips that docked windows take from the document window.
constexpr int kDockedPaletteWidth = 32;
constexpr int kDockedColorBarWidth = 20;
// Both `dockMargins()` and `arrangeDocked()` build on this height, so the strip that is kept free
// and the frame in it stay equal.
constexpr int kDockedCommandInfoHeight = 28;
constexpr int kDockedViewPaletteHeight = 30;

// A floor for the floating frame only, and a soft one: in a document window 150 wide, the frame is
// first widened to 200 and then cut to 150.
constexpr int kLeastCommandInfoWidth = 200;

/// A window with the place that it has, or will have again, while it floats.
template <class Frame>
struct Placed {
    Frame* frame = nullptr;
    QPoint place;
};

struct PlacedPalette : Placed<QXToolPalette> {
    PaletteDefinition definition;
};

/// A floating window in this document window: where its place puts it, where a first start would, and
/// whether its place left it its whole size.
struct Floating {
    QWidget* frame;
    QRect place;
    QRect firstPlace;
    // Only the command information is ever given another value here, as it is the one whose size
    // is adjusted to fit.
    bool whole = true;
};

}  // namespace

// Callbacks and the event filter hold this object's address, and `mode_` points into its own
// array, so it must stay where it was built. Being a `QObject`, it can be neither copied nor
// moved.
class PaletteSet::Windows : public QObject {
public:
    Windows(QWidget& host, QWidget* readout, QWidget* commandInfo) : host_(host) {
        Profile profile = Profile::ofUser();
        create(readout_, "Readout", newInfoFrame(readout, CommandId::ObjectInfo));
        create(commandInfo_, "CmdInfo", newInfoFrame(commandInfo, CommandId::ToolInfo));
        create(colorBar_, "CBar", new QX_NewFloatColorBar(&host));
        // Replaces the handler that `create()` has just set, because this frame's size is
        // remembered along with its place.
        commandInfo_.frame->onPlaced = [this] {
            const QRect onScreen = PlaceOnScreen(commandInfo_.frame->geometry(), host_.size(), true);
            commandInfo_.place = onScreen.topLeft();
            commandInfoSize_ = onScreen.size();
        };

        // The default places depend on the read-out's width, so its frame must exist by now.
        const DefaultPlaces defaults = defaultPlaces();
        createPalette(modes_[0], DrawPaletteDefinition(), {.sizeBox = true}, defaults.modePalette, profile);
        createPalette(modes_[1], PlotPaletteDefinition(), {.sizeBox = true}, defaults.modePalette, profile);
        createPalette(modes_[2], PaintPaletteDefinition(), {.sizeBox = true}, defaults.modePalette, profile);
        createPalette(view_, ViewPaletteDefinition(), {true, true}, defaults.viewPalette, profile);
        // The close box hides nothing itself. It posts the command, and the frame goes when
        // `follow()` next finds its visibility flag cleared.
        view_.frame->onClose = [] { PostCommand(CommandId::ViewTools); };
        // Marks the first button as down without sending its command.
        mode_->frame->setCurrent(0, ButtonState::Down);

        readout_.place = keysOf(profile, readout_).origin(defaults.readout);
        colorBar_.place = keysOf(profile, colorBar_).origin(defaults.colorBar);
        commandInfo_.place = keysOf(profile, commandInfo_).origin(defaults.commandInfo.topLeft());
        commandInfoSize_ = keysOf(profile, commandInfo_).size(defaults.commandInfo.size());

        // These flags must be set before `follow()` below, which shows or hides the frames by
        // them. Docking is not restored: a new set of windows starts out floating.
        DocumentStateRecord& state = DocState();
        state.viewPaletteVisible = keysOf(profile, view_).visible();
        state.readoutVisible = keysOf(profile, readout_).visible();
        state.commandInfoVisible = keysOf(profile, commandInfo_).visible();
        state.colorBarVisible = keysOf(profile, colorBar_).visible();
        state.palettesDocked = false;

        // The filter leads to `arrange()` and `raiseFrames()`, which use every frame, so it goes
        // in only after the last one has been made.
        host.installEventFilter(this);
        readout_.frame->installEventFilter(this);
        follow();
    }

    ~Windows() override {
        // An event of the host that came while the frames are being deleted would otherwise reach
        // a frame that is already gone.
        host_.removeEventFilter(this);
        save();
        // The frames are children of the host, which would delete them later. Their callbacks
        // capture this object, so they must not outlive it.
        for (QX_FloatFrame* frame : frames())
            delete frame;
    }

    void showModePalette(DocumentMode mode) {
        // `at()` throws for a mode beyond the three palettes instead of reading past the array.
        PlacedPalette& next = modes_.at(static_cast<std::size_t>(mode));
        // The next palette takes over place and shape, so to the user it is one palette whose
        // buttons change. Its own place from the profile is dropped here.
        next.place = mode_->place;
        next.frame->setButtonLayout(mode_->frame->buttonLayout());
        next.frame->setCurrent(0, ButtonState::Down);
        mode_ = &next;
        follow();
    }

    // Both palettes are told, since the command may sit in either. The one that has no button for
    // it lets its own current button up, so two tools are not shown as running at once.
    void pressCommand(CommandId command) {
        mode_->frame->pressCommand(command);
        view_.frame->pressCommand(command);
    }

    // The one way from the document state to the screen; calling it again without a change does no
    // harm. Docking comes before `arrange()`, because it alters the frames' sizes, which the
    // layout reads.
    void follow() {
        const DocumentStateRecord& state = DocState();
        const bool docked = state.palettesDocked;
        // The hidden palettes are docked or floated too, so that each has the right shape when its
        // mode comes.
        for (PlacedPalette& palette : modes_) {
            palette.frame->dock(docked ? std::optional(Qt::Vertical) : std::nullopt);
            palette.frame->showPalette(&palette == mode_);
        }
        view_.frame->dock(docked ? std::optional(Qt::Horizontal) : std::nullopt);
        view_.frame->showPalette(state.viewPaletteVisible);
        view_.frame->setToggleState(CommandId::ShowFills, state.showFills);
        readout_.frame->setVisible(state.readoutVisible);
        commandInfo_.frame->setDocked(docked);
        commandInfo_.frame->setVisible(state.commandInfoVisible);
        colorBar_.frame->setDocked(docked);
        colorBar_.frame->setVisible(state.colorBarVisible);
        host_.setContentsMargins(dockMargins());
        arrange();
    }

    // Sets only the wanted places, shapes and flags; the frames move when `follow()` runs at the
    // end.
    void autoLayout() {
        const DefaultPlaces defaults = defaultPlaces();
        const auto reset = [](PlacedPalette& palette, QPoint place) {
            palette.place = place;
            palette.frame->setButtonLayout(palette.definition.defaultLayout);
            palette.frame->showNestedPalettes(false);
        };
        // All three get the same place, whichever of them is showing.
        for (PlacedPalette& palette : modes_)
            reset(palette, defaults.modePalette);
        reset(view_, defaults.viewPalette);
        readout_.place = defaults.readout;
        commandInfo_.place = defaults.commandInfo.topLeft();
        commandInfoSize_ = defaults.commandInfo.size();
        colorBar_.place = defaults.colorBar;
        colorBar_.frame->setCells(QX_NewFloatColorBar::kDefaultCells);
        colorBar_.frame->refit();

        DocumentStateRecord& state = DocState();
        state.viewPaletteVisible = state.readoutVisible = state.commandInfoVisible = state.colorBarVisible =
            true;
        state.palettesDocked = false;
        follow();
    }

    void refitColorBar() { colorBar_.frame->refit(); }

private:
    // The object name doubles as the key in the profile. If a name given to `create()` changes,
    // the places saved under the old one are no longer found.
    template <class Frame>
    static PlacementKeys keysOf(Profile& profile, const Placed<Frame>& window) {
        return {profile, window.frame->objectName().toStdString()};
    }

    template <class Frame>
    void create(Placed<Frame>& window, const std::string& name, Frame* frame) {
        window.frame = frame;
        frame->setObjectName(QString::fromStdString(name));
        // The reference is to a member of this object, which lives until the destructor has
        // deleted the frame. `PlaceOnScreen()` makes the stored place from the geometry, and
        // `inHost()` later makes a rectangle in the document window from it.
        frame->onPlaced = [this, &window] {
            window.place = PlaceOnScreen(window.frame->geometry(), host_.size()).topLeft();
        };
    }

    void createPalette(PlacedPalette& palette, PaletteDefinition definition, QX_FloatFrame::Style style,
                       QPoint defaultPlace, Profile& profile) {
        const PlacementKeys keys(profile, definition.name);
        const PaletteLayout layout =
            keys.layout(definition.defaultLayout, static_cast<int>(definition.buttons.size()));
        create(palette, definition.name,
               new QXToolPalette(&host_, definition.id, style, definition.buttons, layout, PostCommand));
        palette.place = keys.origin(defaultPlace);
        // Moved last, since the lines above still read the name, the buttons and the default
        // layout.
        palette.definition = std::move(definition);
    }

    QX_FloatFrame* newInfoFrame(QWidget* content, CommandId toggle) {
        auto* frame = new QX_FloatFrame(&host_, {.closeBox = true});
        frame->setCaptionOnLeft(true);
        frame->setContent(content);
        frame->onClose = [toggle] { PostCommand(toggle); };
        return frame;
    }

    DefaultPlaces defaultPlaces() const { return GetDefaultPlaces(readout_.frame->sizeHint().width()); }

    // The order is that of stacking from the bottom up: `raiseFrames()` raises each in turn, so
    // the last ones, the mode palettes, end on top and the command information lowest.
    std::array<QX_FloatFrame*, 7> frames() const {
        return {commandInfo_.frame, readout_.frame,  colorBar_.frame, view_.frame,
                modes_[0].frame,    modes_[1].frame, modes_[2].frame};
    }

    // The read-out has no share in this, as it floats even while the rest is docked. With
    // everything shown the strips are 32 on the left, 20 on the right and 28 + 30 = 58 at the
    // bottom.
    QMargins dockMargins() const {
        const DocumentStateRecord& state = DocState();
        if (!state.palettesDocked)
            return {};
        return {kDockedPaletteWidth, 0, state.colorBarVisible ? kDockedColorBarWidth : 0,
                (state.commandInfoVisible ? kDockedCommandInfoHeight : 0) +
                    (state.viewPaletteVisible ? kDockedViewPaletteHeight : 0)};
    }

    QRect inHost(QPoint place, QSize size) const { return PlaceInHost({place, size}, host_.size()); }

    QRect commandInfoInHost(QPoint place, QSize size) const {
        QRect info = PlaceInHost({place, size}, host_.size(), true);
        const QSize least(kLeastCommandInfoWidth, commandInfo_.frame->sizeHint().height());
        // The order matters: the least size is applied first and the document window's size last,
        // so the frame never ends up larger than the window.
        info.setSize(info.size().expandedTo(least).boundedTo(host_.size()));
        return info;
    }

    void arrange() {
        // The layout below reads the colour bar's actual size, so it must have its current one
        // first.
        colorBar_.frame->resize(colorBar_.frame->sizeHint());
        DocState().palettesDocked ? arrangeDocked() : arrangeFloating();
        raiseFrames();
    }

    /// Each window keeps its place, even over another, unless it must be pushed into the document window to
    /// be seen whole; then it goes where it lies over no other, at its first-start place when that is free.
    void arrangeFloating() {
        const DefaultPlaces defaults = defaultPlaces();
        const QSize modeSize = mode_->frame->size();
        const QSize viewSize = view_.frame->size();
        const QSize barSize = colorBar_.frame->size();
        const QSize readoutSize = readout_.frame->sizeHint();
        const QRect info = commandInfoInHost(commandInfo_.place, commandInfoSize_);
        // False when the least size or the document window's size has changed the rectangle. The
        // window then counts as one that did not fit, even if it now lies wholly inside.
        const bool infoWhole =
            info == PlaceInHost({commandInfo_.place, commandInfoSize_}, host_.size(), true);
        const std::array<Floating, 5> floating{{
            {mode_->frame, inHost(mode_->place, modeSize), inHost(defaults.modePalette, modeSize)},
            {view_.frame, inHost(view_.place, viewSize), inHost(defaults.viewPalette, viewSize)},
            {colorBar_.frame, inHost(colorBar_.place, barSize), inHost(defaults.colorBar, barSize)},
            {readout_.frame, inHost(readout_.place, readoutSize), inHost(defaults.readout, readoutSize)},
            {commandInfo_.frame, info,
             commandInfoInHost(defaults.commandInfo.topLeft(), defaults.commandInfo.size()), infoWhole},
        }};
        std::vector<WantedPlace> wanted;
        for (const Floating& window : floating) {
            // A place fits if pushing it into the document window would not move it.
            const bool fits = window.whole && KeptWithin(window.place, host_.rect()) == window.place;
            // A hidden window passes an empty wish, so it takes no room from the others.
            // `isVisibleTo()` also counts a frame as shown while the document window itself is not
            // yet on screen, as in the constructor.
            wanted.push_back(window.frame->isVisibleTo(&host_)
                                 ? WantedPlace{window.place, window.firstPlace, fits}
                                 : WantedPlace{});
        }
        const std::vector<QRect> placed = LaidApart(wanted, host_.rect());
        // The results stand in the order of the wishes. A null one belongs to a window without a
        // wish; it is still put at its own place, ready for when it is shown.
        for (std::size_t i = 0; i < floating.size(); ++i)
            floating[i].frame->setGeometry(placed[i].isNull() ? KeptWithin(floating[i].place, host_.rect())
                                                              : placed[i]);
    }

    void arrangeDocked() {
        readout_.frame->setGeometry(
            KeptWithin(inHost(readout_.place, readout_.frame->sizeHint()), host_.rect()));
        mode_->frame->move(0, 0);
        colorBar_.frame->move(host_.width() - kDockedColorBarWidth, 0);
        // The bottom margin puts the view palette just above the command information. In a window
        // 600 high with both shown, it starts at 600 - 58 = 542 and the command information at 600
        // - 28 = 572.
        view_.frame->move(0, host_.height() - dockMargins().bottom());
        commandInfo_.frame->setGeometry(0, host_.height() - kDockedCommandInfoHeight, host_.width(),
                                        kDockedCommandInfoHeight);
    }

    void raiseFrames() {
        for (QX_FloatFrame* frame : frames())
            frame->raise();
    }

    // Returns false throughout, so the watched widgets still handle their events themselves.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &host_) {
            // The read-out has other fields for each tool.
            if (event->type() == QEvent::LayoutRequest)
                arrange();
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            // Places are relative to a size that has just changed, or that may have become known
            // only on showing.
            arrange();
        } else if (event->type() == QEvent::ChildPolished) {
            // Rulers and the drawing window that come later must not cover the frames.
            raiseFrames();
        }
        return false;
    }

    // Runs from the destructor while the frames still exist. It writes the wanted places, not the
    // present geometry, so a window pushed inwards by a small document window keeps the place the
    // user gave it.
    void save() const {
        Profile profile = Profile::ofUser();
        const DocumentStateRecord& state = DocState();
        for (const auto& [id, name] : kNestedPalettes)
            if (const QXToolPalette* nested = modes_[0].frame->findPalette(id))
                PlacementKeys(profile, name)
                    .setOrigin(PlaceOnScreen(nested->geometry(), host_.size()).topLeft())
                    .setLayout(nested->buttonLayout())
                    .setVisible(nested->isShown());
        for (const PlacedPalette& palette : modes_)
            keysOf(profile, palette).setOrigin(palette.place).setLayout(palette.frame->buttonLayout());
        // Comes after the loop and so replaces the origin written there. The next start shows this
        // first palette, floating, where the current one belonged.
        if (state.palettesDocked)
            keysOf(profile, modes_[0]).setOrigin(mode_->place);
        keysOf(profile, view_)
            .setOrigin(view_.place)
            .setLayout(view_.frame->buttonLayout())
            .setVisible(state.viewPaletteVisible);
        PlacementKeys readout = keysOf(profile, readout_);
        readout.setOrigin(readout_.place)
            .setSize(readout_.frame->size())
            .setVisible(state.readoutVisible)
            .setStatus(readout.status());
        keysOf(profile, commandInfo_)
            .setOrigin(commandInfo_.place)
            .setSize(commandInfoSize_)
            .setVisible(state.commandInfoVisible);
        // Puts the bar in its floating state so that the size hint saved below is taken from that.
        // This alters a frame in a const method, which is harmless only because the frames are
        // deleted next.
        colorBar_.frame->setDocked(false);
        keysOf(profile, colorBar_)
            .setOrigin(colorBar_.place)
            .setSize(colorBar_.frame->sizeHint())
            .setVisible(state.colorBarVisible);
        // At exit the frame's own places have just been written to the same file, and a failure told of.
        (void)profile.save();
    }

    QWidget& host_;
    /// In the order of `DocumentMode`.
    std::array<PlacedPalette, 3> modes_;
    PlacedPalette* mode_ = &modes_[0];
    PlacedPalette view_;
    Placed<QX_FloatFrame> readout_;
    Placed<QX_FloatFrame> commandInfo_;
    // The size the user chose. The frame itself may be smaller for the moment, or stretched along
    // the bottom when docked.
    QSize commandInfoSize_;
    Placed<QX_NewFloatColorBar> colorBar_;
};

PaletteSet::PaletteSet(QWidget& documentWindow, QWidget* readout, QWidget* commandInfo)
    : windows_(std::make_unique<Windows>(documentWindow, readout, commandInfo)) {}

// Defined here because `std::unique_ptr` needs the complete `Windows` to delete it, and the header
// only declares that class.
PaletteSet::~PaletteSet() = default;

void PaletteSet::showModePalette(DocumentMode mode) {
    windows_->showModePalette(mode);
}

void PaletteSet::pressCommand(CommandId command) {
    windows_->pressCommand(command);
}

// Nothing watches the flags, so whoever changes them must call this for the windows to change.
void PaletteSet::followDocumentState() {
    windows_->follow();
}

void PaletteSet::autoLayout() {
    windows_->autoLayout();
}

void PaletteSet::refitColorBar() {
    windows_->refitColorBar();
}

}  // namespace tavrix
