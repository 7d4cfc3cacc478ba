// Handles name the records of the object store. A handle is never reused within a drawing, and
// Undo brings a deleted record back under its old handle.
#pragma once

#include <cstdint>

namespace tavrix {

/// The named values are the fixed lists; every other record's handle is above `Root`.
enum class EntityHandle : std::uint32_t {
    None = 0,
    Colors = 1,
    Groups = 3,
    Guides = 19,
    DrawLayers = 20,
    PanelLayers = 21,
    RegMarks = 22,
    Images = 23,
    Root = 30,
};

/// True for every handle but `None`.
constexpr bool Valid(EntityHandle handle) {
    return handle != EntityHandle::None;
}

}  // namespace tavrix
