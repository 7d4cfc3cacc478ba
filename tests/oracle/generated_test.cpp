// Every row of generated cases under each of its checks, against GEOS on exactly the outlines that the
// drawing holds. TAVRIX_ORACLE_CASES sets how many cases each test tries and TAVRIX_ORACLE_SEED the first
// seed; each case has a seed of its own, and one reported as failing is played alone with
// TAVRIX_ORACLE_SEED=that TAVRIX_ORACLE_CASES=1. TAVRIX_ORACLE_KEEP names a file that each case's drawing
// is saved to before the command, so that one played alone can be opened in the program, and
// TAVRIX_ORACLE_KEEP_CASE one that takes its exact outlines and the state of its seed's numbers after making
// them: the cases in kept/ are such files, played again under their check on any machine, whatever its fonts.

#include <cstdlib>
#include <iostream>
#include <numeric>

#include "oracle/checks.h"
#include "oracle/generator.h"
#include "oracle/kept.h"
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

/// How many numbers `random` has drawn since it was seeded with `seed`.
unsigned long long DrawsSince(unsigned seed, const std::mt19937& random) {
    constexpr unsigned long long kMostDraws = 100'000'000;
    std::mt19937 fresh(seed);
    for (unsigned long long draws = 0; draws < kMostDraws; ++draws, fresh.discard(1))
        if (fresh == random)
            return draws;
    throw std::runtime_error("the case draws too many numbers to be kept");
}

class PlaysCases : public OracleTest {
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

class Generated : public PlaysCases, public testing::WithParamInterface<RowCheck> {};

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
            if (const char* keep = std::getenv("TAVRIX_ORACLE_KEEP_CASE"))
                WriteKept(keep,
                          {std::string(row->name), std::string(check->name), static_cast<unsigned>(seed),
                           DrawsSince(static_cast<unsigned>(seed), random), made});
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

/// The kept cases that the suite plays, or with TAVRIX_ORACLE_KEPT those of another folder, such as open/,
/// which holds cases still wrong.
std::filesystem::path PlayedFolder() {
    const char* other = std::getenv("TAVRIX_ORACLE_KEPT");
    return other ? std::filesystem::path(other) : KeptFolder();
}

std::vector<std::string> KeptCases() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PlayedFolder()))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::ranges::sort(names);
    return names;
}

std::string KeptName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class Kept : public PlaysCases, public testing::WithParamInterface<std::string> {};

TEST_P(Kept, GivesGeosAnswerOrRefuses) {
    const KeptCase kept = ReadKept(PlayedFolder() / (GetParam() + ".json"));
    const std::vector<RowCheck> all = AllRowChecks();
    const auto found = std::ranges::find_if(all, [&](const RowCheck& each) {
        return each.row->name == kept.row && each.check->name == kept.check;
    });
    ASSERT_NE(found, all.end()) << "no row " << kept.row << " under " << kept.check;

    std::mt19937 random(kept.seed);
    random.discard(kept.draws);
    const Judgement judgement = play(kept.made, *found->check, random);
    std::cout << GetParam() << ": " << VerdictName(judgement.verdict)
              << (judgement.why.empty() ? "" : ": " + judgement.why) << '\n';
    Conclude(judgement.verdict == Verdict::Wrong || judgement.verdict == Verdict::Unjudged
                 ? kept.made.description + ": " + judgement.why
                 : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Kept, testing::ValuesIn(KeptCases()), KeptName);

}  // namespace
}  // namespace tavrix::test::oracle
