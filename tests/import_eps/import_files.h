// Files of other programs for the import tests: written at test time by the tools that make them, or
// put together here line by line in the dialects that those programs write.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/test_files.h"
#include "tavcore/store.h"

namespace tavrix::test {

/// Runs a shell command and gives what it wrote to its standard output; fails the test if it fails.
std::string OutputOf(const std::string& command);

/// The same lines with another line end.
std::string WithLineEnds(std::string_view text, std::string_view end);

/// The cubics among an object's outlines, at any depth.
int CubicCount(EntityHandle object);

RGBRecord ColorOf(EntityHandle object);

}  // namespace tavrix::test
