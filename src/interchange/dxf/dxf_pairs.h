// The lines of a text DXF file, taken two at a time: a group code and its value.
// Lines end at CR, LF or either pair of them; a backspace takes back the character before it.
#pragma once

#include <istream>
#include <string>

namespace tavrix {

struct DxfPair {
    int code = 0;
    std::string value;

    /// The value's first blank-separated word, which is what keywords are compared with.
    std::string_view word() const;
};

class DxfPairReader {
public:
    explicit DxfPairReader(std::istream& file) : file_(*file.rdbuf()) {}

    /// False at the end of the file. A code line without a number leaves the code as it was, and a line
    /// that ends in a pair of line-end characters keeps a blank in their place.
    bool next(DxfPair& pair);

    /// The number of the line that the last value came from, counting from 1.
    int valueLine() const { return lines_; }

private:
    bool readLine(std::string& line);

    std::streambuf& file_;
    int lines_ = 0;
};

}  // namespace tavrix
