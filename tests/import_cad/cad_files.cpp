/*
 * Turns texts and drawings into forms that the import tests can feed to a reader or compare.
 */
#include "cad_files.h"

#include "support/drawing.h"
#include "tavcore/objects.h"

namespace tavrix::test {

std::string WithCrLf(std::string_view text) {
    std::string result;
    for (const char c : text) {
        // A CR that is already there stays, so a text with CR LF ends would get CR CR LF.
        if (c == '\n')
            result.push_back('\r');
        result.push_back(c);
    }
    return result;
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
