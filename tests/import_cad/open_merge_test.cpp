/*
 * Drives open, merge and undo through the application's commands for four CAD formats. Each format
 * gets a tiny file holding the same line, so one loop with one expected box serves them all. A
 * second test covers a merge that breaks off partway.
 */
#include "cad_files.h"
#include "drive/drive_test.h"
#include "support/hand_packed.h"

namespace tavrix::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

struct OneLineFile {
    FileType type;
    const char* name;
    std::string content;
};

std::string DwgLine() {
    HandPacked packed;
    packed.i16(0).byte(2).byte(0).byte(0).byte(7).i32(0);
    // Three and six file units, as single-precision numbers.
    constexpr std::int64_t kThree = 0x40400000, kSix = 0x40C00000;
    // Runs from (3, 3) to (6, 3); at three file units to one drawing unit that is (1, 1) to (2,
    // 1).
    packed.i16(1).i32(kThree).i32(kThree).i16(1).i32(kSix).i32(kThree);
    return packed.bytes();
}

class OpenAndMerge : public DriveTest {};

TEST_F(OpenAndMerge, EachCadFilterOpensMergesAndIsUndoneInOneStep) {
    const OneLineFile files[] = {
        {FileType::Dxf, "line.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n20\n1\n11\n2\n21\n1\n0\nENDSEC\n0\nEOF\n"},
        {FileType::Hpgl, "line.plt", "IN;PU0,0;PD1016,0;"},
        {FileType::DesignCad, "line.dc2", "0 0 640 320 0\n1 2 0 0 0\n64 64\n128 64\n"},
        {FileType::Dwg, "line.dwg", DwgLine()},
    };
    for (const OneLineFile& file : files) {
        SCOPED_TRACE(file.name);
        WriteFile(scratch / file.name, file.content);
        ASSERT_TRUE(open(scratch / file.name, file.type));
        // One object on every pass also shows that opening replaces the two-object state's
        // remainder from the previous format.
        ASSERT_THAT(AllObjects(), SizeIs(1));
        EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(1, 1, 2, 1));

        ASSERT_TRUE(import(file.type, scratch / file.name));
        EXPECT_THAT(AllObjects(), SizeIs(2));
        ASSERT_TRUE(command(CommandId::Undo));
        // Undo must take back only the merge, leaving the opened line.
        EXPECT_THAT(AllObjects(), SizeIs(1));
        EXPECT_THAT(messages(), IsEmpty());
    }
}

TEST_F(OpenAndMerge, AFailedMergeIsToldAndUndoneInOneStep) {
    // The circle's radius, 1 followed by 120 zeros, makes the import fail after lines were already
    // drawn.
    WriteFile(scratch / "cut.plt", "IN;PU0,0;PD1016,0;PU;PD2032,0;CI1" + std::string(120, '0') + ";");
    EXPECT_FALSE(import(FileType::Hpgl, scratch / "cut.plt"));
    EXPECT_THAT(messages(), SizeIs(1));
    // What came before the failure stays, yet a single Undo must still clear it.
    EXPECT_THAT(AllObjects(), SizeIs(1));
    ASSERT_TRUE(command(CommandId::Undo));
    EXPECT_THAT(AllObjects(), IsEmpty());
}

}  // namespace
}  // namespace tavrix::test
