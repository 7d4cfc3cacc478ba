// The filter's message boxes. The filter has no window of its own, so every box goes to one sink, which the
// host may replace; the default writes the caption and the text to the standard error stream.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "cdrfilter/strings.h"

namespace tavrix::cdr {

/// Receives one message box: its caption and its text, both NUL-terminated.
using MessageSink = void (*)(const char* caption, const char* text, void* context);

/// A null sink brings back the default one.
void SetMessageSink(MessageSink sink, void* context);

void ShowMessage(std::string_view caption, std::string_view text);

/// What a failed file operation was doing when it failed.
enum class FileErrorKind { DiskFull = 0, Opening = 1, Reading = 2, Writing = 3 };

void ERRFileIOErrorMessage(FileErrorKind kind, std::string_view fileName);

/// A box with the text of one string under the filter's caption.
void ERRStandardErrorMessage(StringId id);

/// A box for a condition the filter did not expect, naming where it arose; `sourceName` is cut at its
/// first '.'.
void ERRInternalErrorMessage(int condition, std::string_view sourceName, int line);
void ERROutOfMemoryMessage(int condition, std::string_view sourceName, int line);

/// A table string formatted with `arguments`, which are the C types its format names. The format is the
/// table's own, never outside text.
template <typename... Arguments>
std::string FormatFilterString(StringId id, Arguments... arguments) {
    const char* format = FilterString(id).data();
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, arguments...);
    return text;
}

/// A box with a table string formatted with `arguments`, as FormatFilterString takes them.
template <typename... Arguments>
void ERRprintf(StringId id, Arguments... arguments) {
    if constexpr (sizeof...(Arguments) == 0)
        ShowMessage(FilterString(StringId::ErrorCaption), FilterString(id));
    else
        ShowMessage(FilterString(StringId::ErrorCaption), FormatFilterString(id, arguments...));
}

}  // namespace tavrix::cdr
