/*
 * Opens the set of palettes over a bare host window and checks where they lie, floating or docked,
 * and what the user's profile remembers of them. A test prepares the profile and the host's size,
 * calls open(), then drags, clicks or resizes. Destroying the set is what writes the profile, so
 * tests call palettes.reset() before they read keys or open the set again. The last part of the
 * placing, LaidApart, is also tested alone on plain rectangles.
 */
#include "shell/palettes/palette_set.h"

#include <gmock/gmock.h>

#include <QLabel>
#include <QScreen>

#include "palettes/pointer.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "shell/palettes/palette_places.h"
#include "shell/palettes/tool_palette.h"
#include "tavcore/pick_input.h"

namespace tavrix {
namespace {

using namespace test;

class Palettes : public testing::Test {
protected:
    Palettes() {
        // Each test starts without a saved profile; otherwise the places that one test leaves
        // behind would move the palettes of the next.
        std::filesystem::remove_all(UserConfigDirectory());
        StartDocument();
        DiscardInput();
        host.resize(1100, 700);
        host.show();
    }

    void open() { palettes.emplace(host, new QLabel("X: 1  Y: 2"), new QLabel("Pick an object.")); }
    // The name must be that of a palette in the set: the cast is unchecked and the callers use the
    // result without a test for null.
    QX_FloatFrame* frame(const char* name) {
        return static_cast<QX_FloatFrame*>(host.findChild<QWidget*>(name));
    }
    QRect place(const char* name) { return frame(name)->geometry(); }
    void dragBy(const char* name, QPoint shift) { Drag(frame(name), {1, 20}, QPoint(1, 20) + shift); }
    // The -1 stands for a key that is not in the profile.
    static int key(const char* name) { return Profile::ofUser().integer("TAVRIX", name, -1); }

    void dock(bool docked) {
        DocState().palettesDocked = docked;
        // The set is told to look at the document's state again once the flag has changed.
        palettes->followDocumentState();
    }

