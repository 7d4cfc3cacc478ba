/*
 * Runs the vinyl library reader over small texts held in memory and compares what it keeps, and
 * any fault it reports, with the expected result. Summary() folds a whole library into one line,
 * so a case can state what survives as a short string. Further tests go through the colour-loading
 * dialog with a full disk, to see that the bundled sample reaches the user's folder later, and
 * through the packing of vinyl details into one tabbed text.
 */
#include "interchange/colors/vinyl_library.h"

#include <sstream>

#include <gmock/gmock.h>

#include <QFile>

#include "interchange/colors/load_color.h"
#include "interchange/colors/vinyl_info.h"
#include "platform/files.h"
#include "support/dialog_user.h"
#include "support/drawing.h"
#include "support/sandbox.h"
#include "support/small_disk.h"

namespace tavrix {
namespace {

VinylLibrary Read(const std::string& text) {
    std::istringstream stream(text);
    return ReadVinylLibrary(stream);
}

/// "A(T:2 U:1)": each vendor with its types and how many colours they have.
std::string Summary(const VinylLibrary& library) {
    // Every type appends a trailing space, and the closing bracket overwrites the last one: "A(T:2
    // U:1 " becomes "A(T:2 U:1)". A vendor without types has its opening bracket overwritten
    // instead, giving "A)".
    std::string summary;
    for (const VinylLibVendor& vendor : library.vendors) {
        summary += vendor.name + '(';
        for (const VinylLibType& type : vendor.types)
            summary += type.name + ':' + std::to_string(type.colors.size()) + ' ';
        summary.back() = ')';
    }
    return summary;
}

TEST(VinylLibrary, ReadsVendorsTypesAndColors) {
    const VinylLibrary library = Read(
        "%V%\tFilm@Home\r\n%T% Gloss\r\n\r\nRed\t123-45\t65535 32768 255\tx\ty\tsome\tnote\r\n"
        "a remark\r\nCaf\xE9\t7\t0 0 0\t\t\r\n%V% B\n%T%\tMatte\nBlue\t9\t0 0 65535\tx\ty");
    EXPECT_FALSE(library.fault);
    ASSERT_EQ(Summary(library), "Film@Home(Gloss:2)B(Matte:1)");
    const std::vector<VinylLibColor>& colors = library.vendors[0].types[0].colors;
    // The components are 16 bits wide and keep their high byte: 32768 / 256 is 128, and 255 / 256
    // drops to 0.
    EXPECT_EQ(colors[0].rgb, (RGBRecord{255, 128, 0}));
    EXPECT_EQ(colors[0].partNumber, "123-45");
    // Everything after the fifth tab is notes, including further tabs.
    EXPECT_EQ(colors[0].notes, "some\tnote");
    // The byte E9 is é in Latin-1, so the name has to be converted on reading.
    EXPECT_EQ(colors[1].name, "Café");
    EXPECT_EQ(colors[1].notes, "");
}

TEST(VinylLibrary, AFaultStopsTheReadingAndLeavesOnlyWhatIsComplete) {
    // Five fields are the least a colour can have; the cases that drop one expect error 4.
    const std::string color = "Red\t1\t0 0 0\tx\ty\n";
    const std::string good = "%V% A\n%T% T\n" + color;
    const struct {
        std::string text;
        int error;
        int line;
        const char* kept;
    } cases[] = {
        {good + "Red\t1\n", 4, 4, "A(T:1)"},
        {good + "Red\t1\t0 0\t5\ty\n", 4, 4, "A(T:1)"},
        {good + "%T% U\nRed\t1\t0 0 0\tx\n", 4, 5, "A(T:1)"},
        {"\n%T% T\n", 5, 2, ""},
        {color, 6, 1, ""},
        {good + "%V% B\na remark\n", 6, 5, "A(T:1)"},
        {good + "%V% B\n%V% C\n", 9, 5, "A(T:1)"},
        {good + "%V% B\n%T% U\n%V% C\n", 9, 6, "A(T:1)"},
        {good + "%T% U\n%T% V\n" + color, 10, 5, "A(T:1)"},
        {good + "%V% B\n%T% U\n", 0, 0, "A(T:1)"},
    };
    for (const auto& [text, error, line, kept] : cases) {
        SCOPED_TRACE(text);
        const VinylLibrary library = Read(text);
        // Zero stands for no fault, which lets the last case, an unfinished vendor at the end of
        // the text, share the table.
        EXPECT_EQ(library.fault ? static_cast<int>(library.fault->error) : 0, error);
        EXPECT_EQ(library.fault ? library.fault->line : 0, line);
        EXPECT_EQ(Summary(library), kept);
    }
}

TEST(VinylLibrary, TheSampleIsSound) {
    QFile sample(":/vinyl/sample.lib");
    ASSERT_TRUE(sample.open(QFile::ReadOnly));
    const VinylLibrary library = Read(sample.readAll().toStdString());
    EXPECT_FALSE(library.fault);
    EXPECT_EQ(library.vendors.size(), 2U);
}

TEST(VinylLibrary, TheSampleThatAFullDiskHadNoRoomForIsWrittenOnceThereIsRoom) {
    namespace fs = std::filesystem;
    test::Sandbox::forgetSettings();
    const test::SmallDisk disk(96, UserDataDirectory());
    // With no room left, the sample cannot be written at the first attempt.
    disk.leaveFree(0);
    const fs::path sample = UserDataDirectory() / "vinyl" / "sample.lib";
    ColorList colors;
    {
        // Scoped to the first attempt, so its message is not counted against the second.
        const test::RecordingUser told;
        test::DialogUser user;
        user.then([](QDialog& dialog) { dialog.reject(); });
        EXPECT_FALSE(DoLoadColor(colors));
        EXPECT_THAT(told.messages, testing::ElementsAre(testing::AllOf(testing::HasSubstr(sample.string()),
                                                                       testing::HasSubstr("disk is full"))));
    }

    // Deleting the filler is what makes room again.
    fs::remove(disk / "filler");
    const test::RecordingUser told;
    test::DialogUser user;
    // The first dialog takes the sample's path and the next is cancelled, hence DoLoadColor still
    // returns false.
    user.thenAccepts({{"fileNameEdit", QString::fromStdString(sample.string())}}).then([](QDialog& dialog) {
        dialog.reject();
    });
    EXPECT_FALSE(DoLoadColor(colors));
    EXPECT_THAT(told.messages, testing::IsEmpty());
    QFile resource(":/vinyl/sample.lib");
    ASSERT_TRUE(resource.open(QFile::ReadOnly));
    const QByteArray expected = resource.readAll();
    EXPECT_EQ(ReadWholeFile(sample), Bytes(expected.begin(), expected.end()));
}

TEST(VinylInfo, FieldsSurviveTabsAndOverlongTexts) {
    // A tab separates the fields, so one inside a field is turned into a space. The third field is
    // cut from 40 characters to 31, while a line break in the last is kept.
    EXPECT_EQ(DecodeVinylInfo(EncodeVinylInfo({"A\tB", "", std::string(40, 'p'), "two\nlines"})),
              (VinylInfo{"A B", "", std::string(31, 'p'), "two\nlines"}));
    EXPECT_EQ(DecodeVinylInfo("Vendor\tType"), (VinylInfo{"Vendor", "Type", "", ""}));
    // Text without a tab is no record at all and decodes to empty fields.
    EXPECT_EQ(DecodeVinylInfo("ab"), VinylInfo{});
}

}  // namespace
}  // namespace tavrix
