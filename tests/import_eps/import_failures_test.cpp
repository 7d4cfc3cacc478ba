#include <functional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interchange/corel/corel_reader.h"
#include "interchange/freehand/freehand_reader.h"
#include "interchange/illustrator/illustrator_reader.h"
#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/messages.h"

namespace tavrix::test {
namespace {

using Reader = ImportResult (*)(std::istream&, const PlaceDrawing&);

struct Case {
    std::string_view what;
    Reader reader;
    std::string file;
    ImportResult result;
    /// The message that the user sees, if any.
    std::optional<Message> message;
    std::size_t objectsKept;
};

const std::string kIllustratorStart = "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator 88\n";
const std::string kBody = "0 0 m\n72 0 L\n72 72 L\nf\n";
const std::string kFreehandStart = "%!PS-Adobe-2.0\n%%Creator: FreeHand 3.0\n";
const std::string kCorelStart = "%!PS-Adobe-2.0\n%%Creator: CorelDRAW\n";

std::string Repeated(std::string_view piece, int times) {
    std::string repeated;
    for (int time = 0; time < times; ++time)
        repeated += piece;
    return repeated;
}

TEST(ImportFailures, EachIsToldAndKeepsWhatWasRead) {
    const Case cases[] = {
        {"no end line", ReadIllustrator,
         kIllustratorStart + "%%BoundingBox: 0 0 72 72\n%%EndProlog\n%%EndSetup\n" + kBody,
         ImportResult::Incomplete, std::nullopt, 1},
        {"box at the end", ReadIllustrator,
         kIllustratorStart + "%%BoundingBox: (atend)\n%%EndProlog\n" + kBody + "%%Trailer\n",
         ImportResult::Reported, Message::NoBoundingBox, 0},
        {"behind a binary header and its preview", ReadIllustrator,
         "\xC5\xD0\xD3\xC6" + std::string(300, '\x01') + kIllustratorStart +
             "%%BoundingBox: 0 0 72 72\n%%EndProlog\n" + kBody + "%%Trailer\n",
         ImportResult::Read, std::nullopt, 1},
        {"PDF-based", ReadIllustrator, "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n" + std::string(200, 'o') + "\n%%EOF\n",
         ImportResult::Reported, Message::NotPostScript, 0},
        {"no PostScript start", ReadIllustrator, std::string(101, 'x') + kIllustratorStart,
         ImportResult::Reported, Message::NotPostScript, 0},
        {"no PostScript start, the characters after each percent counted", ReadIllustrator,
         Repeated("%x", 51) + std::string(50, 'x') + kIllustratorStart, ImportResult::Reported,
         Message::NotPostScript, 0},
        {"the PostScript start after 100 counted characters", ReadIllustrator,
         Repeated("%x", 50) + Repeated("%%", 20) + std::string(50, 'x') + kIllustratorStart +
             "%%BoundingBox: 0 0 72 72\n%%EndProlog\n" + kBody + "%%Trailer\n",
         ImportResult::Read, std::nullopt, 1},
        {"too many operands", ReadIllustrator,
         kIllustratorStart + "%%BoundingBox: 0 0 72 72\n%%EndProlog\n" + kBody + std::string(200, '1') +
             "\n1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1\n%%Trailer\n",
         ImportResult::Reported, std::nullopt, 1},
        {"text begun in a compound that stays empty", ReadIllustrator,
         kIllustratorStart + "%%BoundingBox: 0 0 72 72\n%%EndProlog\n*u\n0 0 m\n0 To\n*U\n"
                             "1 0 0 1 36 36 0 Tp\n(a) Tx\nTO\n%%Trailer\n",
         ImportResult::Read, std::nullopt, 1},
        {"huge text type", ReadIllustrator,
         kIllustratorStart + "%%BoundingBox: 0 0 72 72\n%%EndProlog\n0 g\n99999999999999999999 To\n"
                             "1 0 0 1 36 36 0 Tp\n(a) Tx\nTO\n%%Trailer\n",
         ImportResult::Read, std::nullopt, 1},
        {"text before the start", ReadCorelDraw,
         std::string(101, 'x') + kCorelStart + "%%BoundingBox: 0 0 72 72\n%%EndSetup\n" +
             "0 0 m 72 0 l 72 72 l f\n" + "%%Trailer\n",
         ImportResult::Read, std::nullopt, 1},
        {"no setup end", ReadCorelDraw, kCorelStart + "%%BoundingBox: 0 0 72 72\n0 0 m 72 0 l f\n",
         ImportResult::Incomplete, std::nullopt, 0},
        {"cut off", ReadFreehand,
         kFreehandStart + "%%BoundingBox: 0 0 72 72\n%%EndSetup\n0 0 m 72 0 L 72 72 L F\n0 0 m 36",
         ImportResult::Incomplete, std::nullopt, 1},
        {"stack runs over", ReadFreehand,
         kFreehandStart + "%%BoundingBox: 0 0 72 72\n%%EndSetup\n" + std::string(21 * 2, ' ') +
             "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1\n%%Trailer\n",
         ImportResult::Reported, std::nullopt, 0},
        {"operators short of operands", ReadFreehand,
         kFreehandStart +
             "%%BoundingBox: 0 0 72 72\n%%EndSetup\nm L C concat ts mul ka ]inlin h F\n%%Trailer\n",
         ImportResult::Read, std::nullopt, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        StartDocument();
        RecordingUser user;
        std::istringstream file(each.file);
        EXPECT_EQ(each.reader(file, AtOwnPlace), each.result);
        EXPECT_EQ(AllObjects().size(), each.objectsKept);
        if (each.message) {
            EXPECT_THAT(user.messages, testing::Contains(testing::HasSubstr(TextOf(*each.message))));
        }
    }
}

TEST(ImportFailures, GivingUpPlacementMakesNothing) {
    const auto never = [](const Box&) -> std::optional<Point> { return std::nullopt; };
    std::istringstream file(kIllustratorStart + "%%BoundingBox: 0 0 72 72\n%%EndProlog\n" + kBody +
                            "%%Trailer\n");
    StartDocument();
    EXPECT_EQ(ReadIllustrator(file, never), ImportResult::Cancelled);
    EXPECT_TRUE(AllObjects().empty());
}

TEST(ImportFailures, PlacementMovesEverything) {
    Box asked;
    const auto place = [&](const Box& box) -> std::optional<Point> {
        asked = box;
        return Point{1, 2};
    };
    std::istringstream file(kIllustratorStart + "%%BoundingBox: 36 0 108 72\n%%EndProlog\n" + kBody +
                            "%%Trailer\n");
    StartDocument();
    ASSERT_EQ(ReadIllustrator(file, place), ImportResult::Read);
    EXPECT_EQ(asked, (Box{0.5, 0, 1.5, 1}));
    EXPECT_EQ(GetDrawingBox(), (Box{1, 2, 2, 3}));
}

}  // namespace
}  // namespace tavrix::test
