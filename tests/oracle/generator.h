// Seeded cases of each class of input that combining outlines has got wrong: near copies, stacks, hair
// spikes, holes that touch an outline, self-crossing outlines, and ordinary lettering beside them. A case is
// the objects to put in the drawing, bottom first, and a line that says what they are. Lengths are inches.
#pragma once

#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "oracle/checks.h"
#include "tavcore/outline.h"

namespace tavrix::test::oracle {

struct GeneratedCase {
    /// Each object's outlines; a closed outline that crosses itself fills as the even-odd rule has it.
    std::vector<std::vector<Outline>> objects;
    std::string description;
};

struct Row {
    std::string_view name;
    /// What the row asks of the program, for the report.
    std::string_view asks;
    std::vector<const Check*> checks;
    GeneratedCase (*make)(std::mt19937& random);
    /// How many cases of each check a plain run tries.
    int usualCases;
};

/// The table of rows.
std::span<const Row> Rows();

}  // namespace tavrix::test::oracle
