/*
 * Parses arbitrary bytes as a vinyl library and aborts when the result has an empty list or a
 * colour whose encoded notes are too long or change when decoded and encoded again.
 */
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "interchange/colors/vinyl_info.h"
#include "interchange/colors/vinyl_library.h"
#include "platform/text_codec.h"

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrix;
    std::istringstream stream(std::string(data, data + size));
    // The dialog shows the first row of every list, and a drawing file takes 255 bytes of notes.
    for (const VinylLibVendor& vendor : ReadVinylLibrary(stream).vendors) {
        Require(!vendor.types.empty());
        for (const VinylLibType& type : vendor.types) {
            Require(!type.colors.empty());
            for (const VinylLibColor& color : type.colors) {
                const std::string notes =
                    EncodeVinylInfo({vendor.name, type.name, color.partNumber, color.notes});
                // Measured after conversion, because UTF-8 can be longer: "é" takes two bytes
                // there but one in Windows-1252.
                Require(Utf8To1252(notes).size() <= 255);
                // Compares encoded text, not the four fields.
                Require(EncodeVinylInfo(DecodeVinylInfo(notes)) == notes);
            }
        }
    }
    return 0;
}
