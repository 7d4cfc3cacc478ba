/*
 * Checks the text block calls, which list the texts of a drawing or selection by index and let
 * their wording be read and replaced as UTF-8. TBInitTextBlock makes the list that the get and put
 * calls then work on, so it comes first in each test. AddText gives each character a different
 * height, which shows afterwards where a format came from.
 */
#include "textblock/text_block.h"

#include <gmock/gmock.h>

#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/selection.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

/// Each character has its position plus one as its height, and each line end the kerning 7.
EntityHandle AddText(std::u32string_view codes, EntityHandle owner = CurrentLayer()) {
    CharBuffer characters;
    for (const char32_t code : codes)
        characters.push_back(
            {code, {.height = characters.size() + 1.0, .kerning = IsLineEnd(code) ? 7.0 : 0.0}});
    return CreateTextObj({}, characters, owner);
}

// The list of blocks outlives a single call, so each test starts with a new document and drops the
// list at its end.
class TextBlocks : public testing::Test {
protected:
    TextBlocks() { StartDocument(); }
    ~TextBlocks() override { TBTerminate(); }
};

TEST_F(TextBlocks, AreListedBottomFirstAtAnyDepth) {
    AddText(U"one");
    const EntityHandle compound = CreateObj(CurrentLayer(), CompoundRecord{});
    AddText(U"two", compound);
    AddText(U"three\nlines\r\nlong");
    ASSERT_EQ(TBInitTextBlock(TextScope::Drawing, LineEnds::CrLf), 3);
    EXPECT_EQ(TBGetTextBlock(1), "two");
    // Both kinds of line end in the stored text come back as CR LF.
    EXPECT_EQ(TBGetTextBlock(2), "three\r\nlines\r\nlong");
    EXPECT_EQ(TBGetTextBlock(-1), std::nullopt);
    EXPECT_FALSE(TBPutTextBlock(3, "x"));

    // Selecting the compound finds the text inside it, and the new list counts from 0 again.
    AddToSelection(compound);
    ASSERT_EQ(TBInitTextBlock(TextScope::Selection, LineEnds::AsStored), 1);
    EXPECT_EQ(TBGetTextBlock(0), "two");
}

TEST_F(TextBlocks, TakeTheirFormatsByPositionAndKeepTheirLineSpacing) {
    const EntityHandle text = AddText(U"A\rBC");
    TBInitTextBlock(TextScope::Drawing, LineEnds::CrLf);
    ASSERT_TRUE(TBPutTextBlock(0, "Äx\r\nBΩ\nD"));
    std::vector<std::tuple<char32_t, double, double>> actual;
    for (const auto& [code, format] : GetTextChars(*ObjAs<StringInfoRecord>(text)).characters)
        actual.emplace_back(code, format.height, format.kerning);
    // Heights go by position, and characters past the old end take the last one, 4. The kerning of
    // 7 stays with line ends: x takes the old line end's height 2 but not its 7, while both new
    // line ends get it. CR LF is stored as a single CR.
    EXPECT_EQ(
        actual,
        (decltype(actual){
            {U'Ä', 1, 0}, {'x', 2, 0}, {'\r', 3, 7}, {'B', 4, 0}, {U'Ω', 4, 0}, {'\n', 4, 7}, {'D', 4, 0}}));
}

TEST_F(TextBlocks, AnEmptiedOneIsDeleted) {
    AddToSelection(AddText(U"gone"));
    TBInitTextBlock(TextScope::Drawing, LineEnds::CrLf);
    ASSERT_TRUE(TBPutTextBlock(0, ""));
    EXPECT_TRUE(test::AllObjects().empty());
    EXPECT_EQ(SelectionCount(), 0U);
    // The index of a deleted text stays empty, and writing to it does not bring the text back.
    EXPECT_EQ(TBGetTextBlock(0), std::nullopt);
    EXPECT_FALSE(TBPutTextBlock(0, "back"));
}

}  // namespace
}  // namespace tavrix
