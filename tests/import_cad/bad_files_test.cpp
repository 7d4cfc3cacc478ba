// Files cut short or with bytes changed at random: every import ends, and says so when it fails.
#include <bit>
#include <random>
#include <sstream>

#include <gmock/gmock.h>

#include "interchange/dc2/dc2_reader.h"
#include "interchange/dwg/dwg_reader.h"
#include "interchange/dxf/dxf_reader.h"
#include "interchange/hpgl/hpgl_reader.h"
#include "support/drawing.h"
#include "support/hand_packed.h"
#include "tavcore/document.h"

namespace tavrix::test {
namespace {

using Reader = bool (*)(std::istream&);

// ReadDesignCADdc2 also asks where the drawing is to go; fixing that answer here gives it the
// one-argument form of Reader.
bool ReadDc2InPlace(std::istream& file) {
    return ReadDesignCADdc2(file, AtOwnPlace);
}

// Short entities of several kinds, among them a polyline with bulges both ways, so that cuts and
// changed bytes fall into the reading of different kinds.
const std::string kDxf =
    "0\nSECTION\n2\nTABLES\n0\nLAYER\n2\nA\n62\n3\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n0\n0\nARC\n10\n1\n20\n1\n40\n1\n50\n270\n51\n90\n"
    "0\nCIRCLE\n10\n5\n20\n5\n40\n2\n0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n1\n0\nVERTEX\n10\n2\n20"
    "\n0\n"
    "42\n-0.5\n0\nSEQEND\n0\nSOLID\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"
    "0\nTEXT\n10\n3\n20\n3\n40\n0.5\n1\nSign\n0\nENDSEC\n0\nEOF\n";

const std::string kHpgl =
    "IN;SP1;PU0,0;PD1016,0,1016,1016;PU;PA2032,0;PD;AA2032,508,90;CI254;EA3048,1016;ER-508,508;RA100,100;"
    "EW508,0,270;WG254,90,-90;LBText\3PG;PR;PD100,100,-100,0;AR0,100,-180;PU;";

const std::string kDc2 =
    "0 0 640 320 0\n1 3 0 0 0\n0 0\n64 0\n64 64\n2 3 0 0 0\n0 256\n128 256\n0 288\n"
    "3 4 0 0 0\n0 0\n128 0\n0 32\n128 32\nSign\n4 4 0 0 0\n0 0\n64 32\n128 0\n192 32\n"
    "7 3 0 0 0\n512 0\n640 0\n512 32\n16 3 0 0 0\n256 0\n320 0\n256 64\n21 7 0 0 0\n15 2 0 0 0\nx\ny\n";

// Packed in code, since the coordinates are the bits of floats. The component Star holds an insert
// of Star ahead of its end record 31, so the import also has to find its way out of a component
// that contains itself.
std::string DwgFixture() {
    const auto point = [](HandPacked& packed, float a, float b, int word = 1) {
        packed.i16(word).i32(std::bit_cast<std::uint32_t>(a)).i32(std::bit_cast<std::uint32_t>(b));
    };
    const auto head = [](HandPacked& packed, int type, std::int64_t value = 0) {
        packed.i16(0).byte(type).byte(1).byte(0).byte(2).i32(value);
    };
    HandPacked packed;
    head(packed, 30);
    point(packed, 0, 0);
    // A name fills two records of ten bytes: its length 4, the letters, then zeros up to 20.
    packed.raw(std::string("\4Star") + std::string(15, '\0'));
    head(packed, 2);
    point(packed, 0, 0);
    point(packed, 3, 0);
    head(packed, 32);
    point(packed, 0, 0);
    point(packed, 1, 1);
    point(packed, 0, 0);
    packed.raw(std::string("\4Star") + std::string(15, '\0'));
    head(packed, 31);
    // A type and the number of points it is given. The points zigzag: (0,0), (3,3), (6,0), (9,3).
    for (const auto& [type, count] : {std::pair(2, 2), {10, 2}, {11, 3}, {12, 4}, {14, 4}}) {
        head(packed, type);
        for (int i = 0; i < count; ++i)
            point(packed, static_cast<float>(i * 3), static_cast<float>(i % 2 * 3));
    }
    // The upper half of the value is the number of points that follow, here 3.
    head(packed, 13, std::int64_t{3} << 16);
    for (int i = 0; i < 3; ++i)
        point(packed, static_cast<float>(i), static_cast<float>(i * i));
    head(packed, 22);
    point(packed, 1, 1);
    point(packed, 1, 1);
    point(packed, 0, 0);
    packed.raw(std::string("\1A") + std::string(8, '\0'));
    point(packed, 0, 0);
    head(packed, 24);
    point(packed, 1, 1, 4);
    packed.raw("C").byte(0).i32(std::bit_cast<std::uint32_t>(1.0F)).i32(std::bit_cast<std::uint32_t>(1.0F));
    point(packed, 0, 0, 1);
    point(packed, 0, 5);
    point(packed, 0, 0);
    point(packed, 1, 0);
    packed.raw(std::string("Sign") + std::string(6, '\0'));
    head(packed, 32);
    point(packed, 3, 3);
    point(packed, 2, 2);
    point(packed, 0.5F, 0);
    packed.raw(std::string("\4Star") + std::string(15, '\0'));
    return packed.bytes();
}

struct Fixture {
    const char* name;
    Reader read;
    std::string content;
};

/// Runs the import and checks that a failure was told.
void ReadAndCheck(const Fixture& fixture, const std::string& bytes) {
    // A new document and a new recorder for each run, so that no message of an earlier run can
    // hide a silent failure.
    StartDocument();
    RecordingUser user;
    std::istringstream file(bytes);
    const bool read = fixture.read(file);
    // Success may be silent, since a cut or changed file can still make sense; only a failure
    // without a message is wrong.
    EXPECT_TRUE(read || !user.messages.empty()) << fixture.name << " failed silently";
}

TEST(BadFiles, EveryImportEndsAndTellsOfItsFailures) {
    const Fixture fixtures[] = {
        {"dxf", ReadDXF, kDxf},
        {"hpgl", LF_ImportHPGL, kHpgl},
        {"dc2", ReadDc2InPlace, kDc2},
        {"dwg", ReadDWG, DwgFixture()},
    };
    // A fixed seed gives the same changed bytes on each run, so a failing trial can be repeated.
    std::mt19937 random(20240611);
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        StartDocument();
        std::istringstream whole(fixture.content);
        // The whole file has to come in and leave an object; otherwise the cuts below might try
        // nothing but an early refusal.
        ASSERT_TRUE(fixture.read(whole));
        EXPECT_FALSE(AllObjects().empty());

        // From the empty file up to one byte short of the whole.
        for (std::size_t length = 0; length < fixture.content.size(); ++length)
            ReadAndCheck(fixture, fixture.content.substr(0, length));
        for (int trial = 0; trial < 300; ++trial) {
            std::string mutated = fixture.content;
            // The right side of the assignment is evaluated first, so a change draws the new byte
            // and then its place; the same place can be drawn twice.
            for (int change = 0; change < 4; ++change)
                mutated[random() % mutated.size()] = static_cast<char>(random() % 256);
            ReadAndCheck(fixture, mutated);
        }
    }
}

}  // namespace
}  // namespace tavrix::test
