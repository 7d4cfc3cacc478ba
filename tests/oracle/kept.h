// A generated case kept with its exact outlines, so that it plays again on any machine whatever fonts made
// it.
#pragma once

#include <filesystem>
#include <string>

#include "oracle/generator.h"

namespace tavrix::test::oracle {

struct KeptCase {
    std::string row;
    std::string check;
    unsigned seed = 0;
    /// How many numbers the seed had drawn when the objects were made, for the check to go on from.
    unsigned long long draws = 0;
    GeneratedCase made;
};

/// Where the kept cases are.
std::filesystem::path KeptFolder();

KeptCase ReadKept(const std::filesystem::path& file);
/// Writes `kept` to `file`, and reads it back to be sure that every number lands exactly.
void WriteKept(const std::filesystem::path& file, const KeptCase& kept);

}  // namespace tavrix::test::oracle
