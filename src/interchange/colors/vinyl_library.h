// Vinyl libraries: text files of vendors ("%V% name"), their types of material ("%T% name") and each type's
// colours (name, part number, "red green blue" from 0 to 65535, two unused fields and notes, with TABs
// between).
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "tavcore/messages.h"
#include "tavcore/rgb.h"

namespace tavrix {

struct VinylLibColor {
    std::string name;
    RGBRecord rgb;
    std::string partNumber;
    std::string notes;
};

struct VinylLibType {
    std::string name;
    std::vector<VinylLibColor> colors{};
};

struct VinylLibVendor {
    std::string name;
    std::vector<VinylLibType> types{};
};

struct VinylLibrary {
    struct Fault {
        LineError error;
        int line;
    };

    /// Every vendor has a type, and every type a colour.
    std::vector<VinylLibVendor> vendors;
    /// What stopped the reading. What came before it is kept.
    std::optional<Fault> fault;
};

VinylLibrary ReadVinylLibrary(std::istream& stream);

}  // namespace tavrix
