// Files and commands for tests that check against what other programs read and write. Paths are the
// test's own, usually in its scratch directory; bytes go through unchanged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix::test {

/// All of a file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view content);

/// What a shell command wrote to its standard output, or nothing when it failed.
std::optional<std::string> CommandOutput(const std::string& command);

}  // namespace tavrix::test
