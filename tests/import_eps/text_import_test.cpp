/*
 * Feeds short strings to `ReadText` as if they were files and checks which text objects come out
 * and where they stand. `Imported` starts a new document on each call, so a test can run several
 * cases without meeting the texts of the last. Expected positions are worked out from the corner
 * at (1, 10) and the font's own line metrics.
 */
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interchange/text/text_reader.h"
#include "support/drawing.h"
#include "tavcore/document.h"
#include "tavcore/text.h"
#include "tavcore/text_layout.h"

namespace tavrix::test {
namespace {

struct SetText {
    std::string text;
    Point position;
};

std::vector<SetText> Imported(std::string_view file, const PlainTextLayout& layout) {
    StartDocument();
    std::istringstream stream{std::string(file)};
    // `ASSERT_EQ` needs a function that returns void, so a failed read is only noted here and the
    // run goes on.
    EXPECT_EQ(ReadText(stream, layout, {1, 10}), ImportResult::Read);
    std::vector<SetText> texts;
    for (const EntityHandle object : AllObjects())
        if (const auto* text = ObjAs<StringInfoRecord>(object))
            texts.push_back({PlainText(*text), text->position});
    return texts;
}

PlainTextLayout Layout() {
    PlainTextLayout layout;
    layout.tabWidths.fill(kDefaultTabWidth);
    layout.height = 0.5;
    return layout;
}

double LineHeight(const PlainTextLayout& layout) {
    const LineMetrics metrics = GetTextLineMetrics({}, {.font = layout.font, .height = layout.height});
    return metrics.above + metrics.below;
}

TEST(PlainTextImport, FieldsGoToTheTabStops) {
    const PlainTextLayout layout = Layout();
    const double above = GetTextLineMetrics({}, {.font = layout.font, .height = layout.height}).above;
    const double line = LineHeight(layout);
    ASSERT_GT(line, layout.height);

    struct Case {
        std::string_view file;
        std::vector<std::pair<std::string, double>> fields;
    };
    // Stops lie 2 apart, counted from the left edge at 1: one tab leads to 3 and two lead to 5.
    // Neither a leading nor a doubled tab leaves an empty text behind.
    const Case cases[] = {
        {"A\tB", {{"A", 1}, {"B", 3}}},
        {"A\t\tB", {{"A", 1}, {"B", 5}}},
        {"\tA", {{"A", 3}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.file);
        const std::vector<SetText> texts = Imported(each.file, layout);
        ASSERT_EQ(texts.size(), each.fields.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, each.fields[i].first);
            EXPECT_NEAR(texts[i].position.x, each.fields[i].second, 1e-9);
            EXPECT_NEAR(texts[i].position.y, 10 - above, 1e-9);
        }
    }
}

TEST(PlainTextImport, AFieldPastAStopGoesOnToTheNext) {
    const std::vector<SetText> texts = Imported("WWWWWWWWWW\tB", Layout());
    ASSERT_EQ(texts.size(), 2u);
    const double right = GetObjBox(AllObjects()[0]).right;
    ASSERT_GT(right, 3);
    // The first stop beyond the right edge of the first field: an edge at 5.4 gives floor(2.2) + 1
    // = 3 steps of 2, so B would start at 7.
    EXPECT_NEAR(texts[1].position.x, 1 + 2 * (std::floor((right - 1) / 2) + 1), 1e-9);
}

TEST(PlainTextImport, EveryLineEndStartsALineAndEmptyLinesMoveDown) {
    const PlainTextLayout layout = Layout();
    const double line = LineHeight(layout);
    // Taking CR LF for two line ends would put B four lines below A instead of two.
    for (const std::string_view file : {"A\n\nB\n", "A\r\n\r\nB\r\n", "A\r\rB\r"}) {
        const std::vector<SetText> texts = Imported(file, layout);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NEAR(texts[0].position.y - texts[1].position.y, 2 * line, 1e-9);
    }
}

TEST(PlainTextImport, BytesAreWindows1252AndLongLinesStayWhole) {
    const std::vector<SetText> texts = Imported("caf\xE9 \x80" + std::string(600, 'x'), Layout());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "caf\u00E9 \u20AC" + std::string(600, 'x'));
}

}  // namespace
}  // namespace tavrix::test
