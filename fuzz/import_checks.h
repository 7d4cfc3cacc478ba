// The checks that the fuzz targets of the import filters share. A target reads the bytes as a file in a
// fresh document; a finding ends the run with std::abort, so that libFuzzer keeps the input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "platform/bytes.h"
#include "support/drawing.h"
#include "support/sandbox.h"
#include "tavcore/document.h"

namespace tavrix::fuzz {

/// Enters the sandbox once for the whole run. Qt must end before the statics that it makes on the way,
/// and thread-local objects do.
inline void EnterSandbox() {
    thread_local const test::Sandbox sandbox;
}

/// The fuzzer's bytes as a file to read.
inline std::istringstream AsFile(const std::uint8_t* data, std::size_t size) {
    return std::istringstream(std::string(AsText({data, size})));
}

/// Whatever the reader made saves, and what was saved opens again.
inline void RequireSavedDrawingOpens() {
    std::stringstream saved;
    if (!TWriteOrlendaDrawing(saved, false))
        std::abort();
    StartDocument(StartColors::None);
    if (!TReadOrlendaDrawing(saved))
        std::abort();
}

/// A reader that refuses the file has told the user why.
inline void RequireRefusalTold(bool read, const test::RecordingUser& user) {
    if (!read && user.messages.empty())
        std::abort();
}

}  // namespace tavrix::fuzz
