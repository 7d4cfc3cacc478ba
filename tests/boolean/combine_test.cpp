#include "boolean/combine/combine.h"

#include "boolean/boolean_checks.h"

namespace tavrix::test {
namespace {

constexpr CombineMode kModes[] = {CombineMode::Union, CombineMode::Difference, CombineMode::Intersection,
                                  CombineMode::Separation};

TEST(Combine, NothingIsCombinedIntoAnEmptyList) {
    const REGLIST square = RegionsOf(Box{0, 0, 2, 2});
    for (const CombineMode mode : kModes) {
        REGLIST list;
        EXPECT_EQ(BO_Combine(mode, square.front(), list), GEO_OK);
        EXPECT_TRUE(list.empty());
    }
}

}  // namespace
}  // namespace tavrix::test
