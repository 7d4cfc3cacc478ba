// Files for the import tests: written by hand, by the oracles' own tools, or changed on the way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "tavcore/outline.h"
#include "tavcore/store.h"

namespace tavrix::test {

/// Every LF becomes CR LF.
std::string WithCrLf(std::string_view text);

/// The points of each outline of AllOutlines, flattened to a ten-thousandth of an inch.
std::vector<std::vector<Point>> FlattenedOutlines();

/// Lines, cubics and arcs together.
std::size_t SegmentCount(const std::vector<Outline>& outlines);

}  // namespace tavrix::test
