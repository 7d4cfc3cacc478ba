/*
 * Reads and writes whole files in binary mode, so no line ending is translated, and collects a
 * command's output through a pipe.
 */
#include "support/test_files.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tavrix::test {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::optional<std::string> CommandOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    std::array<char, 4096> buffer;
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), read);
    // pclose waits for the command to end and gives its exit status, so output already collected
    // is dropped unless that status is zero.
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

}  // namespace tavrix::test
