/*
 * Feeds short scripts to PlayScript, with the fixture itself as the driver, and checks the report
 * that comes back. Both tests go through play, which folds the outcome into one string, so that a
 * step that fails and a script that is malformed can be told apart. The first test also reads the
 * JSON file that the script's own dump step wrote.
 */
#include "drive/script.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "drive/drive_test.h"

namespace tavrix::test {
namespace {

class Script : public DriveTest {
protected:
    /// The report without its times, or "malformed".
    std::string play(const std::string& text) {
        std::istringstream script(text);
        std::ostringstream report;
        std::ostringstream complaints;
        // A false return discards the report, so steps that ran before it leave no trace in the
        // result.
        if (!PlayScript(*this, script, report, complaints))
            return "malformed";
        // With (?m) the anchor matches at the start of each line, so "12 new ok" becomes "new ok".
        return QString::fromStdString(report.str()).remove(QRegularExpression("(?m)^\\d+ ")).toStdString();
    }
};

TEST_F(Script, DrawsAndDumps) {
    const std::string dump = scratch / "a dump.json";
    EXPECT_EQ(
        play("new 8 4  # a small sign\n\ncommand 1020 mode=\"Specify Size\" width=2 height=1\nclick 1 3\n"
             "select 0\ndump " +
             dump),
        "new ok\ncommand ok\nclick ok\nselect ok\ndump ok\n");

    QFile file(QString::fromStdString(dump));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonDocument drawing = QJsonDocument::fromJson(file.readAll());
    EXPECT_EQ(drawing["page"], (QJsonArray{0, 0, 8, 4}));
    EXPECT_EQ(drawing["modified"], true);
    const QJsonValue box = drawing["objects"][0];
    EXPECT_EQ(box["kind"], "rectangle");
    EXPECT_EQ(box["selected"], true);
    EXPECT_EQ(box["curves"], 0);
    const QJsonArray points = box["outlines"][0]["points"].toArray();
    EXPECT_EQ(points.size(), 5);
    // The outline is closed by repeating its first point, hence five points for four corners.
    EXPECT_EQ(points.first(), points.last());
}

TEST_F(Script, TellsRefusedStepsFromMalformedOnes) {
    for (const char* refused :
         {"select 3", "command 400", "command 1020 depth=2", "command 940 width=2", "key NoSuchKey"})
        EXPECT_THAT(play(refused), testing::EndsWith(" failed\n")) << refused;
    EXPECT_THAT(play("new 0 4"), testing::MatchesRegex("message: .*\nnew failed\n"));
    for (const char* malformed :
         {"dance", "click 1", "click 1 2 meta", "new 1 2 3", "command 700 x", "import pdf a"})
        EXPECT_EQ(play(malformed), "malformed") << malformed;
}

}  // namespace
}  // namespace tavrix::test
