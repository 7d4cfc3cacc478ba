// Every row of generated cases under each of its checks, against GEOS on exactly the outlines that the
// drawing holds. TAVRIX_ORACLE_CASES sets how many cases each test tries and TAVRIX_ORACLE_SEED the first
// seed; each case has a seed of its own, and one reported as failing is played alone with
// TAVRIX_ORACLE_SEED=that TAVRIX_ORACLE_CASES=1. TAVRIX_ORACLE_KEEP names a file that each case's drawing
// is saved to before the command, so that one played alone can be opened in the program.

#include <cstdlib>
#include <iostream>
#include <numeric>

#include "oracle/checks.h"
#include "oracle/generator.h"
#include "oracle/oracle_test.h"
#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"

namespace tavrix::test::oracle {
namespace {

/// Room round the objects on the page, in inches.
constexpr double kMargin = 1;
/// Under the sanitizers each case takes many times as long.
#ifdef TAVRIX_ORACLE_SANITIZED
constexpr int kSlowdown = 20;
#else
constexpr int kSlowdown = 1;
#endif
/// How many wrong or unjudged seeds a test names, and how many refused.
constexpr std::size_t kSeedsShown = 5;

struct RowCheck {
    const Row* row;
    const Check* check;
};

std::vector<RowCheck> AllRowChecks() {
    std::vector<RowCheck> all;
    for (const Row& row : Rows())
        for (const Check* check : row.checks)
            all.push_back({&row, check});
    return all;
}

std::string ParameterName(const testing::TestParamInfo<RowCheck>& info) {
    return std::string(info.param.row->name) + "_" + std::string(info.param.check->name);
}

long EnvironmentNumber(const char* name, long otherwise) {
    const char* given = std::getenv(name);
    return given ? std::strtol(given, nullptr, 10) : otherwise;
}

struct Tally {
    int cases = 0;
    int right = 0;
    int refused = 0;
    int wrong = 0;
    int unjudged = 0;
    std::vector<std::string> failures;
    std::vector<std::string> refusals;
};

class Generated : public OracleTest, public testing::WithParamInterface<RowCheck> {
protected:
    /// Puts the case in a new drawing and gives the command to it.
    Judgement play(const GeneratedCase& made, const Check& check, std::mt19937& random) {
        std::vector<Outline> all;
        for (const std::vector<Outline>& object : made.objects)
            all.insert(all.end(), object.begin(), object.end());
        const Box box = BoxOf(all);
        if (!driver().newDrawing(box.right + kMargin, box.top + kMargin))
            throw std::runtime_error("no new drawing");
        driver().perform([&] {
            EditBracket edit;
            for (const std::vector<Outline>& object : made.objects)
                if (CreatePathsObj(CurrentLayer(), object, Pattern::Filled) == EntityHandle::None)
                    throw std::runtime_error("the store refused an object");
            edit.commit();
        });
        // For playing a case alone in the program: its drawing as the command found it.
        if (const char* keep = std::getenv("TAVRIX_ORACLE_KEEP"); keep && !driver().save(keep))
            throw std::runtime_error("cannot save the drawing");
        return check.judge(driver(), ReadBack(), random);
    }
};

TEST_P(Generated, GiveGeosAnswerOrRefuse) {
    const auto [row, check] = GetParam();
    const long count = EnvironmentNumber("TAVRIX_ORACLE_CASES", std::max(1, row->usualCases / kSlowdown));
    const long first = EnvironmentNumber("TAVRIX_ORACLE_SEED", 1);
    const std::string test = RunningTestName();

    Tally tally;
    for (long seed = first; seed < first + count; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        GeneratedCase made;
        Judgement judgement;
        try {
            made = row->make(random);
            judgement = play(made, *check, random);
        } catch (const std::runtime_error& fault) {
            judgement = {Verdict::Unjudged, fault.what()};
        }
        ++tally.cases;
        switch (judgement.verdict) {
        case Verdict::Right: ++tally.right; break;
        case Verdict::Refused: ++tally.refused; break;
        case Verdict::Wrong: ++tally.wrong; break;
        case Verdict::Unjudged: ++tally.unjudged; break;
        }
        // Wrong and unjudged cases are named first, and refusals, which fail nothing, only after them.
        std::vector<std::string>& named =
            judgement.verdict == Verdict::Refused ? tally.refusals : tally.failures;
        if (judgement.verdict != Verdict::Right && named.size() < kSeedsShown)
            named.push_back("  seed " + std::to_string(seed) + " " + VerdictName(judgement.verdict) + ": " +
                            made.description + ": " + judgement.why +
                            "\n    TAVRIX_ORACLE_SEED=" + std::to_string(seed) +
                            " TAVRIX_ORACLE_CASES=1 oracle_tests --gtest_filter='" + test + "'");
    }

    std::ostringstream report;
    report << row->name << ' ' << check->name << ": " << tally.cases << " cases, " << tally.right
           << " right, " << tally.refused << " refused, " << tally.wrong << " wrong ("
           << 100.0 * tally.wrong / tally.cases << "% wrong), " << tally.unjudged << " unjudged; seeds "
           << first << " to " << first + count - 1 << "\n  asks: " << row->asks << '\n';
    for (const std::string& failure : tally.failures)
        report << failure << '\n';
    for (const std::string& refusal : tally.refusals)
        report << refusal << '\n';
    std::cout << report.str();
    Conclude(tally.wrong > 0 || tally.unjudged > 0 ? report.str() : "");
}

INSTANTIATE_TEST_SUITE_P(Rows, Generated, testing::ValuesIn(AllRowChecks()), ParameterName);

}  // namespace
}  // namespace tavrix::test::oracle
