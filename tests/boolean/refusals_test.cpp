// Commands that combine, shadow or trap what outlines fill, given only open paths, through the real
// program: each says what is missing, and leaves the drawing and its undo steps as they were.
#include "drive/drive_test.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/shapes.h"

namespace tavrix::test {
namespace {

constexpr int kBlack = 1;

class Refusals : public DriveTest {};

TEST_F(Refusals, OpenPathsAloneAreToldWhatIsMissingAndChangeNothing) {
    const std::string needsClosed = TextOf(EditError::BadArgument);
    const std::string noClosed = TextOf(EditError::NoClosedRegion);
    struct Case {
        CommandId command;
        std::string reason;
    };
    const Case cases[] = {
        {CommandId::Weld, needsClosed},    {CommandId::CutOut, needsClosed},
        {CommandId::Common, needsClosed},  {CommandId::ExcludeCommon, needsClosed},
        {CommandId::Mask, needsClosed},    {CommandId::Separate, noClosed},
        {CommandId::DropShadow, noClosed}, {CommandId::Trapping, noClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        ASSERT_TRUE(newDrawing(24, 12));
        {
            // A line and a corner, drawn as one step.
            EditBracket edit;
            const EntityHandle layer = DrawLayerOf(GetColorHandle(kBlack));
            ASSERT_TRUE(Valid(CreateObj(layer, Outline({1, 1}).lineTo({3, 3}))));
            ASSERT_TRUE(Valid(CreateObj(layer, Outline({2, 1}).lineTo({4, 1}).lineTo({4, 3}))));
            edit.commit();
        }
        ASSERT_TRUE(select({0, 1}));
        const auto before = StoreState();
        const std::size_t told = messages().size();
        EXPECT_FALSE(command(c.command));
        EXPECT_EQ(StoreState(), before);
        ASSERT_GT(messages().size(), told) << "refused without a word";
        EXPECT_EQ(messages()[told], c.reason);
        // The refusal made no step of its own: Undo takes away the drawing of the paths.
        ASSERT_TRUE(command(CommandId::Undo));
        EXPECT_THAT(AllObjects(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace tavrix::test
