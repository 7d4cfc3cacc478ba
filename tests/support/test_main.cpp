#include <gmock/gmock.h>

#include "support/sandbox.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const tavrix::test::Sandbox sandbox;
    return RUN_ALL_TESTS();
}
