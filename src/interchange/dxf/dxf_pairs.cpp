/*
 * Splits DXF text into lines straight from the stream buffer and pairs them as code and value. The
 * value string of the pair also serves to read the code line, so the code is taken out before the
 * value overwrites it.
 */
#include "interchange/dxf/dxf_pairs.h"

#include "platform/numbers.h"

namespace tavrix {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();
constexpr int kBackspace = 8;

bool IsLineEnd(int c) {
    return c == '\r' || c == '\n';
}

}  // namespace

// A value that is empty or all blanks gives an empty word.
std::string_view DxfPair::word() const {
    const std::string_view text = value;
    const std::size_t first = std::min(text.find_first_not_of(" \t"), text.size());
    const std::size_t last = std::min(text.find_first_of(" \t", first), text.size());
    return text.substr(first, last - first);
}

bool DxfPairReader::readLine(std::string& line) {
    line.clear();
    int c = file_.sbumpc();
    if (c == kEnd)
        return false;
    ++lines_;
    for (; c != kEnd && !IsLineEnd(c); c = file_.sbumpc()) {
        if (c != kBackspace)
            line.push_back(static_cast<char>(c));
        else if (!line.empty())
            line.pop_back();
    }
    if (c == kEnd)
        return true;
    // The blank that stands for a two-character line end is kept, so texts read as they always have.
    const int after = file_.sgetc();
    // CR LF is one line end, but LF LF is two, with an empty line between.
    if (IsLineEnd(after) && after != c) {
        file_.sbumpc();
        line.push_back(' ');
    }
    return true;
}

bool DxfPairReader::next(DxfPair& pair) {
    if (!readLine(pair.value))
        return false;
    if (const std::optional<int> code = LeadingNumber<int>(pair.value))
        pair.code = *code;
    return readLine(pair.value);
}

}  // namespace tavrix
