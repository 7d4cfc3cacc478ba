#include "import_files.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tavcore/colors.h"
#include "tavcore/objects.h"

namespace tavrix::test {

std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    std::array<char, 4096> buffer;
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), read);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string WithLineEnds(std::string_view text, std::string_view end) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            result += end;
        } else {
            result += text[at];
        }
    }
    return result;
}

int CubicCount(EntityHandle object) {
    int count = 0;
    ForEachOutline(object, [&](const Outline& outline) {
        for (const PathNodeRecord& node : outline.nodes())
            count += node.curve() != nullptr;
    });
    return count;
}

RGBRecord ColorOf(EntityHandle object) {
    return ColorEntry(GetObjColor(object)).rgb;
}

}  // namespace tavrix::test
