// The fixture of end-to-end tests: the real program with empty settings and a new 24 x 12 inch drawing.
// It is its own driver, so a test reads `command(CommandId::Oval); drag({1, 1}, {5, 3});`.
#pragma once

#include <gmock/gmock.h>

#include "drive/driver.h"
#include "support/drawing.h"
#include "support/sandbox.h"
#include "tavcore/document.h"

namespace tavrix::test {

class DriveTest : public testing::Test, public Driver {
protected:
    DriveTest() { EXPECT_TRUE(newDrawing(24, 12)); }

    /// For the files that a test writes.
    ScratchDirectory scratch;
};

/// Matches a `Box`, such as `GetObjBox(AllObjects()[0])`, to within a millionth of an inch.
MATCHER_P4(IsBox, left, bottom, right, top, "") {
    *result_listener << "it is " << arg.left << ", " << arg.bottom << ", " << arg.right << ", " << arg.top;
    constexpr double kTolerance = 1e-6;
    return std::abs(arg.left - left) < kTolerance && std::abs(arg.bottom - bottom) < kTolerance &&
           std::abs(arg.right - right) < kTolerance && std::abs(arg.top - top) < kTolerance;
}

}  // namespace tavrix::test
