// Where a device that has been sent part of a stream of HP-GL can be left, and what voids what it holds.
#include <gmock/gmock.h>

#include "tavcore/plot/instructions.h"

namespace tavrix::test {
namespace {

using namespace testing;

constexpr std::string_view kVoidNumber = "999999999999";

struct Stop {
    std::string_view sent;
    std::string_view following;
    /// How many of the bytes that follow take the device to a break.
    std::optional<std::size_t> rest;
    std::string_view voiding;
};

TEST(PlotInstructions, ADeviceIsTakenToTheNextBreakOrVoided) {
    std::string longLabel(5000, 'x');
    longLabel += "\x03;";
    const Stop stops[] = {
        {"IN;SP1;", "PU;", 0, ""},
        {"PD10,20", ",30,40;", 0, kVoidNumber},
        {"PD10,2", "0,30,40;", 1, kVoidNumber},
        {"PD4181,1002", "3,4200,10000;", 1, kVoidNumber},
        {"PD10,", "20,30,40;", 2, kVoidNumber},
        {"PD10,20,3", "0,40;", 4, kVoidNumber},
        {"PD1", "0,20;", 4, kVoidNumber},
        {"PD", "10,20;", 5, kVoidNumber},
        {"PA-5", "-6,7;", 2, kVoidNumber},
        {"PU", ";", 0, kVoidNumber},
        {"P", "D10,20;", 6, ""},
        {"SP", "1;PU;", 1, kVoidNumber},
        {"VS1", "0;", 1, kVoidNumber},
        {"PD10,20", "", std::nullopt, kVoidNumber},
        {"LBHel", "lo\x03;PU;", 3, "\x03"},
        {"DT@;LBHel", "lo@;", 3, "@"},
        {"DT@;IN;LBab", "c\x03;", 2, "\x03"},
        {"DT", "@;", 1, "\x03"},
        {"LB", longLabel, 5001, "\x03"},
        {"LBab", "cd", std::nullopt, "\x03"},
        {"BLHel", "lo\x03;PU;", 3, "\x03"},
        {"wdab", "c\x03", 2, "\x03"},
        // A quoted string holds letters and semicolons of its own, and its quotes doubled.
        {"CO\"cut PD", "10,20; here\";PU;", 12, "\""},
        {"co\"a \"\"quoted\"\" word", "\";", 1, "\""},
        {"CO\"", "\";", 1, "\""},
        {"CO", "\"x\";", 3, kVoidNumber},
        {"BP1,\"My ", "sign\",5,1;", 9, "\""},
        {"CO\"x\"", ";", 0, kVoidNumber},
        // Device control runs to its colon, and escapes of printer languages to their final capital.
        {"\x1b.I81;;1", "7:IN;", 2, ":"},
        {"\x1b", ".(IN;", 2, ".("},
        {"P\x1b", ".(IN;", 2, ".("},
        {"\x1b.", "@;0:IN;", 4, "("},
        {"IN;\x1b.(", "\x1b.I81;;17:", 0, ":"},
        {"\x1b.@", ";0:", 3, ":"},
        {"\x1b%-12345", "X@PJL\r\n", 1, ""},
        {"\x1b", "E", 1, ".("},
        // Encoded polylines: digits from '?', and the last of a number from 0xBF, or from '_' in seven bits.
        {"PE<", "\xBF\xBF;", 0, ""},
        {"PE<\xBF", "\xBF;", 1, "~~~~~\xFE"},
        {"PE<?", "\xBF\xBF;", 2, "~~~~~\xFE"},
        {"PE7<_", "_;", 1, "^^^^^^^~"},
        {"PE:", "\xC1<\xBF\xBF;", 1, "~~~~~\xFE"},
        {"PE<\xBF\xBF", "\xC1\xC1;", 0, ""},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(std::string(stop.sent) + " | " + std::string(stop.following.substr(0, 20)));
        InstructionScanner scanner;
        scanner.take(stop.sent);
        EXPECT_EQ(NextBreak(scanner, stop.following), stop.rest);
        EXPECT_EQ(scanner.voiding(), stop.voiding);
    }
}

TEST(PlotInstructions, APieceEndsAtItsLastBreakOrTheFirstBeyond) {
    const InstructionScanner fresh;
    // Breaks after "PD1,2", "PD1,2,3,4", "PD1,2,3,4,5,6" and the terminator.
    constexpr std::string_view kMove = "PD1,2,3,4,5,6;";
    EXPECT_EQ(PieceEndingAtBreak(fresh, kMove, 6), 5u);
    EXPECT_EQ(PieceEndingAtBreak(fresh, kMove, 3), 5u);
    EXPECT_EQ(PieceEndingAtBreak(fresh, kMove, 12), 9u);
    EXPECT_EQ(PieceEndingAtBreak(fresh, kMove, 14), 14u);
    EXPECT_EQ(PieceEndingAtBreak(fresh, "LBabc\x03;PU;", 2), 6u);
    EXPECT_EQ(PieceEndingAtBreak(fresh, "LBabc", 2), 0u);

    InstructionScanner midway;
    midway.take("PD10,2");
    EXPECT_EQ(PieceEndingAtBreak(midway, "0,30,40;", 4), 1u);
}

}  // namespace
}  // namespace tavrix::test
