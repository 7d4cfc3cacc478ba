#include "import_files.h"

#include <gtest/gtest.h>

#include "tavcore/colors.h"
#include "tavcore/objects.h"

namespace tavrix::test {

std::string OutputOf(const std::string& command) {
    const std::optional<std::string> output = CommandOutput(command);
    EXPECT_TRUE(output) << "cannot run " << command;
    return output.value_or("");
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
