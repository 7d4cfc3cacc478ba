/*
 * Converts text between characters that each carry a format, runs of equal format, and the byte
 * strings that files hold. MakeText goes from characters to runs and GetTextChars takes runs apart
 * again. GetRunText and NextTextChar are the two halves of one byte format, so a change to the
 * escape in one needs the same change in the other.
 */
#include "tavcore/text.h"

#include <algorithm>
#include <charconv>

#include "platform/text_codec.h"
#include "tavcore/text/typesetting.h"

namespace tavrix {
namespace {

/// In a file, a character that Windows-1252 lacks is this byte, its hexadecimal code and the closing byte.
constexpr char kEscape = '\x1B';
constexpr char kEscapeEnd = ';';
constexpr int kHexadecimal = 16;
constexpr char32_t kLastCodePoint = 0x10FFFF;

std::vector<TextRunRecord> RunsOf(const CharBuffer& characters) {
    std::vector<TextRunRecord> runs;
    for (const CharRecord& character : characters) {
        // A run ends only where the format changes, so neighbouring runs differ and no run is
        // empty. A format that comes back later gets a new run.
        if (runs.empty() || runs.back().format != character.format)
            runs.push_back({character.format, {}});
        runs.back().characters += character.code;
    }
    return runs;
}

/// The drawing formats have no line spacing, but they do keep the kerning of a line end, which adds to it.
void SpaceLines(const StringInfoRecord& text, double lineSpacing, CharBuffer& characters) {
    // The lines are set once, before the loop changes a kerning, so the natural spacings are those
    // of the text as it was given.
    const std::vector<SetLine> lines = SetText(text).lines;
    std::size_t line = 0;
    char32_t previous = 0;
    for (CharRecord& character : characters) {
        // A "\r\n" pair counts as one line end, at its "\r".
        const bool endsLine = character.code == U'\r' || (character.code == U'\n' && previous != U'\r');
        // The kerning takes only the difference: for a wanted spacing of 2 where the lines
        // naturally lie 1.5 apart, 0.5 is added. A line end with no set line after it is left
        // alone.
        if (endsLine && ++line < lines.size())
            character.format.kerning += lineSpacing - NaturalLineSpacing(lines[line - 1], lines[line]);
        previous = character.code;
    }
}

bool AllFinite(std::initializer_list<double> values) {
    return std::ranges::all_of(values, [](double value) { return std::isfinite(value); });
}

}  // namespace

void AppendChars(CharBuffer& buffer, std::u32string_view codes, const CharFormat& format) {
    for (const char32_t code : codes)
        buffer.push_back({code, format});
}

StringInfoRecord MakeText(const TextAttr& attr, const CharBuffer& characters) {
    CharBuffer full = characters;
    for (CharRecord& character : full) {
        character.format.height += attr.height;
        character.format.slant += attr.slant;
    }
    StringInfoRecord text{attr, RunsOf(full)};
    if (attr.lineSpacing != 0 && !attr.autoLineSpacing) {
        SpaceLines(text, attr.lineSpacing, full);
        // The changed line ends no longer share the format of their neighbours, so the runs are
        // divided anew.
        text.runs = RunsOf(full);
    }
    return text;
}

TextChars GetTextChars(const StringInfoRecord& text) {
    TextChars parts{TextAttr{text}, {}};
    for (const TextRunRecord& run : text.runs)
        AppendChars(parts.characters, run.characters, run.format);
    return parts;
}

std::string PlainText(const StringInfoRecord& text) {
    std::string plain;
    for (const TextRunRecord& run : text.runs)
        plain += EncodeUtf8(run.characters);
    return plain;
}

bool IsSoundText(const StringInfoRecord& text) {
    // A text without an arc is checked with a default record in its place, so one list of tests
    // serves both kinds.
    const ArcTextRecord arc = text.arc.value_or(ArcTextRecord{});
    const auto soundRun = [](const TextRunRecord& run) {
        return AllFinite(
            {run.format.height, run.format.slant, run.format.kerning, run.format.verticalOffset});
    };
    // A text without runs would pass the test of its formats, so at least one character is asked
    // for separately.
    const auto hasCharacters = [](const TextRunRecord& run) { return !run.characters.empty(); };
    return IsFinite(text.position) && IsFinite(arc.centre) &&
           AllFinite({text.angle, text.xRatio, text.sizeRatio, text.tracking, text.letterSpace,
                      text.wordSpacing, arc.radius, arc.angle, arc.sweep}) &&
           std::ranges::all_of(text.runs, soundRun) && std::ranges::any_of(text.runs, hasCharacters);
}

std::string GetRunText(const TextRunRecord& run) {
    std::string bytes;
    for (const char32_t code : run.characters) {
        // The escape byte is itself a Windows-1252 character, but written plainly it would be read
        // as the start of an escape, so it is written as "1b" between the marks.
        if (const auto byte = Byte1252Of(code); byte && *byte != kEscape) {
            bytes += static_cast<char>(*byte);
            continue;
        }
        // Eight digits hold the largest 32-bit value, so the conversion cannot run out of room.
        // U+4E2D becomes the escape byte and "4e2d;".
        std::array<char, 8> digits{};
        char* end = std::to_chars(digits.begin(), digits.end(), std::uint32_t{code}, kHexadecimal).ptr;
        bytes += kEscape;
        bytes.append(digits.data(), end);
        bytes += kEscapeEnd;
    }
    return bytes;
}

char32_t NextTextChar(std::string_view& bytes) {
    if (bytes.empty())
        return 0;
    const char first = bytes.front();
    bytes.remove_prefix(1);
    if (first == kEscape) {
        std::uint32_t code = 0;
        const auto [end, error] =
            std::from_chars(bytes.data(), bytes.data() + bytes.size(), code, kHexadecimal);
        const std::string_view rest = bytes.substr(static_cast<std::size_t>(end - bytes.data()));
        // The escape counts only when it has digits, stays within Unicode and is closed. Otherwise
        // just the escape byte has been consumed, and what follows it is read as ordinary
        // characters.
        if (error == std::errc{} && code <= kLastCodePoint && rest.starts_with(kEscapeEnd)) {
            bytes = rest.substr(1);
            return code;
        }
    }
    // Where char is signed, bytes from 0x80 up are negative, so they are made unsigned before the
    // lookup.
    return CodePointOf1252(static_cast<unsigned char>(first));
}

std::u32string DecodeRunText(std::string_view bytes) {
    std::u32string codes;
    // Zero ends the loop, whether the bytes have run out or an escape spells a zero.
    while (const char32_t code = NextTextChar(bytes))
        codes += code;
    return codes;
}

}  // namespace tavrix
