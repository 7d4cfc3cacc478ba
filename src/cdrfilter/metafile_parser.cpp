/*
 * Turns a stream of '@' keywords and their operands into calls on a MetafileRecords object.
 * CMPParseCMFFile demands the header first and then loops: the tokenizer finds a keyword, and the
 * dispatcher reads its operands through the same parser and makes the matching call. The tokenizer
 * returns nothing for numbers, strings and hex blocks, so operands that a keyword leaves unread
 * are passed over on the way to the next token. Missing operands drop one record, while a record
 * call that returns false ends the parse.
 */
#include "cdrfilter/metafile_parser.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace tavrix::cdr {

namespace {

constexpr std::string_view kSpaceChars = " \r\n\t";
constexpr std::string_view kNumericChars = "0123456789-+";
// Counts the '@', so at most 19 characters after it are taken into a keyword.
constexpr std::size_t kLongestKeyword = 20;
constexpr std::size_t kLongestNumber = 10;
constexpr std::size_t kLongestColorName = 29;
constexpr std::size_t kLongestFontName = 99;
constexpr std::size_t kLongestText = 399;
constexpr std::size_t kMostDashes = 10;
constexpr std::size_t kPaletteBytes = 768;
/// A bitmap fill of this size or more is left out.
constexpr long kLargestFillBitmap = 65536;
constexpr std::int16_t kTintWhenMissing = 100;

// Each value is the index of its spelling in kKeywords, so a new keyword goes at the same place in
// both lists.
enum Keyword : int {
    kCorelMF,
    kFO,
    kMp,
    kXF,
    kUF,
    kMbF,
    kXO,
    kUO,
    kDt,
    kMl,
    kLj,
    kLc,
    kWd,
    kClp,
    kR,
    kE,
    kCurve,
    kCurveFlagged,
    kLine,
    kLineFlagged,
    kMove,
    kClose,
    kPathDone,
    kB1,
    kB8,
    kB24,
    kFont,
    kText,
    kBoxText,
    kChar,
    kBeginGroup,
    kEndGroup,
};

// Case matters in the lookup: "@l" at index 18 is kLine and "@L" at index 19 is kLineFlagged.
constexpr std::array<std::string_view, 32> kKeywords{
    "@CorelMF", "@FO", "@mp",  "@xF",  "@uF", "@mbF", "@xO", "@uO", "@dt", "@ml", "@lj",
    "@lc",      "@wd", "@clp", "@r",   "@e",  "@c",   "@C",  "@l",  "@L",  "@m",  "@cl",
    "@p",       "@b1", "@b8",  "@b24", "@f",  "@t",   "@tb", "@ch", "@u",  "@U"};

// The test for c >= 0 keeps kEnd out of every set, since as a char it would pass for byte 255.
// Loops that run while a character is in a set rely on this to stop at the end of the data.
bool IsIn(std::string_view set, int c) {
    return c >= 0 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

// The -1 for other characters lets the hex reader step over blanks and line breaks.
int HexValue(int c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

/// The value of a sign and digits at the start of `text`, as the C library reads a long; 0 without digits.
long LeadingNumber(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long value = 0;
    // Stops at the first character that is no digit, a later sign included: "12-5" gives 12 and
    // "+-3" gives 0.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

/// Reads the operands of one keyword. Each read that fails makes the keyword fail as a whole.
class Operands {
public:
    explicit Operands(MetafileParser& parser) : parser_(parser) {}

    // Reads N integers in file order. When one is missing, those before it are already gone from
    // the stream and none is handed on.
    template <std::size_t N>
    std::optional<std::array<std::int16_t, N>> integers() {
        std::array<std::int16_t, N> values{};
        for (std::int16_t& value : values) {
            const std::optional<std::int16_t> read = parser_.CMPReadMetafileInteger();
            if (!read)
                return std::nullopt;
            value = *read;
        }
        return values;
    }

    std::optional<std::int16_t> integer() {
        const auto values = integers<1>();
        return values ? std::optional((*values)[0]) : std::nullopt;
    }

private:
    MetafileParser& parser_;
};

// Matches a token to its record call. Operands are read before the call, and the `!v ||` form
// counts a record with missing operands as handled, so false comes only from the record call
// itself.
class Dispatcher {
public:
    Dispatcher(MetafileParser& parser, MetafileRecords& records)
        : parser_(parser), read_(parser), records_(records) {}

    /// True when the keyword was handed on or dropped; false when its record failed.
    bool dispatch(int token) {
        // Tokens without a case of their own, such as "@ml" or a second header, go to
        // CMFCallBackUnknown.
        switch (token) {
        case kFO: return one([&](int v) { return records_.CMFCallBackDrawOrder(v); });
        case kMp: return one([&](int v) { return records_.CMFCallBackMapping(v); });
        case kXF: return records_.CMFCallBackNoFill();
        case kUF: return uniform(false);
        case kMbF: return bitmapFill();
        case kXO: return records_.CMFCallBackNoOutline();
        case kUO: return uniform(true);
        case kDt: return dashes();
        case kLj: return one([&](int v) { return records_.CMFCallBackJoin(v); });
        case kLc: return one([&](int v) { return records_.CMFCallBackLineCaps(v); });
        case kWd: return one([&](int v) { return records_.CMFCallBackLineWidths(v); });
        case kClp: {
            const auto v = read_.integers<4>();
            return !v || records_.CMFCallBackClippingRect(*v);
        }
        case kR: {
            const auto v = read_.integers<6>();
            return !v || records_.CMFCallBackRectangle((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5]);
        }
        case kE: {
            const auto v = read_.integers<8>();
            return !v || records_.CMFCallBackEllipse((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5],
                                                     (*v)[6], (*v)[7]);
        }
        // Both spellings take the same operands and differ only in the flag passed last.
        case kCurve:
        case kCurveFlagged: {
            const auto v = read_.integers<6>();
            return !v || records_.CMFCallBackCurve((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5],
                                                   token == kCurveFlagged);
        }
        case kLine:
        case kLineFlagged: {
            const auto v = read_.integers<2>();
            return !v || records_.CMFCallBackLine((*v)[0], (*v)[1], token == kLineFlagged);
        }
        case kMove: {
            const auto v = read_.integers<2>();
            return !v || records_.CMFCallBackMoveToPoint((*v)[0], (*v)[1]);
        }
        case kClose: return records_.CMFCallBackCurrentPathIsClosed();
        case kPathDone: return records_.CMFCallBackPathDone();
        case kB1: return bitmap(1);
        case kB8: return bitmap(8);
        case kB24: return bitmap(24);
        case kFont: return font();
        case kText:
        case kBoxText: return text(token == kBoxText);
        // The fifth operand is the character code, of which the low byte is kept: -1 becomes 255.
        case kChar: {
            const auto v = read_.integers<5>();
            return !v || records_.CMFCallBackCharacter({(*v)[0], (*v)[1], (*v)[2], (*v)[3]},
                                                       static_cast<std::uint8_t>((*v)[4] & 0xFF));
        }
        case kBeginGroup: return records_.CMFCallBackBeginGroup();
        case kEndGroup: return records_.CMFCallBackEndGroup();
        case kTokenEndBlock: return records_.CMFCallBackEndBlock();
        default: return records_.CMFCallBackUnknown(token);
        }
    }

private:
    template <typename Call>
    bool one(Call call) {
        const auto value = read_.integer();
        return !value || call(*value);
    }

    bool uniform(bool outline) {
        const auto inks = read_.integers<4>();
        if (!inks)
            return true;
        UniformColor color{(*inks)[0], (*inks)[1], (*inks)[2], (*inks)[3]};
        const std::optional<std::string> name = parser_.CMPReadMetafileString(kLongestColorName);
        // The name is optional. Without an opening quote the string reader gives back what it
        // read, so the next keyword stays whole and no tint is looked for.
        if (name) {
            color.name = *name;
            color.tint = parser_.CMPReadMetafileInteger().value_or(kTintWhenMissing);
        }
        return outline ? records_.CMFCallBackUniformOutline(color) : records_.CMFCallBackUniformFill(color);
    }

    bool bitmapFill() {
        const auto values = read_.integers<16>();
        if (!values)
            return true;
        const long width = (*values)[14], height = (*values)[15];
        // A negative size must be turned away before the cast to an unsigned length.
        if (width < 0 || height < 0)
            return true;
        // Rows hold one bit per pixel and are padded to four bytes: a width of 33 gives 64 / 32 *
        // 4 = 8 bytes a row, so ten rows take 80.
        const long size = (width + 31) / 32 * 4 * height;
        // The hex block of a fill that is left out stays unread here, and the tokenizer passes
        // over it.
        if (size >= kLargestFillBitmap)
            return true;
        fillBitmap_.assign(static_cast<std::size_t>(size), 0);
        return !parser_.CMPReadMetafileHexData(fillBitmap_) ||
               records_.CMFCallBackBitmapFill(*values, fillBitmap_);
    }

    bool dashes() {
        const auto count = read_.integer();
        if (!count || *count < 0)
            return true;
        // A count of 12 hands on ten values and leaves two numbers for the tokenizer to pass over;
        // a count of 0 hands on an empty list.
        std::vector<std::int16_t> values(
            std::min<std::size_t>(static_cast<std::size_t>(*count), kMostDashes));
        for (std::int16_t& value : values) {
            const auto read = read_.integer();
            if (!read)
                return true;
            value = *read;
        }
        return records_.CMFCallBackLineSpec(values);
    }

    bool bitmap(int bitsPerPixel) {
        const auto values = read_.integers<7>();
        if (!values)
            return true;
        if (bitsPerPixel == 8) {
            // The palette is read only to see that it is complete and to move past it; the record
            // call gets just the seven integers.
            std::array<std::uint8_t, kPaletteBytes> palette;
            if (!parser_.CMPReadMetafileHexData(palette))
                return true;
        }
        return records_.CMFCallBackBitmap(bitsPerPixel, *values);
    }

    bool font() {
        const std::optional<std::string> name = parser_.CMPReadMetafileString(kLongestFontName);
        if (!name)
            return true;
        const auto values = read_.integers<3>();
        return !values || records_.CMFCallBackFontName(*name, *values);
    }

    bool text(bool boxed) {
        const auto values = read_.integers<8>();
        if (!values)
            return true;
        // An empty pair of quotes is still a text and is handed on; only a missing opening quote
        // drops the record.
        const std::optional<std::string> characters = parser_.CMPReadMetafileString(kLongestText);
        if (!characters)
            return true;
        return boxed ? records_.CMFCallBackBoxText(*values, *characters)
                     : records_.CMFCallBackText(*values, *characters);
    }

    MetafileParser& parser_;
    // Works on the same parser as parser_, so reads through either one continue where the other
    // stopped.
    Operands read_;
    MetafileRecords& records_;
    /// The bitmap of the last fill, kept until the next one replaces it.
    std::vector<std::uint8_t> fillBitmap_;
};

}  // namespace

void MetafileParser::skipSpaces() {
    int c = input_.get();
    while (IsIn(kSpaceChars, c))
        c = input_.get();
    input_.unget(c);
}

// Starts behind the opening quote. The character after a backslash is read with it, so an escaped
// quote does not end the string.
void MetafileParser::skipQuoted() {
    for (int c = input_.get(); c != MetafileInput::kEnd && c != '"'; c = input_.get())
        if (c == '\\')
            input_.get();
}

// Loops until it has a keyword, a brace or the end of the data; anything else is consumed without
// being reported.
int MetafileParser::CMPGetNextMetafileToken() {
    for (;;) {
        skipSpaces();
        int c = input_.get();
        if (c == MetafileInput::kEnd)
            return kTokenEndOfFile;
        if (c == '@') {
            std::string word(1, '@');
            while (word.size() < kLongestKeyword) {
                c = input_.get();
                // Only white space or the end closes a keyword, so "@p}" is one unknown word and
                // its brace is not seen.
                if (c == MetafileInput::kEnd || IsIn(kSpaceChars, c))
                    break;
                word += static_cast<char>(c);
            }
            if (const auto keyword = std::ranges::find(kKeywords, word); keyword != kKeywords.end())
                return static_cast<int>(keyword - kKeywords.begin());
            return kTokenUnknownKeyword;
        }
        if (c == '{')
            return kTokenStartBlock;
        if (c == '}')
            return kTokenEndBlock;
        if (c == '<') {
            do
                c = input_.get();
            while (c != MetafileInput::kEnd && c != '>');
        } else if (c == '"') {
            // Skipped as a unit so that an '@' or a brace inside a string is not taken for a
            // token.
            skipQuoted();
        } else if (c == '%') {
            do
                c = input_.get();
            while (c != MetafileInput::kEnd && c != '\r' && c != '\n');
        } else if (IsIn(kNumericChars, c)) {
            do
                c = input_.get();
            while (IsIn(kNumericChars, c));
            // Given back because it may begin the next token, as the brace in "12{" does.
            input_.unget(c);
        } else {
            do
                c = input_.get();
            while (c != MetafileInput::kEnd && !IsIn(kSpaceChars, c));
            input_.unget(c);
        }
    }
}

std::optional<std::int16_t> MetafileParser::CMPReadMetafileInteger() {
    skipSpaces();
    int c = input_.get();
    if (!IsIn(kNumericChars, c)) {
        // Left in the stream, since it may be the '@' of the next keyword.
        input_.unget(c);
        return std::nullopt;
    }
    // Only the low 16 bits of the value are kept: 40000 becomes -25536 and 65537 becomes 1.
    std::string digits;
    while (IsIn(kNumericChars, c) && digits.size() < kLongestNumber) {
        digits += static_cast<char>(c);
        c = input_.get();
    }
    // The character that ends the number is gone with it, as CorelDRAW's own reader has it.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(LeadingNumber(digits) & 0xFFFF));
}

// Gives no value only when the opening quote is missing; a string cut off by the end of the data
// is returned as far as it goes.
std::optional<std::string> MetafileParser::CMPReadMetafileString(std::size_t capacity) {
    skipSpaces();
    int c = input_.get();
    if (c != '"') {
        input_.unget(c);
        return std::nullopt;
    }
    std::string text;
    for (;;) {
        c = input_.get();
        if (c == MetafileInput::kEnd || c == '"')
            break;
        if (c == '\\') {
            c = input_.get();
            if (c == MetafileInput::kEnd)
                break;
            // Any other escaped character except a line end stands for itself, as in \" and \\.
            if (c == 'n' || c == 'N') {
                c = '\n';
            } else if (c == '\r' || c == '\n') {
                // An escaped line end drops the rest of its line and keeps the line break that ends it.
                do
                    c = input_.get();
                while (c != MetafileInput::kEnd && c != '\r' && c != '\n');
                if (c == MetafileInput::kEnd)
                    break;
            }
        }
        // Tested after escapes are resolved, so "\n" counts as one character. The rest is read up
        // to the closing quote, or it would be tokenized as metafile content.
        if (text.size() == capacity) {
            skipQuoted();
            break;
        }
        text += static_cast<char>(c);
    }
    return text;
}

// Fills the whole span or fails; after a failure partway the bytes already written keep their new
// values.
bool MetafileParser::CMPReadMetafileHexData(std::span<std::uint8_t> bytes) {
    skipSpaces();
    int c = input_.get();
    if (c != '<') {
        input_.unget(c);
        return false;
    }
    for (std::uint8_t& byte : bytes) {
        std::array<int, 2> digits{};
        for (int& digit : digits) {
            // Characters that are no hex digits are stepped over, even between the two digits of a
            // byte.
            do {
                c = input_.get();
                if (c == MetafileInput::kEnd || c == '>') {
                    input_.unget(c);
                    return false;
                }
                digit = HexValue(c);
            } while (digit < 0);
        }
        // The first digit is the high half: 'A' then '3' gives 0xA3.
        byte = static_cast<std::uint8_t>(digits[0] << 4 | digits[1]);
    }
    // Surplus data is dropped, so that reading goes on behind the closing '>'.
    do
        c = input_.get();
    while (c != MetafileInput::kEnd && c != '>');
    return true;
}

// Makes the header call first and then one dispatch for each token. Records may already have been
// called when the result is RecordFailed or Unreadable, so the caller must be ready to discard its
// output.
ParseOutcome CMPParseCMFFile(MetafileInput& input, MetafileRecords& records) {
    if (!input.readable())
        return ParseOutcome::Unreadable;
    MetafileParser parser(input);
    Operands read(parser);

    int token = parser.CMPGetNextMetafileToken();
    // Any number of opening braces may stand before the header, and none of them is reported.
    while (token == kTokenStartBlock)
        token = parser.CMPGetNextMetafileToken();
    // A read error looks like an early end to the tokenizer, so failed() decides between the two
    // outcomes.
    if (token != kTokenHeader)
        return input.failed() ? ParseOutcome::Unreadable : ParseOutcome::NotMetafile;
    const auto header = read.integers<5>();
    if (!header)
        return input.failed() ? ParseOutcome::Unreadable : ParseOutcome::NotMetafile;
    if (!records.CMFCallBackHeader((*header)[0], {(*header)[1], (*header)[2], (*header)[3], (*header)[4]}))
        return ParseOutcome::RecordFailed;

    Dispatcher dispatcher(parser, records);
    for (token = parser.CMPGetNextMetafileToken(); token != kTokenEndOfFile;
         token = parser.CMPGetNextMetafileToken())
        if (!dispatcher.dispatch(token))
            return ParseOutcome::RecordFailed;
    // The loop also ends on a read error, and without this test a truncated read would count as a
    // complete metafile.
    return input.failed() ? ParseOutcome::Unreadable : ParseOutcome::Ended;
}

}  // namespace tavrix::cdr
