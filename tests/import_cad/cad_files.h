// Files for the import tests: written by hand, by the oracles' own tools, or changed on the way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tavcore/outline.h"
#include "tavcore/store.h"

namespace tavrix::test {

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view content);

/// Every LF becomes CR LF.
std::string WithCrLf(std::string_view text);

/// The output of a shell command, or nothing when it failed.
std::optional<std::string> CommandOutput(const std::string& command);

/// Every outline of the objects of the draw-mode layers.
std::vector<Outline> AllOutlines();

/// The points of each outline of AllOutlines, flattened to a ten-thousandth of an inch.
std::vector<std::vector<Point>> FlattenedOutlines();

/// Lines, cubics and arcs together.
std::size_t SegmentCount(const std::vector<Outline>& outlines);

}  // namespace tavrix::test