    // Declared before the set, so that the set is destroyed first, while its host still lives.
    QWidget host;
    std::optional<PaletteSet> palettes;
};

TEST_F(Palettes, ByDefaultTheyLieAlongTheEdgesOfAnyWindowAndApart) {
    open();
    for (const QSize size : {QSize(1280, 770), QSize(640, 440), QSize(2500, 1400)}) {
        host.resize(size);
        QApplication::processEvents();
        // The bottom row sits one row of desktop icons, 75 pixels, above the foot.
        QRegion taken(host.rect().adjusted(64, 64, -64, -76));
        // The region starts as the middle of the window and grows by every palette, so a palette
        // fails both when it leaves the band along the edges and when it covers one placed before
        // it.
        for (const char* name : {"Draw", "View", "Readout", "CmdInfo", "CBar"}) {
            EXPECT_TRUE(frame(name)->isVisible() && host.rect().contains(place(name))) << name;
            EXPECT_FALSE(taken.intersects(place(name))) << name << " at width " << size.width();
            taken += place(name);
        }
    }
}

TEST_F(Palettes, AFirstStartPutsTheBottomRowOneIconRowAboveTheScreensFoot) {
    // The test screen is no larger than 1280 x 800, the least the places are laid out for. A document
    // window as large as the screen below the frame's 34 pixels of caption and menus shows them as they are.
    ASSERT_LE(QGuiApplication::primaryScreen()->size().width(), 1280);
    host.resize(1280, 800 - 34);
    open();
    QApplication::processEvents();
    // In the window's coordinates this is 800 - 75 - 34 = 691. Draw likewise lies at 58 - 34 = 24,
    // while the profile holds 58 for it.
    const int bottomRow = 800 - 75 - 34;
    EXPECT_EQ(place("CmdInfo"), QRect(250, bottomRow, 1280 - 250, 39));
    EXPECT_EQ(place("View").topLeft(), QPoint(19, bottomRow));
    EXPECT_EQ(place("Draw").topLeft(), QPoint(19, 58 - 34));
}

TEST_F(Palettes, TheLayoutComesBackWithTheNextDrawing) {
    open();
    dragBy("Draw", {800, 400});
    Click(frame("Draw"), frame("Draw")->sizeBox().center());
    dragBy("CBar", {-900, 30});
    dragBy("CmdInfo", {-100, -500});
    // The close box only asks for the command. Nothing carries it out here, so the test clears the
    // flag itself.
    Click(frame("View"), frame("View")->closeBox().center());
    EXPECT_EQ(DocState().pendingCommand, CommandId::ViewTools);
    DocState().viewPaletteVisible = false;
    const std::array before{place("Draw"), place("CBar"), place("CmdInfo")};
    EXPECT_EQ(before[0].size(), QSize(68, 110));

    // Docking just before the set goes must not replace the floating places that are saved.
    dock(true);
    palettes.reset();
    // Set back to true, so that a hidden View after opening can only come from the profile.
    DocState().viewPaletteVisible = true;
    open();
    EXPECT_EQ((std::array{place("Draw"), place("CBar"), place("CmdInfo")}), before);
    EXPECT_FALSE(frame("View")->isVisible());

    // Laying out anew also forgets the saved changes: Draw returns to its first place and shape,
    // and View is visible again.
    palettes->autoLayout();
    palettes.reset();
    EXPECT_EQ((std::array{key("DrawXOrg"), key("DrawYOrg"), key("DrawRow"), key("ViewVisible")}),
              (std::array{19, 58, 6, 1}));
}

TEST_F(Palettes, ADamagedProfileGivesUsablePalettes) {
    Profile profile = Profile::ofUser();
    // Draw's 2 x 2 is given up for 6 x 1, while Plot's 2 x 5 is usable and stays. The two -3 of
    // View multiply to 9, so a check of the product alone would let them through. The last two
    // values would put a palette far outside the window.
    for (const auto& [name, value] : {std::pair{"DrawRow", 2},
                                      {"DrawColumn", 2},
                                      {"PlotRow", 2},
                                      {"PlotColumn", 5},
                                      {"ViewRow", -3},
                                      {"ViewColumn", -3},
                                      {"CBarXOrg", 30000},
                                      {"CmdInfoWidth", 1 << 30}})
        profile.set("TAVRIX", name, value);
    ASSERT_TRUE(profile.save());
    open();
    // The united rectangle lies inside the host only if both palettes do.
    EXPECT_TRUE(host.rect().contains(place("CBar") | place("CmdInfo")));
    palettes.reset();
    EXPECT_EQ((std::array{key("DrawRow"), key("DrawColumn"), key("PlotColumn"), key("ViewColumn")}),
              (std::array{6, 1, 5, 7}));
}

TEST_F(Palettes, PlacesSavedOnALargerScreenComeBackApartAndTheProfileKeepsThem) {
    // What a 1600 x 1000 screen at scale 1 leaves in the profile, opened in a much smaller window.
    const std::array<std::pair<const char*, int>, 12> saved{{{"ViewXOrg", 19},
                                                             {"ViewYOrg", 942},
                                                             {"ReadoutXOrg", 1195},
                                                             {"ReadoutYOrg", 59},
                                                             {"CmdInfoXOrg", 250},
                                                             {"CmdInfoYOrg", 942},
                                                             {"CmdInfoWidth", 1330},
                                                             {"CmdInfoHeight", 38},
                                                             {"CBarXOrg", 1550},
                                                             {"CBarYOrg", 58},
                                                             {"DrawXOrg", 19},
                                                             {"DrawYOrg", 58}}};
    Profile profile = Profile::ofUser();
    for (const auto& [name, value] : saved)
        profile.set("TAVRIX", name, value);
    ASSERT_TRUE(profile.save());
    host.resize(1000, 560);
    open();
    QApplication::processEvents();
    const std::array names{"Draw", "View", "Readout", "CmdInfo", "CBar"};
    // Compares each palette with those before it, so that every pair is checked once.
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(host.rect().contains(place(names[i]))) << names[i];
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(place(names[i]).intersects(place(names[j]))) << names[i] << " over " << names[j];
    }

