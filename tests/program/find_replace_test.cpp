/*
 * Works the find and replace dialog through its named widgets, over text objects that the tests
 * create directly. Results are read from the selection in the dialog's display, from the messages
 * collected during the test, and from the text objects afterwards. Messages add up over a test, so
 * the expected lists cover all its searches in order.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "drive/drive_test.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/objects.h"
#include "tavcore/text.h"
#include "tavcore/text_objects.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;

/// The first half of the characters in one font, the rest in another, each 0.5 inch high.
EntityHandle AddText(std::u32string_view codes) {
    CharBuffer characters;
    for (const char32_t code : codes) {
        // The size before the push is the index of this character. An odd count gives the extra
        // one to the second font: "aaa" has one character in the first and two in the second.
        const bool secondHalf = characters.size() >= codes.size() / 2;
        characters.push_back(
            {code, {.font = {secondHalf ? "Liberation Serif" : "DejaVu Sans", {}}, .height = 0.5}});
    }
    return CreateTextObj({}, characters, CurrentLayer());
}

std::u32string CodesOf(EntityHandle text) {
    std::u32string codes;
    for (const CharRecord& character : GetTextChars(*ObjAs<StringInfoRecord>(text)).characters)
        codes += character.code;
    return codes;
}

class FindReplace : public DriveTest {
protected:
    /// Opens the dialog, lets `use` work it, and closes it with Done.
    bool inDialog(const std::function<void(QDialog&)>& use) {
        // Done is pressed after `use` returns, so `use` must leave the dialog open.
        return command(CommandId::FindReplace, {.dialog = [&](QDialog& dialog) {
                           use(dialog);
                           press(dialog, "done");
                           return true;
                       }});
    }

    static void type(QDialog& dialog, const char* field, const QString& text) {
        dialog.findChild<QLineEdit*>(field)->setText(text);
    }
    static void press(QDialog& dialog, const char* button) {
        dialog.findChild<QPushButton*>(button)->click();
    }
    /// Where the display's selection starts, in characters of the text.
    static int selectionStart(QDialog& dialog) {
        return dialog.findChild<QPlainTextEdit*>("block")->textCursor().selectionStart();
    }
};

// "ab" lies at 0 and 2 of "abab". "aa" lies at 0 and 1 of "aaa", two matches that overlap, so a
// search must go on one character after the last match's start, not after its end. When a search
// runs out, the selection start is back at 0.
TEST_F(FindReplace, FindNextMovesOneCharacterPastEachMatchAndSaysWhenItRunsOut) {
    AddText(U"abab");
    AddText(U"aaa");
    std::vector<int> starts;
    std::vector<QString> captions;
    ASSERT_TRUE(inDialog([&](QDialog& dialog) {
        type(dialog, "findText", "ab");
        for (int search = 0; search < 2; ++search) {
            press(dialog, "find");
            starts.push_back(selectionStart(dialog));
        }
        captions.push_back(dialog.findChild<QPushButton*>("find")->text());
        type(dialog, "findText", "aa");
        // Changing the pattern starts a new search, which the caption shows by going back from
        // "Find Next" to "Find".
        captions.push_back(dialog.findChild<QPushButton*>("find")->text());
        for (int search = 0; search < 3; ++search) {
            press(dialog, "find");
            starts.push_back(selectionStart(dialog));
        }
        press(dialog, "find");
    }));
    EXPECT_THAT(starts, ElementsAre(0, 2, 0, 1, 0));
    EXPECT_THAT(captions, ElementsAre("Find Next", "Find"));
    // The third search for "aa" runs out, and so does the one after it.
    EXPECT_THAT(messages(),
                ElementsAre("There's no more pattern to be found.", "There's no more pattern to be found."));
}

TEST_F(FindReplace, SaysWhatIsWrongWithThePattern) {
    AddText(U"sign");
    ASSERT_TRUE(inDialog([&](QDialog& dialog) {
        type(dialog, "findText", "");
        press(dialog, "find");
        type(dialog, "findText", "vinyl");
        press(dialog, "find");
    }));
    // A pattern that never matched gets a different message from one whose matches have run out.
    EXPECT_THAT(messages(), ElementsAre("You haven't defined text pattern.", "Pattern not found."));
}

// "signs" fails at the end of the word and "design" at its start, so both sides of a match are
// tested.
TEST_F(FindReplace, AWholeWordEndsAtASeparatorOrTheEndOfTheText) {
    const struct {
        std::u32string_view text;
        bool found;
    } cases[] = {{U"sign, shop", true}, {U"sign", true}, {U"signs", false}, {U"design", false}};
    for (const auto& [text, found] : cases) {
        // A fresh drawing leaves the search just one text, so a match cannot come from an earlier
        // case.
        newDrawing(24, 12);
        AddText(text);
        // Messages from earlier cases remain in the list, so this case is judged by how many it
        // adds: none for a match, one for a miss.
        const std::size_t messagesBefore = messages().size();
        ASSERT_TRUE(inDialog([&](QDialog& dialog) {
            type(dialog, "findText", "sign");
            dialog.findChild<QCheckBox*>("wholeWord")->setChecked(true);
            press(dialog, "find");
        }));
        EXPECT_EQ(messages().size() - messagesBefore, found ? 0U : 1U)
            << std::string(text.begin(), text.end());
    }
}

TEST_F(FindReplace, ReplacingKeepsTheOtherCharactersTheirFontsTheGroupAndThePlace) {
    const EntityHandle below = AddText(U"below");
    // Nine characters, so "Café" is in the first font and the line break and "menu" in the second.
    // The text stands between two others, and shares a group with one, so a replacement that moved
    // it or dropped its group would show.
    const EntityHandle text = AddText(U"Café\rmenu");
    const EntityHandle above = AddText(U"above");
    AddObjToGroup(text, 3);
    AddObjToGroup(above, 3);
    const CharBuffer before = GetTextChars(*ObjAs<StringInfoRecord>(text)).characters;

    ASSERT_TRUE(inDialog([&](QDialog& dialog) {
        type(dialog, "findText", "é");
        type(dialog, "replaceText", "e au lait");
        press(dialog, "find");
        press(dialog, "replace");
    }));
    EXPECT_THAT(AllObjects(), ElementsAre(below, text, above));
    EXPECT_EQ(CodesOf(text), U"Cafe au lait\rmenu");
    EXPECT_EQ(ObjPtr(text)->groupId, 3);
    const CharBuffer after = GetTextChars(*ObjAs<StringInfoRecord>(text)).characters;
    // "menu" keeps the second font, and the letters before the match the first.
    EXPECT_EQ(after.front().format.font, before.front().format.font);
    EXPECT_EQ(after.back().format.font, before.back().format.font);
    EXPECT_NE(after.front().format.font, after.back().format.font);
    EXPECT_TRUE(DocState().modified);

    // One undo brings the old characters back under the same handle.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(CodesOf(text), U"Café\rmenu");
}

// There are 30 texts of 100 letters, so 3000 replacements and 6000 letters. The replacement
// contains the pattern, so a search that looked again at what it had just put in would never end.
TEST_F(FindReplace, ReplaceAllIsOneUndoStepAndCountsWhatItReplaced) {
    std::vector<EntityHandle> texts;
    for (int row = 0; row < 30; ++row)
        texts.push_back(AddText(std::u32string(100, U'a')));
    ASSERT_TRUE(inDialog([&](QDialog& dialog) {
        type(dialog, "findText", "a");
        type(dialog, "replaceText", "aa");
        press(dialog, "replaceAll");
    }));
    std::size_t letters = 0;
    for (const EntityHandle text : texts)
        letters += CodesOf(text).size();
    EXPECT_EQ(letters, 6000U);
    EXPECT_THAT(messages(), ElementsAre("  3000 occurences replaced."));

    // A single undo must restore all 30 texts.
    ASSERT_TRUE(Undo());
    for (const EntityHandle text : texts)
        EXPECT_EQ(CodesOf(text), std::u32string(100, U'a'));
}

// The first dialog is closed without a search, so it is enough to have typed the texts for the
// pattern to be there next time.
TEST_F(FindReplace, KeepsItsTextsForTheNextTime) {
    AddText(U"sign");
    ASSERT_TRUE(inDialog([&](QDialog& dialog) {
        type(dialog, "findText", "sign");
        type(dialog, "replaceText", "shop");
    }));
    QString find;
    ASSERT_TRUE(inDialog([&](QDialog& dialog) { find = dialog.findChild<QLineEdit*>("findText")->text(); }));
    EXPECT_EQ(find, "sign");
}

}  // namespace
}  // namespace tavrix::test
