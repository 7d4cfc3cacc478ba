// What the oracle's tests share: one run of the real program for all the cases of a test suite, the switch
// that decides which tests already count, and the reading of a case's exact shapes.
// A test that is not switched on reports what it found and is skipped; switched_on.txt names those that
// count.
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

    /// Fails the test with `findings` when it is switched on, or when TAVRIX_ORACLE_STRICT is set; else skips
    /// it with them. Without findings the test passes.
    static void Conclude(const std::string& findings);

private:
    static inline std::unique_ptr<Driver> driver_;
};

/// The name of the running test as switched_on.txt gives it: "Suite/Parameter" or "Suite.Test".
std::string RunningTestName();

/// Where the reproductions are.
std::filesystem::path CasesFolder();

}  // namespace tavrix::test::oracle
