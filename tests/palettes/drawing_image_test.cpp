// The drawing window's cached picture, which moves its pixels for a scroll and renders again only what a
// change touched: either way it must show what a picture drawn from nothing shows.
#include "shell/windows/drawing_image.h"

#include <gmock/gmock.h>

#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"

namespace tavrix {
namespace {

/// An edge rendered from a view whose corner differs in its last bits may round its soft pixels otherwise;
/// an edge out of place by a pixel differs by far more.
constexpr int kRoundingLevels = 6;

class DrawingPicture : public testing::Test {
protected:
    DrawingPicture() {
        StartDocument();
        SetPageBox({0, 0, 24, 12});
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(Valid(CreateObj(CurrentLayer(), EllipseRecord{{2 + 3.7 * i, 3 + 1.1 * i}, 1.3, 0.8},
                                        i % 2 ? Pattern::Filled : Pattern::Hollow)));
        ClearUndoHistory();
        view.clientRect = {0, 0, 211, 157};
        ZoomToWindow(view, PageBox());
    }

    static QImage drawnAfresh(const ViewRecord& at, double ratio) {
        DrawingImage picture;
        picture.follow(at, ratio);
        return picture.image();
    }

    /// The most that any channel of any pixel differs by.
    static int difference(const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return 256;
        int most = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))});
            }
        return most;
    }

    ViewRecord view;
};

TEST_F(DrawingPicture, AScrolledPictureIsTheOneDrawnAfresh) {
    for (const double ratio : {1.0, 2.0}) {
        for (const Point by : {Point{7, 0}, Point{0, -5}, Point{-13, 9}, Point{40, 31}, Point{-210, 0}}) {
            ViewRecord at = view;
            DrawingImage picture;
            picture.follow(at, ratio);
            (void)picture.image();
            ScrollView(at, by);
            picture.follow(at, ratio);
            picture.fillUncovered();
            EXPECT_LE(difference(picture.image(), drawnAfresh(at, ratio)), kRoundingLevels)
                << "ratio " << ratio << ", scrolled by " << by.x << ", " << by.y;
        }
    }
}

TEST_F(DrawingPicture, AChangedObjectIsDrawnAgainWhereItWasAndWhereItIs) {
    for (const double ratio : {1.0, 2.0}) {
        DrawingImage picture;
        picture.follow(view, ratio);
        (void)picture.image();
        const EntityHandle first = *MembersOf(CurrentLayer()).begin();
        const Box before = GetObjBox(first);
        ASSERT_TRUE(SetObjData(first, EllipseRecord{{5, 6}, 2, 1}));
        picture.invalidate(before);
        picture.invalidate(GetObjBox(first));
        EXPECT_LE(difference(picture.image(), drawnAfresh(view, ratio)), kRoundingLevels)
            << "ratio " << ratio;
        ASSERT_TRUE(Undo());
    }
}

}  // namespace
}  // namespace tavrix
