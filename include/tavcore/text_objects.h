// Texts as objects of the drawing. To change one in its place, hand `SetObjData` the changed value.
#pragma once

#include "tavcore/store.h"
#include "tavcore/text.h"

namespace tavrix {

/// Appends a text to `owner`. `None` means refused: it has no character, or is not sound.
[[nodiscard]] inline EntityHandle CreateTextObj(const TextAttr& attr, const CharBuffer& characters,
                                                EntityHandle owner) {
    StringInfoRecord text = MakeText(attr, characters);
    return IsSoundText(text) ? CreateObj(owner, std::move(text), Pattern::Filled) : EntityHandle::None;
}

}  // namespace tavrix