    palettes.reset();
    // Fitting the palettes into a small window must not count as the user moving them. CBar is
    // saved at 1550 but shown within 1000 pixels, and 1550 has to remain for the larger screen.
    for (const auto& [name, value] : saved)
        EXPECT_EQ(key(name), value) << name;
}

TEST(LaidApart, AWindowThatDoesNotFitGoesWhereItCoversNone) {
    struct Case {
        const char* what;
        QRect wanted, fallback, expected;
    };
    const QRect area(0, 0, 100, 100);
    // All three wanted places stick out of the area. The first goes to its fallback, which is
    // free. The second finds its fallback under this rectangle and is pushed in to x = 100 - 20 =
    // 80. The third would still cover this one when pushed in to x = 0, so it goes beside it, at
    // 20 + 2 = 22.
    const QRect first(0, 0, 20, 40);
    // The windows keep two pixels between them when one is moved aside.
    for (const auto& [what, wanted, fallback, expected] :
         {Case{"to its fallback", {90, 40, 20, 20}, {50, 50, 20, 20}, {50, 50, 20, 20}},
          Case{"pushed in, the fallback being taken", {90, 0, 20, 20}, {0, 0, 20, 20}, {80, 0, 20, 20}},
          Case{"beside the first", {-5, 0, 20, 20}, {10, 10, 20, 20}, {22, 0, 20, 20}}}) {
        const std::vector<QRect> placed = LaidApart({{first, first}, {wanted, fallback, false}}, area);
        EXPECT_EQ(placed[0], first) << what;
        EXPECT_EQ(placed[1], expected) << what;
    }
    // One that fits stays over another, and a hidden one takes no room.
    EXPECT_EQ(LaidApart({{first, first}, {{10, 10, 20, 20}, {}}, {}}, area),
              (std::vector<QRect>{first, {10, 10, 20, 20}, {}}));
}

TEST_F(Palettes, OneThatTheUserPutsOverAnotherStaysThere) {
    open();
    // Puts the two top left corners on each other, so that they surely overlap.
    const QPoint shift = place("CBar").topLeft() - place("Readout").topLeft();
    dragBy("Readout", shift);
    const QRect put = place("Readout");
    ASSERT_TRUE(put.intersects(place("CBar")));
    // A resize lays the palettes out again, and that must not part what the user put together.
    host.resize(host.size() - QSize(40, 0));
    QApplication::processEvents();
    EXPECT_TRUE(place("Readout").intersects(place("CBar")));
    EXPECT_EQ(place("Readout").size(), put.size());
}

TEST_F(Palettes, ModesShareOnePlaceAndDockingTakesTheEdges) {
    open();
    dragBy("Draw", {100, 100});
    const QRect floating = place("Draw");
    dock(true);
    // Plot takes over from Draw, which has to disappear.
    palettes->showModePalette(DocumentMode::Panel);
    EXPECT_FALSE(frame("Draw")->isVisible());
    EXPECT_EQ(static_cast<QXToolPalette*>(frame("Plot"))->currentCommand(), CommandId::Pick);
    // The margins are the strips that the docked palettes take from the contents. The right one of
    // 20 belongs to the colour bar and falls to 0 once that is hidden.
    EXPECT_EQ(host.contentsMargins(), QMargins(32, 0, 20, 58));
    for (const char* name : {"Plot", "View", "CmdInfo", "CBar"}) {
        EXPECT_TRUE(frame(name)->isVisible() && host.rect().contains(place(name))) << name;
        EXPECT_FALSE(host.contentsRect().intersects(place(name))) << name;
    }
    DocState().colorBarVisible = false;
    palettes->followDocumentState();
    EXPECT_EQ(host.contentsMargins().right(), 0);

    dock(false);
    EXPECT_EQ(host.contentsRect(), host.rect());
    // Plot was never dragged, yet it floats where Draw was left, because the palettes of the modes
    // share one place.
    EXPECT_EQ(place("Plot"), floating);
}

}  // namespace
}  // namespace tavrix
