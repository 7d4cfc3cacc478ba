// The reader of the drawing program's text metafile: "@" keywords followed by decimal integers, quoted
// strings and hexadecimal data, with braces, comments and other words in between. Known keywords become
// calls of `MetafileRecords`; everything else is skipped, and a keyword whose operands cannot be read is
// dropped, the reader picking up again at the next keyword.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "cdrfilter/input.h"
#include "cdrfilter/metafile_records.h"

namespace tavrix::cdr {

/// Token numbers: a keyword's index in the keyword table, or one of these.
enum MetafileToken : int {
    kTokenHeader = 0,
    kTokenEndOfFile = -1,
    kTokenStartBlock = 123,
    kTokenEndBlock = 41,
    kTokenUnknownKeyword = 10000,
};

class MetafileParser {
public:
    explicit MetafileParser(MetafileInput& input) : input_(input) {}

    int CMPGetNextMetafileToken();

    /// A decimal integer, of which the low 16 bits are kept. The character after it is consumed.
    std::optional<std::int16_t> CMPReadMetafileInteger();

    /// A quoted string with its escapes undone, of which at most `capacity` characters are kept.
    std::optional<std::string> CMPReadMetafileString(std::size_t capacity);

    /// `bytes.size()` bytes of data in angle brackets, two hexadecimal digits each.
    bool CMPReadMetafileHexData(std::span<std::uint8_t> bytes);

private:
    void skipSpaces();
    void skipQuoted();

    MetafileInput& input_;
};

enum class ParseOutcome {
    /// The end of the metafile was reached.
    Ended,
    /// It could not be read.
    Unreadable,
    /// It does not begin as a metafile does.
    NotMetafile,
    /// A record could not be written, which its writer has said, or it makes no drawing: a mapping of no
    /// units to the inch.
    RecordFailed,
};

ParseOutcome CMPParseCMFFile(MetafileInput& input, MetafileRecords& records);

}  // namespace tavrix::cdr
