#include <gmock/gmock.h>

#include "platform/memory.h"
#include "support/sandbox.h"

int main(int argc, char** argv) {
    tavrix::KeepFreedMemory();
    testing::InitGoogleMock(&argc, argv);
    const tavrix::test::Sandbox sandbox;
    // A file that a test names without a folder lands here, and never in the checkout.
    const tavrix::test::ScratchDirectory workingDirectory;
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(workingDirectory.path());
    const int failed = RUN_ALL_TESTS();
    std::filesystem::current_path(started);
    return failed;
}
