#include <sstream>

#include <gtest/gtest.h>

#include "interchange/corel/corel_reader.h"
#include "interchange/freehand/freehand_reader.h"
#include "interchange/illustrator/illustrator_reader.h"
#include "interchange/text/text_reader.h"
#include "support/drawing.h"
#include "tavcore/document.h"

namespace tavrix::test {
namespace {

struct Fixture {
    std::string_view name;
    ImportResult (*read)(std::istream&);
    std::string file;
};

const Fixture kFixtures[] = {
    {"Illustrator", [](std::istream& file) { return ReadIllustrator(file, AtOwnPlace); },
     "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator 88\n%%BoundingBox: 0 0 720 720\n%%EndProlog\n%%EndSetup\n"
     "0.1 0.5 1 0 (Spot) 0.5 x\n[2 1] 0 d\n*u\n0 0 m\n72 0 L\n72 72 36 72 0 72 c\n36 9 72 v\nf\n*U\n0 To\n"
     "1 0 0 1 72 72 0 Tp\n/_Helvetica-Bold 24 Tf\n14 0 Tl\n50 Tz\n(a\\101<62>\\r) Tx\nT*\n(b) Tx\n0 -9 "
     "Td\nTO\n"
     "1 To\n[1 0 0 1 0 0] e\n/_Times-Roman 12 14 0 0 z\n(line) t\n%%Trailer\n"},
    {"CorelDRAW", [](std::istream& file) { return ReadCorelDraw(file, AtOwnPlace); },
     "%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0 0 720 72\n%%EndSetup\n%StartPage\n0 0 0 1 k\n"
     "0 0 m 5 0 l 5 5 l 0 5 l @c\n1 1 m 4 1 l 4 4 4 4 1 4 c @c\nf\n0.1 0.5 1 0 (P) 0.5 x\n/_R-Helvetica 24 "
     "z\n"
     "30 @n\n[1 0 0 1 0 0]@tm\n(a\\)b<4142>) 72 36 @t\nT\n%%Trailer\n"},
    {"FreeHand", [](std::istream& file) { return ReadFreehand(file, AtOwnPlace); },
     "%!PS-Adobe-2.0 EPSF-1.2\n%%Creator: FreeHand 3.1\n%%BoundingBox: 0 0 288 144\n%%IncludeFont: "
     "Helvetica\n"
     "%%EndSetup\n/spots[0.2 0.6 1 0 (Orange) newcmykcustomcolor\n]def\n/clipper [0 0 1 1] def\n[0.25 0]ka\n"
     "[0 0 0 1]Ka\nvms\n1 0 0 1 10 10 concat\n0 0 m 144 0 L 144 144 L 0 144 L h\n36 36 m 36 108 L 108 108 L "
     "h\n"
     "250 0 m 260 0 L 260 10 260 10 250 10 curveto F\nS\nvmr\n[0.5 0][1 0]inlin\n0 0 moveto\n"
     "12 0 0 12 0 0 makesetfont\n0 0 0 1 0 (Text) ts\n[0.3 0]sts\n{fill} fp\n%%Trailer\n"},
    {"plain text",
     [](std::istream& file) {
         return ReadText(file, DefaultPlainTextLayout(), {1, 11});
     },
     "A\tB\r\nC\t\tD\n\nlonger field\tx\r\t\t\t\t\t\t\t\t\t\t\t\tfar\n"},
};

constexpr std::string_view kMutations = std::string_view("()\\<>[]{}%/\t\r\n09.-e\0\xFF", 21);

/// Under the sanitizers a crash, a leak or undefined behaviour fails the test; a hang times it out.
TEST(DamagedFiles, EveryCutAndChangedByteIsReadOrRefusedWithoutHarm) {
    RecordingUser user;
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.name);
        StartDocument();
        std::istringstream whole(fixture.file);
        ASSERT_EQ(fixture.read(whole), ImportResult::Read);
        const std::size_t objects = AllObjects().size();
        ASSERT_GT(objects, 0u);

        for (std::size_t length = 0; length < fixture.file.size(); ++length) {
            StartDocument();
            std::istringstream cut(fixture.file.substr(0, length));
            fixture.read(cut);
            EXPECT_LE(AllObjects().size(), objects + 1) << "cut at " << length;
        }
        for (std::size_t at = 0; at < fixture.file.size(); ++at)
            for (const char mutation : kMutations) {
                std::string changed = fixture.file;
                changed[at] = mutation;
                StartDocument();
                std::istringstream file(changed);
                fixture.read(file);
            }
    }
}

}  // namespace
}  // namespace tavrix::test
