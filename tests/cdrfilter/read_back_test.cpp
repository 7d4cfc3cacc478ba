// What the export filter writes, read by the program's own script reader into a drawing.
#include <numbers>

#include <gtest/gtest.h>

#include "filter_host.h"
#include "interchange/clipart/script_reader.h"
#include "platform/text_codec.h"
#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/objects.h"

namespace tavrix::test {
namespace {

/// The filter's script for this metafile, read into a new drawing at its own place.
ScriptReadResult ExportedAndRead(std::string_view metafile) {
    // The library is loaded for this one export and unloaded on return. The new document is
    // started before the script is read, so AllObjects afterwards gives only what came from the
    // script.
    FilterHost host;
    const FilterHost::Export exported = host.run(metafile);
    EXPECT_TRUE(exported.succeeded);
    StartDocument(StartColors::None);
    return ReadQuennel(AsBytes(exported.output), [](const Box&) { return Point{}; });
}

// Goes through the object's colour entry to its name, so the tests compare names rather than
// positions in the colour table.
std::string ColorName(EntityHandle object) {
    return ColorEntry(GetObjColor(object)).name;
}

// The triangle has legs of 2 and 1 inches, hence the area 2 * 1 / 2 = 1. It must be a single
// closed outline.
TEST(FilterReadBack, ATriangleComesBackAsOneClosedFilledRedPathOfAreaOne) {
    const ScriptReadResult result =
        ExportedAndRead("{ @CorelMF 1 0 1000 2000 0 @uF 0 255 255 0 @m 0 0 @l 2000 0 @l 0 1000 @cl @p }");
    ASSERT_TRUE(result.read()) << DescribeRefusal(result);

    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(ColorName(objects[0]), "Red");
    EXPECT_TRUE(IsObjFilled(objects[0]));
    const std::vector<Outline> outlines = ObjOutlines(objects[0]);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_TRUE(outlines[0].closed());
    EXPECT_NEAR(AreaOf(objects[0]), 1.0, 1e-9);
}

TEST(FilterReadBack, AnOpenPolylineAndNestedGroupsAreRead) {
    const ScriptReadResult result = ExportedAndRead(
        "{ @CorelMF 1 0 1000 2000 0 @m 0 0 @l 100 0 @l 100 100 @p "
        "@u @u @m 0 0 @l 10 10 @l 0 10 @cl @p @U @uF 0 0 255 0 @m 5 5 @l 6 6 @p @U @uF 0 255 0 0 @m 1 1 @l 2 "
        "2 @p }");
    ASSERT_TRUE(result.read()) << DescribeRefusal(result);

    // The four outlines are the polyline, the triangle in the inner group and the two single
    // lines. Only the triangle has @cl, so three stay open.
    int outlines = 0, open = 0;
    for (const EntityHandle object : AllObjects())
        ForEachOutline(object, [&](const Outline& outline) {
            ++outlines;
            open += !outline.closed();
        });
    EXPECT_EQ(outlines, 4);
    EXPECT_EQ(open, 3);
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_FALSE(objects.empty());
    // The last path lies outside both groups, where its fill of pure magenta ink takes effect.
    EXPECT_EQ(ColorName(objects.back()), "Magenta");
}

// The rectangle ends the path begun before it. The later @l and @p have no open path and add no
// object, which leaves three: the path, the rectangle and the ellipse.
TEST(FilterReadBack, AShapeAmidAPathEndsIt) {
    const ScriptReadResult result = ExportedAndRead(
        "@CorelMF 1 0 0 0 0 @m 0 0 @l 500 0 @l 0 500 @r 0 0 700 700 0 0 @l 9 9 @e 0 0 100 100 0 0 0 0 @p");
    ASSERT_TRUE(result.read()) << DescribeRefusal(result);
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 3u);
    // A side of 700 units is 0.7 inches and 0.7 * 0.7 = 0.49. The ellipse is 100 units across, so
    // its radius is 0.05.
    EXPECT_NEAR(AreaOf(objects[1]), 0.49, 1e-9);
    EXPECT_NEAR(AreaOf(objects[2]), std::numbers::pi * 0.05 * 0.05, 1e-4);
}

}  // namespace
}  // namespace tavrix::test
