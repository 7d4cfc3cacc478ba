// The real program, with short ways to give it objects to edit.
#pragma once

#include "drive/drive_test.h"
#include "tavcore/colors.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/text.h"

namespace tavrix::test {

class EditingTest : public DriveTest {
protected:
    // Creates the object directly, without a drawing tool, yet as an undo step of its own that
    // tests can take back. Later arguments of `select` count on the order of these calls.
    static EntityHandle add(EntityData data, std::string_view color = "Black") {
        return CreateObj(DrawLayerOf(FindColorByName(color)), std::move(data), Pattern::Filled);
    }

    static EntityHandle addRectangle(const Box& box, std::string_view color = "Black") {
        return add(RectangleRecord{Frame::of(box)}, color);
    }

    static EntityHandle addText(Point position) {
        TextAttr attr;
        attr.position = position;
        CharBuffer characters;
        AppendChars(characters, U"HIH", {.font = {"DejaVu Sans"}, .height = 2});
        return add(MakeText(attr, characters));
    }

    // The handle must be that of a path, as the result is dereferenced unchecked. Fetch it again
    // after an edit rather than keep the reference.
    static const Outline& pathOf(EntityHandle path) { return *ObjAs<Outline>(path); }
};

// The casts let whole numbers be written as coordinates.
MATCHER_P2(IsPoint, x, y, "") {
    *result_listener << "it is " << arg.x << ", " << arg.y;
    return Distance(arg, Point{static_cast<double>(x), static_cast<double>(y)}) < 1e-6;
}

}  // namespace tavrix::test
