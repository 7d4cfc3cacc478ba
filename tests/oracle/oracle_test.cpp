#include "oracle/oracle_test.h"

#include <cstdlib>
#include <fstream>
#include <set>

namespace tavrix::test::oracle {
namespace {

/// One test name a line; `#` starts a comment.
std::set<std::string> SwitchedOn() {
    std::set<std::string> names;
    std::ifstream file(std::filesystem::path(TAVRIX_ORACLE_FOLDER) / "switched_on.txt");
    for (std::string line; std::getline(file, line);) {
        line = line.substr(0, line.find('#'));
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos)
            names.insert(line.substr(first, line.find_last_not_of(" \t") - first + 1));
    }
    return names;
}

}  // namespace

void OracleTest::SetUpTestSuite() {
    driver_ = std::make_unique<Driver>();
}

void OracleTest::TearDownTestSuite() {
    driver_.reset();
}

void OracleTest::Conclude(const std::string& findings) {
    if (findings.empty())
        return;
    static const std::set<std::string> kSwitchedOn = SwitchedOn();
    const bool strict = std::getenv("TAVRIX_ORACLE_STRICT") != nullptr;
    if (strict || kSwitchedOn.contains(RunningTestName()))
        ADD_FAILURE() << findings;
    else
        GTEST_SKIP() << "not switched on yet";
}

std::string RunningTestName() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

std::filesystem::path CasesFolder() {
    return std::filesystem::path(TAVRIX_ORACLE_FOLDER) / "cases";
}

}  // namespace tavrix::test::oracle
