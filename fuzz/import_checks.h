// The checks that the fuzz targets of the import filters share: a target names its reader and which
// check it takes. A finding ends the run with std::abort, so that libFuzzer keeps the input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/sandbox_once.h"
#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "platform/bytes.h"
#include "support/drawing.h"
#include "tavcore/document.h"

namespace tavrix::fuzz {

/// Reads the bytes as a file into a fresh drawing with `read`, which takes a std::istream&; then
/// whatever it made must save, and what was saved must open again.
template <typename Read>
int CheckSavedImport(const std::uint8_t* data, std::size_t size, Read read) {
    EnterSandbox();
    StartDocument();
    std::istringstream file{std::string(AsText({data, size}))};
    read(file);

    std::stringstream saved;
    if (!TWriteOrlendaDrawing(saved, false))
        std::abort();
    StartDocument(StartColors::None);
    if (!TReadOrlendaDrawing(saved))
        std::abort();
    return 0;
}

/// Reads the bytes as a file into a fresh drawing with `read`, which takes a std::istream& and says
/// whether it read it; a refusal must have told the user why.
template <typename Read>
int CheckRefusalTold(const std::uint8_t* data, std::size_t size, Read read) {
    EnterSandbox();
    StartDocument();
    test::RecordingUser user;
    std::istringstream file{std::string(AsText({data, size}))};
    if (!read(file) && user.messages.empty())
        std::abort();
    return 0;
}

}  // namespace tavrix::fuzz
