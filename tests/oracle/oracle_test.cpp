/*
 * Keeps one driver for a whole suite, so what a test does to the program is still there for the
 * next one.
 */
#include "oracle/oracle_test.h"

namespace tavrix::test::oracle {

void OracleTest::SetUpTestSuite() {
    driver_ = std::make_unique<Driver>();
}

void OracleTest::TearDownTestSuite() {
    driver_.reset();
}

void OracleTest::Conclude(const std::string& findings) {
    if (findings.empty())
        return;
    ADD_FAILURE() << findings;
}

std::string RunningTestName() {
    // The pointer is null outside a running test.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

std::filesystem::path CasesFolder() {
    return std::filesystem::path(TAVRIX_ORACLE_FOLDER) / "cases";
}

}  // namespace tavrix::test::oracle
