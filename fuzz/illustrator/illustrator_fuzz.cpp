// Any bytes are read or refused without harm, and what was read makes a drawing that can be saved and
// opened again.
#include "fuzz/import_checks.h"
#include "interchange/illustrator/illustrator_reader.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckSavedImport(data, size, [](std::istream& file) { ReadIllustrator(file, AtOwnPlace); });
}
