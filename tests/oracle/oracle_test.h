// What the oracle's tests share: one run of the real program for all the cases of a test suite, the verdict
// on what a test found, and the reading of a case's exact shapes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "oracle/judge.h"

namespace tavrix::test::oracle {

class OracleTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static Driver& driver() { return *driver_; }

    /// Fails the test with `findings`; without findings the test passes.
    static void Conclude(const std::string& findings);

private:
    static inline std::unique_ptr<Driver> driver_;
};

/// The name of the running test as --gtest_filter takes it, for the line that replays a case.
std::string RunningTestName();

/// Where the reproductions are.
std::filesystem::path CasesFolder();

}  // namespace tavrix::test::oracle
