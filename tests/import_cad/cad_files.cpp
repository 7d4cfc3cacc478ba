#include "cad_files.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/drawing.h"
#include "tavcore/objects.h"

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

std::string WithCrLf(std::string_view text) {
    std::string result;
    for (const char c : text) {
        if (c == '\n')
            result.push_back('\r');
        result.push_back(c);
    }
    return result;
}

std::optional<std::string> CommandOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, read);
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

std::vector<Outline> AllOutlines() {
    std::vector<Outline> outlines;
    for (const EntityHandle object : AllObjects())
        for (Outline& outline : ObjOutlines(object))
            outlines.push_back(std::move(outline));
    return outlines;
}

std::vector<std::vector<Point>> FlattenedOutlines() {
    std::vector<std::vector<Point>> points;
    for (const Outline& outline : AllOutlines())
        points.push_back(outline.flattened(1e-4));
    return points;
}

std::size_t SegmentCount(const std::vector<Outline>& outlines) {
    std::size_t count = 0;
    for (const Outline& outline : outlines)
        count += outline.segmentCount();
    return count;
}

}  // namespace tavrix::test
