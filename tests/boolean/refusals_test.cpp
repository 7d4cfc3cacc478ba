// Commands that combine, contour, shadow or trap what outlines fill, given outlines that fill nothing,
// through the real program: each says what is missing, and leaves the drawing and its undo steps as they
// were.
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

TEST_F(Refusals, OutlinesThatFillNothingAreToldWhatIsMissingAndChangeNothing) {
    const std::string needsClosed = TextOf(EditError::BadArgument);
    const std::string noClosed = TextOf(EditError::NoClosedRegion);
    const std::string onlySlivers = TextOf(EditError::OnlySlivers);
    // A line and a corner; and a compound that holds one square twice, whose copies cancel out.
    const std::vector<std::vector<Outline>> open{{Outline({1, 1}).lineTo({3, 3})},
                                                 {Outline({2, 1}).lineTo({4, 1}).lineTo({4, 3})}};
    const Outline square = Outline::of(Box{1, 1, 3, 3});
    const std::vector<std::vector<Outline>> slivers{{square, square}};
    struct Case {
        CommandId command;
        const std::vector<std::vector<Outline>>& objects;
        std::string reason;
    };
    const Case cases[] = {
        {CommandId::Weld, open, needsClosed},        {CommandId::CutOut, open, needsClosed},
        {CommandId::Common, open, needsClosed},      {CommandId::ExcludeCommon, open, needsClosed},
        {CommandId::Mask, open, needsClosed},        {CommandId::Separate, open, noClosed},
        {CommandId::DropShadow, open, noClosed},     {CommandId::Trapping, open, noClosed},
        {CommandId::Weld, slivers, onlySlivers},     {CommandId::Separate, slivers, onlySlivers},
        {CommandId::Contour, slivers, onlySlivers},  {CommandId::DropShadow, slivers, onlySlivers},
        {CommandId::Trapping, slivers, onlySlivers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.command) << " of "
                                        << (&c.objects == &open ? "open paths" : "slivers"));
        ASSERT_TRUE(newDrawing(24, 12));
        std::vector<std::size_t> all;
        {
            // Drawn as one step.
            EditBracket edit;
            for (const std::vector<Outline>& outlines : c.objects) {
                ASSERT_TRUE(
                    Valid(CreatePathsObj(DrawLayerOf(GetColorHandle(kBlack)), outlines, Pattern::Filled)));
                all.push_back(all.size());
            }
            edit.commit();
        }
        ASSERT_TRUE(select(all));
        const auto before = StoreState();
        const std::size_t told = messages().size();
        EXPECT_FALSE(command(c.command));
        EXPECT_EQ(StoreState(), before);
        ASSERT_GT(messages().size(), told) << "refused without a word";
        EXPECT_EQ(messages()[told], c.reason);
        // The refusal made no step of its own: Undo takes away the drawing of the outlines.
        ASSERT_TRUE(command(CommandId::Undo));
        EXPECT_THAT(AllObjects(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace tavrix::test
