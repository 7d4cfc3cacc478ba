// The export filter as its host sees it: the entry points that the host looks up by name after loading
// the library, with C linkage. Results are 1 for success and 0 for failure; the host's descriptors are
// plain file descriptors.
#pragma once

#include <cstdint>

#define CDRFILT_EXPORT extern "C" __attribute__((visibility("default")))

/// The host's answer to a request for data: writes what `index` asks for into `buffer`.
using FilterHostData = std::int16_t (*)(std::int16_t index, void* buffer);

/// Writes the property `index` asks for into `result`: a text with its terminating zero, or a 16-bit or
/// 32-bit little-endian number. 0 for an index the filter does not know, which leaves `result` alone.
CDRFILT_EXPORT std::int16_t FILTERINFORMATION(std::int16_t index, void* result);

/// Keeps the host's data callback and asks it for the profile path (index 3, at most 80 characters) and
/// whether to show an options dialog (index 16). The filter has no options.
CDRFILT_EXPORT std::int16_t FILTERINITIALIZE(FilterHostData hostData);

/// Reads a metafile from `input` and writes the text drawing script to `output`, which must be open for
/// writing. The filter owns both descriptors from the call on and closes them before it returns.
CDRFILT_EXPORT std::int16_t FILTERPROCESS(int input, int output);

CDRFILT_EXPORT std::int16_t FILTERSHUTDOWN();

/// Where the filter's message boxes go, since it has no window; without a sink they go to the standard
/// error stream. Both texts are NUL-terminated.
using FilterMessageSink = void (*)(const char* caption, const char* text, void* context);
CDRFILT_EXPORT void CdrFilterSetMessageSink(FilterMessageSink sink, void* context);
