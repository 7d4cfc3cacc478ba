#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "drive/drive_test.h"
#include "drive/script.h"
#include "import_files.h"
#include "tavcore/command_id.h"
#include "tavcore/text.h"

namespace tavrix::test {
namespace {

class MergeImport : public DriveTest {
protected:
    std::filesystem::path pstoeditArt() {
        WriteFile(scratch / "art.ps",
                  "%!PS\n1 0 0 setrgbcolor\n0 0 moveto 144 0 lineto 144 144 lineto closepath fill\n"
                  "0 0 0 setrgbcolor\n252 72 moveto 216 72 36 0 360 arc closepath fill\nshowpage\n");
        const std::filesystem::path ai = scratch / "ART.AI";
        OutputOf("pstoedit -q -f ps2ai '" + (scratch / "art.ps").string() + "' '" + ai.string() + "' 2>&1");
        return ai;
    }
};

TEST_F(MergeImport, ScriptImportsAndDumpsAndOneUndoTakesItAway) {
    const std::filesystem::path ai = pstoeditArt();
    const std::string dump = scratch / "dump.json";
    std::istringstream script("import ai " + ai.string() + "\ndump " + dump + "\n");
    std::ostringstream report;
    std::ostringstream complaints;
    ASSERT_TRUE(PlayScript(*this, script, report, complaints));
    EXPECT_THAT(report.str(), testing::HasSubstr("import ok"));

    QFile file(QString::fromStdString(dump));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray objects = QJsonDocument::fromJson(file.readAll())["objects"].toArray();
    ASSERT_EQ(objects.size(), 2);
    // The layers come in the order of the colours, and Black is the drawing's first.
    const QJsonObject circle = objects[0].toObject();
    const QJsonObject square = objects[1].toObject();
    EXPECT_EQ(square["rgb"].toArray(), (QJsonArray{255, 0, 0}));
    EXPECT_EQ(circle["rgb"].toArray(), (QJsonArray{0, 0, 0}));
    EXPECT_EQ(circle["curves"].toInt(), 4);

    ASSERT_TRUE(command(CommandId::Undo));
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(MergeImport, AFileThatGivesOutHalfWayIsToldAndUndoneInOneStep) {
    const std::filesystem::path freehand = scratch / "cut.eps";
    WriteFile(freehand,
              "%!PS-Adobe-2.0\n%%Creator: FreeHand 3.0\n%%BoundingBox: 0 0 72 72\n%%EndSetup\n"
              "0 0 m 72 0 L 72 72 L F\n0 0 m 9 0 L 9 9 L F\n0 0 m 36");
    EXPECT_FALSE(import(FileType::FreeHand, freehand));
    EXPECT_THAT(messages(), testing::Contains(testing::HasSubstr("ends before its drawing does")));
    EXPECT_EQ(AllObjects().size(), 2u);
    ASSERT_TRUE(command(CommandId::Undo));
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(MergeImport, TabHangsTheBoxByItsCentre) {
    const std::filesystem::path corel = scratch / "box.eps";
    // The box is 1 x 1 in, from (1, 1); its drawing a 0.5 in square at its lower left corner.
    WriteFile(corel,
              "%!PS-Adobe-2.0\n%%BoundingBox: 72 72 144 144\n%%EndSetup\n"
              "72 72 m 108 72 l 108 108 l 72 108 l f\n%%Trailer\n");
    command(CommandId::Merge, ChooseFile(corel, FileType::CorelDraw));
    // Top left, then bottom left, then the centre.
    ASSERT_TRUE(key("Tab"));
    ASSERT_TRUE(key("Tab"));
    ASSERT_TRUE(click({10, 6}));
    ASSERT_EQ(AllObjects().size(), 1u);
    EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(9.5, 5.5, 10, 6));
}

TEST_F(MergeImport, OpenReadsEachKindAndPlainTextTakesThePreferredHeight) {
    ASSERT_TRUE(command(CommandId::Preferences, {{{"textHeight", "0.75"}}}));
    const std::filesystem::path text = scratch / "lines.txt";
    WriteFile(text, "A\tB\r\nC\r\n");
    ASSERT_TRUE(open(text, FileType::Text));
    std::vector<std::string> texts;
    for (const EntityHandle object : AllObjects()) {
        const auto& record = *ObjAs<StringInfoRecord>(object);
        texts.push_back(PlainText(record));
        EXPECT_DOUBLE_EQ(record.runs.at(0).format.height, 0.75);
    }
    EXPECT_THAT(texts, testing::ElementsAre("A", "B", "C"));

    ASSERT_TRUE(open(pstoeditArt(), FileType::Illustrator));
    EXPECT_EQ(AllObjects().size(), 2u);
}

}  // namespace
}  // namespace tavrix::test
