// A drawing with one of everything that a native file can hold, and the means to compare it with its copy.
#pragma once

#include <string>
#include <vector>

namespace tavrix::test {

/// Replaces the open drawing.
void MakeSampleDrawing();

/// Every field of every record of the open drawing, by another way than the writer's. Reals have 11 decimals.
std::vector<std::string> DescribeDrawing();

std::string SavedBytes(bool withPreview = false);

/// Replaces the open drawing by the file's.
bool Reopen(const std::string& file);

}  // namespace tavrix::test
