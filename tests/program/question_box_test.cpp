/*
 * Opens the same question in its plain and its stop-sign form and compares the message boxes that
 * appear. Each box is left open by the step that asks, inspected, and then answered.
 */
#include <QApplication>
#include <QMessageBox>

#include "drive/drive_test.h"
#include "tavcore/user_interface.h"

namespace tavrix::test {
namespace {

using QuestionBoxes = DriveTest;

TEST_F(QuestionBoxes, AQuestionThatHoldsUpWorkShowsTheStopSign) {
    const struct {
        bool holdsUpWork;
        QMessageBox::Icon icon;
    } cases[] = {{false, QMessageBox::Question}, {true, QMessageBox::Critical}};
    for (const auto& [holdsUpWork, icon] : cases) {
        SCOPED_TRACE(holdsUpWork);
        // Filled only when the question returns, which is after `answer()` below. It is captured
        // by reference, so the box must be answered before this round ends.
        std::optional<Answer> given;
        perform(
            [&] {
                UserInterface& user = UserInterface::current();
                given = holdsUpWork ? user.askWithStopSign("Ready?", Buttons::OkCancel)
                                    : user.ask("Ready?", Buttons::OkCancel);
            },
            {.leaveOpen = true});
        const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), icon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box->windowTitle(), "Tavrix");
        answer();
        // The OK button of an OK and Cancel box is reported as `Answer::Yes`.
        EXPECT_EQ(given, Answer::Yes);
    }
}

}  // namespace
}  // namespace tavrix::test
